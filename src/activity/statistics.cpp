// SPDX-License-Identifier: MIT
// Statistics buffers: a count byte, seven bytes that are not read, then the records of one
// statistics type, each beginning with its identifier byte.
#include <cstdint>

#include "decod.h"
#include "frame/cursor_steps.hpp"
#include "frame/fixed_records.hpp"

using namespace decod;

namespace {

constexpr uint32_t kCountOffset = 0;  // payload offset of the u8 record count
static_assert(DECOD_BUFFER_HEADER_SIZE + kCountOffset == DECOD_STATS_BUFFER_RECORD_COUNT_OFFSET);
constexpr uint32_t kRecordsOffset = 8;  // payload offset of the first record
static_assert(DECOD_BUFFER_HEADER_SIZE + kRecordsOffset == DECOD_STATS_BUFFER_RECORDS_OFFSET);

constexpr uint8_t kLastStatsType = 5;
// Record size by statistics type, types 1 to 5. Type 1 is counted but has no record layout, so
// its records cannot be located; 0 stands for "no size".
constexpr uint32_t kStatsRecordSize[kLastStatsType + 1] = {0,
                                                           0,
                                                           DECOD_STATS_TYPE2_RECORD_SIZE,
                                                           DECOD_STATS_TYPE3_RECORD_SIZE,
                                                           DECOD_STATS_TYPE4_RECORD_SIZE,
                                                           DECOD_STATS_TYPE5_RECORD_SIZE};

constexpr bool knownStatsType(uint8_t statsType) {
  return statsType >= 1 && statsType <= kLastStatsType;
}

}  // namespace

extern "C" {

uint32_t decod_getBufferCountStats(const uint8_t *buffer, uint32_t bufferSize, uint8_t statsType,
                                   uint32_t *count) {
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  if (!knownStatsType(statsType)) {
    *count = 0;
    return DECOD_E_INVALID_PARAM;
  }
  const BufferView view = viewOf(buffer);
  // An empty payload has no count byte to read: the byte behind the header is not ours.
  if (!view.holds(kCountOffset, 1)) return DECOD_E_INVALID_BUFFER;
  *count = *view.at(kCountOffset);
  return DECOD_OK;
}

uint32_t decod_getStatsRecordSize(uint8_t statsType, uint32_t *recordSize) {
  if (recordSize == nullptr) return DECOD_E_INVALID_PARAM;
  if (!knownStatsType(statsType)) return DECOD_E_INVALID_PARAM;
  *recordSize = kStatsRecordSize[statsType];
  return DECOD_OK;
}

// Every failure of the count, like a count of 0, means "nothing to find here".
uint32_t decod_locateBufferStatistics(const uint8_t *buffer, uint32_t bufferSize,
                                      uint32_t identifier, uint8_t statsType,
                                      const uint8_t **record) {
  uint32_t count = 0;
  (void)decod_getBufferCountStats(buffer, bufferSize, statsType, &count);
  if (count == 0) return DECOD_E_NOT_FOUND;
  const uint32_t size = kStatsRecordSize[statsType];
  if (size == 0) return DECOD_E_INVALID_PARAM;
  const BufferView view = viewOf(buffer);
  for (uint32_t i = 0; i < count; ++i) {
    // The count byte is trusted only as far as the payload reaches: a record that would cross
    // its end ends the search.
    const uint8_t *candidate = recordAt(view, kRecordsOffset, size, i);
    if (candidate == nullptr) return DECOD_E_NOT_FOUND;
    if (uint32_t{candidate[0]} >= identifier) {
      *record = candidate;
      return DECOD_OK;
    }
  }
  return DECOD_E_NOT_FOUND;
}

// The records the locate can hand back: at most the count's, each wholly in the payload. The
// locate's checks come first, in its order.
uint32_t decod_walkStatistics(const uint8_t *buffer, uint32_t bufferSize, uint8_t statsType,
                              const uint8_t **cursor) {
  uint32_t count = 0;
  (void)decod_getBufferCountStats(buffer, bufferSize, statsType, &count);
  if (count == 0) return DECOD_E_NOT_FOUND;
  const uint32_t size = kStatsRecordSize[statsType];
  if (size == 0) return DECOD_E_INVALID_PARAM;
  if (cursor == nullptr) return DECOD_E_INVALID_PARAM;
  return stepFixedRun(viewOf(buffer), kRecordsOffset, size, count, cursor);
}

}  // extern "C"
