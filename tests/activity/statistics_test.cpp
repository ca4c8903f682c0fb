// SPDX-License-Identifier: MIT
// Statistics buffers: the count byte of types 1 to 5 and the locate by identifier byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "decod.h"
#include "support/api_buffer.hpp"

using decod::test::ApiBuffer;
using decod::test::Bytes;

namespace {

constexpr uint32_t kUntouched = 0xDEAD;

// A statistics payload: the count byte, seven bytes of noise, then one record of `size` bytes
// per identifier, each beginning with its identifier byte.
Bytes statsBuffer(uint8_t countByte, size_t size, const std::vector<uint8_t> &ids) {
  ApiBuffer b;
  b.u8(countByte).noise(7);
  for (uint8_t id : ids) b.setU8(b.record(size), id);
  return b.build();
}

}  // namespace

// The count reports each failure of its checks; the locate turns all of them, like a count of
// 0, into "not found". Both are run on every row so the codes stand side by side.
TEST(Statistics, CountAndLocateFailuresSideBySide) {
  const Bytes three = statsBuffer(3, 172, {5, 6, 7});
  const Bytes zero = statsBuffer(0, 172, {});
  const Bytes empty = ApiBuffer().build();
  struct Row {
    const char *what;
    const uint8_t *buffer;
    uint32_t size;
    uint8_t type;
    uint32_t countRc;
    uint32_t count;  // kUntouched where the count must not be written
    uint32_t locateRc;
  };
  const Row rows[] = {
      {"null buffer", nullptr, 1000, 2, DECOD_E_INVALID_PARAM, kUntouched, DECOD_E_NOT_FOUND},
      {"size below the header", three.data(), 63, 2, DECOD_E_INVALID_BUFFER, kUntouched,
       DECOD_E_NOT_FOUND},
      {"one byte short of the payload", three.data(), three.size32() - 1, 2, DECOD_E_INVALID_BUFFER,
       kUntouched, DECOD_E_NOT_FOUND},
      {"buffer check before the type", three.data(), 63, 6, DECOD_E_INVALID_BUFFER, kUntouched,
       DECOD_E_NOT_FOUND},
      {"type 0", three.data(), three.size32(), 0, DECOD_E_INVALID_PARAM, 0, DECOD_E_NOT_FOUND},
      {"type 6", three.data(), three.size32(), 6, DECOD_E_INVALID_PARAM, 0, DECOD_E_NOT_FOUND},
      {"type 255", three.data(), three.size32(), 255, DECOD_E_INVALID_PARAM, 0, DECOD_E_NOT_FOUND},
      {"type 1 is counted but cannot be located", three.data(), three.size32(), 1, DECOD_OK, 3,
       DECOD_E_INVALID_PARAM},
      {"type 1 with no records", zero.data(), zero.size32(), 1, DECOD_OK, 0, DECOD_E_NOT_FOUND},
      {"type 2 with no records", zero.data(), zero.size32(), 2, DECOD_OK, 0, DECOD_E_NOT_FOUND},
      {"type 5 with no records", zero.data(), zero.size32(), 5, DECOD_OK, 0, DECOD_E_NOT_FOUND},
      {"type 2 with records", three.data(), three.size32(), 2, DECOD_OK, 3, DECOD_OK},
      {"empty payload: no count byte", empty.data(), empty.size32(), 2, DECOD_E_INVALID_BUFFER,
       kUntouched, DECOD_E_NOT_FOUND},
      {"empty payload, unknown type", empty.data(), empty.size32(), 7, DECOD_E_INVALID_PARAM, 0,
       DECOD_E_NOT_FOUND},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    uint32_t count = kUntouched;
    EXPECT_EQ(decod_getBufferCountStats(row.buffer, row.size, row.type, &count), row.countRc);
    EXPECT_EQ(count, row.count);
    const uint8_t *sentinel = three.data();
    const uint8_t *out = sentinel;
    EXPECT_EQ(decod_locateBufferStatistics(row.buffer, row.size, 0, row.type, &out), row.locateRc);
    EXPECT_EQ(out, row.locateRc == DECOD_OK ? three.data() + 72 : sentinel);
  }
}

TEST(Statistics, CountIsTheWholeCountByte) {
  for (unsigned countByte : {1u, 200u, 255u}) {
    SCOPED_TRACE(countByte);
    const Bytes buf = statsBuffer(static_cast<uint8_t>(countByte), 0, {});
    for (uint8_t type = 1; type <= 5; ++type) {
      uint32_t count = kUntouched;
      EXPECT_EQ(decod_getBufferCountStats(buf.data(), buf.size32(), type, &count), DECOD_OK);
      EXPECT_EQ(count, countByte);
    }
  }
  const Bytes oneByte = ApiBuffer().u8(9).build();  // the count byte and nothing else
  uint32_t count = kUntouched;
  EXPECT_EQ(decod_getBufferCountStats(oneByte.data(), oneByte.size32(), 3, &count), DECOD_OK);
  EXPECT_EQ(count, 9u);
}

TEST(Statistics, LocateStridesByTheTypesRecordSize) {
  struct Row {
    uint8_t type;
    size_t size;
  };
  const Row rows[] = {{2, 172}, {3, 176}, {4, 124}, {5, 156}};
  for (const Row &row : rows) {
    SCOPED_TRACE(static_cast<int>(row.type));
    const Bytes buf = statsBuffer(3, row.size, {10, 20, 30});
    struct Ask {
      uint32_t id;
      uint32_t rc;
      size_t index;
    };
    const Ask asks[] = {{0, DECOD_OK, 0},
                        {10, DECOD_OK, 0},
                        {11, DECOD_OK, 1},
                        {30, DECOD_OK, 2},
                        {31, DECOD_E_NOT_FOUND, 0}};
    for (const Ask &ask : asks) {
      SCOPED_TRACE(ask.id);
      const uint8_t *out = nullptr;
      EXPECT_EQ(decod_locateBufferStatistics(buf.data(), buf.size32(), ask.id, row.type, &out),
                ask.rc);
      if (ask.rc == DECOD_OK) {
        EXPECT_EQ(buf.offsetOf(out), 72 + row.size * ask.index);
      } else {
        EXPECT_EQ(out, nullptr);
      }
    }
  }
}

TEST(Statistics, LocateIdentifiersAndTrustOfTheCount) {
  const Bytes type3 = statsBuffer(2, 176, {7, 9});
  const Bytes top = statsBuffer(2, 176, {0x80, 0xFF});
  // The count byte claims 3 records of type 4; the payload holds 2 whole ones and the first
  // byte of a third (identifier 0xFF).
  ApiBuffer overclaim;
  overclaim.u8(3).noise(7);
  overclaim.setU8(overclaim.record(124), 1);
  overclaim.setU8(overclaim.record(124), 2);
  overclaim.u8(0xFF);
  const Bytes cut = overclaim.build();
  struct Row {
    const char *what;
    const Bytes &buf;
    uint8_t type;
    uint32_t id;
    uint32_t rc;
    size_t offset;
  };
  const Row rows[] = {
      {"8 finds the second record", type3, 3, 8, DECOD_OK, 248},
      {"7 finds the first", type3, 3, 7, DECOD_OK, 72},
      {"10: above both", type3, 3, 10, DECOD_E_NOT_FOUND, 0},
      {"identifier bytes compare unsigned", top, 3, 0x81, DECOD_OK, 248},
      {"255 matches 0xFF", top, 3, 255, DECOD_OK, 248},
      {"256 never matches a byte", top, 3, 256, DECOD_E_NOT_FOUND, 0},
      {"0x100000FF is not 0xFF", top, 3, 0x100000FFu, DECOD_E_NOT_FOUND, 0},
      {"records inside the payload are still found", cut, 4, 2, DECOD_OK, 72 + 124},
      {"a record crossing the payload end is not read", cut, 4, 3, DECOD_E_NOT_FOUND, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    const uint8_t *out = nullptr;
    EXPECT_EQ(
        decod_locateBufferStatistics(row.buf.data(), row.buf.size32(), row.id, row.type, &out),
        row.rc);
    if (row.rc == DECOD_OK) {
      EXPECT_EQ(row.buf.offsetOf(out), row.offset);
    } else {
      EXPECT_EQ(out, nullptr);
    }
  }
}

// The record size the library gives is the stride its locate steps by, and every type outside 1
// to 5 is refused with the size left as it was.
TEST(Statistics, RecordSizeOfEachType) {
  struct Row {
    uint8_t type;
    uint32_t rc;
    uint32_t size;
  };
  const Row rows[] = {
      {0, DECOD_E_INVALID_PARAM, kUntouched},
      {1, DECOD_OK, 0},
      {2, DECOD_OK, 172},
      {3, DECOD_OK, 176},
      {4, DECOD_OK, 124},
      {5, DECOD_OK, 156},
      {6, DECOD_E_INVALID_PARAM, kUntouched},
      {0xFF, DECOD_E_INVALID_PARAM, kUntouched},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(static_cast<int>(row.type));
    uint32_t size = kUntouched;
    EXPECT_EQ(decod_getStatsRecordSize(row.type, &size), row.rc);
    EXPECT_EQ(size, row.size);
    if (row.rc != DECOD_OK || row.size == 0) continue;
    // Two records: the second stands one record size behind the first.
    const Bytes buf = statsBuffer(2, size, {1, 2});
    const uint8_t *second = nullptr;
    ASSERT_EQ(decod_locateBufferStatistics(buf.data(), buf.size32(), 2, row.type, &second),
              DECOD_OK);
    EXPECT_EQ(buf.offsetOf(second), 72u + size);
  }
  EXPECT_EQ(decod_getStatsRecordSize(2, nullptr), DECOD_E_INVALID_PARAM);
}
