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
