// SPDX-License-Identifier: MIT
#include <sched.h>

#include "worker.hpp"

namespace tool_worker {

void ownFileTable() {
#ifndef __SANITIZE_THREAD__
  // A refusal (a sandbox that forbids it) leaves the shared table, which works as before.
  (void)unshare(CLONE_FILES);
#endif
  // The thread sanitizer keeps one table of descriptors for the whole process: two threads that
  // each open their own descriptor 3 in tables of their own look to it like a race on one file.
  // Its builds keep the shared table, which checks the same locking.
}

}  // namespace tool_worker
