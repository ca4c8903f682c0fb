// SPDX-License-Identifier: MIT
// Entries: keyed, length-prefixed pieces lying back to back from payload offset 0.
//
//   payload offset 0
//   | u16 key | u16 length n | n bytes: u16 owner index, ... | u16 key | u16 length | ...
//   <-------- entry head ----><------ entry payload ----------->
//
// In walked families the entry payload begins with a u16 owner index (controller index, physical
// drive ID). Only an entry that lies wholly inside the payload is ever visited.
#pragma once

#include <cstdint>

#include "frame/buffer.hpp"

namespace decod {

constexpr uint32_t kEntryHeadSize = 4;
// entry offset of the owner index
constexpr uint32_t kOwnerIndexOffset = DECOD_CTRL_INFO_CONTROLLER_OFFSET;
static_assert(kOwnerIndexOffset == DECOD_PHYDRV_INFO_DRIVE_ID_OFFSET);
static_assert(kEntryHeadSize == DECOD_CTRL_INFO_DATA_LENGTH_OFFSET + 2);

struct Entry {
  const uint8_t *head;  // the entry's key field
  uint64_t offset;      // payload offset of the head
  uint16_t key;
  uint16_t length;  // entry payload bytes behind the head
};

// The entry whose head is at payload offset `offset`, when it lies wholly inside the payload.
inline bool entryAt(const BufferView &view, uint64_t offset, Entry &entry) {
  if (offset >= view.payloadLength) return false;
  if (!view.holds(offset, kEntryHeadSize)) return false;
  const uint8_t *head = view.at(offset);
  const uint16_t length = readU16(head + 2);
  if (!view.holds(offset, uint64_t{kEntryHeadSize} + length)) return false;
  entry = Entry{head, offset, readU16(head), length};
  return true;
}

// The first entry of the walk; false when there is none.
inline bool firstEntry(const BufferView &view, Entry &entry) { return entryAt(view, 0, entry); }

// The entry right after `entry` (which may be the same object as `next`); false at the end of the
// walk.
inline bool nextEntry(const BufferView &view, const Entry &entry, Entry &next) {
  return entryAt(view, entry.offset + kEntryHeadSize + uint64_t{entry.length}, next);
}

// The entry walk: the entries from payload offset 0 in order; the first one that would run past
// the end of the payload ends it, so no byte beyond the payload is ever read. `visit(const
// Entry&)` returns true to go on, false to stop.
template <typename Visit>
void walkEntries(const BufferView &view, Visit &&visit) {
  Entry entry{};
  for (bool more = firstEntry(view, entry); more && visit(entry);
       more = nextEntry(view, entry, entry)) {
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

}  // namespace decod
