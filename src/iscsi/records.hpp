// SPDX-License-Identifier: MIT
// The iSCSI count-and-locate pattern, shared by every counted iSCSI buffer.
//
// An iSCSI buffer carries no buffer size: its functions trust the payload length in the header
// and compare it with their own layout. The payload begins with a head that holds the record
// count N, followed by N records. Each family states its layout and its codes in a Family below;
// the counting and locating steps are written once here. All size arithmetic is done in 64 bits,
// so that a 32-bit count times a record size can never wrap into a length that passes.
#pragma once

#include <cstdint>

#include "decod.h"
#include "frame/buffer.hpp"

namespace decod::iscsi {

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

struct Family {
  uint32_t countOffset;   // buffer offset of the record count N
  uint32_t countWidth;    // N is 2 or 4 bytes wide
  uint32_t head;          // H: payload bytes in front of record 0
  uint32_t recordSize;    // S: the record size; the smallest one where records vary in size
  uint32_t countMinimum;  // payload length the count needs: room for the head and one record
  CheckOrder order;
  uint32_t firstNumber;   // the number a locate by index gives record 0 (0, or 1 for CHAP)
  uint32_t missingCode;   // no record to hand back: N = 0, or an index not below N
  uint32_t noMatchCode;   // a search by port ID that no record matches
  uint32_t portIdOffset;  // record offset of the u16 port ID, in families searched by port ID
};

// The layout facts every family must satisfy; each family asserts them on its constants.
constexpr bool wellFormed(const Family &f) {
  return (f.countWidth == 2 || f.countWidth == 4) && f.countOffset >= kHeaderSize &&
         f.countOffset + f.countWidth <= kHeaderSize + f.head &&
         f.countMinimum == f.head + f.recordSize && f.portIdOffset + 2 <= f.recordSize;
}

// Reads an unsigned field of 1, 2 or 4 bytes.
inline uint32_t readField(const uint8_t *p, uint32_t width) {
  if (width == 1) return p[0];
  if (width == 2) return readU16(p);
  return readU32(p);
}

// The counting steps: the count is 0 unless the buffer is there and its payload holds the head
// and at least one record; only then is N read (zero-extended to 32 bits).
inline uint32_t countRecords(const Family &f, const uint8_t *buffer, uint32_t *count) {
  *count = 0;
  if (buffer == nullptr) return DECOD_E_INVALID_BUFFER;
  if (payloadLengthOf(buffer) < f.countMinimum) return DECOD_E_INVALID_BUFFER;
  *count = readField(buffer + f.countOffset, f.countWidth);
  return DECOD_OK;
}

// True when the payload holds the head and n records of size S.
inline bool holdsRecords(const Family &f, const uint8_t *buffer, uint32_t n) {
  return uint64_t{payloadLengthOf(buffer)} >= uint64_t{f.head} + uint64_t{f.recordSize} * n;
}

// The checks a locate makes before it touches a record, in the family's order. `number` names
// the record wanted (from firstNumber); a search by port ID passes firstNumber, as it needs at
// least record 0. On success `n` is the record count and the payload holds H + S × n bytes.
inline uint32_t checkLocate(const Family &f, const uint8_t *buffer, uint32_t number, uint32_t &n) {
  uint32_t count = 0;
  const uint32_t counted = countRecords(f, buffer, &count);  // a failed count leaves N at 0
  const bool missing = number < f.firstNumber || number - f.firstNumber >= count;
  switch (f.order) {
    case CheckOrder::BufferFirst:
      if (buffer == nullptr) return DECOD_E_INVALID_BUFFER;
      if (!holdsRecords(f, buffer, count)) return DECOD_E_INVALID_BUFFER;
      if (missing) return f.missingCode;
      break;
    case CheckOrder::NotFoundFirst:
      if (missing) return f.missingCode;
      if (!holdsRecords(f, buffer, count)) return DECOD_E_INVALID_BUFFER;
      break;
    case CheckOrder::CountFirst:
      if (counted != DECOD_OK) return counted;
      if (!holdsRecords(f, buffer, count)) return DECOD_E_INVALID_BUFFER;
      if (missing) return f.missingCode;
      break;
  }
  n = count;
  return DECOD_OK;
}

// Payload offset of fixed-size record i.
constexpr uint64_t recordOffset(const Family &f, uint64_t i) {
  return f.head + uint64_t{f.recordSize} * i;
}

// The first of the N records, in buffer order, whose u16 port ID, zero-extended, equals portId:
// a port ID above 0xFFFF matches nothing.
inline uint32_t locateByPortId(const Family &f, const uint8_t *buffer, uint32_t portId,
                               const uint8_t **record) {
  uint32_t n = 0;
  if (const uint32_t rc = checkLocate(f, buffer, f.firstNumber, n)) return rc;
  const BufferView view = viewOf(buffer);
  for (uint32_t i = 0; i < n; ++i) {  // every one of the n records lies in the payload
    const uint8_t *candidate = view.at(recordOffset(f, i));
    if (uint32_t{readU16(candidate + f.portIdOffset)} == portId) {
      *record = candidate;
      return DECOD_OK;
    }
  }
  return f.noMatchCode;
}

// The fixed-size record with the given number (record 0 has firstNumber).
inline uint32_t locateByNumber(const Family &f, const uint8_t *buffer, uint32_t number,
                               const uint8_t **record) {
  uint32_t n = 0;
  if (const uint32_t rc = checkLocate(f, buffer, number, n)) return rc;
  *record = viewOf(buffer).at(recordOffset(f, number - f.firstNumber));
  return DECOD_OK;
}

// Records that carry a count m of items behind a fixed part: one measures
// fixedSize + itemSize × max(1, m) bytes, so even an empty one has room for one item.
struct Items {
  uint32_t countOffset;  // record offset of m
  uint32_t countWidth;   // m is 1 or 4 bytes wide
  uint32_t fixedSize;    // bytes in front of the items
  uint32_t itemSize;
};

constexpr bool fits(const Family &f, const Items &items) {
  return (items.countWidth == 1 || items.countWidth == 4) &&
         items.countOffset + items.countWidth <= items.fixedSize &&
         items.fixedSize + items.itemSize == f.recordSize && f.firstNumber == 0;
}

// The variable-size record with the given index, reached by walking the records before it. The
// payload test of checkLocate counts every record at its smallest size, so the walk checks each
// record itself: its m is read only once its fixed part lies in the payload, and a record whose
// items would run past the payload means the buffer cannot hold what its counts claim. That
// holds for the record handed back too, so the caller may read all of its items.
inline uint32_t locateVariable(const Family &f, const Items &items, const uint8_t *buffer,
                               uint32_t index, const uint8_t **record) {
  uint32_t n = 0;
  if (const uint32_t rc = checkLocate(f, buffer, index, n)) return rc;
  const BufferView view = viewOf(buffer);
  uint64_t offset = f.head;
  for (uint32_t i = 0;; ++i) {
    if (!view.holds(offset, items.fixedSize)) return DECOD_E_INVALID_BUFFER;
    const uint64_t m = readField(view.at(offset + items.countOffset), items.countWidth);
    const uint64_t size = items.fixedSize + uint64_t{items.itemSize} * (m == 0 ? 1 : m);
    if (!view.holds(offset, size)) return DECOD_E_INVALID_BUFFER;
    if (i == index) {
      *record = view.at(offset);
      return DECOD_OK;
    }
    offset += size;
  }
}

}  // namespace decod::iscsi
