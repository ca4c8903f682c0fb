// SPDX-License-Identifier: MIT
// iSCSI SLP records: 24 bytes each from buffer offset 70, the port ID at record offset 6.
#include <gtest/gtest.h>

#include "decod.h"
#include "support/iscsi_buffer.hpp"

using decod::test::Bytes;
using decod::test::CountedLayout;
using decod::test::portIdRecords;

TEST(IscsiSlp, RecordsStandRightBehindTheCount) {
  constexpr CountedLayout kLayout = {68, 2, 6, 24};
  auto b = portIdRecords(kLayout, 6, {5, 9, 9});
  b.setU16(6 + 24, 5);  // record 1 holds a 5 at record offset 0: not its port ID
  const Bytes buf = b.build();
  ASSERT_EQ(buf[100], 9);  // record 1 begins at buffer offset 94, its port ID at 100
  struct Row {
    uint32_t portId;
    uint32_t rc;
    size_t offset;
  };
  const Row rows[] = {
      {5, DECOD_OK, 70},
      {9, DECOD_OK, 94},
      {6, DECOD_E_NOT_FOUND, 0},
      {0x10009, DECOD_E_NOT_FOUND, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.portId);
    const uint8_t *record = nullptr;
    EXPECT_EQ(decod_locateISCSISLPData(buf.data(), row.portId, &record), row.rc);
    if (row.rc == DECOD_OK)
      EXPECT_EQ(buf.offsetOf(record), row.offset);
    else
      EXPECT_EQ(record, nullptr);
  }
}
