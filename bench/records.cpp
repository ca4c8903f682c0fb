// SPDX-License-Identifier: MIT
// Runs of fixed-size records: logical drive information (200 bytes) and settings (115 bytes),
// array information (186 bytes) and migration progress (144 bytes), located by the ID at record
// offset 0, the counts of these families that take the number of records from the payload
// length alone (event records too), the walks over the runs that have a count only (progress and
// event records) and the walk over the missing drive records.
#include "bench.hpp"
#include "decod.h"
#include "support/api_buffer.hpp"

namespace decod::bench {
namespace {

// ---- fixed-stride records located by a u16 ID at record offset 0 --------------------------------
// Record i carries ID i mod 0x8000, the last one 0xFFFF: the locate of 0xFFFF passes every other
// record (16-bit IDs cannot all differ at 100,000 records; the walk does not care).

constexpr uint16_t kLastId = 0xFFFF;

struct StrideBuffer {
  test::Bytes bytes;
  uint64_t lastRecordOffset;
};

StrideBuffer makeStride(uint64_t size, int64_t records) {
  test::ApiBuffer b;
  uint64_t last = 0;
  for (int64_t i = 0; i < records; ++i) {
    const size_t at = b.record(size);
    last = kHeaderSize + at;
    b.setU16(at, i + 1 == records ? kLastId : static_cast<uint16_t>(i % 0x8000));
  }
  return {b.build(), last};
}

template <uint64_t Size>
const StrideBuffer &strideBuffer(int64_t records) {
  static Cache<StrideBuffer> cache;
  return cache.get(records, [](int64_t n) { return makeStride(Size, n); });
}

// Reads the payload length and each record's ID up to the first at or above the one asked for.
template <uint64_t Size>
uint64_t floorStride(const uint8_t *base, uint16_t sought) {
  const uint16_t id = hidden(sought);
  const uint32_t length = readU32(base + kPayloadLengthOffset);
  for (uint64_t offset = 0; offset + Size <= length; offset += Size)
    if (readU16(base + kHeaderSize + offset) >= id) return kHeaderSize + offset;
  return 0;
}

template <uint64_t Size, uint32_t (*Locate)(const uint8_t *, uint32_t, uint16_t, const uint8_t **)>
void strideLocate(benchmark::State &state) {
  const StrideBuffer &b = strideBuffer<Size>(state.range(0));
  measure(state, state.range(0), b.lastRecordOffset, [&] {
    const uint8_t *record = nullptr;
    Locate(b.bytes.data(), b.bytes.size32(), kLastId, &record);
    return static_cast<uint64_t>(record - b.bytes.data());
  });
}

template <uint64_t Size>
void strideLocateFloor(benchmark::State &state) {
  const StrideBuffer &b = strideBuffer<Size>(state.range(0));
  measure(state, state.range(0), b.lastRecordOffset,
          [&] { return floorStride<Size>(opaque(b.bytes.data()), kLastId); });
}

template <uint64_t Size, uint32_t (*Count)(const uint8_t *, uint32_t, uint32_t *)>
void strideCount(benchmark::State &state) {
  const StrideBuffer &b = strideBuffer<Size>(state.range(0));
  measure(state, state.range(0), static_cast<uint64_t>(state.range(0)), [&] {
    uint32_t n = 0;
    Count(b.bytes.data(), b.bytes.size32(), &n);
    return uint64_t{n};
  });
}

// Reads the payload length.
template <uint64_t Size>
void strideCountFloor(benchmark::State &state) {
  const StrideBuffer &b = strideBuffer<Size>(state.range(0));
  measure(state, state.range(0), static_cast<uint64_t>(state.range(0)),
          [&] { return uint64_t{readU32(opaque(b.bytes.data()) + kPayloadLengthOffset) / Size}; });
}

// Sums the ID of every whole record: the payload length, then each record's ID.
template <uint64_t Size>
uint64_t floorStrideIds(const uint8_t *base) {
  const uint32_t length = readU32(base + kPayloadLengthOffset);
  uint64_t sum = 0;
  for (uint64_t offset = 0; offset + Size <= length; offset += Size)
    sum += readU16(base + kHeaderSize + offset);
  return sum;
}

// Every record, one step a call, reading each one's ID.
template <uint64_t Size, uint32_t (*Walk)(const uint8_t *, uint32_t, const uint8_t **)>
void strideWalk(benchmark::State &state) {
  const StrideBuffer &b = strideBuffer<Size>(state.range(0));
  measure(state, state.range(0), floorStrideIds<Size>(b.bytes.data()), [&] {
    return traverseSum(
        [&](const uint8_t **cursor) { return Walk(b.bytes.data(), b.bytes.size32(), cursor); },
        [](const uint8_t *record) { return uint64_t{readU16(record)}; });
  });
}

template <uint64_t Size>
void strideWalkFloor(benchmark::State &state) {
  const StrideBuffer &b = strideBuffer<Size>(state.range(0));
  measure(state, state.range(0), floorStrideIds<Size>(b.bytes.data()),
          [&] { return floorStrideIds<Size>(opaque(b.bytes.data())); });
}

// ---- missing drives: a u16 count at buffer offset 66, 248-byte records from buffer offset 72 ---
// Record i carries i in its first two bytes; the 16-bit count caps the buffer at 65,535 records.

constexpr uint64_t kMissingHead = 8;

const test::Bytes &missingBuffer(int64_t records) {
  static Cache<test::Bytes> cache;
  return cache.get(records, [](int64_t n) {
    test::ApiBuffer b;
    b.noise(2).u16(static_cast<uint16_t>(n)).noise(kMissingHead - 4);
    for (int64_t i = 0; i < n; ++i)
      b.setU16(b.record(DECOD_MISSING_PD_RECORD_SIZE), static_cast<uint16_t>(i));
    return b.build();
  });
}

uint64_t missingIdSum(int64_t n) { return static_cast<uint64_t>(n * (n - 1) / 2); }

void missingWalk(benchmark::State &state) {
  const test::Bytes &b = missingBuffer(state.range(0));
  measure(state, state.range(0), missingIdSum(state.range(0)), [&] {
    return traverseSum(
        [&](const uint8_t **cursor) { return decod_walkMissingPD(b.data(), cursor); },
        [](const uint8_t *record) { return uint64_t{readU16(record)}; });
  });
}

// The payload length and the count, then each record's first two bytes.
void missingWalkFloor(benchmark::State &state) {
  const test::Bytes &b = missingBuffer(state.range(0));
  measure(state, state.range(0), missingIdSum(state.range(0)), [&] {
    const uint8_t *base = opaque(b.data());
    const uint32_t count = readU16(base + kHeaderSize + 2);
    if (readU32(base + kPayloadLengthOffset) <
        kMissingHead + uint64_t{DECOD_MISSING_PD_RECORD_SIZE} * count)
      return uint64_t{0};
    uint64_t sum = 0;
    const uint8_t *record = base + kHeaderSize + kMissingHead;
    for (uint32_t i = 0; i < count; ++i, record += DECOD_MISSING_PD_RECORD_SIZE)
      sum += readU16(record);
    return sum;
  });
}

}  // namespace

void registerRecords() {
  addWalk("logdrv_info.locate_last", Kind::Walk, recordCounts(),
          strideLocate<200, decod_locateBufferLogDrvInfo>, strideLocateFloor<200>);
  addWalk("logdrv_info.count", Kind::Constant, recordCounts(),
          strideCount<200, decod_getBufferCountLogDrvInfo>, strideCountFloor<200>);
  addWalk("logdrv_settings.locate_last", Kind::Walk, recordCounts(),
          strideLocate<115, decod_locateBufferLogDrvSettings>, strideLocateFloor<115>);
  addWalk("array_info.locate_last", Kind::Walk, recordCounts(),
          strideLocate<186, decod_locateBufferNextArrayInfo>, strideLocateFloor<186>);
  addWalk("migration_prog.locate_last", Kind::Walk, recordCounts(),
          strideLocate<144, decod_locateBufferMigrationProg>, strideLocateFloor<144>);
  addWalk("migration_prog.count", Kind::Constant, recordCounts(),
          strideCount<144, decod_getBufferCountMigrationProg>, strideCountFloor<144>);
  addWalk("logdrv_info.walk", Kind::Step, recordCounts(), strideWalk<200, decod_walkLogDrvInfo>,
          strideWalkFloor<200>);
  addWalk("logdrv_settings.walk", Kind::Step, recordCounts(),
          strideWalk<115, decod_walkLogDrvSettings>, strideWalkFloor<115>);
  addWalk("array_info.walk", Kind::Step, recordCounts(), strideWalk<186, decod_walkArrayInfo>,
          strideWalkFloor<186>);
  addWalk("migration_prog.walk", Kind::Step, recordCounts(),
          strideWalk<144, decod_walkMigrationProg>, strideWalkFloor<144>);
  addWalk("event_info.count", Kind::Constant, recordCounts(),
          strideCount<160, decod_getBufferCountEventInfo>, strideCountFloor<160>);
  addWalk("rebuild_progress.walk", Kind::Step, recordCounts(),
          strideWalk<24, decod_walkRebuildProgress>, strideWalkFloor<24>);
  addWalk("ldi_progress.walk", Kind::Step, recordCounts(), strideWalk<8, decod_walkLdiProgress>,
          strideWalkFloor<8>);
  addWalk("rc_progress.walk", Kind::Step, recordCounts(), strideWalk<8, decod_walkRCProgress>,
          strideWalkFloor<8>);
  addWalk("synch_progress.walk", Kind::Step, recordCounts(), strideWalk<8, decod_walkSynchProgress>,
          strideWalkFloor<8>);
  addWalk("event_info.walk", Kind::Step, recordCounts(), strideWalk<160, decod_walkEventInfo>,
          strideWalkFloor<160>);
  addWalk("missing_pd.walk", Kind::Step, recordCounts16(), missingWalk, missingWalkFloor);
}

}  // namespace decod::bench
