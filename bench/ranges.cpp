// SPDX-License-Identifier: MIT
// The C++ ranges of decod.hpp beside the same traversal written against the C functions, as a
// C caller writes it: the range is "<family>" and its floor "<family>.floor" is the C loop. Both
// read the same field of every record, so that the figures compare the walking alone; a range
// may cost at most 1.1 times its C loop.
#include <cstdint>

// The interface measured, ahead of the benchmark's own headers.
#include "decod.hpp"

#include "bench.hpp"
#include "support/api_buffer.hpp"

namespace decod::bench {
namespace {

inline uint64_t field16(const uint8_t *p) { return static_cast<uint64_t>(p[0] | p[1] << 8); }

// ---- buffers ----------------------------------------------------------------------------------

// Fixed records of `size` bytes from buffer offset 64, record i carrying the u16 i at `idAt`.
test::Bytes fixedRecords(size_t size, size_t idAt, int64_t records) {
  test::ApiBuffer b;
  for (int64_t i = 0; i < records; ++i) b.setU16(b.record(size) + idAt, static_cast<uint16_t>(i));
  return b.build();
}

// Controller information: entries of 12 bytes, two per controller.
test::Bytes ctrlEntries(int64_t records) {
  test::ApiBuffer b;
  for (int64_t i = 0; i < records; ++i)
    b.entry(static_cast<uint16_t>(1 + i % 2), static_cast<uint16_t>(i / 2), 6);
  return b.build();
}

// Disk array configurations of 132 bytes each: one list slot, one drive entry, no logical drive.
test::Bytes configs(int64_t records) {
  test::ApiBuffer b;
  for (int64_t i = 0; i < records; ++i) {
    const size_t at = b.record(132);
    b.setU16(at + 34, 0)
        .setU16(at + 36, 1)
        .setU32(at + 48, 0)
        .setU16(at + 56, static_cast<uint16_t>(i));
  }
  return b.build();
}

// Global spares of 132 bytes each.
test::Bytes spares(int64_t records) {
  test::ApiBuffer b;
  for (int64_t i = 0; i < records; ++i) {
    const size_t at = b.record(132);
    b.setU8(at + 40, 3).setU32(at + 48, 1).setU16(at, static_cast<uint16_t>(i));
  }
  return b.build();
}

// iSCSI sessions: the u16 count at buffer offset 70, 448-byte records from 72.
test::Bytes sessions(int64_t records) {
  test::ApiBuffer b;
  b.noise(6).u16(static_cast<uint16_t>(records));
  for (int64_t i = 0; i < records; ++i) b.setU16(b.record(448), static_cast<uint16_t>(i));
  return b.build();
}

// iSCSI node info: the u32 count at 64, records of 312 bytes (one item each) from 68.
test::Bytes nodeInfos(int64_t records) {
  test::ApiBuffer b;
  b.u32(static_cast<uint32_t>(records));
  for (int64_t i = 0; i < records; ++i) {
    const size_t at = b.record(312);
    b.setU32(at + 288, 1).setU16(at, static_cast<uint16_t>(i));
  }
  return b.build();
}

// Statistics of type 3: the count byte at 64 (so at most 255 records), 176-byte records from 72,
// record i carrying the identifier byte i mod 256.
test::Bytes statistics(int64_t records) {
  test::ApiBuffer b;
  b.u8(static_cast<uint8_t>(records)).noise(7);
  for (int64_t i = 0; i < records; ++i) b.setU8(b.record(176), static_cast<uint8_t>(i));
  return b.build();
}

// Missing drives: the u16 count at 66, 248-byte records from 72, record i carrying the u16 i.
test::Bytes missingDrives(int64_t records) {
  test::ApiBuffer b;
  b.noise(2).u16(static_cast<uint16_t>(records)).noise(4);
  for (int64_t i = 0; i < records; ++i) b.setU16(b.record(248), static_cast<uint16_t>(i));
  return b.build();
}

template <test::Bytes (*Make)(int64_t)>
const test::Bytes &cached(int64_t records) {
  static Cache<test::Bytes> cache;
  return cache.get(records, Make);
}

template <size_t Size, size_t IdAt>
test::Bytes fixed(int64_t records) {
  return fixedRecords(Size, IdAt, records);
}

// The sum of the field over all records: what both forms compute, worked out from the builders.
uint64_t idSum(int64_t records) {
  uint64_t sum = 0;
  for (int64_t i = 0; i < records; ++i) sum += static_cast<uint16_t>(i);
  return sum;
}

// ---- the pairs --------------------------------------------------------------------------------

template <test::Bytes (*Make)(int64_t), class Body>
void run(benchmark::State &state, uint64_t expected, Body body) {
  const test::Bytes &b = cached<Make>(state.range(0));
  measure(state, state.range(0), expected, [&] { return body(opaque(b.data()), b.size32()); });
}

void logDrvRange(benchmark::State &state) {
  run<fixed<200, 0>>(state, idSum(state.range(0)), [](const uint8_t *p, uint32_t n) {
    uint64_t sum = 0;
    for (decod::logdrv_info_record r : decod::logdrv_info_records(decod::buffer_view(p, n)))
      sum += r.id();
    return sum;
  });
}
void logDrvC(benchmark::State &state) {
  run<fixed<200, 0>>(state, idSum(state.range(0)), [](const uint8_t *p, uint32_t n) {
    uint64_t sum = 0;
    for (const uint8_t *c = nullptr; decod_walkLogDrvInfo(p, n, &c) == DECOD_OK;) sum += field16(c);
    return sum;
  });
}

uint64_t ctrlSum(int64_t records) {
  uint64_t sum = 0;
  for (int64_t i = 0; i < records; ++i) sum += static_cast<uint16_t>(i / 2);
  return sum;
}
void ctrlRange(benchmark::State &state) {
  run<ctrlEntries>(state, ctrlSum(state.range(0)), [](const uint8_t *p, uint32_t n) {
    uint64_t sum = 0;
    for (decod::ctrl_info_entry e : decod::ctrl_info_entries(decod::buffer_view(p, n)))
      sum += e.controller();
    return sum;
  });
}
void ctrlC(benchmark::State &state) {
  run<ctrlEntries>(state, ctrlSum(state.range(0)), [](const uint8_t *p, uint32_t n) {
    uint64_t sum = 0;
    for (const uint8_t *c = nullptr; decod_walkCtrlInfo(p, n, &c) == DECOD_OK;)
      sum += field16(c + 4);
    return sum;
  });
}

void configRange(benchmark::State &state) {
  run<configs>(state, idSum(state.range(0)), [](const uint8_t *p, uint32_t n) {
    uint64_t sum = 0;
    for (decod::diskarray_config cfg : decod::diskarray_configs(decod::buffer_view(p, n)))
      sum += field16(cfg.data() + 56);
    return sum;
  });
}
void configC(benchmark::State &state) {
  const test::Bytes &b = cached<configs>(state.range(0));
  measure(state, state.range(0), idSum(state.range(0)), [&] {
    uint32_t length = 0;
    return traverseSum(
        [&](const uint8_t **c) { return decod_walkDiskArrayCfg(b.data(), b.size32(), c, &length); },
        [](const uint8_t *c) { return field16(c + 56); });
  });
}

void spareRange(benchmark::State &state) {
  run<spares>(state, idSum(state.range(0)), [](const uint8_t *p, uint32_t n) {
    uint64_t sum = 0;
    for (decod::spare_record s : decod::spare_records(decod::buffer_view(p, n)))
      sum += field16(s.data());
    return sum;
  });
}
void spareC(benchmark::State &state) {
  const test::Bytes &b = cached<spares>(state.range(0));
  measure(state, state.range(0), idSum(state.range(0)), [&] {
    uint32_t length = 0;
    return traverseSum(
        [&](const uint8_t **c) { return decod_walkSpareInfo(b.data(), b.size32(), c, &length); },
        [](const uint8_t *c) { return field16(c); });
  });
}

void eventRange(benchmark::State &state) {
  run<fixed<160, 6>>(state, idSum(state.range(0)), [](const uint8_t *p, uint32_t n) {
    uint64_t sum = 0;
    for (decod::event_record e : decod::event_records(decod::buffer_view(p, n)))
      sum += e.device_number();
    return sum;
  });
}
void eventC(benchmark::State &state) {
  const test::Bytes &b = cached<fixed<160, 6>>(state.range(0));
  measure(state, state.range(0), idSum(state.range(0)), [&] {
    return traverseSum(
        [&](const uint8_t **c) { return decod_walkEventInfo(b.data(), b.size32(), c); },
        [](const uint8_t *c) { return field16(c + 6); });
  });
}

void rebuildRange(benchmark::State &state) {
  run<fixed<24, 0>>(state, idSum(state.range(0)), [](const uint8_t *p, uint32_t n) {
    uint64_t sum = 0;
    for (decod::rebuild_progress_record r :
         decod::rebuild_progress_records(decod::buffer_view(p, n)))
      sum += field16(r.data());
    return sum;
  });
}
void rebuildC(benchmark::State &state) {
  const test::Bytes &b = cached<fixed<24, 0>>(state.range(0));
  measure(state, state.range(0), idSum(state.range(0)), [&] {
    return traverseSum(
        [&](const uint8_t **c) { return decod_walkRebuildProgress(b.data(), b.size32(), c); },
        [](const uint8_t *c) { return field16(c); });
  });
}

// The identifier bytes of the statistics buffer: record i carries i mod 256.
uint64_t statsSum(int64_t records) {
  uint64_t sum = 0;
  for (int64_t i = 0; i < records; ++i) sum += static_cast<uint8_t>(i);
  return sum;
}
void statsRange(benchmark::State &state) {
  run<statistics>(state, statsSum(state.range(0)), [](const uint8_t *p, uint32_t n) {
    uint64_t sum = 0;
    for (decod::statistics_record r : decod::statistics_records(decod::buffer_view(p, n), 3))
      sum += r.id();
    return sum;
  });
}
void statsC(benchmark::State &state) {
  const test::Bytes &b = cached<statistics>(state.range(0));
  measure(state, state.range(0), statsSum(state.range(0)), [&] {
    return traverseSum(
        [&](const uint8_t **c) { return decod_walkStatistics(b.data(), b.size32(), 3, c); },
        [](const uint8_t *c) { return uint64_t{c[0]}; });
  });
}

void missingRange(benchmark::State &state) {
  run<missingDrives>(state, idSum(state.range(0)), [](const uint8_t *p, uint32_t n) {
    uint64_t sum = 0;
    for (decod::missing_drive_record r : decod::missing_drives(decod::buffer_view(p, n)))
      sum += field16(r.data());
    return sum;
  });
}
void missingC(benchmark::State &state) {
  const test::Bytes &b = cached<missingDrives>(state.range(0));
  measure(state, state.range(0), idSum(state.range(0)), [&] {
    return traverseSum([&](const uint8_t **c) { return decod_walkMissingPD(b.data(), c); },
                       [](const uint8_t *c) { return field16(c); });
  });
}

void sessionRange(benchmark::State &state) {
  run<sessions>(state, idSum(state.range(0)), [](const uint8_t *p, uint32_t n) {
    uint64_t sum = 0;
    for (decod::iscsi_record s : decod::iscsi_sessions(decod::buffer_view(p, n)))
      sum += field16(s.data());
    return sum;
  });
}
void sessionC(benchmark::State &state) {
  run<sessions>(state, idSum(state.range(0)), [](const uint8_t *p, uint32_t) {
    uint64_t sum = 0;
    uint32_t count = 0;
    if (decod_getISCSINumOfSessions(p, &count) != DECOD_OK) return sum;
    for (uint32_t i = 0; i < count; ++i) {
      const uint8_t *r = nullptr;
      if (decod_locateISCSISessionData(p, i, &r) != DECOD_OK) break;
      sum += field16(r);
    }
    return sum;
  });
}

void nodeRange(benchmark::State &state) {
  run<nodeInfos>(state, idSum(state.range(0)), [](const uint8_t *p, uint32_t n) {
    uint64_t sum = 0;
    for (decod::node_info_record r : decod::iscsi_node_infos(decod::buffer_view(p, n)))
      sum += field16(r.data());
    return sum;
  });
}
void nodeC(benchmark::State &state) {
  run<nodeInfos>(state, idSum(state.range(0)), [](const uint8_t *p, uint32_t) {
    uint64_t sum = 0;
    uint32_t index = 0;
    for (const uint8_t *c = nullptr; decod_walkNodeInfo(p, &c, &index) == DECOD_OK;)
      sum += field16(c);
    return sum;
  });
}

}  // namespace

void registerRanges() {
  addWalk("cpp.logdrv_info_records", Kind::Range, recordCounts(), logDrvRange, logDrvC);
  addWalk("cpp.ctrl_info_entries", Kind::Range, recordCounts(), ctrlRange, ctrlC);
  addWalk("cpp.diskarray_configs", Kind::Range, recordCounts(), configRange, configC);
  addWalk("cpp.spare_records", Kind::Range, recordCounts(), spareRange, spareC);
  addWalk("cpp.event_records", Kind::Range, recordCounts(), eventRange, eventC);
  addWalk("cpp.rebuild_progress_records", Kind::Range, recordCounts(), rebuildRange, rebuildC);
  // The count is one byte: 255 records at most.
  addWalk("cpp.statistics_records", Kind::Range, {16, 64, 255}, statsRange, statsC);
  addWalk("cpp.missing_drives", Kind::Range, recordCounts16(), missingRange, missingC);
  addWalk("cpp.iscsi_sessions", Kind::Range, recordCounts16(), sessionRange, sessionC);
  addWalk("cpp.iscsi_node_infos", Kind::Range, recordCounts(), nodeRange, nodeC);
}

}  // namespace decod::bench
