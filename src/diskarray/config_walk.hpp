// SPDX-License-Identifier: MIT
// The disk array configuration record and the walks over it: the records of a configuration
// buffer, and inside one record its array physical drive entries and its array logical drive
// records. The configuration, status, capacity and fragment code all walk records through here.
//
// Record layout (offsets from the start of the record, little-endian):
//   34 u16 NL, number of array logical drive records
//   36 u16 NP, number of array physical drive entries
//   44 u32 array flags word
//   48 u32 L, number of 32-bit list slots at 52; they take at least one slot
//   F = 52 + 4 * max(1, L): NP drive entries of 76 bytes, then NL logical drive records
#pragma once

#include <cstdint>

#include "decod.h"
#include "frame/variable_records.hpp"

namespace decod::cfg {

// ---- disk array configuration record ------------------------------------------------------
constexpr uint32_t kNumLogDrivesOffset = DECOD_DISKARRAY_CONFIG_LOGICAL_DRIVE_COUNT_OFFSET;
constexpr uint32_t kNumDrivesOffset = DECOD_DISKARRAY_CONFIG_DRIVE_COUNT_OFFSET;
constexpr uint32_t kArrayFlagsOffset = DECOD_DISKARRAY_CONFIG_FLAGS_OFFSET;
constexpr uint32_t kNumListSlotsOffset = DECOD_DISKARRAY_CONFIG_LIST_SLOTS_OFFSET;
constexpr uint32_t kListSlotsOffset = DECOD_DISKARRAY_CONFIG_SLOTS_OFFSET;
constexpr uint32_t kListSlotSize = 4;
// The head and its one list slot: the least a record can be, and what must be readable before
// any of its counts is.
constexpr uint32_t kMinRecordSize = DECOD_DISKARRAY_CONFIG_MIN_SIZE;

// ---- array physical drive entry -----------------------------------------------------------
constexpr uint32_t kDriveEntrySize = DECOD_DISKARRAY_PD_SIZE;
constexpr uint32_t kDriveIdOffset = DECOD_DISKARRAY_PD_ID_OFFSET;
// member state in bits 24-31, PFA in bit 17
constexpr uint32_t kDriveStateOffset = DECOD_DISKARRAY_PD_STATE_OFFSET;
// u64 sectors
constexpr uint32_t kDrivePhysicalOffset = DECOD_DISKARRAY_PD_PHYSICAL_SIZE_OFFSET;
// u64 sectors that logical drives may use
constexpr uint32_t kDriveConfigurableOffset = DECOD_DISKARRAY_PD_CONFIGURABLE_SIZE_OFFSET;

// ---- array logical drive record -----------------------------------------------------------
constexpr uint32_t kLogDriveIdOffset = DECOD_DISKARRAY_LD_ID_OFFSET;
constexpr uint32_t kNumAxlesOffset = DECOD_DISKARRAY_LD_AXLE_COUNT_OFFSET;  // u16 A
// u16 D, over all axles
constexpr uint32_t kNumAxleEntriesOffset = DECOD_DISKARRAY_LD_AXLE_DRIVE_COUNT_OFFSET;
// A axle blocks, axle 0 first
constexpr uint32_t kAxlesOffset = DECOD_DISKARRAY_LD_AXLES_OFFSET;
// u64 sectors, inside axle 0's first drive entry
constexpr uint32_t kExtentStartOffset = DECOD_DISKARRAY_LD_EXTENT_START_OFFSET;
constexpr uint32_t kExtentSizeOffset = DECOD_DISKARRAY_LD_EXTENT_SIZE_OFFSET;  // u64 sectors
constexpr uint32_t kMinLogDriveSize = DECOD_DISKARRAY_LD_MIN_SIZE;  // holds every field above

// ---- axle block: u16 index, u16 n, then n axle drive entries ------------------------------
constexpr uint32_t kAxleIndexOffset = DECOD_DISKARRAY_AXLE_INDEX_OFFSET;
constexpr uint32_t kAxleNumEntriesOffset = DECOD_DISKARRAY_AXLE_DRIVE_ENTRIES_OFFSET;
constexpr uint32_t kAxleHeadSize = DECOD_DISKARRAY_AXLE_DRIVES_OFFSET;
constexpr uint32_t kAxleEntrySize = DECOD_DISKARRAY_AXLE_SIZE_STRIDE;
static_assert(kAxleHeadSize == DECOD_DISKARRAY_AXLE_SIZE_BASE);
// The logical drive record's size rule below, as the catalogue states it.
static_assert(kAxlesOffset == DECOD_DISKARRAY_LD_SIZE_BASE);
static_assert(kAxleHeadSize + kAxleEntrySize == DECOD_DISKARRAY_LD_SIZE_STRIDE);
static_assert(kMinLogDriveSize ==
              DECOD_DISKARRAY_LD_SIZE_BASE +
                  DECOD_DISKARRAY_LD_SIZE_STRIDE * DECOD_DISKARRAY_LD_SIZE_MIN_COUNT);
static_assert(kAxleEntrySize == DECOD_DISKARRAY_LD_SIZE_EXTRA_STRIDE);

constexpr uint32_t kSectorSize = 512;

// Stands for "no record length known": the functions that take only a record pointer trust it.
constexpr uint64_t kUnbounded = UINT64_MAX;

inline uint16_t numLogDrives(const uint8_t *record) {
  return readU16(record + kNumLogDrivesOffset);
}
inline uint16_t numDrives(const uint8_t *record) { return readU16(record + kNumDrivesOffset); }
inline uint32_t arrayFlags(const uint8_t *record) { return readU32(record + kArrayFlagsOffset); }

// F: record offset of the first array physical drive entry.
inline uint64_t driveEntriesOffset(const uint8_t *record) {
  const uint32_t slots = readU32(record + kNumListSlotsOffset);
  return kListSlotsOffset + uint64_t{kListSlotSize} * (slots == 0 ? 1 : slots);
}

// Q: record offset of the first array logical drive record, behind the NP drive entries.
inline uint64_t logDrivesOffset(const uint8_t *record) {
  return driveEntriesOffset(record) + uint64_t{kDriveEntrySize} * numDrives(record);
}

// The size of an array logical drive record, from its axle and axle drive entry counts: a 136-byte
// head, 24 bytes per axle and 48 per axle drive entry, every axle counted with at least one entry,
// and never less than 208 bytes.
inline uint64_t logDriveSize(const uint8_t *ldRecord) {
  const uint64_t axles = readU16(ldRecord + kNumAxlesOffset);
  const uint64_t entries = readU16(ldRecord + kNumAxleEntriesOffset);
  const uint64_t head =
      axles <= 1 ? kMinLogDriveSize : kAxlesOffset + (kAxleHeadSize + kAxleEntrySize) * axles;
  return head + (entries > axles ? kAxleEntrySize * (entries - axles) : 0);
}

// Where a run of array logical drive records ended and how many of them fit.
struct LogDriveRun {
  uint64_t end;
  uint32_t counted;
};

// Steps over at most `count` array logical drive records lying back to back from offset `start`
// of `base`, none of which may reach beyond offset `bound`. A record counts when its first 208
// bytes and then its whole size fit below the bound; the first one that does not ends the run.
// Each record that counts is visited with its offset (`visit(offset)` returns false to stop).
// The configuration buffer walk bounds the run by the payload end, the walks inside one record
// by the record length.
template <typename Visit>
LogDriveRun stepLogDrives(const uint8_t *base, uint64_t start, uint64_t bound, uint32_t count,
                          Visit &&visit) {
  uint64_t p = start;
  uint32_t counted = 0;
  while (counted < count && p < bound) {
    if (p + kMinLogDriveSize > bound) return {p + kMinLogDriveSize, counted};
    const uint64_t offset = p;
    p += logDriveSize(base + offset);
    if (p > bound) break;
    ++counted;
    if (!visit(offset)) break;
  }
  return {p, counted};
}

// The measure of the configuration buffer walk: the payload offset at which the configuration
// record at payload offset `pos` ends, or kNoRecord when the record does not lie wholly inside
// the payload. The head must leave at least one byte behind it; the drive entries must fit; every
// one of the NL logical drive records must fit.
inline uint64_t configRecordEnd(const BufferView &view, uint64_t pos) {
  const uint64_t end = view.payloadLength;
  if (pos + kMinRecordSize >= end) return kNoRecord;
  const uint8_t *record = view.at(pos);
  const uint64_t logDrives = pos + logDrivesOffset(record);
  if (logDrives > end) return kNoRecord;
  const uint32_t wanted = numLogDrives(record);
  const LogDriveRun run =
      stepLogDrives(view.payload(), logDrives, end, wanted, [](uint64_t) { return true; });
  if (run.counted < wanted) return kNoRecord;
  return run.end;
}

// Visits the array physical drive entries of `record` in order, `visit(entry, offset)` with the
// entry's pointer and record offset (false to stop). At most NP entries, and only those that lie
// wholly below `bound`: the first one that does not ends the walk. Repeated next-entry locates
// hand back exactly these entries, in this order.
template <typename Visit>
void walkDrives(const uint8_t *record, uint64_t bound, Visit &&visit) {
  if (bound < kMinRecordSize) return;  // not even the counts lie inside the record
  const uint32_t count = numDrives(record);
  const uint64_t first = driveEntriesOffset(record);
  for (uint32_t i = 0; i < count; ++i) {
    const uint64_t offset = first + uint64_t{kDriveEntrySize} * i;
    if (offset + kDriveEntrySize > bound) return;
    if (!visit(record + offset, offset)) return;
  }
}

// Visits the array logical drive records of a configuration record of `recordLength` bytes in
// order, `visit(ldRecord, offset)` with the record's pointer and its offset in the configuration
// record (false to stop). Repeated next-logical-drive locates hand back exactly these records, in
// this order, since their offsets only grow.
// With NL = 0, or logical drives that would start at or beyond the record length, it visits none.
template <typename Visit>
void walkLogDrives(const uint8_t *record, uint64_t recordLength, Visit &&visit) {
  if (recordLength < kMinRecordSize) return;  // not even the counts lie inside the record
  stepLogDrives(record, logDrivesOffset(record), recordLength, numLogDrives(record),
                [&](uint64_t offset) { return visit(record + offset, offset); });
}

// The smallest configurable capacity, in sectors, among the drive entries that `walkDrives` visits
// below `bound`; 0 for a record without drive entries, which offers no room.
inline uint64_t smallestConfigurableSectors(const uint8_t *record, uint64_t bound) {
  bool any = false;
  uint64_t smallest = 0;
  walkDrives(record, bound, [&](const uint8_t *entry, uint64_t) {
    const uint64_t sectors = readU64(entry + kDriveConfigurableOffset);
    if (!any || sectors < smallest) smallest = sectors;
    any = true;
    return true;
  });
  return smallest;
}

}  // namespace decod::cfg
