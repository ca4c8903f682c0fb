// SPDX-License-Identifier: MIT
// Size texts, taken strictly, for every tool: a number with at most two decimals and a unit KB,
// MB, GB or TB (or KiB, MiB, GiB, TiB: in this system both spellings are powers of 1024), or a
// plain byte count. The library's strict parser reads the text; this names its fault in words.
#pragma once

#include <cstdint>
#include <string>

namespace tool_sizes {

// What a size text must look like, for messages.
extern const char *const kSizeForm;

// Reads `text` with decod_parseSizeStrict: true and the byte count in `bytes`, or false and the
// fault in words in `why` ("more than two decimals", "a size cannot be negative" ...).
bool parseSize(const std::string &text, uint64_t &bytes, std::string &why);

}  // namespace tool_sizes
