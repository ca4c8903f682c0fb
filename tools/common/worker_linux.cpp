// SPDX-License-Identifier: MIT
#include <sched.h>

#include "worker.hpp"

// ThreadSanitizer keeps one table of descriptors for the whole process: two threads that each
// open descriptor 5 in tables of their own look to it like one descriptor raced over. Under it
// the threads keep the shared table, which is correct and only slower.
#if defined(__SANITIZE_THREAD__)
#define DECOD_SHARED_FILE_TABLE 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define DECOD_SHARED_FILE_TABLE 1
#endif
#endif

namespace tool_worker {

void ownFileTable() {
#ifndef DECOD_SHARED_FILE_TABLE
  // A refusal (a sandbox that forbids it) leaves the shared table, which works as before.
  (void)unshare(CLONE_FILES);
#endif
}

}  // namespace tool_worker
