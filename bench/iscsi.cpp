// SPDX-License-Identifier: MIT
// iSCSI variable-record families: node info records and LMM entries, located by index by walking
// the records in front of the one asked for. The locate of the last record walks them all.
//
// Node info: a u32 count at buffer offset 64, records from 68 of 296 + 16 × max(1, m) bytes, m the
// u32 at record offset 288. LMM: a u16 count at 64, entries from 72 of 264 + 8 × max(1, m) bytes,
// m the u8 at record offset 258; its 16-bit count caps the largest buffer at 65,535 entries.
// The item counts m cycle through 0 to 3, so records of every size follow one another.
#include "bench.hpp"
#include "decod.h"
#include "support/api_buffer.hpp"

namespace decod::bench {
namespace {

struct Layout {
  size_t countOffset;  // buffer offset of N
  bool wideCount;      // N is a u32 (else a u16)
  size_t firstRecord;  // buffer offset of record 0
  size_t itemsOffset;  // record offset of m
  bool wideItems;      // m is a u32 (else a u8)
  uint64_t fixedSize;
  uint64_t itemSize;
};

constexpr Layout kNodeInfo = {64, true, 68, 288, true, 296, 16};
constexpr Layout kLmm = {64, false, 72, 258, false, 264, 8};

struct VariableBuffer {
  test::Bytes bytes;
  uint64_t lastRecordOffset;
};

VariableBuffer makeVariable(const Layout &layout, int64_t records) {
  test::ApiBuffer b;
  const size_t head = layout.firstRecord - kHeaderSize;
  b.noise(head);
  if (layout.wideCount)
    b.setU32(layout.countOffset - kHeaderSize, static_cast<uint32_t>(records));
  else
    b.setU16(layout.countOffset - kHeaderSize, static_cast<uint16_t>(records));
  uint64_t last = 0;
  for (int64_t i = 0; i < records; ++i) {
    const auto m = static_cast<uint32_t>(i % 4);
    last = kHeaderSize + b.payloadSize();
    const size_t at = b.record(layout.fixedSize + layout.itemSize * (m == 0 ? 1 : m));
    if (layout.wideItems)
      b.setU32(at + layout.itemsOffset, m);
    else
      b.setU8(at + layout.itemsOffset, static_cast<uint8_t>(m));
  }
  return {b.build(), last};
}

template <const Layout &L>
const VariableBuffer &buffer(int64_t records) {
  static Cache<VariableBuffer> cache;
  return cache.get(records, [](int64_t n) { return makeVariable(L, n); });
}

// Reads the payload length and N, as the locate's checks do, then each m in front of the record.
template <const Layout &L>
uint64_t floorLocate(const uint8_t *base, uint32_t sought) {
  const uint32_t index = hidden(sought);
  const uint32_t length = readU32(base + kPayloadLengthOffset);
  const uint32_t n = L.wideCount ? readU32(base + L.countOffset) : readU16(base + L.countOffset);
  if (index >= n || length < L.fixedSize) return 0;
  uint64_t offset = L.firstRecord;
  for (uint32_t i = 0; i < index; ++i) {
    const uint8_t *m = base + offset + L.itemsOffset;
    const uint64_t items = L.wideItems ? readU32(m) : m[0];
    offset += L.fixedSize + L.itemSize * (items == 0 ? 1 : items);
  }
  return offset;
}

void nodeInfoLocate(benchmark::State &state) {
  const VariableBuffer &b = buffer<kNodeInfo>(state.range(0));
  const auto last = static_cast<uint32_t>(state.range(0) - 1);
  measure(state, state.range(0), b.lastRecordOffset, [&] {
    const uint8_t *record = nullptr;
    decod_locateNodeInfoData(b.bytes.data(), last, &record);
    return static_cast<uint64_t>(record - b.bytes.data());
  });
}

void nodeInfoLocateFloor(benchmark::State &state) {
  const VariableBuffer &b = buffer<kNodeInfo>(state.range(0));
  const auto last = static_cast<uint32_t>(state.range(0) - 1);
  measure(state, state.range(0), b.lastRecordOffset,
          [&] { return floorLocate<kNodeInfo>(opaque(b.bytes.data()), last); });
}

void nodeInfoCount(benchmark::State &state) {
  const VariableBuffer &b = buffer<kNodeInfo>(state.range(0));
  measure(state, state.range(0), static_cast<uint64_t>(state.range(0)), [&] {
    uint32_t n = 0;
    decod_getNodeInfoNumOfNode(b.bytes.data(), &n);
    return uint64_t{n};
  });
}

// Reads the payload length and N.
void nodeInfoCountFloor(benchmark::State &state) {
  const VariableBuffer &b = buffer<kNodeInfo>(state.range(0));
  measure(state, state.range(0), static_cast<uint64_t>(state.range(0)), [&] {
    const uint8_t *base = opaque(b.bytes.data());
    return readU32(base + kPayloadLengthOffset) >= 316 ? uint64_t{readU32(base + 64)} : 0;
  });
}

void lmmLocate(benchmark::State &state) {
  const VariableBuffer &b = buffer<kLmm>(state.range(0));
  const auto last = static_cast<uint32_t>(state.range(0) - 1);
  measure(state, state.range(0), b.lastRecordOffset, [&] {
    const uint8_t *entry = nullptr;
    decod_locateBufferLMMEntry(b.bytes.data(), last, &entry);
    return static_cast<uint64_t>(entry - b.bytes.data());
  });
}

void lmmLocateFloor(benchmark::State &state) {
  const VariableBuffer &b = buffer<kLmm>(state.range(0));
  const auto last = static_cast<uint32_t>(state.range(0) - 1);
  measure(state, state.range(0), b.lastRecordOffset,
          [&] { return floorLocate<kLmm>(opaque(b.bytes.data()), last); });
}

// Every record by index, one step a call.
template <const Layout &L, uint32_t (*Walk)(const uint8_t *, const uint8_t **, uint32_t *)>
void variableWalk(benchmark::State &state) {
  const VariableBuffer &b = buffer<L>(state.range(0));
  measure(state, state.range(0), static_cast<uint64_t>(state.range(0)), [&] {
    uint32_t index = 0;
    return traverse([&](const uint8_t **cursor) { return Walk(b.bytes.data(), cursor, &index); });
  });
}

// N and the payload length, then each record's m: the N records in turn.
template <const Layout &L>
void variableWalkFloor(benchmark::State &state) {
  const VariableBuffer &b = buffer<L>(state.range(0));
  measure(state, state.range(0), static_cast<uint64_t>(state.range(0)), [&] {
    const uint8_t *base = opaque(b.bytes.data());
    const uint64_t end = kHeaderSize + uint64_t{readU32(base + kPayloadLengthOffset)};
    const uint32_t n = L.wideCount ? readU32(base + L.countOffset) : readU16(base + L.countOffset);
    uint64_t offset = L.firstRecord;
    uint64_t visited = 0;
    for (uint32_t i = 0; i < n && offset + L.fixedSize <= end; ++i, ++visited) {
      const uint8_t *m = base + offset + L.itemsOffset;
      const uint64_t items = L.wideItems ? readU32(m) : m[0];
      offset += L.fixedSize + L.itemSize * (items == 0 ? 1 : items);
    }
    return visited;
  });
}

// ---- families searched by port ID: a u16 count at buffer offset 68, fixed-size records ----------

struct PortLayout {
  size_t head;  // payload bytes in front of record 0
  size_t recordSize;
  size_t portIdOffset;
};

constexpr PortLayout kPortSettings = {8, 16, 2};
constexpr PortLayout kPortData = {8, 32, 0};
constexpr PortLayout kSlp = {6, 24, 6};
constexpr PortLayout kIsns = {8, 312, 0};

struct PortBuffer {
  test::Bytes bytes;
};

template <const PortLayout &L>
const PortBuffer &portBuffer(int64_t records) {
  static Cache<PortBuffer> cache;
  return cache.get(records, [](int64_t n) {
    test::ApiBuffer b;
    b.noise(L.head).setU16(4, static_cast<uint16_t>(n));
    for (int64_t i = 0; i < n; ++i)
      b.setU16(b.record(L.recordSize) + L.portIdOffset, static_cast<uint16_t>(i % 8));
    return PortBuffer{b.build()};
  });
}

// The sum of the port IDs of all records, by the walk.
template <const PortLayout &L, uint32_t (*Walk)(const uint8_t *, const uint8_t **)>
void portWalk(benchmark::State &state) {
  const PortBuffer &b = portBuffer<L>(state.range(0));
  const int64_t n = state.range(0);
  const uint64_t expected = static_cast<uint64_t>(28 * (n / 8) + (n % 8) * (n % 8 - 1) / 2);
  measure(state, n, expected, [&] {
    return traverseSum(
        [&](const uint8_t **cursor) { return Walk(b.bytes.data(), cursor); },
        [](const uint8_t *record) { return uint64_t{readU16(record + L.portIdOffset)}; });
  });
}

// The payload length and N, then each record's port ID.
template <const PortLayout &L>
void portWalkFloor(benchmark::State &state) {
  const PortBuffer &b = portBuffer<L>(state.range(0));
  const int64_t n = state.range(0);
  const uint64_t expected = static_cast<uint64_t>(28 * (n / 8) + (n % 8) * (n % 8 - 1) / 2);
  measure(state, n, expected, [&] {
    const uint8_t *base = opaque(b.bytes.data());
    const uint32_t count = readU16(base + 68);
    if (readU32(base + kPayloadLengthOffset) < L.head + uint64_t{L.recordSize} * count)
      return uint64_t{0};
    uint64_t sum = 0;
    const uint8_t *record = base + kHeaderSize + L.head;
    for (uint32_t i = 0; i < count; ++i, record += L.recordSize)
      sum += readU16(record + L.portIdOffset);
    return sum;
  });
}

}  // namespace

void registerIscsi() {
  addWalk("iscsi.node_info.locate_last", Kind::Walk, recordCounts(), nodeInfoLocate,
          nodeInfoLocateFloor);
  addWalk("iscsi.node_info.count", Kind::Constant, recordCounts(), nodeInfoCount,
          nodeInfoCountFloor);
  addWalk("iscsi.lmm.locate_last", Kind::Walk, recordCounts16(), lmmLocate, lmmLocateFloor);
  addWalk("iscsi.node_info.walk", Kind::Step, recordCounts(),
          variableWalk<kNodeInfo, decod_walkNodeInfo>, variableWalkFloor<kNodeInfo>);
  addWalk("iscsi.lmm.walk", Kind::Step, recordCounts16(), variableWalk<kLmm, decod_walkLMMEntries>,
          variableWalkFloor<kLmm>);
  addWalk("iscsi.port_settings.walk", Kind::Step, recordCounts16(),
          portWalk<kPortSettings, decod_walkISCSIPortSettings>, portWalkFloor<kPortSettings>);
  addWalk("iscsi.port_data.walk", Kind::Step, recordCounts16(),
          portWalk<kPortData, decod_walkISCSIPortData>, portWalkFloor<kPortData>);
  addWalk("iscsi.slp.walk", Kind::Step, recordCounts16(), portWalk<kSlp, decod_walkISCSISLPData>,
          portWalkFloor<kSlp>);
  addWalk("iscsi.isns.walk", Kind::Step, recordCounts16(), portWalk<kIsns, decod_walkISCSIISNSData>,
          portWalkFloor<kIsns>);
}

}  // namespace decod::bench
