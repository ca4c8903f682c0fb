// SPDX-License-Identifier: MIT
#include "size_option.hpp"

#include "dump.hpp"
#include "size_text.hpp"

namespace dump {

uint64_t sizeOption(const std::string &option, const std::string &text) {
  uint64_t bytes = 0;
  std::string why;
  // A refused text leaves its reason in why, and the error quotes it after the option and the
  // text.
  if (!tool_sizes::parseSize(text, bytes, why))
    throw usageError(option + " '" + text + "': " + why + " (" + tool_sizes::kSizeForm + ")");
  return bytes;
}

}  // namespace dump
