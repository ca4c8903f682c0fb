// SPDX-License-Identifier: MIT
// Spare drives: the spare record walk, its count, the spares of one disk array, and the texts.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "decod.h"
#include "support/api_buffer.hpp"
#include "support/array_builder.hpp"

using decod::test::ApiBuffer;
using decod::test::append;
using decod::test::Bytes;
using decod::test::cutPayload;
using decod::test::SpareRecord;

namespace {

// Builds runs of spare records in memory and checks how the decod functions walk them, count them,
// pick those that serve one disk array and put their codes into words. The helpers make records
// that spares() packs behind the 64-byte buffer header, so expected positions are buffer offsets,
// while setU32() takes payload offsets, 64 less. A walk starts with prev = 0 and goes on by
// passing the offset of the record just found. Outputs are preset to marker values such as 77, so
// a failed call that writes them shows up.
SpareRecord global(uint32_t k = 0) { return SpareRecord{3, k, {}}; }
// K is given apart from the list, so the two can disagree: dedicated(0, {2}) puts an ID in a slot
// that its K does not cover.
SpareRecord dedicated(uint32_t k, std::vector<uint32_t> arrays) {
  return SpareRecord{2, k, std::move(arrays)};
}

// Records are packed without padding. The first starts at buffer offset 64 and the next where it
// ends, so the tests can get offsets by adding up lengths.
ApiBuffer spares(const std::vector<SpareRecord> &records) {
  ApiBuffer b;
  for (const SpareRecord &r : records) append(b, r.bytes());
  return b;
}

// Counts with one locate per record, as a reference for the count function. DECOD_E_NOT_FOUND is
// the normal end of the walk; another error is returned at once and leaves count as the caller
// preset it.
uint32_t countByLocates(const Bytes &buf, uint32_t &count) {
  uint32_t n = 0;
  uint32_t prev = 0;
  for (;;) {
    const uint8_t *record = nullptr;
    uint32_t length = 0;
    const uint32_t rc =
        decod_locateBufferNextSpareInfo(buf.data(), buf.size32(), prev, &record, &length);
    if (rc == DECOD_E_NOT_FOUND) break;
    if (rc != DECOD_OK) return rc;
    ++n;
    // The locate takes an offset and finds the first record starting beyond it, so the found
    // record's own offset leads to the next one.
    prev = static_cast<uint32_t>(record - buf.data());
    // A record takes at least 132 bytes, so a walk that advances cannot find more records than the
    // buffer has bytes. This stops one that keeps returning the same record.
    if (n > buf.size()) return 0xBAD;
  }
  count = n;
  return DECOD_OK;
}

}  // namespace

// K lengthens only a type 2 record. The 132 bytes include one list slot and each further slot adds
// 4, so K = 3 gives 132 + 2 * 4 = 140.
TEST(SpareWalk, RecordLengthsByType) {
  // Global K = 5: 132; dedicated K = 0: 132; K = 1: 132; K = 3: 140; type 1 with K = 7: 132.
  const Bytes buf = spares({global(5), dedicated(0, {}), dedicated(1, {4}), dedicated(3, {1, 2, 3}),
                            SpareRecord{1, 7, {9}}})
                        .build();
  struct Row {
    uint32_t prev;
    uint32_t rc;
    size_t offset;
    uint32_t length;
  };
  // prev need not be the start of a record: 0 and 63 both lead to 64, and 599, inside the record
  // at 460, leads to 600. From 600 nothing is found, as no record starts later.
  const Row rows[] = {
      {0, DECOD_OK, 64, 132},    {63, DECOD_OK, 64, 132},        {64, DECOD_OK, 196, 132},
      {196, DECOD_OK, 328, 132}, {328, DECOD_OK, 460, 140},      {460, DECOD_OK, 600, 132},
      {599, DECOD_OK, 600, 132}, {600, DECOD_E_NOT_FOUND, 0, 0},
  };
  // 64 + 4 * 132 + 140 = 732. With any other size the offsets in the table would not apply, so the
  // test stops here.
  ASSERT_EQ(buf.size(), 732u);
  for (const Row &row : rows) {
    SCOPED_TRACE(row.prev);
    const uint8_t *record = nullptr;
    uint32_t length = 77;
    EXPECT_EQ(decod_locateBufferNextSpareInfo(buf.data(), buf.size32(), row.prev, &record, &length),
              row.rc);
    EXPECT_EQ(record, row.rc == DECOD_OK ? buf.data() + row.offset : nullptr);
    EXPECT_EQ(length, row.rc == DECOD_OK ? row.length : 77u);
  }
  uint32_t count = 0;
  EXPECT_EQ(decod_getBufferCountSpareInfo(buf.data(), buf.size32(), &count), DECOD_OK);
  EXPECT_EQ(count, 5u);
}

// A record counts only if its full length lies in the payload. One that does not ends the walk
// with DECOD_OK, not with an error.
TEST(SpareWalk, RecordsThatDoNotFitEndTheWalk) {
  const ApiBuffer two = spares({global(), dedicated(3, {1, 2, 3})});  // 132 + 140
  struct Row {
    const char *what;
    Bytes buf;
    uint32_t count;
  };
  // At 132 + 64 bytes all three IDs of the second record are present, since its slots fill record
  // offsets 52 to 63, but the rest of its 140 bytes is not, so it does not count.
  Row rows[] = {
      {"empty payload", ApiBuffer().build(), 0},
      {"whole", cutPayload(two, 272), 2},
      {"last record one byte short", cutPayload(two, 271), 1},
      {"list reaching the payload end", cutPayload(two, 132 + 64), 1},
      {"head alone", cutPayload(two, 56), 0},
      {"a dedicated list far beyond the payload",
       [] {
         ApiBuffer b = spares({dedicated(1, {})});
         // This K makes 32-bit length arithmetic wrap: 132 + 4 * (0x40000000 - 1) is 0x100000080,
         // which would shrink to 128 and seem to fit the 132 bytes present.
         b.setU32(48, 0x40000000);
         return b.build();
       }(),
       0},
  };
  for (Row &row : rows) {
    SCOPED_TRACE(row.what);
    uint32_t count = 0xDEAD;
    EXPECT_EQ(decod_getBufferCountSpareInfo(row.buf.data(), row.buf.size32(), &count), DECOD_OK);
    EXPECT_EQ(count, row.count);
  }
}

// Calls with two faults at once show which check comes first. The locate reports a buffer of 63
// bytes, shorter than its header, before null outputs.
TEST(SpareWalk, CheckOrder) {
  const Bytes buf = spares({global()}).build();
  const uint8_t *record = nullptr;
  uint32_t length = 77;
  uint32_t count = 77;
  EXPECT_EQ(decod_locateBufferNextSpareInfo(nullptr, 200, 0, nullptr, nullptr),
            DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_locateBufferNextSpareInfo(buf.data(), 63, 0, nullptr, nullptr),
            DECOD_E_INVALID_BUFFER);
  EXPECT_EQ(decod_locateBufferNextSpareInfo(buf.data(), buf.size32() - 1, 0, &record, &length),
            DECOD_E_INVALID_BUFFER);
  EXPECT_EQ(decod_locateBufferNextSpareInfo(buf.data(), buf.size32(), 0, nullptr, &length),
            DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_locateBufferNextSpareInfo(buf.data(), buf.size32(), 0, &record, nullptr),
            DECOD_E_INVALID_PARAM);
  // The calls with one null output must not write through the other, valid one.
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(length, 77u);
  // The count function checks the other way round: with a null count and a short buffer, the null
  // pointer is reported.
  EXPECT_EQ(decod_getBufferCountSpareInfo(buf.data(), 63, nullptr), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_getBufferCountSpareInfo(nullptr, 200, &count), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_getBufferCountSpareInfo(buf.data(), buf.size32() - 1, &count),
            DECOD_E_INVALID_BUFFER);
  EXPECT_EQ(count, 77u);
}

// The one-pass count gives what repeated locates give, on random runs of spares of every type
// and list length, cut at random places.
TEST(SpareWalk, CountEqualsRepeatedLocatesOnRandomBuffers) {
  // The fixed seed repeats the same rounds on each run with the same standard library, so a
  // failing round number can be found again.
  std::mt19937 rng(4711);
  auto pick = [&](uint32_t low, uint32_t high) {
    return std::uniform_int_distribution<uint32_t>(low, high)(rng);
  };
  // Type 2 is listed twice because it is the one whose length depends on K.
  const uint8_t types[] = {0, 1, 2, 2, 3, 0xFF};
  for (int round = 0; round < 3000; ++round) {
    std::vector<SpareRecord> records;
    for (uint32_t n = pick(0, 6); n > 0; --n)
      records.push_back(
          SpareRecord{types[pick(0, 5)], pick(0, 4) == 0 ? pick(0, 64) : pick(0, 3), {}});
    ApiBuffer b = spares(records);
    const size_t whole = b.payloadSize();
    // About a third of the rounds keep the run whole. The others cut it anywhere or lengthen it by
    // up to 8 bytes, too few for another record.
    const size_t length = pick(0, 2) == 0 ? whole : pick(0, static_cast<uint32_t>(whole + 8));
    if (length > whole) b.noise(length - whole);
    const Bytes buf = cutPayload(b, length);
    SCOPED_TRACE(round);
    // The two presets differ, so if both ways failed with the same code, the comparison of the
    // counts would still fail.
    uint32_t expected = 0xDEAD;
    uint32_t count = 0xBEEF;
    const uint32_t rc = countByLocates(buf, expected);
    ASSERT_EQ(decod_getBufferCountSpareInfo(buf.data(), buf.size32(), &count), rc);
    ASSERT_EQ(count, expected);
  }
}

// A record is judged by its type: a global one serves any ID, a type 2 one the first K IDs of its
// list, and a type 1 one its single slot whatever K says.
TEST(SpareOfArray, GlobalServesAllDedicatedItsList) {
  // At buffer offsets: 64 dedicated to 1 and 4; 200 dedicated with K = 0 (its slot holds 2);
  // 332 type 1 with K = 3, slot 0 holding 7 and the bytes behind it 9; 464 global; 596 dedicated
  // to 2.
  SpareRecord oddType{1, 3, {7}};
  ApiBuffer b =
      spares({dedicated(2, {1, 4}), dedicated(0, {2}), oddType, global(), dedicated(1, {2})});
  // Payload offset 268 is buffer offset 332, the type 1 record. With K = 3 taken at its word, this
  // 9 would match as its second ID.
  b.setU32(268 + 56, 9);  // where a second slot of the type 1 record would be
  const Bytes buf = b.build();
  struct Row {
    const char *what;
    uint32_t prev;
    uint32_t array;
    uint32_t rc;
    size_t offset;
    uint32_t length;
  };
  const Row rows[] = {
      {"listed second", 0, 4, DECOD_OK, 64, 136},
      {"listed first", 0, 1, DECOD_OK, 64, 136},
      {"K = 0 serves none; the global spare serves 2", 0, 2, DECOD_OK, 464, 132},
      {"after the global spare", 464, 2, DECOD_OK, 596, 132},
      {"a type 1 record compares its one slot", 0, 7, DECOD_OK, 332, 132},
      {"and no bytes behind it", 64, 9, DECOD_OK, 464, 132},
      {"global for any ID", 0, 0xFFFFFFFF, DECOD_OK, 464, 132},
      {"from the last", 596, 2, DECOD_E_NOT_FOUND, 0, 0},
      {"after the global spare, unlisted", 464, 5, DECOD_E_NOT_FOUND, 0, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    const uint8_t *record = nullptr;
    uint32_t length = 77;
    EXPECT_EQ(decod_locateBufferNextSpareInfoOfArray(buf.data(), buf.size32(), row.prev, row.array,
                                                     &record, &length),
              row.rc);
    EXPECT_EQ(record, row.rc == DECOD_OK ? buf.data() + row.offset : nullptr);
    EXPECT_EQ(length, row.rc == DECOD_OK ? row.length : 77u);
  }
}

// This function has one answer for bad input and for the end of the walk, so a caller cannot tell
// them apart. The plain locate in between reports the same null buffer as an invalid parameter.
TEST(SpareOfArray, EveryFailureIsNotFound) {
  const Bytes buf = spares({global()}).build();
  const Bytes empty = ApiBuffer().build();
  const uint8_t *record = nullptr;
  uint32_t length = 77;
  EXPECT_EQ(decod_locateBufferNextSpareInfoOfArray(nullptr, 200, 0, 1, &record, &length),
            DECOD_E_NOT_FOUND);
  EXPECT_EQ(decod_locateBufferNextSpareInfo(nullptr, 200, 0, &record, &length),
            DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_locateBufferNextSpareInfoOfArray(buf.data(), 63, 0, 1, &record, &length),
            DECOD_E_NOT_FOUND);
  EXPECT_EQ(
      decod_locateBufferNextSpareInfoOfArray(buf.data(), buf.size32() - 1, 0, 1, &record, &length),
      DECOD_E_NOT_FOUND);
  EXPECT_EQ(
      decod_locateBufferNextSpareInfoOfArray(empty.data(), empty.size32(), 0, 1, &record, &length),
      DECOD_E_NOT_FOUND);
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(length, 77u);
}

TEST(SpareTexts, TypesStatesAndRebuilds) {
  struct TypeRow {
    uint32_t type;
    const char *text;
    uint8_t dedicated;
  };
  // The whole 32-bit value is compared: 0x102 and 0x103 have the low bytes of known types and are
  // still unknown.
  const TypeRow types[] = {
      {3, "Global", 0},  {2, "Dedicated", 1},   {1, "Unknown", 0},
      {0, "Unknown", 0}, {0x102, "Unknown", 0}, {0x103, "Unknown", 0},
  };
  for (const TypeRow &row : types) {
    SCOPED_TRACE(row.type);
    EXPECT_STREQ(decod_getStringSpareType(row.type), row.text);
    EXPECT_EQ(decod_isSpareDedicated(row.type), row.dedicated);
  }
  // Only bit 17 decides: 0x1FFFF sets all bits below it, and 0xFFFDFFFF all bits but this one.
  EXPECT_EQ(decod_isSpareTemporary(0x20000), 1);
  EXPECT_EQ(decod_isSpareTemporary(0xFFFFFFFF), 1);
  EXPECT_EQ(decod_isSpareTemporary(0x1FFFF), 0);
  EXPECT_EQ(decod_isSpareTemporary(0xFFFDFFFF), 0);

  struct StateRow {
    uint8_t state;
    const char *text;
  };
  const StateRow states[] = {
      {0xFF, "Inactive"}, {1, "Running"}, {2, "Queued"},  {3, "Paused"},  {4, "Completed"},
      {5, "PausedInQ"},   {6, "Yielded"}, {0, "Unknown"}, {7, "Unknown"}, {0xFE, "Unknown"},
  };
  for (const StateRow &row : states) {
    // The cast makes the trace print a number; a uint8_t would be printed as a character.
    SCOPED_TRACE(int{row.state});
    EXPECT_STREQ(decod_getStringBGAState(row.state), row.text);
  }
  // The counter is wider than uint8_t because a uint8_t never exceeds 0xFF and the loop would not
  // end.
  for (unsigned state = 0; state <= 0xFF; ++state)
    ASSERT_NE(decod_getStringBGAState(static_cast<uint8_t>(state)), nullptr);

  // A caller passing 0x102 gets its low byte: rebuild type 2.
  const uint32_t wide = 0x102;
  struct RebuildRow {
    uint8_t type;
    const char *text;
  };
  const RebuildRow rebuilds[] = {
      {0, "Rebuild"}, {1, "Transition"}, {static_cast<uint8_t>(wide), "PDM"},
      {3, "Unknown"}, {0xFF, "Unknown"},
  };
  for (const RebuildRow &row : rebuilds) {
    SCOPED_TRACE(int{row.type});
    EXPECT_STREQ(decod_getStringRebuildType(row.type), row.text);
  }

  // Words that are op status texts too are the same strings.
  EXPECT_EQ(decod_getStringBGAState(0xFF), decod_getStringOpStatus(47));
  // EXPECT_EQ on two char pointers compares addresses, so equal words in separate places could
  // fail here.
  EXPECT_EQ(decod_getStringBGAState(1), decod_getStringOpStatus(48));
  EXPECT_EQ(decod_getStringBGAState(2), decod_getStringOpStatus(49));
  EXPECT_EQ(decod_getStringBGAState(3), decod_getStringOpStatus(50));
  EXPECT_EQ(decod_getStringBGAState(4), decod_getStringOpStatus(17));
  EXPECT_EQ(decod_getStringBGAState(0), decod_getStringOpStatus(0));
  EXPECT_EQ(decod_getStringRebuildType(9), decod_getStringOpStatus(0));
  EXPECT_EQ(decod_getStringSpareType(1), decod_getStringOpStatus(0));
}
