// SPDX-License-Identifier: MIT
// Controller information: the entry walk behind the controller count and the locate.
//
// The buffer holds `records` entries, four per controller (keys 1 to 4, entry payloads of 16, 28,
// 60 and 8 bytes, 32 bytes an entry on average); the very last entry carries key 9, which the
// locate looks for, so that it walks every entry.
#include "bench.hpp"
#include "decod.h"
#include "support/api_buffer.hpp"

namespace decod::bench {
namespace {

constexpr uint16_t kSoughtKey = 9;
constexpr int64_t kEntriesPerController = 4;

struct CtrlInfoBuffer {
  test::Bytes bytes;
  uint32_t controllers;
  uint64_t lastEntryOffset;  // buffer offset of the entry the locate finds
};

CtrlInfoBuffer makeCtrlInfo(int64_t entries) {
  constexpr size_t kExtra[kEntriesPerController] = {14, 26, 58, 6};  // behind the owner index
  test::ApiBuffer b;
  uint64_t last = 0;
  for (int64_t i = 0; i < entries; ++i) {
    const auto slot = static_cast<size_t>(i % kEntriesPerController);
    const auto key = i + 1 == entries ? kSoughtKey : static_cast<uint16_t>(1 + slot);
    last = kHeaderSize + b.payloadSize();
    b.entry(key, static_cast<uint16_t>(i / kEntriesPerController), kExtra[slot]);
  }
  return {b.build(),
          static_cast<uint32_t>((entries + kEntriesPerController - 1) / kEntriesPerController),
          last};
}

const CtrlInfoBuffer &buffer(int64_t entries) {
  static Cache<CtrlInfoBuffer> cache;
  return cache.get(entries, makeCtrlInfo);
}

void count(benchmark::State &state) {
  const CtrlInfoBuffer &b = buffer(state.range(0));
  measure(state, state.range(0), b.controllers, [&] {
    uint32_t n = 0;
    decod_getBufferCountCtrlInfo(b.bytes.data(), b.bytes.size32(), &n);
    return uint64_t{n};
  });
}

// Reads each entry's length and controller index: all the count needs.
void countFloor(benchmark::State &state) {
  const CtrlInfoBuffer &b = buffer(state.range(0));
  measure(state, state.range(0), b.controllers,
          [&] { return uint64_t{entryOwnerRunsFloor(b.bytes.data())}; });
}

void locate(benchmark::State &state) {
  const CtrlInfoBuffer &b = buffer(state.range(0));
  measure(state, state.range(0), b.lastEntryOffset, [&] {
    const uint8_t *entry = nullptr;
    decod_locateBufferCtrlInfo(b.bytes.data(), b.bytes.size32(), 0, kSoughtKey, &entry);
    return static_cast<uint64_t>(entry - b.bytes.data());
  });
}

// Reads each entry's key, length and controller index: all the locate needs.
void locateFloor(benchmark::State &state) {
  const CtrlInfoBuffer &b = buffer(state.range(0));
  measure(state, state.range(0), b.lastEntryOffset,
          [&] { return entryLocateFloor(b.bytes.data(), kSoughtKey, uint16_t{0}); });
}

// Every entry, one step a call.
void walk(benchmark::State &state) {
  const CtrlInfoBuffer &b = buffer(state.range(0));
  measure(state, state.range(0), static_cast<uint64_t>(state.range(0)), [&] {
    return traverse([&](const uint8_t **cursor) {
      return decod_walkCtrlInfo(b.bytes.data(), b.bytes.size32(), cursor);
    });
  });
}

void walkFloor(benchmark::State &state) {
  const CtrlInfoBuffer &b = buffer(state.range(0));
  measure(state, state.range(0), static_cast<uint64_t>(state.range(0)),
          [&] { return entryCountFloor(b.bytes.data()); });
}

}  // namespace

void registerCtrlInfo() {
  addWalk("ctrl_info.count", Kind::EntryWalk, recordCounts(), count, countFloor);
  addWalk("ctrl_info.locate", Kind::EntryWalk, recordCounts(), locate, locateFloor);
  addWalk("ctrl_info.walk", Kind::Step, recordCounts(), walk, walkFloor);
}

}  // namespace decod::bench
