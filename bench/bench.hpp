// SPDX-License-Identifier: MIT
// Shared pieces of decod-bench: how a walk or text benchmark is registered beside its floor, how
// a result is checked before it is timed, and the cache of built buffers.
//
// Every walk benchmark has a twin named "<name>.floor": a plain loop in this program that reads
// the bytes the walk must read (the same fields at the same offsets, nothing else) and computes
// the same result. The table shows each walk's time per record as a ratio to its floor's.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "decod.h"

namespace decod::bench {

// The floors read the bytes in loops of their own, as a program that knows the layout would:
// the header, the payload length field in it, and little-endian fields. decod.h and the test
// kit's builder are all the benchmarks use of the tree.
constexpr uint32_t kHeaderSize = DECOD_BUFFER_HEADER_SIZE;
constexpr uint32_t kPayloadLengthOffset = 36;
inline uint16_t readU16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t readU32(const uint8_t *p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// What a benchmark measures; it decides which targets the table holds it to.
enum class Kind {
  EntryWalk,  // the entry walk (controller and physical drive information): within 2x of its floor
  Walk,       // a walk over fixed or variable records: within 3x of its floor
  Constant,   // a count taken from the header or a head field: no walk, so no floor target
  Step,       // a cursor walk, one call a record: linear beyond the floor's own growth (each call
              // makes its checks, where the floor is one loop, so its floor ratio is only shown)
  Text,       // a text writer or parser beside snprintf of a comparable format: within 2x
  Range,      // a C++ range of decod.hpp beside the same traversal through the C functions: 1.1x
};

struct Info {
  Kind kind;
};

// The kind a benchmark was registered with (by its name without ".floor" and arguments), or null.
const Info *infoOf(const std::string &name);

// The record counts every walk runs at.
inline std::vector<int64_t> recordCounts() { return {1000, 10000, 100000}; }

// The record counts of a family whose records carry a 16-bit count or 16-bit ascending
// identifiers: the largest count those allow takes the place of 100,000.
inline std::vector<int64_t> recordCounts16() { return {1000, 10000, 65535}; }

using Function = void (*)(benchmark::State &);

// Registers `name` and `name.floor`, each at every record count in `counts` (the benchmark's
// argument, state.range(0)).
void addWalk(const std::string &name, Kind kind, const std::vector<int64_t> &counts, Function walk,
             Function floor);

// Registers a text benchmark and its snprintf floor; each iteration makes `calls` calls.
void addText(const std::string &name, int64_t calls, Function text, Function floor);

// Marks the running benchmark failed (its result was wrong): it is skipped and decod-bench exits
// non-zero, so that the smoke run in the test suite notices.
void fail(benchmark::State &state, const std::string &why);
int failureCount();

// Reports the time per record of the run (seconds per record, shown as ns) and its record count.
inline void perRecord(benchmark::State &state, int64_t records) {
  state.counters["records"] = benchmark::Counter(static_cast<double>(records));
  state.counters["per_record"] = benchmark::Counter(
      static_cast<double>(records),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Times `body`, which runs the walk once and returns its result, after checking that result once
// against `expected`: a benchmark of a wrong walk measures nothing.
template <class Body>
void measure(benchmark::State &state, int64_t records, uint64_t expected, Body &&body) {
  const uint64_t first = body();
  if (first != expected) {
    fail(state, "result " + std::to_string(first) + ", expected " + std::to_string(expected));
    return;
  }
  for (auto _ : state) {
    uint64_t result = body();
    benchmark::DoNotOptimize(result);
  }
  perRecord(state, records);
}

// Hides a buffer pointer from the optimizer, so that a floor loop over its bytes cannot be
// hoisted out of the timing loop or folded at compile time.
inline const uint8_t *opaque(const uint8_t *p) {
  benchmark::DoNotOptimize(p);
  return p;
}

// Hides a value from the optimizer: a floor compares with the identifier or key asked for as the
// library does, at run time, not with a constant folded into its loop.
template <class T>
T hidden(T value) {
  benchmark::DoNotOptimize(value);
  return value;
}

// Floors of the entry walks (controller and physical drive information): plain loops over the
// entries of a buffer that read only what the walk must read, with no bounds checks.

// Runs of equal owner indices: each entry's length and owner index.
inline uint32_t entryOwnerRunsFloor(const uint8_t *buffer) {
  const uint8_t *base = opaque(buffer);
  const uint8_t *payload = base + 64;
  const uint32_t length =
      static_cast<uint32_t>(base[36] | base[37] << 8 | base[38] << 16 | uint32_t{base[39]} << 24);
  auto u16 = [](const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); };
  uint32_t n = 0;
  uint16_t last = 0xFFFF;
  for (uint64_t offset = 0; offset < length; offset += 4 + uint64_t{u16(payload + offset + 2)}) {
    const uint16_t owner = u16(payload + offset + 4);
    if (owner != last) {
      ++n;
      last = owner;
    }
  }
  return n;
}

// The buffer offset of the first entry with `key` and an owner index at or above `from` (0 for
// none): each entry's key, length and owner index.
inline uint64_t entryLocateFloor(const uint8_t *buffer, uint16_t key, uint16_t from) {
  const uint8_t *base = opaque(buffer);
  const uint8_t *payload = base + 64;
  const uint32_t length =
      static_cast<uint32_t>(base[36] | base[37] << 8 | base[38] << 16 | uint32_t{base[39]} << 24);
  auto u16 = [](const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); };
  key = hidden(key);
  from = hidden(from);
  for (uint64_t offset = 0; offset < length; offset += 4 + uint64_t{u16(payload + offset + 2)})
    if (u16(payload + offset) == key && u16(payload + offset + 4) >= from) return 64 + offset;
  return 0;
}

// A full traversal by a walk: `step(&cursor)` from a null cursor until it returns anything but
// DECOD_OK; the number of records visited.
template <class Step>
uint64_t traverse(Step &&step) {
  uint64_t n = 0;
  for (const uint8_t *cursor = nullptr; step(&cursor) == DECOD_OK;) ++n;
  return n;
}

// The same, summing what `read(record)` gives for every record visited (a field the caller
// reads, so that a floor over fixed-size records cannot fold into a division).
template <class Step, class Read>
uint64_t traverseSum(Step &&step, Read &&read) {
  uint64_t sum = 0;
  for (const uint8_t *cursor = nullptr; step(&cursor) == DECOD_OK;) sum += read(cursor);
  return sum;
}

// Every entry of a buffer: each entry's length, all a step from entry to entry needs.
inline uint64_t entryCountFloor(const uint8_t *buffer) {
  const uint8_t *base = opaque(buffer);
  const uint8_t *payload = base + 64;
  const uint32_t length =
      static_cast<uint32_t>(base[36] | base[37] << 8 | base[38] << 16 | uint32_t{base[39]} << 24);
  uint64_t n = 0;
  for (uint64_t offset = 0; offset < length;
       offset +=
       4 + uint64_t{static_cast<uint16_t>(payload[offset + 2] | payload[offset + 3] << 8)})
    ++n;
  return n;
}

// Buffers built once per record count and kept for the program's life: Google Benchmark calls a
// benchmark function several times while it settles the iteration count.
template <class T>
class Cache {
 public:
  template <class Make>
  const T &get(int64_t records, Make &&make) {
    auto it = items_.find(records);
    if (it == items_.end()) it = items_.emplace(records, make(records)).first;
    return it->second;
  }

 private:
  std::map<int64_t, T> items_;
};

// The registrations of each file, called by main() in the order the table shows them.
void registerCtrlInfo();
void registerPhyDrv();
void registerRecords();
void registerDiskArray();
void registerIscsi();
void registerTexts();
void registerRanges();

}  // namespace decod::bench
