// SPDX-License-Identifier: MIT
// The logical drive status word: its tests, its op status slots and their texts.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "decod.h"

namespace {

// Status word layout: state byte in bits 24-31, activity byte in bits 8-15.
constexpr uint32_t state(uint32_t s) { return s << 24; }
// The argument has to fit in one byte, because activity(0x100) would land on bit 16, which is
// kInit.
constexpr uint32_t activity(uint32_t a) { return a << 8; }
// These flags lie between the activity byte and the state byte, so they can be ORed with state()
// and activity() without disturbing either.
constexpr uint32_t kInit = 1u << 16, kPfa = 1u << 17, kSync = 1u << 18;

}  // namespace

// The rows pin down that state and activity are compared as whole bytes, not as bit masks. State
// 0x81 has bit 0 set yet is not online, and activity 0x11 is neither rebuilding nor initializing.
// In these rows every state other than 1 and 2 counts as offline, including 0.
TEST(LogDrvStatusWord, Tests) {
  struct Row {
    const char *what;
    uint32_t word;
    // online, critical, offline, rebuilding, initializing, initialized, synchronized
    std::array<uint8_t, 7> expected;
  };
  // In the noise row, 0x00BB01FF sets bits 16, 17, 19, 20, 21 and 23 but leaves 18 clear. With
  // activity 1 it must therefore read as rebuilding and initialized, but not synchronized.
  const Row rows[] = {
      {"online and rebuilding", state(1) | activity(1), {1, 0, 0, 1, 0, 0, 0}},
      {"critical and initializing", state(2) | activity(2), {0, 1, 0, 0, 1, 0, 0}},
      {"state 3 is offline", state(3), {0, 0, 1, 0, 0, 0, 0}},
      {"state 0x81 is offline, not online", state(0x81), {0, 0, 1, 0, 0, 0, 0}},
      {"state 0x12 is offline, activity 0x11 none",
       state(0x12) | activity(0x11),
       {0, 0, 1, 0, 0, 0, 0}},
      {"state 0 with bits 16 and 17", kInit | kPfa, {0, 0, 1, 0, 0, 1, 0}},
      {"bit 18 with activity 3", kSync | activity(3), {0, 0, 1, 0, 0, 0, 1}},
      {"online, noise in unread bits", state(1) | 0x00BB01FF, {1, 0, 0, 1, 0, 1, 0}},
      {"word 0", 0, {0, 0, 1, 0, 0, 0, 0}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    // The calls must stay in the column order given at Row::expected, since the arrays are
    // compared position by position.
    const std::array<uint8_t, 7> got = {
        decod_isLogDrvOnline(row.word),       decod_isLogDrvCritical(row.word),
        decod_isLogDrvOffline(row.word),      decod_isLogDrvRebuilding(row.word),
        decod_isLogDrvInitializing(row.word), decod_isLogDrvInitialized(row.word),
        decod_isLogDrvSynchronized(row.word)};
    EXPECT_EQ(got, row.expected);
  }
}

// Slot 0 holds the state, slot 1 the activity or the initialized mark, slot 2 the predictive
// failure warning. For example, state 1 with bits 16 and 17 is 0x01030000 and gives 2, 38 and 5,
// joined as "OK, Initialized, PFA". Activities 1 and 2 displace the initialized mark, and the
// warning appears only while the drive is online.
TEST(LogDrvOpStatus, SlotsAndTexts) {
  struct Row {
    const char *what;
    uint32_t word;
    // 50 marks an empty slot, which the joined text leaves out together with its separator.
    std::array<uint16_t, 3> slots;
    const char *joined;
  };
  const Row rows[] = {
      {"word 0", 0, {36, 50, 50}, "Offline"},
      {"online", state(1), {2, 50, 50}, "OK"},
      {"online, initialized, predictive failure",
       state(1) | kInit | kPfa,
       {2, 38, 5},
       "OK, Initialized, PFA"},
      {"online, predictive failure", state(1) | kPfa, {2, 50, 5}, "OK, PFA"},
      {"online, rebuilding", state(1) | activity(1), {2, 25, 50}, "OK, Rebuilding"},
      {"rebuilding overrides initialized",
       state(1) | kInit | activity(1),
       {2, 25, 50},
       "OK, Rebuilding"},
      {"initializing overrides initialized",
       state(1) | kInit | activity(2),
       {2, 37, 50},
       "OK, Initializing"},
      {"activity 3 leaves slot 1 empty", state(1) | activity(3), {2, 50, 50}, "OK"},
      {"activity 3 keeps initialized",
       state(1) | kInit | activity(3),
       {2, 38, 50},
       "OK, Initialized"},
      {"bit 18 plays no part", state(1) | kSync, {2, 50, 50}, "OK"},
      {"critical hides the warning", state(2) | kPfa, {35, 50, 50}, "Critical"},
      {"critical, rebuilding", state(2) | kPfa | activity(1), {35, 25, 50}, "Critical, Rebuilding"},
      {"the longest text",
       state(2) | kInit | kPfa | activity(2),
       {35, 37, 50},
       "Critical, Initializing"},
      {"offline hides the warning", kPfa, {36, 50, 50}, "Offline"},
      {"offline, initialized",
       state(3) | kInit | activity(3),
       {36, 38, 50},
       "Offline, Initialized"},
      {"every bit set", 0xFFFFFFFF, {36, 38, 50}, "Offline, Initialized"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    // The fill value is not an expected code, so a slot the call fails to write shows up in the
    // comparison.
    std::array<uint16_t, 3> slots = {0xAAAA, 0xAAAA, 0xAAAA};
    uint32_t count = 0xDEAD;
    decod_getLogDrvOpStatus(row.word, slots.data(), &count);
    EXPECT_EQ(slots, row.slots);
    EXPECT_EQ(count, 3u);

    // The buffer has just the room the header promises and holds no zero byte, so the call has to
    // store the terminator itself.
    std::vector<char> plain(DECOD_ROOM_LOGDRVOPSTATUS, 'x');
    decod_getStringLogDrvOpStatus(plain.data(), row.word);
    // The plain text depends on slot 0 alone, so it is derived from the expected slots here and
    // needs no column of its own.
    EXPECT_STREQ(plain.data(), row.slots[0] == 2    ? "OK"
                               : row.slots[0] == 35 ? "Critical"
                                                    : "Offline");

    std::vector<char> joined(DECOD_ROOM_LOGDRVOPSTATUSEX, 'x');
    decod_getStringLogDrvOpStatusEx(joined.data(), row.word);
    EXPECT_STREQ(joined.data(), row.joined);
  }
}

TEST(LogDrvOpStatus, InitAndSyncTexts) {
  struct Row {
    uint32_t word;
    const char *init;
    const char *sync;
  };
  // Each flag is tested alone, together with the other, and by its absence: the last row,
  // 0xFFFAFFFF, sets every bit except 16 and 18 and must still give "No" twice.
  const Row rows[] = {
      {0, "No", "No"},
      {kInit, "Yes", "No"},
      {kSync, "No", "Yes"},
      {state(1) | kInit | kSync, "Yes", "Yes"},
      {kPfa | (1u << 19), "No", "No"},
      {~(kInit | kSync), "No", "No"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.word);
    EXPECT_STREQ(decod_getStringLogDrvInitStatus(row.word), row.init);
    EXPECT_STREQ(decod_getStringLogDrvSyncStatus(row.word), row.sync);
  }
}
