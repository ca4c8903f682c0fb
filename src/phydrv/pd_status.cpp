// SPDX-License-Identifier: MIT
// The physical drive status word reduced to three op status slots (state, activity, warning) and
// their texts, and the configuration status text of a physical drive record.
#include <cstddef>
#include <cstdio>

#include "decod.h"
#include "frame/buffer.hpp"
#include "text/op_status.hpp"
#include "text/tables.hpp"

namespace decod {
namespace {

// State and activity are whole-byte values, not single bits.
constexpr uint8_t kStateOnline = DECOD_PHYDRV_STATUS_STATE_ONLINE;
constexpr uint8_t kStateMissing = DECOD_PHYDRV_STATUS_STATE_MISSING;
constexpr uint8_t kStateRebuilding = DECOD_PHYDRV_STATUS_STATE_REBUILDING;

constexpr uint32_t kAccessible = DECOD_PHYDRV_STATUS_ACCESSIBLE;
constexpr uint32_t kNotAccessible = DECOD_PHYDRV_STATUS_NOT_ACCESSIBLE;
constexpr uint32_t kTemporaryOffline = DECOD_PHYDRV_STATUS_TEMP_OFFLINE;
constexpr uint32_t kForcedState = DECOD_PHYDRV_STATUS_FORCED;
constexpr uint32_t kPredictiveFailure = DECOD_PHYDRV_STATUS_PFA;

// Activity byte values and the slot each one fills.
struct Activity {
  uint8_t value;
  uint16_t opStatus;
};
constexpr Activity kActivities[] = {
    {0x04, op::MediaPatrolOn},
    {0x08, op::TransitionActive},
    {0x10, op::MigrationActive},
    {0x20, op::PDMActive},
};

constexpr uint32_t kSlotCount = DECOD_OP_STATUS_SLOTS;
constexpr size_t kStateTextRoom = DECOD_ROOM_PHYDRVOPSTATUS;  // "Rebuilding" and the zero
// "Rebuilding, Transition Active, Not Accessible" and the zero
constexpr size_t kStatusExRoom = DECOD_ROOM_PHYDRVOPSTATUSEX;

constexpr uint8_t stateOf(uint32_t pdStatus) { return static_cast<uint8_t>(pdStatus >> 24); }
constexpr uint8_t activityOf(uint32_t pdStatus) { return static_cast<uint8_t>(pdStatus >> 8); }
constexpr uint8_t lowByteOf(uint32_t pdStatus) { return static_cast<uint8_t>(pdStatus); }

uint16_t stateSlot(uint8_t state) {
  switch (state) {
    case kStateOnline:
      return op::OK;
    case kStateMissing:
      return op::Missing;
    case kStateRebuilding:
      return op::Rebuilding;
    default:
      return op::Dead;
  }
}

uint16_t activitySlot(uint8_t activity) {
  for (const Activity &a : kActivities)
    if (a.value == activity) return a.opStatus;
  return kOpStatusEmpty;
}

// The warning of a drive that is online or being rebuilt. The forced-state bit of such a drive
// would mark it "Forced Online", but these warnings always say more and so always take the slot.
uint16_t presentDriveWarning(uint32_t pdStatus) {
  if (pdStatus & kPredictiveFailure) return op::PFA;
  if (pdStatus & kAccessible) return op::Accessible;
  if (pdStatus & kNotAccessible) return op::NotAccessible;
  return op::NotPresent;
}

void deriveOpStatus(uint32_t pdStatus, uint16_t *slots) {
  for (uint32_t i = 0; i < kSlotCount; ++i) slots[i] = kOpStatusEmpty;

  // A low byte of 0 means the adapter reports nothing but the failure prediction.
  if (lowByteOf(pdStatus) == 0) {
    slots[0] = op::OK;
    if (pdStatus & kPredictiveFailure) slots[2] = op::PFA;
    return;
  }

  const uint8_t state = stateOf(pdStatus);
  slots[0] = stateSlot(state);
  if (slots[0] == op::Dead) {
    if (pdStatus & kForcedState)
      slots[2] = op::ForcedOffline;
    else if (pdStatus & kTemporaryOffline)
      slots[2] = op::TemporaryOffline;
  }

  slots[1] = activitySlot(activityOf(pdStatus));

  if (state == kStateOnline || state == kStateRebuilding) slots[2] = presentDriveWarning(pdStatus);
}

// ---- configuration status ----

// Physical drive record fields, offsets from the record pointer.
constexpr size_t kArrayIdOffset = DECOD_PHYDRV_INFO_ARRAY_ID_OFFSET;
constexpr size_t kSequenceNoOffset = DECOD_PHYDRV_INFO_SEQUENCE_NUMBER_OFFSET;
constexpr size_t kConfigWordOffset = DECOD_PHYDRV_INFO_CONFIGURATION_WORD_OFFSET;

constexpr uint8_t kConfigUnconfigured = DECOD_PHYDRV_CONFIG_TYPE_UNCONFIGURED;
constexpr uint8_t kConfigArrayMember = DECOD_PHYDRV_CONFIG_TYPE_ARRAY_MEMBER;
constexpr uint8_t kConfigGlobalSpare = DECOD_PHYDRV_CONFIG_TYPE_GLOBAL_SPARE;
constexpr uint8_t kConfigDedicatedSpare = DECOD_PHYDRV_CONFIG_TYPE_DEDICATED_SPARE;
constexpr uint32_t kRevertibleSpare = DECOD_PHYDRV_CONFIG_REVERTIBLE;

constexpr size_t kConfigTextRoom =
    DECOD_ROOM_PHYDRVCONFIGSTATUS;  // "Array 65535 SeqNo 65535" and the zero

}  // namespace
}  // namespace decod

using namespace decod;

extern "C" {

void decod_getPhyDrvOpStatus(uint32_t pdStatus, uint16_t *opStatus, uint32_t *count) {
  deriveOpStatus(pdStatus, opStatus);
  *count = kSlotCount;
}

void decod_getStringPhyDrvOpStatus(char *text, uint32_t pdStatus) {
  uint16_t slots[kSlotCount];
  deriveOpStatus(pdStatus, slots);
  std::snprintf(text, kStateTextRoom, "%s", decod_getStringOpStatus(slots[0]));
}

// Longest text: "Rebuilding, Transition Active, Not Accessible", 45 characters.
void decod_getStringPhyDrvOpStatusEx(char *text, uint32_t pdStatus) {
  uint16_t slots[kSlotCount];
  deriveOpStatus(pdStatus, slots);
  joinOpStatusText(text, kStatusExRoom, slots, kSlotCount);
}

void decod_getStringPhyDrvConfigStatus(char *text, const uint8_t *pdRecord) {
  const uint32_t config = readU32(pdRecord + kConfigWordOffset);
  const char *revert = (config & kRevertibleSpare) ? "Revert " : "";
  switch (static_cast<uint8_t>(config)) {
    case kConfigUnconfigured:
      std::snprintf(text, kConfigTextRoom, "Unconfigured");
      return;
    case kConfigArrayMember:
      std::snprintf(text, kConfigTextRoom, "Array %u SeqNo %u",
                    unsigned{readU16(pdRecord + kArrayIdOffset)},
                    unsigned{readU16(pdRecord + kSequenceNoOffset)});
      return;
    case kConfigGlobalSpare:
      std::snprintf(text, kConfigTextRoom, "%sGlobal Spare", revert);
      return;
    case kConfigDedicatedSpare:
      std::snprintf(text, kConfigTextRoom, "%sDedicated Spare", revert);
      return;
    default:
      std::snprintf(text, kConfigTextRoom, "%s", kUnknownText);
      return;
  }
}

}  // extern "C"
