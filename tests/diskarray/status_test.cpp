// SPDX-License-Identifier: MIT
// Disk array status, the media patrol bits and the RAID levels a number of drives supports.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "decod.h"
#include "support/array_builder.hpp"

using decod::test::ArrayConfig;
using decod::test::ArrayDrive;
using decod::test::Bytes;
using decod::test::driveState;
using decod::test::kFailed;
using decod::test::kOnline;
using decod::test::kRebuilding;

namespace {

// Builds disk array records from a flags word and a list of member states, and checks the status
// derived from them as three slot codes, as a short text and as a joined text. The same records
// tie the member state names to the status, so both must agree on which states count as online,
// rebuilding or failed. The remaining tests need no record: they cover parsing the names back, the
// two media patrol bits and the RAID levels possible with a number of drives. Text buffers are
// filled with '#' first, so a missing terminator shows.
struct Member {
  uint8_t state;
  bool pfa = false;
};

// Drive IDs are numbered from 0 in list order, and only state and PFA differ between members. An
// empty list gives a record without drive entries.
Bytes arrayRecord(uint32_t flags, const std::vector<Member> &members) {
  ArrayConfig c;
  c.flags = flags;
  c.listSlots = 2;
  uint16_t id = 0;
  for (const Member &m : members)
    c.drives.push_back(ArrayDrive{id++, driveState(m.state, m.pfa), 100, 90});
  return c.block();  // exactly the record: the status reads nothing behind its drive entries
}

}  // namespace

// Slot 0 is the condition, slot 1 the one activity shown and slot 2 the PFA mark. The value 50 in
// the last two means there is nothing to show, and the joined text leaves that part out.
TEST(DiskArrayStatus, SlotsAndTexts) {
  struct Row {
    const char *what;
    uint32_t flags;
    std::vector<Member> members;
    uint16_t slots[3];
    const char *condition;
    const char *joined;
  };
  // Flag 0x10 must be set or the result is Unknown, whatever else is set. Then 0x40 gives
  // InComplete and 0x20 MissingPD before members are counted: none failed is OK, all failed is
  // Dead, a mix is Degraded. The activity is the first that applies of 0x8 media patrol, 0x80
  // migration, 0x100 transition, 0x200 PDM and a rebuilding member, so 0x390 shows migration only.
  const Row rows[] = {
      {"all online", 0x10, {{kOnline}, {kOnline}, {kOnline}}, {2, 50, 50}, "OK", "OK"},
      {"media patrol, three of four failed, one PFA",
       0x18,
       {{kOnline}, {kFailed, true}, {kFailed}, {0xFF}},
       {3, 26, 5},
       "Degraded",
       "Degraded, Media Patrol On, PFA"},
      {"status not available", 0x0, {{kFailed}, {kFailed}}, {0, 50, 50}, "Unknown", "Unknown"},
      {"status not available hides everything",
       0x3E8,
       {{kFailed, true}},
       {0, 50, 50},
       "Unknown",
       "Unknown"},
      {"incomplete wins over missing", 0x70, {{kOnline}}, {41, 50, 50}, "InComplete", "InComplete"},
      {"missing member", 0x30, {{kFailed}}, {42, 50, 50}, "MissingPD", "MissingPD"},
      {"all failed", 0x10, {{kFailed}, {0}}, {20, 50, 50}, "Dead", "Dead"},
      // All eight bits are the state: 0x81 is not online, 0x18 is not being rebuilt.
      {"states online or rebuilding only in some bits",
       0x10,
       {{0x81}, {0x18}},
       {20, 50, 50},
       "Dead",
       "Dead"},
      {"no drive entries", 0x10, {}, {2, 50, 50}, "OK", "OK"},
      {"a rebuilt member is no failure",
       0x10,
       {{kOnline}, {kRebuilding}},
       {2, 25, 50},
       "OK",
       "OK, Rebuilding"},
      {"only rebuilding members", 0x10, {{kRebuilding}}, {2, 25, 50}, "OK", "OK, Rebuilding"},
      {"media patrol wins over migration",
       0x98,
       {{kOnline}},
       {2, 26, 50},
       "OK",
       "OK, Media Patrol On"},
      {"migration over transition and rebuild",
       0x390,
       {{kRebuilding}},
       {2, 30, 50},
       "OK",
       "OK, Migration Active"},
      {"transition over PDM", 0x310, {{kOnline}}, {2, 31, 50}, "OK", "OK, Transition Active"},
      {"PDM over rebuild", 0x210, {{kRebuilding}}, {2, 32, 50}, "OK", "OK, PDM Active"},
      {"PFA on an online member", 0x10, {{kOnline, true}}, {2, 50, 5}, "OK", "OK, PFA"},
      {"the longest text",
       0x150,
       {{kOnline, true}},
       {41, 31, 5},
       "InComplete",
       "InComplete, Transition Active, PFA"},
      {"media patrol enabled is no activity", 0x10010, {{kOnline}}, {2, 50, 50}, "OK", "OK"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    const Bytes rec = arrayRecord(row.flags, row.members);
    // No expected slot is 0xEEEE, so a slot the call leaves unwritten fails the comparison.
    uint16_t slots[3] = {0xEEEE, 0xEEEE, 0xEEEE};
    uint32_t count = 0;
    // The second argument is 0xDEADBEEF here and 0 in the text calls below, while the expected
    // results agree: it must not affect the outcome.
    decod_getDiskArrayOpStatus(rec.data(), 0xDEADBEEF, slots, &count);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(slots[0], row.slots[0]);
    EXPECT_EQ(slots[1], row.slots[1]);
    EXPECT_EQ(slots[2], row.slots[2]);

    std::vector<char> condition(DECOD_ROOM_DISKARRAYOPSTATUS, '#');  // the documented room
    decod_getStringDiskArrayOpStatus(condition.data(), rec.data(), 0);
    EXPECT_STREQ(condition.data(), row.condition);
    // The longest joined text in the table, "InComplete, Transition Active, PFA", has 34
    // characters and needs 35 bytes with its terminator.
    std::vector<char> joined(DECOD_ROOM_DISKARRAYOPSTATUSEX, '#');
    decod_getStringDiskArrayOpStatusEx(joined.data(), rec.data(), 0);
    EXPECT_STREQ(joined.data(), row.joined);
  }
}

// The member state text names each state the way the array status counts it: a one-member array
// is OK with a member online, OK and rebuilding with a member being rebuilt, and dead with a
// failed one. Expected texts are the three names; the status columns follow from the flags 0x10.
TEST(DiskArrayMemberState, TextAgreesWithTheStatusCount) {
  struct Row {
    uint8_t state;
    const char *text;
    const char *status;
  };
  // Only the exact bytes 0x01 and 0x08 have names of their own. Every other value here, 0x00
  // included, reads as failed, so a test of single bits would get 0x81 and 0x88 wrong.
  const Row rows[] = {
      {0x00, "failed", "Dead"},
      {0x01, "online", "OK"},
      {0x02, "failed", "Dead"},
      {0x04, "failed", "Dead"},
      {0x08, "rebuilding", "OK, Rebuilding"},
      {0x09, "failed", "Dead"},  // online and rebuilding bits together are neither
      {0x11, "failed", "Dead"},
      {0x18, "failed", "Dead"},
      {0x81, "failed", "Dead"},
      {0x88, "failed", "Dead"},
      {0xFE, "failed", "Dead"},
      {0xFF, "failed", "Dead"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(static_cast<int>(row.state));
    EXPECT_STREQ(decod_getStringDiskArrayMemberState(row.state), row.text);
    // With a single member there is no Degraded: one failed member means all have failed, so each
    // name maps to one status.
    const Bytes rec = arrayRecord(0x10, {{row.state}});
    std::vector<char> joined(35, '#');
    decod_getStringDiskArrayOpStatusEx(joined.data(), rec.data(), 0);
    EXPECT_STREQ(joined.data(), row.status);
  }
}

// Names match as whole words in any letter case. The way back loses detail: 0x02 and 0xFF both
// read as "failed", which parses to 0.
TEST(DiskArrayMemberState, ParsesTheNamesBack) {
  struct Row {
    const char *text;
    uint32_t rc;
    uint8_t state;      // 0xEE: left untouched
    const char *named;  // the text the parsed state reads back as
  };
  const Row rows[] = {
      {"online", DECOD_OK, 1, "online"},
      {"ONLINE", DECOD_OK, 1, "online"},
      {"Rebuilding", DECOD_OK, 8, "rebuilding"},
      {"failed", DECOD_OK, 0, "failed"},
      {"fAiLeD", DECOD_OK, 0, "failed"},
      {"", DECOD_E_UNKNOWN_KEYWORD, 0xEE, nullptr},
      {" online", DECOD_E_UNKNOWN_KEYWORD, 0xEE, nullptr},  // nothing trimmed
      {"online ", DECOD_E_UNKNOWN_KEYWORD, 0xEE, nullptr},
      {"onlin", DECOD_E_UNKNOWN_KEYWORD, 0xEE, nullptr},
      {"rebuilt", DECOD_E_UNKNOWN_KEYWORD, 0xEE, nullptr},
      {"1", DECOD_E_UNKNOWN_KEYWORD, 0xEE, nullptr},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    uint8_t state = 0xEE;
    EXPECT_EQ(decod_getDiskArrayMemberState(row.text, &state), row.rc);
    EXPECT_EQ(state, row.state);
    // Reading the parsed state back shows that the two functions use the same names. Rows with an
    // unknown word have no state to read back.
    if (row.named != nullptr) {
      EXPECT_STREQ(decod_getStringDiskArrayMemberState(state), row.named);
    }
  }
  // A null argument gets a different code from an unknown word, and the state is again left
  // untouched.
  uint8_t state = 0xEE;
  EXPECT_EQ(decod_getDiskArrayMemberState(nullptr, &state), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(state, 0xEE);
  EXPECT_EQ(decod_getDiskArrayMemberState("online", nullptr), DECOD_E_INVALID_PARAM);
}

TEST(DiskArrayStatus, MediaPatrolBits) {
  struct Row {
    uint32_t flags;
    uint8_t enabled;
    uint8_t running;
  };
  // Enabled is bit 0x10000 and running is bit 0x8, each read without regard to the other.
  // 0xFFFEFFF7 sets every bit except these two, so it shows that no other bit counts.
  const Row rows[] = {
      {0x10000, 1, 0}, {0x8, 0, 1},        {0x10008, 1, 1},
      {0, 0, 0},       {0xFFFEFFF7, 0, 0}, {0xFFFFFFFF, 1, 1},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.flags);
    EXPECT_EQ(decod_isDiskArrayMPEnabled(row.flags), row.enabled);
    EXPECT_EQ(decod_isDiskArrayMPRunning(row.flags), row.running);
  }
}

TEST(SupportedRaidLevels, ByDriveCount) {
  struct Row {
    uint32_t drives;
    std::vector<uint16_t> levels;
    const char *text;
  };
  // The rows sit at the limits of each level: JBOD needs exactly 1 drive, 1E at least 2, level 1
  // an even number, 5 from 3 to 16, 10 an even number from 4 and 50 at least 6. The last two rows
  // would be negative as signed numbers, so they also check that the drive count is compared
  // unsigned.
  const Row rows[] = {
      {0, {}, ""},
      {1, {0x00, 0x0A}, "0 JBOD"},
      {2, {0x00, 0x01, 0x5F}, "0 1 1E"},
      {3, {0x00, 0x05, 0x5F}, "0 5 1E"},
      {4, {0x00, 0x01, 0x05, 0x10, 0x5F}, "0 1 5 10 1E"},
      {5, {0x00, 0x05, 0x5F}, "0 5 1E"},
      {6, {0x00, 0x01, 0x05, 0x10, 0x50, 0x5F}, "0 1 5 10 50 1E"},
      {7, {0x00, 0x05, 0x50, 0x5F}, "0 5 50 1E"},
      {15, {0x00, 0x05, 0x50, 0x5F}, "0 5 50 1E"},
      {16, {0x00, 0x01, 0x05, 0x10, 0x50, 0x5F}, "0 1 5 10 50 1E"},
      {17, {0x00, 0x50, 0x5F}, "0 50 1E"},
      {18, {0x00, 0x01, 0x10, 0x50, 0x5F}, "0 1 10 50 1E"},
      {0xFFFFFFFE, {0x00, 0x01, 0x10, 0x50, 0x5F}, "0 1 10 50 1E"},
      {0xFFFFFFFF, {0x00, 0x50, 0x5F}, "0 50 1E"},
  };
  // Besides the listed codes these include neighbours that must be refused. 0x0100 and 0x0105 have
  // the low bytes of levels 0 and 5 and would pass if the level were cut to 8 bits.
  const uint16_t candidates[] = {0x00, 0x01, 0x03, 0x05, 0x0A,   0x0B,   0x10,
                                 0x50, 0x51, 0x55, 0x5F, 0xFFFF, 0x0100, 0x0105};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.drives);
    // Six drives give six levels, the longest list in the table, so the array needs room for at
    // least six.
    uint16_t levels[DECOD_MAX_SUPPORTED_RAID_LEVELS] = {0xEEEE, 0xEEEE, 0xEEEE,
                                                        0xEEEE, 0xEEEE, 0xEEEE};
    uint32_t count = 0xDEAD;
    decod_getSupportedRAIDLevels(row.drives, levels, &count);
    // This must stop the test on a mismatch, because the loop below uses count to index the
    // expected list.
    ASSERT_EQ(count, row.levels.size());
    for (uint32_t i = 0; i < count; ++i) EXPECT_EQ(levels[i], row.levels[i]) << i;
    // The yes-or-no function must agree with the list for each candidate, so a rule changed in
    // only one of them fails here.
    for (uint16_t level : candidates) {
      const bool listed =
          std::find(row.levels.begin(), row.levels.end(), level) != row.levels.end();
      EXPECT_EQ(decod_isSupportedRAIDLevel(level, row.drives), listed ? 1 : 0) << level;
    }
    std::vector<char> text(DECOD_ROOM_SUPPORTEDRAIDLEVELS,
                           '#');  // the documented room, not empty to begin with
    decod_getStringSupportedRAIDLevels(text.data(), row.drives);
    EXPECT_STREQ(text.data(), row.text);
  }
}
