// SPDX-License-Identifier: MIT
// Disk array configuration buffers: the record walk, and on every record it locates the walk of
// its drive entries and logical drive records, every logical drive by ID and every axle, the
// status and its texts, the sizes, the free size of every member, the fragment map and the
// available and largest sizes. Each is checked against an independent walk of the layout.
//
// Input: u32 previous offset, u16 physical drive ID, u32 logical drive ID, u16 axle index, u16
// record length cut, then the API buffer (payload length from the input, buffer size = its real
// size).
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_support.hpp"

using namespace fuzz;

namespace {

constexpr uint64_t kSector = 512;
constexpr uint64_t kMinFragment = 0x400000;

// ---- the layout ---------------------------------------------------------------------------

uint64_t listEnd(const uint8_t *record) {  // F: where the drive entries begin
  const uint32_t slots = rd32(record + 48);
  return 52 + 4 * uint64_t{slots == 0 ? 1 : slots};
}
uint16_t driveCount(const uint8_t *record) { return rd16(record + 36); }
uint16_t logDrvCount(const uint8_t *record) { return rd16(record + 34); }

uint64_t logDrvSize(const uint8_t *ld) {
  const uint64_t a = rd16(ld + 68), d = rd16(ld + 72);
  return (a <= 1 ? 208 : 136 + 72 * a) + (d > a ? 48 * (d - a) : 0);
}

struct Record {
  uint64_t offset;  // buffer offset
  uint64_t length;
};

// The configuration records, in order, up to the first that does not fit.
std::vector<Record> configRecords(const Api &api) {
  std::vector<Record> out;
  const uint64_t end = 64 + uint64_t{api.payloadLength()};
  uint64_t pos = 64;
  while (pos < end) {
    if (pos + 56 >= end) break;
    const uint8_t *r = api.base + pos;
    const uint64_t q = pos + listEnd(r) + 76 * uint64_t{driveCount(r)};
    if (q > end) break;
    uint64_t p = q, counted = 0;
    while (counted < logDrvCount(r) && p < end) {
      if (p + 208 > end) {
        p += 208;
      } else {
        p += logDrvSize(api.base + p);
        if (p <= end) ++counted;
      }
    }
    if (counted < logDrvCount(r)) break;
    out.push_back({pos, p - pos});
    pos = p;
  }
  return out;
}

// Record offsets of the drive entries and of the logical drive records inside a record of
// `length` bytes, as the in-record walks see them.
std::vector<uint64_t> driveEntries(const uint8_t *r, uint64_t length) {
  std::vector<uint64_t> out;
  for (uint64_t i = 0, o = listEnd(r); i < driveCount(r); ++i, o += 76) {
    if (o >= length || o + 76 > length) break;
    out.push_back(o);
  }
  return out;
}

std::vector<uint64_t> logDrvRecords(const uint8_t *r, uint64_t length) {
  std::vector<uint64_t> out;
  uint64_t p = listEnd(r) + 76 * uint64_t{driveCount(r)};
  for (uint64_t counted = 0; counted < logDrvCount(r) && p < length;) {
    if (p + 208 > length) {
      p += 208;
      continue;
    }
    const uint64_t size = logDrvSize(r + p);
    if (p + size <= length) {
      out.push_back(p);
      ++counted;
    }
    p += size;
  }
  return out;
}

// The first of `offsets` beyond `prev`.
const uint8_t *firstAfter(const uint8_t *base, const std::vector<uint64_t> &offsets,
                          uint64_t prev) {
  for (uint64_t o : offsets)
    if (o > prev) return base + o;
  return nullptr;
}

// ---- in-record walks ----------------------------------------------------------------------

void checkEntryWalks(const uint8_t *r, uint32_t length, uint32_t prev) {
  const std::vector<uint64_t> entries = driveEntries(r, length);
  // Stepping from 0 through each entry handed back visits every entry once, in order.
  uint32_t at = 0;
  for (size_t i = 0;; ++i) {
    const uint8_t *e = nullptr;
    const uint32_t rc = decod_locateBufferNextPhyDrvInDiskArray(r, length, at, &e);
    if (rc != DECOD_OK) {
      FUZZ_CHECK(rc == DECOD_E_NOT_FOUND && e == nullptr && i == entries.size());
      break;
    }
    FUZZ_CHECK(i < entries.size() && e == r + entries[i]);
    at = static_cast<uint32_t>(e - r);
  }
  const uint8_t *e = nullptr;
  const uint32_t rc = decod_locateBufferNextPhyDrvInDiskArray(r, length, prev, &e);
  const uint8_t *want = firstAfter(r, entries, prev);
  FUZZ_CHECK(want ? rc == DECOD_OK && e == want : rc == DECOD_E_NOT_FOUND && e == nullptr);

  const std::vector<uint64_t> lds = logDrvRecords(r, length);
  at = 0;
  for (size_t i = 0;; ++i) {
    const uint8_t *ld = nullptr;
    const uint32_t lrc = decod_locateBufferNextLogDrvInDiskArray(r, length, at, &ld);
    if (lrc != DECOD_OK) {
      FUZZ_CHECK(lrc == DECOD_E_NOT_FOUND && ld == nullptr && i == lds.size());
      break;
    }
    FUZZ_CHECK(i < lds.size() && ld == r + lds[i]);
    FUZZ_CHECK(lds[i] + logDrvSize(ld) <= length);
    at = static_cast<uint32_t>(ld - r);
  }
  const uint8_t *ld = nullptr;
  const uint32_t lrc = decod_locateBufferNextLogDrvInDiskArray(r, length, prev, &ld);
  want = firstAfter(r, lds, prev);
  FUZZ_CHECK(want ? lrc == DECOD_OK && ld == want : lrc == DECOD_E_NOT_FOUND && ld == nullptr);
}

void checkLogDrvById(const uint8_t *r, uint32_t length, uint32_t id) {
  const std::vector<uint64_t> lds = logDrvRecords(r, length);
  const uint8_t *want = nullptr;
  for (uint64_t o : lds)
    if (want == nullptr && uint32_t{rd16(r + o + 4)} == id) want = r + o;
  const uint8_t *ld = nullptr;
  const uint32_t rc = decod_locateBufferLogDrvInDaPrecise(r, length, id, &ld);
  FUZZ_CHECK(want ? rc == DECOD_OK && ld == want : rc == DECOD_E_NOT_FOUND && ld == nullptr);
}

// Axles of a located logical drive record. Where the blocks on the way, and the one asked for,
// lie inside the record the answer is pinned. A block asked for whose drive entries run past the
// record may be handed back or refused; blocks whose counts lead out of the record leave the
// answer to the library, as long as it reads and hands back nothing outside the buffer's payload.
void checkAxle(const Api &api, const uint8_t *ld, uint16_t index) {
  const uint64_t size = logDrvSize(ld);
  const uint16_t axles = rd16(ld + 68);
  const uint8_t *axle = nullptr;
  const uint32_t rc = decod_locateBufferAxleInLogDrv(ld, index, &axle);
  if (index >= axles) {
    FUZZ_CHECK(rc == DECOD_E_NOT_FOUND && axle == nullptr);
    return;
  }
  uint64_t o = 136;
  enum { Pinned, Overruns, Open } kind = Pinned;
  uint32_t want = DECOD_OK;
  for (uint32_t k = 0;; ++k) {
    if (o + 4 > size) {
      kind = Open;
      break;
    }
    if (rd16(ld + o) != k) {
      want = DECOD_E_AXLE_NOT_FOUND;
      break;
    }
    const uint64_t blockEnd = o + 24 + 48 * uint64_t{rd16(ld + o + 2)};
    if (k == index) {
      if (blockEnd > size) kind = Overruns;
      break;
    }
    o = blockEnd;
  }
  if (kind == Pinned) {
    FUZZ_CHECK(rc == want);
    FUZZ_CHECK(rc == DECOD_OK ? axle == ld + o : axle == nullptr);
  } else if (kind == Overruns) {
    FUZZ_CHECK(rc == DECOD_OK ? axle == ld + o : rc == DECOD_E_AXLE_NOT_FOUND && axle == nullptr);
  } else if (rc == DECOD_OK) {
    FUZZ_CHECK(api.holds(axle, 4) && rd16(axle) == index);
  } else {
    FUZZ_CHECK(axle == nullptr);
  }
}

// ---- status -------------------------------------------------------------------------------

std::string joined(const uint16_t *slots) {
  std::string out;
  for (int i = 0; i < 3; ++i) {
    if (slots[i] == 50) continue;
    if (!out.empty()) out += ", ";
    out += decod_getStringOpStatus(slots[i]);
  }
  return out;
}

void checkStatus(const uint8_t *r, uint32_t reserved) {
  const uint32_t flags = rd32(r + 44);
  uint16_t want[3] = {50, 50, 50};
  if (!(flags & 0x10)) {
    want[0] = 0;
  } else {
    uint32_t failed = 0, rebuilding = 0, warned = 0;
    const uint8_t *e = r + listEnd(r);
    for (uint32_t i = 0; i < driveCount(r); ++i, e += 76) {
      const uint32_t state = rd32(e + 24);
      const uint8_t member = static_cast<uint8_t>(state >> 24);
      if (member == 8) ++rebuilding;
      if (member != 1 && member != 8) ++failed;
      if (state & 0x20000) ++warned;
      // The member's text names the class counted here, and parses back into that class.
      const char *text = decod_getStringDiskArrayMemberState(member);
      FUZZ_CHECK(std::string(text) == (member == 1   ? "online"
                                       : member == 8 ? "rebuilding"
                                                     : "failed"));
      uint8_t parsed = 0xEE;
      FUZZ_CHECK(decod_getDiskArrayMemberState(text, &parsed) == DECOD_OK);
      FUZZ_CHECK(parsed == (member == 1 || member == 8 ? member : 0));
    }
    want[0] = flags & 0x40              ? 41
              : flags & 0x20            ? 42
              : failed == 0             ? 2
              : failed == driveCount(r) ? 20
                                        : 3;
    want[1] = flags & 0x8     ? 26
              : flags & 0x80  ? 30
              : flags & 0x100 ? 31
              : flags & 0x200 ? 32
              : rebuilding    ? 25
                              : 50;
    if (warned) want[2] = 5;
  }
  uint16_t slots[3] = {0xEEEE, 0xEEEE, 0xEEEE};
  uint32_t count = 0;
  decod_getDiskArrayOpStatus(r, reserved, slots, &count);
  FUZZ_CHECK(count == 3 && slots[0] == want[0] && slots[1] == want[1] && slots[2] == want[2]);
  Room plain(DECOD_ROOM_DISKARRAYOPSTATUS);
  decod_getStringDiskArrayOpStatus(plain.text(), r, reserved);
  FUZZ_CHECK(plain.equals(decod_getStringOpStatus(want[0])));
  Room all(DECOD_ROOM_DISKARRAYOPSTATUSEX);
  decod_getStringDiskArrayOpStatusEx(all.text(), r, reserved);
  FUZZ_CHECK(all.equals(joined(want).c_str()));
  checkBool(decod_isDiskArrayMPEnabled(flags));
  FUZZ_CHECK(decod_isDiskArrayMPEnabled(flags) == ((flags >> 16) & 1));
  FUZZ_CHECK(decod_isDiskArrayMPRunning(flags) == ((flags >> 3) & 1));
}

// ---- sizes and the fragment map -----------------------------------------------------------

struct Fragment {
  uint64_t start, length;
  bool operator<(const Fragment &o) const {
    return start < o.start || (start == o.start && length < o.length);
  }
  bool operator==(const Fragment &o) const { return start == o.start && length == o.length; }
};

// Carves the extent [s, s + l) out of the table; false when the arithmetic would wrap (the
// rules then leave the table to the library).
bool carve(std::vector<Fragment> &table, uint64_t s, uint64_t l) {
  const uint64_t e = s + l;
  if (e < s) return false;
  for (size_t i = 0; i < table.size(); ++i) {
    Fragment &f = table[i];
    const uint64_t end = f.start + f.length;
    if (!(f.start <= s && s < end && e <= end)) continue;
    if (s == f.start && l == f.length) {
      table.erase(table.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
    if (s == f.start) {
      f.start = e;
      f.length -= l;
    } else if (e == end) {
      f.length -= l;
    } else {
      f.length = s - f.start;
      const Fragment piece{e, end - e};
      if (piece.length >= kMinFragment && table.size() < 32) table.push_back(piece);
    }
    if (table[i].length < kMinFragment) table.erase(table.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }
  return true;
}

void checkSizes(const uint8_t *r, uint32_t length, uint16_t pdId) {
  const uint16_t np = driveCount(r);
  const uint8_t *entries = r + listEnd(r);
  uint64_t physical = 0, smallest = ~uint64_t{0};
  for (uint32_t i = 0; i < np; ++i) {
    physical += rd64(entries + 76 * i + 28);
    smallest = std::min(smallest, rd64(entries + 76 * i + 36));
  }
  uint64_t size = 0xFEEDull;
  FUZZ_CHECK(decod_getDiskArrayPhysicalSize(r, &size) == DECOD_OK && size == physical * kSector);
  uint64_t partition = 0xFEEDull;
  FUZZ_CHECK(decod_getPartitionConfigurableSize(r, &partition) == DECOD_OK);
  if (np != 0) FUZZ_CHECK(partition == smallest * kSector);
  size = 0xFEEDull;
  FUZZ_CHECK(decod_getDiskArrayConfigurableSize(r, &size) == DECOD_OK);
  FUZZ_CHECK(size == (np == 0 ? 0 : np * (smallest * kSector)));

  // Free size of a member: its configurable capacity less every logical drive's extent.
  const std::vector<uint64_t> lds = logDrvRecords(r, length);
  uint64_t extents = 0;
  for (uint64_t o : lds) extents += rd64(r + o + 172);
  const std::vector<uint64_t> members = driveEntries(r, length);
  std::vector<uint16_t> ids{pdId};
  for (uint64_t o : members) ids.push_back(rd16(r + o));
  for (uint16_t id : ids) {
    const uint8_t *member = nullptr;
    for (uint64_t o : members)
      if (member == nullptr && rd16(r + o) == id) member = r + o;
    uint64_t free = 0xFEEDull;
    const uint32_t rc = decod_getDiskArrayPhyDrvFreeSize(r, length, id, &free);
    if (member == nullptr) {
      FUZZ_CHECK(rc == DECOD_E_NOT_FOUND && free == 0xFEEDull);
    } else {
      FUZZ_CHECK(rc == DECOD_OK && free == (rd64(member + 36) - extents) * kSector);
    }
  }

  // The fragment map: compared as a set, since where a split-off piece goes in the table is the
  // library's choice; exact wherever no start + length wraps.
  std::vector<Fragment> table{{0, np == 0 ? partition : smallest * kSector}};
  bool exact = np != 0;
  for (uint64_t o : lds)
    exact = carve(table, rd64(r + o + 164) * kSector, rd64(r + o + 172) * kSector) && exact;
  uint8_t fragments[DECOD_FRAGMENT_TABLE_SIZE];
  std::memset(fragments, 0xA5, sizeof fragments);
  Block map(fragments, sizeof fragments);
  FUZZ_CHECK(decod_getDiskArrayFreeFragments(r, length, map.data()) == DECOD_OK);
  const uint32_t n = rd32(map.data());
  FUZZ_CHECK(n <= 32);
  FUZZ_CHECK(rd32(map.data() + 4) == 0xA5A5A5A5u);  // neither written nor read
  std::vector<Fragment> got;
  uint64_t sum = 0, largest = 0;
  for (uint32_t i = 0; i < n; ++i) {
    got.push_back({rd64(map.data() + 8 + 16 * i), rd64(map.data() + 16 + 16 * i)});
    sum += got.back().length;
    largest = std::max(largest, got.back().length);
  }
  if (exact) {
    std::vector<Fragment> want = table;
    std::sort(want.begin(), want.end());
    std::vector<Fragment> sorted = got;
    std::sort(sorted.begin(), sorted.end());
    FUZZ_CHECK(sorted == want);
  }
  uint64_t available = 0xFEEDull, max = 0xFEEDull;
  FUZZ_CHECK(decod_getDiskArrayAvailableSize(r, length, &available) == DECOD_OK);
  FUZZ_CHECK(decod_getDiskArrayMaxSupportedSize(r, length, &max) == DECOD_OK);
  FUZZ_CHECK(available == np * sum);
  FUZZ_CHECK(max == np * largest);

  // Removing a fragment moves the later ones down; an index beyond the count changes nothing.
  for (uint32_t index : {0u, n / 2, n}) {
    Block copy(map.data(), map.size());
    decod_removeFragment(copy.data(), index);
    if (index >= n) {
      FUZZ_CHECK(std::memcmp(copy.data(), map.data(), map.size()) == 0);
      continue;
    }
    FUZZ_CHECK(rd32(copy.data()) == n - 1);
    for (uint32_t i = 0; i + 1 < n; ++i) {
      const uint32_t from = i < index ? i : i + 1;
      FUZZ_CHECK(std::memcmp(copy.data() + 8 + 16 * i, map.data() + 8 + 16 * from, 16) == 0);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Input in(data, size);
  const uint32_t prev = in.u32();
  const uint16_t pdId = in.u16();
  const uint32_t ldId = in.u32();
  const uint16_t axleIndex = in.u16();
  const uint16_t cut = in.u16();
  Block block(in.rest(), in.restSize());
  const Api api{block.data(), block.size()};
  const uint8_t *buf = block.data();
  const uint32_t bufSize = block.size32();

  uint32_t count = 0xC0FFEE, length = 0xC0FFEE;
  const uint8_t *record = nullptr;
  FUZZ_CHECK(decod_getBufferCountDiskArrayCfg(buf, bufSize, nullptr) == DECOD_E_INVALID_PARAM);
  FUZZ_CHECK(decod_getBufferCountDiskArrayCfg(nullptr, bufSize, &count) == DECOD_E_INVALID_PARAM);
  FUZZ_CHECK(decod_locateBufferNextDiskArrayCfg(nullptr, bufSize, 0, &record, &length) ==
             DECOD_E_INVALID_PARAM);
  const uint32_t crc = decod_getBufferCountDiskArrayCfg(buf, bufSize, &count);
  if (!api.fits()) {
    FUZZ_CHECK(crc == DECOD_E_INVALID_BUFFER && count == 0xC0FFEE);
    FUZZ_CHECK(decod_locateBufferNextDiskArrayCfg(buf, bufSize, 0, &record, &length) ==
               DECOD_E_INVALID_BUFFER);
    FUZZ_CHECK(record == nullptr && length == 0xC0FFEE);
    FUZZ_CHECK(decod_walkDiskArrayCfg(buf, bufSize, &record, &length) == DECOD_E_INVALID_BUFFER);
    FUZZ_CHECK(record == nullptr && length == 0xC0FFEE);
    return 0;
  }
  FUZZ_CHECK(decod_locateBufferNextDiskArrayCfg(buf, bufSize, 0, nullptr, &length) ==
             DECOD_E_INVALID_PARAM);
  FUZZ_CHECK(decod_locateBufferNextDiskArrayCfg(buf, bufSize, 0, &record, nullptr) ==
             DECOD_E_INVALID_PARAM);

  // The count equals the number of records the next-record walk hands back, and that walk
  // finds the records back to back from the payload start.
  const std::vector<Record> records = configRecords(api);
  FUZZ_CHECK(crc == DECOD_OK && count == records.size());
  // The walk steps through the same records, with the same lengths.
  {
    std::vector<uint32_t> lengths;
    const WalkRun run = runWalk(api, [&](const uint8_t **cursor) {
      uint32_t walkedLength = 0;
      const uint32_t rc = decod_walkDiskArrayCfg(buf, bufSize, cursor, &walkedLength);
      if (rc == DECOD_OK) lengths.push_back(walkedLength);
      return rc;
    });
    FUZZ_CHECK(run.endCode == DECOD_E_NOT_FOUND && run.offsets.size() == records.size());
    for (size_t i = 0; i < records.size(); ++i)
      FUZZ_CHECK(run.offsets[i] == records[i].offset && lengths[i] == records[i].length);
  }
  uint32_t at = 0;
  for (size_t i = 0;; ++i) {
    record = nullptr;
    length = 0xC0FFEE;
    const uint32_t rc = decod_locateBufferNextDiskArrayCfg(buf, bufSize, at, &record, &length);
    if (rc != DECOD_OK) {
      FUZZ_CHECK(rc == DECOD_E_NOT_FOUND && i == records.size());
      FUZZ_CHECK(record == nullptr && length == 0xC0FFEE);
      break;
    }
    FUZZ_CHECK(i < records.size());
    FUZZ_CHECK(api.offsetOf(record) == records[i].offset && length == records[i].length);
    FUZZ_CHECK(api.holds(record, length));
    at = static_cast<uint32_t>(api.offsetOf(record));
  }
  // From any previous offset: the first record that begins beyond it.
  {
    const Record *want = nullptr;
    for (const Record &r : records)
      if (want == nullptr && r.offset > prev) want = &r;
    record = nullptr;
    const uint32_t rc = decod_locateBufferNextDiskArrayCfg(buf, bufSize, prev, &record, &length);
    if (want == nullptr) {
      FUZZ_CHECK(rc == DECOD_E_NOT_FOUND && record == nullptr);
    } else {
      FUZZ_CHECK(rc == DECOD_OK && api.offsetOf(record) == want->offset && length == want->length);
    }
  }

  for (const Record &rec : records) {
    const uint8_t *r = buf + rec.offset;
    const auto len = static_cast<uint32_t>(rec.length);
    checkEntryWalks(r, len, prev);
    // A shorter record length bounds the walks: they see a prefix of the same entries.
    checkEntryWalks(r, len > cut ? len - cut : 0, prev);
    checkLogDrvById(r, len, ldId);
    for (uint64_t o : logDrvRecords(r, len)) {
      const uint8_t *ld = r + o;
      checkLogDrvById(r, len, rd16(ld + 4));
      const uint16_t axles = rd16(ld + 68);
      for (uint32_t k = 0; k <= axles && k < 64; ++k) checkAxle(api, ld, static_cast<uint16_t>(k));
      checkAxle(api, ld, axleIndex);
    }
    checkStatus(r, ldId);
    checkSizes(r, len, pdId);
  }
  return 0;
}
