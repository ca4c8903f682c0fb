// SPDX-License-Identifier: MIT
// The count-and-locate pattern across every counted iSCSI family: the same buffers, each
// family's answers side by side. The families disagree on purpose about which check comes first
// and which code says "nothing there"; this table is where those differences show.
#include <gtest/gtest.h>

#include <string>

#include "decod.h"
#include "support/iscsi_buffer.hpp"

using decod::test::ApiBuffer;
using decod::test::Bytes;
using decod::test::CountedLayout;
using decod::test::countedPayload;

namespace {

using CountFn = uint32_t (*)(const uint8_t *, uint32_t *);
using LocateFn = uint32_t (*)(const uint8_t *, uint32_t, const uint8_t **);

constexpr uint32_t OK = DECOD_OK;
constexpr uint32_t IB = DECOD_E_INVALID_BUFFER;
constexpr uint32_t NF = DECOD_E_NOT_FOUND;
constexpr uint32_t PNF = DECOD_E_PORT_NOT_FOUND;
constexpr uint32_t INF = DECOD_E_INITIATOR_NOT_FOUND;
constexpr uint32_t LNF = DECOD_E_LMM_ENTRY_NOT_FOUND;

// The buffers every family is given. Payload lengths are stated in the family's own terms.
enum Shape {
  NullBuffer,      // no buffer at all
  BelowHead,       // payload H - 1, too short even for N = 0 records
  HeadOnly,        // payload H
  BelowMinimum,    // payload H + S - 1 with N = 1 written: the count fails, so N is 0
  NoRecords,       // payload H + S, N = 0
  OneRecord,       // payload H + S, N = 1, asking for record 0
  OneRecordPlus1,  // payload H + S + 1, N = 1, asking for record 0
  TwoShortLast,    // payload H + 2S - 1, N = 2, asking for record 1
  TwoShortPast,    // the same, asking past the last record (index N, or a port ID none carries)
  TwoLast,         // payload H + 2S, N = 2, asking for record 1
  TwoPast,         // the same, asking past the last record
  HugeCount,       // payload H + S, N so large that S x N wraps to 0 in 32 bits (0xFFFF for u16)
  kShapes
};

const char *const kShapeNames[kShapes] = {
    "null buffer",       "payload H - 1",        "payload H",
    "payload H + S - 1", "payload H + S, N = 0", "payload H + S, N = 1",
    "payload H + S + 1", "N = 2, 2S - 1, last",  "N = 2, 2S - 1, past last",
    "N = 2, 2S, last",   "N = 2, 2S, past last", "N wraps S x N",
};

struct Family {
  const char *name;
  CountFn count;
  LocateFn locate;
  CountedLayout layout;
  int portIdOffset;     // record offset of the port ID, or -1: located by number
  uint32_t first;       // the number of record 0 (located by number)
  int itemCountOffset;  // record offset of the item count of variable records, or -1
  size_t itemCountWidth;
  uint32_t hugeCount;
  uint32_t expected[kShapes];  // the locate's result for each shape
};

const Family kFamilies[] = {
    //                                                                                         null
    //                                                                                         H-1
    //                                                                                         H S-1
    //                                                                                         N=0
    //                                                                                         one
    //                                                                                         one+
    //                                                                                         2S-1
    //                                                                                         2S-1
    //                                                                                         2S 2S
    //                                                                                         huge
    {"port settings",
     decod_getISCSINumOfPortSettings,
     decod_locateISCSIPortSetting,
     {68, 2, 8, 16},
     2,
     0,
     -1,
     0,
     0xFFFF,
     {IB, IB, PNF, PNF, PNF, OK, OK, IB, IB, OK, NF, IB}},
    {"port data",
     decod_getISCSINumOfPorts,
     decod_locateISCSIPortData,
     {68, 2, 8, 32},
     0,
     0,
     -1,
     0,
     0xFFFF,
     {IB, IB, NF, NF, NF, OK, OK, IB, IB, OK, NF, IB}},
    {"SLP",
     decod_getISCSINumOfSLPPort,
     decod_locateISCSISLPData,
     {68, 2, 6, 24},
     6,
     0,
     -1,
     0,
     0xFFFF,
     {IB, IB, NF, NF, NF, OK, OK, IB, IB, OK, NF, IB}},
    {"iSNS",
     decod_getISCSINumOfISNSPort,
     decod_locateISCSIISNSData,
     {68, 2, 8, 312},
     0,
     0,
     -1,
     0,
     0xFFFF,
     {NF, NF, NF, NF, NF, OK, OK, IB, IB, OK, NF, IB}},
    {"sessions",
     decod_getISCSINumOfSessions,
     decod_locateISCSISessionData,
     {70, 2, 8, 448},
     -1,
     0,
     -1,
     0,
     0xFFFF,
     {IB, IB, NF, NF, NF, OK, OK, IB, IB, OK, NF, IB}},
    {"node info",
     decod_getNodeInfoNumOfNode,
     decod_locateNodeInfoData,
     {64, 4, 4, 312},
     -1,
     0,
     288,
     4,
     0x20000000,
     {NF, NF, NF, NF, NF, OK, OK, IB, NF, OK, NF, IB}},
    {"initiators",
     decod_getNumOfInitiator,
     decod_locateBufferInitiator,
     {64, 2, 8, 264},
     -1,
     0,
     -1,
     0,
     0xFFFF,
     {INF, INF, INF, INF, INF, OK, OK, IB, INF, OK, INF, IB}},
    {"LMM entries",
     decod_getNumOfLMMEntry,
     decod_locateBufferLMMEntry,
     {64, 2, 8, 272},
     -1,
     0,
     258,
     1,
     0xFFFF,
     {LNF, LNF, LNF, LNF, LNF, OK, OK, IB, LNF, OK, LNF, IB}},
    {"CHAP records",
     decod_getChapNumOfRecords,
     decod_locateChapRecord,
     {64, 4, 16, 368},
     -1,
     1,
     -1,
     0,
     0x10000000,
     {IB, IB, IB, IB, NF, OK, OK, IB, IB, OK, NF, IB}},
};

constexpr uint16_t kPortIdBase = 0x0140;  // record i carries port ID kPortIdBase + i
constexpr uint16_t kAbsentPortId = 0x0777;

struct Case {
  uint32_t n;        // N written into the buffer
  size_t payload;    // payload length
  uint32_t record;   // the record asked for, from 0
  uint32_t countRc;  // what the count says
  uint32_t count;
};

Case caseOf(const Family &f, Shape shape) {
  const size_t h = f.layout.head;
  const size_t s = f.layout.recordSize;
  switch (shape) {
    case NullBuffer:
      return {0, 0, 0, IB, 0};
    case BelowHead:
      return {0, h - 1, 0, IB, 0};
    case HeadOnly:
      return {0, h, 0, IB, 0};
    case BelowMinimum:
      return {1, h + s - 1, 0, IB, 0};
    case NoRecords:
      return {0, h + s, 0, OK, 0};
    case OneRecord:
      return {1, h + s, 0, OK, 1};
    case OneRecordPlus1:
      return {1, h + s + 1, 0, OK, 1};
    case TwoShortLast:
      return {2, h + 2 * s - 1, 1, OK, 2};
    case TwoShortPast:
      return {2, h + 2 * s - 1, 2, OK, 2};
    case TwoLast:
      return {2, h + 2 * s, 1, OK, 2};
    case TwoPast:
      return {2, h + 2 * s, 2, OK, 2};
    case HugeCount:
      return {f.hugeCount, h + s, 0, OK, f.hugeCount};
    case kShapes:
      break;
  }
  return {};
}

// The buffer of one shape: records of the family's smallest size, each carrying its port ID or
// (variable records) an item count of 1, as far as the payload reaches; everything else noise.
Bytes bufferOf(const Family &f, const Case &given) {
  ApiBuffer b = countedPayload(f.layout, given.n, given.payload);
  for (size_t i = 0;; ++i) {
    const size_t start = f.layout.head + f.layout.recordSize * i;
    bool wrote = false;
    if (f.portIdOffset >= 0 && start + static_cast<size_t>(f.portIdOffset) + 2 <= given.payload) {
      b.setU16(start + static_cast<size_t>(f.portIdOffset), static_cast<uint16_t>(kPortIdBase + i));
      wrote = true;
    }
    if (f.itemCountOffset >= 0 &&
        start + static_cast<size_t>(f.itemCountOffset) + f.itemCountWidth <= given.payload) {
      const size_t at = start + static_cast<size_t>(f.itemCountOffset);
      if (f.itemCountWidth == 1)
        b.setU8(at, 1);
      else
        b.setU32(at, 1);
      wrote = true;
    }
    if (!wrote) break;
  }
  return b.build();
}

}  // namespace

TEST(IscsiCountLocate, FamiliesSideBySide) {
  for (const Family &f : kFamilies) {
    for (int i = 0; i < kShapes; ++i) {
      const auto shape = static_cast<Shape>(i);
      SCOPED_TRACE(std::string(f.name) + ", " + kShapeNames[shape]);
      const Case given = caseOf(f, shape);
      const Bytes buf = bufferOf(f, given);
      ASSERT_EQ(buf.size(), 64 + given.payload);
      const uint8_t *base = shape == NullBuffer ? nullptr : buf.data();

      uint32_t count = 0xDEADBEEF;  // the count is written also when counting fails
      EXPECT_EQ(f.count(base, &count), given.countRc);
      EXPECT_EQ(count, given.count);

      const uint32_t key =
          f.portIdOffset >= 0
              ? (given.record < given.n ? kPortIdBase + given.record : kAbsentPortId)
              : f.first + given.record;
      const uint8_t *sentinel = buf.data() + 1;
      const uint8_t *record = sentinel;
      const uint32_t rc = f.locate(base, key, &record);
      EXPECT_EQ(rc, f.expected[shape]);
      if (rc == OK) {
        EXPECT_EQ(buf.offsetOf(record), 64 + f.layout.head + f.layout.recordSize * given.record);
      } else {
        EXPECT_EQ(record, sentinel);
      }
    }
  }
}
