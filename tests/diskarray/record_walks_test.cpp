// SPDX-License-Identifier: MIT
// The walks over variable-length records: disk array configurations and spares (with their
// lengths, as the next-record locates report them) and disk array settings. Each step is one
// measure of one record, where the next-record locates start from the payload's beginning.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "decod.h"
#include "support/api_buffer.hpp"
#include "support/array_builder.hpp"
#include "support/family_samples.hpp"
#include "support/walk.hpp"

using decod::test::ApiBuffer;
using decod::test::Bytes;
using decod::test::runWalk;
using decod::test::WalkRun;
namespace samples = decod::test::samples;

namespace {

using LengthWalkFn = uint32_t (*)(const uint8_t *, uint32_t, const uint8_t **, uint32_t *);
using NextFn = uint32_t (*)(const uint8_t *, uint32_t, uint32_t, const uint8_t **, uint32_t *);
using CountFn = uint32_t (*)(const uint8_t *, uint32_t, uint32_t *);

struct LengthFamily {
  const char *name;
  LengthWalkFn walk;
  NextFn next;
  CountFn count;
  Bytes (*sample)();
  std::vector<size_t> sampleOffsets;  // buffer offsets of the sample's records
};

const LengthFamily kLengthFamilies[] = {
    {"disk array configurations",
     decod_walkDiskArrayCfg,
     decod_locateBufferNextDiskArrayCfg,
     decod_getBufferCountDiskArrayCfg,
     samples::diskArrayConfig,
     {64, 980}},
    {"spares",
     decod_walkSpareInfo,
     decod_locateBufferNextSpareInfo,
     decod_getBufferCountSpareInfo,
     samples::spares,
     {64, 196, 332, 464}},
};

struct Visited {
  std::vector<size_t> offsets;
  std::vector<uint32_t> lengths;
  uint32_t endCode;
};

Visited walkWithLengths(const LengthFamily &f, const Bytes &b) {
  Visited v;
  const WalkRun run = runWalk(b, [&](const uint8_t **cursor) {
    uint32_t length = 0;
    const uint32_t rc = f.walk(b.data(), b.size32(), cursor, &length);
    if (rc == DECOD_OK) v.lengths.push_back(length);
    return rc;
  });
  v.offsets = run.offsets;
  v.endCode = run.endCode;
  return v;
}

// The 1.0 way: each next-record locate from the offset of the record found last.
Visited chainOfNextLocates(const LengthFamily &f, const Bytes &b) {
  Visited v;
  uint32_t prev = 0;
  for (;;) {
    const uint8_t *record = nullptr;
    uint32_t length = 0;
    const uint32_t rc = f.next(b.data(), b.size32(), prev, &record, &length);
    if (rc != DECOD_OK) {
      v.endCode = rc;
      return v;
    }
    prev = static_cast<uint32_t>(b.offsetOf(record));
    v.offsets.push_back(prev);
    v.lengths.push_back(length);
  }
}

void expectSameVisits(const LengthFamily &f, const Bytes &b) {
  const Visited walked = walkWithLengths(f, b);
  const Visited chained = chainOfNextLocates(f, b);
  EXPECT_EQ(walked.offsets, chained.offsets);
  EXPECT_EQ(walked.lengths, chained.lengths);
  EXPECT_EQ(walked.endCode, chained.endCode);
  uint32_t count = 0;
  ASSERT_EQ(f.count(b.data(), b.size32(), &count), DECOD_OK);
  EXPECT_EQ(walked.offsets.size(), count);
}

TEST(VariableRecordWalks, SamplesMatchTheNextRecordLocates) {
  for (const LengthFamily &f : kLengthFamilies) {
    SCOPED_TRACE(f.name);
    const Bytes b = f.sample();
    EXPECT_EQ(walkWithLengths(f, b).offsets, f.sampleOffsets);
    expectSameVisits(f, b);
  }
}

TEST(VariableRecordWalks, EndBeforeARecordCutByThePayloadEnd) {
  for (const LengthFamily &f : kLengthFamilies) {
    SCOPED_TRACE(f.name);
    const Bytes whole = f.sample();
    ApiBuffer cut;
    cut.bytes(whole.data() + 64, whole.size() - 64 - 1);  // the last record one byte short
    const Bytes b = cut.build();
    std::vector<size_t> expected = f.sampleOffsets;
    expected.pop_back();
    const Visited v = walkWithLengths(f, b);
    EXPECT_EQ(v.offsets, expected);
    EXPECT_EQ(v.endCode, DECOD_E_NOT_FOUND);
    expectSameVisits(f, b);
  }
}

TEST(VariableRecordWalks, CheckOrderAndCursors) {
  for (const LengthFamily &f : kLengthFamilies) {
    SCOPED_TRACE(f.name);
    const Bytes b = f.sample();
    const Bytes empty = decod::test::bufferWithPayload({});
    const uint8_t *cursor = nullptr;
    uint32_t length = 77;
    EXPECT_EQ(f.walk(nullptr, 1000, &cursor, &length), DECOD_E_INVALID_PARAM);
    EXPECT_EQ(f.walk(b.data(), 63, &cursor, &length), DECOD_E_INVALID_BUFFER);
    EXPECT_EQ(f.walk(b.data(), b.size32() - 1, nullptr, nullptr), DECOD_E_INVALID_BUFFER);
    EXPECT_EQ(f.walk(b.data(), b.size32(), nullptr, &length), DECOD_E_INVALID_PARAM);
    EXPECT_EQ(f.walk(b.data(), b.size32(), &cursor, nullptr), DECOD_E_INVALID_PARAM);
    EXPECT_EQ(f.walk(empty.data(), empty.size32(), &cursor, &length), DECOD_E_NOT_FOUND);
    EXPECT_EQ(cursor, nullptr);
    EXPECT_EQ(length, 77u);
    for (size_t at : {size_t{0}, size_t{63}, b.size()}) {
      SCOPED_TRACE(at);
      cursor = b.data() + at;
      EXPECT_EQ(f.walk(b.data(), b.size32(), &cursor, &length), DECOD_E_INVALID_PARAM);
      EXPECT_EQ(cursor, b.data() + at);
    }
    // From a record the locate handed back, on to the next; the last one ends the walk.
    ASSERT_EQ(f.next(b.data(), b.size32(), 0, &cursor, &length), DECOD_OK);
    ASSERT_EQ(f.walk(b.data(), b.size32(), &cursor, &length), DECOD_OK);
    EXPECT_EQ(b.offsetOf(cursor), f.sampleOffsets[1]);
    cursor = b.data() + f.sampleOffsets.back();
    EXPECT_EQ(f.walk(b.data(), b.size32(), &cursor, &length), DECOD_E_NOT_FOUND);
    EXPECT_EQ(b.offsetOf(cursor), f.sampleOffsets.back());
  }
}

// Random buffers: spare lists of random types and counts, the samples cut at random lengths, and
// random bytes; the walk and the chain of next-record locates always agree.
TEST(VariableRecordWalks, RandomBuffersMatchTheNextRecordLocates) {
  std::mt19937 rng(1304);
  for (int round = 0; round < 300; ++round) {
    ApiBuffer b;
    switch (round % 3) {
      case 0: {
        const uint32_t n = rng() % 12;
        for (uint32_t i = 0; i < n; ++i) {
          const uint8_t type = static_cast<uint8_t>(1 + rng() % 3);
          decod::test::SpareRecord r{type, static_cast<uint32_t>(rng() % 4), {}};
          decod::test::append(b, r.bytes());
        }
        break;
      }
      case 1: {
        const Bytes whole = round % 2 ? samples::spares() : samples::diskArrayConfig();
        b.bytes(whole.data() + 64, rng() % (whole.size() - 64 + 1));
        break;
      }
      default: {
        std::vector<uint8_t> bytes(rng() % 1200);
        for (uint8_t &v : bytes) v = static_cast<uint8_t>(rng() % 3 == 0 ? rng() : rng() % 4);
        b.bytes(bytes.data(), bytes.size());
      }
    }
    const Bytes buffer = b.build();
    for (const LengthFamily &f : kLengthFamilies) {
      SCOPED_TRACE(f.name);
      SCOPED_TRACE(round);
      expectSameVisits(f, buffer);
    }
  }
}

// ---- spares that serve one array -----------------------------------------------------------

// The 1.0 way and the walk, side by side: buffer offsets and lengths.
void expectSameSparesOfArray(const Bytes &b, uint32_t array) {
  Visited chained;
  for (uint32_t prev = 0;;) {
    const uint8_t *record = nullptr;
    uint32_t length = 0;
    if (decod_locateBufferNextSpareInfoOfArray(b.data(), b.size32(), prev, array, &record,
                                               &length) != DECOD_OK)
      break;
    prev = static_cast<uint32_t>(b.offsetOf(record));
    chained.offsets.push_back(prev);
    chained.lengths.push_back(length);
  }
  std::vector<uint32_t> lengths;
  const WalkRun run = runWalk(b, [&](const uint8_t **cursor) {
    uint32_t length = 0;
    const uint32_t rc = decod_walkSpareInfoOfArray(b.data(), b.size32(), array, cursor, &length);
    if (rc == DECOD_OK) lengths.push_back(length);
    return rc;
  });
  EXPECT_EQ(run.offsets, chained.offsets);
  EXPECT_EQ(lengths, chained.lengths);
  EXPECT_EQ(run.endCode, DECOD_E_NOT_FOUND);
}

TEST(SpareOfArrayWalk, SampleAndRandomBuffersMatchThePerArrayLocate) {
  // The sample: a global spare at 64, a dedicated spare of arrays 1 and 4 at 196, one with no
  // list at 332, and a type 1 spare whose one slot names array 4 at 464.
  const Bytes sample = samples::spares();
  struct Row {
    uint32_t array;
    std::vector<size_t> expected;
  };
  const Row rows[] = {{4, {64, 196, 464}}, {1, {64, 196}}, {7, {64}}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.array);
    uint32_t length = 0;
    EXPECT_EQ(runWalk(sample,
                      [&](const uint8_t **cursor) {
                        return decod_walkSpareInfoOfArray(sample.data(), sample.size32(), row.array,
                                                          cursor, &length);
                      })
                  .offsets,
              row.expected);
    expectSameSparesOfArray(sample, row.array);
  }
  std::mt19937 rng(1308);
  for (int round = 0; round < 200; ++round) {
    ApiBuffer b;
    for (uint32_t i = rng() % 10; i > 0; --i) {
      decod::test::SpareRecord r{
          static_cast<uint8_t>(1 + rng() % 3), static_cast<uint32_t>(rng() % 4), {}};
      for (uint32_t k = 0; k < 4; ++k) r.arrays.push_back(rng() % 5);
      decod::test::append(b, r.bytes());
    }
    const Bytes buffer =
        decod::test::cutPayload(b, rng() % 2 ? b.payloadSize() : rng() % (b.payloadSize() + 1));
    SCOPED_TRACE(round);
    expectSameSparesOfArray(buffer, rng() % 5);
  }
}

TEST(SpareOfArrayWalk, CheckOrder) {
  const Bytes b = samples::spares();
  const uint8_t *cursor = nullptr;
  uint32_t length = 77;
  // Every failure of the buffer check ends the walk, as in the per-array locate.
  EXPECT_EQ(decod_walkSpareInfoOfArray(nullptr, 1000, 4, &cursor, &length), DECOD_E_NOT_FOUND);
  EXPECT_EQ(decod_walkSpareInfoOfArray(b.data(), 63, 4, nullptr, nullptr), DECOD_E_NOT_FOUND);
  EXPECT_EQ(decod_walkSpareInfoOfArray(b.data(), b.size32(), 4, nullptr, &length),
            DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_walkSpareInfoOfArray(b.data(), b.size32(), 4, &cursor, nullptr),
            DECOD_E_INVALID_PARAM);
  cursor = b.data() + 10;
  EXPECT_EQ(decod_walkSpareInfoOfArray(b.data(), b.size32(), 4, &cursor, &length),
            DECOD_E_INVALID_PARAM);
  cursor = b.data() + 196;
  ASSERT_EQ(decod_walkSpareInfoOfArray(b.data(), b.size32(), 1, &cursor, &length),
            DECOD_E_NOT_FOUND);
  EXPECT_EQ(b.offsetOf(cursor), 196u);
  EXPECT_EQ(length, 77u);
}

// ---- disk array settings ---------------------------------------------------------------------

WalkRun walkSettings(const Bytes &b) {
  return runWalk(b, [&](const uint8_t **cursor) {
    return decod_walkDiskArraySettings(b.data(), b.size32(), cursor);
  });
}

Bytes settingsBuffer(const std::vector<std::pair<uint16_t, uint16_t>> &records, size_t cut = 0) {
  ApiBuffer b;
  for (const auto &[id, slots] : records)
    decod::test::append(b, decod::test::settingsRecord(id, slots));
  if (cut == 0) return b.build();
  return decod::test::cutPayload(b, b.payloadSize() - cut);
}

TEST(DiskArraySettingsWalk, SampleSortedAndUnsorted) {
  const Bytes sample = samples::diskArraySettings();
  EXPECT_EQ(walkSettings(sample).offsets, (std::vector<size_t>{64, 176, 296}));
  // Sorted IDs: the locates, each from the ID found last + 1, reach the same records.
  std::vector<size_t> located;
  for (uint32_t id = 0; id <= 0xFFFF;) {
    const uint8_t *record = nullptr;
    if (decod_locateBufferDiskArraySettings(sample.data(), sample.size32(),
                                            static_cast<uint16_t>(id), &record) != DECOD_OK)
      break;
    located.push_back(sample.offsetOf(record));
    id = uint32_t{record[0]} + 1;
  }
  EXPECT_EQ(located, walkSettings(sample).offsets);
  // IDs 6, 2, 8: no locate hands back the record of array 2 (6 comes first from 0 to 6).
  const Bytes unsorted = settingsBuffer({{6, 2}, {2, 0}, {8, 5}});  // 116, 112, 128 bytes
  const uint8_t *record = nullptr;
  ASSERT_EQ(decod_locateBufferDiskArraySettings(unsorted.data(), unsorted.size32(), 2, &record),
            DECOD_OK);
  EXPECT_EQ(unsorted.offsetOf(record), 64u);
  EXPECT_EQ(walkSettings(unsorted).offsets, (std::vector<size_t>{64, 180, 292}));
}

TEST(DiskArraySettingsWalk, RecordsNeedTheirFirst112BytesOnly) {
  // The last record's list slots may run past the payload, as the locate accepts; one byte short
  // of its 112 bytes, it is no record.
  const Bytes slotsCut = settingsBuffer({{1, 0}, {3, 4}}, 4);  // 112 + 124 bytes, 4 cut
  EXPECT_EQ(walkSettings(slotsCut).offsets, (std::vector<size_t>{64, 176}));
  const Bytes headCut = settingsBuffer({{1, 0}, {3, 0}}, 1);
  const WalkRun run = walkSettings(headCut);
  EXPECT_EQ(run.offsets, (std::vector<size_t>{64}));
  EXPECT_EQ(run.endCode, DECOD_E_NOT_FOUND);
}

TEST(DiskArraySettingsWalk, CheckOrderAndCursors) {
  const Bytes b = samples::diskArraySettings();
  const uint8_t *cursor = nullptr;
  EXPECT_EQ(decod_walkDiskArraySettings(nullptr, 1000, &cursor), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_walkDiskArraySettings(b.data(), 63, nullptr), DECOD_E_INVALID_BUFFER);
  EXPECT_EQ(decod_walkDiskArraySettings(b.data(), b.size32(), nullptr), DECOD_E_INVALID_PARAM);
  cursor = b.data() + 20;
  EXPECT_EQ(decod_walkDiskArraySettings(b.data(), b.size32(), &cursor), DECOD_E_INVALID_PARAM);
  cursor = b.data() + 296;
  EXPECT_EQ(decod_walkDiskArraySettings(b.data(), b.size32(), &cursor), DECOD_E_NOT_FOUND);
  EXPECT_EQ(b.offsetOf(cursor), 296u);
}

// Random settings lists, unsorted IDs and cut payloads: every record visited is the one the
// locate of its own ID hands back unless an earlier record has an ID at or above it.
TEST(DiskArraySettingsWalk, RandomBuffersAgreeWithTheLocate) {
  std::mt19937 rng(1305);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::pair<uint16_t, uint16_t>> records(1 + rng() % 8);
    for (auto &[id, slots] : records) {
      id = static_cast<uint16_t>(rng() % 12);
      slots = static_cast<uint16_t>(rng() % 5);
    }
    const Bytes b = settingsBuffer(records, rng() % 2 ? rng() % 100 : 0);
    const WalkRun run = walkSettings(b);
    ASSERT_LE(run.offsets.size(), records.size());
    ASSERT_GE(run.offsets.size() + 1, records.size()) << "round " << round;
    uint16_t highest = 0;
    for (size_t i = 0; i < run.offsets.size(); ++i) {
      const uint16_t id = records[i].first;
      const uint8_t *located = nullptr;
      ASSERT_EQ(decod_locateBufferDiskArraySettings(b.data(), b.size32(), id, &located), DECOD_OK);
      EXPECT_EQ(located == b.data() + run.offsets[i], i == 0 || highest < id) << "round " << round;
      if (id > highest) highest = id;
    }
  }
}

}  // namespace
