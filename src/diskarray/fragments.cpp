// SPDX-License-Identifier: MIT
// The free-space fragment map of a disk array: one list of byte ranges, free alike on every member
// drive, carved out of the usable area by the extents of the array's logical drives.
#include "decod.h"
#include "diskarray/config_walk.hpp"

using namespace decod;

namespace {

// Fragment table (520 bytes, the caller's): u32 count at 0, bytes 4-7 left alone, then 32 slots of
// a u64 start and a u64 length, both in bytes.
constexpr size_t kTableSize = DECOD_FRAGMENT_TABLE_SIZE;
constexpr uint32_t kMaxFragments = DECOD_MAX_FRAGMENTS;
constexpr uint32_t kFirstSlot = DECOD_FRAGMENT_TABLE_START_OFFSET;
constexpr uint32_t kSlotSize = 16;
static_assert(kSlotSize == DECOD_FRAGMENT_TABLE_START_STRIDE);
constexpr uint32_t kLengthInSlot = 8;
static_assert(kFirstSlot + kLengthInSlot == DECOD_FRAGMENT_TABLE_LENGTH_OFFSET);
// A free piece shorter than this is never kept (the whole usable area, before any carving, is).
constexpr uint64_t kMinFragment = 0x400000;

// A view of a fragment table that reads and writes its little-endian fields in place.
class FragmentTable {
 public:
  explicit FragmentTable(uint8_t *table) : table_(table) {}

  uint32_t count() const { return readU32(table_); }
  uint64_t start(uint32_t i) const { return readU64(slot(i)); }
  uint64_t length(uint32_t i) const { return readU64(slot(i) + kLengthInSlot); }
  uint64_t end(uint32_t i) const { return start(i) + length(i); }

  void setCount(uint32_t count) { writeU32(table_, count); }
  void set(uint32_t i, uint64_t start, uint64_t length) {
    writeU64(slot(i), start);
    writeU64(slot(i) + kLengthInSlot, length);
  }

  // Moves every fragment after `i` down one place. The caller makes sure `i` is below the count
  // and the count at most 32.
  void remove(uint32_t i) {
    const uint32_t n = count();
    for (uint32_t j = i; j + 1 < n; ++j) set(j, start(j + 1), length(j + 1));
    setCount(n - 1);
  }

  // Moves the fragments from `i` on up one place and puts the new one at `i`. The caller makes sure
  // the count is below 32.
  void insert(uint32_t i, uint64_t start, uint64_t length) {
    const uint32_t n = count();
    for (uint32_t j = n; j > i; --j) set(j, this->start(j - 1), this->length(j - 1));
    set(i, start, length);
    setCount(n + 1);
  }

 private:
  uint8_t *slot(uint32_t i) const { return table_ + kFirstSlot + kSlotSize * i; }
  uint8_t *table_;
};

// Takes the extent [s, s + l) out of the first fragment that holds all of it; an extent that no
// fragment holds changes nothing. The fit is tested without forming s + l, so an extent whose
// end would pass 2^64 fits nowhere.
void carve(FragmentTable &table, uint64_t s, uint64_t l) {
  const uint32_t n = table.count();
  uint32_t i = 0;
  while (i < n && !(table.start(i) <= s && s < table.end(i) && l <= table.end(i) - s)) ++i;
  if (i == n) return;
  const uint64_t start = table.start(i);
  const uint64_t length = table.length(i);
  const uint64_t end = start + length;
  const uint64_t e = s + l;
  if (s == start && l == length) {
    table.remove(i);
    return;
  }
  if (s == start) {
    table.set(i, e, length - l);
  } else if (e == end) {
    table.set(i, start, length - l);
  } else {
    // Strictly inside: the fragment keeps its front, and the piece behind the extent goes right
    // after it, so the table stays in ascending order of start whatever order the extents come in.
    table.set(i, start, s - start);
    if (end - e >= kMinFragment && n < kMaxFragments) table.insert(i + 1, e, end - e);
  }
  if (table.length(i) < kMinFragment) table.remove(i);
}

// Fills `table` with the free space of the array: the usable area (the smallest configurable
// capacity among the members) less every logical drive's extent, in walk order. Only the drive
// entries and logical drive records inside the record length are read.
void buildFragments(const uint8_t *arrayRecord, uint32_t recordLength, FragmentTable &table) {
  const uint64_t usable =
      cfg::smallestConfigurableSectors(arrayRecord, recordLength) * cfg::kSectorSize;
  table.setCount(1);
  table.set(0, 0, usable);
  cfg::walkLogDrives(arrayRecord, recordLength, [&](const uint8_t *ld, uint64_t) {
    carve(table, readU64(ld + cfg::kExtentStartOffset) * cfg::kSectorSize,
          readU64(ld + cfg::kExtentSizeOffset) * cfg::kSectorSize);
    return true;
  });
}

// The number of member drives, which the free space is spread over; a record too short to hold its
// counts has none (and no free space either).
uint64_t membersOf(const uint8_t *arrayRecord, uint32_t recordLength) {
  return recordLength < cfg::kMinRecordSize ? 0 : cfg::numDrives(arrayRecord);
}

}  // namespace

extern "C" {

// The walk of logical drive records only ever ends by finding no further record, so building the
// table always succeeds.
uint32_t decod_getDiskArrayFreeFragments(const uint8_t *arrayRecord, uint32_t recordLength,
                                         uint8_t *fragments) {
  FragmentTable table(fragments);
  buildFragments(arrayRecord, recordLength, table);
  return DECOD_OK;
}

void decod_removeFragment(uint8_t *fragments, uint32_t index) {
  FragmentTable table(fragments);
  // A count above 32 is not a table this library made: moving its "fragments" would write past
  // the 520 bytes, so it is left as it is.
  if (table.count() > kMaxFragments || index >= table.count()) return;
  table.remove(index);
}

uint32_t decod_getDiskArrayAvailableSize(const uint8_t *arrayRecord, uint32_t recordLength,
                                         uint64_t *size) {
  uint8_t own[kTableSize] = {};
  FragmentTable table(own);
  buildFragments(arrayRecord, recordLength, table);
  uint64_t free = 0;
  for (uint32_t i = 0; i < table.count(); ++i) free += table.length(i);
  *size = membersOf(arrayRecord, recordLength) * free;
  return DECOD_OK;
}

uint32_t decod_getDiskArrayMaxSupportedSize(const uint8_t *arrayRecord, uint32_t recordLength,
                                            uint64_t *size) {
  uint8_t own[kTableSize] = {};
  FragmentTable table(own);
  buildFragments(arrayRecord, recordLength, table);
  uint64_t largest = 0;
  for (uint32_t i = 0; i < table.count(); ++i)
    if (table.length(i) > largest) largest = table.length(i);
  *size = membersOf(arrayRecord, recordLength) * largest;
  return DECOD_OK;
}

}  // extern "C"
