// SPDX-License-Identifier: MIT
// The RAID level table: every RAID level code with its long display name and the short name users
// type and lists show.
#pragma once

#include <cstdint>

namespace decod {

struct RaidLevelRow {
  uint32_t code;          // wider than a level code, so the sentinel matches none
  const char *longName;   // "RAID5"
  const char *shortName;  // "5"
};

// RAID level codes by name.
namespace raid {
constexpr uint16_t R0 = 0x00, R1 = 0x01, R3 = 0x03, R5 = 0x05, JBOD = 0x0A, JBODInternal = 0x0B,
                   R10 = 0x10, R50 = 0x50, R51 = 0x51, R55 = 0x55, R1E = 0x5F, All = 0xFFFF;
}  // namespace raid

// The row of `code`, or the sentinel row ("Unknown") for a code the table does not hold.
const RaidLevelRow &lookupRAIDLevel(uint16_t code);

}  // namespace decod
