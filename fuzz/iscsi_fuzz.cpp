// SPDX-License-Identifier: MIT
// Every iSCSI buffer family: port settings, port data under its three names, node info settings,
// port and session statistics, SLP, iSNS, sessions, node info, initiators, LMM entries and CHAP
// records. The same bytes are handed to every family, each checked against its count-and-locate
// rules: the count is 0 on any failure, a located record lies wholly inside the payload, the
// not-found codes and the order of the checks are each family's own.
//
// These functions take no buffer size and trust the payload length, so it is set to what the
// block holds. Input: u32 port ID, u32 index, u32 statistics number, then the buffer.
#include "fuzz_support.hpp"

using namespace fuzz;

namespace {

constexpr uint32_t kUntouched = 0xC0FFEE;

struct Family {
  const char *name;
  uint32_t (*count)(const uint8_t *, uint32_t *);
  uint32_t countAt;  // buffer offset of N
  bool wide;         // N is a u32 (else a u16)
  uint32_t minimum;  // payload length the count needs
};

const Family kCounted[] = {
    {"port settings", decod_getISCSINumOfPortSettings, 68, false, 24},
    {"ports", decod_getISCSINumOfPorts, 68, false, 40},
    {"tcp/ip ports", decod_getISCSINumOfTcpIpPorts, 68, false, 40},
    {"tcp/ip settings", decod_getISCSINumOfTcpIpSettings, 68, false, 40},
    {"slp", decod_getISCSINumOfSLPPort, 68, false, 30},
    {"isns", decod_getISCSINumOfISNSPort, 68, false, 320},
    {"sessions", decod_getISCSINumOfSessions, 70, false, 456},
    {"node info", decod_getNodeInfoNumOfNode, 64, true, 316},
    {"initiators", decod_getNumOfInitiator, 64, false, 272},
    {"lmm entries", decod_getNumOfLMMEntry, 64, false, 280},
    {"chap records", decod_getChapNumOfRecords, 64, true, 384},
};

// N as the family's count delivers it: 0 when the count fails.
uint64_t countOf(const Api &api, const Family &f) {
  if (api.payloadLength() < f.minimum) return 0;
  return f.wide ? rd32(api.base + f.countAt) : rd16(api.base + f.countAt);
}

void counts(const Api &api) {
  for (const Family &f : kCounted) {
    uint32_t count = kUntouched;
    FUZZ_CHECK(f.count(nullptr, &count) == DECOD_E_INVALID_BUFFER && count == 0);
    count = kUntouched;
    const uint32_t rc = f.count(api.base, &count);
    if (api.payloadLength() < f.minimum) {
      FUZZ_CHECK(rc == DECOD_E_INVALID_BUFFER && count == 0);
    } else {
      FUZZ_CHECK(rc == DECOD_OK && count == countOf(api, f));
    }
  }
}

// A locate by port ID over fixed records: the expected result code and record.
struct Expect {
  uint32_t rc;
  const uint8_t *record;
};

void checkLocate(uint32_t rc, const uint8_t *record, const Expect &want, const Api &api,
                 uint64_t size) {
  FUZZ_CHECK(rc == want.rc);
  FUZZ_CHECK(record == want.record);
  if (rc == DECOD_OK) FUZZ_CHECK(api.holds(record, size));
}

Expect scanByPort(const Api &api, uint64_t n, uint32_t start, uint32_t stride, uint32_t idAt,
                  uint32_t port) {
  for (uint64_t i = 0; i < n; ++i) {
    const uint8_t *r = api.base + start + stride * i;
    if (uint32_t{rd16(r + idAt)} == port) return {DECOD_OK, r};
  }
  return {DECOD_E_NOT_FOUND, nullptr};
}

void byPort(const Api &api, uint32_t port) {
  const uint64_t length = api.payloadLength();
  const uint8_t *r = nullptr;

  // Port settings: 16-byte records from 72, port ID at record offset 2; no records at all is
  // its own code.
  FUZZ_CHECK(decod_locateISCSIPortSetting(nullptr, port, &r) == DECOD_E_INVALID_BUFFER &&
             r == nullptr);
  {
    const uint64_t n = countOf(api, kCounted[0]);
    const Expect want = length < 8 + 16 * n ? Expect{DECOD_E_INVALID_BUFFER, nullptr}
                        : n == 0            ? Expect{DECOD_E_PORT_NOT_FOUND, nullptr}
                                            : scanByPort(api, n, 72, 16, 2, port);
    r = nullptr;
    const uint32_t rc = decod_locateISCSIPortSetting(api.base, port, &r);
    checkLocate(rc, r, want, api, 16);
  }
  // Port data, located under three names: 32-byte records from 72, port ID at offset 0.
  uint32_t (*const portData[])(const uint8_t *, uint32_t, const uint8_t **) = {
      decod_locateISCSIPortData, decod_locateISCSITcpIpData, decod_locateISCSITcpIpSettings};
  for (auto locate : portData) {
    FUZZ_CHECK(locate(nullptr, port, &r) == DECOD_E_INVALID_BUFFER);
    const uint64_t n = countOf(api, kCounted[1]);
    const Expect want = length < 8 + 32 * n ? Expect{DECOD_E_INVALID_BUFFER, nullptr}
                        : n == 0            ? Expect{DECOD_E_NOT_FOUND, nullptr}
                                            : scanByPort(api, n, 72, 32, 0, port);
    r = nullptr;
    const uint32_t rc = locate(api.base, port, &r);
    checkLocate(rc, r, want, api, 32);
  }
  // SLP: 24-byte records right behind the count, from 70, port ID at offset 6.
  FUZZ_CHECK(decod_locateISCSISLPData(nullptr, port, &r) == DECOD_E_INVALID_BUFFER);
  {
    const uint64_t n = countOf(api, kCounted[4]);
    const Expect want = length < 6 + 24 * n ? Expect{DECOD_E_INVALID_BUFFER, nullptr}
                        : n == 0            ? Expect{DECOD_E_NOT_FOUND, nullptr}
                                            : scanByPort(api, n, 70, 24, 6, port);
    r = nullptr;
    const uint32_t rc = decod_locateISCSISLPData(api.base, port, &r);
    checkLocate(rc, r, want, api, 24);
  }
  // iSNS: no records (a null or short buffer among them) is not-found before the size test.
  FUZZ_CHECK(decod_locateISCSIISNSData(nullptr, port, &r) == DECOD_E_NOT_FOUND);
  {
    const uint64_t n = countOf(api, kCounted[5]);
    const Expect want = n == 0                 ? Expect{DECOD_E_NOT_FOUND, nullptr}
                        : length < 8 + 312 * n ? Expect{DECOD_E_INVALID_BUFFER, nullptr}
                                               : scanByPort(api, n, 72, 312, 0, port);
    r = nullptr;
    const uint32_t rc = decod_locateISCSIISNSData(api.base, port, &r);
    checkLocate(rc, r, want, api, 312);
  }
}

// A walk over variable-length records: the record with `index` when every record up to it lies
// wholly inside the payload (`exact`), else whatever the library chooses, as long as nothing it
// hands back lies outside the payload.
struct Walked {
  bool exact;
  const uint8_t *record;
  uint64_t size;
};

Walked walkVariable(const Api &api, uint64_t start, uint64_t index, uint64_t fixed, uint64_t item,
                    uint64_t countAt, bool wideCount) {
  const uint8_t *end = api.payloadEnd();
  const uint8_t *p = api.base + start;
  for (uint64_t i = 0;; ++i) {
    if (p > end || static_cast<uint64_t>(end - p) < countAt + (wideCount ? 4 : 1))
      return {false, nullptr, 0};
    const uint64_t m = wideCount ? rd32(p + countAt) : p[countAt];
    const uint64_t size = fixed + item * (m == 0 ? 1 : m);
    if (size > static_cast<uint64_t>(end - p)) return {false, nullptr, 0};
    if (i == index) return {true, p, size};
    p += size;
  }
}

void checkWalked(uint32_t rc, const uint8_t *record, uint32_t notFound, uint64_t n,
                 uint64_t minimum, uint64_t index, const Walked &w, const Api &api) {
  if (index >= n) {
    FUZZ_CHECK(rc == notFound && record == nullptr);
  } else if (api.payloadLength() < minimum) {
    FUZZ_CHECK(rc == DECOD_E_INVALID_BUFFER && record == nullptr);
  } else if (w.exact) {
    FUZZ_CHECK(rc == DECOD_OK && record == w.record);
  } else if (rc == DECOD_OK) {
    FUZZ_CHECK(api.holds(record, 1));
  }
}

// The walk over fixed-size counted records from buffer offset `first`: with the buffer checks of
// the family's locate (`bufferFirst`: the payload before a missing record), every one of the n.
void checkPortWalk(const Api &api, uint32_t (*walk)(const uint8_t *, const uint8_t **),
                   const Family &f, uint64_t first, uint64_t size, bool bufferFirst) {
  const uint64_t n = countOf(api, f);
  const bool short_ = api.payloadLength() < (first - 64) + size * n;
  const WalkRun run = runWalk(api, [&](const uint8_t **cursor) { return walk(api.base, cursor); });
  uint32_t fault = DECOD_OK;  // what ends the walk at once, if anything
  if (bufferFirst) {
    if (short_)
      fault = DECOD_E_INVALID_BUFFER;
    else if (n == 0)
      fault = DECOD_E_NOT_FOUND;
  } else {
    if (n == 0)
      fault = DECOD_E_NOT_FOUND;
    else if (short_)
      fault = DECOD_E_INVALID_BUFFER;
  }
  if (fault != DECOD_OK) {
    FUZZ_CHECK(run.offsets.empty() && run.endCode == fault);
    return;
  }
  FUZZ_CHECK(run.endCode == DECOD_E_NOT_FOUND && run.offsets.size() == n);
  for (uint64_t i = 0; i < n; ++i) FUZZ_CHECK(run.offsets[i] == first + size * i);
}

// The walk over records located by index: exactly what the locates of 0, 1, 2, ... hand back,
// ending where they fail (an index beyond the records reads as the end).
void checkIndexWalk(const Api &api, uint32_t (*walk)(const uint8_t *, const uint8_t **, uint32_t *),
                    uint32_t (*locate)(const uint8_t *, uint32_t, const uint8_t **),
                    uint32_t missing) {
  uint32_t index = kUntouched;
  const WalkRun run =
      runWalk(api, [&](const uint8_t **cursor) { return walk(api.base, cursor, &index); });
  for (uint32_t i = 0;; ++i) {
    const uint8_t *r = nullptr;
    const uint32_t rc = locate(api.base, i, &r);
    if (rc != DECOD_OK) {
      FUZZ_CHECK(run.offsets.size() == i);
      const uint32_t end = rc == missing ? uint32_t{DECOD_E_NOT_FOUND} : rc;
      FUZZ_CHECK(run.endCode == end);
      return;
    }
    FUZZ_CHECK(i < run.offsets.size() && run.offsets[i] == api.offsetOf(r));
  }
}

void walks(const Api &api) {
  checkPortWalk(api, decod_walkISCSIPortSettings, kCounted[0], 72, 16, true);
  checkPortWalk(api, decod_walkISCSIPortData, kCounted[1], 72, 32, true);
  checkPortWalk(api, decod_walkISCSITcpIpData, kCounted[2], 72, 32, true);
  checkPortWalk(api, decod_walkISCSITcpIpSettings, kCounted[3], 72, 32, true);
  checkPortWalk(api, decod_walkISCSISLPData, kCounted[4], 70, 24, true);
  checkPortWalk(api, decod_walkISCSIISNSData, kCounted[5], 72, 312, false);
  checkIndexWalk(api, decod_walkNodeInfo, decod_locateNodeInfoData, DECOD_E_NOT_FOUND);
  checkIndexWalk(api, decod_walkLMMEntries, decod_locateBufferLMMEntry,
                 DECOD_E_LMM_ENTRY_NOT_FOUND);
}

void byIndex(const Api &api, uint32_t index, uint32_t number) {
  const uint64_t length = api.payloadLength();
  const uint8_t *r = nullptr;

  // Node info settings: no count; the record must end within the payload.
  FUZZ_CHECK(decod_locateISCSINodeInfoSetting(nullptr, index, &r) == DECOD_E_INVALID_BUFFER);
  {
    r = nullptr;
    const uint32_t rc = decod_locateISCSINodeInfoSetting(api.base, index, &r);
    if (length < 348 || length < 16 + 332 * (uint64_t{index} + 1)) {
      FUZZ_CHECK(rc == DECOD_E_INVALID_BUFFER && r == nullptr);
    } else {
      FUZZ_CHECK(rc == DECOD_OK && r == api.base + 80 + 332 * uint64_t{index} && api.holds(r, 332));
    }
  }
  // Port and session statistics: the one record at 72, when marked and bound high enough.
  const struct {
    uint32_t (*locate)(const uint8_t *, uint32_t, const uint8_t **);
    uint32_t minimum;
    uint32_t boundAt;
    uint32_t size;
  } stats[] = {{decod_locateISCSIPortStats, 296, 72, 288},
               {decod_locateISCSISessStats, 224, 74, 216}};
  for (const auto &s : stats) {
    FUZZ_CHECK(s.locate(nullptr, number, &r) == DECOD_E_INVALID_BUFFER);
    r = nullptr;
    const uint32_t rc = s.locate(api.base, number, &r);
    if (length < s.minimum) {
      FUZZ_CHECK(rc == DECOD_E_INVALID_BUFFER && r == nullptr);
    } else if (rd16(api.base + 68) != 1 || uint32_t{rd16(api.base + s.boundAt)} < number) {
      FUZZ_CHECK(rc == DECOD_E_NOT_FOUND && r == nullptr);
    } else {
      FUZZ_CHECK(rc == DECOD_OK && r == api.base + 72 && api.holds(r, s.size));
    }
  }
  // Sessions: 448-byte records from 72, by index.
  FUZZ_CHECK(decod_locateISCSISessionData(nullptr, index, &r) == DECOD_E_INVALID_BUFFER);
  {
    const uint64_t n = countOf(api, kCounted[6]);
    r = nullptr;
    const uint32_t rc = decod_locateISCSISessionData(api.base, index, &r);
    if (length < 8 + 448 * n) {
      FUZZ_CHECK(rc == DECOD_E_INVALID_BUFFER && r == nullptr);
    } else if (index >= n) {
      FUZZ_CHECK(rc == DECOD_E_NOT_FOUND && r == nullptr);
    } else {
      FUZZ_CHECK(rc == DECOD_OK && r == api.base + 72 + 448 * uint64_t{index} && api.holds(r, 448));
    }
  }
  // Initiators: 264-byte records from 72; an index beyond them is its own code, checked first.
  FUZZ_CHECK(decod_locateBufferInitiator(nullptr, index, &r) == DECOD_E_INITIATOR_NOT_FOUND);
  {
    const uint64_t n = countOf(api, kCounted[8]);
    r = nullptr;
    const uint32_t rc = decod_locateBufferInitiator(api.base, index, &r);
    if (index >= n) {
      FUZZ_CHECK(rc == DECOD_E_INITIATOR_NOT_FOUND && r == nullptr);
    } else if (length < 8 + 264 * n) {
      FUZZ_CHECK(rc == DECOD_E_INVALID_BUFFER && r == nullptr);
    } else {
      FUZZ_CHECK(rc == DECOD_OK && r == api.base + 72 + 264 * uint64_t{index} && api.holds(r, 264));
    }
  }
  // CHAP records: numbered from 1, 368 bytes from 80; a failed count is passed back.
  FUZZ_CHECK(decod_locateChapRecord(nullptr, index, &r) == DECOD_E_INVALID_BUFFER);
  {
    const uint64_t n = countOf(api, kCounted[10]);
    r = nullptr;
    const uint32_t rc = decod_locateChapRecord(api.base, index, &r);
    if (length < 384 || length < 16 + 368 * n) {
      FUZZ_CHECK(rc == DECOD_E_INVALID_BUFFER && r == nullptr);
    } else if (index == 0 || index > n) {
      FUZZ_CHECK(rc == DECOD_E_NOT_FOUND && r == nullptr);
    } else {
      FUZZ_CHECK(rc == DECOD_OK && r == api.base + 80 + 368 * (uint64_t{index} - 1) &&
                 api.holds(r, 368));
    }
  }
  // Node info: variable records from 68, 296 bytes and 16 per item (u32 item count at 288).
  FUZZ_CHECK(decod_locateNodeInfoData(nullptr, index, &r) == DECOD_E_NOT_FOUND);
  {
    const uint64_t n = countOf(api, kCounted[7]);
    r = nullptr;
    const uint32_t rc = decod_locateNodeInfoData(api.base, index, &r);
    checkWalked(rc, r, DECOD_E_NOT_FOUND, n, 4 + 312 * n, index,
                walkVariable(api, 68, index, 296, 16, 288, true), api);
  }
  // LMM entries: variable entries from 72, 264 bytes and 8 per item (u8 item count at 258).
  FUZZ_CHECK(decod_locateBufferLMMEntry(nullptr, index, &r) == DECOD_E_LMM_ENTRY_NOT_FOUND);
  {
    const uint64_t n = countOf(api, kCounted[9]);
    r = nullptr;
    const uint32_t rc = decod_locateBufferLMMEntry(api.base, index, &r);
    checkWalked(rc, r, DECOD_E_LMM_ENTRY_NOT_FOUND, n, 8 + 272 * n, index,
                walkVariable(api, 72, index, 264, 8, 258, false), api);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Input in(data, size);
  const uint32_t port = in.u32();
  const uint32_t index = in.u32();
  const uint32_t number = in.u32();
  Block block = trustedBuffer(in.rest(), in.restSize());
  const Api api{block.data(), block.size()};
  counts(api);
  walks(api);
  byPort(api, port);
  byIndex(api, index, number);
  // Records are also looked up by the small numbers a caller steps through.
  for (uint32_t i = 0; i < 3; ++i) byIndex(api, i, i);
  return 0;
}
