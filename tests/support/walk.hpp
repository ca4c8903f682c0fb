// SPDX-License-Identifier: MIT
// Running a record walk to its end in a test, with the checks every walk must pass on every
// step: the cursor only moves forward, stays inside the payload, and is left alone by the call
// that ends the walk.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "decod.h"
#include "support/api_buffer.hpp"

namespace decod::test {

struct WalkRun {
  std::vector<size_t> offsets;  // buffer offsets of the records visited, in order
  uint32_t endCode = DECOD_OK;  // what the call after the last record returned
};

// Calls `step(&cursor)` from a null cursor until it returns anything but DECOD_OK. A walk that
// went on for more steps than the buffer has bytes, moved backwards or out of the payload, or
// changed the cursor on failure fails the test.
template <class Step>
WalkRun runWalk(const Bytes &buffer, Step &&step) {
  WalkRun run;
  const uint8_t *cursor = nullptr;
  const size_t payloadEnd =
      ApiBuffer::kHeader + (buffer.size() >= ApiBuffer::kHeader
                                ? (size_t{buffer[36]} | size_t{buffer[37]} << 8 |
                                   size_t{buffer[38]} << 16 | size_t{buffer[39]} << 24)
                                : 0);
  for (size_t steps = 0; steps <= buffer.size(); ++steps) {
    const uint8_t *before = cursor;
    const uint32_t rc = step(&cursor);
    if (rc != DECOD_OK) {
      EXPECT_EQ(cursor, before) << "the cursor moved on failure " << rc;
      run.endCode = rc;
      return run;
    }
    const size_t at = buffer.offsetOf(cursor);
    EXPECT_GE(at, ApiBuffer::kHeader) << "a record in the header";
    EXPECT_LT(at, payloadEnd) << "a record beyond the payload";
    if (!run.offsets.empty()) {
      EXPECT_GT(at, run.offsets.back()) << "the walk went back";
    }
    if (at >= payloadEnd || (!run.offsets.empty() && at <= run.offsets.back())) return run;
    run.offsets.push_back(at);
  }
  ADD_FAILURE() << "the walk did not end";
  return run;
}

}  // namespace decod::test
