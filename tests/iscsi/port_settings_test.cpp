// SPDX-License-Identifier: MIT
// iSCSI port settings: searching the 16-byte records by the port ID at record offset 2.
#include <gtest/gtest.h>

#include "decod.h"
#include "support/iscsi_buffer.hpp"

using decod::test::Bytes;
using decod::test::CountedLayout;
using decod::test::portIdRecords;

namespace {
constexpr CountedLayout kLayout = {68, 2, 8, 16};
}

TEST(IscsiPortSettings, FindsTheFirstRecordWithThePortId) {
  // Port IDs 3, 1, 3; record 0 also holds a 1 at record offset 0, which is not the port ID.
  auto b = portIdRecords(kLayout, 2, {3, 1, 3});
  b.setU16(8, 1);
  const Bytes buf = b.build();
  uint32_t count = 0;
  ASSERT_EQ(decod_getISCSINumOfPortSettings(buf.data(), &count), DECOD_OK);
  EXPECT_EQ(count, 3u);
  struct Row {
    uint32_t portId;
    uint32_t rc;
    size_t offset;
  };
  const Row rows[] = {
      {3, DECOD_OK, 72},  // the first of the two records with port ID 3
      {1, DECOD_OK, 88},
      {2, DECOD_E_NOT_FOUND, 0},  // records there, none matches: not the "no port" code
      {0x10003, DECOD_E_NOT_FOUND, 0},
      {0x10001, DECOD_E_NOT_FOUND, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.portId);
    const uint8_t *record = nullptr;
    EXPECT_EQ(decod_locateISCSIPortSetting(buf.data(), row.portId, &record), row.rc);
    if (row.rc == DECOD_OK)
      EXPECT_EQ(buf.offsetOf(record), row.offset);
    else
      EXPECT_EQ(record, nullptr);
  }
}
