// SPDX-License-Identifier: MIT
// Network settings: one entry of kind 4 (a count and 152-byte records) or kind 5 (one 144-byte
// record), located by kind, owner index and port ID; and the port link status names.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "decod.h"
#include "support/api_buffer.hpp"

using decod::test::ApiBuffer;
using decod::test::Bytes;

namespace {

// An entry with the given key laid out as kind 4: noise length, owner index, count, then one
// 152-byte record per port ID. `count` may claim another number of records than `ports` holds;
// `cut` drops payload bytes.
Bytes recordList(uint16_t key, uint16_t owner, uint16_t count, const std::vector<uint16_t> &ports,
                 size_t cut = 0) {
  ApiBuffer b;
  b.u16(key).noise(2).u16(owner).u16(count);
  for (uint16_t port : ports) b.setU16(b.record(152), port);
  ApiBuffer trimmed;
  trimmed.bytes(b.payload().data(), b.payloadSize() - cut);
  return trimmed.build();
}

// Kind 4: entry key 4.
Bytes portList(uint16_t owner, uint16_t count, const std::vector<uint16_t> &ports, size_t cut = 0) {
  return recordList(4, owner, count, ports, cut);
}

// Kind 5: entry key 5, noise length, owner index, a u16 that kind 5 does not read, one record.
Bytes singlePort(uint16_t owner, uint16_t unread, uint16_t port, size_t cut = 0) {
  ApiBuffer b;
  b.u16(5).noise(2).u16(owner).u16(unread);
  b.setU16(b.record(144), port);
  ApiBuffer trimmed;
  trimmed.bytes(b.payload().data(), b.payloadSize() - cut);
  return trimmed.build();
}

constexpr uint32_t kNotFound = DECOD_E_NETWORK_PORT_NOT_FOUND;

}  // namespace

TEST(NetworkSettings, LocateByKindOwnerAndPort) {
  const Bytes list = portList(1, 2, {0, 2});
  const Bytes single = singlePort(0, 0, 7);
  const Bytes singleOdd = singlePort(0, 0xFFFF, 7);
  struct Row {
    const char *what;
    const Bytes &buf;
    uint16_t kind;
    uint32_t owner, port;
    uint32_t rc;
    size_t offset;
  };
  const Row rows[] = {
      {"kind 4, port 2: the second record", list, 4, 1, 2, DECOD_OK, 224},
      {"kind 4, port 0: the first record", list, 4, 1, 0, DECOD_OK, 72},
      {"kind 4, port 1: none", list, 4, 1, 1, kNotFound, 0},
      {"kind 4, another owner", list, 4, 0, 2, kNotFound, 0},
      {"owner compared in 32 bits", list, 4, 0x10001, 2, kNotFound, 0},
      {"port compared in 32 bits", list, 4, 1, 0x10002, kNotFound, 0},
      {"kind 5 asked, entry is kind 4", list, 5, 1, 2, kNotFound, 0},
      {"kind 3", list, 3, 1, 2, kNotFound, 0},
      {"kind 0", list, 0, 1, 2, kNotFound, 0},
      {"kind 6", list, 6, 1, 2, kNotFound, 0},
      {"kind 0x104 is not 4", list, 0x104, 1, 2, kNotFound, 0},
      {"kind 5, port 7", single, 5, 0, 7, DECOD_OK, 72},
      {"kind 5, port 8", single, 5, 0, 8, kNotFound, 0},
      {"kind 5, another owner", single, 5, 1, 7, kNotFound, 0},
      {"kind 4 asked, entry is kind 5", single, 4, 0, 7, kNotFound, 0},
      {"kind 5 does not read offset 70", singleOdd, 5, 0, 7, DECOD_OK, 72},
      {"kind 5 does not read offset 70, no match", singleOdd, 5, 0, 6, kNotFound, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    const uint8_t *sentinel = row.buf.data();
    const uint8_t *out = sentinel;
    EXPECT_EQ(decod_locateNetworkSettings(row.buf.data(), row.buf.size32(), row.kind, row.owner,
                                          row.port, &out),
              row.rc);
    if (row.rc == DECOD_OK) {
      EXPECT_EQ(row.buf.offsetOf(out), row.offset);
    } else {
      EXPECT_EQ(out, sentinel);
    }
  }
}

// The buffer check comes first, then the kind, then what the payload holds. A payload too short
// for the records it claims is not read: nothing is found in it.
TEST(NetworkSettings, CheckOrderAndShortPayloads) {
  const Bytes list = portList(1, 2, {0, 2});
  const Bytes overclaim = portList(1, 3, {0, 2});   // 3 claimed, 2 present
  const Bytes cutList = portList(1, 2, {0, 2}, 1);  // the last record one byte short
  const Bytes exactOne = portList(1, 1, {5});       // 160 bytes
  const Bytes noRecords = portList(1, 0, {});       // N = 0
  const Bytes noCount = portList(1, 0, {}, 2);      // head and owner only
  const Bytes cutHead = portList(1, 0, {}, 3);      // 5 bytes: the owner index is cut
  const Bytes singleCut = singlePort(0, 0, 7, 1);   // 151 bytes
  const Bytes singleHeadOnly = singlePort(0, 0, 7, 144);
  const Bytes empty = ApiBuffer().build();
  // Entries of kinds the locate does not know, holding a record with the port ID asked for that
  // reads the same as a kind-4 list or a kind-5 record: only the kind test can turn them down.
  const Bytes kind6 = recordList(6, 1, 1, {2});
  const Bytes kind0x104 = recordList(0x104, 1, 1, {2});
  struct Row {
    const char *what;
    const uint8_t *buffer;
    uint32_t size;
    uint16_t kind;
    uint32_t owner, port;
    uint32_t rc;
  };
  const Row rows[] = {
      {"null buffer", nullptr, 1000, 4, 1, 2, DECOD_E_INVALID_PARAM},
      {"null buffer before the kind", nullptr, 1000, 9, 1, 2, DECOD_E_INVALID_PARAM},
      {"size below the header", list.data(), 63, 4, 1, 2, DECOD_E_INVALID_BUFFER},
      {"size check before the kind", list.data(), 63, 9, 1, 2, DECOD_E_INVALID_BUFFER},
      {"one byte short of the payload", list.data(), list.size32() - 1, 4, 1, 2,
       DECOD_E_INVALID_BUFFER},
      {"empty payload", empty.data(), empty.size32(), 4, 0, 0, kNotFound},
      {"empty payload, bad kind", empty.data(), empty.size32(), 9, 0, 0, kNotFound},
      {"kind 6 asked, entry is kind 6", kind6.data(), kind6.size32(), 6, 1, 2, kNotFound},
      {"kind 0x104 asked, entry is kind 0x104", kind0x104.data(), kind0x104.size32(), 0x104, 1, 2,
       kNotFound},
      {"owner index cut", cutHead.data(), cutHead.size32(), 4, 1, 0, kNotFound},
      {"kind 4 without its count", noCount.data(), noCount.size32(), 4, 1, 0, kNotFound},
      {"kind 4, N = 0", noRecords.data(), noRecords.size32(), 4, 1, 0, kNotFound},
      {"kind 4, exactly one record", exactOne.data(), exactOne.size32(), 4, 1, 5, DECOD_OK},
      {"N beyond the payload, port inside", overclaim.data(), overclaim.size32(), 4, 1, 0,
       kNotFound},
      {"last record cut, port in the first", cutList.data(), cutList.size32(), 4, 1, 0, kNotFound},
      {"kind 5 record cut", singleCut.data(), singleCut.size32(), 5, 0, 7, kNotFound},
      {"kind 5 without its record", singleHeadOnly.data(), singleHeadOnly.size32(), 5, 0, 7,
       kNotFound},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    const uint8_t *sentinel = list.data();
    const uint8_t *out = sentinel;
    EXPECT_EQ(
        decod_locateNetworkSettings(row.buffer, row.size, row.kind, row.owner, row.port, &out),
        row.rc);
    if (row.rc == DECOD_OK) {
      EXPECT_EQ(out, row.buffer + 72);
    } else {
      EXPECT_EQ(out, sentinel);
    }
  }
}

// The walk visits every record of the entry in buffer order, repeated port IDs included, and
// fails where the locate fails for the same buffer, kind and owner, with the locate's code.
TEST(NetworkSettings, WalkVisitsEveryRecordOrFailsAsTheLocate) {
  const Bytes list = portList(1, 3, {9, 2, 9});  // port 9 twice: the locate finds one
  const Bytes single = singlePort(0, 0xFFFF, 7);
  const Bytes noRecords = portList(1, 0, {});
  const Bytes overclaim = portList(1, 3, {0, 2});   // 3 claimed, 2 present
  const Bytes cutList = portList(1, 2, {0, 2}, 1);  // the last record one byte short
  const Bytes noCount = portList(1, 0, {}, 2);      // head and owner only
  const Bytes singleCut = singlePort(0, 0, 7, 1);
  const Bytes empty = ApiBuffer().build();
  struct Row {
    const char *what;
    const uint8_t *buffer;
    uint32_t size;
    uint16_t kind;
    uint32_t owner;
    std::vector<size_t> offsets;
    uint32_t end;
  };
  const Row rows[] = {
      {"kind 4, three records",
       list.data(),
       list.size32(),
       4,
       1,
       {72, 224, 376},
       DECOD_E_NOT_FOUND},
      {"kind 5, one record", single.data(), single.size32(), 5, 0, {72}, DECOD_E_NOT_FOUND},
      {"kind 4, N = 0: an empty walk",
       noRecords.data(),
       noRecords.size32(),
       4,
       1,
       {},
       DECOD_E_NOT_FOUND},
      {"null buffer", nullptr, 1000, 4, 1, {}, DECOD_E_INVALID_PARAM},
      {"size below the header", list.data(), 63, 4, 1, {}, DECOD_E_INVALID_BUFFER},
      {"size one short of the payload",
       list.data(),
       list.size32() - 1,
       4,
       1,
       {},
       DECOD_E_INVALID_BUFFER},
      {"another owner", list.data(), list.size32(), 4, 0, {}, kNotFound},
      {"owner compared in 32 bits", list.data(), list.size32(), 4, 0x10001, {}, kNotFound},
      {"kind 5 asked, entry is kind 4", list.data(), list.size32(), 5, 1, {}, kNotFound},
      {"kind 6", list.data(), list.size32(), 6, 1, {}, kNotFound},
      {"empty payload", empty.data(), empty.size32(), 4, 0, {}, kNotFound},
      {"kind 4 without its count", noCount.data(), noCount.size32(), 4, 1, {}, kNotFound},
      {"N beyond the payload", overclaim.data(), overclaim.size32(), 4, 1, {}, kNotFound},
      {"last record cut", cutList.data(), cutList.size32(), 4, 1, {}, kNotFound},
      {"kind 5 record cut", singleCut.data(), singleCut.size32(), 5, 0, {}, kNotFound},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<size_t> seen;
    const uint8_t *cursor = nullptr;
    uint32_t rc = DECOD_OK;
    while (seen.size() < 8 && (rc = decod_walkNetworkSettings(row.buffer, row.size, row.kind,
                                                              row.owner, &cursor)) == DECOD_OK)
      seen.push_back(static_cast<size_t>(cursor - row.buffer));
    EXPECT_EQ(seen, row.offsets);
    EXPECT_EQ(rc, row.end);
    if (!seen.empty()) {
      EXPECT_EQ(static_cast<size_t>(cursor - row.buffer), seen.back());
    }
  }
}

// A cursor is checked before it is stepped from: a record the locate handed back steps on; a
// null cursor pointer, a pointer into a record, past the records or outside the buffer does not.
TEST(NetworkSettings, WalkCursors) {
  const Bytes list = portList(1, 3, {9, 2, 9}, 0);
  ApiBuffer grown;  // the same entry with bytes behind its last record
  grown.bytes(list.data() + 64, list.size() - 64).noise(152);
  const Bytes tail = grown.build();
  const uint8_t *b = tail.data();
  const uint8_t *located = nullptr;
  ASSERT_EQ(decod_locateNetworkSettings(b, tail.size32(), 4, 1, 2, &located), DECOD_OK);
  const uint8_t *cursor = located;
  EXPECT_EQ(decod_walkNetworkSettings(b, tail.size32(), 4, 1, &cursor), DECOD_OK);
  EXPECT_EQ(cursor, b + 376);
  EXPECT_EQ(decod_walkNetworkSettings(b, tail.size32(), 4, 1, &cursor), DECOD_E_NOT_FOUND);
  EXPECT_EQ(cursor, b + 376);
  EXPECT_EQ(decod_walkNetworkSettings(b, tail.size32(), 4, 1, nullptr), DECOD_E_INVALID_PARAM);
  const Bytes other = portList(1, 1, {0});
  struct Row {
    const char *what;
    const uint8_t *cursor;
  };
  const Row rows[] = {
      {"inside a record", b + 73},
      {"the entry head", b + 64},
      {"behind the counted records", b + 528},
      {"before the payload", b + 8},
      {"another buffer's record", other.data() + 72},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    const uint8_t *c = row.cursor;
    EXPECT_EQ(decod_walkNetworkSettings(b, tail.size32(), 4, 1, &c), DECOD_E_INVALID_PARAM);
    EXPECT_EQ(c, row.cursor);
  }
}

TEST(PortLinkStatus, Names) {
  struct Row {
    uint8_t status;
    const char *text;
  };
  const Row rows[] = {{0, "Unknown"}, {1, "Up"}, {2, "Down"}, {3, "Unknown"}, {255, "Unknown"}};
  for (const Row &row : rows) {
    SCOPED_TRACE(static_cast<int>(row.status));
    EXPECT_STREQ(decod_getStringPortLinkStatus(row.status), row.text);
  }
}
