// SPDX-License-Identifier: MIT
// iSCSI node information: variable records (296 bytes plus 16 per item, at least one item)
// behind a u32 count, reached by walking.
#include <gtest/gtest.h>

#include <vector>

#include "decod.h"
#include "support/api_buffer.hpp"

using decod::test::ApiBuffer;
using decod::test::Bytes;

namespace {

// N, then one record per item count m.
ApiBuffer nodeInfo(uint32_t n, const std::vector<uint32_t> &items) {
  ApiBuffer b;
  b.u32(n);
  for (uint32_t m : items) {
    const size_t start = b.record(296);
    b.setU32(start + 288, m);
    b.noise(16 * (m == 0 ? 1 : m));
  }
  return b;
}

struct Row {
  const char *what;
  Bytes buf;
  uint32_t index;
  uint32_t rc;
  size_t offset;
};

void check(const Row &row) {
  SCOPED_TRACE(row.what);
  const uint8_t *record = nullptr;
  EXPECT_EQ(decod_locateNodeInfoData(row.buf.data(), row.index, &record), row.rc);
  if (row.rc == DECOD_OK)
    EXPECT_EQ(row.buf.offsetOf(record), row.offset);
  else
    EXPECT_EQ(record, nullptr);
}

}  // namespace

TEST(IscsiNodeInfo, WalksRecordsOfTheirOwnSize) {
  const Bytes buf = nodeInfo(3, {0, 3, 1}).build();  // 312, 344 and 312 bytes
  uint32_t count = 0;
  ASSERT_EQ(decod_getNodeInfoNumOfNode(buf.data(), &count), DECOD_OK);
  EXPECT_EQ(count, 3u);
  const Row rows[] = {
      {"record 0", Bytes(buf.data(), buf.size()), 0, DECOD_OK, 68},
      {"record 1 behind 312 bytes", Bytes(buf.data(), buf.size()), 1, DECOD_OK, 380},
      {"record 2 behind 344 more", Bytes(buf.data(), buf.size()), 2, DECOD_OK, 724},
      {"index N", Bytes(buf.data(), buf.size()), 3, DECOD_E_NOT_FOUND, 0},
  };
  for (const Row &row : rows) check(row);
}

TEST(IscsiNodeInfo, IndexBeforePayloadLength) {
  // N = 5 but only 400 payload bytes: an index past N is "not found" before the length counts.
  ApiBuffer b;
  b.u32(5).noise(396);
  const Bytes buf = b.build();
  const Row rows[] = {
      {"index 7", Bytes(buf.data(), buf.size()), 7, DECOD_E_NOT_FOUND, 0},
      {"index 1", Bytes(buf.data(), buf.size()), 1, DECOD_E_INVALID_BUFFER, 0},
  };
  for (const Row &row : rows) check(row);
}

TEST(IscsiNodeInfo, ItemCountsThatClaimMoreThanThePayload) {
  // Record 1 of two minimal records claims 0xFFFFFFFF items.
  const Bytes hugeLast = nodeInfo(2, {0, 0}).setU32(4 + 312 + 288, 0xFFFFFFFF).build();
  // 296 + 16 x 0x10000000 is 296 in 32 bits; the walk must see 4 GiB and stop.
  const Bytes wrapping = nodeInfo(2, {0, 0}).setU32(4 + 288, 0x10000000).build();
  // Record 0 carries 3 items (344 bytes): record 1 would start at payload offset 348 with its m
  // at 636, beyond the 628-byte payload (4 + 312 x 2), so that m must never be read.
  ApiBuffer longFirst = nodeInfo(2, {3});
  const Bytes farSecond = longFirst.noise(628 - longFirst.payloadSize()).build();
  ASSERT_EQ(farSecond.size(), 64u + 628);

  const Row rows[] = {
      {"one record, m = 1, exactly sized", nodeInfo(1, {1}).build(), 0, DECOD_OK, 68},
      {"the same record claiming m = 2", nodeInfo(1, {1}).setU32(4 + 288, 2).build(), 0,
       DECOD_E_INVALID_BUFFER, 0},
      {"a huge m behind the record asked for", Bytes(hugeLast.data(), hugeLast.size()), 0, DECOD_OK,
       68},
      {"a huge m in the record asked for", Bytes(hugeLast.data(), hugeLast.size()), 1,
       DECOD_E_INVALID_BUFFER, 0},
      {"size wrapping in 32 bits, record 0", Bytes(wrapping.data(), wrapping.size()), 0,
       DECOD_E_INVALID_BUFFER, 0},
      {"size wrapping in 32 bits, record 1", Bytes(wrapping.data(), wrapping.size()), 1,
       DECOD_E_INVALID_BUFFER, 0},
      {"next record's fixed part beyond the payload", Bytes(farSecond.data(), farSecond.size()), 1,
       DECOD_E_INVALID_BUFFER, 0},
      {"... while record 0 fits", Bytes(farSecond.data(), farSecond.size()), 0, DECOD_OK, 68},
  };
  for (const Row &row : rows) check(row);
}
