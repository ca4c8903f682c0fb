// SPDX-License-Identifier: MIT
// CHAP records, numbered from 1, and the CHAP flag type as text and back.
#include <gtest/gtest.h>

#include "decod.h"
#include "support/iscsi_buffer.hpp"

using decod::test::Bytes;
using decod::test::countedPayload;

// Locating a CHAP record by number and converting the CHAP flag type in both directions are tested
// against fixed tables. The record test builds one buffer with two records and compares offsets
// within it. The two flag tests need no buffer and cover text to number, then number to text.
TEST(IscsiChap, RecordsAreNumberedFromOne) {
  // The payload has a 16-byte head and two 368-byte records. Record 1 therefore starts at 64 + 16
  // = 80 and record 2 at 80 + 368 = 448.
  const Bytes buf = countedPayload({64, 4, 16, 368}, 2, 16 + 2 * 368).build();
  struct Row {
    uint32_t number;
    uint32_t rc;
    size_t offset;
  };
  // Number 0 must be refused: subtracting 1 from it to get an index would wrap to 0xFFFFFFFF.
  const Row rows[] = {
      {0, DECOD_E_NOT_FOUND, 0},
      {1, DECOD_OK, 80},
      {2, DECOD_OK, 448},
      {3, DECOD_E_NOT_FOUND, 0},
      {0xFFFFFFFF, DECOD_E_NOT_FOUND, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.number);
    const uint8_t *record = nullptr;
    EXPECT_EQ(decod_locateChapRecord(buf.data(), row.number, &record), row.rc);
    if (row.rc == DECOD_OK)
      EXPECT_EQ(buf.offsetOf(record), row.offset);
    else
      EXPECT_EQ(record, nullptr);
  }
}

TEST(IscsiChap, FlagTypeFromText) {
  struct Row {
    const char *text;
    uint32_t rc;
    uint32_t type;
  };
  const Row rows[] = {
      {"Local", DECOD_OK, 0},
      {"local", DECOD_OK, 0},
      {"LOCAL", DECOD_OK, 0},
      {"Peer", DECOD_OK, 1},
      {"PEER", DECOD_OK, 1},
      {"pEeR", DECOD_OK, 1},
      {"Peer ", DECOD_E_UNKNOWN_KEYWORD, 0},
      {" Local", DECOD_E_UNKNOWN_KEYWORD, 0},
      {"Loc", DECOD_E_UNKNOWN_KEYWORD, 0},
      {"Locals", DECOD_E_UNKNOWN_KEYWORD, 0},
      {"", DECOD_E_UNKNOWN_KEYWORD, 0},
      {"Unknown", DECOD_E_UNKNOWN_KEYWORD, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    // A value that is no flag type reveals a write on failure: an unknown keyword must leave the
    // output as it was.
    uint32_t type = 0xABCD;
    EXPECT_EQ(decod_getChapFlagType(row.text, &type), row.rc);
    EXPECT_EQ(type, row.rc == DECOD_OK ? row.type : 0xABCDu);
  }
}

// Narrowing the argument would be noticed here: 0x100 cut to 8 bits is 0, which reads "Local", and
// 0x80000001 cut to 16 bits is 1, which reads "Peer".
TEST(IscsiChap, FlagTypeAsText) {
  EXPECT_STREQ(decod_getStringChapFlagType(0), "Local");
  EXPECT_STREQ(decod_getStringChapFlagType(1), "Peer");
  EXPECT_STREQ(decod_getStringChapFlagType(2), "Unknown");
  EXPECT_STREQ(decod_getStringChapFlagType(0x100), "Unknown");  // all 32 bits count
  EXPECT_STREQ(decod_getStringChapFlagType(0x80000001), "Unknown");
}
