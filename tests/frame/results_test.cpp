// SPDX-License-Identifier: MIT
// Result code names and descriptions, and the library version.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "decod.h"

namespace {

struct Code {
  uint32_t value;
  const char *name;
};

// Each code beside its own spelling in the header, so a row of the library's table with a wrong
// value or a misspelt name shows up.
#define DECOD_CODE(c) \
  { c, #c }
const Code kCodes[] = {
    DECOD_CODE(DECOD_OK),
    DECOD_CODE(DECOD_E_NOT_FOUND),
    DECOD_CODE(DECOD_E_SHORT_BUFFER),
    DECOD_CODE(DECOD_E_NOT_SUPPORTED),
    DECOD_CODE(DECOD_E_INVALID_TYPE),
    DECOD_CODE(DECOD_E_INVALID_PARAM),
    DECOD_CODE(DECOD_E_INVALID_BUFFER),
    DECOD_CODE(DECOD_E_UNKNOWN_KEYWORD),
    DECOD_CODE(DECOD_E_INVALID_BGA_RATE),
    DECOD_CODE(DECOD_E_INVALID_IP_ADDRESS),
    DECOD_CODE(DECOD_E_INVALID_DATE),
    DECOD_CODE(DECOD_E_INVALID_TIME),
    DECOD_CODE(DECOD_E_HEX_SYNTAX),
    DECOD_CODE(DECOD_E_HEX_OFFSET),
    DECOD_CODE(DECOD_E_HEX_REPEAT),
    DECOD_CODE(DECOD_E_HEX_WORDS),
    DECOD_CODE(DECOD_E_HEX_LIMIT),
    DECOD_CODE(DECOD_E_UNKNOWN_DEBUG_LEVEL),
    DECOD_CODE(DECOD_E_LD_NOT_FOUND),
    DECOD_CODE(DECOD_E_PORT_NOT_FOUND),
    DECOD_CODE(DECOD_E_NETWORK_PORT_NOT_FOUND),
    DECOD_CODE(DECOD_E_INITIATOR_NOT_FOUND),
    DECOD_CODE(DECOD_E_LMM_ENTRY_NOT_FOUND),
    DECOD_CODE(DECOD_E_INVALID_DRIVE_COUNT),
    DECOD_CODE(DECOD_E_INVALID_SIZE),
    DECOD_CODE(DECOD_E_INVALID_WRITE_POLICY),
    DECOD_CODE(DECOD_E_INVALID_READ_POLICY),
    DECOD_CODE(DECOD_E_AXLE_NOT_FOUND),
    DECOD_CODE(DECOD_E_INVALID_PAGE),
    DECOD_CODE(DECOD_E_INVALID_EVENT_LOCATION),
};
#undef DECOD_CODE

constexpr const char *kUnknown = "unknown result code";

bool isCode(uint32_t value) {
  for (const Code &code : kCodes)
    if (code.value == value) return true;
  return false;
}

}  // namespace

TEST(ResultNames, EveryCodeHasItsOwnNameAndADistinctDescription) {
  std::set<std::string> texts;
  for (const Code &code : kCodes) {
    SCOPED_TRACE(code.name);
    EXPECT_STREQ(decod_getResultName(code.value), code.name);
    const char *text = decod_getResultText(code.value);
    ASSERT_NE(text, nullptr);
    EXPECT_STRNE(text, kUnknown);
    EXPECT_GT(std::strlen(text), 10u);
    EXPECT_EQ(std::strchr(text, '\n'), nullptr);
    EXPECT_TRUE(texts.insert(text).second) << "description shared with another code: " << text;
  }
  EXPECT_STREQ(decod_getResultName(0x0100), "DECOD_E_NOT_FOUND");
}

TEST(ResultNames, AnyOtherValueIsNamedUnknownNeverNull) {
  // Every 16-bit value, and the wide code's neighbours and the top bits: only the codes of the
  // header have names, so the table holds no row with a mistyped value.
  for (uint32_t value = 0; value <= 0xFFFF; ++value) {
    if (isCode(value)) continue;
    ASSERT_STREQ(decod_getResultName(value), kUnknown) << value;
    ASSERT_STREQ(decod_getResultText(value), kUnknown) << value;
  }
  // The wide code is compared in all 32 bits: its low 16 bits alone are no code.
  for (uint32_t value : {0x00020000u, 0x00020002u, 0x00010001u, 0x00000001u, 0x01000100u,
                         0x80000000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(value);
    EXPECT_STREQ(decod_getResultName(value), kUnknown);
    EXPECT_STREQ(decod_getResultText(value), kUnknown);
  }
}

TEST(Version, LoadedLibraryMatchesTheHeaderMacros) {
  char expected[32];
  std::snprintf(expected, sizeof expected, "%d.%d.%d", DECOD_VERSION_MAJOR, DECOD_VERSION_MINOR,
                DECOD_VERSION_PATCH);
  EXPECT_STREQ(DECOD_VERSION_STRING, expected);
  EXPECT_STREQ(decod_getVersion(), DECOD_VERSION_STRING);
  EXPECT_STREQ(decod_getVersion(), DECOD_PROJECT_VERSION);
}
