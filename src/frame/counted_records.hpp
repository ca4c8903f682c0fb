// SPDX-License-Identifier: MIT
// Counted records: a head that holds the record count N, then N records.
//
//   payload offset 0            H          H + S        H + 2S             H + S × N
//   | head, N at countBufferOffset | record 0 | record 1 | ... | record N-1 |
//
// Buffers of this shape carry no buffer size: their functions trust the payload length in the
// header and compare it with their own layout (the iSCSI families, transition drives, missing
// drives). Each family states its layout and its codes in a CountedLayout; the counting and
// locating steps are written once here. All size arithmetic is done in 64 bits, so that a 32-bit
// count times a record size can never wrap into a length that passes.
#pragma once

#include <cstdint>

#include "decod.h"
#include "frame/buffer.hpp"

namespace decod {

// Which test a locate makes first. The families differ here, and callers see the difference in
// the codes a broken or empty buffer yields.
enum class CheckOrder {
  // A null buffer, then a payload too short for H + S × N, then the not-found test.
  BufferFirst,
  // The not-found test, then a payload too short for H + S × N. A null buffer or a failed count
  // leaves N at 0, so both end in the family's not-found code.
  NotFoundFirst,
  // A failing count is passed back, then a payload too short for H + S × N, then the not-found
  // test.
  CountFirst,
};

// The record offset that stands for "not searched by port ID".
constexpr uint32_t kNotSearched = UINT32_MAX;

// A family's layout and codes, written with named setters so that no field can be misplaced:
//   constexpr CountedLayout kX =
//       CountedLayout{}.countAt(64, 2).headOf(8).recordsOf(264).checkedIn(CheckOrder::BufferFirst);
struct CountedLayout {
  uint32_t countBufferOffset = 0;  // buffer offset of the record count N
  uint32_t countWidth = 0;         // N is 2 or 4 bytes wide
  uint32_t head = 0;               // H: payload bytes in front of record 0
  uint32_t recordSize = 0;         // S: the record size; the smallest one where records vary
  CheckOrder order = CheckOrder::BufferFirst;  // families without a locate keep the default
  uint32_t firstNumber = 0;                    // what a locate by number calls record 0
  uint32_t missingCode = DECOD_E_NOT_FOUND;    // no record to hand back: N = 0, or out of range
  uint32_t noMatchCode = DECOD_E_NOT_FOUND;    // a search by port ID that no record matches
  uint32_t portIdRecordOffset = kNotSearched;  // record offset of the u16 port ID

  // A copy with one field set: what every setter below comes down to.
  template <typename Field>
  constexpr CountedLayout with(Field CountedLayout::*field, Field value) const {
    CountedLayout copy = *this;
    copy.*field = value;
    return copy;
  }

  constexpr CountedLayout countAt(uint32_t bufferOffset, uint32_t width) const {
    return with(&CountedLayout::countBufferOffset, bufferOffset)
        .with(&CountedLayout::countWidth, width);
  }
  constexpr CountedLayout headOf(uint32_t bytes) const { return with(&CountedLayout::head, bytes); }
  constexpr CountedLayout recordsOf(uint32_t bytes) const {
    return with(&CountedLayout::recordSize, bytes);
  }
  constexpr CountedLayout checkedIn(CheckOrder o) const { return with(&CountedLayout::order, o); }
  constexpr CountedLayout numberedFrom(uint32_t number) const {
    return with(&CountedLayout::firstNumber, number);
  }
  constexpr CountedLayout missingIs(uint32_t code) const {
    return with(&CountedLayout::missingCode, code);
  }
  constexpr CountedLayout noMatchIs(uint32_t code) const {
    return with(&CountedLayout::noMatchCode, code);
  }
  constexpr CountedLayout portIdAt(uint32_t recordOffset) const {
    return with(&CountedLayout::portIdRecordOffset, recordOffset);
  }

  // The payload length the count needs: room for the head and one record.
  constexpr uint64_t countMinimum() const { return uint64_t{head} + recordSize; }
  constexpr bool searchedByPortId() const { return portIdRecordOffset != kNotSearched; }
};

// The layout facts every family must satisfy; each family asserts them on its constants.
constexpr bool wellFormed(const CountedLayout &f) {
  return (f.countWidth == 2 || f.countWidth == 4) && f.countBufferOffset >= kHeaderSize &&
         f.countBufferOffset + f.countWidth <= kHeaderSize + f.head && f.recordSize > 0 &&
         (!f.searchedByPortId() || f.portIdRecordOffset + 2 <= f.recordSize);
}

// The counting steps: the count is 0 unless the buffer is there and its payload holds the head
// and at least one record; only then is N read (zero-extended to 32 bits).
inline uint32_t readRecordCount(const CountedLayout &f, const uint8_t *buffer, uint32_t *count) {
  *count = 0;
  if (buffer == nullptr) return DECOD_E_INVALID_BUFFER;
  if (payloadLengthOf(buffer) < f.countMinimum()) return DECOD_E_INVALID_BUFFER;
  *count = readField(buffer + f.countBufferOffset, f.countWidth);
  return DECOD_OK;
}

// True when the payload holds the head and n records of size S.
inline bool holdsCountedRecords(const CountedLayout &f, const uint8_t *buffer, uint32_t n) {
  return uint64_t{payloadLengthOf(buffer)} >= uint64_t{f.head} + uint64_t{f.recordSize} * n;
}

// The checks a locate makes before it touches a record, in the family's order. `number` names
// the record wanted (from firstNumber); a search by port ID passes firstNumber, as it needs at
// least record 0. On success `n` is the record count and the payload holds H + S × n bytes.
inline uint32_t checkCountedLocate(const CountedLayout &f, const uint8_t *buffer, uint32_t number,
                                   uint32_t &n) {
  uint32_t count = 0;
  const uint32_t counted = readRecordCount(f, buffer, &count);  // a failure leaves N at 0
  const bool missing = number < f.firstNumber || number - f.firstNumber >= count;
  switch (f.order) {
    case CheckOrder::BufferFirst:
      if (buffer == nullptr) return DECOD_E_INVALID_BUFFER;
      if (!holdsCountedRecords(f, buffer, count)) return DECOD_E_INVALID_BUFFER;
      if (missing) return f.missingCode;
      break;
    case CheckOrder::NotFoundFirst:
      if (missing) return f.missingCode;
      if (!holdsCountedRecords(f, buffer, count)) return DECOD_E_INVALID_BUFFER;
      break;
    case CheckOrder::CountFirst:
      if (counted != DECOD_OK) return counted;
      if (!holdsCountedRecords(f, buffer, count)) return DECOD_E_INVALID_BUFFER;
      if (missing) return f.missingCode;
      break;
  }
  n = count;
  return DECOD_OK;
}

// Payload offset of fixed-size record i.
constexpr uint64_t countedRecordOffset(const CountedLayout &f, uint64_t i) {
  return f.head + uint64_t{f.recordSize} * i;
}

// The first record and the record after `record`, once checkCountedLocate has passed with count
// n: every one of the n records lies in the payload, so a step is a pointer move. `next` gives
// null past record n - 1 (`index` is the index of `record`).
inline const uint8_t *firstCountedRecord(const CountedLayout &f, const BufferView &view) {
  return view.at(countedRecordOffset(f, 0));
}
inline const uint8_t *nextCountedRecord(const CountedLayout &f, const uint8_t *record,
                                        uint32_t index, uint32_t n) {
  return index + 1 < n ? record + f.recordSize : nullptr;
}

// The first of the N records, in buffer order, whose u16 port ID, zero-extended, equals portId:
// a port ID above 0xFFFF matches nothing.
inline uint32_t locateCountedByPortId(const CountedLayout &f, const uint8_t *buffer,
                                      uint32_t portId, const uint8_t **record) {
  uint32_t n = 0;
  if (const uint32_t rc = checkCountedLocate(f, buffer, f.firstNumber, n)) return rc;
  if (n == 0) return f.noMatchCode;
  const uint8_t *candidate = firstCountedRecord(f, viewOf(buffer));
  for (uint32_t i = 0; candidate != nullptr; candidate = nextCountedRecord(f, candidate, i++, n)) {
    if (uint32_t{readU16(candidate + f.portIdRecordOffset)} == portId) {
      *record = candidate;
      return DECOD_OK;
    }
  }
  return f.noMatchCode;
}

// The fixed-size record with the given number (record 0 has firstNumber).
inline uint32_t locateCountedRecord(const CountedLayout &f, const uint8_t *buffer, uint32_t number,
                                    const uint8_t **record) {
  uint32_t n = 0;
  if (const uint32_t rc = checkCountedLocate(f, buffer, number, n)) return rc;
  *record = viewOf(buffer).at(countedRecordOffset(f, number - f.firstNumber));
  return DECOD_OK;
}

// Records that carry a count m of items behind a fixed part: one measures
// fixedSize + itemSize × max(1, m) bytes, so even an empty one has room for one item.
//
//   record offset 0          countRecordOffset        fixedSize
//   | fixed part ...       | m |  ...              | item 0 | item 1 | ... | item max(1,m)-1 |
// Written with named setters like the layout: Items{}.countAt(258, 1).fixedPartOf(264).itemsOf(8).
struct Items {
  uint32_t countRecordOffset = 0;  // record offset of m
  uint32_t countWidth = 0;         // m is 1 or 4 bytes wide
  uint32_t fixedSize = 0;          // bytes in front of the items
  uint32_t itemSize = 0;

  template <typename Field>
  constexpr Items with(Field Items::*field, Field value) const {
    Items copy = *this;
    copy.*field = value;
    return copy;
  }

  constexpr Items countAt(uint32_t recordOffset, uint32_t width) const {
    return with(&Items::countRecordOffset, recordOffset).with(&Items::countWidth, width);
  }
  constexpr Items fixedPartOf(uint32_t bytes) const { return with(&Items::fixedSize, bytes); }
  constexpr Items itemsOf(uint32_t bytes) const { return with(&Items::itemSize, bytes); }
};

constexpr bool fits(const CountedLayout &f, const Items &items) {
  return (items.countWidth == 1 || items.countWidth == 4) &&
         items.countRecordOffset + items.countWidth <= items.fixedSize &&
         items.fixedSize + items.itemSize == f.recordSize && f.firstNumber == 0;
}

// The size of the item-carrying record at payload offset `offset`, when the record lies wholly in
// the payload: its m is read only once its fixed part lies there. The step to the next record is
// offset + size.
inline bool itemRecordAt(const BufferView &view, const Items &items, uint64_t offset,
                         uint64_t &size) {
  if (!view.holds(offset, items.fixedSize)) return false;
  const uint64_t m = readField(view.at(offset + items.countRecordOffset), items.countWidth);
  size = items.fixedSize + uint64_t{items.itemSize} * (m == 0 ? 1 : m);
  return view.holds(offset, size);
}

// The variable-size record with the given index, reached by walking the records before it. The
// payload test of checkCountedLocate counts every record at its smallest size, so the walk checks
// each record itself; a record whose items would run past the payload means the buffer cannot
// hold what its counts claim. That holds for the record handed back too, so the caller may read
// all of its items.
inline uint32_t locateCountedItemRecord(const CountedLayout &f, const Items &items,
                                        const uint8_t *buffer, uint32_t index,
                                        const uint8_t **record) {
  uint32_t n = 0;
  if (const uint32_t rc = checkCountedLocate(f, buffer, index, n)) return rc;
  const BufferView view = viewOf(buffer);
  uint64_t offset = countedRecordOffset(f, 0);
  for (uint32_t i = 0;; ++i) {
    uint64_t size = 0;
    if (!itemRecordAt(view, items, offset, size)) return DECOD_E_INVALID_BUFFER;
    if (i == index) {
      *record = view.at(offset);
      return DECOD_OK;
    }
    offset += size;
  }
}

}  // namespace decod
