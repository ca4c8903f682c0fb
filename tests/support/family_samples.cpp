// SPDX-License-Identifier: MIT
#include "support/family_samples.hpp"

namespace decod::test::samples {

// Builds one well-formed buffer per record family, each from a local ApiBuffer, so calls share
// nothing and give the same bytes every time. The usual pattern is to append a record of noise
// with record(), then write the few meaningful fields at the offset it returns. Counts and lengths
// are written by hand in several places and must be kept in step with the records that follow
// them. Offsets in the code are payload offsets, 64 less than in the finished buffer.
Bytes ctrlInfo() {
  ApiBuffer b;
  b.entry(1, 0, 6).entry(2, 0, 6).entry(1, 1, 6).rawEntry(7, 0, {}).entry(3, 1, 6).entry(1, 2, 6);
  return b.build();
}

Bytes logDrvInfo() {
  ApiBuffer b;
  // record() runs first, as an argument; setU16() then replaces the first two noise bytes of the
  // new record with the ID.
  for (uint16_t id : {0, 2, 5}) b.setU16(b.record(200), id);
  b.noise(50);
  return b.build();
}

Bytes logDrvSettings() {
  ApiBuffer b;
  // The odd record size puts the second ID at buffer offset 179, so the field is not aligned.
  for (uint16_t id : {1, 3, 4}) b.setU16(b.record(115), id);
  return b.build();
}

Bytes phyDrvInfo() {
  ApiBuffer b;
  // Pairs are page, then drive. Drive 7 has page 0 but no page 1.
  const uint16_t entries[][2] = {{0, 0}, {1, 0}, {0, 2}, {1, 2}, {0, 7}};
  for (const auto &e : entries) b.entry(e[0], e[1], 10);
  return b.build();
}

Bytes phyDrvSettings(uint16_t page, uint16_t pdId) {
  ApiBuffer b;
  b.u16(page).u16(46).u16(pdId).noise(42);
  return b.build();
}

namespace {

// A drive entry of a disk array configuration record.
void driveEntry(ApiBuffer &b, uint16_t id, uint8_t state, bool pfa, uint64_t physical,
                uint64_t configurable) {
  const size_t at = b.record(76);
  // The state fills the top byte, the flag is bit 17, and 0x55 is filler: state 8 with the flag
  // gives 0x08020055.
  b.setU16(at, id).setU32(at + 24, (uint32_t{state} << 24) | (pfa ? 0x20000u : 0u) | 0x55u);
  b.setU64(at + 28, physical).setU64(at + 36, configurable);
}

// An array logical drive record with `drives` axle drive entries in each of `axles` axles.
void logDrvRecord(ApiBuffer &b, uint16_t id, uint16_t axles, uint16_t drives, uint64_t start,
                  uint64_t sectors) {
  // The first block is counted even without axles, and drive entries beyond one per axle add 48
  // bytes each: 2 axles of 2 drives take 280 + 96 = 376.
  const size_t size = (axles <= 1 ? 208 : 136 + 72 * axles) +
                      (axles * drives > axles ? 48 * (axles * drives - axles) : 0);
  const size_t at = b.record(size);
  b.setU16(at + 4, id)
      .setU16(at + 68, axles)
      .setU16(at + 72, static_cast<uint16_t>(axles * drives));
  // `o` runs over the axle heads; with 2 drives per axle they lie at 136 and 256.
  for (uint16_t k = 0, o = 136; k < axles; ++k, o = static_cast<uint16_t>(o + 24 + 48 * drives))
    b.setU16(at + o, k).setU16(at + o + 2, drives);
  b.setU64(at + 164, start).setU64(at + 172, sectors);
}

}  // namespace

Bytes diskArrayConfig() {
  ApiBuffer b;
  size_t at = b.record(56);  // record 0 head: one list slot
  // The counts, 2 logical drives and 3 drives, must match the calls below. The slot count is 0,
  // yet the 56-byte head keeps room for one slot.
  b.setU16(at + 34, 2).setU16(at + 36, 3).setU32(at + 44, 0x10010).setU32(at + 48, 0);
  driveEntry(b, 10, 1, false, 1100000, 1000000);
  driveEntry(b, 11, 8, true, 1100000, 1200000);
  driveEntry(b, 12, 1, false, 1100000, 1000000);
  logDrvRecord(b, 7, 1, 2, 0, 200000);
  logDrvRecord(b, 9, 2, 2, 300000, 100000);
  // `at` moves to the second record, at payload offset 56 + 3 * 76 + 256 + 376 = 916.
  at = b.record(64);  // record 1 head: three list slots
  b.setU16(at + 34, 0).setU16(at + 36, 1).setU32(at + 44, 0x10).setU32(at + 48, 3);
  driveEntry(b, 20, 1, false, 500000, 500000);
  return b.build();
}

Bytes diskArraySettings() {
  ApiBuffer b;
  const uint16_t rows[][2] = {{1, 0}, {3, 3}, {5, 1}};  // array ID, list slots
  for (const auto &r : rows) {
    const size_t at = b.record(108);
    // The list is sized to the count just written, with one slot for a count of 0: 3 slots add 12
    // bytes to the 108.
    b.setU16(at, r[0]).setU16(at + 46, r[1]).noise(4 * (r[1] == 0 ? 1 : r[1]));
  }
  return b.build();
}

Bytes arrayInfo() {
  ApiBuffer b;
  // The IDs are out of order, so a walk cannot take them as sorted.
  for (uint16_t id : {5, 2, 9}) b.setU16(b.record(186), id);
  return b.build();
}

Bytes transitions() {
  ApiBuffer b;
  // An 8-byte head and 744 bytes of records.
  b.u16(3).noise(6).noise(3 * 248);
  return b.build();
}

Bytes spares() {
  ApiBuffer b;
  // Writes a 52-byte head, the list and a 76-byte tail. `k` is stored as given, apart from the
  // list length, and an empty list still takes one 4-byte slot.
  const auto spare = [&b](uint8_t type, uint32_t k, std::initializer_list<uint32_t> list) {
    const size_t at = b.record(52);
    b.setU8(at + 40, type).setU32(at + 48, k);
    for (uint32_t id : list) b.u32(id);
    if (list.size() == 0) b.noise(4);
    b.noise(76);
  };
  // States 5 arrays but carries one slot, which is all a spare of this type holds.
  spare(3, 5, {0x77777777});
  spare(2, 2, {1, 4});
  spare(2, 0, {});
  spare(1, 1, {4});
  return b.build();
}

Bytes progress(size_t size, size_t records, size_t trailing) {
  ApiBuffer b;
  // Steps of 3 give 1, 4, 7, so an identifier is not mistaken for a record index.
  for (size_t i = 0; i < records; ++i) b.setU16(b.record(size), static_cast<uint16_t>(3 * i + 1));
  b.noise(trailing);
  return b.build();
}

Bytes statistics(size_t recordSize, std::initializer_list<uint8_t> ids) {
  ApiBuffer b;
  b.u8(static_cast<uint8_t>(ids.size())).noise(7);
  for (uint8_t id : ids) b.setU8(b.record(recordSize), id);
  return b.build();
}

Bytes events() {
  ApiBuffer b;
  const uint16_t rows[][3] = {
      {15, 6, 3}, {27, 0, 3}, {11, 0, 9}, {26, 0, 65535}};  // class, code, device
  for (const auto &r : rows) {
    const size_t at = b.record(160);
    // The row order is the reverse of the record's: device at 6, code at 12, class at 14.
    b.setU16(at + 6, r[2]).setU16(at + 12, r[1]).setU16(at + 14, r[0]);
  }
  return b.build();
}

Bytes missingDrives() {
  ApiBuffer b;
  // The count sits at payload offset 2, inside an 8-byte head.
  b.noise(2).u16(2).noise(4).noise(2 * 248);
  return b.build();
}

Bytes fruInfo() {
  ApiBuffer b;
  b.u8('Q').u8('X').noise(254);
  return b.build();
}

Bytes networkSettingsKind4() {
  ApiBuffer b;
  // The length, 308, covers the owner, the count and both records, but not the key and length
  // fields.
  b.u16(4).u16(4 + 2 * 152).u16(1).u16(2);
  for (uint16_t port : {0, 2}) b.setU16(b.record(152), port);
  return b.build();
}

Bytes networkSettingsKind5() {
  ApiBuffer b;
  // The last word is filler where kind 4 has its count; the length covers exactly one record.
  b.u16(5).u16(4 + 144).u16(1).u16(0x5555);
  b.setU16(b.record(144), 7);
  return b.build();
}

namespace {

// A counted iSCSI payload: the count at `countAt` (2 or 4 bytes wide), records of `size` bytes
// from `start`, the u16 port ID of each at `idAt` in it.
Bytes counted(size_t countAt, bool wide, size_t start, size_t size, size_t idAt,
              std::initializer_list<uint16_t> ids) {
  ApiBuffer b;
  // The head must reach past the count field. Otherwise the setter below would grow the payload
  // and push the first record away from `start`.
  b.noise(start);
  if (wide) {
    b.setU32(countAt, static_cast<uint32_t>(ids.size()));
  } else {
    b.setU16(countAt, static_cast<uint16_t>(ids.size()));
  }
  for (uint16_t id : ids) b.setU16(b.record(size) + idAt, id);
  return b.build();
}

}  // namespace

// Port 3 comes twice, so a lookup by port meets a duplicate.
Bytes iscsiPortSettings() { return counted(4, false, 8, 16, 2, {3, 1, 3}); }
Bytes iscsiPortData() { return counted(4, false, 8, 32, 0, {3, 1, 3}); }
// Records start at 6, directly behind the 2-byte count at 4.
Bytes iscsiSlp() { return counted(4, false, 6, 24, 6, {5, 9}); }
Bytes iscsiIsns() { return counted(4, false, 8, 312, 0, {2, 4}); }
Bytes iscsiSessions() { return counted(6, false, 8, 448, 0, {0, 1}); }
Bytes iscsiInitiators() { return counted(0, false, 8, 264, 0, {0, 1}); }
Bytes iscsiChap() { return counted(0, true, 16, 368, 0, {0, 1}); }

Bytes iscsiNodeInfo() {
  ApiBuffer b;
  b.u32(3);
  // The item count at 288 sets the record's size, and 0 items still take one 16-byte slot: 0 gives
  // 312 bytes, 3 give 344.
  for (uint32_t m : {0u, 3u, 1u}) b.setU32(b.record(296 + 16 * (m == 0 ? 1 : m)) + 288, m);
  return b.build();
}

Bytes iscsiLmm() {
  ApiBuffer b;
  b.u16(2).noise(6);
  // The count is one byte at 258; 2 items give 280 bytes and 0 give 272, one slot being kept.
  for (uint8_t m : {2, 0}) b.setU8(b.record(264 + 8 * (m == 0 ? 1 : m)) + 258, m);
  return b.build();
}

Bytes iscsiNodeInfoSettings() {
  ApiBuffer b;
  b.noise(16 + 2 * 332);
  return b.build();
}

Bytes iscsiPortStats() {
  // The record starts with the 3, and 2 + 286 bytes make its 288.
  ApiBuffer b;
  b.noise(4).u16(1).noise(2).u16(3).noise(286);
  return b.build();
}

Bytes iscsiSessStats() {
  ApiBuffer b;
  // Two noise bytes come before the 3 here, which puts it at record offset 2.
  b.noise(4).u16(1).noise(2).noise(2).u16(3).noise(212);
  return b.build();
}

}  // namespace decod::test::samples
