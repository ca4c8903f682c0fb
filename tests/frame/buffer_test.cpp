// SPDX-License-Identifier: MIT
// The frame: little-endian readers, the standard buffer check and the entry walk.
#include <gtest/gtest.h>

#include <vector>

#include "frame/buffer.hpp"
#include "frame/entries.hpp"
#include "support/api_buffer.hpp"

using namespace decod;
using decod::test::ApiBuffer;
using decod::test::Bytes;

// Checks the frame layer from the bottom up: integers assembled from bytes, the size check on a
// whole buffer, then the walk over the entries in its payload. The walk takes no buffer size, so
// its bounds come from the payload length stored in the buffer.
TEST(Readers, AssembleLittleEndianAtAnyOffset) {
  // The leading 0xFF puts the reads at an odd offset and would show up in the result if one
  // started a byte early.
  const Bytes b = decod::test::block({0xFF, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08});
  EXPECT_EQ(readU16(b.data() + 1), 0x0201u);
  EXPECT_EQ(readU32(b.data() + 1), 0x04030201u);
  EXPECT_EQ(readU64(b.data() + 1), 0x0807060504030201ull);
  // Every byte has its top bit set, so a sign extension while widening would spoil the higher
  // bytes.
  const Bytes high = decod::test::block({0xFF, 0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0xF9, 0xF8});
  EXPECT_EQ(readU64(high.data()), 0xF8F9FAFBFCFDFEFFull);
}

TEST(StandardCheck, OrderAndBoundaries) {
  ApiBuffer b;
  b.noise(10);
  const Bytes exact = b.build();
  struct Row {
    const char *what;
    const uint8_t *buffer;
    uint32_t size;
    uint32_t expected;
  };
  // The header takes 64 bytes and the payload 10, so 74 is the smallest size that passes.
  const Row rows[] = {
      {"null buffer, whatever the size", nullptr, 1000, DECOD_E_INVALID_PARAM},
      {"null buffer, size 0", nullptr, 0, DECOD_E_INVALID_PARAM},
      {"size below the header", exact.data(), 63, DECOD_E_INVALID_BUFFER},
      {"one byte short of header + payload", exact.data(), 73, DECOD_E_INVALID_BUFFER},
      {"exactly header + payload", exact.data(), 74, DECOD_OK},
      {"larger than needed", exact.data(), 200, DECOD_OK},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(checkBuffer(row.buffer, row.size), row.expected);
  }
}

TEST(StandardCheck, HugePayloadLengthDoesNotWrap) {
  ApiBuffer b;
  // In 32 bits, 0xFFFFFFFF + 64 wraps to 63, which would seem to fit. The second length plus 64 is
  // exactly 0xFFFFFFFF, the largest that passes.
  b.declarePayloadLength(0xFFFFFFFFu);
  const Bytes buf = b.build();
  EXPECT_EQ(checkBuffer(buf.data(), 0xFFFFFFFFu), DECOD_E_INVALID_BUFFER);
  b.declarePayloadLength(0xFFFFFFFFu - 64);
  const Bytes fits = b.build();
  EXPECT_EQ(checkBuffer(fits.data(), 0xFFFFFFFFu), DECOD_OK);
}

// The entries a walk visits, as (payload offset, key) pairs.
static std::vector<std::pair<uint64_t, uint16_t>> visited(const Bytes &buf) {
  std::vector<std::pair<uint64_t, uint16_t>> out;
  walkEntries(viewOf(buf.data()), [&](const Entry &e) {
    out.emplace_back(e.offset, e.key);
    // Returning true keeps the walk going to the next entry.
    return true;
  });
  return out;
}

TEST(EntryWalk, VisitsWholeEntriesAndStopsAtTheFirstThatCrossesTheEnd) {
  // The first entry takes 9 bytes and the second 6, giving offsets 0, 9 and 15. The third declares
  // no payload and is still visited.
  ApiBuffer whole;
  whole.entry(1, 0, 3).entry(2, 0).rawEntry(3, 0, {});
  EXPECT_EQ(visited(whole.build()),
            (std::vector<std::pair<uint64_t, uint16_t>>{{0, 1}, {9, 2}, {15, 3}}));

  ApiBuffer cut;  // second entry claims 10 payload bytes, only 4 follow
  cut.entry(1, 0).rawEntry(2, 10, {0, 0, 1, 2});
  EXPECT_EQ(visited(cut.build()), (std::vector<std::pair<uint64_t, uint16_t>>{{0, 1}}));

  ApiBuffer headCut;  // two stray bytes after the last entry: no head to read
  headCut.entry(1, 0).u16(7);
  EXPECT_EQ(visited(headCut.build()), (std::vector<std::pair<uint64_t, uint16_t>>{{0, 1}}));

  EXPECT_TRUE(visited(ApiBuffer().build()).empty());
}
