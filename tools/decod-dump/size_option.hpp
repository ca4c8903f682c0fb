// SPDX-License-Identifier: MIT
// Size options, taken strictly: a number with at most two decimals and a unit KB, MB, GB or TB
// (or KiB, MiB, GiB, TiB: in this system both spellings are powers of 1024), or a plain byte
// count. Anything else is a usage error that names the option, before the library's size parser
// (which reads what it can and ignores the rest) ever sees the text.
#pragma once

#include <cstdint>
#include <string>

namespace dump {

// The byte count of `text` given to `option`; throws a usage error (exit 2) naming the option.
uint64_t sizeOption(const std::string &option, const std::string &text);

}  // namespace dump
