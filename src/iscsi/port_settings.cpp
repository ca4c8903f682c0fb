// SPDX-License-Identifier: MIT
// iSCSI port settings: a u16 count, then 16-byte records, each carrying its port ID at offset 2.
#include "frame/counted_records.hpp"
#include "frame/cursor_steps.hpp"

using namespace decod;

namespace {

// A missing record means settings that hold no port at all.
constexpr CountedLayout kPortSettings = CountedLayout{}
                                            .countAt(68, 2)
                                            .headOf(8)
                                            .recordsOf(16)
                                            .checkedIn(CheckOrder::BufferFirst)
                                            .missingIs(DECOD_E_PORT_NOT_FOUND)
                                            .portIdAt(2);
static_assert(wellFormed(kPortSettings));
static_assert(kPortSettings.countBufferOffset ==
              DECOD_ISCSI_PORT_SETTINGS_BUFFER_RECORD_COUNT_OFFSET);
static_assert(DECOD_BUFFER_HEADER_SIZE + kPortSettings.head ==
              DECOD_ISCSI_PORT_SETTINGS_BUFFER_RECORDS_OFFSET);
static_assert(kPortSettings.recordSize == DECOD_ISCSI_PORT_SETTING_SIZE);
static_assert(kPortSettings.portIdRecordOffset == DECOD_ISCSI_PORT_SETTING_PORT_ID_OFFSET);

}  // namespace

extern "C" {

uint32_t decod_getISCSINumOfPortSettings(const uint8_t *buffer, uint32_t *count) {
  return readRecordCount(kPortSettings, buffer, count);
}

uint32_t decod_locateISCSIPortSetting(const uint8_t *buffer, uint32_t portId,
                                      const uint8_t **record) {
  return locateCountedByPortId(kPortSettings, buffer, portId, record);
}

uint32_t decod_walkISCSIPortSettings(const uint8_t *buffer, const uint8_t **cursor) {
  return stepCountedRecord(kPortSettings, buffer, cursor);
}

}  // extern "C"
