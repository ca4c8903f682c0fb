// SPDX-License-Identifier: MIT
// The missing drive count: an 8-byte head with the count at payload offset 2, then 248-byte
// records, in a payload of at least 256 bytes.
#include <gtest/gtest.h>

#include <cstdint>

#include "decod.h"
#include "support/api_buffer.hpp"

using decod::test::ApiBuffer;
using decod::test::Bytes;

TEST(MissingDrives, CountOrZero) {
  struct Row {
    const char *what;
    uint32_t payload;
    uint16_t n;
    uint32_t expected;
  };
  const Row rows[] = {
      {"no records", 256, 0, 0},
      {"255 bytes: too short whatever N says", 255, 0, 0},
      {"255 bytes with N = 1", 255, 1, 0},
      {"one record fills 256 bytes", 256, 1, 1},
      {"two records need 504: 503", 503, 2, 0},
      {"two records need 504: 504", 504, 2, 2},
      {"two records, 505", 505, 2, 2},
      {"N beyond the payload", 1000, 0xFFFF, 0},
      {"N is read as 16 bits", 8 + 248u * 0x0101, 0x0101, 0x0101},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    ApiBuffer b;
    b.noise(row.payload).setU16(2, row.n);
    const Bytes buf = b.build();
    EXPECT_EQ(decod_getNumOfMissingPD(buf.data()), row.expected);
  }
  EXPECT_EQ(decod_getNumOfMissingPD(nullptr), 0u);
  // Payloads that end before N or inside it: the length test comes before N is read, so nothing
  // past the payload is touched.
  for (uint32_t payload : {0u, 2u, 3u}) {
    SCOPED_TRACE(payload);
    ApiBuffer b;
    b.fill(payload, 0x01);
    const Bytes buf = b.build();
    EXPECT_EQ(decod_getNumOfMissingPD(buf.data()), 0u);
  }
}
