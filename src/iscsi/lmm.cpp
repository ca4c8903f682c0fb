// SPDX-License-Identifier: MIT
// LMM entries: a u16 count, then entries of 264 bytes plus m 8-byte items (room for one item even
// when m is 0), m being the byte at entry offset 258. Located by index, walking.
#include "frame/counted_records.hpp"
#include "frame/cursor_steps.hpp"

using namespace decod;

namespace {

// Records are counted at their smallest: the fixed part and one item.
constexpr CountedLayout kLmm = CountedLayout{}
                                   .countAt(64, 2)
                                   .headOf(8)
                                   .recordsOf(272)
                                   .checkedIn(CheckOrder::NotFoundFirst)
                                   .missingIs(DECOD_E_LMM_ENTRY_NOT_FOUND)
                                   .noMatchIs(DECOD_E_LMM_ENTRY_NOT_FOUND);
constexpr Items kLmmItems = Items{}.countAt(258, 1).fixedPartOf(264).itemsOf(8);
static_assert(wellFormed(kLmm));
static_assert(kLmm.recordSize == DECOD_ISCSI_LMM_MIN_SIZE);
static_assert(kLmmItems.fixedSize == DECOD_ISCSI_LMM_SIZE_BASE);
static_assert(kLmmItems.itemSize == DECOD_ISCSI_LMM_SIZE_STRIDE);
static_assert(kLmm.recordSize ==
              DECOD_ISCSI_LMM_SIZE_BASE + DECOD_ISCSI_LMM_SIZE_STRIDE * DECOD_ISCSI_LMM_SIZE_MIN_COUNT);
static_assert(kLmm.countBufferOffset == DECOD_ISCSI_LMM_BUFFER_RECORD_COUNT_OFFSET);
static_assert(DECOD_BUFFER_HEADER_SIZE + kLmm.head == DECOD_ISCSI_LMM_BUFFER_RECORDS_OFFSET);
static_assert(fits(kLmm, kLmmItems));
static_assert(kLmmItems.countRecordOffset == DECOD_ISCSI_LMM_ITEMS_OFFSET);

}  // namespace

extern "C" {

uint32_t decod_getNumOfLMMEntry(const uint8_t *buffer, uint32_t *count) {
  return readRecordCount(kLmm, buffer, count);
}

uint32_t decod_locateBufferLMMEntry(const uint8_t *buffer, uint32_t index, const uint8_t **entry) {
  return locateCountedItemRecord(kLmm, kLmmItems, buffer, index, entry);
}

uint32_t decod_walkLMMEntries(const uint8_t *buffer, const uint8_t **cursor, uint32_t *index) {
  return stepCountedItemRecord(kLmm, kLmmItems, buffer, cursor, index);
}

}  // extern "C"
