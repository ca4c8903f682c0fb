// SPDX-License-Identifier: MIT
// The logical drive status word: its tests, its reduction to three op status slots (state,
// activity or initialization, warning) and the texts of both.
#include <cstddef>
#include <cstdio>

#include "decod.h"
#include "text/op_status.hpp"

namespace decod {
namespace {

// The state and the activity are whole-byte values, not single bits.
constexpr uint8_t kStateOnline = DECOD_LOGDRV_STATUS_STATE_ONLINE;
constexpr uint8_t kStateCritical = DECOD_LOGDRV_STATUS_STATE_CRITICAL;
constexpr uint8_t kActivityRebuilding = DECOD_LOGDRV_STATUS_ACTIVITY_REBUILDING;
constexpr uint8_t kActivityInitializing = DECOD_LOGDRV_STATUS_ACTIVITY_INITIALIZING;

constexpr uint32_t kInitialized = DECOD_LOGDRV_STATUS_INITIALIZED;
constexpr uint32_t kPredictiveFailure = DECOD_LOGDRV_STATUS_PFA;
constexpr uint32_t kSynchronized = DECOD_LOGDRV_STATUS_SYNCHRONIZED;

constexpr uint32_t kSlotCount = DECOD_OP_STATUS_SLOTS;
constexpr size_t kStateTextRoom = DECOD_ROOM_LOGDRVOPSTATUS;  // "Critical" and the zero
constexpr size_t kStatusExRoom =
    DECOD_ROOM_LOGDRVOPSTATUSEX;  // "Critical, Initializing" and the zero

constexpr uint8_t stateOf(uint32_t ldStatus) { return static_cast<uint8_t>(ldStatus >> 24); }
constexpr uint8_t activityOf(uint32_t ldStatus) { return static_cast<uint8_t>(ldStatus >> 8); }

void deriveOpStatus(uint32_t ldStatus, uint16_t *slots) {
  for (uint32_t i = 0; i < kSlotCount; ++i) slots[i] = kOpStatusEmpty;

  const uint8_t state = stateOf(ldStatus);
  slots[0] = state == kStateOnline ? op::OK : state == kStateCritical ? op::Critical : op::Offline;

  // Only an online drive shows the warning; a critical or offline one already says more.
  if (state == kStateOnline && (ldStatus & kPredictiveFailure)) slots[2] = op::PFA;

  // A running activity says more than the fact that the drive was initialized once.
  if (ldStatus & kInitialized) slots[1] = op::Initialized;
  const uint8_t activity = activityOf(ldStatus);
  if (activity == kActivityRebuilding) slots[1] = op::Rebuilding;
  if (activity == kActivityInitializing) slots[1] = op::Initializing;
}

}  // namespace
}  // namespace decod

using namespace decod;

extern "C" {

uint8_t decod_isLogDrvOnline(uint32_t ldStatus) { return stateOf(ldStatus) == kStateOnline; }

uint8_t decod_isLogDrvCritical(uint32_t ldStatus) { return stateOf(ldStatus) == kStateCritical; }

uint8_t decod_isLogDrvOffline(uint32_t ldStatus) {
  return stateOf(ldStatus) != kStateOnline && stateOf(ldStatus) != kStateCritical;
}

uint8_t decod_isLogDrvRebuilding(uint32_t ldStatus) {
  return activityOf(ldStatus) == kActivityRebuilding;
}

uint8_t decod_isLogDrvInitializing(uint32_t ldStatus) {
  return activityOf(ldStatus) == kActivityInitializing;
}

uint8_t decod_isLogDrvInitialized(uint32_t ldStatus) { return (ldStatus & kInitialized) != 0; }

uint8_t decod_isLogDrvSynchronized(uint32_t ldStatus) { return (ldStatus & kSynchronized) != 0; }

void decod_getLogDrvOpStatus(uint32_t ldStatus, uint16_t *opStatus, uint32_t *count) {
  deriveOpStatus(ldStatus, opStatus);
  *count = kSlotCount;
}

void decod_getStringLogDrvOpStatus(char *text, uint32_t ldStatus) {
  uint16_t slots[kSlotCount];
  deriveOpStatus(ldStatus, slots);
  std::snprintf(text, kStateTextRoom, "%s", decod_getStringOpStatus(slots[0]));
}

// Longest text: "Critical, Initializing", 22 characters.
void decod_getStringLogDrvOpStatusEx(char *text, uint32_t ldStatus) {
  uint16_t slots[kSlotCount];
  deriveOpStatus(ldStatus, slots);
  joinOpStatusText(text, kStatusExRoom, slots, kSlotCount);
}

const char *decod_getStringLogDrvInitStatus(uint32_t ldStatus) {
  return decod_getStringFeatureSupport(decod_isLogDrvInitialized(ldStatus));
}

const char *decod_getStringLogDrvSyncStatus(uint32_t ldStatus) {
  return decod_getStringFeatureSupport(decod_isLogDrvSynchronized(ldStatus));
}

}  // extern "C"
