// SPDX-License-Identifier: MIT
// The steps of the exported walks: one call moves a caller's cursor from one record to the next,
// in O(1), on the first/next steps of each record shape. One step per shape: entries (the owned
// ones), fixed-size records, variable-length records, counted records and counted records with
// items. A family's walk states its constants and calls its shape's step.
//
// A cursor is a record pointer the caller got from the walk or from the family's locate. It is
// never trusted further than the checks here: it must point inside the payload, at the start of
// a record of the shape that lies wholly there, before any byte behind it is read.
#pragma once

#include <cstdint>

#include "decod.h"
#include "frame/buffer.hpp"
#include "frame/counted_records.hpp"
#include "frame/entries.hpp"
#include "frame/fixed_records.hpp"
#include "frame/variable_records.hpp"

namespace decod {

// The payload offset of `cursor`, when it points inside the payload. Compared as addresses, so a
// pointer into another block fails instead of being subtracted.
inline bool cursorOffset(const BufferView &view, const uint8_t *cursor, uint64_t &offset) {
  const auto at = reinterpret_cast<uintptr_t>(cursor);
  const auto start = reinterpret_cast<uintptr_t>(view.payload());
  if (at < start || at - start >= view.payloadLength) return false;
  offset = at - start;
  return true;
}

// ---- entries --------------------------------------------------------------------------------
// The entries that carry an owner index under `rule`, the ones the at-or-above locates can hand
// back; entries without one are passed over (each only once along a whole walk). In this order:
// the standard buffer check, a null cursor pointer, a cursor that is no whole entry.
inline uint32_t stepOwnedEntry(const uint8_t *buffer, uint32_t bufferSize, OwnerRule rule,
                               const uint8_t **cursor) {
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  if (cursor == nullptr) return DECOD_E_INVALID_PARAM;
  const BufferView view = viewOf(buffer);
  Entry entry{};
  bool more = false;
  if (*cursor == nullptr) {
    more = firstEntry(view, entry);
  } else {
    uint64_t offset = 0;
    Entry current{};
    if (!cursorOffset(view, *cursor, offset) || !entryAt(view, offset, current))
      return DECOD_E_INVALID_PARAM;
    more = nextEntry(view, current, entry);
  }
  for (; more; more = nextEntry(view, entry, entry)) {
    uint16_t owner = 0;
    if (!ownerOf(view, entry, rule, owner)) continue;
    *cursor = entry.head;
    return DECOD_OK;
  }
  return DECOD_E_NOT_FOUND;
}

// ---- runs of fixed-size records ------------------------------------------------------------
// The step along a run of `size`-byte records from payload offset `start`, at most `limit` of
// them, once the family's checks have passed and `cursor` is known not to be null: to the first
// whole record for a null *cursor, else to the one after *cursor. DECOD_E_INVALID_PARAM for a
// cursor that is not the start of one of the run's whole records, DECOD_E_NOT_FOUND past the
// last one (a record cut by the payload end is never reached).
inline uint32_t stepFixedRun(const BufferView &view, uint64_t start, uint64_t size, uint64_t limit,
                             const uint8_t **cursor) {
  uint64_t index = 0;
  if (*cursor != nullptr) {
    uint64_t offset = 0;
    if (!cursorOffset(view, *cursor, offset) || offset < start || (offset - start) % size != 0)
      return DECOD_E_INVALID_PARAM;
    index = (offset - start) / size;
    if (index >= limit || !view.holds(offset, size)) return DECOD_E_INVALID_PARAM;
    ++index;
  }
  if (index >= limit) return DECOD_E_NOT_FOUND;
  const uint8_t *next = recordAt(view, start, size, index);
  if (next == nullptr) return DECOD_E_NOT_FOUND;
  *cursor = next;
  return DECOD_OK;
}

// Every whole record from payload offset 0. In this order: the standard buffer check, a null
// cursor pointer, a cursor that is not the start of a whole record.
template <uint64_t Size>
uint32_t stepFixedRecord(const uint8_t *buffer, uint32_t bufferSize, const uint8_t **cursor) {
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  if (cursor == nullptr) return DECOD_E_INVALID_PARAM;
  return stepFixedRun(viewOf(buffer), 0, Size, UINT64_MAX, cursor);
}

// Every record of an exactly counted run from payload offset 0 (the progress and event families).
// In this order: the exact count's checks, a null cursor pointer, a cursor that is not the start
// of a record.
template <uint32_t Size>
uint32_t stepExactRecord(const uint8_t *buffer, uint32_t bufferSize, const uint8_t **cursor) {
  uint32_t n = 0;
  if (const uint32_t rc = countExactRecords(buffer, bufferSize, Size, &n)) return rc;
  if (cursor == nullptr) return DECOD_E_INVALID_PARAM;
  return stepFixedRun(viewOf(buffer), 0, Size, n, cursor);
}

// ---- variable-length records from payload offset 0 -----------------------------------------
// The record after the cursor (the first for a null one), after the family's checks have passed
// and `cursor` is known not to be null: DECOD_E_INVALID_PARAM for a cursor at which the family's
// measure finds no record.
template <typename Measure>
uint32_t nextVariableFromCursor(const BufferView &view, Measure &&measure, const uint8_t *cursor,
                                VariableRecord &next) {
  if (cursor == nullptr)
    return firstVariableRecord(view, measure, next) ? DECOD_OK : DECOD_E_NOT_FOUND;
  uint64_t offset = 0;
  VariableRecord current{};
  if (!cursorOffset(view, cursor, offset) || !variableRecordAt(view, measure, offset, current))
    return DECOD_E_INVALID_PARAM;
  return nextVariableRecord(view, measure, current, next) ? DECOD_OK : DECOD_E_NOT_FOUND;
}

// The step of the families with a next-record locate, with the record's length, in that
// locate's order: the standard buffer check, then the out-pointers.
template <typename Measure>
uint32_t stepVariableRecord(const uint8_t *buffer, uint32_t bufferSize, Measure &&measure,
                            const uint8_t **cursor, uint32_t *recordLength) {
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  if (cursor == nullptr || recordLength == nullptr) return DECOD_E_INVALID_PARAM;
  const BufferView view = viewOf(buffer);
  VariableRecord next{};
  if (const uint32_t rc = nextVariableFromCursor(view, measure, *cursor, next)) return rc;
  *cursor = view.at(next.offset);
  *recordLength = static_cast<uint32_t>(next.length);  // a part of the payload, so it fits
  return DECOD_OK;
}

// The same without a length, for the families located at or above an ID.
template <typename Measure>
uint32_t stepVariableRecord(const uint8_t *buffer, uint32_t bufferSize, Measure &&measure,
                            const uint8_t **cursor) {
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  if (cursor == nullptr) return DECOD_E_INVALID_PARAM;
  const BufferView view = viewOf(buffer);
  VariableRecord next{};
  if (const uint32_t rc = nextVariableFromCursor(view, measure, *cursor, next)) return rc;
  *cursor = view.at(next.offset);
  return DECOD_OK;
}

// ---- counted records -----------------------------------------------------------------------
// The family's locate checks for record 0, in its order; a missing record (no records at all)
// is the end of the walk. On success `n` is the record count.
inline uint32_t checkCountedWalk(const CountedLayout &f, const uint8_t *buffer, uint32_t &n) {
  const uint32_t rc = checkCountedLocate(f, buffer, f.firstNumber, n);
  if (rc == f.missingCode) return DECOD_E_NOT_FOUND;
  return rc;
}

// Fixed-size counted records: each of the N, whatever their port IDs. In this order: the
// family's locate checks, a null cursor pointer, a cursor that is not one of the N records.
inline uint32_t stepCountedRecord(const CountedLayout &f, const uint8_t *buffer,
                                  const uint8_t **cursor) {
  uint32_t n = 0;
  if (const uint32_t rc = checkCountedWalk(f, buffer, n)) return rc;
  if (cursor == nullptr) return DECOD_E_INVALID_PARAM;
  const BufferView view = viewOf(buffer);
  if (*cursor == nullptr) {
    *cursor = firstCountedRecord(f, view);
    return DECOD_OK;
  }
  uint64_t offset = 0;
  if (!cursorOffset(view, *cursor, offset) || offset < f.head) return DECOD_E_INVALID_PARAM;
  const uint64_t index = (offset - f.head) / f.recordSize;
  if ((offset - f.head) % f.recordSize != 0 || index >= n) return DECOD_E_INVALID_PARAM;
  const uint8_t *next = nextCountedRecord(f, *cursor, static_cast<uint32_t>(index), n);
  if (next == nullptr) return DECOD_E_NOT_FOUND;
  *cursor = next;
  return DECOD_OK;
}

// Counted records that carry items: record i + 1 starts where record i ends, so the step needs
// the cursor's index to know where the N records end. Exactly the records the locate by index
// hands back: a record that runs past the payload is the buffer fault that locate reports. In
// this order: the family's locate checks, a null cursor or index pointer, an index not below N or
// a cursor that is no whole record, then the end of the N records.
inline uint32_t stepCountedItemRecord(const CountedLayout &f, const Items &items,
                                      const uint8_t *buffer, const uint8_t **cursor,
                                      uint32_t *index) {
  uint32_t n = 0;
  if (const uint32_t rc = checkCountedWalk(f, buffer, n)) return rc;
  if (cursor == nullptr || index == nullptr) return DECOD_E_INVALID_PARAM;
  const BufferView view = viewOf(buffer);
  uint64_t offset = countedRecordOffset(f, 0);
  uint32_t nextIndex = 0;
  if (*cursor != nullptr) {
    uint64_t at = 0;
    uint64_t size = 0;
    if (*index >= n || !cursorOffset(view, *cursor, at) || at < f.head ||
        !itemRecordAt(view, items, at, size))
      return DECOD_E_INVALID_PARAM;
    if (*index + 1 == n) return DECOD_E_NOT_FOUND;
    offset = at + size;
    nextIndex = *index + 1;
  }
  uint64_t size = 0;
  if (!itemRecordAt(view, items, offset, size)) return DECOD_E_INVALID_BUFFER;
  *cursor = view.at(offset);
  *index = nextIndex;
  return DECOD_OK;
}

}  // namespace decod
