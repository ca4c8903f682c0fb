// SPDX-License-Identifier: MIT
// Network settings of the adapter's network ports: the payload is one entry whose key is the
// settings kind. Kind 4 holds a count and that many 152-byte records; kind 5 holds exactly one
// 144-byte record. Each record begins with the u16 port ID it is located by.
#include <cstdint>

#include "decod.h"
#include "frame/cursor_steps.hpp"
#include "frame/fixed_records.hpp"
#include "text/tables.hpp"

using namespace decod;

namespace {

// Payload offsets of the entry head and of what follows it.
constexpr uint32_t kKeyOffset = 0;
static_assert(DECOD_BUFFER_HEADER_SIZE + kKeyOffset ==
              DECOD_NETWORK_SETTINGS_BUFFER_SETTINGS_KIND_OFFSET);
constexpr uint32_t kOwnerOffset = 4;
static_assert(DECOD_BUFFER_HEADER_SIZE + kOwnerOffset ==
              DECOD_NETWORK_SETTINGS_BUFFER_OWNER_INDEX_OFFSET);
constexpr uint32_t kRecordCountOffset = 6;  // kind 4 only
static_assert(DECOD_BUFFER_HEADER_SIZE + kRecordCountOffset ==
              DECOD_NETWORK_SETTINGS_BUFFER_RECORD_COUNT_OFFSET);
constexpr uint32_t kRecordsOffset = 8;
static_assert(DECOD_BUFFER_HEADER_SIZE + kRecordsOffset ==
              DECOD_NETWORK_SETTINGS_BUFFER_RECORDS_OFFSET);

// a count and a run of records
constexpr uint16_t kPortList = DECOD_NETWORK_SETTINGS_BUFFER_SETTINGS_KIND_PORT_LIST;
// one record, no count
constexpr uint16_t kSinglePort = DECOD_NETWORK_SETTINGS_BUFFER_SETTINGS_KIND_SINGLE;
constexpr uint64_t kPortListRecordSize = DECOD_NETWORK_SETTINGS_SIZE_LIST;
constexpr uint64_t kSinglePortRecordSize = DECOD_NETWORK_SETTINGS_SIZE_SINGLE;

bool hasPortId(const uint8_t *record, uint32_t portId) {
  return uint32_t{readU16(record)} == portId;
}

// The run of records an entry of `settingsKind` and `ownerIndex` holds, shared by the locate and
// the walk. DECOD_E_NETWORK_PORT_NOT_FOUND for another kind or owner, and for a payload that
// cannot hold what the entry claims (a count that claims more records than the payload holds
// makes the buffer unusable, so nothing is found in it). A kind-4 count of 0 is an empty run.
uint32_t settingsRun(const BufferView &view, uint16_t settingsKind, uint32_t ownerIndex,
                     uint64_t &count, uint64_t &size) {
  if (settingsKind != kPortList && settingsKind != kSinglePort)
    return DECOD_E_NETWORK_PORT_NOT_FOUND;
  // A payload too short for the entry head and owner index holds no settings of any kind.
  if (!view.holds(0, kOwnerOffset + 2)) return DECOD_E_NETWORK_PORT_NOT_FOUND;
  if (readU16(view.at(kKeyOffset)) != settingsKind) return DECOD_E_NETWORK_PORT_NOT_FOUND;
  if (uint32_t{readU16(view.at(kOwnerOffset))} != ownerIndex) return DECOD_E_NETWORK_PORT_NOT_FOUND;
  count = 1;
  size = kSinglePortRecordSize;
  if (settingsKind == kPortList) {
    if (!view.holds(kRecordCountOffset, 2)) return DECOD_E_NETWORK_PORT_NOT_FOUND;
    count = readU16(view.at(kRecordCountOffset));
    size = kPortListRecordSize;
  }
  if (!view.holds(kRecordsOffset, size * count)) return DECOD_E_NETWORK_PORT_NOT_FOUND;
  return DECOD_OK;
}

}  // namespace

extern "C" {

uint32_t decod_locateNetworkSettings(const uint8_t *buffer, uint32_t bufferSize,
                                     uint16_t settingsKind, uint32_t ownerIndex, uint32_t portId,
                                     const uint8_t **record) {
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  const BufferView view = viewOf(buffer);
  uint64_t count = 0;
  uint64_t size = 0;
  if (const uint32_t rc = settingsRun(view, settingsKind, ownerIndex, count, size)) return rc;
  for (uint64_t i = 0; i < count; ++i) {
    const uint8_t *found = recordAt(view, kRecordsOffset, size, i);
    if (hasPortId(found, portId)) {
      *record = found;
      return DECOD_OK;
    }
  }
  return DECOD_E_NETWORK_PORT_NOT_FOUND;
}

uint32_t decod_walkNetworkSettings(const uint8_t *buffer, uint32_t bufferSize,
                                   uint16_t settingsKind, uint32_t ownerIndex,
                                   const uint8_t **cursor) {
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  const BufferView view = viewOf(buffer);
  uint64_t count = 0;
  uint64_t size = 0;
  if (const uint32_t rc = settingsRun(view, settingsKind, ownerIndex, count, size)) return rc;
  if (cursor == nullptr) return DECOD_E_INVALID_PARAM;
  return stepFixedRun(view, kRecordsOffset, size, count, cursor);
}

// Only the low 8 bits of the status count.
const char *decod_getStringPortLinkStatus(uint8_t linkStatus) {
  if (linkStatus == 1) return "Up";
  if (linkStatus == 2) return "Down";
  return kUnknownText;
}

}  // extern "C"
