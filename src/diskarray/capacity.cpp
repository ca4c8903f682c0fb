// SPDX-License-Identifier: MIT
// RAID capacity arithmetic: the sizes of a disk array and its drives, the conversions between
// partition, logical and physical sizes per RAID level, and the automatic RAID level and axles.
#include "decod.h"
#include "diskarray/config_walk.hpp"
#include "logdrv/raid_level.hpp"

using namespace decod;

namespace {

// How a RAID level turns the partition size P on each of its n drives into its logical size.
enum class Scale {
  Product,  // k × P, k a drive-count factor
  Halved,   // (n × P) >> 1: the mirrored levels keep half
  None,     // a level the arithmetic does not serve: every conversion gives 0
};

struct Factor {
  Scale scale;
  int64_t k;  // the factor of a Product level: formed in signed 32 bits, widened with its sign
};

constexpr Factor factorOf(uint16_t level, uint16_t drives, uint16_t axles) {
  switch (level) {
    case raid::R0:
    case raid::JBOD:
      return {Scale::Product, drives};
    case raid::R1:
    case raid::R10:
    case raid::R1E:
      return {Scale::Halved, drives};
    case raid::R5:
      return {Scale::Product, int32_t{drives} - 1};
    case raid::R50:
      return {Scale::Product, int32_t{drives} - int32_t{axles}};
    case raid::R51:
      return {Scale::Product, int32_t{drives} / 2 - 1};
    default:
      return {Scale::None, 0};
  }
}

// The rounding unit of a level: RAID 1E rounds to twice the unit, computed in 64 bits so that no
// bit of the double is lost. A unit of 0 means no rounding.
constexpr uint64_t roundingUnitOf(uint16_t level, uint32_t unit) {
  return level == raid::R1E ? 2 * uint64_t{unit} : unit;
}

constexpr uint64_t roundDown(uint64_t size, uint64_t unit) {
  return unit == 0 ? size : size / unit * unit;
}

constexpr uint64_t roundUp(uint64_t size, uint64_t unit) {
  if (unit == 0 || size % unit == 0) return size;
  return (size + unit) / unit * unit;
}

uint64_t partitionToLogical(uint64_t partition, uint16_t drives, uint16_t level, uint16_t axles,
                            uint32_t unit) {
  const Factor f = factorOf(level, drives, axles);
  const uint64_t p = roundDown(partition, roundingUnitOf(level, unit));
  switch (f.scale) {
    case Scale::Product:
      return static_cast<uint64_t>(f.k) * p;  // a negative factor wraps modulo 2^64
    case Scale::Halved:
      return (uint64_t{drives} * p) >> 1;
    case Scale::None:
      break;
  }
  return 0;
}

// The inverse without rounding. A divisor that is 0 or negative (too few drives for the level)
// gives 0 rather than a trap or a meaningless quotient; otherwise a quotient of 0 is reported as
// 1, since a logical drive always needs some partition.
uint64_t logicalToPartition(uint64_t logical, uint16_t drives, uint16_t level, uint16_t axles) {
  const Factor f = factorOf(level, drives, axles);
  uint64_t q = 0;
  switch (f.scale) {
    case Scale::Product:
      if (f.k <= 0) return 0;
      q = logical / static_cast<uint64_t>(f.k);
      break;
    case Scale::Halved:
      if (drives == 0) return 0;
      q = (2 * logical) / drives;
      break;
    case Scale::None:
      return 0;
  }
  return q == 0 ? 1 : q;
}

uint64_t logicalToRoundedPartition(uint64_t logical, uint16_t drives, uint16_t level,
                                   uint16_t axles, uint32_t unit) {
  return roundUp(logicalToPartition(logical, drives, level, axles), roundingUnitOf(level, unit));
}

// The automatic RAID level by drive count, for counts 1 to 256.
struct AutoLevelRow {
  uint32_t upTo;  // the last drive count of the row
  uint8_t level;
};
constexpr AutoLevelRow kAutoLevels[] = {
    {1, raid::R0},
    {2, raid::R1},
    {16, raid::R5},
    {256, raid::R50},
};
constexpr uint32_t kMaxAutoDrives = 256;

}  // namespace

extern "C" {

uint32_t decod_getDiskArrayPhysicalSize(const uint8_t *arrayRecord, uint64_t *size) {
  uint64_t sectors = 0;
  cfg::walkDrives(arrayRecord, cfg::kUnbounded, [&](const uint8_t *entry, uint64_t) {
    sectors += readU64(entry + cfg::kDrivePhysicalOffset);
    return true;
  });
  *size = sectors * cfg::kSectorSize;
  return DECOD_OK;
}

uint32_t decod_getPartitionConfigurableSize(const uint8_t *arrayRecord, uint64_t *size) {
  *size = cfg::smallestConfigurableSectors(arrayRecord, cfg::kUnbounded) * cfg::kSectorSize;
  return DECOD_OK;
}

uint32_t decod_getDiskArrayConfigurableSize(const uint8_t *arrayRecord, uint64_t *size) {
  uint64_t partition = 0;
  decod_getPartitionConfigurableSize(arrayRecord, &partition);
  *size = cfg::numDrives(arrayRecord) * partition;
  return DECOD_OK;
}

uint32_t decod_getDiskArrayPhyDrvFreeSize(const uint8_t *arrayRecord, uint32_t recordLength,
                                          uint16_t phyDrvId, uint64_t *freeSize) {
  const uint8_t *drive = nullptr;
  cfg::walkDrives(arrayRecord, recordLength, [&](const uint8_t *entry, uint64_t) {
    if (readU16(entry + cfg::kDriveIdOffset) != phyDrvId) return true;
    drive = entry;
    return false;
  });
  if (drive == nullptr) return DECOD_E_NOT_FOUND;
  // Every logical drive takes its extent on every member, whichever axles it uses; the difference
  // wraps when the extents add up to more than the drive offers.
  uint64_t sectors = readU64(drive + cfg::kDriveConfigurableOffset);
  cfg::walkLogDrives(arrayRecord, recordLength, [&](const uint8_t *ld, uint64_t) {
    sectors -= readU64(ld + cfg::kExtentSizeOffset);
    return true;
  });
  *freeSize = sectors * cfg::kSectorSize;
  return DECOD_OK;
}

uint64_t decod_convertPartitionSizeToLogSize(uint64_t partitionSize, uint16_t driveCount,
                                             uint16_t raidLevel, uint16_t axleCount,
                                             uint32_t roundingUnit) {
  return partitionToLogical(partitionSize, driveCount, raidLevel, axleCount, roundingUnit);
}

uint64_t decod_convertPhySizeToLogSize(uint64_t physicalSize, uint16_t driveCount,
                                       uint16_t raidLevel, uint16_t axleCount,
                                       uint32_t roundingUnit) {
  if (driveCount == 0) return 0;  // no drives to spread the size over
  return partitionToLogical(physicalSize / driveCount, driveCount, raidLevel, axleCount,
                            roundingUnit);
}

uint64_t decod_logSizeToPartitionSizeNoRounding(uint64_t logicalSize, uint16_t driveCount,
                                                uint16_t raidLevel, uint16_t axleCount) {
  return logicalToPartition(logicalSize, driveCount, raidLevel, axleCount);
}

uint64_t decod_convertLogSizeToPartitionSize(uint64_t logicalSize, uint16_t driveCount,
                                             uint16_t raidLevel, uint16_t axleCount,
                                             uint32_t roundingUnit) {
  return logicalToRoundedPartition(logicalSize, driveCount, raidLevel, axleCount, roundingUnit);
}

uint64_t decod_convertLogSizeToPhySize(uint64_t logicalSize, uint16_t driveCount,
                                       uint16_t raidLevel, uint16_t axleCount,
                                       uint32_t roundingUnit) {
  return logicalToRoundedPartition(logicalSize, driveCount, raidLevel, axleCount, roundingUnit) *
         driveCount;
}

uint32_t decod_getAutoRaidLevelAndAxle(uint32_t driveCount, uint8_t *raidLevel,
                                       uint16_t *axleCount) {
  if (driveCount == 0 || driveCount > kMaxAutoDrives) return DECOD_E_INVALID_DRIVE_COUNT;
  for (const AutoLevelRow &row : kAutoLevels) {
    if (driveCount > row.upTo) continue;
    *raidLevel = row.level;
    // RAID 50 takes one axle per 16 drives begun; the other levels one axle.
    *axleCount = static_cast<uint16_t>(row.level == raid::R50 ? (driveCount + 15) >> 4 : 1);
    break;
  }
  return DECOD_OK;
}

uint32_t decod_getAutoAxle(uint32_t driveCount, uint8_t raidLevel, uint16_t *axleCount) {
  // 64-bit sums, so that no drive count wraps to a small axle count.
  const uint64_t drives = driveCount;
  uint64_t axles = 1;
  if (raidLevel == raid::R10 || raidLevel == raid::R51)
    axles = 2;
  else if (raidLevel == raid::R50)
    axles = drives < 16 ? 2 : drives < 128 ? (drives + 7) >> 3 : (drives + 15) >> 4;
  *axleCount = static_cast<uint16_t>(axles);
  return DECOD_OK;
}

uint8_t decod_isValidAxle(uint16_t raidLevel, uint16_t axleCount, uint16_t driveCount) {
  switch (raidLevel) {
    case raid::R10:
      return axleCount == 2;
    case raid::R50: {
      if (axleCount == 0) return 0;  // no axles carry no drives
      const uint32_t perAxle = driveCount / axleCount;
      return perAxle >= 3 && perAxle <= 16;
    }
    case raid::R51:
      return axleCount == 2 && driveCount <= 32;
    default:
      return 1;
  }
}

}  // extern "C"
