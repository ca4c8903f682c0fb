// SPDX-License-Identifier: MIT
// Runs of fixed-size records: logical drive information (200 bytes) and settings (115 bytes),
// array information (186 bytes) and migration progress (144 bytes), located by the ID at record
// offset 0, and the counts of these families that take the number of records from the payload
// length alone (event records too).
#include "bench.hpp"
#include "decod.h"
#include "frame/buffer.hpp"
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
}

}  // namespace decod::bench
