// SPDX-License-Identifier: MIT
// iSCSI SLP discovery settings: a u16 count, then 24-byte records right behind it (on even but
// not 4-byte boundaries), each carrying its port ID at offset 6.
#include "frame/counted_records.hpp"
#include "frame/cursor_steps.hpp"

using namespace decod;

namespace {

constexpr CountedLayout kSlp = CountedLayout{}
                                   .countAt(68, 2)
                                   .headOf(6)
                                   .recordsOf(24)
                                   .checkedIn(CheckOrder::BufferFirst)
                                   .portIdAt(6);
static_assert(wellFormed(kSlp));
static_assert(kSlp.countBufferOffset == DECOD_ISCSI_SLP_BUFFER_RECORD_COUNT_OFFSET);
static_assert(DECOD_BUFFER_HEADER_SIZE + kSlp.head == DECOD_ISCSI_SLP_BUFFER_RECORDS_OFFSET);
static_assert(kSlp.recordSize == DECOD_ISCSI_SLP_SIZE);
static_assert(kSlp.portIdRecordOffset == DECOD_ISCSI_SLP_PORT_ID_OFFSET);

}  // namespace

extern "C" {

uint32_t decod_getISCSINumOfSLPPort(const uint8_t *buffer, uint32_t *count) {
  return readRecordCount(kSlp, buffer, count);
}

uint32_t decod_locateISCSISLPData(const uint8_t *buffer, uint32_t portId, const uint8_t **record) {
  return locateCountedByPortId(kSlp, buffer, portId, record);
}

uint32_t decod_walkISCSISLPData(const uint8_t *buffer, const uint8_t **cursor) {
  return stepCountedRecord(kSlp, buffer, cursor);
}

}  // extern "C"
