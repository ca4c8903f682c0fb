// SPDX-License-Identifier: MIT
#include "support/array_builder.hpp"

#include <algorithm>

namespace decod::test {

namespace {

// A block of `size` noise bytes, the noise offset by `salt` so that records differ.
std::vector<uint8_t> noiseBlock(size_t size, size_t salt) {
  std::vector<uint8_t> v(size);
  for (size_t i = 0; i < size; ++i) v[i] = noiseByte(i + salt);
  return v;
}

// The field of `width` bytes at `at`; throws when the block is too short for it.
uint8_t *field(std::vector<uint8_t> &v, size_t at, size_t width) {
  (void)v.at(at + width - 1);
  // The check above is on the field's last byte, so a field that starts inside the block but runs
  // past its end throws as well.
  return v.data() + at;
}
void put16(std::vector<uint8_t> &v, size_t at, uint16_t x) { putU16(field(v, at, 2), x); }
void put32(std::vector<uint8_t> &v, size_t at, uint32_t x) { putU32(field(v, at, 4), x); }
void put64(std::vector<uint8_t> &v, size_t at, uint64_t x) { putU64(field(v, at, 8), x); }

void appendTo(std::vector<uint8_t> &v, const std::vector<uint8_t> &more) {
  v.insert(v.end(), more.begin(), more.end());
}

}  // namespace

uint32_t driveState(uint8_t member, bool predictiveFailure) {
  // 0x00C4_5A3B: noise in bits 0-23 with bit 17 clear.
  return (uint32_t{member} << 24) | 0x00C45A3Bu | (predictiveFailure ? 0x20000u : 0u);
}

uint16_t ArrayLogDrive::axleCount() const {
  // An override replaces only the stated count; the axles that bytes() writes still come from the
  // vector.
  return numAxles ? *numAxles : static_cast<uint16_t>(axles.size());
}

uint16_t ArrayLogDrive::entryCount() const {
  if (numEntries) return *numEntries;
  unsigned sum = 0;
  for (const Axle &a : axles) sum += a.entries;
  return static_cast<uint16_t>(sum);
}

size_t ArrayLogDrive::size() const {
  const size_t a = axleCount();
  const size_t d = entryCount();
  // An axle block is a 24-byte head and 48 bytes per drive entry, and one block with one entry is
  // counted even for A = 0. A = 2, D = 4 gives 280 + 96 = 376. The d > a test keeps the unsigned
  // difference from wrapping.
  return (a <= 1 ? 208 : 136 + 72 * a) + (d > a ? 48 * (d - a) : 0);
}

std::vector<uint8_t> ArrayLogDrive::bytes() const {
  std::vector<uint8_t> v = noiseBlock(size(), 7 * id + 300);
  put16(v, 4, id);
  put16(v, 68, axleCount());
  put16(v, 72, entryCount());
  size_t at = 136;
  for (const Axle &a : axles) {
    if (at + 4 > v.size()) break;  // a block the record is too short for
    put16(v, at, a.index);
    put16(v, at + 2, a.entries);
    // The next head follows this axle's entries: with 2 entries it moves from 136 to 256.
    at += 24 + 48 * size_t{a.entries};
  }
  // Both extent fields lie in the first axle block, at 136 to 207, so they fit even the smallest
  // record of 208 bytes.
  put64(v, 164, extentStart);
  put64(v, 172, extentSize);
  return v;
}

size_t ArrayConfig::driveEntriesOffset() const {
  // Uses the slots really present, not the numListSlots override, so a misstated count does not
  // move the drive entries. One slot gives 56, three give 64.
  return 52 + 4 * size_t{std::max<uint32_t>(1, listSlots)};
}

size_t ArrayConfig::logDrivesOffset() const { return driveEntriesOffset() + 76 * drives.size(); }

size_t ArrayConfig::size() const {
  size_t n = logDrivesOffset();
  for (const ArrayLogDrive &ld : logDrives) n += ld.size();
  return n;
}

std::vector<uint8_t> ArrayConfig::bytes() const {
  // Covers the fixed head and the list; the slots themselves stay noise.
  std::vector<uint8_t> v = noiseBlock(driveEntriesOffset(), 11);
  put16(v, 34, numLogDrives ? *numLogDrives : static_cast<uint16_t>(logDrives.size()));
  put16(v, 36, numDrives ? *numDrives : static_cast<uint16_t>(drives.size()));
  put32(v, 44, flags);
  put32(v, 48, numListSlots ? *numListSlots : listSlots);
  for (const ArrayDrive &d : drives) {
    // The salt depends on the ID, so drives with different IDs get noise from different positions.
    std::vector<uint8_t> e = noiseBlock(76, 13 * d.id + 100);
    put16(e, 0, d.id);
    put32(e, 24, d.state);
    put64(e, 28, d.physicalSectors);
    put64(e, 36, d.configurableSectors);
    appendTo(v, e);
  }
  // Logical drives must follow the drive entries directly, since logDrivesOffset() and size()
  // count on this order.
  for (const ArrayLogDrive &ld : logDrives) appendTo(v, ld.bytes());
  return v;
}

Bytes ArrayConfig::block() const {
  const std::vector<uint8_t> v = bytes();
  return Bytes(v.data(), v.size());
}

size_t SpareRecord::size() const {
  // Only type 2 grows with K: K = 2 gives 136 bytes, K = 0 gives 132. Other types keep 132
  // whatever K says.
  return type == 2 ? 128 + 4 * size_t{std::max<uint32_t>(1, numArrays)} : 132;
}

std::vector<uint8_t> SpareRecord::bytes() const {
  std::vector<uint8_t> v = noiseBlock(size(), 500 + type);
  v.at(40) = type;
  put32(v, 48, numArrays);
  // Works the slot count back from the size, as the list starts at 52 and 76 bytes follow it.
  // Array IDs beyond the slots are dropped, and slots without an ID stay noise.
  const size_t slots = (size() - 128) / 4;
  for (size_t j = 0; j < arrays.size() && j < slots; ++j) put32(v, 52 + 4 * j, arrays[j]);
  return v;
}

std::vector<uint8_t> settingsRecord(uint16_t arrayId, uint16_t numSlots) {
  // A count of 0 still leaves room for one slot, so the record has 112 bytes, as with a count of
  // 1.
  std::vector<uint8_t> v =
      noiseBlock(108 + 4 * size_t{std::max<uint16_t>(1, numSlots)}, 700 + arrayId);
  put16(v, 0, arrayId);
  put16(v, 46, numSlots);
  return v;
}

std::vector<uint8_t> arrayInfoRecord(uint16_t arrayId) {
  std::vector<uint8_t> v = noiseBlock(186, 900 + arrayId);
  put16(v, 0, arrayId);
  return v;
}

ApiBuffer &append(ApiBuffer &buffer, const std::vector<uint8_t> &record) {
  return buffer.bytes(record.data(), record.size());
}

Bytes cutPayload(const ApiBuffer &buffer, size_t length) {
  // A new builder counts its own bytes, so the header states the cut length even if `buffer`
  // declared another. A `length` beyond the payload takes all of it.
  ApiBuffer cut;
  cut.bytes(buffer.payload().data(), std::min(length, buffer.payloadSize()));
  return cut.build();
}

}  // namespace decod::test
