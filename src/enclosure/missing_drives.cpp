// SPDX-License-Identifier: MIT
// Missing physical drives: an 8-byte head that holds the number of records, then one 248-byte
// record per drive that the adapter misses.
#include <cstdint>

#include "decod.h"
#include "frame/counted_records.hpp"
#include "frame/cursor_steps.hpp"

using namespace decod;

namespace {

// The u16 record count at buffer offset 66 (payload offset 2).
constexpr CountedLayout kMissingDrives =
    CountedLayout{}.countAt(66, 2).headOf(8).recordsOf(DECOD_MISSING_PD_RECORD_SIZE);
static_assert(wellFormed(kMissingDrives));

}  // namespace

extern "C" {

// 0 stands for every failure too: the function has no other way to report one.
uint32_t decod_getNumOfMissingPD(const uint8_t *buffer) {
  uint32_t count = 0;
  if (readRecordCount(kMissingDrives, buffer, &count) != DECOD_OK) return 0;
  if (!holdsCountedRecords(kMissingDrives, buffer, count)) return 0;
  return count;
}

// Each of the counted records; the count's failures are told apart here, as the walk has codes.
uint32_t decod_walkMissingPD(const uint8_t *buffer, const uint8_t **cursor) {
  return stepCountedRecord(kMissingDrives, buffer, cursor);
}

}  // extern "C"
