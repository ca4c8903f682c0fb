// SPDX-License-Identifier: MIT
// iSCSI port data, the TCP/IP settings of each port: a u16 count, then 32-byte records, each
// starting with its port ID. Callers know the same buffer as port data, TCP/IP data and TCP/IP
// settings; each name is a function of its own with the same behaviour.
#include "frame/counted_records.hpp"
#include "frame/cursor_steps.hpp"

using namespace decod;

namespace {

constexpr CountedLayout kPortData = CountedLayout{}
                                        .countAt(68, 2)
                                        .headOf(8)
                                        .recordsOf(32)
                                        .checkedIn(CheckOrder::BufferFirst)
                                        .portIdAt(0);
static_assert(wellFormed(kPortData));
static_assert(kPortData.countBufferOffset == DECOD_ISCSI_PORT_DATA_BUFFER_RECORD_COUNT_OFFSET);
static_assert(DECOD_BUFFER_HEADER_SIZE + kPortData.head ==
              DECOD_ISCSI_PORT_DATA_BUFFER_RECORDS_OFFSET);
static_assert(kPortData.recordSize == DECOD_ISCSI_PORT_DATA_SIZE);
static_assert(kPortData.portIdRecordOffset == DECOD_ISCSI_PORT_DATA_PORT_ID_OFFSET);

}  // namespace

extern "C" {

uint32_t decod_getISCSINumOfPorts(const uint8_t *buffer, uint32_t *count) {
  return readRecordCount(kPortData, buffer, count);
}

uint32_t decod_getISCSINumOfTcpIpPorts(const uint8_t *buffer, uint32_t *count) {
  return readRecordCount(kPortData, buffer, count);
}

uint32_t decod_getISCSINumOfTcpIpSettings(const uint8_t *buffer, uint32_t *count) {
  return readRecordCount(kPortData, buffer, count);
}

uint32_t decod_locateISCSIPortData(const uint8_t *buffer, uint32_t portId, const uint8_t **record) {
  return locateCountedByPortId(kPortData, buffer, portId, record);
}

uint32_t decod_locateISCSITcpIpData(const uint8_t *buffer, uint32_t portId,
                                    const uint8_t **record) {
  return locateCountedByPortId(kPortData, buffer, portId, record);
}

uint32_t decod_locateISCSITcpIpSettings(const uint8_t *buffer, uint32_t portId,
                                        const uint8_t **record) {
  return locateCountedByPortId(kPortData, buffer, portId, record);
}

uint32_t decod_walkISCSIPortData(const uint8_t *buffer, const uint8_t **cursor) {
  return stepCountedRecord(kPortData, buffer, cursor);
}

uint32_t decod_walkISCSITcpIpData(const uint8_t *buffer, const uint8_t **cursor) {
  return stepCountedRecord(kPortData, buffer, cursor);
}

uint32_t decod_walkISCSITcpIpSettings(const uint8_t *buffer, const uint8_t **cursor) {
  return stepCountedRecord(kPortData, buffer, cursor);
}

}  // extern "C"
