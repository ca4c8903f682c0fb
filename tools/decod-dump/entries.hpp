// SPDX-License-Identifier: MIT
// Entry buffers (controller and physical drive information) are located by key and owner; the
// keys a buffer holds are read from the entry heads so that each can be asked for.
#pragma once

#include <vector>

#include "dump.hpp"

namespace dump {

// The keys of the entries that begin inside the payload, in the order they first appear.
std::vector<uint16_t> entryKeys(const Capture &capture);

}  // namespace dump
