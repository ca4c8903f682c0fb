// SPDX-License-Identifier: MIT
// iSCSI iSNS discovery settings: a u16 count, then 312-byte records, each starting with its port
// ID. A buffer without records (also a missing one, or one too short to count) is "not found"
// here before its length is looked at.
#include "frame/counted_records.hpp"
#include "frame/cursor_steps.hpp"

using namespace decod;

namespace {

constexpr CountedLayout kIsns = CountedLayout{}
                                    .countAt(68, 2)
                                    .headOf(8)
                                    .recordsOf(312)
                                    .checkedIn(CheckOrder::NotFoundFirst)
                                    .portIdAt(0);
static_assert(wellFormed(kIsns));
static_assert(kIsns.countBufferOffset == DECOD_ISCSI_ISNS_BUFFER_RECORD_COUNT_OFFSET);
static_assert(DECOD_BUFFER_HEADER_SIZE + kIsns.head == DECOD_ISCSI_ISNS_BUFFER_RECORDS_OFFSET);
static_assert(kIsns.recordSize == DECOD_ISCSI_ISNS_SIZE);
static_assert(kIsns.portIdRecordOffset == DECOD_ISCSI_ISNS_PORT_ID_OFFSET);

}  // namespace

extern "C" {

uint32_t decod_getISCSINumOfISNSPort(const uint8_t *buffer, uint32_t *count) {
  return readRecordCount(kIsns, buffer, count);
}

uint32_t decod_locateISCSIISNSData(const uint8_t *buffer, uint32_t portId, const uint8_t **record) {
  return locateCountedByPortId(kIsns, buffer, portId, record);
}

uint32_t decod_walkISCSIISNSData(const uint8_t *buffer, const uint8_t **cursor) {
  return stepCountedRecord(kIsns, buffer, cursor);
}

}  // extern "C"
