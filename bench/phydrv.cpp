// SPDX-License-Identifier: MIT
// Physical drive information entries: the entry walk behind the drive count and the locate.
#include "bench.hpp"
#include "decod.h"
#include "support/api_buffer.hpp"

namespace decod::bench {
namespace {

// Two entries a drive, page 0 (62-byte entry payload) and page 1 (30 bytes); drive IDs count up
// from 0. The locate asks for page 1 of the last drive: the very last entry.

struct PhyDrvBuffer {
  test::Bytes bytes;
  uint32_t drives;
  uint16_t lastDrive;
  uint64_t lastEntryOffset;
};

PhyDrvBuffer makePhyDrv(int64_t entries) {
  constexpr size_t kExtra[2] = {60, 28};  // behind the drive ID
  test::ApiBuffer b;
  uint64_t last = 0;
  for (int64_t i = 0; i < entries; ++i) {
    last = kHeaderSize + b.payloadSize();
    b.entry(static_cast<uint16_t>(i % 2), static_cast<uint16_t>(i / 2), kExtra[i % 2]);
  }
  return {b.build(), static_cast<uint32_t>((entries + 1) / 2),
          static_cast<uint16_t>((entries - 1) / 2), last};
}

const PhyDrvBuffer &phyDrvBuffer(int64_t entries) {
  static Cache<PhyDrvBuffer> cache;
  return cache.get(entries, makePhyDrv);
}

void phyDrvCount(benchmark::State &state) {
  const PhyDrvBuffer &b = phyDrvBuffer(state.range(0));
  measure(state, state.range(0), b.drives, [&] {
    uint32_t n = 0;
    decod_getBufferCountPhyDrvInfo(b.bytes.data(), b.bytes.size32(), &n);
    return uint64_t{n};
  });
}

// Reads each entry's length and drive ID.
void phyDrvCountFloor(benchmark::State &state) {
  const PhyDrvBuffer &b = phyDrvBuffer(state.range(0));
  measure(state, state.range(0), b.drives,
          [&] { return uint64_t{entryOwnerRunsFloor(b.bytes.data())}; });
}

void phyDrvLocate(benchmark::State &state) {
  const PhyDrvBuffer &b = phyDrvBuffer(state.range(0));
  measure(state, state.range(0), b.lastEntryOffset, [&] {
    const uint8_t *entry = nullptr;
    decod_locateBufferPhyDrvInfo(b.bytes.data(), b.bytes.size32(), b.lastDrive, 1, &entry);
    return static_cast<uint64_t>(entry - b.bytes.data());
  });
}

// Reads each entry's page, length and drive ID.
void phyDrvLocateFloor(benchmark::State &state) {
  const PhyDrvBuffer &b = phyDrvBuffer(state.range(0));
  measure(state, state.range(0), b.lastEntryOffset,
          [&] { return entryLocateFloor(b.bytes.data(), uint16_t{1}, b.lastDrive); });
}

// Every entry, one step a call.
void phyDrvWalk(benchmark::State &state) {
  const PhyDrvBuffer &b = phyDrvBuffer(state.range(0));
  measure(state, state.range(0), static_cast<uint64_t>(state.range(0)), [&] {
    return traverse([&](const uint8_t **cursor) {
      return decod_walkPhyDrvInfo(b.bytes.data(), b.bytes.size32(), cursor);
    });
  });
}

void phyDrvWalkFloor(benchmark::State &state) {
  const PhyDrvBuffer &b = phyDrvBuffer(state.range(0));
  measure(state, state.range(0), static_cast<uint64_t>(state.range(0)),
          [&] { return entryCountFloor(b.bytes.data()); });
}

}  // namespace

void registerPhyDrv() {
  addWalk("phydrv_info.count", Kind::EntryWalk, recordCounts(), phyDrvCount, phyDrvCountFloor);
  addWalk("phydrv_info.locate", Kind::EntryWalk, recordCounts(), phyDrvLocate, phyDrvLocateFloor);
  addWalk("phydrv_info.walk", Kind::Step, recordCounts(), phyDrvWalk, phyDrvWalkFloor);
}

}  // namespace decod::bench
