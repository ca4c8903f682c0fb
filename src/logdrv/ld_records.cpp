// SPDX-License-Identifier: MIT
// Logical drive information and settings buffers: runs of fixed-size records, each beginning with
// its u16 logical drive ID, the first at payload offset 0.
#include "decod.h"
#include "frame/fixed_records.hpp"
#include "frame/cursor_steps.hpp"

namespace decod {
namespace {

constexpr uint64_t kInfoRecordSize = DECOD_LOGDRV_INFO_RECORD_SIZE;
constexpr uint64_t kSettingsRecordSize =
    DECOD_LOGDRV_SETTINGS_RECORD_SIZE;  // packed: records follow each other unaligned

}  // namespace
}  // namespace decod

using namespace decod;

extern "C" {

uint32_t decod_getBufferCountLogDrvInfo(const uint8_t *buffer, uint32_t bufferSize,
                                        uint32_t *count) {
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  // Trailing bytes that do not fill a record are not a record.
  *count = static_cast<uint32_t>(viewOf(buffer).payloadLength / kInfoRecordSize);
  return DECOD_OK;
}

uint32_t decod_locateBufferLogDrvInfo(const uint8_t *buffer, uint32_t bufferSize, uint16_t ldId,
                                      const uint8_t **record) {
  return locateFixedRecordAtOrAbove<kInfoRecordSize>(buffer, bufferSize, ldId, DECOD_E_LD_NOT_FOUND,
                                                     record);
}

uint32_t decod_locateBufferLogDrvSettings(const uint8_t *buffer, uint32_t bufferSize, uint16_t ldId,
                                          const uint8_t **record) {
  return locateFixedRecordAtOrAbove<kSettingsRecordSize>(buffer, bufferSize, ldId,
                                                         DECOD_E_NOT_FOUND, record);
}

uint32_t decod_walkLogDrvInfo(const uint8_t *buffer, uint32_t bufferSize, const uint8_t **cursor) {
  return stepFixedRecord<kInfoRecordSize>(buffer, bufferSize, cursor);
}

uint32_t decod_walkLogDrvSettings(const uint8_t *buffer, uint32_t bufferSize,
                                  const uint8_t **cursor) {
  return stepFixedRecord<kSettingsRecordSize>(buffer, bufferSize, cursor);
}

}  // extern "C"
