// SPDX-License-Identifier: MIT
// Port and session statistics: one record at buffer offset 72, marked at 68, with a bound that
// the number asked for must not pass.
#include <gtest/gtest.h>

#include <string>

#include "decod.h"
#include "support/api_buffer.hpp"

using decod::test::ApiBuffer;
using decod::test::Bytes;

namespace {

using LocateFn = uint32_t (*)(const uint8_t *, uint32_t, const uint8_t **);

struct Kind {
  const char *what;
  LocateFn locate;
  uint32_t minimum;    // payload length
  size_t boundOffset;  // payload offset of the u16 bound
};

const Kind kKinds[] = {
    {"port", decod_locateISCSIPortStats, 296, 8},
    {"session", decod_locateISCSISessStats, 224, 10},
};

// A statistics buffer of `payload` bytes (at least 10) with the marker and the bound written.
Bytes stats(const Kind &kind, uint32_t payload, uint16_t marker, uint16_t bound) {
  ApiBuffer b;
  b.noise(payload);
  b.setU16(4, marker).setU16(kind.boundOffset, bound);
  return b.build();
}

}  // namespace

TEST(IscsiStats, MarkerBoundAndMinimumLength) {
  for (const Kind &kind : kKinds) {
    struct Row {
      const char *what;
      int payloadDelta;  // against the kind's minimum
      uint16_t marker;
      uint16_t bound;
      uint32_t number;
      uint32_t rc;
    };
    const Row rows[] = {
        {"one byte below the minimum", -1, 1, 3, 0, DECOD_E_INVALID_BUFFER},
        {"at the minimum, number 0", 0, 1, 3, 0, DECOD_OK},
        {"one byte above the minimum", 1, 1, 3, 0, DECOD_OK},
        {"number equal to the bound", 0, 1, 3, 3, DECOD_OK},
        {"number above the bound", 0, 1, 3, 4, DECOD_E_NOT_FOUND},
        {"number far above the bound", 0, 1, 0xFFFF, 0x10000, DECOD_E_NOT_FOUND},
        {"bound 0, number 0", 0, 1, 0, 0, DECOD_OK},
        {"marker 0", 0, 0, 3, 0, DECOD_E_NOT_FOUND},
        {"marker 2", 0, 2, 3, 0, DECOD_E_NOT_FOUND},
        {"marker wins over a short bound", 0, 0, 3, 4, DECOD_E_NOT_FOUND},
        {"length wins over the marker", -1, 0, 3, 0, DECOD_E_INVALID_BUFFER},
    };
    for (const Row &row : rows) {
      SCOPED_TRACE(std::string(kind.what) + ": " + row.what);
      const Bytes buf =
          stats(kind, static_cast<uint32_t>(static_cast<int>(kind.minimum) + row.payloadDelta),
                row.marker, row.bound);
      const uint8_t *record = nullptr;
      EXPECT_EQ(kind.locate(buf.data(), row.number, &record), row.rc);
      if (row.rc == DECOD_OK)
        EXPECT_EQ(buf.offsetOf(record), 72u);
      else
        EXPECT_EQ(record, nullptr);
    }
    const uint8_t *record = nullptr;
    EXPECT_EQ(kind.locate(nullptr, 0, &record), DECOD_E_INVALID_BUFFER);
    EXPECT_EQ(record, nullptr);
  }
}

TEST(IscsiStats, EachKindReadsItsOwnBound) {
  // Port bound 5 at buffer offset 72, session-style bound 1 at 74: each kind reads only its own.
  for (const Kind &kind : kKinds) {
    SCOPED_TRACE(kind.what);
    ApiBuffer b;
    b.noise(kind.minimum);
    b.setU16(4, 1).setU16(8, 5).setU16(10, 1);
    const Bytes buf = b.build();
    const uint8_t *record = nullptr;
    EXPECT_EQ(kind.locate(buf.data(), 2, &record),
              kind.boundOffset == 8 ? DECOD_OK : DECOD_E_NOT_FOUND);
  }
}
