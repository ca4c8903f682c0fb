// SPDX-License-Identifier: MIT
// Capacity text: byte counts written with a unit and hundredths, and size text read back.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "decod.h"
#include "support/text_room.hpp"

namespace {

constexpr uint64_t kKB = uint64_t{1} << 10, kMB = uint64_t{1} << 20, kGB = uint64_t{1} << 30,
                   kTB = uint64_t{1} << 40;
constexpr uint64_t kUntouched = 0xDEADBEEFCAFEF00Dull;

}  // namespace

TEST(SizeText, UnitsHundredthsAndPadding) {
  struct Row {
    uint64_t capacity;
    const char *text;
  };
  const Row rows[] = {
      {0, "0KB"},
      {10, "0KB"},     // 1000 / 1024 truncates to 0 hundredths
      {11, "0.01KB"},  // 1100 / 1024 = 1: two digits, led by a zero
      {512, "0.50KB"},
      {1000, "0.97KB"},
      {1023, "0.99KB"},
      {1024, "1KB"},
      {1075, "1.04KB"},
      {1536, "1.50KB"},
      {kMB - 1, "1023.99KB"},
      {kMB, "1MB"},
      {kMB + kMB / 4, "1.25MB"},
      {kGB - 1, "1023.99MB"},
      {kGB, "1GB"},
      {1610612736, "1.50GB"},
      {500107862016, "465.76GB"},
      {1127428915, "1.04GB"},  // what 1.05GB reads as: the last hundredth is lost
      {kTB - 1, "1023.99GB"},
      {kTB, "   1TB"},
      {1649267441664, "   1.50TB"},
      {10 * kTB, "  10TB"},
      {1024 * kTB, "1024TB"},  // four digits: no padding left
      {1024 * kTB + kTB / 4, "1024.25TB"},
      {UINT64_MAX, "16777215.99TB"},  // the longest text: 13 characters
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    std::vector<char> text(DECOD_ROOM_SIZE, '#');
    EXPECT_EQ(decod_getStringSize(text.data(), row.capacity),
              static_cast<int32_t>(std::strlen(row.text)));
    EXPECT_STREQ(text.data(), row.text);
  }
}

TEST(SizeParse, NumbersUnitsAndFractions) {
  struct Row {
    const char *text;
    uint32_t rc;
    uint64_t value;  // kUntouched: the out-value must not be written
  };
  const Row rows[] = {
      {"1GB", DECOD_OK, kGB},
      {"10gb", DECOD_OK, 10 * kGB},
      {"1.50GB", DECOD_OK, 1610612736},
      {"1.5GB", DECOD_OK, 1127428915},  // one digit still counts as hundredths
      {"1.05GB", DECOD_OK, 1127428915},
      {"2.25GB", DECOD_OK, 2415919104},
      {"1.500GB", DECOD_OK, 6442450944},  // 500 hundredths
      {"12.3kb", DECOD_OK, 12318},
      {"512KB", DECOD_OK, 512 * kKB},
      {"3mB", DECOD_OK, 3 * kMB},
      {"1.5TB", DECOD_OK, 1154487209164},
      {"100B", DECOD_OK, 100},
      {"1B", DECOD_OK, 1},  // the shortest text
      {"1.0B", DECOD_OK, 1},
      {"123456789B", DECOD_OK, 123456789},
      {"12345678GB", DECOD_OK, 13256070814236672},
      {"99999999TB", DECOD_OK, 17717441309540614144ull},  // wraps modulo 2^64, unreported
      {"1x5GB", DECOD_OK, kGB},                           // the x ends the number
      {" 3MB", DECOD_OK, 3 * kMB},                        // leading white space
      {"+2KB", DECOD_OK, 2 * kKB},
      {"-1GB", DECOD_OK, 18446744072635809792ull},  // minus negates modulo 2^64
      {"1.-5GB", DECOD_OK, 184467441757150248ull},  // so it does in the fraction
      {"1.5B", DECOD_E_INVALID_PARAM, 1},           // whole bytes stay stored
      {"7.25B", DECOD_E_INVALID_PARAM, 7},
      {"", DECOD_E_INVALID_PARAM, kUntouched},
      {"B", DECOD_E_INVALID_PARAM, kUntouched},
      {"b", DECOD_E_INVALID_PARAM, kUntouched},
      {"1GBX", DECOD_E_INVALID_PARAM, kUntouched},
      {"1G", DECOD_E_INVALID_PARAM, kUntouched},
      {"123456789KB", DECOD_E_INVALID_PARAM, kUntouched},  // 11 characters
      {"12345678901B", DECOD_E_INVALID_PARAM, kUntouched},
      {"GB", DECOD_E_INVALID_SIZE, kUntouched},
      {".5GB", DECOD_E_INVALID_SIZE, kUntouched},
      {"1.GB", DECOD_E_INVALID_SIZE, kUntouched},
      {"1.xGB", DECOD_E_INVALID_SIZE, kUntouched},
      {"x1GB", DECOD_E_INVALID_SIZE, kUntouched},
      {"-GB", DECOD_E_INVALID_SIZE, kUntouched},
      {"1.B", DECOD_E_INVALID_SIZE, kUntouched},  // empty fraction before a plain B
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    const std::vector<char> text = decod::test::writableText(row.text);
    uint64_t value = kUntouched;
    EXPECT_EQ(decod_getSize(text.data(), &value), row.rc);
    EXPECT_EQ(value, row.value);
  }
}

TEST(SizeParseStrict, TakesEveryFormInFullAndNamesEachFault) {
  constexpr uint64_t kMax = UINT64_MAX;
  struct Row {
    const char *text;
    uint32_t fault;  // DECOD_SIZE_FAULT_NONE: taken, with `value`
    uint64_t at;     // where the fault lies (the length on success)
    uint64_t value;
  };
  const Row rows[] = {
      {"0", DECOD_SIZE_FAULT_NONE, 1, 0},
      {"4096", DECOD_SIZE_FAULT_NONE, 4, 4096},
      {"4096B", DECOD_SIZE_FAULT_NONE, 5, 4096},
      {"4096b", DECOD_SIZE_FAULT_NONE, 5, 4096},
      {"18446744073709551615", DECOD_SIZE_FAULT_NONE, 20, kMax},  // a plain count up to 2^64 - 1
      {"100GB", DECOD_SIZE_FAULT_NONE, 5, 100 * kGB},
      {"100GiB", DECOD_SIZE_FAULT_NONE, 6, 100 * kGB},  // both spellings: powers of 1024
      {"100gib", DECOD_SIZE_FAULT_NONE, 6, 100 * kGB},
      {"512kb", DECOD_SIZE_FAULT_NONE, 5, 512 * kKB},
      {"3MiB", DECOD_SIZE_FAULT_NONE, 4, 3 * kMB},
      {"1.5TiB", DECOD_SIZE_FAULT_NONE, 6, 1536 * kGB},  // one decimal is tenths, not hundredths
      {"1.50TB", DECOD_SIZE_FAULT_NONE, 6, 1536 * kGB},
      {"1.05GB", DECOD_SIZE_FAULT_NONE, 6, 1127428915},  // hundredths, the rest of a byte dropped
      {"0.01KB", DECOD_SIZE_FAULT_NONE, 6, 10},
      {"1000000000GB", DECOD_SIZE_FAULT_NONE, 12, 1000000000 * kGB},  // longer than 10 characters
      {"16777215.99TB", DECOD_SIZE_FAULT_NONE, 13, (kMax >> 40 << 40) + 99 * kTB / 100},
      {"-5GB", DECOD_SIZE_FAULT_NEGATIVE, 0, 0},
      {"-0", DECOD_SIZE_FAULT_NEGATIVE, 0, 0},
      {"", DECOD_SIZE_FAULT_NO_NUMBER, 0, 0},
      {"big", DECOD_SIZE_FAULT_NO_NUMBER, 0, 0},
      {".5GB", DECOD_SIZE_FAULT_NO_NUMBER, 0, 0},
      {"+2KB", DECOD_SIZE_FAULT_NO_NUMBER, 0, 0},
      {" 3MB", DECOD_SIZE_FAULT_NO_NUMBER, 0, 0},  // no white space in front
      {"1.GB", DECOD_SIZE_FAULT_NO_DECIMALS, 2, 0},
      {"1.234GB", DECOD_SIZE_FAULT_TOO_MANY_DECIMALS, 4, 0},
      {"18446744073709551616", DECOD_SIZE_FAULT_TOO_LARGE, 0, 0},
      {"99999999999999999999999XB", DECOD_SIZE_FAULT_TOO_LARGE, 0, 0},  // before the unit
      {"16777216TB", DECOD_SIZE_FAULT_TOO_LARGE, 0, 0},
      {"17179869184GiB", DECOD_SIZE_FAULT_TOO_LARGE, 0, 0},
      {"1.5", DECOD_SIZE_FAULT_BYTE_DECIMALS, 1, 0},
      {"7.25B", DECOD_SIZE_FAULT_BYTE_DECIMALS, 1, 0},
      {"100XB", DECOD_SIZE_FAULT_UNKNOWN_UNIT, 3, 0},
      {"100G", DECOD_SIZE_FAULT_UNKNOWN_UNIT, 3, 0},
      {"100GIB", DECOD_SIZE_FAULT_UNKNOWN_UNIT, 3, 0},  // the i of KiB is lower case
      {"100 GB", DECOD_SIZE_FAULT_UNKNOWN_UNIT, 3, 0},
      {"1x5GB", DECOD_SIZE_FAULT_UNKNOWN_UNIT, 1, 0},
      {"100GiBs", DECOD_SIZE_FAULT_TRAILING, 6, 0},
      {"100GB ", DECOD_SIZE_FAULT_TRAILING, 5, 0},
      {"1TB2", DECOD_SIZE_FAULT_TRAILING, 3, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    const std::vector<char> text = decod::test::writableText(row.text);
    uint64_t value = kUntouched, at = kUntouched;
    uint32_t fault = 0xFFFF;
    const uint32_t rc = decod_parseSizeStrict(text.data(), &value, &fault, &at);
    EXPECT_EQ(rc, row.fault == DECOD_SIZE_FAULT_NONE ? DECOD_OK : DECOD_E_INVALID_SIZE);
    EXPECT_EQ(fault, row.fault);
    EXPECT_EQ(at, row.at);
    EXPECT_EQ(value, row.fault == DECOD_SIZE_FAULT_NONE ? row.value : kUntouched);
  }
}

TEST(SizeParseStrict, NullPointersWriteNothing) {
  uint64_t value = kUntouched, at = kUntouched;
  uint32_t fault = 0xFFFF;
  EXPECT_EQ(decod_parseSizeStrict(nullptr, &value, &fault, &at), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_parseSizeStrict("1GB", nullptr, &fault, &at), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_parseSizeStrict("1GB", &value, nullptr, &at), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_parseSizeStrict("1GB", &value, &fault, nullptr), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(value, kUntouched);
  EXPECT_EQ(fault, 0xFFFFu);
  EXPECT_EQ(at, kUntouched);
}
