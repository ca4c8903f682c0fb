// SPDX-License-Identifier: MIT
// The walks over counted iSCSI records: the families searched by port ID (port settings, port
// data and its TCP/IP views, SLP, iSNS), whose locates never hand back a record behind an earlier
// one of the same port ID, and the families of variable-size records located by index (node
// info, LMM entries), whose locates walk from record 0 on every call.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "decod.h"
#include "support/array_builder.hpp"
#include "support/iscsi_buffer.hpp"
#include "support/walk.hpp"

using decod::test::ApiBuffer;
using decod::test::Bytes;
using decod::test::CountedLayout;
using decod::test::runWalk;
using decod::test::WalkRun;

namespace {

constexpr uint32_t OK = DECOD_OK;
constexpr uint32_t IB = DECOD_E_INVALID_BUFFER;
constexpr uint32_t NF = DECOD_E_NOT_FOUND;

// ---- searched by port ID ---------------------------------------------------------------------

using PortWalkFn = uint32_t (*)(const uint8_t *, const uint8_t **);
using PortLocateFn = uint32_t (*)(const uint8_t *, uint32_t, const uint8_t **);

// The buffers of the check-order table.
enum Shape { NullBuffer, BelowHead, NoRecords, ShortOfTwo, Two, kShapes };

struct PortFamily {
  const char *name;
  PortWalkFn walk;
  PortLocateFn locate;
  CountedLayout layout;
  size_t portIdOffset;
  // The walk's first step on each shape: null buffer; payload H - 1; N = 0 (payload H + S);
  // N = 2 and payload H + 2S - 1; N = 2 and payload H + 2S.
  uint32_t firstStep[kShapes];
};

const PortFamily kPortFamilies[] = {
    {"port settings",
     decod_walkISCSIPortSettings,
     decod_locateISCSIPortSetting,
     {68, 2, 8, 16},
     2,
     {IB, IB, NF, IB, OK}},
    {"port data",
     decod_walkISCSIPortData,
     decod_locateISCSIPortData,
     {68, 2, 8, 32},
     0,
     {IB, IB, NF, IB, OK}},
    {"TCP/IP data",
     decod_walkISCSITcpIpData,
     decod_locateISCSITcpIpData,
     {68, 2, 8, 32},
     0,
     {IB, IB, NF, IB, OK}},
    {"TCP/IP settings",
     decod_walkISCSITcpIpSettings,
     decod_locateISCSITcpIpSettings,
     {68, 2, 8, 32},
     0,
     {IB, IB, NF, IB, OK}},
    {"SLP",
     decod_walkISCSISLPData,
     decod_locateISCSISLPData,
     {68, 2, 6, 24},
     6,
     {IB, IB, NF, IB, OK}},
    // iSNS tests for a missing record first: a null buffer or no count ends in not found.
    {"iSNS",
     decod_walkISCSIISNSData,
     decod_locateISCSIISNSData,
     {68, 2, 8, 312},
     0,
     {NF, NF, NF, IB, OK}},
};

WalkRun walkPorts(const PortFamily &f, const Bytes &b) {
  return runWalk(b, [&](const uint8_t **cursor) { return f.walk(b.data(), cursor); });
}

std::vector<size_t> recordOffsets(const CountedLayout &l, size_t n) {
  std::vector<size_t> offsets;
  for (size_t i = 0; i < n; ++i) offsets.push_back(64 + l.head + l.recordSize * i);
  return offsets;
}

TEST(PortIdWalks, FirstStepInTheFamilysCheckOrder) {
  for (const PortFamily &f : kPortFamilies) {
    SCOPED_TRACE(f.name);
    const CountedLayout &l = f.layout;
    const Bytes shapes[kShapes] = {
        Bytes(),
        decod::test::countedPayload(l, 0, l.head - 1).build(),
        decod::test::countedPayload(l, 0, l.head + l.recordSize).build(),
        decod::test::countedPayload(l, 2, l.head + 2 * l.recordSize - 1).build(),
        decod::test::countedPayload(l, 2, l.head + 2 * l.recordSize).build(),
    };
    for (int s = 0; s < kShapes; ++s) {
      SCOPED_TRACE(s);
      const uint8_t *cursor = nullptr;
      const uint8_t *buffer = s == NullBuffer ? nullptr : shapes[s].data();
      EXPECT_EQ(f.walk(buffer, &cursor), f.firstStep[s]);
      if (f.firstStep[s] != OK) {
        EXPECT_EQ(cursor, nullptr);
      }
    }
    EXPECT_EQ(walkPorts(f, shapes[Two]).offsets, recordOffsets(l, 2));
    // The buffer's checks come before the cursor's.
    EXPECT_EQ(f.walk(shapes[ShortOfTwo].data(), nullptr), IB);
    EXPECT_EQ(f.walk(shapes[Two].data(), nullptr), DECOD_E_INVALID_PARAM);
  }
}

TEST(PortIdWalks, VisitRecordsThatShareAPortId) {
  for (const PortFamily &f : kPortFamilies) {
    SCOPED_TRACE(f.name);
    const Bytes b = decod::test::portIdRecords(f.layout, f.portIdOffset, {3, 1, 3}).build();
    const WalkRun run = walkPorts(f, b);
    EXPECT_EQ(run.offsets, recordOffsets(f.layout, 3));
    EXPECT_EQ(run.endCode, NF);
    // Port 3's second record is out of the locate's reach.
    const uint8_t *record = nullptr;
    ASSERT_EQ(f.locate(b.data(), 3, &record), OK);
    EXPECT_EQ(b.offsetOf(record), run.offsets[0]);
  }
}

TEST(PortIdWalks, CursorsThatAreNoCountedRecord) {
  for (const PortFamily &f : kPortFamilies) {
    SCOPED_TRACE(f.name);
    const CountedLayout &l = f.layout;
    // N = 2, but the payload holds room for a third record behind them.
    const Bytes b = decod::test::countedPayload(l, 2, l.head + 3 * l.recordSize).build();
    const size_t first = 64 + l.head;
    for (size_t at : {size_t{0}, first - 1, first + 1, first + 2 * l.recordSize, b.size()}) {
      SCOPED_TRACE(at);
      const uint8_t *cursor = b.data() + at;
      EXPECT_EQ(f.walk(b.data(), &cursor), DECOD_E_INVALID_PARAM);
      EXPECT_EQ(cursor, b.data() + at);
    }
    const uint8_t *cursor = b.data() + first + l.recordSize;
    EXPECT_EQ(f.walk(b.data(), &cursor), NF);
    EXPECT_EQ(b.offsetOf(cursor), first + l.recordSize);
  }
}

// Random counts, payload lengths around what the count needs, and port IDs: the walk visits the
// N records when the payload holds them, each being what the locate of its own port ID hands
// back unless an earlier record carries the same ID; otherwise it ends in the locate's code.
TEST(PortIdWalks, RandomBuffersAgreeWithTheLocate) {
  std::mt19937 rng(1306);
  for (const PortFamily &f : kPortFamilies) {
    SCOPED_TRACE(f.name);
    const CountedLayout &l = f.layout;
    for (int round = 0; round < 150; ++round) {
      const uint32_t n = rng() % 6;
      const size_t needed = l.head + l.recordSize * (n == 0 ? 1 : n);
      const size_t payload = rng() % 4 == 0 ? rng() % (needed + 1) : needed + rng() % 40;
      ApiBuffer ab = decod::test::countedPayload(l, n, payload);
      std::vector<uint16_t> ids(n);
      for (uint32_t i = 0; i < n; ++i) {
        ids[i] = static_cast<uint16_t>(rng() % 4);
        const size_t at = l.head + l.recordSize * i + f.portIdOffset;
        if (at + 2 <= payload) ab.setU16(at, ids[i]);
      }
      const Bytes b = ab.build();
      const WalkRun run = walkPorts(f, b);
      const uint8_t *any = nullptr;
      const uint32_t locateRc = f.locate(b.data(), n == 0 ? 0 : ids[0], &any);
      if (locateRc != OK) {
        EXPECT_TRUE(run.offsets.empty()) << "round " << round;
        // A missing record reads as the end of the walk; buffer faults are passed on.
        EXPECT_EQ(run.endCode, locateRc == IB ? IB : NF) << "round " << round;
        continue;
      }
      ASSERT_EQ(run.offsets, recordOffsets(l, n)) << "round " << round;
      for (uint32_t i = 0; i < n; ++i) {
        bool shadowed = false;
        for (uint32_t j = 0; j < i; ++j) shadowed = shadowed || ids[j] == ids[i];
        const uint8_t *located = nullptr;
        ASSERT_EQ(f.locate(b.data(), ids[i], &located), OK);
        EXPECT_EQ(located == b.data() + run.offsets[i], !shadowed);
      }
    }
  }
}

// ---- variable records located by index ------------------------------------------------------

using IndexWalkFn = uint32_t (*)(const uint8_t *, const uint8_t **, uint32_t *);
using IndexLocateFn = uint32_t (*)(const uint8_t *, uint32_t, const uint8_t **);

struct ItemFamily {
  const char *name;
  IndexWalkFn walk;
  IndexLocateFn locate;
  size_t countWidth;      // N at payload offset 0
  size_t head;            // payload bytes in front of record 0
  size_t itemCountAt;     // record offset of m
  size_t itemCountWidth;  // m is 1 or 4 bytes
  size_t fixedSize;
  size_t itemSize;
  uint32_t missing;  // the locate's code for an index not below N
};

const ItemFamily kItemFamilies[] = {
    {"node info", decod_walkNodeInfo, decod_locateNodeInfoData, 4, 4, 288, 4, 296, 16,
     DECOD_E_NOT_FOUND},
    {"LMM entries", decod_walkLMMEntries, decod_locateBufferLMMEntry, 2, 8, 258, 1, 264, 8,
     DECOD_E_LMM_ENTRY_NOT_FOUND},
};

// N, head noise, one record per item count m (each max(1, m) items long), `trailing` noise.
ApiBuffer itemRecords(const ItemFamily &f, uint32_t n, const std::vector<uint32_t> &items,
                      size_t trailing = 0) {
  ApiBuffer b;
  if (f.countWidth == 4)
    b.u32(n);
  else
    b.u16(static_cast<uint16_t>(n));
  b.noise(f.head - f.countWidth);
  for (uint32_t m : items) {
    const size_t at = b.record(f.fixedSize);
    if (f.itemCountWidth == 4)
      b.setU32(at + f.itemCountAt, m);
    else
      b.setU8(at + f.itemCountAt, static_cast<uint8_t>(m));
    b.noise(f.itemSize * (m == 0 ? 1 : m));
  }
  b.noise(trailing);
  return b;
}

struct IndexRun {
  std::vector<size_t> offsets;
  uint32_t endCode;
};

IndexRun walkByIndex(const ItemFamily &f, const Bytes &b, const uint8_t *buffer) {
  IndexRun r;
  uint32_t index = 12345;
  const WalkRun run = runWalk(b, [&](const uint8_t **cursor) {
    const uint32_t before = index;
    const uint32_t rc = f.walk(buffer, cursor, &index);
    if (rc != OK) {
      EXPECT_EQ(index, before) << "the index moved on failure";
      return rc;
    }
    EXPECT_EQ(index, r.offsets.size());
    r.offsets.push_back(b.offsetOf(*cursor));
    return rc;
  });
  r.endCode = run.endCode;
  return r;
}

// The 1.0 way: locate 0, 1, 2, ... until a locate fails; a missing index ends the list.
IndexRun locateEach(const ItemFamily &f, const Bytes &b, const uint8_t *buffer) {
  IndexRun r;
  for (uint32_t i = 0;; ++i) {
    const uint8_t *record = nullptr;
    const uint32_t rc = f.locate(buffer, i, &record);
    if (rc != OK) {
      r.endCode = rc == f.missing ? NF : rc;
      return r;
    }
    r.offsets.push_back(b.offsetOf(record));
  }
}

void expectSameAsLocates(const ItemFamily &f, const Bytes &b) {
  const IndexRun walked = walkByIndex(f, b, b.data());
  const IndexRun located = locateEach(f, b, b.data());
  EXPECT_EQ(walked.offsets, located.offsets);
  EXPECT_EQ(walked.endCode, located.endCode);
}

TEST(IndexedItemWalks, VisitTheCountedRecordsAsTheLocatesDo) {
  for (const ItemFamily &f : kItemFamilies) {
    SCOPED_TRACE(f.name);
    // Three counted records of 0, 3 and 1 items, and room behind them for a record that is not
    // counted: the walk must stop at N, not at the payload end.
    const Bytes b = itemRecords(f, 3, {0, 3, 1, 0}).build();
    const size_t first = 64 + f.head;
    const size_t r1 = first + f.fixedSize + f.itemSize;
    const size_t r2 = r1 + f.fixedSize + 3 * f.itemSize;
    const IndexRun run = walkByIndex(f, b, b.data());
    EXPECT_EQ(run.offsets, (std::vector<size_t>{first, r1, r2}));
    EXPECT_EQ(run.endCode, NF);
    expectSameAsLocates(f, b);
  }
}

TEST(IndexedItemWalks, ARecordCutByThePayloadEndIsABufferFault) {
  for (const ItemFamily &f : kItemFamilies) {
    SCOPED_TRACE(f.name);
    // N = 2; record 0 holds 4 items, so a payload of H + 2 × the smallest record passes the
    // count check but record 1 would run past it, as the locate of index 1 finds.
    ApiBuffer cut = itemRecords(f, 2, {4});
    const size_t smallest = f.head + 2 * (f.fixedSize + f.itemSize);
    cut.noise(smallest - cut.payloadSize());
    const Bytes cutBuffer = cut.build();
    const IndexRun run = walkByIndex(f, cutBuffer, cutBuffer.data());
    EXPECT_EQ(run.offsets, (std::vector<size_t>{64 + f.head}));
    EXPECT_EQ(run.endCode, IB);
    expectSameAsLocates(f, cutBuffer);
  }
}

TEST(IndexedItemWalks, CheckOrderAndCursors) {
  for (const ItemFamily &f : kItemFamilies) {
    SCOPED_TRACE(f.name);
    const Bytes b = itemRecords(f, 2, {1, 2}).build();
    const Bytes none = itemRecords(f, 0, {0}).build();
    const Bytes shortOfTwo = itemRecords(f, 2, {0}).build();  // room for one record only
    const uint8_t *cursor = nullptr;
    uint32_t index = 9;
    // A missing record is tested first: a null buffer and N = 0 both end the walk at once.
    EXPECT_EQ(f.walk(nullptr, &cursor, &index), NF);
    EXPECT_EQ(f.walk(none.data(), &cursor, &index), NF);
    EXPECT_EQ(f.walk(none.data(), nullptr, nullptr), NF);
    EXPECT_EQ(f.walk(shortOfTwo.data(), &cursor, &index), IB);
    EXPECT_EQ(f.walk(b.data(), nullptr, &index), DECOD_E_INVALID_PARAM);
    EXPECT_EQ(f.walk(b.data(), &cursor, nullptr), DECOD_E_INVALID_PARAM);
    EXPECT_EQ(cursor, nullptr);
    EXPECT_EQ(index, 9u);
    // A cursor outside the payload, or an index that is no counted record's.
    const struct {
      size_t at;
      uint32_t index;
    } bad[] = {
        {0, 0}, {64 + f.head - 1, 0}, {b.size(), 1}, {64 + f.head, 2}, {64 + f.head, 0xFFFFFFFF}};
    for (const auto &c : bad) {
      SCOPED_TRACE(c.at);
      cursor = b.data() + c.at;
      index = c.index;
      EXPECT_EQ(f.walk(b.data(), &cursor, &index), DECOD_E_INVALID_PARAM);
      EXPECT_EQ(cursor, b.data() + c.at);
      EXPECT_EQ(index, c.index);
    }
    // From what the locate of index 1 hands back, the last record: the walk ends.
    ASSERT_EQ(f.locate(b.data(), 1, &cursor), OK);
    index = 1;
    EXPECT_EQ(f.walk(b.data(), &cursor, &index), NF);
    EXPECT_EQ(index, 1u);
  }
}

// Random counts that may claim more or fewer records than the payload holds, random item counts
// and random cuts: the walk and the locates of each index always agree.
TEST(IndexedItemWalks, RandomBuffersMatchTheLocates) {
  std::mt19937 rng(1307);
  for (const ItemFamily &f : kItemFamilies) {
    SCOPED_TRACE(f.name);
    for (int round = 0; round < 200; ++round) {
      std::vector<uint32_t> items(rng() % 6);
      for (uint32_t &m : items) m = rng() % 4;
      const uint32_t n = static_cast<uint32_t>(rng() % 2 ? items.size() : rng() % 8);
      const ApiBuffer full = itemRecords(f, n, items, rng() % 30);
      const size_t length = rng() % 3 ? full.payloadSize() : rng() % (full.payloadSize() + 1);
      const Bytes b = decod::test::cutPayload(full, length);
      SCOPED_TRACE(round);
      expectSameAsLocates(f, b);
    }
  }
}

}  // namespace
