// SPDX-License-Identifier: MIT
// The walk over API buffers whose payload is a run of variable-length records lying back to back
// from buffer offset 64: disk array configurations, disk array settings and spares. Each family
// states how long the record at a position is; the walk, the next-record locate and the count are
// written once here.
#pragma once

#include <cstdint>

#include "frame/buffer.hpp"

namespace decod {

// Buffer offset of the payload end E: 64 + payload length, in 64 bits.
inline uint64_t payloadEndOf(const uint8_t *buffer) {
  return uint64_t{kHeaderSize} + payloadLengthOf(buffer);
}

// Walks the records of `buffer` from buffer offset 64. `measure(buffer, pos, end)` gives the
// buffer offset at which the record starting at `pos` ends, or 0 when no record the family accepts
// starts there, which ends the walk; `end` is the payload end. A measure reads only bytes below
// `end` and always reports an end beyond `pos`, so the walk moves forward. `visit(pos, length)`
// returns false to stop.
template <typename Measure, typename Visit>
void walkVariableRecords(const uint8_t *buffer, Measure &&measure, Visit &&visit) {
  const uint64_t end = payloadEndOf(buffer);
  for (uint64_t pos = kHeaderSize; pos < end;) {
    const uint64_t next = measure(buffer, pos, end);
    if (next == 0) return;
    if (!visit(pos, next - pos)) return;
    pos = next;
  }
}

// The first record of the walk that starts beyond buffer offset `prevOffset`; false when the walk
// ends first.
template <typename Measure>
bool findRecordAfter(const uint8_t *buffer, Measure &&measure, uint32_t prevOffset, uint64_t &pos,
                     uint64_t &length) {
  bool found = false;
  walkVariableRecords(buffer, measure, [&](uint64_t at, uint64_t size) {
    if (at <= prevOffset) return true;
    pos = at;
    length = size;
    found = true;
    return false;
  });
  return found;
}

// The number of records that next-record locates hand back when each starts from the record found
// last (offset 0 first). Every such locate repeats the same walk from the start, and the offsets
// along the walk only grow, so the k-th locate hands back the k-th record of the walk and the first
// failure comes where the walk ends: one pass counts them.
template <typename Measure>
uint32_t countVariableRecords(const uint8_t *buffer, Measure &&measure) {
  uint32_t count = 0;
  walkVariableRecords(buffer, measure, [&](uint64_t, uint64_t) {
    ++count;
    return true;
  });
  return count;
}

// The next-record locate of configuration and spare buffers: the standard buffer check, then the
// out-pointers, then the first record beyond `prevOffset` with its length.
template <typename Measure>
uint32_t locateNextRecord(const uint8_t *buffer, uint32_t bufferSize, Measure &&measure,
                          uint32_t prevOffset, const uint8_t **record, uint32_t *recordLength) {
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  if (record == nullptr || recordLength == nullptr) return DECOD_E_INVALID_PARAM;
  uint64_t pos = 0;
  uint64_t length = 0;
  if (!findRecordAfter(buffer, measure, prevOffset, pos, length)) return DECOD_E_NOT_FOUND;
  *record = buffer + pos;
  *recordLength = static_cast<uint32_t>(length);  // a part of the payload, so it fits
  return DECOD_OK;
}

// The count of configuration and spare buffers: the out-pointer first, then the standard buffer
// check, then the one-pass count.
template <typename Measure>
uint32_t countRecords(const uint8_t *buffer, uint32_t bufferSize, Measure &&measure,
                      uint32_t *count) {
  if (count == nullptr) return DECOD_E_INVALID_PARAM;
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  *count = countVariableRecords(buffer, measure);
  return DECOD_OK;
}

}  // namespace decod
