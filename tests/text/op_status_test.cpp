// SPDX-License-Identifier: MIT
// Op status texts, their join, and the single texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "decod.h"
#include "text/op_status.hpp"

using decod::joinOpStatusText;

TEST(OpStatusText, TableRowsAndFallback) {
  struct Row {
    uint16_t code;
    const char *text;
  };
  // Every row, as the adapter's texts are compared byte for byte (the reserved rows come in two
  // spellings), then codes past the table.
  const Row rows[] = {
      {0, "Unknown"},
      {1, "Other"},
      {2, "OK"},
      {3, "Degraded"},
      {4, "Stressed"},
      {5, "PFA"},
      {6, "Error"},
      {7, "Fatal"},
      {8, "Starting"},
      {9, "Stopping"},
      {10, "Stopped"},
      {11, "In Service"},
      {12, "No Contact"},
      {13, "Lost Communication"},
      {14, "Aborted"},
      {15, "Dormant"},
      {16, "Supporting Entity in Error"},
      {17, "Completed"},
      {18, "Reserved-18"},
      {19, "Reserved-19"},
      {20, "Dead"},
      {21, "Missing"},
      {22, "Forced Online"},
      {23, "Forced Offline"},
      {24, "Temporary Offline"},
      {25, "Rebuilding"},
      {26, "Media Patrol On"},
      {27, "Accessible"},
      {28, "Not Accessible"},
      {29, "Not Present"},
      {30, "Migration Active"},
      {31, "Transition Active"},
      {32, "PDM Active"},
      {33, "Reserved-33"},
      {34, "Reserved-34"},
      {35, "Critical"},
      {36, "Offline"},
      {37, "Initializing"},
      {38, "Initialized"},
      {39, "Reserved-39"},
      {40, "Reserved-40"},
      {41, "InComplete"},
      {42, "MissingPD"},
      {43, "Reserved43"},
      {44, "Reserved44"},
      {45, "Not Applicable"},
      {46, "Unknown"},
      {47, "Inactive"},
      {48, "Running"},
      {49, "Queued"},
      {50, "Paused"},
      {51, "Unknown"},
      {0xFFFF, "Unknown"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.code);
    EXPECT_STREQ(decod_getStringOpStatus(row.code), row.text);
  }
  // The counter is wider than the code on purpose: a uint16_t would wrap from 0xFFFF to 0 and the
  // loop would not end. The assertion stops at the first null instead of reporting thousands.
  for (unsigned code = 0; code <= 0xFFFF; ++code)
    ASSERT_NE(decod_getStringOpStatus(static_cast<uint16_t>(code)), nullptr);
}

// In a join, code 50 marks an empty slot and adds neither text nor separator, although the table
// gives "Paused" for it when it is asked for alone.
TEST(OpStatusText, JoinSkipsEmptySlots) {
  struct Row {
    std::vector<uint16_t> list;
    const char *text;
  };
  // An empty slot in front must not leave a leading ", ", as {50, 25, 50} shows. Repeated codes
  // are kept, and 0x0040, past the table, still takes part as "Unknown".
  const Row rows[] = {
      {{2, 50, 5}, "OK, PFA"},
      {{36, 38, 50}, "Offline, Initialized"},
      {{50, 25, 50}, "Rebuilding"},
      {{2, 50, 50}, "OK"},
      {{2, 3, 5}, "OK, Degraded, PFA"},
      {{0x0040}, "Unknown"},
      {{2, 2}, "OK, OK"},
      {{50, 50, 50}, ""},
      {{}, ""},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    // Exactly the room the text needs, behind a canary.
    std::vector<char> text(std::strlen(row.text) + 2, '#');
    // For "OK, PFA" the vector has 9 bytes: 7 characters, the zero, and the canary at index 8. The
    // empty list passes a count of 0 with a pointer that may be null, so it must not be read.
    joinOpStatusText(text.data(), row.list.data(), static_cast<uint32_t>(row.list.size()));
    EXPECT_STREQ(text.data(), row.text);
    EXPECT_EQ(text.back(), '#');
  }
}

TEST(SingleTexts, FlagsUseTheirLowByte) {
  EXPECT_STREQ(decod_getStringNotApplicable(), "N/A");
  EXPECT_STREQ(decod_getStringNotSupported(), "Not Supported");
  EXPECT_STREQ(decod_getStringFeatureEnable(1), "Enabled");
  EXPECT_STREQ(decod_getStringFeatureEnable(0x80), "Enabled");
  EXPECT_STREQ(decod_getStringFeatureEnable(0), "Disabled");
  EXPECT_STREQ(decod_getStringFeatureSupport(7), "Yes");
  EXPECT_STREQ(decod_getStringFeatureSupport(0), "No");
  // The cast cuts 0x100 to 0 before the call is made, so the function sees a plain 0.
  EXPECT_STREQ(decod_getStringFeatureEnable(static_cast<uint8_t>(0x100)), "Disabled");
}

TEST(SingleTexts, UserPrivileges) {
  const char *names[] = {"None", "View", "Maintenance", "Power", "Super"};
  for (uint8_t code = 0; code < 5; ++code)
    EXPECT_STREQ(decod_getStringUserPrivilege(code), names[code]);
  EXPECT_STREQ(decod_getStringUserPrivilege(5), "Unknown");
  EXPECT_STREQ(decod_getStringUserPrivilege(255), "Unknown");
}

TEST(OpStatusText, BoundedJoinCutsAtTheRoom) {
  const uint16_t list[] = {2, 50, 3, 5};  // "OK, Degraded, PFA": 17 characters
  struct Row {
    size_t room;
    const char *text;
  };
  // The room includes the terminating zero. Room 17 holds 16 characters and loses the final A,
  // room 4 cuts inside the separator, and room 1 leaves just the zero.
  const Row rows[] = {
      {18, "OK, Degraded, PFA"}, {17, "OK, Degraded, PF"}, {4, "OK,"}, {3, "OK"}, {1, ""}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.room);
    // The vector is exactly as large as the room stated, so a write past it leaves the allocation,
    // where a memory checker can notice it.
    std::vector<char> text(row.room, '#');
    decod::joinOpStatusText(text.data(), row.room, list, 4);
    EXPECT_STREQ(text.data(), row.text);
  }
  // A room of 0 has no place even for the terminating zero, so this one character must survive.
  char untouched = '#';
  decod::joinOpStatusText(&untouched, 0, list, 4);  // no room: nothing written
  EXPECT_EQ(untouched, '#');
}
