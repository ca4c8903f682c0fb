// SPDX-License-Identifier: MIT
// Physical drive values and texts: transfer modes, location, type, protocol version, the copies
// of model, serial number and firmware revision, the unconfigured test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decod.h"
#include "support/api_buffer.hpp"

using decod::test::Bytes;

// Runs fixed tables of inputs and expected results through the decod functions for physical
// drives. The table tests loop over their rows under SCOPED_TRACE, so a failure tells which row it
// came from, and the tests share no state. Where a function writes text, the caller's buffer has
// the size of its DECOD_ROOM constant and starts out full of 'x', so leftover bytes cannot pass
// for a terminator.
TEST(PhyDrvTransferMode, ParsesNamesIntoSetFeaturesCodes) {
  struct Row {
    const char *text;
    uint32_t rc;
    uint8_t code;
  };
  const uint32_t unknown = DECOD_E_UNKNOWN_KEYWORD;
  // The match ignores case but must cover the whole string: "udma5" parses, while a space on
  // either side, a missing digit or "UDMA01" is unknown.
  const Row rows[] = {
      {"UDMA0", DECOD_OK, 0x40},    {"UDMA1", DECOD_OK, 0x41}, {"UDMA2", DECOD_OK, 0x42},
      {"UDMA3", DECOD_OK, 0x43},    {"UDMA4", DECOD_OK, 0x44}, {"UDMA5", DECOD_OK, 0x45},
      {"udma5", DECOD_OK, 0x45},    {"MDMA0", DECOD_OK, 0x20}, {"MDMA1", DECOD_OK, 0x21},
      {"mDmA2", DECOD_OK, 0x22},    {"UDMA6", unknown, 0},     {"MDMA3", unknown, 0},
      {"Not Selected", unknown, 0}, {"", unknown, 0},          {"UDMA", unknown, 0},
      {" UDMA1", unknown, 0},       {"UDMA1 ", unknown, 0},    {"UDMA01", unknown, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    // 0xEE is no code in the table. An unknown name must leave it in place, so the 0 in those rows
    // is not compared with anything.
    uint8_t code = 0xEE;
    EXPECT_EQ(decod_getPDTransferMode(row.text, &code), row.rc);
    EXPECT_EQ(code, row.rc == DECOD_OK ? row.code : 0xEE);
  }
}

TEST(PhyDrvTransferMode, DmaModeNumberTexts) {
  struct Row {
    uint8_t mode;
    const char *ultra;
    const char *multi;
  };
  // The mode number is one-based, 0 meaning none: 1 gives mode 0, 6 gives UDMA5, and the multiword
  // list ends at 3. 0x41, the code the parser gives for UDMA1, is out of range here; the two
  // encodings do not mix.
  const Row rows[] = {
      {0, "Not Selected", "Not Selected"},
      {1, "UDMA0", "MDMA0"},
      {2, "UDMA1", "MDMA1"},
      {3, "UDMA2", "MDMA2"},
      {4, "UDMA3", "Not Selected"},
      {5, "UDMA4", "Not Selected"},
      {6, "UDMA5", "Not Selected"},
      {7, "Not Selected", "Not Selected"},
      {0x41, "Not Selected", "Not Selected"},
      {255, "Not Selected", "Not Selected"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(static_cast<int>(row.mode));
    EXPECT_STREQ(decod_getStringPDUltraDMAMode(row.mode), row.ultra);
    EXPECT_STREQ(decod_getStringPDMultiDMAMode(row.mode), row.multi);
  }
}

TEST(PhyDrvText, Location) {
  struct Row {
    uint16_t enclosure;
    uint16_t slot;
    const char *expected;
  };
  // 0xFFFF in either field alone is enough for "Unknown"; 65534 is still an ordinary number.
  const Row rows[] = {
      {1, 4, "Encl 1 Slot 4"},     {0, 0, "Encl 0 Slot 0"},
      {0xFFFF, 1, "Unknown"},      {1, 0xFFFF, "Unknown"},
      {0xFFFF, 0xFFFF, "Unknown"}, {65534, 65534, "Encl 65534 Slot 65534"},  // the longest text
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.expected);
    // The longest text has 21 characters, so the constant must allow at least 22 bytes. On the
    // heap, an overrun is something a sanitizer build can catch.
    std::vector<char> text(DECOD_ROOM_PHYDRVLOCATION, 'x');
    decod_getStringPhyDrvLocation(text.data(), row.enclosure, row.slot);
    EXPECT_STREQ(text.data(), row.expected);
  }
}

TEST(PhyDrvText, TypeIsAlwaysSata) { EXPECT_STREQ(decod_getStringPhyDrvType(), "SATA"); }

TEST(PhyDrvText, ProtocolVersion) {
  struct Row {
    uint16_t major;
    uint16_t minor;
    const char *expected;
  };
  // The minor number is padded to two digits but not cut: 5 prints as "05", 100 in full.
  const Row rows[] = {
      {1, 5, "1.05"},
      {1, 10, "1.10"},
      {0, 0, "0.00"},
      {2, 100, "2.100"},
      {1, 0xFFFF, "Not reported"},
      {0xFFFF, 0, "Not reported"},
      {65534, 65534, "65534.65534"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.expected);
    // "Not reported" sets the least room, not the largest numbers: 12 characters against 11 for
    // "65534.65534", plus the terminator.
    std::vector<char> text(DECOD_ROOM_PHYDRVPROTOCOLVERSION, 'x');
    decod_getStringPhyDrvProtocolVersion(text.data(), row.major, row.minor);
    EXPECT_STREQ(text.data(), row.expected);
  }
}

TEST(PhyDrvText, CopiesAtMostNAndTellACut) {
  struct Copy {
    const char *what;
    // Characters that fit beside the terminator, hence the room less one.
    size_t limit;
    int32_t (*fn)(char *, const char *);
  };
  const Copy copies[] = {
      {"model", DECOD_ROOM_PHYDRVMODEL - 1, decod_getStringPhyDrvModel},
      {"serial number", DECOD_ROOM_PHYDRVSERIALNO - 1, decod_getStringPhyDrvSerialNo},
      {"firmware revision", DECOD_ROOM_PHYDRVFIRMWAREREV - 1, decod_getStringPhyDrvFirmwareRev},
  };
  for (const Copy &copy : copies) {
    SCOPED_TRACE(copy.what);
    const size_t n = copy.limit;
    struct Row {
      size_t length;
      int32_t rc;
    };
    // The edge lies between n, which fits and returns its length, and n + 1, which is cut and
    // returns -1. The row of 40 expects a cut too, so each limit must stay below 40.
    const Row rows[] = {
        {0, 0},      {1, 1},  {n - 1, static_cast<int32_t>(n - 1)}, {n, static_cast<int32_t>(n)},
        {n + 1, -1}, {40, -1}};
    for (const Row &row : rows) {
      SCOPED_TRACE(row.length);
      std::string source;
      for (size_t i = 0; i < row.length; ++i) source += static_cast<char>('a' + i % 26);
      std::vector<char> text(n + 1, 'x');
      EXPECT_EQ(copy.fn(text.data(), source.c_str()), row.rc);
      EXPECT_EQ(std::string(text.data()), source.substr(0, n));
      // For a short source the string compare stops early, so this checks separately that the last
      // byte was changed from 'x' to zero.
      EXPECT_EQ(text[n], '\0');
    }
    // A source of N + 1 characters with no terminator: read no further than the one that tells the
    // cut.
    const std::string longer(n + 1, 'z');
    // The block holds exactly n + 1 characters and no zero. Reading one more byte would leave the
    // allocation, which the sanitizer build reports.
    const Bytes unterminated(reinterpret_cast<const uint8_t *>(longer.data()), longer.size());
    std::vector<char> text(n + 1, 'x');
    EXPECT_EQ(copy.fn(text.data(), reinterpret_cast<const char *>(unterminated.data())), -1);
    EXPECT_EQ(std::string(text.data()), std::string(n, 'z'));
  }
}

TEST(PhyDrvText, Unconfigured) {
  EXPECT_EQ(decod_isPhyDrvUnconfigured(0), 1);
  // The values include single bits, a combination and the top of the range; int{type} makes a
  // failure print a number instead of a character.
  for (uint8_t type : {1, 2, 4, 3, 0x80, 0xFF})
    EXPECT_EQ(decod_isPhyDrvUnconfigured(type), 0) << int{type};
}
