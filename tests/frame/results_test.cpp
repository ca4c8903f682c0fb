// SPDX-License-Identifier: MIT
// Result code names and descriptions, and the library version.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "decod.h"

namespace {

// One expected row, used from both sides: the first test looks up each row's value and compares
// the name and text it gets back, and the second uses the values alone to decide which numbers
// must have no name. A new result code therefore needs its row in kCodes, or the sweep over 16-bit
// values reports it as a number that should be unknown.
struct Code {
  uint32_t value;
  const char *name;
  const char *text;
};

// Each code with the name and the one-line text a caller shows for it. Two rows of the library's
// table with their texts (or names) swapped, or a code with the wrong value, show up here;
// tests/frame/check_result_codes.py holds this list to the header's.
const Code kCodes[] = {
    {DECOD_OK, "DECOD_OK", "the call succeeded"},
    {DECOD_E_NOT_FOUND, "DECOD_E_NOT_FOUND",
     "no record matches, or no further record follows the position given"},
    {DECOD_E_SHORT_BUFFER, "DECOD_E_SHORT_BUFFER", "the buffer size is below 64 + payload length"},
    {DECOD_E_NOT_SUPPORTED, "DECOD_E_NOT_SUPPORTED", "an IP address type that is not handled"},
    {DECOD_E_INVALID_TYPE, "DECOD_E_INVALID_TYPE", "an IP address type that is neither 4 nor 6"},
    {DECOD_E_INVALID_PARAM, "DECOD_E_INVALID_PARAM",
     "a null pointer, a selector outside its set, or a name or text that is not accepted"},
    {DECOD_E_INVALID_BUFFER, "DECOD_E_INVALID_BUFFER",
     "the buffer size or payload length does not fit the layout"},
    {DECOD_E_UNKNOWN_KEYWORD, "DECOD_E_UNKNOWN_KEYWORD", "the text is none of the accepted names"},
    {DECOD_E_INVALID_BGA_RATE, "DECOD_E_INVALID_BGA_RATE",
     "a background activity rate of 0 or above 100"},
    {DECOD_E_INVALID_IP_ADDRESS, "DECOD_E_INVALID_IP_ADDRESS",
     "dotted IPv4 text that does not parse"},
    {DECOD_E_INVALID_DATE, "DECOD_E_INVALID_DATE",
     "date text that does not parse or is out of range"},
    {DECOD_E_INVALID_TIME, "DECOD_E_INVALID_TIME",
     "time text that does not parse or is out of range"},
    {DECOD_E_HEX_SYNTAX, "DECOD_E_HEX_SYNTAX",
     "a hex dump token that is neither byte pairs nor an offset"},
    {DECOD_E_HEX_OFFSET, "DECOD_E_HEX_OFFSET",
     "a hex dump offset that does not count the bytes before it"},
    {DECOD_E_HEX_REPEAT, "DECOD_E_HEX_REPEAT",
     "a hex dump '*' that repeats no line or ends no whole run"},
    {DECOD_E_HEX_WORDS, "DECOD_E_HEX_WORDS", "a hex dump of 16-bit or wider words, not of bytes"},
    {DECOD_E_HEX_LIMIT, "DECOD_E_HEX_LIMIT", "a hex dump that gives more bytes than its limit"},
    {DECOD_E_UNKNOWN_DEBUG_LEVEL, "DECOD_E_UNKNOWN_DEBUG_LEVEL",
     "a controller debug level name that is not in the table"},
    {DECOD_E_LD_NOT_FOUND, "DECOD_E_LD_NOT_FOUND",
     "no logical drive information record for the identifier"},
    {DECOD_E_PORT_NOT_FOUND, "DECOD_E_PORT_NOT_FOUND", "iSCSI port settings that hold no port"},
    {DECOD_E_NETWORK_PORT_NOT_FOUND, "DECOD_E_NETWORK_PORT_NOT_FOUND",
     "no network settings record of the kind and port"},
    {DECOD_E_INITIATOR_NOT_FOUND, "DECOD_E_INITIATOR_NOT_FOUND",
     "an initiator index not below the number of initiators"},
    {DECOD_E_LMM_ENTRY_NOT_FOUND, "DECOD_E_LMM_ENTRY_NOT_FOUND",
     "an LMM entry index not below the number of LMM entries"},
    {DECOD_E_INVALID_DRIVE_COUNT, "DECOD_E_INVALID_DRIVE_COUNT",
     "a drive count of 0 or above 256 for automatic RAID level selection"},
    {DECOD_E_INVALID_SIZE, "DECOD_E_INVALID_SIZE", "the number in size text does not parse"},
    {DECOD_E_INVALID_WRITE_POLICY, "DECOD_E_INVALID_WRITE_POLICY",
     "a write policy name that is not recognised"},
    {DECOD_E_INVALID_READ_POLICY, "DECOD_E_INVALID_READ_POLICY",
     "a read policy name that is not recognised"},
    {DECOD_E_AXLE_NOT_FOUND, "DECOD_E_AXLE_NOT_FOUND", "an axle the logical drive does not have"},
    {DECOD_E_INVALID_PAGE, "DECOD_E_INVALID_PAGE",
     "a physical drive settings page that is neither 0 nor 1"},
    {DECOD_E_INVALID_EVENT_LOCATION, "DECOD_E_INVALID_EVENT_LOCATION",
     "an event location type that is not 1, 2 or 4"},
};

// Names and texts share this one fallback, and callers get it as a real string rather than a null
// pointer. The tests compare its characters, not its address.
constexpr const char *kUnknown = "unknown result code";

// Compares all 32 bits of the value with each row, so a number that shares only its low half with
// a code does not count as one.
bool isCode(uint32_t value) {
  for (const Code &code : kCodes)
    if (code.value == value) return true;
  return false;
}

}  // namespace

TEST(ResultNames, EveryCodeHasItsNameAndItsOwnText) {
  // Holds std::string copies, so two rows with equal wording collide even when their literals sit
  // at different addresses.
  std::set<std::string> texts;
  for (const Code &code : kCodes) {
    SCOPED_TRACE(code.name);
    EXPECT_STREQ(decod_getResultName(code.value), code.name);
    const char *text = decod_getResultText(code.value);
    // Has to stop the test on null: building the std::string for the insert below from a null
    // pointer is undefined behaviour.
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, code.text);
    // insert returns false in second when the text is already in the set, which makes the later of
    // two rows with the same text the one reported.
    EXPECT_TRUE(texts.insert(text).second) << "description shared with another code: " << text;
  }
  // Written as a number on purpose: the rows above take their values from the header's macros and
  // would follow a changed macro, while this line holds the value itself.
  EXPECT_STREQ(decod_getResultName(0x0100), "DECOD_E_NOT_FOUND");
}

TEST(ResultNames, AnyOtherValueIsNamedUnknownNeverNull) {
  // Every 16-bit value, and the wide code's neighbours and the top bits: only the codes of the
  // header have names, so the table holds no row with a mistyped value.
  for (uint32_t value = 0; value <= 0xFFFF; ++value) {
    // Real codes are left out here because the test above already checks them against their own
    // names.
    if (isCode(value)) continue;
    // ASSERT ends the test at the first wrong value; with EXPECT, a broken fallback could print
    // tens of thousands of failures.
    ASSERT_STREQ(decod_getResultName(value), kUnknown) << value;
    ASSERT_STREQ(decod_getResultText(value), kUnknown) << value;
  }
  // The wide code is compared in all 32 bits: its low 16 bits alone are no code.
  for (uint32_t value : {0x00020000u, 0x00020002u, 0x00010001u, 0x00000001u, 0x01000100u,
                         0x80000000u, 0xFFFFFFFFu}) {
    // Puts the value into the failure message, since the two checks below would otherwise not tell
    // which number of the list failed.
    SCOPED_TRACE(value);
    EXPECT_STREQ(decod_getResultName(value), kUnknown);
    EXPECT_STREQ(decod_getResultText(value), kUnknown);
  }
}

// Ties four spellings of the version together: the three numbers, the header's string, the answer
// of the library at run time and DECOD_PROJECT_VERSION. Changing one without the others fails
// here.
TEST(Version, LoadedLibraryMatchesTheHeaderMacros) {
  char expected[32];
  // Joins the parts with dots, so 1, 2 and 3 give "1.2.3", six bytes with the terminator. snprintf
  // cuts a longer result to the array instead of writing past it, and a cut string would then fail
  // the comparison.
  std::snprintf(expected, sizeof expected, "%d.%d.%d", DECOD_VERSION_MAJOR, DECOD_VERSION_MINOR,
                DECOD_VERSION_PATCH);
  EXPECT_STREQ(DECOD_VERSION_STRING, expected);
  // The macro is fixed when this test is compiled, the function answers from the library it runs
  // with, so a header and library of different versions disagree here.
  EXPECT_STREQ(decod_getVersion(), DECOD_VERSION_STRING);
  EXPECT_STREQ(decod_getVersion(), DECOD_PROJECT_VERSION);
}
