// SPDX-License-Identifier: MIT
#include "worker.hpp"

namespace tool_worker {

// The process's one table: Windows and the other systems have no per-thread one to give.
void ownFileTable() {}

}  // namespace tool_worker
