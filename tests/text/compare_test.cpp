// SPDX-License-Identifier: MIT
// Case-insensitive comparison: letters fold to upper case, other bytes order as signed bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decod.h"
#include "support/text_room.hpp"

using decod::test::writableText;

TEST(CompareNoCase, FoldsLettersOrdersSignedBytes) {
  struct Row {
    const char *first;
    const char *second;
    int32_t result;
  };
  const Row rows[] = {
      {"abc", "ABC", 0},   {"Medium", "mEDIUM", 0}, {"", "", 0},
      {"abc", "abcd", -1},  // a prefix is smaller
      {"abcd", "abc", 1},  {"", "a", -1},           {"a", "", 1},
      {"b", "A", 1},       {"abd", "ABC", 1},       {"ABC", "abd", -1},
      {"[", "a", 1},                              // 'a' folds to 'A' (0x41), below '[' (0x5B)
      {"a", "[", -1},      {"\xE9", "A", -1},     // 0xE9 is negative as a signed byte
      {"A", "\xE9", 1},    {"\xC0", "\xE0", -1},  // bytes above 0x7F do not fold
      {"a", "a\xE9", -1},  // shorter stays smaller even before a negative byte
      {"a\xE9", "a", 1},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(std::string(row.first) + " vs " + row.second);
    const std::vector<char> first = writableText(row.first);
    const std::vector<char> second = writableText(row.second);
    EXPECT_EQ(decod_stringCompareNoCase(first.data(), second.data()), row.result);
  }
}
