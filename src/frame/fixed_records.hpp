// SPDX-License-Identifier: MIT
// Fixed-size records: a run of records of one size S from a payload offset `start` on.
//
//   payload offset start    start + S        start + 2S                 L
//   | record 0 (S bytes) | record 1       | ...  | trailing bytes < S |
//
// Two readings of the trailing bytes exist, and each function says which it takes: the walks skip
// a trailing partial record (it is never read), the exact count rejects a payload that is not a
// whole number of records.
#pragma once

#include <cstdint>

#include "decod.h"
#include "frame/buffer.hpp"

namespace decod {

// Pointer to record `index` of a run of `size`-byte records that starts at payload offset
// `start`, or null when that record does not lie wholly inside the payload.
inline const uint8_t *recordAt(const BufferView &view, uint64_t start, uint64_t size,
                               uint64_t index) {
  const uint64_t offset = start + index * size;
  if (!view.holds(offset, size)) return nullptr;
  return view.at(offset);
}

// The first record of the run, or null when not even one lies in the payload.
inline const uint8_t *firstFixedRecord(const BufferView &view, uint64_t start, uint64_t size) {
  return recordAt(view, start, size, 0);
}

// The record right after `record` (a record of the same run), or null at the end of the run.
inline const uint8_t *nextFixedRecord(const BufferView &view, const uint8_t *record,
                                      uint64_t size) {
  const uint64_t offset = static_cast<uint64_t>(record - view.payload()) + size;
  if (!view.holds(offset, size)) return nullptr;
  return view.at(offset);
}

// The walk over the whole `Size`-byte records from payload offset `start`, in buffer order; a
// trailing partial record is skipped, never read. `visit(record)` returns false to stop.
template <uint64_t Size, typename Visit>
void walkFixedRecords(const BufferView &view, uint64_t start, Visit &&visit) {
  if (start > view.payloadLength) return;
  // The payload length fixes how many whole records there are: counted once, the loop itself
  // needs no bound test beyond its index.
  const uint64_t count = (view.payloadLength - start) / Size;
  const uint8_t *record = view.at(start);
  for (uint64_t index = 0; index < count; ++index, record += Size)
    if (!visit(record)) return;
}

// The first of a run of `Size`-byte records, from payload offset `start` on, whose u16
// identifier at record offset 0 is at or above `id`, or null.
template <uint64_t Size>
const uint8_t *findFixedRecordAtOrAbove(const BufferView &view, uint64_t start, uint16_t id) {
  static_assert(Size >= 2, "a record must hold its identifier");
  const uint8_t *found = nullptr;
  walkFixedRecords<Size>(view, start, [&](const uint8_t *record) {
    if (readU16(record) < id) return true;
    found = record;
    return false;
  });
  return found;
}

// The locate of the fixed-record families whose records begin with their u16 identifier at
// payload offset 0: the standard buffer check, then the first whole record whose identifier is at
// or above `id`; `notFound` is the family's code for no such record.
template <uint64_t Size>
uint32_t locateFixedRecordAtOrAbove(const uint8_t *buffer, uint32_t bufferSize, uint16_t id,
                                    uint32_t notFound, const uint8_t **record) {
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  const uint8_t *found = findFixedRecordAtOrAbove<Size>(viewOf(buffer), 0, id);
  if (found == nullptr) return notFound;
  *record = found;
  return DECOD_OK;
}

// The exact count of a payload that is a run of `recordSize`-byte records from payload offset 0,
// as the progress and event families take it: they take the caller's buffer size but report a
// buffer too small for its payload as a short buffer, not through the standard buffer check. In
// this order: a null buffer (there is no payload to count), a buffer size below 64 + payload
// length, a payload that is not a whole number of records. `count` is written only on success.
inline uint32_t countExactRecords(const uint8_t *buffer, uint32_t bufferSize, uint32_t recordSize,
                                  uint32_t *count) {
  if (buffer == nullptr) return DECOD_E_INVALID_BUFFER;
  // No payload length fits in a buffer smaller than its header, so the length field, which may
  // lie beyond such a buffer, is not read.
  if (bufferSize < kHeaderSize) return DECOD_E_SHORT_BUFFER;
  const uint32_t payloadLength = payloadLengthOf(buffer);
  if (uint64_t{kHeaderSize} + payloadLength > bufferSize) return DECOD_E_SHORT_BUFFER;
  if (payloadLength % recordSize != 0) return DECOD_E_INVALID_BUFFER;
  *count = payloadLength / recordSize;
  return DECOD_OK;
}

}  // namespace decod
