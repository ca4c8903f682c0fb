// SPDX-License-Identifier: MIT
// RAID capacity arithmetic: array and drive sizes, the conversions between partition, logical and
// physical sizes, the automatic RAID level and axle count, and axle validity.
#include <gtest/gtest.h>

#include <vector>

#include "decod.h"
#include "support/array_builder.hpp"

using decod::test::ArrayConfig;
using decod::test::ArrayDrive;
using decod::test::ArrayLogDrive;
using decod::test::Bytes;
using decod::test::driveState;

namespace {

// Checks the RAID capacity arithmetic against tables of expected numbers. Array records are built
// from drives and extents measured in sectors of 512 bytes, and the size functions must give
// bytes, modulo 2^64. The conversions between partition, logical and physical sizes go through
// convert(), so one table can cover all five directions. The remaining tests fix the drive counts
// at which the automatic level and axle count change, and the axle counts accepted per level.
constexpr uint64_t kTwo55 = uint64_t{1} << 55;
constexpr uint64_t kTwo63 = uint64_t{1} << 63;

// Both capacities are in sectors; the state is the same for each drive and plays no part in the
// expected sizes.
ArrayDrive drive(uint16_t id, uint64_t physical, uint64_t configurable) {
  return ArrayDrive{id, driveState(1), physical, configurable};
}

// Start and size are in sectors, and the size alone is what the free-size rows subtract.
ArrayLogDrive extent(uint16_t id, uint64_t start, uint64_t size) {
  ArrayLogDrive ld;
  ld.id = id;
  ld.extentStart = start;
  ld.extentSize = size;
  return ld;
}

}  // namespace

TEST(DiskArraySizes, PhysicalPartitionAndConfigurable) {
  struct Row {
    const char *what;
    std::vector<ArrayDrive> drives;
    uint64_t physical, partition, configurable;
  };
  // The smallest configurable capacity counts for each member: 900, 700 and 800 give a partition
  // of 700 sectors and 3 × 700 for the array. In the last row the smallest is 3 sectors, so 1,536
  // and 3,072 bytes stay small while the physical sum wraps.
  const Row rows[] = {
      {"three drives",
       {drive(1, 1000, 900), drive(2, 2000, 700), drive(3, 3000, 800)},
       6000 * 512,
       700 * 512,
       3 * 700 * 512},
      {"one drive", {drive(1, 5, 4)}, 2560, 2048, 2048},
      {"no drives", {}, 0, 0, 0},
      // (2^56 + 1) sectors are 2^65 + 512 bytes: the sum wraps. The smallest capacity is taken in
      // sectors, before the product, which would wrap 2^55 + 1 sectors to 512 bytes.
      {"wrapping sums", {drive(1, kTwo55 + 1, kTwo55 + 1), drive(2, kTwo55, 3)}, 512, 1536, 3072},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    ArrayConfig c;
    c.drives = row.drives;
    const Bytes rec = c.block();
    // Starting at 1 shows that the first call stores its 0 for an array without drives.
    uint64_t size = 1;
    EXPECT_EQ(decod_getDiskArrayPhysicalSize(rec.data(), &size), DECOD_OK);
    EXPECT_EQ(size, row.physical);
    EXPECT_EQ(decod_getPartitionConfigurableSize(rec.data(), &size), DECOD_OK);
    EXPECT_EQ(size, row.partition);
    EXPECT_EQ(decod_getDiskArrayConfigurableSize(rec.data(), &size), DECOD_OK);
    EXPECT_EQ(size, row.configurable);
  }
}

TEST(DiskArraySizes, DriveFreeSize) {
  // Drives 4 (10,000 sectors configurable) and 9 (8,000); logical drives of 1,000 and 2,500
  // sectors, each taking its extent on every member.
  ArrayConfig c;
  c.drives = {drive(4, 12000, 10000), drive(9, 9000, 8000)};
  c.logDrives = {extent(1, 0, 1000), extent(2, 1000, 2500)};
  const Bytes rec = c.block();
  ArrayConfig over;
  over.drives = {drive(3, 2000, 1000)};
  over.logDrives = {extent(1, 0, 600), extent(2, 600, 600)};
  const Bytes overRec = over.block();
  // Drive entries are 76 bytes, so 151 bytes from here hold the first entry and all but one byte
  // of the second.
  const uint32_t driveArea = static_cast<uint32_t>(c.driveEntriesOffset());
  struct Row {
    const char *what;
    const Bytes &record;
    uint32_t length;
    uint16_t id;
    uint32_t rc;
    uint64_t free;
  };
  // A drive's free size is its configurable capacity less the extents of the logical drives that
  // fit in the length: 10,000 - 1,000 - 2,500 = 6,500 sectors. One byte less loses the second
  // logical drive and leaves 9,000; a length inside the drive entries loses both and leaves
  // 10,000. A short length is thus no error as long as the drive's own entry fits.
  const Row rows[] = {
      {"drive 4", rec, rec.size32(), 4, DECOD_OK, 6500 * 512},
      {"drive 9", rec, rec.size32(), 9, DECOD_OK, 4500 * 512},
      {"no such drive", rec, rec.size32(), 5, DECOD_E_NOT_FOUND, 0},
      {"the last logical drive outside the length", rec, rec.size32() - 1, 4, DECOD_OK, 9000 * 512},
      {"the second entry outside the length", rec, driveArea + 151, 9, DECOD_E_NOT_FOUND, 0},
      {"only the first entry inside the length", rec, driveArea + 151, 4, DECOD_OK, 10000 * 512},
      // 1,000 - 1,200 sectors wrap to 2^64 - 200, times 512 to 2^64 - 102,400.
      {"extents beyond the capacity wrap", overRec, overRec.size32(), 3, DECOD_OK,
       18446744073709449216u},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    uint64_t free = 0xEEEE;
    EXPECT_EQ(decod_getDiskArrayPhyDrvFreeSize(row.record.data(), row.length, row.id, &free),
              row.rc);
    EXPECT_EQ(free, row.rc == DECOD_OK ? row.free : 0xEEEE);
  }
}

namespace {

enum Fn { P2L, Phy2L, L2PNoRound, L2P, L2Phy };

// The unrounded conversion takes no unit, so the unit given in its rows has no effect.
uint64_t convert(Fn fn, uint64_t size, uint16_t drives, uint16_t level, uint16_t axles,
                 uint32_t unit) {
  switch (fn) {
    case P2L:
      return decod_convertPartitionSizeToLogSize(size, drives, level, axles, unit);
    case Phy2L:
      return decod_convertPhySizeToLogSize(size, drives, level, axles, unit);
    case L2PNoRound:
      return decod_logSizeToPartitionSizeNoRounding(size, drives, level, axles);
    case L2P:
      return decod_convertLogSizeToPartitionSize(size, drives, level, axles, unit);
    case L2Phy:
      return decod_convertLogSizeToPhySize(size, drives, level, axles, unit);
  }
  // Reached only with a value outside the enum; no row expects this number, so it would show up as
  // a failure.
  return 0xBAD;
}

}  // namespace

TEST(CapacityConversions, WorkedExamplesAndEdges) {
  struct Row {
    const char *what;
    Fn fn;
    uint64_t size;
    // Only the RAID 50 rows set an axle count; the other levels pass 0.
    uint16_t drives, level, axles;
    uint32_t unit;
    uint64_t expected;
  };
  // Forward, the partition is lowered to a multiple of the unit and multiplied by the level's
  // factor; back, the size is divided and raised to a multiple. The factor is the drive count for
  // RAID 0, half of it for mirrors, drives - 1 for RAID 5, drives - axles for RAID 50 and drives /
  // 2 - 1 for RAID 51. RAID 0 back: 1000 / 3 = 333, raised to 6 × 64 = 384, and 3 × 384 = 1152
  // physical. RAID 5 on 4 drives: 152,587 × 65,536 × 3 = 29,999,824,896.
  const Row rows[] = {
      // RAID 5 on 4 drives, unit 65536: 10,000,000,000 is lowered to 152,587 units.
      {"RAID 5 forward", P2L, 10000000000, 4, 0x05, 0, 65536, 29999824896},
      {"the lowered partition (RAID 0, one drive)", P2L, 10000000000, 1, 0x00, 0, 65536,
       9999941632},
      {"RAID 5 from the physical size", Phy2L, 40000000000, 4, 0x05, 0, 65536, 29999824896},
      {"RAID 5 back, unrounded", L2PNoRound, 29999824896, 4, 0x05, 0, 0, 9999941632},
      {"RAID 5 back, a multiple stays", L2P, 29999824896, 4, 0x05, 0, 65536, 9999941632},
      {"RAID 5 back to physical", L2Phy, 29999824896, 4, 0x05, 0, 65536, 39999766528},
      // RAID 1E on 3 drives rounds to 131072: 1,000,000,000 is lowered to 7,629 of those.
      {"RAID 1E forward", P2L, 1000000000, 3, 0x5F, 0, 65536, 1499922432},
      // 196,608 is 3 units of 65536 but 1.5 of 131072: lowered to 131072, of which two drives keep
      // one.
      {"RAID 1E forward rounds to twice the unit", P2L, 196608, 2, 0x5F, 0, 65536, 131072},
      {"the lowered 1E partition (two drives)", P2L, 1000000000, 2, 0x5F, 0, 65536, 999948288},
      {"RAID 1E back, unrounded", L2PNoRound, 1500000000, 3, 0x5F, 0, 0, 1000000000},
      {"RAID 1E back, raised to 7,630 units", L2P, 1500000000, 3, 0x5F, 0, 65536, 1000079360},
      {"RAID 1E back to physical", L2Phy, 1500000000, 3, 0x5F, 0, 65536, 3000238080},
      {"RAID 10", P2L, 5000, 4, 0x10, 0, 4096, 8192},
      {"RAID 10 back", L2PNoRound, 8192, 4, 0x10, 0, 0, 4096},
      {"RAID 1 halves", P2L, 5000, 2, 0x01, 0, 1, 5000},
      {"RAID 0 back, unrounded", L2PNoRound, 1000, 3, 0x00, 0, 64, 333},
      {"RAID 0 back, raised", L2P, 1000, 3, 0x00, 0, 64, 384},
      {"RAID 0 back to physical", L2Phy, 1000, 3, 0x00, 0, 64, 1152},
      {"JBOD like RAID 0", P2L, 1000, 1, 0x0A, 0, 1, 1000},
      {"JBOD back", L2PNoRound, 3000, 2, 0x0A, 0, 0, 1500},
      {"RAID 50, 8 drives, 2 axles", P2L, 1000000, 8, 0x50, 2, 1, 6000000},
      {"RAID 50 back", L2PNoRound, 6000000, 8, 0x50, 2, 1, 1000000},
      {"RAID 51, 6 drives, doubles", P2L, 1000000, 6, 0x51, 0, 1, 2000000},
      {"RAID 51 back", L2PNoRound, 2000000, 6, 0x51, 0, 1, 1000000},
      {"a quotient of 0 is 1", L2PNoRound, 1, 4, 0x05, 0, 0, 1},
      {"and rounds up to a unit", L2P, 1, 4, 0x05, 0, 65536, 65536},
      {"mirrored quotient of 0 is 1", L2PNoRound, 0, 2, 0x01, 0, 0, 1},
      // A unit of 0 means no rounding.
      {"unit 0 forward", P2L, 1001, 3, 0x00, 0, 0, 3003},
      {"unit 0 back", L2P, 1000, 3, 0x00, 0, 0, 333},
      {"unit 0 on RAID 1E", P2L, 1001, 2, 0x5F, 0, 0, 1001},
      // RAID 1E with a unit of 2^31 rounds to 2^32, not to a double cut to 32 bits.
      {"1E unit 2^31 forward", P2L, (uint64_t{1} << 33) + 5, 2, 0x5F, 0, 0x80000000,
       uint64_t{1} << 33},
      {"1E unit 2^31 back", L2P, (uint64_t{1} << 32) + 1, 2, 0x5F, 0, 0x80000000,
       uint64_t{1} << 33},
      // Divisors of 0 give 0.
      {"RAID 0 on no drives", L2PNoRound, 1000, 0, 0x00, 0, 1, 0},
      {"RAID 1 on no drives", L2PNoRound, 1000, 0, 0x01, 0, 1, 0},
      {"RAID 5 on one drive", L2PNoRound, 1000, 1, 0x05, 0, 1, 0},
      {"RAID 5 on one drive, rounded", L2P, 1000, 1, 0x05, 0, 64, 0},
      {"RAID 50 with as many axles as drives", L2PNoRound, 1000, 4, 0x50, 4, 1, 0},
      {"RAID 51 on 3 drives", L2PNoRound, 1000, 3, 0x51, 0, 1, 0},
      {"physical over no drives", Phy2L, 1000, 0, 0x00, 0, 1, 0},
      {"to physical on no drives", L2Phy, 1000, 0, 0x00, 0, 1, 0},
      // A negative factor divides nothing, and multiplies sign-extended, modulo 2^64.
      {"RAID 5 on no drives, back", L2PNoRound, 1000, 0, 0x05, 0, 1, 0},
      {"RAID 50 with more axles than drives, back", L2PNoRound, 1000, 2, 0x50, 3, 1, 0},
      {"RAID 51 on one drive, back", L2P, 1000, 1, 0x51, 0, 1, 0},
      {"RAID 5 on no drives: factor -1", P2L, 100, 0, 0x05, 0, 1, 18446744073709551516u},
      {"RAID 50, 2 drives, 4 axles: factor -2", P2L, 10, 2, 0x50, 4, 1, 18446744073709551596u},
      {"RAID 51 on one drive: factor -1", P2L, 7, 1, 0x51, 0, 1, 18446744073709551609u},
      // The 64-bit products wrap.
      // 3 × (2^63 + 2) wraps to 2^63 + 6, halved 2^62 + 3. Halving the full product would give
      // 3 × 2^62 + 3, and one drive in two times the partition 2^63 + 2.
      {"mirrored product wraps before the shift", P2L, kTwo63 + 2, 3, 0x10, 0, 1,
       (uint64_t{1} << 62) + 3},
      {"the doubling wraps", L2PNoRound, kTwo63 + 10, 2, 0x01, 0, 0, 10},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(convert(row.fn, row.size, row.drives, row.level, row.axles, row.unit), row.expected);
  }
}

TEST(CapacityConversions, LevelsWithoutArithmeticGiveZero) {
  // 0x0105 and 0x0100 have the low bytes of RAID 5 and RAID 0, so they show that the whole 16-bit
  // level is compared.
  for (uint16_t level : {0x03, 0x0B, 0x55, 0xFFFF, 0x0105, 0x0100}) {
    for (Fn fn : {P2L, Phy2L, L2PNoRound, L2P, L2Phy}) {
      SCOPED_TRACE(testing::Message() << "level " << level << " fn " << fn);
      EXPECT_EQ(convert(fn, 1000000, 4, level, 2, 1), 0u);
    }
  }
}

TEST(AutoRaidLevel, ByDriveCount) {
  struct Row {
    uint32_t drives;
    uint32_t rc;
    uint8_t level;
    uint16_t axles;
  };
  // Up to 16 drives make one axle. Beyond that the axle count is the drive count over 16, rounded
  // up: 17 gives 2 and 33 gives 3, up to 16 axles for 256 drives.
  const Row rows[] = {
      {0, DECOD_E_INVALID_DRIVE_COUNT, 0, 0},
      {1, DECOD_OK, 0x00, 1},
      {2, DECOD_OK, 0x01, 1},
      {3, DECOD_OK, 0x05, 1},
      {16, DECOD_OK, 0x05, 1},
      {17, DECOD_OK, 0x50, 2},
      {32, DECOD_OK, 0x50, 2},
      {33, DECOD_OK, 0x50, 3},
      {256, DECOD_OK, 0x50, 16},
      {257, DECOD_E_INVALID_DRIVE_COUNT, 0, 0},
      {0xFFFFFFFF, DECOD_E_INVALID_DRIVE_COUNT, 0, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.drives);
    uint8_t level = 0xEE;
    uint16_t axles = 0xEEEE;
    EXPECT_EQ(decod_getAutoRaidLevelAndAxle(row.drives, &level, &axles), row.rc);
    EXPECT_EQ(level, row.rc == DECOD_OK ? row.level : 0xEE);
    EXPECT_EQ(axles, row.rc == DECOD_OK ? row.axles : 0xEEEE);
  }
}

TEST(AutoAxle, ByLevelAndDriveCount) {
  struct Row {
    uint8_t level;
    uint32_t drives;
    uint16_t axles;
  };
  // For RAID 50 the numbers follow eight drives per axle below 128, rounded up and at least 2, and
  // sixteen from 128 on: 127 / 8 gives 16, 128 / 16 gives 8. This differs from the automatic
  // level, which puts 17 drives on 2 axles where this gives 3. In these rows 0x10 and 0x51 get 2
  // axles and the other levels 1.
  const Row rows[] = {
      {0x10, 5, 2},  {0x51, 40, 2},   {0x50, 0, 2},   {0x50, 15, 2},   {0x50, 16, 2},
      {0x50, 17, 3}, {0x50, 127, 16}, {0x50, 128, 8}, {0x50, 256, 16}, {0x05, 10, 1},
      {0x00, 3, 1},  {0x5F, 3, 1},    {0x55, 6, 1},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(testing::Message() << int{row.level} << " on " << row.drives);
    uint16_t axles = 0xEEEE;
    EXPECT_EQ(decod_getAutoAxle(row.drives, row.level, &axles), DECOD_OK);
    EXPECT_EQ(axles, row.axles);
  }
}

TEST(AxleValidity, ByLevel) {
  struct Row {
    uint16_t level, axles, drives;
    uint8_t valid;
  };
  // RAID 50 needs 3 to 16 drives on each axle, and the split may be uneven: 16 on 5 pass, 16 on 6
  // are too few, 17 on 1 too many. In these rows 0x10 and 0x51 pass with 2 axles only, and 0x51
  // fails once those hold 33 drives. The last row shows that 0x0110 is not taken for 0x10, since
  // its 3 axles pass.
  const Row rows[] = {
      {0x10, 2, 4, 1},  {0x10, 3, 6, 0},  {0x10, 1, 4, 0}, {0x50, 5, 16, 1}, {0x50, 6, 16, 0},
      {0x50, 1, 17, 0}, {0x50, 1, 16, 1}, {0x50, 2, 6, 1}, {0x50, 2, 5, 0},  {0x50, 0, 16, 0},
      {0x51, 2, 32, 1}, {0x51, 2, 33, 0}, {0x51, 3, 6, 0}, {0x05, 0, 0, 1},  {0x0110, 3, 6, 1},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(testing::Message() << row.level << " " << row.axles << " " << row.drives);
    EXPECT_EQ(decod_isValidAxle(row.level, row.axles, row.drives), row.valid);
  }
}
