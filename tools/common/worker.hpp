// SPDX-License-Identifier: MIT
// What a worker thread of a bundle asks of the platform before it opens its first capture.
#pragma once

namespace tool_worker {

// Gives the calling thread a file-descriptor table of its own where the platform has one to give
// (Linux: unshare(CLONE_FILES)), so that the threads' opens and closes stop contending for the
// process's one table lock. Descriptors open before the call stay usable in the copy; those the
// thread opens afterwards are its own, so the thread must close what it opens and hand no
// descriptor to another thread. Elsewhere, and where the call is refused, nothing changes.
void ownFileTable();

}  // namespace tool_worker
