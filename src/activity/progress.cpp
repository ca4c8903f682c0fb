// SPDX-License-Identifier: MIT
// Background-activity progress buffers: runs of fixed-size records, one per activity. Only the
// record sizes and the migration record's identifier are read here.
#include <cstdint>

#include "frame/fixed_records.hpp"
#include "frame/cursor_steps.hpp"
#include "decod.h"

using namespace decod;

namespace {

constexpr uint32_t kRebuildRecordSize = DECOD_REBUILD_PROGRESS_RECORD_SIZE;
constexpr uint32_t kActivityRecordSize =
    DECOD_ACTIVITY_PROGRESS_RECORD_SIZE;  // Ldi, RC and Synch progress
constexpr uint32_t kMigrationRecordSize = DECOD_MIGRATION_PROGRESS_RECORD_SIZE;
constexpr uint32_t kMigrationIdOffset = DECOD_MIGRATION_PROGRESS_ID_OFFSET;

}  // namespace

extern "C" {

uint32_t decod_getBufferCountRebuildProgress(const uint8_t *buffer, uint32_t bufferSize,
                                             uint32_t *count) {
  return countExactRecords(buffer, bufferSize, kRebuildRecordSize, count);
}

uint32_t decod_getBufferCountLdiProgress(const uint8_t *buffer, uint32_t bufferSize,
                                         uint32_t *count) {
  return countExactRecords(buffer, bufferSize, kActivityRecordSize, count);
}

uint32_t decod_getBufferCountRCProgress(const uint8_t *buffer, uint32_t bufferSize,
                                        uint32_t *count) {
  return countExactRecords(buffer, bufferSize, kActivityRecordSize, count);
}

uint32_t decod_getBufferCountSynchProgress(const uint8_t *buffer, uint32_t bufferSize,
                                           uint32_t *count) {
  return countExactRecords(buffer, bufferSize, kActivityRecordSize, count);
}

// Migration progress payloads may end in a partial record; it is not counted.
uint32_t decod_getBufferCountMigrationProg(const uint8_t *buffer, uint32_t bufferSize,
                                           uint32_t *count) {
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  *count = payloadLengthOf(buffer) / kMigrationRecordSize;
  return DECOD_OK;
}

uint32_t decod_locateBufferMigrationProg(const uint8_t *buffer, uint32_t bufferSize,
                                         uint16_t identifier, const uint8_t **record) {
  // Only whole records are looked at: the walk ends at the first one that would cross the end.
  static_assert(kMigrationIdOffset == 0, "the shared walk reads the identifier at record offset 0");
  return locateFixedRecordAtOrAbove<kMigrationRecordSize>(buffer, bufferSize, identifier,
                                                          DECOD_E_NOT_FOUND, record);
}

uint32_t decod_walkRebuildProgress(const uint8_t *buffer, uint32_t bufferSize,
                                   const uint8_t **cursor) {
  return stepExactRecord<kRebuildRecordSize>(buffer, bufferSize, cursor);
}

uint32_t decod_walkLdiProgress(const uint8_t *buffer, uint32_t bufferSize, const uint8_t **cursor) {
  return stepExactRecord<kActivityRecordSize>(buffer, bufferSize, cursor);
}

uint32_t decod_walkRCProgress(const uint8_t *buffer, uint32_t bufferSize, const uint8_t **cursor) {
  return stepExactRecord<kActivityRecordSize>(buffer, bufferSize, cursor);
}

uint32_t decod_walkSynchProgress(const uint8_t *buffer, uint32_t bufferSize,
                                 const uint8_t **cursor) {
  return stepExactRecord<kActivityRecordSize>(buffer, bufferSize, cursor);
}

uint32_t decod_walkMigrationProg(const uint8_t *buffer, uint32_t bufferSize,
                                 const uint8_t **cursor) {
  return stepFixedRecord<kMigrationRecordSize>(buffer, bufferSize, cursor);
}

}  // extern "C"
