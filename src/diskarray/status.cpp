// SPDX-License-Identifier: MIT
// Disk array status from the array flags word and the member drives, the media patrol bits, the
// member state of a drive, and the RAID levels a number of drives supports.
#include <cstdio>

#include "decod.h"
#include "diskarray/config_walk.hpp"
#include "logdrv/raid_level.hpp"
#include "text/ascii.hpp"
#include "text/op_status.hpp"

using namespace decod;

namespace {

// Array flags word.
constexpr uint32_t kMediaPatrolRunning = DECOD_DISKARRAY_FLAGS_MP_RUNNING;
constexpr uint32_t kStatusAvailable = DECOD_DISKARRAY_FLAGS_STATUS_VALID;
constexpr uint32_t kMemberMissing = DECOD_DISKARRAY_FLAGS_MISSING;
constexpr uint32_t kIncomplete = DECOD_DISKARRAY_FLAGS_INCOMPLETE;
constexpr uint32_t kMigrationActive = DECOD_DISKARRAY_FLAGS_MIGRATION;
constexpr uint32_t kTransitionActive = DECOD_DISKARRAY_FLAGS_TRANSITION;
constexpr uint32_t kPdmActive = DECOD_DISKARRAY_FLAGS_PDM;
constexpr uint32_t kMediaPatrolEnabled = DECOD_DISKARRAY_FLAGS_MP_ENABLED;

// Drive state word of a member: member state in bits 24-31, predictive failure in bit 17.
constexpr uint32_t kMemberStateShift = DECOD_DISKARRAY_PD_STATE_MEMBER_SHIFT;
constexpr uint32_t kOnline = DECOD_DISKARRAY_PD_STATE_MEMBER_ONLINE;
constexpr uint32_t kBeingRebuilt = DECOD_DISKARRAY_PD_STATE_MEMBER_REBUILDING;
constexpr uint32_t kPredictiveFailure = DECOD_DISKARRAY_PD_STATE_PFA;

// A member is online, being rebuilt, or failed: every state byte but the first two.
enum class Member { Online, Rebuilding, Failed };

constexpr Member memberOf(uint32_t state) {
  if (state == kOnline) return Member::Online;
  if (state == kBeingRebuilt) return Member::Rebuilding;
  return Member::Failed;
}

// The member state texts, and the state byte each is parsed into ("failed" into 0).
struct MemberRow {
  Member member;
  uint8_t state;
  const char *text;
};
constexpr MemberRow kMembers[] = {
    {Member::Online, DECOD_MEMBER_ONLINE, "online"},
    {Member::Rebuilding, DECOD_MEMBER_REBUILDING, "rebuilding"},
    {Member::Failed, DECOD_MEMBER_FAILED, "failed"},
};
static_assert(DECOD_MEMBER_ONLINE == kOnline && DECOD_MEMBER_REBUILDING == kBeingRebuilt,
              "the header's member states are the drive state word's");

constexpr uint32_t kSlots = DECOD_OP_STATUS_SLOTS;  // condition, activity, drive warning

// The activity slot: the first flag of this list that is set, in this order.
struct ActivityRow {
  uint32_t flag;
  uint16_t opStatus;
};
constexpr ActivityRow kActivities[] = {
    {kMediaPatrolRunning, op::MediaPatrolOn},
    {kMigrationActive, op::MigrationActive},
    {kTransitionActive, op::TransitionActive},
    {kPdmActive, op::PDMActive},
};

// Room the text writers are documented to need: "InComplete"; "InComplete, Transition Active,
// PFA"; "0 1 5 10 50 1E"; each with its NUL.
constexpr size_t kConditionRoom = DECOD_ROOM_DISKARRAYOPSTATUS;
constexpr size_t kStatusRoom = DECOD_ROOM_DISKARRAYOPSTATUSEX;
constexpr size_t kLevelsRoom = DECOD_ROOM_SUPPORTEDRAIDLEVELS;

constexpr uint32_t kMaxLevels = DECOD_MAX_SUPPORTED_RAID_LEVELS;

uint16_t conditionOf(uint32_t flags, uint32_t drives, uint32_t failed) {
  if (flags & kIncomplete) return op::InComplete;
  if (flags & kMemberMissing) return op::MissingPD;
  if (failed == 0) return op::OK;
  if (failed == drives) return op::Dead;
  return op::Degraded;
}

uint16_t activityOf(uint32_t flags, uint32_t rebuilding) {
  for (const ActivityRow &row : kActivities)
    if (flags & row.flag) return row.opStatus;
  return rebuilding > 0 ? op::Rebuilding : kOpStatusEmpty;
}

// Writes the codes of the levels that `drives` drives support, in their fixed order; returns how
// many.
uint32_t supportedLevels(uint32_t drives, uint16_t *levels) {
  uint32_t n = 0;
  if (drives == 0) return n;
  levels[n++] = raid::R0;
  if (drives == 1) {
    levels[n++] = raid::JBOD;
    return n;
  }
  const bool even = drives % 2 == 0;
  if (even) levels[n++] = raid::R1;
  if (drives >= 3 && drives <= 16) levels[n++] = raid::R5;
  if (even && drives >= 4) levels[n++] = raid::R10;
  if (drives >= 6) levels[n++] = raid::R50;
  levels[n++] = raid::R1E;
  return n;
}

}  // namespace

extern "C" {

void decod_getDiskArrayOpStatus(const uint8_t *arrayRecord, uint32_t, uint16_t *opStatus,
                                uint32_t *count) {
  for (uint32_t i = 0; i < kSlots; ++i) opStatus[i] = kOpStatusEmpty;
  *count = kSlots;
  const uint32_t flags = cfg::arrayFlags(arrayRecord);
  if ((flags & kStatusAvailable) == 0) {
    opStatus[0] = op::Unknown;
    return;
  }
  uint32_t failed = 0;
  uint32_t rebuilding = 0;
  uint32_t warned = 0;
  cfg::walkDrives(arrayRecord, cfg::kUnbounded, [&](const uint8_t *entry, uint64_t) {
    const uint32_t state = readU32(entry + cfg::kDriveStateOffset);
    const Member member = memberOf(state >> kMemberStateShift);
    if (member == Member::Rebuilding)
      ++rebuilding;
    else if (member == Member::Failed)
      ++failed;
    if (state & kPredictiveFailure) ++warned;
    return true;
  });
  opStatus[0] = conditionOf(flags, cfg::numDrives(arrayRecord), failed);
  opStatus[1] = activityOf(flags, rebuilding);
  if (warned > 0) opStatus[2] = op::PFA;
}

void decod_getStringDiskArrayOpStatus(char *text, const uint8_t *arrayRecord, uint32_t reserved) {
  uint16_t slots[kSlots];
  uint32_t count = 0;
  decod_getDiskArrayOpStatus(arrayRecord, reserved, slots, &count);
  std::snprintf(text, kConditionRoom, "%s", decod_getStringOpStatus(slots[0]));
}

void decod_getStringDiskArrayOpStatusEx(char *text, const uint8_t *arrayRecord, uint32_t reserved) {
  uint16_t slots[kSlots];
  uint32_t count = 0;
  decod_getDiskArrayOpStatus(arrayRecord, reserved, slots, &count);
  // The slots hold only codes whose join fits the room; the join is bounded by it all the same.
  joinOpStatusText(text, kStatusRoom, slots, count);
}

const char *decod_getStringDiskArrayMemberState(uint8_t memberState) {
  const Member member = memberOf(memberState);
  for (const MemberRow &row : kMembers)
    if (row.member == member) return row.text;
  return kMembers[2].text;  // not reached: every member class has its row
}

uint32_t decod_getDiskArrayMemberState(const char *text, uint8_t *memberState) {
  if (text == nullptr || memberState == nullptr) return DECOD_E_INVALID_PARAM;
  for (const MemberRow &row : kMembers) {
    if (equalsNoCase(text, row.text)) {
      *memberState = row.state;
      return DECOD_OK;
    }
  }
  return DECOD_E_UNKNOWN_KEYWORD;
}

uint8_t decod_isDiskArrayMPEnabled(uint32_t arrayFlags) {
  return (arrayFlags & kMediaPatrolEnabled) != 0;
}

uint8_t decod_isDiskArrayMPRunning(uint32_t arrayFlags) {
  return (arrayFlags & kMediaPatrolRunning) != 0;
}

void decod_getSupportedRAIDLevels(uint32_t driveCount, uint16_t *raidLevels, uint32_t *count) {
  *count = supportedLevels(driveCount, raidLevels);
}

uint8_t decod_isSupportedRAIDLevel(uint16_t raidLevel, uint32_t driveCount) {
  uint16_t levels[kMaxLevels];
  const uint32_t n = supportedLevels(driveCount, levels);
  for (uint32_t i = 0; i < n; ++i)
    if (levels[i] == raidLevel) return 1;
  return 0;
}

void decod_getStringSupportedRAIDLevels(char *text, uint32_t driveCount) {
  text[0] = '\0';
  uint16_t levels[kMaxLevels];
  const uint32_t n = supportedLevels(driveCount, levels);
  size_t used = 0;
  for (uint32_t i = 0; i < n && used < kLevelsRoom; ++i) {
    const int wrote = std::snprintf(text + used, kLevelsRoom - used, "%s%s", i == 0 ? "" : " ",
                                    lookupRAIDLevel(levels[i]).shortName);
    if (wrote < 0) return;
    used += static_cast<size_t>(wrote);
  }
}

}  // extern "C"
