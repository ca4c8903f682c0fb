// SPDX-License-Identifier: MIT
// Network settings of the adapter's network ports: the payload is one entry whose key is the
// settings kind. Kind 4 holds a count and that many 152-byte records; kind 5 holds exactly one
// 144-byte record. Each record begins with the u16 port ID it is located by.
#include <cstdint>

#include "decod.h"
#include "frame/fixed_records.hpp"
#include "text/tables.hpp"

using namespace decod;

namespace {

// Payload offsets of the entry head and of what follows it.
constexpr uint32_t kKeyOffset = 0;
constexpr uint32_t kOwnerOffset = 4;
constexpr uint32_t kRecordCountOffset = 6;  // kind 4 only
constexpr uint32_t kRecordsOffset = 8;

constexpr uint16_t kPortList = 4;    // a count and a run of records
constexpr uint16_t kSinglePort = 5;  // one record, no count
constexpr uint64_t kPortListRecordSize = 152;
constexpr uint64_t kSinglePortRecordSize = 144;

bool hasPortId(const uint8_t *record, uint32_t portId) {
  return uint32_t{readU16(record)} == portId;
}

// Kind 4: the first of the N records with the port ID. A count that claims more records than
// the payload holds makes the buffer unusable, so nothing is found in it.
const uint8_t *findInPortList(const BufferView &view, uint32_t portId) {
  if (!view.holds(kRecordCountOffset, 2)) return nullptr;
  const uint16_t count = readU16(view.at(kRecordCountOffset));
  if (count == 0) return nullptr;
  if (!view.holds(kRecordsOffset, kPortListRecordSize * count)) return nullptr;
  for (uint64_t i = 0; i < count; ++i) {
    const uint8_t *record = recordAt(view, kRecordsOffset, kPortListRecordSize, i);
    if (hasPortId(record, portId)) return record;
  }
  return nullptr;
}

// Kind 5: the one record, when the payload holds it and it has the port ID.
const uint8_t *findSinglePort(const BufferView &view, uint32_t portId) {
  const uint8_t *record = recordAt(view, kRecordsOffset, kSinglePortRecordSize, 0);
  if (record == nullptr || !hasPortId(record, portId)) return nullptr;
  return record;
}

}  // namespace

extern "C" {

uint32_t decod_locateNetworkSettings(const uint8_t *buffer, uint32_t bufferSize,
                                     uint16_t settingsKind, uint32_t ownerIndex, uint32_t portId,
                                     const uint8_t **record) {
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  if (settingsKind != kPortList && settingsKind != kSinglePort)
    return DECOD_E_NETWORK_PORT_NOT_FOUND;
  const BufferView view = viewOf(buffer);
  // A payload too short for the entry head and owner index holds no settings of any kind.
  if (!view.holds(0, kOwnerOffset + 2)) return DECOD_E_NETWORK_PORT_NOT_FOUND;
  if (readU16(view.at(kKeyOffset)) != settingsKind) return DECOD_E_NETWORK_PORT_NOT_FOUND;
  if (uint32_t{readU16(view.at(kOwnerOffset))} != ownerIndex) return DECOD_E_NETWORK_PORT_NOT_FOUND;
  const uint8_t *found =
      settingsKind == kPortList ? findInPortList(view, portId) : findSinglePort(view, portId);
  if (found == nullptr) return DECOD_E_NETWORK_PORT_NOT_FOUND;
  *record = found;
  return DECOD_OK;
}

// Only the low 8 bits of the status count.
const char *decod_getStringPortLinkStatus(uint8_t linkStatus) {
  if (linkStatus == 1) return "Up";
  if (linkStatus == 2) return "Down";
  return kUnknownText;
}

}  // extern "C"
