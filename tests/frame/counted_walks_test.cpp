// SPDX-License-Identifier: MIT
// The walks over runs whose families have a count but no locate by ID that reaches every record:
// rebuild, Ldi, RC and Synch progress and events (an exact count of the payload), statistics (a
// count byte the payload may not honour) and missing drives (a count in a head). Each visits
// exactly the records its family counts, in buffer order, with the count's checks first.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "decod.h"
#include "support/api_buffer.hpp"
#include "support/walk.hpp"

using decod::test::ApiBuffer;
using decod::test::Bytes;
using decod::test::runWalk;
using decod::test::WalkRun;

namespace {

std::vector<size_t> strideOffsets(size_t first, size_t size, size_t n) {
  std::vector<size_t> offsets;
  for (size_t i = 0; i < n; ++i) offsets.push_back(first + size * i);
  return offsets;
}

// ---- exactly counted runs: progress and events ----------------------------------------------

using WalkFn = uint32_t (*)(const uint8_t *, uint32_t, const uint8_t **);
using CountFn = uint32_t (*)(const uint8_t *, uint32_t, uint32_t *);

struct ExactFamily {
  const char *name;
  size_t size;
  WalkFn walk;
  CountFn count;
};

const ExactFamily kExactFamilies[] = {
    {"rebuild progress", 24, decod_walkRebuildProgress, decod_getBufferCountRebuildProgress},
    {"Ldi progress", 8, decod_walkLdiProgress, decod_getBufferCountLdiProgress},
    {"RC progress", 8, decod_walkRCProgress, decod_getBufferCountRCProgress},
    {"Synch progress", 8, decod_walkSynchProgress, decod_getBufferCountSynchProgress},
    {"events", 160, decod_walkEventInfo, decod_getBufferCountEventInfo},
};

WalkRun walkAll(WalkFn walk, const Bytes &b, uint32_t size) {
  return runWalk(b, [&](const uint8_t **cursor) { return walk(b.data(), size, cursor); });
}

Bytes noiseRecords(size_t size, size_t n, size_t trailing = 0) {
  ApiBuffer b;
  for (size_t i = 0; i < n; ++i) b.record(size);
  b.noise(trailing);
  return b.build();
}

TEST(ExactCountWalks, VisitExactlyTheCountedRecordsInOrder) {
  for (const ExactFamily &f : kExactFamilies) {
    SCOPED_TRACE(f.name);
    for (size_t n : {size_t{0}, size_t{1}, size_t{2}, size_t{37}}) {
      SCOPED_TRACE(n);
      const Bytes b = noiseRecords(f.size, n);
      uint32_t count = 0;
      ASSERT_EQ(f.count(b.data(), b.size32(), &count), DECOD_OK);
      ASSERT_EQ(count, n);
      const WalkRun run = walkAll(f.walk, b, b.size32());
      EXPECT_EQ(run.offsets, strideOffsets(64, f.size, n));
      EXPECT_EQ(run.endCode, DECOD_E_NOT_FOUND);
    }
  }
}

// The walk fails wherever the count fails, with the count's code: a cut last record (payload not
// a whole number of records), a payload length that claims more than the buffer holds, a buffer
// size below the header, a null buffer.
TEST(ExactCountWalks, FailLikeTheCountOnBrokenBuffers) {
  for (const ExactFamily &f : kExactFamilies) {
    SCOPED_TRACE(f.name);
    const Bytes cut = noiseRecords(f.size, 2, f.size - 1);
    ApiBuffer lying;
    lying.record(f.size);
    lying.declarePayloadLength(static_cast<uint32_t>(3 * f.size));
    const Bytes liar = lying.build();
    const Bytes whole = noiseRecords(f.size, 3);
    struct Case {
      const char *what;
      const uint8_t *buffer;
      uint32_t size;
      uint32_t code;
    };
    const Case cases[] = {
        {"null buffer", nullptr, 1000, DECOD_E_INVALID_BUFFER},
        {"buffer size below the header", whole.data(), 63, DECOD_E_SHORT_BUFFER},
        {"buffer size one short of the payload", whole.data(), whole.size32() - 1,
         DECOD_E_SHORT_BUFFER},
        {"payload length beyond the buffer", liar.data(), liar.size32(), DECOD_E_SHORT_BUFFER},
        {"cut last record", cut.data(), cut.size32(), DECOD_E_INVALID_BUFFER},
    };
    for (const Case &c : cases) {
      SCOPED_TRACE(c.what);
      uint32_t count = 0;
      EXPECT_EQ(f.count(c.buffer, c.size, &count), c.code);
      const uint8_t *cursor = nullptr;
      EXPECT_EQ(f.walk(c.buffer, c.size, &cursor), c.code);
      EXPECT_EQ(cursor, nullptr);
      // The buffer checks come before the cursor pointer is looked at.
      EXPECT_EQ(f.walk(c.buffer, c.size, nullptr), c.code);
    }
    // A buffer size above what the payload needs is fine.
    const Bytes roomy = ApiBuffer().zeros(f.size).build(64 + f.size + 5);
    EXPECT_EQ(walkAll(f.walk, roomy, roomy.size32()).offsets, strideOffsets(64, f.size, 1));
  }
}

TEST(ExactCountWalks, RejectCursorsThatAreNotRecords) {
  for (const ExactFamily &f : kExactFamilies) {
    SCOPED_TRACE(f.name);
    const Bytes b = noiseRecords(f.size, 2);
    EXPECT_EQ(f.walk(b.data(), b.size32(), nullptr), DECOD_E_INVALID_PARAM);
    for (size_t at :
         {size_t{10}, size_t{63}, size_t{65}, 64 + f.size + 1, b.size(), b.size() + 9}) {
      SCOPED_TRACE(at);
      const uint8_t *cursor = b.data() + at;
      EXPECT_EQ(f.walk(b.data(), b.size32(), &cursor), DECOD_E_INVALID_PARAM);
      EXPECT_EQ(cursor, b.data() + at);
    }
    const uint8_t *cursor = b.data() + 64 + f.size;
    EXPECT_EQ(f.walk(b.data(), b.size32(), &cursor), DECOD_E_NOT_FOUND);
    EXPECT_EQ(cursor, b.data() + 64 + f.size);
  }
}

// Random payload lengths and buffer sizes: the walk succeeds exactly where the count does, and
// then visits count records.
TEST(ExactCountWalks, RandomBuffersAgreeWithTheCount) {
  std::mt19937 rng(1313);
  for (const ExactFamily &f : kExactFamilies) {
    SCOPED_TRACE(f.name);
    for (int round = 0; round < 200; ++round) {
      ApiBuffer builder;
      builder.noise(rng() % (4 * f.size + 2));
      if (rng() % 4 == 0) builder.declarePayloadLength(static_cast<uint32_t>(rng() % 1000));
      const Bytes b = builder.build(64 + rng() % (5 * f.size));
      const uint32_t size = rng() % 3 == 0 ? static_cast<uint32_t>(rng() % b.size()) : b.size32();
      uint32_t count = 0;
      const uint32_t counted = f.count(b.data(), size, &count);
      const uint8_t *cursor = nullptr;
      const uint32_t first = f.walk(b.data(), size, &cursor);
      if (counted != DECOD_OK) {
        EXPECT_EQ(first, counted) << "round " << round;
        continue;
      }
      EXPECT_EQ(first, count == 0 ? DECOD_E_NOT_FOUND : DECOD_OK) << "round " << round;
      const WalkRun run = walkAll(f.walk, b, size);
      EXPECT_EQ(run.offsets, strideOffsets(64, f.size, count)) << "round " << round;
    }
  }
}

// ---- statistics ------------------------------------------------------------------------------

struct StatsType {
  uint8_t type;
  size_t size;
};
const StatsType kStatsTypes[] = {{2, 172}, {3, 176}, {4, 124}, {5, 156}};

// A count byte, seven bytes of noise, then records with the given identifier bytes, then
// `trailing` bytes.
Bytes statsBuffer(uint8_t count, size_t size, const std::vector<uint8_t> &ids,
                  size_t trailing = 0) {
  ApiBuffer b;
  b.u8(count).noise(7);
  for (uint8_t id : ids) b.setU8(b.record(size), id);
  b.noise(trailing);
  return b.build();
}

WalkRun walkStats(const Bytes &b, uint8_t type) {
  return runWalk(b, [&](const uint8_t **cursor) {
    return decod_walkStatistics(b.data(), b.size32(), type, cursor);
  });
}

TEST(StatisticsWalk, VisitsTheCountedWholeRecordsWhateverTheirIds) {
  for (const StatsType &t : kStatsTypes) {
    SCOPED_TRACE(int{t.type});
    struct Case {
      const char *what;
      uint8_t count;
      size_t records;
      size_t trailing;
      size_t visited;
    };
    const Case cases[] = {
        {"count and records agree", 4, 4, 0, 4},
        {"fewer counted than present", 2, 4, 3, 2},
        {"count beyond the payload: up to the last whole record", 5, 3, t.size - 1, 3},
        {"count of 0", 0, 2, 0, 0},
    };
    for (const Case &c : cases) {
      SCOPED_TRACE(c.what);
      std::vector<uint8_t> ids = {9, 3, 3, 1, 7};
      ids.resize(c.records);
      const Bytes b = statsBuffer(c.count, t.size, ids, c.trailing);
      const WalkRun run = walkStats(b, t.type);
      EXPECT_EQ(run.offsets, strideOffsets(72, t.size, c.visited));
      EXPECT_EQ(run.endCode, DECOD_E_NOT_FOUND);
      // The first record is where the locate from identifier 0 lands.
      const uint8_t *located = nullptr;
      const uint32_t rc = decod_locateBufferStatistics(b.data(), b.size32(), 0, t.type, &located);
      if (c.visited != 0) {
        ASSERT_EQ(rc, DECOD_OK);
        EXPECT_EQ(b.offsetOf(located), run.offsets.front());
      } else {
        EXPECT_EQ(rc, DECOD_E_NOT_FOUND);
      }
    }
  }
}

TEST(StatisticsWalk, ChecksInTheLocatesOrder) {
  const Bytes b = statsBuffer(2, 172, {1, 2});
  const Bytes type1 = statsBuffer(3, 172, {1, 2});
  const Bytes empty = ApiBuffer().build();
  const uint8_t *cursor = nullptr;
  // Every failure of the count means no records, before the cursor pointer is looked at.
  EXPECT_EQ(decod_walkStatistics(nullptr, 1000, 2, nullptr), DECOD_E_NOT_FOUND);
  EXPECT_EQ(decod_walkStatistics(b.data(), 63, 2, nullptr), DECOD_E_NOT_FOUND);
  EXPECT_EQ(decod_walkStatistics(b.data(), b.size32() - 1, 2, nullptr), DECOD_E_NOT_FOUND);
  EXPECT_EQ(decod_walkStatistics(b.data(), b.size32(), 6, nullptr), DECOD_E_NOT_FOUND);
  EXPECT_EQ(decod_walkStatistics(b.data(), b.size32(), 0, nullptr), DECOD_E_NOT_FOUND);
  EXPECT_EQ(decod_walkStatistics(empty.data(), empty.size32(), 2, nullptr), DECOD_E_NOT_FOUND);
  // Type 1 has no record layout: the locate's code for it, before the cursor pointer too.
  EXPECT_EQ(decod_walkStatistics(type1.data(), type1.size32(), 1, nullptr), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_walkStatistics(type1.data(), type1.size32(), 1, &cursor), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_walkStatistics(b.data(), b.size32(), 2, nullptr), DECOD_E_INVALID_PARAM);
  for (size_t at : {size_t{64}, size_t{71}, size_t{73}, size_t{72 + 172 + 1}, b.size()}) {
    SCOPED_TRACE(at);
    cursor = b.data() + at;
    EXPECT_EQ(decod_walkStatistics(b.data(), b.size32(), 2, &cursor), DECOD_E_INVALID_PARAM);
    EXPECT_EQ(cursor, b.data() + at);
  }
  // A record beyond the count is none of the walk's, though it lies in the payload.
  const Bytes more = statsBuffer(1, 172, {1, 2});
  cursor = more.data() + 72 + 172;
  EXPECT_EQ(decod_walkStatistics(more.data(), more.size32(), 2, &cursor), DECOD_E_INVALID_PARAM);
  // Stepping from what the locate handed back.
  ASSERT_EQ(decod_locateBufferStatistics(b.data(), b.size32(), 2, 2, &cursor), DECOD_OK);
  EXPECT_EQ(decod_walkStatistics(b.data(), b.size32(), 2, &cursor), DECOD_E_NOT_FOUND);
  EXPECT_EQ(b.offsetOf(cursor), 72u + 172);
}

// Random count bytes, identifiers and trailing bytes: the walk visits min(count, whole records),
// and each record is where the locate of its own identifier lands unless an earlier one has an
// identifier at or above it.
TEST(StatisticsWalk, RandomBuffersAgreeWithTheLocate) {
  std::mt19937 rng(1314);
  for (const StatsType &t : kStatsTypes) {
    SCOPED_TRACE(int{t.type});
    for (int round = 0; round < 100; ++round) {
      std::vector<uint8_t> ids(rng() % 8);
      for (uint8_t &id : ids) id = static_cast<uint8_t>(rng() % 2 ? rng() % 6 : rng());
      const auto count = static_cast<uint8_t>(rng() % 10);
      const Bytes b = statsBuffer(count, t.size, ids, rng() % t.size);
      const size_t visited = std::min<size_t>(count, ids.size());
      const WalkRun run = walkStats(b, t.type);
      ASSERT_EQ(run.offsets, strideOffsets(72, t.size, visited)) << "round " << round;
      uint8_t highest = 0;
      for (size_t i = 0; i < visited; ++i) {
        const uint8_t *located = nullptr;
        ASSERT_EQ(decod_locateBufferStatistics(b.data(), b.size32(), ids[i], t.type, &located),
                  DECOD_OK);
        EXPECT_EQ(located == b.data() + run.offsets[i], i == 0 || highest < ids[i]);
        if (ids[i] > highest) highest = ids[i];
      }
    }
  }
}

// ---- missing drives --------------------------------------------------------------------------

Bytes missingDrives(uint16_t n, size_t records, size_t trailing = 0) {
  ApiBuffer b;
  b.noise(2).u16(n).noise(4);
  for (size_t i = 0; i < records; ++i) b.record(248);
  b.noise(trailing);
  return b.build();
}

WalkRun walkMissing(const Bytes &b) {
  return runWalk(b, [&](const uint8_t **cursor) { return decod_walkMissingPD(b.data(), cursor); });
}

TEST(MissingDrivesWalk, VisitsTheCountedRecords) {
  struct Case {
    const char *what;
    uint16_t n;
    size_t records;
    size_t trailing;
    uint32_t firstCode;  // of the first step
  };
  const Case cases[] = {
      {"one record", 1, 1, 0, DECOD_OK},
      {"three of four present", 3, 4, 0, DECOD_OK},
      {"three with trailing bytes", 3, 3, 100, DECOD_OK},
      {"no records in 256 bytes", 0, 1, 0, DECOD_E_NOT_FOUND},
      {"payload below 256 bytes", 1, 0, 247, DECOD_E_NOT_FOUND},
      {"just the head", 1, 0, 0, DECOD_E_NOT_FOUND},
      {"count beyond the payload", 3, 2, 247, DECOD_E_INVALID_BUFFER},
      {"count of 0xFFFF", 0xFFFF, 2, 0, DECOD_E_INVALID_BUFFER},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes b = missingDrives(c.n, c.records, c.trailing);
    const uint32_t count = decod_getNumOfMissingPD(b.data());
    const uint8_t *cursor = nullptr;
    EXPECT_EQ(decod_walkMissingPD(b.data(), &cursor), c.firstCode);
    const WalkRun run = walkMissing(b);
    EXPECT_EQ(run.offsets, strideOffsets(72, 248, count));
    EXPECT_EQ(run.endCode, c.firstCode == DECOD_OK ? uint32_t{DECOD_E_NOT_FOUND} : c.firstCode);
  }
  EXPECT_EQ(decod_walkMissingPD(nullptr, nullptr), DECOD_E_INVALID_BUFFER);
  // A payload without the whole head is the buffer's fault, though the count says 0 here too.
  for (size_t length : {size_t{0}, size_t{7}}) {
    SCOPED_TRACE(length);
    const Bytes b = ApiBuffer().noise(length).build();
    const uint8_t *cursor = nullptr;
    EXPECT_EQ(decod_getNumOfMissingPD(b.data()), 0u);
    EXPECT_EQ(decod_walkMissingPD(b.data(), &cursor), DECOD_E_INVALID_BUFFER);
  }
}

TEST(MissingDrivesWalk, RejectsCursorsThatAreNotCountedRecords) {
  const Bytes b = missingDrives(2, 3);
  EXPECT_EQ(decod_walkMissingPD(b.data(), nullptr), DECOD_E_INVALID_PARAM);
  for (size_t at :
       {size_t{64}, size_t{71}, size_t{73}, size_t{72 + 248 + 1}, size_t{72 + 2 * 248}, b.size()}) {
    SCOPED_TRACE(at);
    const uint8_t *cursor = b.data() + at;
    EXPECT_EQ(decod_walkMissingPD(b.data(), &cursor), DECOD_E_INVALID_PARAM);
    EXPECT_EQ(cursor, b.data() + at);
  }
}

// Random counts, record runs and payload lengths: the walk visits exactly the count's records,
// and fails on its first step only where the count is 0.
TEST(MissingDrivesWalk, RandomBuffersAgreeWithTheCount) {
  std::mt19937 rng(1315);
  for (int round = 0; round < 200; ++round) {
    const auto n = static_cast<uint16_t>(rng() % 2 ? rng() % 6 : rng());
    const Bytes b = missingDrives(n, rng() % 6, rng() % 300);
    const uint32_t count = decod_getNumOfMissingPD(b.data());
    const WalkRun run = walkMissing(b);
    ASSERT_EQ(run.offsets, strideOffsets(72, 248, count)) << "round " << round;
    if (count == 0) {
      EXPECT_NE(run.endCode, DECOD_OK);
    }
  }
}

}  // namespace
