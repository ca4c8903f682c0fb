// SPDX-License-Identifier: MIT
// LMM entries: variable entries (264 bytes plus 8 per item, at least one item) behind a u16
// count, reached by walking; the item count is the byte at entry offset 258.
#include <gtest/gtest.h>

#include <vector>

#include "decod.h"
#include "support/api_buffer.hpp"

using decod::test::ApiBuffer;
using decod::test::Bytes;

namespace {

// N, 6 bytes of head noise, then one entry per item count m.
ApiBuffer lmm(uint16_t n, const std::vector<uint8_t> &items) {
  ApiBuffer b;
  b.u16(n).noise(6);
  for (uint8_t m : items) {
    const size_t start = b.record(264);
    b.setU8(start + 258, m);
    b.noise(8u * (m == 0 ? 1u : m));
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

}  // namespace

TEST(IscsiLmm, WalksEntriesOfTheirOwnSize) {
  const Bytes twoThenNone = lmm(2, {2, 0}).build();  // 280 and 272 bytes
  uint32_t count = 0;
  ASSERT_EQ(decod_getNumOfLMMEntry(twoThenNone.data(), &count), DECOD_OK);
  EXPECT_EQ(count, 2u);
  // Entry 0 carries 4 items (296 bytes): entry 1 would begin at payload offset 304 and hold its
  // m at 562, past the 552-byte payload (8 + 272 x 2), so that m must never be read.
  ApiBuffer longFirst = lmm(2, {4});
  const Bytes farSecond = longFirst.noise(552 - longFirst.payloadSize()).build();
  ASSERT_EQ(farSecond.size(), 64u + 552);

  const Row rows[] = {
      {"entry 0", Bytes(twoThenNone.data(), twoThenNone.size()), 0, DECOD_OK, 72},
      {"entry 1 behind 280 bytes", Bytes(twoThenNone.data(), twoThenNone.size()), 1, DECOD_OK, 352},
      {"index N", Bytes(twoThenNone.data(), twoThenNone.size()), 2, DECOD_E_LMM_ENTRY_NOT_FOUND, 0},
      {"255 items: 2304 bytes", lmm(2, {255, 1}).build(), 1, DECOD_OK, 72 + 2304},
      // m = 2 (280 bytes) in a payload of 8 + 272.
      {"entry asked for claims more than the payload", lmm(1, {1}).setU8(8 + 258, 2).build(), 0,
       DECOD_E_INVALID_BUFFER, 0},
      {"255 items claimed by the last entry", lmm(2, {0, 0}).setU8(8 + 272 + 258, 255).build(), 1,
       DECOD_E_INVALID_BUFFER, 0},
      {"next entry's fixed part beyond the payload", Bytes(farSecond.data(), farSecond.size()), 1,
       DECOD_E_INVALID_BUFFER, 0},
      {"... while entry 0 fits", Bytes(farSecond.data(), farSecond.size()), 0, DECOD_OK, 72},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    const uint8_t *entry = nullptr;
    EXPECT_EQ(decod_locateBufferLMMEntry(row.buf.data(), row.index, &entry), row.rc);
    if (row.rc == DECOD_OK)
      EXPECT_EQ(row.buf.offsetOf(entry), row.offset);
    else
      EXPECT_EQ(entry, nullptr);
  }
}
