// Logical drive information and settings records (fixed strides of 200 and 115 bytes, located by
// ID) and physical drive information entries (the entry walk behind the drive count and locate).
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

void logDrvInfoCount(benchmark::State &state) {
  const StrideBuffer &b = strideBuffer<200>(state.range(0));
  measure(state, state.range(0), static_cast<uint64_t>(state.range(0)), [&] {
    uint32_t n = 0;
    decod_getBufferCountLogDrvInfo(b.bytes.data(), b.bytes.size32(), &n);
    return uint64_t{n};
  });
}

// Reads the payload length.
void logDrvInfoCountFloor(benchmark::State &state) {
  const StrideBuffer &b = strideBuffer<200>(state.range(0));
  measure(state, state.range(0), static_cast<uint64_t>(state.range(0)),
          [&] { return uint64_t{readU32(opaque(b.bytes.data()) + kPayloadLengthOffset) / 200u}; });
}

// ---- physical drive information entries ---------------------------------------------------------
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
  return {b.build(), static_cast<uint32_t>((entries + 1) / 2), static_cast<uint16_t>((entries - 1) / 2),
          last};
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
  measure(state, state.range(0), b.drives, [&] {
    const uint8_t *base = opaque(b.bytes.data());
    const uint8_t *payload = base + kHeaderSize;
    const uint32_t length = readU32(base + kPayloadLengthOffset);
    uint32_t n = 0;
    uint16_t last = 0xFFFF;
    for (uint64_t offset = 0; offset < length; offset += 4 + uint64_t{readU16(payload + offset + 2)}) {
      const uint16_t drive = readU16(payload + offset + 4);
      if (drive != last) {
        ++n;
        last = drive;
      }
    }
    return uint64_t{n};
  });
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
  measure(state, state.range(0), b.lastEntryOffset, [&] {
    const uint8_t *base = opaque(b.bytes.data());
    const uint8_t *payload = base + kHeaderSize;
    const uint32_t length = readU32(base + kPayloadLengthOffset);
    const uint16_t page = hidden(uint16_t{1});
    const uint16_t from = hidden(b.lastDrive);
    for (uint64_t offset = 0; offset < length; offset += 4 + uint64_t{readU16(payload + offset + 2)})
      if (readU16(payload + offset) == page && readU16(payload + offset + 4) >= from)
        return kHeaderSize + offset;
    return uint64_t{0};
  });
}

}  // namespace

void registerDrives() {
  addWalk("logdrv_info.locate_last", Kind::Walk, recordCounts(),
          strideLocate<200, decod_locateBufferLogDrvInfo>, strideLocateFloor<200>);
  addWalk("logdrv_info.count", Kind::Constant, recordCounts(), logDrvInfoCount, logDrvInfoCountFloor);
  addWalk("logdrv_settings.locate_last", Kind::Walk, recordCounts(),
          strideLocate<115, decod_locateBufferLogDrvSettings>, strideLocateFloor<115>);
  addWalk("phydrv_info.count", Kind::EntryWalk, recordCounts(), phyDrvCount, phyDrvCountFloor);
  addWalk("phydrv_info.locate", Kind::EntryWalk, recordCounts(), phyDrvLocate, phyDrvLocateFloor);
}

}  // namespace decod::bench
