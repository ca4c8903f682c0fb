// SPDX-License-Identifier: MIT
// Variable-length records lying back to back from payload offset 0: disk array configurations,
// disk array settings and spares.
//
//   payload offset 0          m(0)                 m(m(0))                 L
//   | record 0             | record 1           | record 2 ...          |
//
// Each family gives a measure m: `measure(view, pos)` is the payload offset at which the record
// starting at payload offset `pos` ends, or kNoRecord when no record the family accepts starts
// there, which ends the walk. A measure reads only bytes inside the payload and always reports an
// end beyond `pos`, so the walk moves forward. The exported functions speak of buffer offsets;
// they turn into payload offsets at the boundary, here.
#pragma once

#include <cstdint>

#include "decod.h"
#include "frame/buffer.hpp"

namespace decod {

constexpr uint64_t kNoRecord = 0;  // what a measure reports where no record starts

struct VariableRecord {
  uint64_t offset;  // payload offset of the record's first byte
  uint64_t length;
};

// The record that starts at payload offset `pos`; false when the walk ends there.
template <typename Measure>
bool variableRecordAt(const BufferView &view, Measure &&measure, uint64_t pos,
                      VariableRecord &record) {
  if (pos >= view.payloadLength) return false;
  const uint64_t end = measure(view, pos);
  if (end == kNoRecord) return false;
  record = VariableRecord{pos, end - pos};
  return true;
}

// The first record of the walk.
template <typename Measure>
bool firstVariableRecord(const BufferView &view, Measure &&measure, VariableRecord &record) {
  return variableRecordAt(view, measure, 0, record);
}

// The record right after `record` (which may be the same object as `next`).
template <typename Measure>
bool nextVariableRecord(const BufferView &view, Measure &&measure, const VariableRecord &record,
                        VariableRecord &next) {
  return variableRecordAt(view, measure, record.offset + record.length, next);
}

// Walks the records in order, one variableRecordAt step after the other; `visit(const
// VariableRecord&)` returns false to stop.
template <typename Measure, typename Visit>
void walkVariableRecords(const BufferView &view, Measure &&measure, Visit &&visit) {
  VariableRecord record{};
  for (uint64_t pos = 0; variableRecordAt(view, measure, pos, record) && visit(record);)
    pos = record.offset + record.length;
}

// The first record of the walk that starts beyond buffer offset `prevBufferOffset`; false when
// the walk ends first.
template <typename Measure>
bool findVariableRecordAfter(const BufferView &view, Measure &&measure, uint32_t prevBufferOffset,
                             VariableRecord &found) {
  bool any = false;
  walkVariableRecords(view, measure, [&](const VariableRecord &record) {
    if (bufferOffsetOf(record.offset) <= prevBufferOffset) return true;
    found = record;
    any = true;
    return false;
  });
  return any;
}

// The number of records that next-record locates hand back when each starts from the record found
// last (offset 0 first). Every such locate repeats the same walk from the start, and the offsets
// along the walk only grow, so the k-th locate hands back the k-th record of the walk and the first
// failure comes where the walk ends: one pass counts them.
template <typename Measure>
uint32_t countVariableRecords(const BufferView &view, Measure &&measure) {
  uint32_t count = 0;
  walkVariableRecords(view, measure, [&](const VariableRecord &) {
    ++count;
    return true;
  });
  return count;
}

// The next-record locate of configuration and spare buffers: the standard buffer check, then the
// out-pointers, then the first record beyond buffer offset `prevBufferOffset` with its length.
template <typename Measure>
uint32_t locateNextVariableRecord(const uint8_t *buffer, uint32_t bufferSize, Measure &&measure,
                                  uint32_t prevBufferOffset, const uint8_t **record,
                                  uint32_t *recordLength) {
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  if (record == nullptr || recordLength == nullptr) return DECOD_E_INVALID_PARAM;
  const BufferView view = viewOf(buffer);
  VariableRecord found{};
  if (!findVariableRecordAfter(view, measure, prevBufferOffset, found)) return DECOD_E_NOT_FOUND;
  *record = view.at(found.offset);
  *recordLength = static_cast<uint32_t>(found.length);  // a part of the payload, so it fits
  return DECOD_OK;
}

// The count of configuration and spare buffers: the out-pointer first, then the standard buffer
// check, then the one-pass count.
template <typename Measure>
uint32_t countBufferVariableRecords(const uint8_t *buffer, uint32_t bufferSize, Measure &&measure,
                                    uint32_t *count) {
  if (count == nullptr) return DECOD_E_INVALID_PARAM;
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  *count = countVariableRecords(viewOf(buffer), measure);
  return DECOD_OK;
}

}  // namespace decod
