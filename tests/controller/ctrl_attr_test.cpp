// SPDX-License-Identifier: MIT
// Controller attribute texts and the parsers of debug level, background-activity rate and
// coercion method.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decod.h"
#include "support/text_room.hpp"

using decod::test::shownBytes;
using decod::test::writableText;

// Every table is checked at each code it names, at the first code past its end, and at 255, the
// largest a uint8_t can hold.
TEST(CtrlAttrText, CodeTablesAndWhatLiesBeyond) {
  using Lookup = const char *(*)(uint8_t);
  struct Row {
    const char *what;
    // All the lookups in the table share one signature, so a single loop can call them through
    // this pointer. A function with other parameters needs its own check, as
    // decod_getStringCtrlCacheLineSize has below.
    Lookup lookup;
    std::vector<const char *> texts;  // codes 0, 1, ...; every later code reads "Unknown"
  };
  const Row rows[] = {
      {"memory type", decod_getStringMemoryType, {"Unknown", "DDR SDRAM"}},
      {"flash type", decod_getStringFlashType, {"Unknown", "Flash Memory"}},
      {"NVRAM type", decod_getStringNvramType, {"Unknown", "FRAM"}},
      {"memory ECC", decod_getStringMemoryECCType, {"NO ECC", "ECC"}},
      {"master mode", decod_getStringMasterMode, {"Unknown", "Not Applicable", "Master", "Slave"}},
      {"active mode",
       decod_getStringActiveMode,
       {"Unknown", "Not Applicable", "Active", "Passive"}},
      {"command protocol",
       decod_getStringCtrlCmdProtocol,
       {"Unknown", "Other", "SCSI-2", "SCSI-3"}},
      {"debug level",
       decod_getStringControllerDebugLevel,
       {"Unknown", "Debug", "Info", "Warning", "Error", "Fatal", "Silent"}},
      {"coercion method", decod_getStringCtrlCoercionMethod, {"GBTruncate", "GrpRounding"}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    for (size_t code = 0; code < row.texts.size(); ++code)
      EXPECT_STREQ(row.lookup(static_cast<uint8_t>(code)), row.texts[code]) << "code " << code;
    // The length of the list is also the first code without a name, so this probe moves by itself
    // when a name is added. The debug levels have seven texts for codes 0 to 6, so code 7 is tried
    // here.
    EXPECT_STREQ(row.lookup(static_cast<uint8_t>(row.texts.size())), "Unknown");
    EXPECT_STREQ(row.lookup(255), "Unknown");
  }
  EXPECT_STREQ(decod_getStringCtrlCacheLineSize(), "Unknown");
}

TEST(CtrlAttrText, InterConnectTypeFillsItsRoom) {
  // The room has exactly the size the header's constant gives, and starts full of a character that
  // the expected text lacks, so bytes the call leaves alone can be told from bytes it writes.
  std::vector<char> text(DECOD_ROOM_SUBSYSINTERCONNECTTYPE, '#');
  // The function must return the caller's own buffer, which lets a call stand directly where a
  // text is wanted.
  EXPECT_EQ(decod_getStringSubsysInterConnectType(text.data()), text.data());
  EXPECT_EQ(shownBytes(text), "unsupported|");
}

// Rates on both sides of each border are tried: 30 is still Low and 31 is Medium, 70 is still
// Medium and 71 is High. The text lookup refuses nothing, so 0 and 255 also get a band although
// decod_validateBgaRate rejects both.
TEST(CtrlAttrText, BgaRateBands) {
  struct Row {
    uint8_t rate;
    const char *text;
  };
  const Row rows[] = {{0, "Low"},     {25, "Low"},  {30, "Low"},   {31, "Medium"}, {50, "Medium"},
                      {70, "Medium"}, {71, "High"}, {100, "High"}, {255, "High"}};
  for (const Row &row : rows) {
    // The cast makes the trace print a number; a uint8_t would be streamed as a character.
    SCOPED_TRACE(static_cast<int>(row.rate));
    EXPECT_STREQ(decod_getStringBgaRate(row.rate), row.text);
  }
}

// Accepted rates run from 1 to 100. The large rows catch a check made on fewer bits: 356 is 0x164,
// whose low byte is 0x64, or 100, and 0x80000001 would pass as 1 if its upper half were dropped.
TEST(CtrlAttrParse, ValidateBgaRateTakesAll32Bits) {
  struct Row {
    uint32_t rate;
    uint32_t rc;
  };
  const Row rows[] = {
      {0, DECOD_E_INVALID_BGA_RATE},
      {1, DECOD_OK},
      {100, DECOD_OK},
      {101, DECOD_E_INVALID_BGA_RATE},
      {356, DECOD_E_INVALID_BGA_RATE},  // its low byte is 100
      {0x80000001u, DECOD_E_INVALID_BGA_RATE},
      {UINT32_MAX, DECOD_E_INVALID_BGA_RATE},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.rate);
    EXPECT_EQ(decod_validateBgaRate(row.rate), row.rc);
  }
}

// The three name parsers: whole text against whole name, letter case ignored, nothing trimmed.
TEST(CtrlAttrParse, NamesToCodes) {
  using Parse = uint32_t (*)(const char *, uint8_t *);
  struct Row {
    const char *what;
    Parse parse;
    const char *typed;
    uint32_t rc;
    uint8_t value;  // kUntouched: the out-value must not be written
  };
  // This marker must differ from every value a successful row expects (0 to 6, 25, 50 and 75), or
  // an untouched out-value could not be told from a written one.
  constexpr uint8_t kUntouched = 0xEE;
  const Parse debug = decod_getControllerDebugLevel;
  const Parse bga = decod_getBgaRate;
  const Parse coercion = decod_getCtrlCoercionMethod;
  const Row rows[] = {
      {"debug", debug, "Unknown", DECOD_OK, 0},  // a name like the others
      {"debug", debug, "unknown", DECOD_OK, 0},
      {"debug", debug, "Debug", DECOD_OK, 1},
      {"debug", debug, "INFO", DECOD_OK, 2},
      {"debug", debug, "warning", DECOD_OK, 3},
      {"debug", debug, "Error", DECOD_OK, 4},
      {"debug", debug, "fatal", DECOD_OK, 5},
      {"debug", debug, "silent", DECOD_OK, 6},
      {"debug", debug, "Silent ", DECOD_E_UNKNOWN_DEBUG_LEVEL, kUntouched},
      {"debug", debug, "Warn", DECOD_E_UNKNOWN_DEBUG_LEVEL, kUntouched},
      {"debug", debug, "", DECOD_E_UNKNOWN_DEBUG_LEVEL, kUntouched},
      {"debug", debug, "Verbose", DECOD_E_UNKNOWN_DEBUG_LEVEL, kUntouched},
      {"bga", bga, "Low", DECOD_OK, 25},
      {"bga", bga, "medium", DECOD_OK, 50},
      {"bga", bga, "MEDIUM", DECOD_OK, 50},
      {"bga", bga, "Medium", DECOD_OK, 50},
      {"bga", bga, "hIGH", DECOD_OK, 75},
      {"bga", bga, "Med", DECOD_E_UNKNOWN_KEYWORD, kUntouched},
      {"bga", bga, "Medium ", DECOD_E_UNKNOWN_KEYWORD, kUntouched},
      {"bga", bga, " Low", DECOD_E_UNKNOWN_KEYWORD, kUntouched},
      {"bga", bga, "50", DECOD_E_UNKNOWN_KEYWORD, kUntouched},
      {"bga", bga, "", DECOD_E_UNKNOWN_KEYWORD, kUntouched},
      {"coercion", coercion, "GBTruncate", DECOD_OK, 0},
      {"coercion", coercion, "gbtruncate", DECOD_OK, 0},
      {"coercion", coercion, "GRPROUNDING", DECOD_OK, 1},
      {"coercion", coercion, "GBTrunc", DECOD_E_UNKNOWN_KEYWORD, kUntouched},
      {"coercion", coercion, "GrpRoundings", DECOD_E_UNKNOWN_KEYWORD, kUntouched},
      {"coercion", coercion, "", DECOD_E_UNKNOWN_KEYWORD, kUntouched},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(std::string(row.what) + " '" + row.typed + "'");
    const std::vector<char> text = writableText(row.typed);
    // Set again for each row, so a value parsed by an earlier row cannot satisfy this one.
    uint8_t value = kUntouched;
    EXPECT_EQ(row.parse(text.data(), &value), row.rc);
    // Checked after failures too: "Silent " must return the error and also leave 0xEE in place.
    EXPECT_EQ(value, row.value);
  }
}

TEST(CtrlAttrParse, ShownNamesParseBack) {
  // Level 0 is included because "Unknown" is a name the parser accepts. The trip back does not
  // hold past 6: level 7 also reads "Unknown", which parses to 0.
  for (uint8_t level = 0; level <= 6; ++level) {
    uint8_t parsed = 0xEE;
    ASSERT_EQ(decod_getControllerDebugLevel(decod_getStringControllerDebugLevel(level), &parsed),
              DECOD_OK);
    EXPECT_EQ(parsed, level);
  }
  // Only the rates that the parser itself gives survive the trip. A rate of 30 would read "Low"
  // and come back as 25.
  for (uint8_t rate : {25, 50, 75}) {
    uint8_t parsed = 0xEE;
    ASSERT_EQ(decod_getBgaRate(decod_getStringBgaRate(rate), &parsed), DECOD_OK);
    EXPECT_EQ(parsed, rate);
  }
  for (uint8_t method : {0, 1}) {
    uint8_t parsed = 0xEE;
    ASSERT_EQ(decod_getCtrlCoercionMethod(decod_getStringCtrlCoercionMethod(method), &parsed),
              DECOD_OK);
    EXPECT_EQ(parsed, method);
  }
}
