// SPDX-License-Identifier: MIT
// RAID levels: the table, its lookup, the long-name text, the short-name parse, the hybrid test.
#include "logdrv/raid_level.hpp"

#include "decod.h"
#include "text/ascii.hpp"
#include "text/tables.hpp"

namespace decod {
namespace {

// Ascending by code; the lookup depends on that order. The sentinel stands last.
constexpr RaidLevelRow kRaidLevels[] = {
    {0x0000, "RAID0", "0"},
    {0x0001, "RAID1", "1"},
    {0x0003, "RAID3", "3"},
    {0x0005, "RAID5", "5"},
    {0x000A, "JBOD", "JBOD"},
    {0x000B, "JBOD_INTERNAL", "JBOD_INT"},
    {0x0010, "RAID10", "10"},
    {0x0050, "RAID50", "50"},
    {0x0051, "RAID51", "51"},
    {0x0055, "RAID55", "55"},
    {0x005F, "RAID1E", "1E"},
    {0xFFFF, "All", "All"},
    {0xFFFFFFFF, kUnknownText, kUnknownText},
};
constexpr int kSentinel = static_cast<int>(countOf(kRaidLevels)) - 1;
constexpr int kLastTypable = 10;  // rows 0 to 10 are the levels a user may type

constexpr bool sortedWithSentinelLast() {
  for (int i = 1; i <= kSentinel; ++i)
    if (kRaidLevels[i - 1].code >= kRaidLevels[i].code) return false;
  return kRaidLevels[kSentinel].code == 0xFFFFFFFF;
}
static_assert(sortedWithSentinelLast(), "the lookup needs ascending codes and the sentinel last");

}  // namespace

const RaidLevelRow &lookupRAIDLevel(uint16_t code) {
  const uint32_t wanted = code;
  int low = 0;
  int high = kSentinel;
  int answer = kSentinel;
  while (low <= high) {
    const int middle = (low + high) / 2;
    if (kRaidLevels[middle].code == wanted) {
      answer = middle;
      break;
    }
    if (kRaidLevels[middle].code < wanted) {
      low = middle + 1;
    } else {
      if (middle == 0) break;
      high = middle - 1;
    }
  }
  return kRaidLevels[answer];
}

}  // namespace decod

using namespace decod;

extern "C" {

const char *decod_getStringRAIDLevel(uint16_t raidLevel) {
  return lookupRAIDLevel(raidLevel).longName;
}

uint32_t decod_getRAIDLevel(const char *text, uint16_t *raidLevel) {
  for (int row = 0; row <= kLastTypable; ++row) {
    if (equalsNoCase(text, kRaidLevels[row].shortName)) {
      *raidLevel = static_cast<uint16_t>(kRaidLevels[row].code);
      return DECOD_OK;
    }
  }
  return DECOD_E_INVALID_PARAM;
}

uint8_t decod_isHybridRAIDLevel(uint16_t raidLevel) {
  return raidLevel == raid::R10 || raidLevel == raid::R50 || raidLevel == raid::R51 ||
         raidLevel == raid::R55;
}

}  // extern "C"
