// SPDX-License-Identifier: MIT
// Hexadecimal text read into bytes, eight digits (one 32-bit group) at a time.
#include "decod.h"

namespace decod {
namespace {

constexpr uint32_t kDigitsPerGroup = 8;
constexpr uint32_t kBytesPerGroup = 4;

// The value of a hexadecimal digit, or -1 for any other character.
constexpr int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace
}  // namespace decod

using namespace decod;

extern "C" {

uint32_t decod_getBinaryFromString(uint8_t *bytes, uint16_t *byteCount, const char *hexText,
                                   uint16_t digitCount) {
  if (hexText == nullptr || digitCount == 0) return DECOD_OK;
  // Every digit is checked before a byte is written. A terminating zero within the count is no
  // digit, so the check never reads past the text.
  for (uint32_t i = 0; i < digitCount; ++i)
    if (hexValue(hexText[i]) < 0) return DECOD_E_INVALID_PARAM;

  // Each group, the last one possibly short, is one 32-bit number stored least significant byte
  // first in the next four bytes.
  uint8_t *out = bytes;
  for (uint32_t start = 0; start < digitCount; start += kDigitsPerGroup) {
    const uint32_t end =
        start + kDigitsPerGroup < digitCount ? start + kDigitsPerGroup : digitCount;
    uint32_t group = 0;
    for (uint32_t i = start; i < end; ++i)
      group = group << 4 | static_cast<uint32_t>(hexValue(hexText[i]));
    for (uint32_t b = 0; b < kBytesPerGroup; ++b) *out++ = static_cast<uint8_t>(group >> (8 * b));
  }
  *byteCount = static_cast<uint16_t>((uint32_t{digitCount} + 1) / 2);
  return DECOD_OK;
}

}  // extern "C"
