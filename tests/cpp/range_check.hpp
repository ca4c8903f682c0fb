// SPDX-License-Identifier: MIT
// What a traversal saw, taken once through a C++ range and once through the C functions, so that
// a test states in one line that the two agree on every record and on the reported failure.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <system_error>
#include <vector>

#include "decod.hpp"
#include "support/api_buffer.hpp"

namespace decod::test {

// The buffer offsets of the records a traversal visited, and the failure it reported: before the
// first record, or after the last one when the walk stopped with an error (a false error_code
// when every record was reached; no records is no error).
struct Visit {
  std::vector<size_t> offsets;
  std::error_code error;
  friend bool operator==(const Visit &a, const Visit &b) {
    return a.offsets == b.offsets && a.error == b.error;
  }
  friend std::ostream &operator<<(std::ostream &os, const Visit &v) {
    os << "{";
    for (size_t o : v.offsets) os << o << " ";
    return os << "} error " << v.error.value();
  }
};

// Runs a C++ range to its end; empty() must agree with what the loop found.
template <class Range>
Visit visitRange(const Bytes &buffer, const Range &range) {
  Visit v;
  const std::error_code before = range.error();
  for (auto record : range) {
    v.offsets.push_back(buffer.offsetOf(record.data()));
    if (v.offsets.size() > buffer.size()) break;  // a range that never ends
  }
  v.error = range.error();
  EXPECT_EQ(range.empty(), v.offsets.empty());
  if (!v.offsets.empty()) {
    EXPECT_FALSE(before) << "a range that yields records reports no error before them";
  } else {
    EXPECT_EQ(before, v.error) << "an empty range reports its error from the start";
  }
  return v;
}

inline std::error_code failure(uint32_t code) {
  return code == DECOD_OK ? std::error_code() : decod::make_error_code(code);
}

// The C traversal of a family counted and located by index (from `base`).
template <class Count, class Locate>
Visit visitCounted(const Bytes &buffer, Count count, Locate locate, uint32_t base = 0) {
  Visit v;
  uint32_t n = 0;
  const uint32_t rc = count(buffer.data(), &n);
  if (rc != DECOD_OK) {
    v.error = failure(rc);
    return v;
  }
  for (uint32_t i = 0; i < n; ++i) {
    const uint8_t *record = nullptr;
    const uint32_t lrc = locate(buffer.data(), i + base, &record);
    if (lrc != DECOD_OK) {
      if (lrc != DECOD_E_NOT_FOUND) v.error = failure(lrc);
      break;
    }
    v.offsets.push_back(buffer.offsetOf(record));
  }
  return v;
}

// The C traversal of a family that a next-record locate walks from previous offset 0.
template <class Next>
Visit visitNext(const Bytes &buffer, Next next) {
  Visit v;
  uint32_t prev = 0;
  for (;;) {
    const uint8_t *record = nullptr;
    uint32_t length = 0;
    const uint32_t rc = next(buffer.data(), buffer.size32(), prev, &record, &length);
    if (rc != DECOD_OK) {
      if (rc != DECOD_E_NOT_FOUND) v.error = failure(rc);
      return v;
    }
    prev = static_cast<uint32_t>(buffer.offsetOf(record));
    v.offsets.push_back(prev);
    if (v.offsets.size() > buffer.size()) return v;
  }
}

// The C traversal by a cursor walk: `step(&cursor)` from a null cursor.
template <class Step>
Visit visitWalk(const Bytes &buffer, Step step) {
  Visit v;
  const uint8_t *cursor = nullptr;
  for (;;) {
    const uint32_t rc = step(&cursor);
    if (rc != DECOD_OK) {
      if (rc != DECOD_E_NOT_FOUND) v.error = failure(rc);
      return v;
    }
    v.offsets.push_back(buffer.offsetOf(cursor));
    if (v.offsets.size() > buffer.size()) return v;
  }
}

// A copy of a buffer whose header claims another payload length (a lying buffer).
inline Bytes withPayloadLength(const Bytes &buffer, uint32_t length) {
  Bytes copy(buffer.data(), buffer.size());
  putU32(copy.data() + 36, length);
  return copy;
}

// The first `size` bytes of a buffer, header unchanged (a buffer cut short).
inline Bytes truncated(const Bytes &buffer, size_t size) { return Bytes(buffer.data(), size); }

// The header and the first `length` payload bytes, the header saying so (a payload cut short).
inline Bytes payloadCut(const Bytes &buffer, uint32_t length) {
  Bytes copy(buffer.data(), 64 + size_t{length});
  putU32(copy.data() + 36, length);
  return copy;
}

}  // namespace decod::test
