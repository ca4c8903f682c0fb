// SPDX-License-Identifier: MIT
// Many records a call: decod_walkRecords runs one of the exported one-call walks step after step
// and stores each record's buffer offset in the caller's array. It has no walk of its own: every
// record it hands out is one the one-call walk stepped to, with the same checks in the same
// order, so the two can never disagree. What it adds is the buffer size check of the walks that
// take none, and a cursor that is a number (a buffer offset and a record index), which callers
// across a foreign-function boundary can keep without holding a pointer.
//
//   cursor bits 0-31   buffer offset of the last record handed out (0: nothing handed out yet;
//                      no record starts inside the 64-byte header)
//   cursor bits 32-63  index of that record along the walk (the item walks need it)
#include <cstdint>

#include "decod.h"
#include "frame/buffer.hpp"

namespace decod {
namespace {

// One step of a walk: from *cursor (null to start) to the next record, with the record's index
// in `index` (in: the cursor's, out: the next one's) and its length where the walk reports one.
struct Step {
  uint32_t kind;
  const uint8_t *buffer;
  uint32_t bufferSize;
  uint32_t argument;

  uint32_t operator()(const uint8_t **cursor, uint32_t *index, uint32_t *length) const {
    const uint8_t *b = buffer;
    const uint32_t n = bufferSize;
    switch (kind) {
      case DECOD_WALK_CTRL_INFO: return decod_walkCtrlInfo(b, n, cursor);
      case DECOD_WALK_PHYDRV_INFO: return decod_walkPhyDrvInfo(b, n, cursor);
      case DECOD_WALK_LOGDRV_INFO: return decod_walkLogDrvInfo(b, n, cursor);
      case DECOD_WALK_LOGDRV_SETTINGS: return decod_walkLogDrvSettings(b, n, cursor);
      case DECOD_WALK_MIGRATION_PROG: return decod_walkMigrationProg(b, n, cursor);
      case DECOD_WALK_ARRAY_INFO: return decod_walkArrayInfo(b, n, cursor);
      case DECOD_WALK_DISK_ARRAY_CFG: return decod_walkDiskArrayCfg(b, n, cursor, length);
      case DECOD_WALK_DISK_ARRAY_SETTINGS: return decod_walkDiskArraySettings(b, n, cursor);
      case DECOD_WALK_SPARE_INFO: return decod_walkSpareInfo(b, n, cursor, length);
      case DECOD_WALK_SPARE_INFO_OF_ARRAY:
        return decod_walkSpareInfoOfArray(b, n, argument, cursor, length);
      case DECOD_WALK_NODE_INFO: return decod_walkNodeInfo(b, cursor, index);
      case DECOD_WALK_LMM_ENTRIES: return decod_walkLMMEntries(b, cursor, index);
      case DECOD_WALK_ISCSI_PORT_SETTINGS: return decod_walkISCSIPortSettings(b, cursor);
      case DECOD_WALK_ISCSI_PORT_DATA: return decod_walkISCSIPortData(b, cursor);
      case DECOD_WALK_ISCSI_TCPIP_DATA: return decod_walkISCSITcpIpData(b, cursor);
      case DECOD_WALK_ISCSI_TCPIP_SETTINGS: return decod_walkISCSITcpIpSettings(b, cursor);
      case DECOD_WALK_ISCSI_SLP_DATA: return decod_walkISCSISLPData(b, cursor);
      case DECOD_WALK_ISCSI_ISNS_DATA: return decod_walkISCSIISNSData(b, cursor);
      case DECOD_WALK_REBUILD_PROGRESS: return decod_walkRebuildProgress(b, n, cursor);
      case DECOD_WALK_LDI_PROGRESS: return decod_walkLdiProgress(b, n, cursor);
      case DECOD_WALK_RC_PROGRESS: return decod_walkRCProgress(b, n, cursor);
      case DECOD_WALK_SYNCH_PROGRESS: return decod_walkSynchProgress(b, n, cursor);
      case DECOD_WALK_EVENT_INFO: return decod_walkEventInfo(b, n, cursor);
      case DECOD_WALK_STATISTICS:
        return decod_walkStatistics(b, n, static_cast<uint8_t>(argument), cursor);
      case DECOD_WALK_MISSING_PD: return decod_walkMissingPD(b, cursor);
      case DECOD_WALK_NETWORK_SETTINGS_LIST:
        return decod_walkNetworkSettings(b, n, kSettingsList, argument, cursor);
      case DECOD_WALK_NETWORK_SETTINGS_ONE:
        return decod_walkNetworkSettings(b, n, kSettingsOne, argument, cursor);
      default: return DECOD_E_INVALID_TYPE;
    }
  }

  static constexpr uint16_t kSettingsList = 4;  // network settings kind: counted records
  static constexpr uint16_t kSettingsOne = 5;   // network settings kind: one record
};

constexpr bool knownKind(uint32_t kind) {
  return kind >= DECOD_WALK_CTRL_INFO && kind <= DECOD_WALK_NETWORK_SETTINGS_ONE;
}

// The kinds whose one-call walk takes no buffer size and trusts the declared payload length.
constexpr bool walkTakesNoSize(uint32_t kind) {
  return kind == DECOD_WALK_NODE_INFO || kind == DECOD_WALK_LMM_ENTRIES ||
         (kind >= DECOD_WALK_ISCSI_PORT_SETTINGS && kind <= DECOD_WALK_ISCSI_ISNS_DATA) ||
         kind == DECOD_WALK_MISSING_PD;
}

constexpr unsigned kIndexShift = 32;

}  // namespace
}  // namespace decod

using namespace decod;

extern "C" {

uint32_t decod_walkRecords(uint32_t kind, const uint8_t *buffer, uint32_t bufferSize,
                           uint32_t argument, uint64_t *cursor, uint32_t *offsets,
                           uint32_t *lengths, uint32_t capacity, uint32_t *count) {
  if (!knownKind(kind)) return DECOD_E_INVALID_TYPE;
  if (cursor == nullptr || offsets == nullptr || count == nullptr || capacity == 0)
    return DECOD_E_INVALID_PARAM;
  if (kind == DECOD_WALK_STATISTICS && argument > UINT8_MAX) return DECOD_E_INVALID_PARAM;
  const auto lastOffset = static_cast<uint32_t>(*cursor);
  uint32_t index = static_cast<uint32_t>(*cursor >> kIndexShift);
  // The cursor's record must lie in the bytes the caller may read before it becomes a pointer.
  if (*cursor != 0 && (buffer == nullptr || lastOffset >= bufferSize))
    return DECOD_E_INVALID_PARAM;
  *count = 0;
  if (buffer != nullptr && walkTakesNoSize(kind) && checkBuffer(buffer, bufferSize) != DECOD_OK)
    return DECOD_E_INVALID_BUFFER;

  const Step step{kind, buffer, bufferSize, argument};
  const uint8_t *record = *cursor == 0 ? nullptr : buffer + lastOffset;
  uint32_t stored = 0;
  uint32_t rc = DECOD_OK;
  while (stored < capacity) {
    uint32_t length = 0;
    rc = step(&record, &index, &length);
    if (rc != DECOD_OK) break;
    // The walks that keep no index of their own count along here.
    if (kind != DECOD_WALK_NODE_INFO && kind != DECOD_WALK_LMM_ENTRIES)
      index = *cursor == 0 && stored == 0 ? 0 : index + 1;
    offsets[stored] = static_cast<uint32_t>(record - buffer);  // inside the payload: it fits
    if (lengths != nullptr) lengths[stored] = length;
    ++stored;
    *cursor = uint64_t{index} << kIndexShift | offsets[stored - 1];
  }
  *count = stored;
  return rc;
}

}  // extern "C"
