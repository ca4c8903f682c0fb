// SPDX-License-Identifier: MIT
// iSCSI initiators: a u16 count at the start of the payload, then 264-byte records, located by
// index.
#include "frame/counted_records.hpp"

using namespace decod;

namespace {

constexpr CountedLayout kInitiators = CountedLayout{}
                                          .countAt(64, 2)
                                          .headOf(8)
                                          .recordsOf(264)
                                          .checkedIn(CheckOrder::NotFoundFirst)
                                          .missingIs(DECOD_E_INITIATOR_NOT_FOUND)
                                          .noMatchIs(DECOD_E_INITIATOR_NOT_FOUND);
static_assert(wellFormed(kInitiators));
static_assert(kInitiators.countBufferOffset == DECOD_ISCSI_INITIATORS_BUFFER_RECORD_COUNT_OFFSET);
static_assert(DECOD_BUFFER_HEADER_SIZE + kInitiators.head ==
              DECOD_ISCSI_INITIATORS_BUFFER_RECORDS_OFFSET);
static_assert(kInitiators.recordSize == DECOD_ISCSI_INITIATOR_SIZE);

}  // namespace

extern "C" {

uint32_t decod_getNumOfInitiator(const uint8_t *buffer, uint32_t *count) {
  return readRecordCount(kInitiators, buffer, count);
}

uint32_t decod_locateBufferInitiator(const uint8_t *buffer, uint32_t index,
                                     const uint8_t **record) {
  return locateCountedRecord(kInitiators, buffer, index, record);
}

}  // extern "C"
