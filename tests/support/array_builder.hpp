// SPDX-License-Identifier: MIT
// Builders for disk array records, so that a test case reads as a picture of the array: its list
// slots, its member drives, its logical drives with their axles and extents, and spare records.
// Every byte the library must not read is noise. Counts that a malformed record should misstate
// can be overridden; the record is then as long as its counts say, as the library measures it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "support/api_buffer.hpp"

namespace decod::test {

// Member states (bits 24-31 of the drive state word).
constexpr uint8_t kOnline = 1;
constexpr uint8_t kRebuilding = 8;
constexpr uint8_t kFailed = 2;  // any state but 1 and 8 is a failed member

// A drive state word: the member state, the predictive-failure bit 17 when asked for, and noise in
// the bits that mean nothing here.
uint32_t driveState(uint8_t member, bool predictiveFailure = false);

// One array physical drive entry (76 bytes).
struct ArrayDrive {
  uint16_t id = 0;
  uint32_t state = driveState(kOnline);
  uint64_t physicalSectors = 0;
  uint64_t configurableSectors = 0;
};

// One axle block as written: its index field and its number of axle drive entries.
struct Axle {
  uint16_t index;
  uint16_t entries;
};

// One array logical drive record.
struct ArrayLogDrive {
  uint16_t id = 0;
  uint64_t extentStart = 0;  // sectors
  uint64_t extentSize = 0;   // sectors
  std::vector<Axle> axles = {{0, 1}};
  std::optional<uint16_t> numAxles;    // A as written; default: the number of axles
  std::optional<uint16_t> numEntries;  // D as written; default: the sum of their entries

  uint16_t axleCount() const;
  uint16_t entryCount() const;
  size_t size() const;  // from A and D, as the library measures the record
  std::vector<uint8_t> bytes() const;
};

// One disk array configuration record.
struct ArrayConfig {
  uint32_t listSlots = 1;  // L: the record holds max(1, L) slots
  uint32_t flags = 0x10;   // status available
  std::vector<ArrayDrive> drives;
  std::vector<ArrayLogDrive> logDrives;
  std::optional<uint16_t> numDrives;     // NP as written; default: the drives given
  std::optional<uint16_t> numLogDrives;  // NL as written; default: the logical drives given
  std::optional<uint32_t> numListSlots;  // L as written; default: listSlots

  size_t driveEntriesOffset() const;  // F
  size_t logDrivesOffset() const;     // F + 76 × (drives written)
  size_t size() const;                // everything written
  std::vector<uint8_t> bytes() const;
  Bytes block() const;  // the record alone, exactly sized
};

// One spare record: 132 bytes, or 128 + 4 × max(1, K) for a dedicated spare (type 2).
struct SpareRecord {
  uint8_t type = 3;
  uint32_t numArrays = 0;        // K as written; a dedicated record holds max(1, K) slots
  std::vector<uint32_t> arrays;  // written into the list slots the record has, from slot 0

  size_t size() const;
  std::vector<uint8_t> bytes() const;
};

// A disk array settings record: 108 + 4 × max(1, S) bytes.
std::vector<uint8_t> settingsRecord(uint16_t arrayId, uint16_t numSlots);

// An array info record: 186 bytes.
std::vector<uint8_t> arrayInfoRecord(uint16_t arrayId);

// Appends records back to back to a payload.
ApiBuffer &append(ApiBuffer &buffer, const std::vector<uint8_t> &record);

// The first `length` payload bytes of `buffer` in a buffer of their own, exactly sized.
Bytes cutPayload(const ApiBuffer &buffer, size_t length);

}  // namespace decod::test
