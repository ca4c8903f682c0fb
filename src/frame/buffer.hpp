// SPDX-License-Identifier: MIT
// The frame every buffer family stands on: little-endian readers, the API buffer view, the
// standard buffer check and the entry walk. Internal to the library; nothing here is exported.
#pragma once

#include <cstddef>
#include <cstdint>

#include "decod.h"

namespace decod {

// ---- little-endian readers ----------------------------------------------------------------
// Fields in API buffers may start at any byte, so they are assembled byte by byte: no alignment
// is assumed and the host's byte order does not matter.

inline uint16_t readU16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

inline uint32_t readU32(const uint8_t *p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline uint64_t readU64(const uint8_t *p) {
  return static_cast<uint64_t>(readU32(p)) | (static_cast<uint64_t>(readU32(p + 4)) << 32);
}

// ---- the API buffer -----------------------------------------------------------------------

constexpr uint32_t kHeaderSize = 64;           // buffer header in front of every payload
constexpr uint32_t kPayloadLengthOffset = 36;  // the one header field the library reads

// A view of one API buffer. Offsets handed to its members are payload offsets (0 is buffer
// offset 64) and are computed in 64 bits, so offset + length never wraps.
struct BufferView {
  const uint8_t *base;     // first byte of the buffer (of its header)
  uint32_t payloadLength;  // as the header says; trusted only after the family's own checks

  const uint8_t *payload() const { return base + kHeaderSize; }
  const uint8_t *at(uint64_t offset) const { return payload() + offset; }

  // True when the bytes [offset, offset + length) lie wholly inside the payload.
  bool holds(uint64_t offset, uint64_t length) const {
    return offset <= payloadLength && length <= payloadLength - offset;
  }
};

// Reads the payload length of a buffer whose first 64 bytes the caller may read.
inline uint32_t payloadLengthOf(const uint8_t *buffer) {
  return readU32(buffer + kPayloadLengthOffset);
}

inline BufferView viewOf(const uint8_t *buffer) {
  return BufferView{buffer, payloadLengthOf(buffer)};
}

// The standard buffer check, in this order: a null buffer, a buffer smaller than its header, a
// payload that would not fit in the caller's buffer. A size of exactly 64 + payload length passes.
inline uint32_t checkBuffer(const uint8_t *buffer, uint32_t bufferSize) {
  if (buffer == nullptr) return DECOD_E_INVALID_PARAM;
  if (bufferSize < kHeaderSize) return DECOD_E_INVALID_BUFFER;
  if (payloadLengthOf(buffer) > bufferSize - kHeaderSize) return DECOD_E_INVALID_BUFFER;
  return DECOD_OK;
}

// ---- entries ------------------------------------------------------------------------------
// An entry is a u16 key, a u16 length and `length` bytes of entry payload that, in walked
// families, begins with a u16 owner index (controller index, physical drive ID).

constexpr uint32_t kEntryHeadSize = 4;
constexpr uint32_t kOwnerIndexOffset = 4;

struct Entry {
  const uint8_t *head;  // the entry's key field
  uint64_t offset;      // payload offset of the head
  uint16_t key;
  uint16_t length;  // entry payload bytes behind the head
};

// The entry walk: entries follow one another from payload offset 0 without gaps. Only an entry
// that lies wholly inside the payload is visited; the first one that would run past the end of
// the payload ends the walk, so no byte beyond the payload is ever read. `visit(const Entry&)`
// returns true to go on, false to stop.
template <typename Visit>
void walkEntries(const BufferView &view, Visit &&visit) {
  uint64_t offset = 0;
  while (offset < view.payloadLength) {
    if (!view.holds(offset, kEntryHeadSize)) return;
    const uint8_t *head = view.at(offset);
    const Entry entry{head, offset, readU16(head), readU16(head + 2)};
    if (!view.holds(offset, uint64_t{kEntryHeadSize} + entry.length)) return;
    if (!visit(entry)) return;
    offset += kEntryHeadSize + uint64_t{entry.length};
  }
}

// Which entries carry an owner index of their own. Controller entries lose theirs only when
// empty (a one-byte entry still has the index read across its end, as long as both bytes lie in
// the payload); physical drive entries need the two index bytes inside the entry itself.
enum class OwnerRule { NonEmpty, WholeIndex };

// Reads the owner index of `entry` into `owner` when the entry has one under `rule`.
inline bool ownerOf(const BufferView &view, const Entry &entry, OwnerRule rule, uint16_t &owner) {
  if (entry.length < (rule == OwnerRule::NonEmpty ? 1u : 2u)) return false;
  if (!view.holds(entry.offset + kOwnerIndexOffset, 2)) return false;
  owner = readU16(entry.head + kOwnerIndexOffset);
  return true;
}

// Number of runs of equal consecutive owner indices among the entries that have one. The last
// owner seen starts at 0xFFFF, so leading entries of owner 0xFFFF are not counted.
inline uint32_t countOwnerRuns(const BufferView &view, OwnerRule rule) {
  uint32_t count = 0;
  uint16_t last = 0xFFFF;
  walkEntries(view, [&](const Entry &entry) {
    uint16_t owner = 0;
    if (ownerOf(view, entry, rule, owner) && owner != last) {
      ++count;
      last = owner;
    }
    return true;
  });
  return count;
}

// The head of the first entry with `key` whose owner index is at or above `owner`, or null.
inline const uint8_t *findEntryAtOrAbove(const BufferView &view, OwnerRule rule, uint16_t owner,
                                         uint16_t key) {
  const uint8_t *found = nullptr;
  walkEntries(view, [&](const Entry &entry) {
    uint16_t entryOwner = 0;
    if (entry.key == key && ownerOf(view, entry, rule, entryOwner) && entryOwner >= owner) {
      found = entry.head;
      return false;
    }
    return true;
  });
  return found;
}

// ---- fixed-size records -------------------------------------------------------------------

// Pointer to record `index` of a run of `size`-byte records that starts at payload offset
// `start`, or null when that record does not lie wholly inside the payload.
inline const uint8_t *recordAt(const BufferView &view, uint64_t start, uint64_t size,
                               uint64_t index) {
  const uint64_t offset = start + index * size;
  if (!view.holds(offset, size)) return nullptr;
  return view.at(offset);
}

// The fixed-stride walk over a run of `Size`-byte records from payload offset `start`, in buffer
// order and only whole ones: trailing bytes that do not fill a record are never read.
// `visit(record)` returns false to stop.
template <uint64_t Size, typename Visit>
void walkWholeRecords(const BufferView &view, uint64_t start, Visit &&visit) {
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
const uint8_t *findRecordAtOrAbove(const BufferView &view, uint64_t start, uint16_t id) {
  static_assert(Size >= 2, "a record must hold its identifier");
  const uint8_t *found = nullptr;
  walkWholeRecords<Size>(view, start, [&](const uint8_t *record) {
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
uint32_t locateRecordAtOrAbove(const uint8_t *buffer, uint32_t bufferSize, uint16_t id,
                               uint32_t notFound, const uint8_t **record) {
  if (const uint32_t rc = checkBuffer(buffer, bufferSize)) return rc;
  const uint8_t *found = findRecordAtOrAbove<Size>(viewOf(buffer), 0, id);
  if (found == nullptr) return notFound;
  *record = found;
  return DECOD_OK;
}

}  // namespace decod
