// SPDX-License-Identifier: MIT
// The physical drive status word reduced to op status slots and their texts, and the
// configuration status of a physical drive record.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "decod.h"
#include "support/api_buffer.hpp"

using decod::test::Bytes;

namespace {

// Status word layout: state byte in bits 24-31, activity byte in bits 8-15, low byte 0-7.
constexpr uint32_t state(uint32_t s) { return s << 24; }
// As with state(), the argument must fit in its byte; a larger one would spill into the flags from
// bit 16 up.
constexpr uint32_t activity(uint32_t a) { return a << 8; }
// Several of these flags may be set at once, but only one warning is shown, so their order of
// precedence matters and the rows below fix it.
constexpr uint32_t kAccessible = 1u << 22, kNotAccessible = 1u << 21, kTempOffline = 1u << 19,
                   kForced = 1u << 18, kPfa = 1u << 17;
// Without it a word never gets as far as its state: a low byte of 0 reads as OK whatever the state
// and activity bytes hold. Nearly all rows about states or activities therefore include it.
constexpr uint32_t kLow = 0x01;  // any non-zero low byte

}  // namespace

// Slot 0 is the state, slot 1 the activity and slot 2 the warning, with 50 for empty. The state
// decides which flags can warn. Online and rebuilding take the first that applies of bit 17, bit
// 22 and bit 21, and otherwise show 29. Missing shows none. Any other state is dead and looks at
// bit 18, then bit 19.
TEST(PhyDrvOpStatus, SlotsAndTexts) {
  struct Row {
    const char *what;
    uint32_t word;
    std::array<uint16_t, 3> slots;
    const char *plain;
    const char *joined;
  };
  // The longest text comes from 0x08200801: state 8 gives 25, activity 8 gives 31 and bit 21 gives
  // 28. Activity is matched as a whole byte, so 0x0C, which combines the bits of 4 and 8, is
  // neither of them and leaves slot 1 empty.
  const Row rows[] = {
      // A low byte of 0 reads bit 17 only.
      {"word 0", 0, {2, 50, 50}, "OK", "OK"},
      {"bit 17 alone", kPfa, {2, 50, 5}, "OK", "OK, PFA"},
      {"low byte 0 beats missing and media patrol",
       state(4) | activity(4),
       {2, 50, 50},
       "OK",
       "OK"},
      {"low byte 0, every other bit", 0xFFFFFF00, {2, 50, 5}, "OK", "OK, PFA"},
      // Online and rebuilding drives always carry a warning.
      {"online, nothing else", state(1) | kLow, {2, 50, 29}, "OK", "OK, Not Present"},
      {"online, low byte 0x80", state(1) | 0x80, {2, 50, 29}, "OK", "OK, Not Present"},
      {"predictive failure beats accessible",
       state(1) | kPfa | kAccessible | kLow,
       {2, 50, 5},
       "OK",
       "OK, PFA"},
      {"accessible", state(1) | kAccessible | kLow, {2, 50, 27}, "OK", "OK, Accessible"},
      {"accessible beats not accessible",
       state(1) | kAccessible | kNotAccessible | kLow,
       {2, 50, 27},
       "OK",
       "OK, Accessible"},
      {"not accessible", state(1) | kNotAccessible | kLow, {2, 50, 28}, "OK", "OK, Not Accessible"},
      {"forced online is never shown",
       state(1) | kForced | kLow,
       {2, 50, 29},
       "OK",
       "OK, Not Present"},
      {"forced online with media patrol",
       state(1) | kForced | activity(4) | kLow,
       {2, 26, 29},
       "OK",
       "OK, Media Patrol On, Not Present"},
      {"online, PDM",
       state(1) | activity(0x20) | kLow,
       {2, 32, 29},
       "OK",
       "OK, PDM Active, Not Present"},
      {"two activities at once are none",
       state(1) | activity(0x0C) | kLow,
       {2, 50, 29},
       "OK",
       "OK, Not Present"},
      {"rebuilding, transition, predictive failure",
       state(8) | activity(8) | kPfa | kLow,
       {25, 31, 5},
       "Rebuilding",
       "Rebuilding, Transition Active, PFA"},
      {"the longest text",
       state(8) | activity(8) | kNotAccessible | kLow,
       {25, 31, 28},
       "Rebuilding",
       "Rebuilding, Transition Active, Not Accessible"},
      {"rebuilding, nothing else",
       state(8) | kLow,
       {25, 50, 29},
       "Rebuilding",
       "Rebuilding, Not Present"},
      // Missing drives carry no warning.
      {"missing", state(4) | kLow, {21, 50, 50}, "Missing", "Missing"},
      {"missing whatever bits 17 to 22 hold",
       state(4) | 0x007E0000 | kLow,
       {21, 50, 50},
       "Missing",
       "Missing"},
      {"missing, migrating",
       state(4) | activity(0x10) | kLow,
       {21, 30, 50},
       "Missing",
       "Missing, Migration Active"},
      // Any other state is dead, with the forced or temporary offline warning.
      {"state 2 is dead", state(2) | kLow, {20, 50, 50}, "Dead", "Dead"},
      {"state 0 is dead", kLow, {20, 50, 50}, "Dead", "Dead"},
      {"dead, temporarily offline",
       state(2) | kTempOffline | kLow,
       {20, 50, 24},
       "Dead",
       "Dead, Temporary Offline"},
      {"forced beats temporary",
       state(2) | kForced | kTempOffline | kLow,
       {20, 50, 23},
       "Dead",
       "Dead, Forced Offline"},
      {"dead shows no predictive failure",
       state(0x10) | kPfa | kAccessible | kNotAccessible | kLow,
       {20, 50, 50},
       "Dead",
       "Dead"},
      {"dead, media patrol, temporarily offline",
       state(2) | activity(4) | kTempOffline | kLow,
       {20, 26, 24},
       "Dead",
       "Dead, Media Patrol On, Temporary Offline"},
      {"state 0x09 is dead, not rebuilding", state(9) | kLow, {20, 50, 50}, "Dead", "Dead"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    // The preset differs from every code in the table, including 50, so an empty slot has to be
    // written as such and not just left alone.
    std::array<uint16_t, 3> slots = {0xAAAA, 0xAAAA, 0xAAAA};
    uint32_t count = 0xDEAD;
    decod_getPhyDrvOpStatus(row.word, slots.data(), &count);
    EXPECT_EQ(slots, row.slots);
    EXPECT_EQ(count, 3u);

    // Both text buffers are sized by their own room constant and filled with 'x', so each call
    // must fit its text and terminator in that room.
    std::vector<char> plain(DECOD_ROOM_PHYDRVOPSTATUS, 'x');
    decod_getStringPhyDrvOpStatus(plain.data(), row.word);
    EXPECT_STREQ(plain.data(), row.plain);

    std::vector<char> joined(DECOD_ROOM_PHYDRVOPSTATUSEX, 'x');
    decod_getStringPhyDrvOpStatusEx(joined.data(), row.word);
    EXPECT_STREQ(joined.data(), row.joined);
  }
}

// The low byte must be exactly 0, 1, 2 or 4 to be recognised; combinations such as 3 and 5 give
// "Unknown". Bit 20 adds "Revert" to the two kinds of spare and changes nothing for the other
// values. Bits outside these are ignored: 0x00000101 still names an array.
TEST(PhyDrvConfigStatus, Texts) {
  struct Row {
    uint32_t config;
    uint16_t arrayId;
    uint16_t sequenceNo;
    const char *expected;
  };
  const Row rows[] = {
      {0x00000000, 1, 1, "Unconfigured"},
      {0xFFFFFF00, 1, 1, "Unconfigured"},
      {0x00000001, 2, 0, "Array 2 SeqNo 0"},
      {0x00100001, 7, 3, "Array 7 SeqNo 3"},
      {0x00000101, 12, 345, "Array 12 SeqNo 345"},
      {0x00000001, 65535, 65535, "Array 65535 SeqNo 65535"},  // the longest text
      {0x00000002, 1, 1, "Global Spare"},
      {0x00100002, 1, 1, "Revert Global Spare"},
      {0xFFEFFF02, 1, 1, "Global Spare"},  // every bit but 20
      {0x00000004, 1, 1, "Dedicated Spare"},
      {0x00100004, 1, 1, "Revert Dedicated Spare"},
      {0x00000003, 1, 1, "Unknown"},
      {0x00100005, 1, 1, "Unknown"},
      {0x00000008, 1, 1, "Unknown"},
      {0x000000FF, 1, 1, "Unknown"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.expected);
    Bytes record(88);  // the configuration word is the last field read
    // Noise everywhere else makes a read from a wrong offset show up as a wrong number or status.
    // The three fields have to be written after this loop, or it would overwrite them.
    for (size_t i = 0; i < record.size(); ++i) record[i] = decod::test::noiseByte(i);
    decod::test::putU16(record.data() + 6, row.arrayId);
    decod::test::putU16(record.data() + 24, row.sequenceNo);
    decod::test::putU32(record.data() + 84, row.config);
    // The longest text, "Array 65535 SeqNo 65535", is 23 characters, so the room has to hold at
    // least 24 with the terminator.
    std::vector<char> text(DECOD_ROOM_PHYDRVCONFIGSTATUS, 'x');
    decod_getStringPhyDrvConfigStatus(text.data(), record.data());
    EXPECT_STREQ(text.data(), row.expected);
  }
}
