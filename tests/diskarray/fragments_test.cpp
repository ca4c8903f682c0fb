// SPDX-License-Identifier: MIT
// The free-space fragment map: building it from an array's logical drive extents, removing
// fragments, and the available and largest sizes.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "decod.h"
#include "support/api_buffer.hpp"
#include "support/array_builder.hpp"

using decod::test::ArrayConfig;
using decod::test::ArrayDrive;
using decod::test::ArrayLogDrive;
using decod::test::Bytes;
using decod::test::driveState;

namespace {

constexpr uint64_t kMiB4 = 8192;  // sectors in the minimum fragment length of 4 MiB

using Fragment = std::pair<uint64_t, uint64_t>;  // start, length in bytes

struct Extent {
  uint64_t start, size;  // sectors
};

// An array of `drives` members whose smallest configurable capacity is `sectors` (the others have
// more), with logical drives of the given extents in walk order.
ArrayConfig array(uint16_t drives, uint64_t sectors, const std::vector<Extent> &extents) {
  ArrayConfig c;
  for (uint16_t i = 0; i < drives; ++i)
    c.drives.push_back(ArrayDrive{i, driveState(1), sectors * 2,
                                  i == drives / 2 ? sectors : sectors + 1000 * (i + 1)});
  uint16_t id = 0;
  for (const Extent &e : extents) {
    ArrayLogDrive ld;
    ld.id = id++;
    ld.extentStart = e.start;
    ld.extentSize = e.size;
    c.logDrives.push_back(ld);
  }
  return c;
}

uint64_t read64(const uint8_t *p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

uint32_t read32(const uint8_t *p) { return static_cast<uint32_t>(read64(p) & 0xFFFFFFFF); }

std::vector<Fragment> fragmentsIn(const Bytes &table) {
  std::vector<Fragment> out;
  const uint32_t count = read32(table.data());
  for (uint32_t i = 0; i < count && i < 32; ++i)
    out.emplace_back(read64(table.data() + 8 + 16 * i), read64(table.data() + 16 + 16 * i));
  return out;
}

Bytes table(const std::vector<Fragment> &fragments) {
  Bytes t(DECOD_FRAGMENT_TABLE_SIZE, 0xEE);
  decod::test::putU32(t.data(), static_cast<uint32_t>(fragments.size()));
  for (size_t i = 0; i < fragments.size(); ++i) {
    decod::test::putU64(t.data() + 8 + 16 * i, fragments[i].first);
    decod::test::putU64(t.data() + 16 + 16 * i, fragments[i].second);
  }
  return t;
}

}  // namespace

TEST(FreeFragments, BuildsTheMapInWalkOrder) {
  // 4 members, smallest configurable capacity 1,000,000 sectors: a usable area of 512,000,000
  // bytes.
  struct Row {
    const char *what;
    uint16_t drives;
    uint64_t sectors;
    std::vector<Extent> extents;
    std::vector<Fragment> fragments;
    uint64_t available, largest;
  };
  const Row rows[] = {
      {"no logical drives", 4, 1000000, {}, {{0, 512000000}}, 2048000000, 2048000000},
      {"no logical drives, area below 4 MiB", 2, 100, {}, {{0, 51200}}, 102400, 102400},
      {"worked example, first drive: shrinks from the front",
       4,
       1000000,
       {{0, 200000}},
       {{102400000, 409600000}},
       1638400000,
       1638400000},
      {"worked example, second drive: splits",
       4,
       1000000,
       {{0, 200000}, {300000, 100000}},
       {{102400000, 51200000}, {204800000, 307200000}},
       1433600000,
       1228800000},
      {"worked example: the 2,560,000-byte piece is dropped",
       4,
       1000000,
       {{0, 200000}, {300000, 100000}, {900000, 95000}},
       {{102400000, 51200000}, {204800000, 256000000}},
       1228800000,
       1024000000},
      {"one drive over the whole area", 4, 1000000, {{0, 1000000}}, {}, 0, 0},
      {"less than 4 MiB left at the end", 3, 1000000, {{0, 1000000 - kMiB4 + 1}}, {}, 0, 0},
      {"exactly 4 MiB left at the end",
       3,
       1000000,
       {{0, 1000000 - kMiB4}},
       {{(1000000 - kMiB4) * 512, kMiB4 * 512}},
       3 * kMiB4 * 512,
       3 * kMiB4 * 512},
      {"less than 4 MiB left at the front",
       1,
       1000000,
       {{kMiB4 - 1, 1000000 - kMiB4 + 1}},
       {},
       0,
       0},
      {"a piece behind below 4 MiB",
       1,
       1000000,
       {{100000, 1000000 - 100000 - kMiB4 + 1}},
       {{0, 51200000}},
       51200000,
       51200000},
      {"a piece behind of exactly 4 MiB is kept",
       1,
       1000000,
       {{100000, 1000000 - 100000 - kMiB4}},
       {{0, 51200000}, {507805696, 4194304}},
       55394304,
       51200000},
      // The second drive ends where the fragment left by the first ends: the fragment keeps its
      // start.
      {"shrinks from the back",
       2,
       1000000,
       {{0, 200000}, {800000, 200000}},
       {{102400000, 307200000}},
       614400000,
       614400000},
      // An extent must start before a fragment's end: one of length 0 at the end of the area fits
      // none, so the area below 4 MiB stays.
      {"a zero-length extent at the end of the area",
       2,
       100,
       {{100, 0}},
       {{0, 51200}},
       102400,
       102400},
      {"a fragment before a split below 4 MiB",
       1,
       1000000,
       {{kMiB4 - 1, 1000}},
       {{(kMiB4 - 1 + 1000) * 512, (1000000 - kMiB4 + 1 - 1000) * 512}},
       (1000000 - kMiB4 + 1 - 1000) * 512,
       (1000000 - kMiB4 + 1 - 1000) * 512},
      {"the same extent twice: the second finds no fragment",
       2,
       1000000,
       {{0, 200000}, {0, 200000}},
       {{102400000, 409600000}},
       819200000,
       819200000},
      {"an extent crossing a fragment's end",
       2,
       1000000,
       {{0, 200000}, {100000, 200000}},
       {{102400000, 409600000}},
       819200000,
       819200000},
      {"an extent beyond the area",
       2,
       1000000,
       {{1000000, 10}},
       {{0, 512000000}},
       1024000000,
       512000000 * 2},
      // 2^55 - 1 sectors are 2^64 - 512 bytes: from byte 5,120 the extent would end past 2^64.
      {"an extent whose end would pass 2^64 bytes",
       2,
       1000000,
       {{10, (uint64_t{1} << 55) - 1}},
       {{0, 512000000}},
       1024000000,
       1024000000},
      // Out of order: the piece behind the second extent goes right after the fragment it came
      // from.
      {"extents out of order keep the map ascending",
       1,
       1000000,
       {{600000, 100000}, {100000, 100000}},
       {{0, 51200000}, {102400000, 204800000}, {358400000, 153600000}},
       409600000,
       204800000},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    const Bytes rec = array(row.drives, row.sectors, row.extents).block();
    Bytes t(DECOD_FRAGMENT_TABLE_SIZE, 0xEE);
    EXPECT_EQ(decod_getDiskArrayFreeFragments(rec.data(), rec.size32(), t.data()), DECOD_OK);
    EXPECT_EQ(fragmentsIn(t), row.fragments);
    for (int i = 4; i < 8; ++i) EXPECT_EQ(t[i], 0xEE) << "byte " << i << " is not the table's";
    uint64_t size = 1;
    EXPECT_EQ(decod_getDiskArrayAvailableSize(rec.data(), rec.size32(), &size), DECOD_OK);
    EXPECT_EQ(size, row.available);
    EXPECT_EQ(decod_getDiskArrayMaxSupportedSize(rec.data(), rec.size32(), &size), DECOD_OK);
    EXPECT_EQ(size, row.largest);
  }
}

TEST(FreeFragments, AFullTableDropsTheNextPiece) {
  // Units of 16,384 sectors (8 MiB); a usable area of 70 units. Drive k takes unit 2k + 1: each
  // splits the last fragment, so after 31 drives the table holds 32 fragments [2k, 2k + 1) for
  // k < 31 and [62, 70). The 32nd drive, at unit 63, cuts that one to [62, 63); the piece
  // [64, 70) finds the table full and is dropped.
  constexpr uint64_t unit = 16384;
  std::vector<Extent> extents;
  for (uint64_t k = 0; k < 32; ++k) extents.push_back({(2 * k + 1) * unit, unit});
  const Bytes rec = array(2, 70 * unit, extents).block();
  Bytes t(DECOD_FRAGMENT_TABLE_SIZE, 0xEE);  // exactly the table: no write may pass its end
  ASSERT_EQ(decod_getDiskArrayFreeFragments(rec.data(), rec.size32(), t.data()), DECOD_OK);
  std::vector<Fragment> expected;
  for (uint64_t k = 0; k < 32; ++k) expected.emplace_back(2 * k * unit * 512, unit * 512);
  EXPECT_EQ(fragmentsIn(t), expected);
  uint64_t size = 0;
  EXPECT_EQ(decod_getDiskArrayAvailableSize(rec.data(), rec.size32(), &size), DECOD_OK);
  EXPECT_EQ(size, 2 * 32 * unit * 512);
}

TEST(FreeFragments, ReadsOnlyInsideTheRecordLength) {
  // Two members and a logical drive; the length given ends after the first drive entry, so the
  // usable area is that drive's and no extent is carved.
  ArrayConfig c = array(2, 1000000, {{0, 200000}});
  c.drives[0].configurableSectors = 500000;
  const std::vector<uint8_t> whole = c.bytes();
  const size_t length = c.driveEntriesOffset() + 76;
  const Bytes rec(whole.data(), length);
  Bytes t(DECOD_FRAGMENT_TABLE_SIZE, 0xEE);
  EXPECT_EQ(decod_getDiskArrayFreeFragments(rec.data(), rec.size32(), t.data()), DECOD_OK);
  EXPECT_EQ(fragmentsIn(t), (std::vector<Fragment>{{0, 256000000}}));
  uint64_t size = 0;
  EXPECT_EQ(decod_getDiskArrayAvailableSize(rec.data(), rec.size32(), &size), DECOD_OK);
  EXPECT_EQ(size, 2 * 256000000u);

  const Bytes stub(whole.data(), 40);  // not even the counts: no room at all
  EXPECT_EQ(decod_getDiskArrayFreeFragments(stub.data(), stub.size32(), t.data()), DECOD_OK);
  EXPECT_EQ(fragmentsIn(t), (std::vector<Fragment>{{0, 0}}));
  EXPECT_EQ(decod_getDiskArrayMaxSupportedSize(stub.data(), stub.size32(), &size), DECOD_OK);
  EXPECT_EQ(size, 0u);
}

TEST(RemoveFragment, MovesTheLaterOnesDown) {
  const std::vector<Fragment> three = {{0, 10}, {20, 30}, {60, 40}};
  struct Row {
    const char *what;
    std::vector<Fragment> before;
    uint32_t index;
    std::vector<Fragment> after;
  };
  const Row rows[] = {
      {"index 0", three, 0, {{20, 30}, {60, 40}}},
      {"middle", three, 1, {{0, 10}, {60, 40}}},
      {"last", three, 2, {{0, 10}, {20, 30}}},
      {"at the count", three, 3, three},
      {"far beyond", three, 0xFFFFFFFF, three},
      {"only one", {{5, 5}}, 0, {}},
      {"empty", {}, 0, {}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    Bytes t = table(row.before);
    decod_removeFragment(t.data(), row.index);
    EXPECT_EQ(fragmentsIn(t), row.after);
  }

  std::vector<Fragment> full;
  for (uint64_t i = 0; i < 32; ++i) full.emplace_back(100 * i, 50);
  Bytes t = table(full);  // exactly 520 bytes
  decod_removeFragment(t.data(), 0);
  full.erase(full.begin());
  EXPECT_EQ(fragmentsIn(t), full);

  // A count above 32 is no table of ours: nothing moves, nothing is written past 520 bytes.
  Bytes bogus = table(three);
  decod::test::putU32(bogus.data(), 33);
  const std::vector<uint8_t> before(bogus.data(), bogus.data() + DECOD_FRAGMENT_TABLE_SIZE);
  decod_removeFragment(bogus.data(), 0);
  EXPECT_EQ(std::vector<uint8_t>(bogus.data(), bogus.data() + DECOD_FRAGMENT_TABLE_SIZE), before);
}
