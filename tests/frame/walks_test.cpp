// SPDX-License-Identifier: MIT
// The walks over entries (controller and physical drive information) and over runs of
// fixed-size records (logical drive information and settings, migration progress, array info):
// each visits, in buffer order, exactly the records its family's locates can hand back, in one
// pass, including those whose IDs do not ascend.
#include <gtest/gtest.h>

#include <algorithm>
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

uint16_t u16At(const uint8_t *p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

using WalkFn = uint32_t (*)(const uint8_t *, uint32_t, const uint8_t **);

WalkRun walkAll(WalkFn walk, const Bytes &b) {
  return runWalk(b, [&](const uint8_t **cursor) { return walk(b.data(), b.size32(), cursor); });
}

// ---- entries -------------------------------------------------------------------------------

using EntryLocateFn = uint32_t (*)(const uint8_t *, uint32_t, uint16_t, uint16_t, const uint8_t **);

struct EntryFamily {
  const char *name;
  WalkFn walk;
  EntryLocateFn locate;        // at or above an owner index, for one key
  uint16_t ownerBytesInEntry;  // entry length an entry needs to carry its owner index
};

const EntryFamily kEntryFamilies[] = {
    {"controller information", decod_walkCtrlInfo, decod_locateBufferCtrlInfo, 1},
    {"physical drive information", decod_walkPhyDrvInfo, decod_locateBufferPhyDrvInfo, 2},
};

struct EntrySpec {
  uint16_t key;
  uint16_t owner;
  uint16_t length;  // entry payload bytes: the owner index is written as far as they reach
};

// Entries back to back; the offsets of those that carry an owner index under `family`.
Bytes entries(const std::vector<EntrySpec> &shapes) {
  ApiBuffer b;
  for (const EntrySpec &e : shapes) {
    std::vector<uint8_t> payload(e.length);
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = decod::test::noiseByte(i + 7);
    if (e.length >= 1) payload[0] = static_cast<uint8_t>(e.owner);
    if (e.length >= 2) payload[1] = static_cast<uint8_t>(e.owner >> 8);
    b.rawEntry(e.key, e.length, payload);
  }
  return b.build();
}

// What repeated locates reach, each from the owner found last + 1, for every key that occurs:
// the 1.0 way of listing. Buffer offsets, in buffer order.
std::vector<size_t> reachedByLocates(const EntryFamily &f, const Bytes &b,
                                     const std::vector<uint16_t> &keys) {
  std::vector<size_t> reached;
  for (uint16_t key : keys) {
    for (uint32_t owner = 0; owner <= 0xFFFF;) {
      const uint8_t *entry = nullptr;
      if (f.locate(b.data(), b.size32(), static_cast<uint16_t>(owner), key, &entry) != DECOD_OK)
        break;
      reached.push_back(b.offsetOf(entry));
      owner = uint32_t{u16At(entry + 4)} + 1;
    }
  }
  std::sort(reached.begin(), reached.end());
  return reached;
}

TEST(EntryWalks, VisitEveryEntryWithAnOwnerInBufferOrder) {
  // A one-byte entry carries a controller index (read across its end) but no drive ID.
  const Bytes b = entries({{1, 0, 8}, {2, 0, 2}, {7, 0, 0}, {1, 3, 1}, {2, 1, 4}, {1, 2, 6}});
  // Buffer offsets: 64, 76, 82, 86, 91, 99; the empty entry at 82 has no owner at all.
  struct Row {
    const EntryFamily &family;
    std::vector<size_t> expected;
  };
  const Row rows[] = {
      {kEntryFamilies[0], {64, 76, 86, 91, 99}},
      {kEntryFamilies[1], {64, 76, 91, 99}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.family.name);
    const WalkRun run = walkAll(row.family.walk, b);
    EXPECT_EQ(run.offsets, row.expected);
    EXPECT_EQ(run.endCode, DECOD_E_NOT_FOUND);
  }
}

TEST(EntryWalks, MatchTheLocatesOnSortedBuffers) {
  // Owners ascend and no key repeats for an owner: the locates reach every entry.
  std::vector<EntrySpec> shapes;
  for (uint16_t owner = 0; owner < 40; owner += 3)
    for (uint16_t key : {1, 2, 5})
      if ((owner + key) % 4 != 0)
        shapes.push_back({key, owner, static_cast<uint16_t>(2 + owner % 5)});
  const Bytes b = entries(shapes);
  for (const EntryFamily &f : kEntryFamilies) {
    SCOPED_TRACE(f.name);
    const WalkRun run = walkAll(f.walk, b);
    EXPECT_EQ(run.offsets.size(), shapes.size());
    EXPECT_EQ(run.offsets, reachedByLocates(f, b, {1, 2, 5}));
  }
}

TEST(EntryWalks, ReachEntriesWhoseOwnersDoNotAscend) {
  // Owners 5 then 3 under one key: a locate from 3 finds owner 5 first, so owner 3's entry is out
  // of its reach; the walk visits both.
  const Bytes b = entries({{1, 5, 4}, {1, 3, 4}, {1, 9, 4}});
  for (const EntryFamily &f : kEntryFamilies) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(reachedByLocates(f, b, {1}), (std::vector<size_t>{64, 80}));
    EXPECT_EQ(walkAll(f.walk, b).offsets, (std::vector<size_t>{64, 72, 80}));
  }
}

TEST(EntryWalks, EndBeforeAnEntryCutByThePayloadEnd) {
  ApiBuffer whole;
  whole.entry(1, 0, 4).entry(1, 1, 4).entry(1, 2, 4);  // 10 bytes each
  for (const EntryFamily &f : kEntryFamilies) {
    SCOPED_TRACE(f.name);
    for (size_t cut : {29u, 25u, 22u}) {  // inside the last entry's data, index and head
      SCOPED_TRACE(cut);
      ApiBuffer copy;
      copy.bytes(whole.payload().data(), cut);
      const Bytes cutBuffer = copy.build();
      const WalkRun run = walkAll(f.walk, cutBuffer);
      EXPECT_EQ(run.offsets, (std::vector<size_t>{64, 74}));
      EXPECT_EQ(run.endCode, DECOD_E_NOT_FOUND);
    }
  }
}

TEST(EntryWalks, CheckOrderAndCursors) {
  const Bytes b = entries({{1, 0, 4}, {1, 1, 4}});
  const Bytes empty = decod::test::bufferWithPayload({});
  for (const EntryFamily &f : kEntryFamilies) {
    SCOPED_TRACE(f.name);
    const uint8_t *cursor = nullptr;
    EXPECT_EQ(f.walk(nullptr, 1000, &cursor), DECOD_E_INVALID_PARAM);
    EXPECT_EQ(f.walk(b.data(), 63, &cursor), DECOD_E_INVALID_BUFFER);
    EXPECT_EQ(f.walk(b.data(), b.size32() - 1, &cursor), DECOD_E_INVALID_BUFFER);
    EXPECT_EQ(f.walk(nullptr, 1000, nullptr), DECOD_E_INVALID_PARAM);
    EXPECT_EQ(f.walk(b.data(), 63, nullptr), DECOD_E_INVALID_BUFFER);  // the buffer comes first
    EXPECT_EQ(f.walk(b.data(), b.size32(), nullptr), DECOD_E_INVALID_PARAM);
    EXPECT_EQ(cursor, nullptr);
    EXPECT_EQ(f.walk(empty.data(), empty.size32(), &cursor), DECOD_E_NOT_FOUND);
    EXPECT_EQ(cursor, nullptr);
    // Cursors that are no entry of this buffer: in the header, at the payload end, past it.
    for (size_t at : {size_t{0}, size_t{63}, b.size(), b.size() + 10}) {
      SCOPED_TRACE(at);
      cursor = b.data() + at;
      EXPECT_EQ(f.walk(b.data(), b.size32(), &cursor), DECOD_E_INVALID_PARAM);
      EXPECT_EQ(cursor, b.data() + at);
    }
    // A cursor the locate handed back steps on like one from the walk.
    ASSERT_EQ(f.locate(b.data(), b.size32(), 0, 1, &cursor), DECOD_OK);
    EXPECT_EQ(f.walk(b.data(), b.size32(), &cursor), DECOD_OK);
    EXPECT_EQ(b.offsetOf(cursor), 72u);
    EXPECT_EQ(f.walk(b.data(), b.size32(), &cursor), DECOD_E_NOT_FOUND);
    EXPECT_EQ(b.offsetOf(cursor), 72u);
  }
}

// Every entry the walk visits is where a locate by its own owner and key lands, unless an
// earlier entry of that key has an owner at or above it; and the walk visits exactly the entries
// a plain reading of the layout finds. Random entry lists with random owners, keys and lengths,
// some cut by the payload end, and random bytes.
TEST(EntryWalks, RandomBuffersAgreeWithTheLocates) {
  std::mt19937 rng(1302);
  for (int round = 0; round < 400; ++round) {
    Bytes b;
    if (round % 4 == 3) {
      std::vector<uint8_t> bytes(rng() % 200);
      for (uint8_t &v : bytes) v = static_cast<uint8_t>(rng() % 4 == 0 ? rng() % 3 : rng());
      ApiBuffer raw;
      raw.bytes(bytes.data(), bytes.size());
      b = raw.build();
    } else {
      std::vector<EntrySpec> shapes(rng() % 30);
      for (EntrySpec &e : shapes)
        e = {static_cast<uint16_t>(rng() % 3), static_cast<uint16_t>(rng() % 8),
             static_cast<uint16_t>(rng() % 7)};
      const Bytes full = entries(shapes);
      ApiBuffer cut;
      const size_t payload = full.size() - 64;
      cut.bytes(full.data() + 64, payload - (payload > 0 && rng() % 2 ? rng() % payload : 0));
      b = cut.build();
    }
    for (const EntryFamily &f : kEntryFamilies) {
      SCOPED_TRACE(f.name);
      // The layout read plainly: whole entries from offset 0, those carrying an owner.
      std::vector<size_t> expected;
      const size_t end = b.size();
      for (size_t at = 64; at + 4 <= end;) {
        const size_t length = u16At(b.data() + at + 2);
        if (at + 4 + length > end) break;
        const bool owned = length >= f.ownerBytesInEntry && at + 6 <= end;
        if (owned) expected.push_back(at);
        at += 4 + length;
      }
      const WalkRun run = walkAll(f.walk, b);
      ASSERT_EQ(run.offsets, expected) << "round " << round;
      for (size_t i = 0; i < run.offsets.size(); ++i) {
        const uint8_t *entry = b.data() + run.offsets[i];
        const uint16_t key = u16At(entry), owner = u16At(entry + 4);
        bool shadowed = false;
        for (size_t j = 0; j < i; ++j) {
          const uint8_t *earlier = b.data() + run.offsets[j];
          shadowed = shadowed || (u16At(earlier) == key && u16At(earlier + 4) >= owner);
        }
        const uint8_t *located = nullptr;
        ASSERT_EQ(f.locate(b.data(), b.size32(), owner, key, &located), DECOD_OK);
        EXPECT_EQ(located == entry, !shadowed) << "round " << round << ", entry " << i;
      }
    }
  }
}

// ---- runs of fixed-size records --------------------------------------------------------------

using FixedLocateFn = uint32_t (*)(const uint8_t *, uint32_t, uint16_t, const uint8_t **);
using CountFn = uint32_t (*)(const uint8_t *, uint32_t, uint32_t *);

struct FixedFamily {
  const char *name;
  size_t size;
  WalkFn walk;
  FixedLocateFn locate;  // the first record whose ID is at or above the one asked for
  uint32_t locateMiss;   // the locate's code for no such record
  CountFn count;         // counts the whole records, where the family has such a count
};

const FixedFamily kFixedFamilies[] = {
    {"logical drive information", 200, decod_walkLogDrvInfo, decod_locateBufferLogDrvInfo,
     DECOD_E_LD_NOT_FOUND, decod_getBufferCountLogDrvInfo},
    {"logical drive settings", 115, decod_walkLogDrvSettings, decod_locateBufferLogDrvSettings,
     DECOD_E_NOT_FOUND, nullptr},
    {"migration progress", 144, decod_walkMigrationProg, decod_locateBufferMigrationProg,
     DECOD_E_NOT_FOUND, decod_getBufferCountMigrationProg},
    {"array info", 186, decod_walkArrayInfo, decod_locateBufferNextArrayInfo, DECOD_E_NOT_FOUND,
     nullptr},
};

// Records of `size` bytes of noise with the given IDs, then `trailing` bytes of noise.
Bytes fixedRecords(size_t size, const std::vector<uint16_t> &ids, size_t trailing = 0) {
  ApiBuffer b;
  for (uint16_t id : ids) b.setU16(b.record(size), id);
  b.noise(trailing);
  return b.build();
}

std::vector<size_t> strideOffsets(size_t size, size_t n) {
  std::vector<size_t> offsets;
  for (size_t i = 0; i < n; ++i) offsets.push_back(64 + size * i);
  return offsets;
}

TEST(FixedRecordWalks, VisitEveryWholeRecordAndMatchTheCount) {
  for (const FixedFamily &f : kFixedFamilies) {
    SCOPED_TRACE(f.name);
    for (size_t trailing : {size_t{0}, size_t{1}, f.size - 1}) {
      SCOPED_TRACE(trailing);
      const Bytes b = fixedRecords(f.size, {4, 8, 15}, trailing);
      const WalkRun run = walkAll(f.walk, b);
      EXPECT_EQ(run.offsets, strideOffsets(f.size, 3));
      EXPECT_EQ(run.endCode, DECOD_E_NOT_FOUND);
      if (f.count != nullptr) {
        uint32_t count = 0;
        ASSERT_EQ(f.count(b.data(), b.size32(), &count), DECOD_OK);
        EXPECT_EQ(count, run.offsets.size());
      }
    }
  }
}

TEST(FixedRecordWalks, MatchTheLocatesOnSortedBuffers) {
  std::vector<uint16_t> ids;
  for (uint16_t id = 0; id < 60; id = static_cast<uint16_t>(id + 1 + id % 3)) ids.push_back(id);
  ids.push_back(0xFFFF);
  for (const FixedFamily &f : kFixedFamilies) {
    SCOPED_TRACE(f.name);
    const Bytes b = fixedRecords(f.size, ids, 7);
    std::vector<size_t> located;
    for (uint32_t id = 0; id <= 0xFFFF;) {
      const uint8_t *record = nullptr;
      const uint32_t rc = f.locate(b.data(), b.size32(), static_cast<uint16_t>(id), &record);
      if (rc != DECOD_OK) {
        EXPECT_EQ(rc, f.locateMiss);
        break;
      }
      located.push_back(b.offsetOf(record));
      id = uint32_t{u16At(record)} + 1;
    }
    EXPECT_EQ(walkAll(f.walk, b).offsets, located);
  }
}

TEST(FixedRecordWalks, ReachRecordsWhoseIdsDoNotAscend) {
  for (const FixedFamily &f : kFixedFamilies) {
    SCOPED_TRACE(f.name);
    const Bytes b = fixedRecords(f.size, {5, 2, 9, 2});
    // The locates hand back 5 and 9 only: from 2 on, 5 comes first.
    const uint8_t *record = nullptr;
    ASSERT_EQ(f.locate(b.data(), b.size32(), 2, &record), DECOD_OK);
    EXPECT_EQ(b.offsetOf(record), 64u);
    EXPECT_EQ(walkAll(f.walk, b).offsets, strideOffsets(f.size, 4));
  }
}

TEST(FixedRecordWalks, CheckOrderAndCursors) {
  for (const FixedFamily &f : kFixedFamilies) {
    SCOPED_TRACE(f.name);
    const Bytes b = fixedRecords(f.size, {1, 2}, 3);
    const Bytes short1 = fixedRecords(f.size, {}, f.size - 1);
    const uint8_t *cursor = nullptr;
    EXPECT_EQ(f.walk(nullptr, 1000, &cursor), DECOD_E_INVALID_PARAM);
    EXPECT_EQ(f.walk(b.data(), 63, &cursor), DECOD_E_INVALID_BUFFER);
    EXPECT_EQ(f.walk(b.data(), b.size32() - 1, &cursor), DECOD_E_INVALID_BUFFER);
    EXPECT_EQ(f.walk(b.data(), 63, nullptr), DECOD_E_INVALID_BUFFER);
    EXPECT_EQ(f.walk(b.data(), b.size32(), nullptr), DECOD_E_INVALID_PARAM);
    EXPECT_EQ(f.walk(short1.data(), short1.size32(), &cursor), DECOD_E_NOT_FOUND);
    EXPECT_EQ(cursor, nullptr);
    // Not a record of this buffer: in the header, inside a record, in the trailing bytes, past
    // the end.
    for (size_t at : {size_t{10}, size_t{65}, 64 + f.size + 1, 64 + 2 * f.size, b.size() + 1}) {
      SCOPED_TRACE(at);
      cursor = b.data() + at;
      EXPECT_EQ(f.walk(b.data(), b.size32(), &cursor), DECOD_E_INVALID_PARAM);
      EXPECT_EQ(cursor, b.data() + at);
    }
    ASSERT_EQ(f.locate(b.data(), b.size32(), 0, &cursor), DECOD_OK);
    EXPECT_EQ(f.walk(b.data(), b.size32(), &cursor), DECOD_OK);
    EXPECT_EQ(b.offsetOf(cursor), 64 + f.size);
    EXPECT_EQ(f.walk(b.data(), b.size32(), &cursor), DECOD_E_NOT_FOUND);
    EXPECT_EQ(b.offsetOf(cursor), 64 + f.size);
  }
}

// Random IDs (repeats and descents included) and random trailing bytes: the walk visits every
// whole record, and each one is what the locate of its own ID hands back unless an earlier record
// has an ID at or above it.
TEST(FixedRecordWalks, RandomBuffersAgreeWithTheLocates) {
  std::mt19937 rng(1303);
  for (const FixedFamily &f : kFixedFamilies) {
    SCOPED_TRACE(f.name);
    for (int round = 0; round < 100; ++round) {
      std::vector<uint16_t> ids(rng() % 12);
      for (uint16_t &id : ids) id = static_cast<uint16_t>(rng() % 2 ? rng() % 10 : rng());
      const Bytes b = fixedRecords(f.size, ids, rng() % f.size);
      const WalkRun run = walkAll(f.walk, b);
      ASSERT_EQ(run.offsets, strideOffsets(f.size, ids.size())) << "round " << round;
      uint16_t highest = 0;
      for (size_t i = 0; i < ids.size(); ++i) {
        const uint8_t *located = nullptr;
        ASSERT_EQ(f.locate(b.data(), b.size32(), ids[i], &located), DECOD_OK);
        EXPECT_EQ(located == b.data() + run.offsets[i], i == 0 || highest < ids[i]);
        if (ids[i] > highest) highest = ids[i];
      }
    }
  }
}

}  // namespace
