// SPDX-License-Identifier: MIT
// Size options, taken strictly: a number with at most two decimals and a unit KB, MB, GB or TB
// (or KiB, MiB, GiB, TiB: in this system both spellings are powers of 1024), or a plain byte
// count. The library's strict parser reads the text; anything it refuses is a usage error that
// names the option and the fault.
#pragma once

#include <cstdint>
#include <string>

namespace dump {

// The byte count of `text` given to `option`; throws a usage error (exit 2) naming the option.
uint64_t sizeOption(const std::string &option, const std::string &text);

}  // namespace dump
