// SPDX-License-Identifier: MIT
// The RAID level table: lookup, long names, the short-name parse, hybrid levels.
#include <gtest/gtest.h>

#include "decod.h"
#include "logdrv/raid_level.hpp"

// Codes in the gaps between rows, such as 0x02, 0x04 and 0x11, and the neighbours of 0x5F and
// 0xFFFF must give the "Unknown" row, so the lookup may not settle for the nearest code.
TEST(RaidLevel, LookupFindsEveryRowAndTheSentinelOtherwise) {
  struct Row {
    uint16_t code;
    const char *longName;
    const char *shortName;
  };
  const Row rows[] = {
      {0x00, "RAID0", "0"},         {0x01, "RAID1", "1"},
      {0x03, "RAID3", "3"},         {0x05, "RAID5", "5"},
      {0x0A, "JBOD", "JBOD"},       {0x0B, "JBOD_INTERNAL", "JBOD_INT"},
      {0x10, "RAID10", "10"},       {0x50, "RAID50", "50"},
      {0x51, "RAID51", "51"},       {0x55, "RAID55", "55"},
      {0x5F, "RAID1E", "1E"},       {0xFFFF, "All", "All"},
      {0x02, "Unknown", "Unknown"}, {0x04, "Unknown", "Unknown"},
      {0x11, "Unknown", "Unknown"}, {0xFFFE, "Unknown", "Unknown"},
      {0x5E, "Unknown", "Unknown"}, {0x60, "Unknown", "Unknown"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.code);
    const decod::RaidLevelRow &found = decod::lookupRAIDLevel(row.code);
    EXPECT_STREQ(found.longName, row.longName);
    EXPECT_STREQ(found.shortName, row.shortName);
    EXPECT_STREQ(decod_getStringRAIDLevel(row.code), row.longName);
  }
  // The counter is wider than the code on purpose: a uint16_t would wrap from 0xFFFF to 0 and the
  // loop would never end.
  for (unsigned code = 0; code <= 0xFFFF; ++code) {
    const decod::RaidLevelRow &found = decod::lookupRAIDLevel(static_cast<uint16_t>(code));
    // The sentinel's code, 0xFFFFFFFF, is outside the 16-bit range, so it cannot be confused with
    // the real row 0xFFFF, "All". ASSERT stops at the first bad code instead of reporting
    // thousands.
    ASSERT_TRUE(found.code == code || found.code == 0xFFFFFFFFu) << code;
  }
}

// Letter case is ignored, but the text must otherwise match a short name in full, without spaces
// or leading zeros. "1E" yields 0x5F, so the text is looked up and not read as a hex number. "All"
// is refused although it is the short name of row 0xFFFF.
TEST(RaidLevel, ParseAcceptsShortNamesOnly) {
  struct Row {
    const char *text;
    uint32_t rc;
    uint16_t code;
  };
  const Row rows[] = {
      {"0", DECOD_OK, 0x00},
      {"1", DECOD_OK, 0x01},
      {"3", DECOD_OK, 0x03},
      {"5", DECOD_OK, 0x05},
      {"JBOD", DECOD_OK, 0x0A},
      {"jbod", DECOD_OK, 0x0A},
      {"JBOD_INT", DECOD_OK, 0x0B},
      {"Jbod_Int", DECOD_OK, 0x0B},
      {"10", DECOD_OK, 0x10},
      {"50", DECOD_OK, 0x50},
      {"51", DECOD_OK, 0x51},
      {"55", DECOD_OK, 0x55},
      {"1E", DECOD_OK, 0x5F},
      {"1e", DECOD_OK, 0x5F},
      {"RAID5", DECOD_E_INVALID_PARAM, 0},
      {"JBOD_INTERNAL", DECOD_E_INVALID_PARAM, 0},
      {"All", DECOD_E_INVALID_PARAM, 0},
      {"Unknown", DECOD_E_INVALID_PARAM, 0},
      {"", DECOD_E_INVALID_PARAM, 0},
      {" 5", DECOD_E_INVALID_PARAM, 0},
      {"5 ", DECOD_E_INVALID_PARAM, 0},
      {"05", DECOD_E_INVALID_PARAM, 0},
      {"1F", DECOD_E_INVALID_PARAM, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    // The preset value shows that a refused text leaves the caller's code untouched, while an
    // accepted one overwrites it.
    uint16_t code = 0xBEEF;
    EXPECT_EQ(decod_getRAIDLevel(row.text, &code), row.rc);
    EXPECT_EQ(code, row.rc == DECOD_OK ? row.code : 0xBEEF);
  }
}

// A hybrid level is not simply a code of 0x10 or above: 0x5F, which is RAID1E, and 0xFFFF must
// both give 0.
TEST(RaidLevel, HybridLevels) {
  for (uint16_t code : {0x10, 0x50, 0x51, 0x55})
    EXPECT_EQ(decod_isHybridRAIDLevel(code), 1) << code;
  for (uint16_t code : {0x00, 0x01, 0x05, 0x0A, 0x5F, 0xFFFF})
    EXPECT_EQ(decod_isHybridRAIDLevel(code), 0) << code;
}
