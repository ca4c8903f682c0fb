// SPDX-License-Identifier: MIT
// The bounded copy of a drive's name fields (logical drive user name; physical drive model,
// serial number and firmware revision), shared by the logical and physical drive families.
#pragma once

#include <cstdint>

namespace decod {

// Copies at most `Limit` characters of the zero-terminated `source` into `text` and stores a zero
// at text[Limit] whatever was copied; `text` has room for Limit + 1. Returns the number of
// characters copied, or -1 when the source was longer than `Limit` and so was cut: callers tell a
// cut name by the negative count. At most Limit + 1 characters of the source are read.
template <uint32_t Limit>
int32_t copyName(char *text, const char *source) {
  uint32_t n = 0;
  for (; n < Limit && source[n] != '\0'; ++n) text[n] = source[n];
  const bool cut = n == Limit && source[n] != '\0';
  text[n] = '\0';
  text[Limit] = '\0';
  return cut ? -1 : static_cast<int32_t>(n);
}

}  // namespace decod
