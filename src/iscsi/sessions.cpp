// SPDX-License-Identifier: MIT
// iSCSI sessions: a u16 count at buffer offset 70, then 448-byte records, located by index.
#include "frame/counted_records.hpp"

using namespace decod;

namespace {

constexpr CountedLayout kSessions =
    CountedLayout{}.countAt(70, 2).headOf(8).recordsOf(448).checkedIn(CheckOrder::BufferFirst);
static_assert(wellFormed(kSessions));
static_assert(kSessions.countBufferOffset == DECOD_ISCSI_SESSIONS_BUFFER_RECORD_COUNT_OFFSET);
static_assert(DECOD_BUFFER_HEADER_SIZE + kSessions.head ==
              DECOD_ISCSI_SESSIONS_BUFFER_RECORDS_OFFSET);
static_assert(kSessions.recordSize == DECOD_ISCSI_SESSION_SIZE);

}  // namespace

extern "C" {

uint32_t decod_getISCSINumOfSessions(const uint8_t *buffer, uint32_t *count) {
  return readRecordCount(kSessions, buffer, count);
}

uint32_t decod_locateISCSISessionData(const uint8_t *buffer, uint32_t index,
                                      const uint8_t **record) {
  return locateCountedRecord(kSessions, buffer, index, record);
}

}  // extern "C"
