#include "support/family_samples.hpp"

namespace decod::test::samples {

Bytes ctrlInfo() {
  ApiBuffer b;
  b.entry(1, 0, 6).entry(2, 0, 6).entry(1, 1, 6).rawEntry(7, 0, {}).entry(3, 1, 6).entry(1, 2, 6);
  return b.build();
}

Bytes logDrvInfo() {
  ApiBuffer b;
  for (uint16_t id : {0, 2, 5}) b.setU16(b.record(200), id);
  b.noise(50);
  return b.build();
}

Bytes logDrvSettings() {
  ApiBuffer b;
  for (uint16_t id : {1, 3, 4}) b.setU16(b.record(115), id);
  return b.build();
}

Bytes phyDrvInfo() {
  ApiBuffer b;
  const uint16_t entries[][2] = {{0, 0}, {1, 0}, {0, 2}, {1, 2}, {0, 7}};
  for (const auto &e : entries) b.entry(e[0], e[1], 10);
  return b.build();
}

Bytes phyDrvSettings(uint16_t page, uint16_t pdId) {
  ApiBuffer b;
  b.u16(page).u16(46).u16(pdId).noise(42);
  return b.build();
}

Bytes progress(size_t size, size_t records, size_t trailing) {
  ApiBuffer b;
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
  const uint16_t rows[][3] = {{15, 6, 3}, {27, 0, 3}, {11, 0, 9}, {26, 0, 65535}};  // class, code, device
  for (const auto &r : rows) {
    const size_t at = b.record(160);
    b.setU16(at + 6, r[2]).setU16(at + 12, r[1]).setU16(at + 14, r[0]);
  }
  return b.build();
}

Bytes missingDrives() {
  ApiBuffer b;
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
  b.u16(4).u16(4 + 2 * 152).u16(1).u16(2);
  for (uint16_t port : {0, 2}) b.setU16(b.record(152), port);
  return b.build();
}

Bytes networkSettingsKind5() {
  ApiBuffer b;
  b.u16(5).u16(4 + 144).u16(1).u16(0x5555);
  b.setU16(b.record(144), 7);
  return b.build();
}

namespace {

// A counted iSCSI payload: the count at `countAt` (2 or 4 bytes wide), records of `size` bytes
// from `start`, the u16 port ID of each at `idAt` in it.
Bytes counted(size_t countAt, bool wide, size_t start, size_t size, size_t idAt, std::initializer_list<uint16_t> ids) {
  ApiBuffer b;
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

Bytes iscsiPortSettings() { return counted(4, false, 8, 16, 2, {3, 1, 3}); }
Bytes iscsiPortData() { return counted(4, false, 8, 32, 0, {3, 1, 3}); }
Bytes iscsiSlp() { return counted(4, false, 6, 24, 6, {5, 9}); }
Bytes iscsiIsns() { return counted(4, false, 8, 312, 0, {2, 4}); }
Bytes iscsiSessions() { return counted(6, false, 8, 448, 0, {0, 1}); }
Bytes iscsiInitiators() { return counted(0, false, 8, 264, 0, {0, 1}); }
Bytes iscsiChap() { return counted(0, true, 16, 368, 0, {0, 1}); }

Bytes iscsiNodeInfo() {
  ApiBuffer b;
  b.u32(3);
  for (uint32_t m : {0u, 3u, 1u}) b.setU32(b.record(296 + 16 * (m == 0 ? 1 : m)) + 288, m);
  return b.build();
}

Bytes iscsiLmm() {
  ApiBuffer b;
  b.u16(2).noise(6);
  for (uint8_t m : {2, 0}) b.setU8(b.record(264 + 8 * (m == 0 ? 1 : m)) + 258, m);
  return b.build();
}

Bytes iscsiNodeInfoSettings() {
  ApiBuffer b;
  b.noise(16 + 2 * 332);
  return b.build();
}

Bytes iscsiPortStats() {
  ApiBuffer b;
  b.noise(4).u16(1).noise(2).u16(3).noise(286);
  return b.build();
}

Bytes iscsiSessStats() {
  ApiBuffer b;
  b.noise(4).u16(1).noise(2).noise(2).u16(3).noise(212);
  return b.build();
}

}  // namespace decod::test::samples
