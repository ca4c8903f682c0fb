// SPDX-License-Identifier: MIT
// Case-insensitive comparison of typed text, as the name parsers use it.
#include "decod.h"
#include "text/ascii.hpp"

using namespace decod;

extern "C" {

// Letters compare as upper case; every other byte as a signed 8-bit value, so bytes 0x80 to 0xFF
// order before all ASCII. Lengths decide only when the shorter text is a prefix of the longer:
// the terminating zero itself is never compared with a byte of the other text.
int32_t decod_stringCompareNoCase(const char *first, const char *second) {
  for (; *first != '\0' && *second != '\0'; ++first, ++second) {
    const auto a = static_cast<signed char>(toUpperAscii(*first));
    const auto b = static_cast<signed char>(toUpperAscii(*second));
    if (a != b) return a > b ? 1 : -1;
  }
  if (*first != '\0') return 1;
  if (*second != '\0') return -1;
  return 0;
}

}  // extern "C"
