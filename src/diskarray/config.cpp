// SPDX-License-Identifier: MIT
// Disk array configuration buffers: the variable-length configuration records, and inside one
// record its array physical drive entries, its array logical drive records and their axles.
#include "diskarray/config_walk.hpp"
#include "frame/cursor_steps.hpp"
#include "frame/variable_records.hpp"

using namespace decod;

extern "C" {

uint32_t decod_locateBufferNextDiskArrayCfg(const uint8_t *buffer, uint32_t bufferSize,
                                            uint32_t prevOffset, const uint8_t **record,
                                            uint32_t *recordLength) {
  return locateNextVariableRecord(buffer, bufferSize, cfg::configRecordEnd, prevOffset, record,
                                  recordLength);
}

uint32_t decod_getBufferCountDiskArrayCfg(const uint8_t *buffer, uint32_t bufferSize,
                                          uint32_t *count) {
  return countBufferVariableRecords(buffer, bufferSize, cfg::configRecordEnd, count);
}

uint32_t decod_locateBufferNextPhyDrvInDiskArray(const uint8_t *arrayRecord, uint32_t recordLength,
                                                 uint32_t prevOffset, const uint8_t **entry) {
  if (recordLength < cfg::kMinRecordSize) return DECOD_E_NOT_FOUND;  // no counts to read
  const uint32_t count = cfg::numDrives(arrayRecord);
  const uint64_t first = cfg::driveEntriesOffset(arrayRecord);
  if (count == 0 || prevOffset >= first + uint64_t{cfg::kDriveEntrySize} * (count - 1))
    return DECOD_E_NOT_FOUND;
  // The entries lie at F + 76 i. The scan in order stops at the first entry that does not fit in
  // the record, and every later entry lies further out, so the first entry beyond the previous
  // offset is handed back exactly when it fits itself.
  const uint64_t index = prevOffset < first ? 0 : (prevOffset - first) / cfg::kDriveEntrySize + 1;
  const uint64_t offset = first + cfg::kDriveEntrySize * index;
  if (offset + cfg::kDriveEntrySize > recordLength) return DECOD_E_NOT_FOUND;
  *entry = arrayRecord + offset;
  return DECOD_OK;
}

uint32_t decod_locateBufferNextLogDrvInDiskArray(const uint8_t *arrayRecord, uint32_t recordLength,
                                                 uint32_t prevOffset, const uint8_t **ldRecord) {
  const uint8_t *found = nullptr;
  cfg::walkLogDrives(arrayRecord, recordLength, [&](const uint8_t *ld, uint64_t offset) {
    if (offset <= prevOffset) return true;
    found = ld;
    return false;
  });
  if (found == nullptr) return DECOD_E_NOT_FOUND;
  *ldRecord = found;
  return DECOD_OK;
}

uint32_t decod_locateBufferLogDrvInDaPrecise(const uint8_t *arrayRecord, uint32_t recordLength,
                                             uint32_t logDrvId, const uint8_t **ldRecord) {
  const uint8_t *found = nullptr;
  cfg::walkLogDrives(arrayRecord, recordLength, [&](const uint8_t *ld, uint64_t) {
    // The 32-bit ID is compared with the zero-extended field: above 0xFFFF nothing matches.
    if (uint32_t{readU16(ld + cfg::kLogDriveIdOffset)} != logDrvId) return true;
    found = ld;
    return false;
  });
  if (found == nullptr) return DECOD_E_NOT_FOUND;
  *ldRecord = found;
  return DECOD_OK;
}

uint32_t decod_locateBufferAxleInLogDrv(const uint8_t *ldRecord, uint16_t axleIndex,
                                        const uint8_t **axle) {
  if (axleIndex >= readU16(ldRecord + cfg::kNumAxlesOffset)) return DECOD_E_NOT_FOUND;
  // The record was located inside its configuration record by its size, so that size is all the
  // walk may cover: a block whose counts would carry it further is as wrong as a misnumbered one.
  const uint64_t size = cfg::logDriveSize(ldRecord);
  uint64_t offset = cfg::kAxlesOffset;
  for (uint32_t k = 0;; ++k) {
    if (offset + cfg::kAxleHeadSize > size) return DECOD_E_AXLE_NOT_FOUND;
    const uint8_t *block = ldRecord + offset;
    const uint64_t blockEnd =
        offset + cfg::kAxleHeadSize +
        uint64_t{cfg::kAxleEntrySize} * readU16(block + cfg::kAxleNumEntriesOffset);
    if (blockEnd > size) return DECOD_E_AXLE_NOT_FOUND;
    if (readU16(block + cfg::kAxleIndexOffset) != k) return DECOD_E_AXLE_NOT_FOUND;
    if (k == axleIndex) {
      *axle = block;
      return DECOD_OK;
    }
    offset = blockEnd;
  }
}

// What decod_locateBufferNextDiskArrayCfg hands back from the record found last, one a step.
uint32_t decod_walkDiskArrayCfg(const uint8_t *buffer, uint32_t bufferSize, const uint8_t **cursor,
                                uint32_t *recordLength) {
  return stepVariableRecord(buffer, bufferSize, cfg::configRecordEnd, cursor, recordLength);
}

}  // extern "C"
