// SPDX-License-Identifier: MIT
// iSCSI iSNS records: 312 bytes each from buffer offset 72, the port ID at record offset 0.
#include <gtest/gtest.h>

#include "decod.h"
#include "support/iscsi_buffer.hpp"

using decod::test::Bytes;
using decod::test::CountedLayout;
using decod::test::countedPayload;
using decod::test::portIdRecords;

namespace {
// Port ID search over iSNS records is tested for duplicates, absent IDs and a payload too short to
// count. Both tests build their buffers from this layout, whose 8-byte head puts record 0 at 64 +
// 8 = 72.
constexpr CountedLayout kLayout = {68, 2, 8, 312};
}

TEST(IscsiIsns, FindsTheFirstRecordWithThePortId) {
  const Bytes buf = portIdRecords(kLayout, 0, {7, 2, 7}).build();
  struct Row {
    uint32_t portId;
    uint32_t rc;
    size_t offset;
  };
  // Port ID 7 is in records 0 and 2, and the earlier one must win. 0x10002 has 2 in its low 16
  // bits, so a truncated comparison would wrongly find the record at 72 + 312 = 384.
  const Row rows[] = {
      {7, DECOD_OK, 72},
      {2, DECOD_OK, 384},
      {3, DECOD_E_NOT_FOUND, 0},
      {0x10002, DECOD_E_NOT_FOUND, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.portId);
    const uint8_t *record = nullptr;
    EXPECT_EQ(decod_locateISCSIISNSData(buf.data(), row.portId, &record), row.rc);
    if (row.rc == DECOD_OK)
      EXPECT_EQ(buf.offsetOf(record), row.offset);
    else
      EXPECT_EQ(record, nullptr);
  }
}

TEST(IscsiIsns, TooShortToCountIsNotFoundWhateverN) {
  // 319 is one byte less than head plus one record, 8 + 312. The count reports an invalid buffer
  // and writes 0, yet the locate answers "not found" for the same buffer.
  for (uint32_t n : {0u, 1u, 2u, 0xFFFFu}) {
    SCOPED_TRACE(n);
    const Bytes buf = countedPayload(kLayout, n, 319).build();
    uint32_t count = 9;
    EXPECT_EQ(decod_getISCSINumOfISNSPort(buf.data(), &count), DECOD_E_INVALID_BUFFER);
    EXPECT_EQ(count, 0u);
    const uint8_t *record = nullptr;
    EXPECT_EQ(decod_locateISCSIISNSData(buf.data(), 0, &record), DECOD_E_NOT_FOUND);
  }
}
