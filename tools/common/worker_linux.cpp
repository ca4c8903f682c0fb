// SPDX-License-Identifier: MIT
#include <sched.h>

#include "worker.hpp"

namespace tool_worker {

void ownFileTable() {
  // A refusal (a sandbox that forbids it) leaves the shared table, which works as before.
  (void)unshare(CLONE_FILES);
}

}  // namespace tool_worker
