// SPDX-License-Identifier: MIT
// Disk array settings, array information and transition buffers.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "decod.h"
#include "support/api_buffer.hpp"
#include "support/array_builder.hpp"

using decod::test::ApiBuffer;
using decod::test::append;
using decod::test::arrayInfoRecord;
using decod::test::Bytes;
using decod::test::cutPayload;
using decod::test::settingsRecord;

namespace {

// Builds disk array settings, array information and transition drive buffers in memory and checks
// the lookups, the ID listing and the counting on them. Records are appended to an ApiBuffer, and
// build() or cutPayload() yields the finished Bytes; the payload starts at byte 64, so expected
// pointers are fixed offsets from the buffer start. Out-values are preset to markers to show what
// a call wrote and what it left alone. The one-pass ID listing is also measured against
// listByLocates, which reaches the same list through repeated lookups.
ApiBuffer arrayInfos(const std::vector<uint16_t> &ids) {
  ApiBuffer b;
  for (uint16_t id : ids) append(b, arrayInfoRecord(id));
  return b;
}

// The listing as defined by repeated locates: key 0, then the last ID + 1, ending after 0xFFFF.
uint32_t listByLocates(const Bytes &buf, uint32_t &count, std::vector<uint32_t> &ids) {
  // The key is wider than the 16-bit IDs: after ID 0xFFFF it becomes 0x10000 and ends the loop,
  // where a 16-bit key would wrap to 0 and start over.
  uint32_t key = 0;
  ids.clear();
  while (key <= 0xFFFF) {
    const uint8_t *record = nullptr;
    const uint32_t rc = decod_locateBufferNextArrayInfo(buf.data(), buf.size32(),
                                                        static_cast<uint16_t>(key), &record);
    if (rc == DECOD_E_NOT_FOUND) break;
    if (rc != DECOD_OK) return rc;
    ids.push_back(static_cast<uint32_t>(record[0] | (record[1] << 8)));
    // Going on from one above the last ID keeps the list strictly ascending. With IDs 5, 2, 9 the
    // keys are 0, 6 and 10: they find 5, then 9, then nothing, so 2 is left out.
    key = ids.back() + 1;
  }
  count = static_cast<uint32_t>(ids.size());
  return DECOD_OK;
}

}  // namespace

TEST(DiskArraySettings, LocatesByIdAtOrAbove) {
  // IDs 2, 5, 9 with S = 0, 3, 1: 112, 120 and 112 bytes at buffer offsets 64, 176 and 296.
  ApiBuffer b;
  append(b, settingsRecord(2, 0));
  append(b, settingsRecord(5, 3));
  append(b, settingsRecord(9, 1));
  const Bytes buf = b.build();
  ASSERT_EQ(buf.size(), 64u + 344);
  struct Row {
    uint16_t id;
    uint32_t rc;
    size_t offset;
  };
  // An ID that is absent yields the next record above it: 3 lands on ID 5 at 176, while 10 lies
  // above the last ID.
  const Row rows[] = {
      {0, DECOD_OK, 64},  {2, DECOD_OK, 64},  {3, DECOD_OK, 176},
      {6, DECOD_OK, 296}, {9, DECOD_OK, 296}, {10, DECOD_E_NOT_FOUND, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.id);
    const uint8_t *record = nullptr;
    EXPECT_EQ(decod_locateBufferDiskArraySettings(buf.data(), buf.size32(), row.id, &record),
              row.rc);
    EXPECT_EQ(record, row.rc == DECOD_OK ? buf.data() + row.offset : nullptr);
  }
}

TEST(DiskArraySettings, OnlyTheFirst112BytesMustFit) {
  ApiBuffer b;
  // ID 1 lies below the ID 2 looked up, so the walk has to step over this 112-byte record to 64 +
  // 112 = 176.
  append(b, settingsRecord(1, 1));
  append(b, settingsRecord(4, 5));  // 128 bytes at buffer offset 176
  struct Row {
    size_t payload;
    uint32_t rc;
  };
  // The 128-byte record needs just 112 bytes inside the payload. With 111 left the walk ends as if
  // the record were not there, so the result is not found and not an invalid buffer.
  const Row rows[] = {{112 + 128, DECOD_OK}, {112 + 112, DECOD_OK}, {112 + 111, DECOD_E_NOT_FOUND}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.payload);
    const Bytes buf = cutPayload(b, row.payload);
    const uint8_t *record = nullptr;
    EXPECT_EQ(decod_locateBufferDiskArraySettings(buf.data(), buf.size32(), 2, &record), row.rc);
    EXPECT_EQ(record, row.rc == DECOD_OK ? buf.data() + 176 : nullptr);
  }
}

TEST(DiskArraySettings, CheckOrderAndEmptyPayload) {
  const Bytes buf = [] {
    ApiBuffer b;
    append(b, settingsRecord(1, 0));
    return b.build();
  }();
  const Bytes empty = ApiBuffer().build();
  const uint8_t *record = nullptr;
  EXPECT_EQ(decod_locateBufferDiskArraySettings(nullptr, 200, 0, &record), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_locateBufferDiskArraySettings(buf.data(), 63, 0, &record),
            DECOD_E_INVALID_BUFFER);
  EXPECT_EQ(decod_locateBufferDiskArraySettings(buf.data(), buf.size32() - 1, 0, &record),
            DECOD_E_INVALID_BUFFER);
  EXPECT_EQ(decod_locateBufferDiskArraySettings(empty.data(), empty.size32(), 0, &record),
            DECOD_E_NOT_FOUND);
  EXPECT_EQ(record, nullptr);
}

TEST(ArrayInfo, LocatesTheFirstRecordAtOrAboveInBufferOrder) {
  const ApiBuffer b = arrayInfos({5, 2, 9});  // at buffer offsets 64, 250, 436
  const Bytes buf = b.build();
  // Three records of 186 bytes take 558 bytes; 557 leave the first two whole.
  const Bytes cut = cutPayload(b, 3 * 186 - 1);
  struct Row {
    const Bytes &buf;
    uint16_t id;
    uint32_t rc;
    size_t offset;
  };
  // Buffer order decides, not the closest ID: 2 gives the record of ID 5 at 64, because 5 is the
  // first ID not below 2, though ID 2 itself follows at 250.
  const Row rows[] = {
      {buf, 0, DECOD_OK, 64},
      {buf, 2, DECOD_OK, 64},
      {buf, 5, DECOD_OK, 64},
      {buf, 6, DECOD_OK, 436},
      {buf, 10, DECOD_E_NOT_FOUND, 0},
      {cut, 6, DECOD_E_NOT_FOUND, 0},  // the last record ends one byte past the payload
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.id);
    const uint8_t *record = nullptr;
    EXPECT_EQ(decod_locateBufferNextArrayInfo(row.buf.data(), row.buf.size32(), row.id, &record),
              row.rc);
    EXPECT_EQ(record, row.rc == DECOD_OK ? row.buf.data() + row.offset : nullptr);
  }
  const Bytes empty = ApiBuffer().build();
  const uint8_t *record = nullptr;
  EXPECT_EQ(decod_locateBufferNextArrayInfo(nullptr, 300, 0, &record), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_locateBufferNextArrayInfo(buf.data(), buf.size32() - 1, 0, &record),
            DECOD_E_INVALID_BUFFER);
  EXPECT_EQ(decod_locateBufferNextArrayInfo(empty.data(), empty.size32(), 0, &record),
            DECOD_E_NOT_FOUND);
}

TEST(ArrayIds, ListsAscendingDistinctIds) {
  struct Row {
    const char *what;
    std::vector<uint16_t> ids;
    std::vector<uint32_t> listed;
  };
  // After 0xFFFF no higher ID is possible, so the 1 and 0 behind it are not listed.
  const Row rows[] = {
      {"none", {}, {}},
      {"ascending", {1, 4, 6}, {1, 4, 6}},
      {"5, 2, 9: after 5 the key is 6", {5, 2, 9}, {5, 9}},
      {"two records with ID 3", {3, 3}, {3}},
      {"0xFFFF ends the list", {7, 0xFFFF, 1, 0}, {7, 0xFFFF}},
      {"0 first", {0, 0, 2}, {0, 2}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    const Bytes buf = arrayInfos(row.ids).build();
    std::vector<uint32_t> list(row.ids.size() + 1, 0xEEEEEEEE);  // one more than needed: untouched
    // A nonzero preset shows that count is written even when the list is empty.
    uint32_t count = 0xDEAD;
    ASSERT_EQ(decod_getBufferCountArrayIDs(buf.data(), buf.size32(), &count, list.data()),
              DECOD_OK);
    ASSERT_EQ(count, row.listed.size());
    for (size_t i = 0; i < row.listed.size(); ++i) EXPECT_EQ(list[i], row.listed[i]) << i;
    EXPECT_EQ(list[count], 0xEEEEEEEEu);
  }
}

TEST(ArrayIds, CheckOrder) {
  const Bytes buf = arrayInfos({1}).build();
  uint32_t list[2] = {0xEE, 0xEE};
  uint32_t count = 0xDEAD;
  // The out-pointers come before the buffer.
  EXPECT_EQ(decod_getBufferCountArrayIDs(buf.data(), 63, nullptr, list), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_getBufferCountArrayIDs(buf.data(), 63, &count, nullptr), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_getBufferCountArrayIDs(nullptr, 300, &count, list), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_getBufferCountArrayIDs(buf.data(), 63, &count, list), DECOD_E_INVALID_BUFFER);
  EXPECT_EQ(decod_getBufferCountArrayIDs(buf.data(), buf.size32() - 1, &count, list),
            DECOD_E_INVALID_BUFFER);
  EXPECT_EQ(count, 0xDEADu);
  EXPECT_EQ(list[0], 0xEEu);
}

// The one-pass listing gives what repeated locates give, on random ID sequences (repeats,
// descents, 0 and 0xFFFF among them) with the last record sometimes cut.
TEST(ArrayIds, ListEqualsRepeatedLocatesOnRandomBuffers) {
  // The fixed seed makes the engine repeat its sequence, so a failing round can be run again.
  std::mt19937 rng(77);
  auto pick = [&](uint32_t low, uint32_t high) {
    return std::uniform_int_distribution<uint32_t>(low, high)(rng);
  };
  const uint16_t special[] = {0, 1, 0xFFFE, 0xFFFF};
  for (int round = 0; round < 2000; ++round) {
    std::vector<uint16_t> ids;
    // About one ID in five comes from the special values; the rest lie in 0 to 12, so that repeats
    // and descents are frequent among at most eight records.
    for (uint32_t n = pick(0, 8); n > 0; --n)
      ids.push_back(pick(0, 4) == 0 ? special[pick(0, 3)] : static_cast<uint16_t>(pick(0, 12)));
    const ApiBuffer b = arrayInfos(ids);
    // One round in four drops 0 to 185 bytes, less than one record of 186, so at most the last
    // record is lost. The factor is 0 for an empty list, which keeps the subtraction from going
    // below zero.
    const size_t cut =
        pick(0, 3) == 0 ? b.payloadSize() - pick(0, 185) * !ids.empty() : b.payloadSize();
    const Bytes buf = cutPayload(b, cut);
    SCOPED_TRACE(round);
    uint32_t expectedCount = 0;
    std::vector<uint32_t> expected;
    ASSERT_EQ(listByLocates(buf, expectedCount, expected), DECOD_OK);
    std::vector<uint32_t> list(ids.size() + 1, 0xEEEEEEEE);
    uint32_t count = 0xDEAD;
    ASSERT_EQ(decod_getBufferCountArrayIDs(buf.data(), buf.size32(), &count, list.data()),
              DECOD_OK);
    ASSERT_EQ(count, expectedCount);
    for (uint32_t i = 0; i < count; ++i) ASSERT_EQ(list[i], expected[i]) << i;
  }
}

TEST(TransitionDrives, CountAndLocate) {
  auto transition = [](uint16_t n, size_t payload) {
    ApiBuffer b;
    b.u16(n).noise(payload - 2);
    return b.build();
  };
  const Bytes three = transition(3, 752);  // 248 × 2 + 256: the third record ends the payload
  const Bytes short3 = transition(3, 751);
  const Bytes tooShort = transition(3, 255);
  const Bytes none = transition(0, 256);
  struct Row {
    const char *what;
    // Both functions take only the pointer, so the payload length must come from the buffer
    // itself.
    const uint8_t *buffer;
    uint32_t countRc;
    uint32_t count;
    uint32_t index;
    uint32_t locateRc;
    size_t offset;
  };
  // Records of 248 bytes start 8 bytes into the payload: 64 + 8 = 72, and 72 + 2 × 248 = 568. The
  // locate wants all counted records inside, so one missing byte at the end fails index 0 too.
  // Where counting fails, the locate reports not found instead.
  const Row rows[] = {
      {"index 0", three.data(), DECOD_OK, 3, 0, DECOD_OK, 72},
      {"index 2", three.data(), DECOD_OK, 3, 2, DECOD_OK, 568},
      {"index 3", three.data(), DECOD_OK, 3, 3, DECOD_E_NOT_FOUND, 0},
      {"last record one byte short", short3.data(), DECOD_OK, 3, 0, DECOD_E_INVALID_BUFFER, 0},
      {"payload 255", tooShort.data(), DECOD_E_INVALID_BUFFER, 0, 0, DECOD_E_NOT_FOUND, 0},
      {"no records", none.data(), DECOD_OK, 0, 0, DECOD_E_NOT_FOUND, 0},
      {"null buffer", nullptr, DECOD_E_INVALID_BUFFER, 0, 0, DECOD_E_NOT_FOUND, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    uint32_t count = 0xDEAD;  // set to 0 first, also when the buffer fails
    EXPECT_EQ(decod_getDANumOfTransitionPD(row.buffer, &count), row.countRc);
    EXPECT_EQ(count, row.count);
    const uint8_t *record = nullptr;
    EXPECT_EQ(decod_locateDATransitionPD(row.buffer, row.index, &record), row.locateRc);
    EXPECT_EQ(record, row.locateRc == DECOD_OK ? row.buffer + row.offset : nullptr);
  }
}
