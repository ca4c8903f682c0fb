// SPDX-License-Identifier: MIT
// CHAP records: a u32 count, a 16-byte head, then 368-byte records numbered from 1. The CHAP
// flag type (0 local, 1 peer) as text and back.
#include "frame/counted_records.hpp"
#include "text/ascii.hpp"
#include "text/tables.hpp"

using namespace decod;

namespace {

// The one iSCSI family numbered from 1.
constexpr CountedLayout kChap = CountedLayout{}
                                    .countAt(64, 4)
                                    .headOf(16)
                                    .recordsOf(368)
                                    .checkedIn(CheckOrder::CountFirst)
                                    .numberedFrom(1);
static_assert(wellFormed(kChap));
static_assert(kChap.countBufferOffset == DECOD_ISCSI_CHAP_BUFFER_RECORD_COUNT_OFFSET);
static_assert(DECOD_BUFFER_HEADER_SIZE + kChap.head == DECOD_ISCSI_CHAP_BUFFER_RECORDS_OFFSET);
static_assert(kChap.recordSize == DECOD_ISCSI_CHAP_SIZE);

// Flag type names by value; other values are "Unknown".
constexpr const char *kChapFlagTypes[] = {"Local", "Peer"};

}  // namespace

extern "C" {

uint32_t decod_getChapNumOfRecords(const uint8_t *buffer, uint32_t *count) {
  return readRecordCount(kChap, buffer, count);
}

uint32_t decod_locateChapRecord(const uint8_t *buffer, uint32_t recordNumber,
                                const uint8_t **record) {
  return locateCountedRecord(kChap, buffer, recordNumber, record);
}

uint32_t decod_getChapFlagType(const char *text, uint32_t *flagType) {
  for (uint32_t type = 0; type < countOf(kChapFlagTypes); ++type) {
    if (equalsNoCase(text, kChapFlagTypes[type])) {
      *flagType = type;
      return DECOD_OK;
    }
  }
  return DECOD_E_UNKNOWN_KEYWORD;
}

const char *decod_getStringChapFlagType(uint32_t flagType) {
  return textOf(kChapFlagTypes, flagType);
}

}  // extern "C"
