// SPDX-License-Identifier: MIT
// iSCSI sessions: 448-byte records from buffer offset 72, located by index from 0.
#include <gtest/gtest.h>

#include "decod.h"
#include "support/iscsi_buffer.hpp"

using decod::test::Bytes;
using decod::test::countedPayload;

// Runs one lookup per table row against a single buffer of three records and compares the code and
// the address handed back; on a miss the record pointer must still be null.
TEST(IscsiSessions, IndexFromZero) {
  const Bytes buf = countedPayload({70, 2, 8, 448}, 3, 8 + 3 * 448).build();
  struct Row {
    uint32_t index;
    uint32_t rc;
    size_t offset;
  };
  // Index 2 lands at 72 + 2 * 448 = 968; 0xFFFFFFFF plus one would wrap to 0.
  const Row rows[] = {
      {0, DECOD_OK, 72},
      {1, DECOD_OK, 520},
      {2, DECOD_OK, 968},
      {3, DECOD_E_NOT_FOUND, 0},
      {0xFFFFFFFF, DECOD_E_NOT_FOUND, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.index);
    const uint8_t *record = nullptr;
    EXPECT_EQ(decod_locateISCSISessionData(buf.data(), row.index, &record), row.rc);
    if (row.rc == DECOD_OK)
      EXPECT_EQ(buf.offsetOf(record), row.offset);
    else
      EXPECT_EQ(record, nullptr);
  }
}
