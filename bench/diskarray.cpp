// SPDX-License-Identifier: MIT
// Disk arrays: the variable-record walk over disk array configuration records and over spare
// records (counted in one pass, and located as the next record after an offset), and the listing
// of array IDs from array information records.
#include <vector>

#include "bench.hpp"
#include "decod.h"
#include "support/api_buffer.hpp"

namespace decod::bench {
namespace {

// ---- disk array configuration records -----------------------------------------------------------
// Record offsets: NL (u16) at 34, NP (u16) at 36, L (u32) at 48; L list slots (at least one) from
// 52, then NP drive entries of 76 bytes, then NL logical drive records. A logical drive record has
// A (u16) at 68 and D (u16) at 72 and measures (A <= 1 ? 208 : 136 + 72A) + 48 (D - A) when D > A.
//
// Record i has L = 0, 1 or 3, and alternately two drives and one logical drive (one axle over both
// drives: 256 bytes) or four drives and two logical drives (two axles over the four: 376 bytes
// each). Records measure 464 to 1120 bytes, 790 on average.

constexpr uint64_t kDriveEntrySize = 76;

struct Shape {
  uint32_t slots;    // L
  uint16_t drives;   // NP
  uint16_t logical;  // NL
  uint16_t axles;    // A of each logical drive record
  uint16_t members;  // D of each logical drive record
};

Shape shapeOf(int64_t i) {
  constexpr uint32_t kSlots[] = {0, 1, 3};
  const uint32_t slots = kSlots[i % 3];
  if (i % 2 == 0) return {slots, 2, 1, 1, 2};
  return {slots, 4, 2, 2, 4};
}

uint64_t logicalDriveSize(uint64_t axles, uint64_t members) {
  return (axles <= 1 ? 208 : 136 + 72 * axles) + (members > axles ? 48 * (members - axles) : 0);
}

struct ConfigBuffer {
  test::Bytes bytes;
  uint32_t lastButOneOffset;  // the previous offset that makes the locate hand back the last record
  uint64_t lastOffset;
};

ConfigBuffer makeConfig(int64_t records) {
  test::ApiBuffer b;
  uint64_t previous = 0;
  uint64_t last = 0;
  for (int64_t i = 0; i < records; ++i) {
    const Shape s = shapeOf(i);
    const uint64_t first = 52 + 4 * uint64_t{s.slots == 0 ? 1 : s.slots};
    const size_t at = b.record(first + kDriveEntrySize * s.drives);
    b.setU16(at + 34, s.logical).setU16(at + 36, s.drives).setU32(at + 48, s.slots);
    for (uint16_t k = 0; k < s.logical; ++k) {
      const size_t ld = b.record(logicalDriveSize(s.axles, s.members));
      b.setU16(ld + 4, k).setU16(ld + 68, s.axles).setU16(ld + 72, s.members);
    }
    previous = last;
    last = kHeaderSize + at;
  }
  return {b.build(), static_cast<uint32_t>(previous), last};
}

const ConfigBuffer &configBuffer(int64_t records) {
  static Cache<ConfigBuffer> cache;
  return cache.get(records, makeConfig);
}

// The plain walk: each record's L, NP and NL, each logical drive record's A and D, nothing else.
// Calls `found(offset)` for every record until it returns true; returns the offset it stopped at.
template <class Found>
uint64_t floorConfigWalk(const uint8_t *base, Found &&found) {
  const uint64_t end = kHeaderSize + uint64_t{readU32(base + kPayloadLengthOffset)};
  for (uint64_t pos = kHeaderSize; pos < end;) {
    const uint8_t *record = base + pos;
    const uint32_t slots = readU32(record + 48);
    uint64_t p =
        pos + 52 + 4 * uint64_t{slots == 0 ? 1 : slots} + kDriveEntrySize * readU16(record + 36);
    for (uint16_t k = readU16(record + 34); k != 0; --k)
      p += logicalDriveSize(readU16(base + p + 68), readU16(base + p + 72));
    if (found(pos)) return pos;
    pos = p;
  }
  return 0;
}

void configCount(benchmark::State &state) {
  const ConfigBuffer &b = configBuffer(state.range(0));
  measure(state, state.range(0), static_cast<uint64_t>(state.range(0)), [&] {
    uint32_t n = 0;
    decod_getBufferCountDiskArrayCfg(b.bytes.data(), b.bytes.size32(), &n);
    return uint64_t{n};
  });
}

void configCountFloor(benchmark::State &state) {
  const ConfigBuffer &b = configBuffer(state.range(0));
  measure(state, state.range(0), static_cast<uint64_t>(state.range(0)), [&] {
    uint64_t n = 0;
    floorConfigWalk(opaque(b.bytes.data()), [&](uint64_t) {
      ++n;
      return false;
    });
    return n;
  });
}

void configLocate(benchmark::State &state) {
  const ConfigBuffer &b = configBuffer(state.range(0));
  measure(state, state.range(0), b.lastOffset, [&] {
    const uint8_t *record = nullptr;
    uint32_t length = 0;
    decod_locateBufferNextDiskArrayCfg(b.bytes.data(), b.bytes.size32(), b.lastButOneOffset,
                                       &record, &length);
    return static_cast<uint64_t>(record - b.bytes.data());
  });
}

void configLocateFloor(benchmark::State &state) {
  const ConfigBuffer &b = configBuffer(state.range(0));
  const uint64_t previous = hidden(uint64_t{b.lastButOneOffset});
  measure(state, state.range(0), b.lastOffset, [&] {
    return floorConfigWalk(opaque(b.bytes.data()), [&](uint64_t pos) { return pos > previous; });
  });
}

// ---- spare records ------------------------------------------------------------------------------
// Record offsets: the type (u8) at 40, K (u32) at 48, the list of K array IDs (u32) from 52 for a
// dedicated spare (type 2), then a 76-byte block. Every spare here is dedicated, with K = 1 to 4
// (132 to 144 bytes), listing arrays below 1000; only the last one lists array 5000, which the
// per-array locate asks for, so that it walks and compares every list.

constexpr uint32_t kSoughtArray = 5000;

struct SpareBuffer {
  test::Bytes bytes;
  uint64_t lastOffset;
};

SpareBuffer makeSpares(int64_t records) {
  test::ApiBuffer b;
  uint64_t last = 0;
  for (int64_t i = 0; i < records; ++i) {
    const auto k = static_cast<uint32_t>(1 + i % 4);
    const size_t at = b.record(52 + 4 * k + 76);
    b.setU8(at + 40, 2).setU32(at + 48, k);
    for (uint32_t j = 0; j < k; ++j)
      b.setU32(at + 52 + 4 * j, i + 1 == records && j + 1 == k
                                    ? kSoughtArray
                                    : static_cast<uint32_t>((i * 7 + j) % 1000));
    last = kHeaderSize + at;
  }
  return {b.build(), last};
}

const SpareBuffer &spareBuffer(int64_t records) {
  static Cache<SpareBuffer> cache;
  return cache.get(records, makeSpares);
}

// The plain walk: each record's type and K, and for the per-array search its list entries.
template <class Found>
uint64_t floorSpareWalk(const uint8_t *base, Found &&found) {
  const uint64_t end = kHeaderSize + uint64_t{readU32(base + kPayloadLengthOffset)};
  for (uint64_t pos = kHeaderSize; pos < end;) {
    const uint8_t *record = base + pos;
    const uint8_t type = record[40];
    const uint32_t k = readU32(record + 48);
    if (found(record, type, k)) return pos;
    pos += 52 + 4 * uint64_t{type == 2 && k != 0 ? k : 1} + 76;
  }
  return 0;
}

void spareCount(benchmark::State &state) {
  const SpareBuffer &b = spareBuffer(state.range(0));
  measure(state, state.range(0), static_cast<uint64_t>(state.range(0)), [&] {
    uint32_t n = 0;
    decod_getBufferCountSpareInfo(b.bytes.data(), b.bytes.size32(), &n);
    return uint64_t{n};
  });
}

void spareCountFloor(benchmark::State &state) {
  const SpareBuffer &b = spareBuffer(state.range(0));
  measure(state, state.range(0), static_cast<uint64_t>(state.range(0)), [&] {
    uint64_t n = 0;
    floorSpareWalk(opaque(b.bytes.data()), [&](const uint8_t *, uint8_t, uint32_t) {
      ++n;
      return false;
    });
    return n;
  });
}

void spareOfArray(benchmark::State &state) {
  const SpareBuffer &b = spareBuffer(state.range(0));
  measure(state, state.range(0), b.lastOffset, [&] {
    const uint8_t *record = nullptr;
    uint32_t length = 0;
    decod_locateBufferNextSpareInfoOfArray(b.bytes.data(), b.bytes.size32(), 0, kSoughtArray,
                                           &record, &length);
    return static_cast<uint64_t>(record - b.bytes.data());
  });
}

void spareOfArrayFloor(benchmark::State &state) {
  const SpareBuffer &b = spareBuffer(state.range(0));
  const uint32_t array = hidden(kSoughtArray);
  measure(state, state.range(0), b.lastOffset, [&] {
    return floorSpareWalk(opaque(b.bytes.data()),
                          [&](const uint8_t *record, uint8_t type, uint32_t k) {
                            if (type == 3) return true;
                            for (uint32_t j = 0; j < k; ++j)
                              if (readU32(record + 52 + 4 * j) == array) return true;
                            return false;
                          });
  });
}

// Every configuration record, one step a call, with its length.
void configWalk(benchmark::State &state) {
  const ConfigBuffer &b = configBuffer(state.range(0));
  measure(state, state.range(0), static_cast<uint64_t>(state.range(0)), [&] {
    uint32_t length = 0;
    return traverse([&](const uint8_t **cursor) {
      return decod_walkDiskArrayCfg(b.bytes.data(), b.bytes.size32(), cursor, &length);
    });
  });
}

// Every spare record, one step a call, with its length.
void spareWalk(benchmark::State &state) {
  const SpareBuffer &b = spareBuffer(state.range(0));
  measure(state, state.range(0), static_cast<uint64_t>(state.range(0)), [&] {
    uint32_t length = 0;
    return traverse([&](const uint8_t **cursor) {
      return decod_walkSpareInfo(b.bytes.data(), b.bytes.size32(), cursor, &length);
    });
  });
}

// The spares of one array, one a step: only the last one serves it, so the walk passes over
// (and compares the lists of) every other.
void spareOfArrayWalk(benchmark::State &state) {
  const SpareBuffer &b = spareBuffer(state.range(0));
  measure(state, state.range(0), 1, [&] {
    uint32_t length = 0;
    return traverse([&](const uint8_t **cursor) {
      return decod_walkSpareInfoOfArray(b.bytes.data(), b.bytes.size32(), kSoughtArray, cursor,
                                        &length);
    });
  });
}

// ---- disk array settings ------------------------------------------------------------------------
// Records of 108 + 4 × max(1, S) bytes, S (u16) at record offset 46 cycling through 0 to 3.

struct SettingsBuffer {
  test::Bytes bytes;
};

SettingsBuffer makeSettings(int64_t records) {
  test::ApiBuffer b;
  for (int64_t i = 0; i < records; ++i) {
    const auto slots = static_cast<uint16_t>(i % 4);
    const size_t at = b.record(108 + 4 * uint64_t{slots == 0 ? 1u : slots});
    b.setU16(at, static_cast<uint16_t>(i)).setU16(at + 46, slots);
  }
  return {b.build()};
}

const SettingsBuffer &settingsBuffer(int64_t records) {
  static Cache<SettingsBuffer> cache;
  return cache.get(records, makeSettings);
}

void settingsWalk(benchmark::State &state) {
  const SettingsBuffer &b = settingsBuffer(state.range(0));
  measure(state, state.range(0), static_cast<uint64_t>(state.range(0)), [&] {
    return traverse([&](const uint8_t **cursor) {
      return decod_walkDiskArraySettings(b.bytes.data(), b.bytes.size32(), cursor);
    });
  });
}

// The plain walk: each record's S, as far as its first 112 bytes lie in the payload.
void settingsWalkFloor(benchmark::State &state) {
  const SettingsBuffer &b = settingsBuffer(state.range(0));
  measure(state, state.range(0), static_cast<uint64_t>(state.range(0)), [&] {
    const uint8_t *base = opaque(b.bytes.data());
    const uint64_t end = kHeaderSize + uint64_t{readU32(base + kPayloadLengthOffset)};
    uint64_t n = 0;
    for (uint64_t pos = kHeaderSize; pos + 112 <= end; ++n) {
      const uint16_t slots = readU16(base + pos + 46);
      pos += 108 + 4 * uint64_t{slots == 0 ? 1u : slots};
    }
    return n;
  });
}

// ---- array IDs ----------------------------------------------------------------------------------
// 186-byte array information records with the u16 array ID at record offset 0, ascending from 0:
// every one is listed. 16-bit IDs cap the largest buffer at 65,535 records (IDs 0 to 65534).

constexpr uint64_t kArrayInfoSize = 186;

struct ArrayInfoBuffer {
  test::Bytes bytes;
};

ArrayInfoBuffer makeArrayInfo(int64_t records) {
  test::ApiBuffer b;
  for (int64_t i = 0; i < records; ++i)
    b.setU16(b.record(kArrayInfoSize), static_cast<uint16_t>(i));
  return {b.build()};
}

const ArrayInfoBuffer &arrayInfoBuffer(int64_t records) {
  static Cache<ArrayInfoBuffer> cache;
  return cache.get(records, makeArrayInfo);
}

void arrayIds(benchmark::State &state) {
  const ArrayInfoBuffer &b = arrayInfoBuffer(state.range(0));
  std::vector<uint32_t> ids(static_cast<size_t>(state.range(0)));
  measure(state, state.range(0), static_cast<uint64_t>(state.range(0)), [&] {
    uint32_t n = 0;
    decod_getBufferCountArrayIDs(b.bytes.data(), b.bytes.size32(), &n, ids.data());
    return uint64_t{n};
  });
}

// One pass over the records: each ID, compared with the next key, stored when listed.
void arrayIdsFloor(benchmark::State &state) {
  const ArrayInfoBuffer &b = arrayInfoBuffer(state.range(0));
  std::vector<uint32_t> ids(static_cast<size_t>(state.range(0)));
  measure(state, state.range(0), static_cast<uint64_t>(state.range(0)), [&] {
    const uint8_t *base = opaque(b.bytes.data());
    const uint32_t length = readU32(base + kPayloadLengthOffset);
    uint32_t n = 0;
    uint32_t key = 0;
    for (uint64_t offset = 0; offset + kArrayInfoSize <= length; offset += kArrayInfoSize) {
      const uint16_t id = readU16(base + kHeaderSize + offset);
      if (id >= key) {
        ids[n++] = id;
        key = uint32_t{id} + 1;
      }
    }
    return uint64_t{n};
  });
}

}  // namespace

void registerDiskArray() {
  addWalk("diskarray_cfg.count", Kind::Walk, recordCounts(), configCount, configCountFloor);
  addWalk("diskarray_cfg.locate_next_last", Kind::Walk, recordCounts(), configLocate,
          configLocateFloor);
  addWalk("spare_info.count", Kind::Walk, recordCounts(), spareCount, spareCountFloor);
  addWalk("spare_info.locate_of_array", Kind::Walk, recordCounts(), spareOfArray,
          spareOfArrayFloor);
  addWalk("array_ids.list", Kind::Walk, recordCounts16(), arrayIds, arrayIdsFloor);
  addWalk("diskarray_cfg.walk", Kind::Step, recordCounts(), configWalk, configCountFloor);
  addWalk("spare_info.walk", Kind::Step, recordCounts(), spareWalk, spareCountFloor);
  addWalk("spare_info.walk_of_array", Kind::Step, recordCounts(), spareOfArrayWalk,
          spareOfArrayFloor);
  addWalk("diskarray_settings.walk", Kind::Step, recordCounts(), settingsWalk, settingsWalkFloor);
}

}  // namespace decod::bench
