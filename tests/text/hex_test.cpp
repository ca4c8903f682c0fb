// SPDX-License-Identifier: MIT
// Hexadecimal text into bytes, in 32-bit groups stored least significant byte first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decod.h"
#include "support/api_buffer.hpp"
#include "support/text_room.hpp"

using decod::test::Bytes;
using decod::test::writableText;

namespace {
// No expected byte in the table of the first test equals 0xEE, so a byte the call skips shows up
// as a mismatch there, and as a match in the second test.
constexpr uint8_t kUntouched = 0xEE;
constexpr uint16_t kCountUntouched = 0xBEEF;
}  // namespace

TEST(HexParse, GroupsOfEightDigits) {
  struct Row {
    const char *typed;
    uint16_t digits;
    std::vector<uint8_t> bytes;  // four per group, rounded up: the whole output room
    uint16_t byteCount;
  };
  // The text is cut into groups of eight digits from the left, and a short last group is a number
  // of its own. "123456789" gives 0x12345678, stored 78 56 34 12, then 0x9, stored 09 00 00 00.
  // The count is digits / 2 rounded up, here 5, although eight bytes are written.
  const Row rows[] = {
      {"0A0B0C0D", 8, {0x0D, 0x0C, 0x0B, 0x0A}, 4},
      {"ABC", 3, {0xBC, 0x0A, 0x00, 0x00}, 2},  // a short group still fills four bytes
      {"f", 1, {0x0F, 0x00, 0x00, 0x00}, 1},
      {"0123456789abcdef", 16, {0x67, 0x45, 0x23, 0x01, 0xEF, 0xCD, 0xAB, 0x89}, 8},
      {"123456789", 9, {0x78, 0x56, 0x34, 0x12, 0x09, 0x00, 0x00, 0x00}, 5},
      {"FFFFFFFFfF", 10, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00}, 5},
      {"0A0B0C0D", 3, {0xA0, 0x00, 0x00, 0x00}, 2},  // only the digits counted are read
      {"ABCG", 3, {0xBC, 0x0A, 0x00, 0x00}, 2},      // a non-digit past the count does not matter
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.typed);
    const std::vector<char> text = writableText(row.typed);
    Bytes out(row.bytes.size(), kUntouched);
    uint16_t byteCount = kCountUntouched;
    EXPECT_EQ(decod_getBinaryFromString(out.data(), &byteCount, text.data(), row.digits), DECOD_OK);
    // The whole room is compared, so the zero fill behind byteCount is checked too.
    EXPECT_EQ(std::vector<uint8_t>(out.data(), out.data() + out.size()), row.bytes);
    EXPECT_EQ(byteCount, row.byteCount);
  }
}

TEST(HexParse, NothingWrittenForNoDigitsOrABadOne) {
  struct Row {
    const char *what;
    const char *typed;  // nullptr: a null text
    uint16_t digits;
    uint32_t rc;
  };
  // In the second-group row eight good digits come before the x, yet no byte may change: the
  // digits must be checked to the end before the first group is stored.
  const Row rows[] = {
      {"null text", nullptr, 8, DECOD_OK},
      {"count 0", "0A0B", 0, DECOD_OK},
      {"count 0 of text that is no hex", "xyz", 0, DECOD_OK},
      {"G in the first group", "0A0G", 4, DECOD_E_INVALID_PARAM},
      {"bad digit in the second group", "0123456789x", 11, DECOD_E_INVALID_PARAM},
      {"a space", "0A 0", 4, DECOD_E_INVALID_PARAM},
      {"a 0x prefix is no digit", "0x12", 4, DECOD_E_INVALID_PARAM},
      {"the terminating zero inside the count", "AB", 4, DECOD_E_INVALID_PARAM},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<char> text;
    // For a null row the vector stays empty, and the call below gets a literal nullptr because
    // data() of an empty vector need not be null.
    if (row.typed != nullptr) text = writableText(row.typed);
    Bytes out(8, kUntouched);
    uint16_t byteCount = kCountUntouched;
    EXPECT_EQ(decod_getBinaryFromString(out.data(), &byteCount, row.typed ? text.data() : nullptr,
                                        row.digits),
              row.rc);
    EXPECT_EQ(std::vector<uint8_t>(out.data(), out.data() + out.size()),
              std::vector<uint8_t>(8, kUntouched));
    EXPECT_EQ(byteCount, kCountUntouched);
  }
}
