// SPDX-License-Identifier: MIT
// The strict parsers' faults in words: every fault of both families has its own phrase, and a
// value that is no fault has a text too (never null). The phrases are the ones the bindings'
// messages show, e.g. "'12GBs': trailing characters 's' at 4".
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "decod.h"

namespace {

struct FaultText {
  uint32_t fault;
  const char *text;
};

template <size_t N>
void expectTexts(const char *(*text_of)(uint32_t), const FaultText (&rows)[N]) {
  for (const auto &row : rows) {
    const char *text = text_of(row.fault);
    ASSERT_NE(text, nullptr) << row.fault;
    EXPECT_STREQ(text, row.text) << row.fault;
  }
}

TEST(FaultTexts, EverySizeFaultHasItsPhrase) {
  const FaultText rows[] = {
      {DECOD_SIZE_FAULT_NONE, "no fault"},
      {DECOD_SIZE_FAULT_NEGATIVE, "a minus sign"},
      {DECOD_SIZE_FAULT_NO_NUMBER, "no number"},
      {DECOD_SIZE_FAULT_NO_DECIMALS, "no digit after the point"},
      {DECOD_SIZE_FAULT_TOO_MANY_DECIMALS, "more than two decimals"},
      {DECOD_SIZE_FAULT_TOO_LARGE, "a size past 2^64 - 1 bytes"},
      {DECOD_SIZE_FAULT_BYTE_DECIMALS, "decimals of a byte count"},
      {DECOD_SIZE_FAULT_UNKNOWN_UNIT, "an unknown unit"},
      {DECOD_SIZE_FAULT_TRAILING, "trailing characters"},
      // No fault of the family: the first value past the last, and the high bits.
      {9, "an unknown fault"},
      {0x100, "an unknown fault"},
      {0x80000008u, "an unknown fault"},
  };
  expectTexts(decod_getSizeFaultText, rows);
}

TEST(FaultTexts, EveryTextFaultHasItsPhrase) {
  const FaultText rows[] = {
      {DECOD_TEXT_FAULT_NONE, "no fault"},
      {DECOD_TEXT_FAULT_NO_NUMBER, "no number"},
      {DECOD_TEXT_FAULT_TOO_FEW_DIGITS, "too few digits"},
      {DECOD_TEXT_FAULT_TOO_MANY_DIGITS, "too many digits"},
      {DECOD_TEXT_FAULT_NO_SEPARATOR, "no separator"},
      {DECOD_TEXT_FAULT_OUT_OF_RANGE, "out of range"},
      {DECOD_TEXT_FAULT_TRAILING, "trailing characters"},
      // Size faults 7 and 8 are no text faults.
      {7, "an unknown fault"},
      {8, "an unknown fault"},
      {0xFFFFFFFFu, "an unknown fault"},
      {0x80000006u, "an unknown fault"},
  };
  expectTexts(decod_getTextFaultText, rows);
}

// A message names the fault, so two faults of one family never share a phrase.
TEST(FaultTexts, NoTwoFaultsOfAFamilyShareAPhrase) {
  std::set<std::string> size;
  for (uint32_t f = DECOD_SIZE_FAULT_NONE; f <= DECOD_SIZE_FAULT_TRAILING; ++f)
    EXPECT_TRUE(size.insert(decod_getSizeFaultText(f)).second) << f;
  std::set<std::string> text;
  for (uint32_t f = DECOD_TEXT_FAULT_NONE; f <= DECOD_TEXT_FAULT_TRAILING; ++f)
    EXPECT_TRUE(text.insert(decod_getTextFaultText(f)).second) << f;
}

}  // namespace
