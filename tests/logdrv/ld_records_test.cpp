// SPDX-License-Identifier: MIT
// Logical drive information (200-byte records) and settings (115-byte records): counting and
// locating by logical drive ID.
#include <gtest/gtest.h>

#include <vector>

#include "decod.h"
#include "support/api_buffer.hpp"

using decod::test::ApiBuffer;
using decod::test::Bytes;

namespace {

// Builds buffers of fixed-size records that each start with a 16-bit ID, then counts and locates
// them through both record families. Records begin at buffer offset 64, so record i stands at 64 +
// i * size. The locate tests share one row table and pick the family by a flag, and they start the
// output pointer at a known address to see whether a failed call touched it.
constexpr size_t kInfoSize = 200;
constexpr size_t kSettingsSize = 115;

// Records of `size` noise bytes carrying the given IDs, then `tail` stray bytes of 0xFF (a partial
// record whose first two bytes would read as ID 0xFFFF, which every locate would accept).
Bytes records(size_t size, const std::vector<uint16_t> &ids, size_t tail = 0) {
  ApiBuffer b;
  // The inner call appends the record and yields its offset, where the ID then overwrites the
  // first two noise bytes.
  for (uint16_t id : ids) b.setU16(b.record(size), id);
  b.fill(tail, 0xFF);
  return b.build();
}

uint32_t locate(bool settings, const Bytes &buf, uint16_t id, const uint8_t **out) {
  return settings ? decod_locateBufferLogDrvSettings(buf.data(), buf.size32(), id, out)
                  : decod_locateBufferLogDrvInfo(buf.data(), buf.size32(), id, out);
}

}  // namespace

// The payload length is divided by 200 and rounded down: 399 bytes still count as 1 record, 400 as
// 2.
TEST(LogDrvInfoCount, CountsWholeRecordsOnly) {
  struct Row {
    size_t payload;
    uint32_t expected;
  };
  const Row rows[] = {{0, 0}, {199, 0}, {200, 1}, {201, 1}, {399, 1}, {400, 2}, {1000, 5}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.payload);
    ApiBuffer b;
    b.noise(row.payload);
    const Bytes buf = b.build();
    // Starts at a nonzero value so that the rows expecting 0 prove the count was written.
    uint32_t count = 0xDEAD;
    ASSERT_EQ(decod_getBufferCountLogDrvInfo(buf.data(), buf.size32(), &count), DECOD_OK);
    EXPECT_EQ(count, row.expected);
  }
}

// A null buffer gives the parameter code even with a plausible length. A length of 63, or one byte
// less than the buffer was built with, gives the buffer code, and in each case the count keeps its
// 77.
TEST(LogDrvInfoCount, BufferCheckComesFirstAndLeavesTheCount) {
  ApiBuffer b;
  b.noise(400);
  const Bytes buf = b.build();
  uint32_t count = 77;
  EXPECT_EQ(decod_getBufferCountLogDrvInfo(nullptr, 1000, &count), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_getBufferCountLogDrvInfo(buf.data(), 63, &count), DECOD_E_INVALID_BUFFER);
  EXPECT_EQ(decod_getBufferCountLogDrvInfo(buf.data(), buf.size32() - 1, &count),
            DECOD_E_INVALID_BUFFER);
  EXPECT_EQ(count, 77u);
}

// The locate takes the first record in buffer order whose ID is not below the one asked for. With
// IDs 7 and 3, asking for 2 hands back 7 at offset 64, although 3 is nearer.
TEST(LogDrvLocate, AtOrAboveTheIdAskedFor) {
  struct Row {
    const char *what;
    bool settings;
    std::vector<uint16_t> ids;
    size_t tail;
    uint16_t id;
    uint32_t rc;
    size_t offset;  // buffer offset of the record handed back
  };
  // The two families report a miss with different codes, so callers can't test for just one of
  // them.
  const uint32_t ldMiss = DECOD_E_LD_NOT_FOUND;
  const uint32_t miss = DECOD_E_NOT_FOUND;
  const Row rows[] = {
      {"info: 0 finds the first", false, {0, 2, 5}, 0, 0, DECOD_OK, 64},
      {"info: 1 finds 2", false, {0, 2, 5}, 0, 1, DECOD_OK, 264},
      {"info: 3 finds 5", false, {0, 2, 5}, 0, 3, DECOD_OK, 464},
      {"info: exactly 5", false, {0, 2, 5}, 0, 5, DECOD_OK, 464},
      {"info: 6 is above all", false, {0, 2, 5}, 0, 6, ldMiss, 0},
      {"info: buffer order, not the nearest ID", false, {7, 3}, 0, 2, DECOD_OK, 64},
      {"info: 0xFFFF record", false, {1, 0xFFFF}, 0, 0xFFFF, DECOD_OK, 264},
      {"info: the partial last record is not looked at", false, {0}, 199, 1, ldMiss, 0},
      {"info: payload of 199 bytes holds no record", false, {}, 199, 0, ldMiss, 0},
      {"info: empty payload", false, {}, 0, 0, ldMiss, 0},
      {"settings: records at 64 and 179", true, {1, 4}, 0, 2, DECOD_OK, 179},
      {"settings: first", true, {1, 4}, 0, 0, DECOD_OK, 64},
      {"settings: above all", true, {1, 4}, 0, 5, miss, 0},
      {"settings: payload of 114 bytes holds no record", true, {}, 114, 0, miss, 0},
      {"settings: exactly one record", true, {9}, 0, 9, DECOD_OK, 64},
      {"settings: the partial last record is not looked at", true, {1}, 114, 2, miss, 0},
      {"settings: empty payload", true, {}, 0, 0, miss, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    const Bytes buf = records(row.settings ? kSettingsSize : kInfoSize, row.ids, row.tail);
    // The buffer start is never a record's address, since records begin at offset 64; an output
    // still equal to it was not written.
    const uint8_t *sentinel = buf.data();
    const uint8_t *out = sentinel;
    EXPECT_EQ(locate(row.settings, buf, row.id, &out), row.rc);
    if (row.rc == DECOD_OK)
      EXPECT_EQ(buf.offsetOf(out), row.offset);
    else
      EXPECT_EQ(out, sentinel);
  }
}

TEST(LogDrvLocate, BufferCheckComesFirst) {
  for (bool settings : {false, true}) {
    SCOPED_TRACE(settings ? "settings" : "info");
    // The only record has ID 0 and would match the ID asked for, so each failure below must come
    // from the buffer check.
    const Bytes buf = records(settings ? kSettingsSize : kInfoSize, {0});
    const uint8_t *sentinel = buf.data();
    const uint8_t *out = sentinel;
    EXPECT_EQ(settings ? decod_locateBufferLogDrvSettings(nullptr, 1000, 0, &out)
                       : decod_locateBufferLogDrvInfo(nullptr, 1000, 0, &out),
              DECOD_E_INVALID_PARAM);
    EXPECT_EQ(settings ? decod_locateBufferLogDrvSettings(buf.data(), 63, 0, &out)
                       : decod_locateBufferLogDrvInfo(buf.data(), 63, 0, &out),
              DECOD_E_INVALID_BUFFER);
    EXPECT_EQ(settings ? decod_locateBufferLogDrvSettings(buf.data(), buf.size32() - 1, 0, &out)
                       : decod_locateBufferLogDrvInfo(buf.data(), buf.size32() - 1, 0, &out),
              DECOD_E_INVALID_BUFFER);
    EXPECT_EQ(out, sentinel);
  }
}

// The IDs asked for are 0, 3, 4 and 9, finding 2, 3, 8 and then nothing. This stepping needs
// ascending IDs: in a buffer holding 7 then 3, asking for 8 next would pass over 3.
TEST(LogDrvLocate, StepsThroughTheRecordsById) {
  // Ask for 0, then for each ID found + 1: every record once, in order.
  const Bytes buf = records(kSettingsSize, {2, 3, 8});
  std::vector<uint16_t> seen;
  uint16_t next = 0;
  const uint8_t *out = nullptr;
  while (decod_locateBufferLogDrvSettings(buf.data(), buf.size32(), next, &out) == DECOD_OK) {
    // The ID is stored low byte first, so it is put together from bytes instead of being read as a
    // native integer.
    const uint16_t id = static_cast<uint16_t>(out[0] | (out[1] << 8));
    seen.push_back(id);
    // The loop ends only when the next ID is above all records; 0xFFFF + 1 would wrap to 0 and
    // start over, so the test's IDs stay below that.
    next = static_cast<uint16_t>(id + 1);
  }
  EXPECT_EQ(seen, (std::vector<uint16_t>{2, 3, 8}));
}
