// SPDX-License-Identifier: MIT
// iSCSI port data under its three names: each pair of count and locate behaves the same.
#include <gtest/gtest.h>

#include "decod.h"
#include "support/iscsi_buffer.hpp"

using decod::test::Bytes;
using decod::test::CountedLayout;
using decod::test::countedPayload;
using decod::test::portIdRecords;

namespace {

// Three pairs of count and locate functions are run over the same two buffers and must give
// identical answers. One buffer holds three records with a repeated port ID, the other is long
// enough to be counted but states zero records. The function table drives the loop, so each pair
// meets the same expectations.
constexpr CountedLayout kLayout = {68, 2, 8, 32};

struct Name {
  const char *what;
  uint32_t (*count)(const uint8_t *, uint32_t *);
  uint32_t (*locate)(const uint8_t *, uint32_t, const uint8_t **);
};

const Name kNames[] = {
    {"port data", decod_getISCSINumOfPorts, decod_locateISCSIPortData},
    {"TCP/IP data", decod_getISCSINumOfTcpIpPorts, decod_locateISCSITcpIpData},
    {"TCP/IP settings", decod_getISCSINumOfTcpIpSettings, decod_locateISCSITcpIpSettings},
};

}  // namespace

TEST(IscsiPortData, EveryNameCountsAndSearchesAlike) {
  // Port IDs 3, 1, 3 at record offset 0 of 32-byte records.
  const Bytes buf = portIdRecords(kLayout, 0, {3, 1, 3}).build();
  // 40 is the 8-byte head plus one 32-byte record, so counting succeeds although N is 0.
  const Bytes empty = countedPayload(kLayout, 0, 40).build();  // the count minimum, N = 0
  struct Row {
    uint32_t portId;
    uint32_t rc;
    size_t offset;
  };
  // Port ID 3 is in records 0 and 2, at 72 and 136, and the first is returned. 0x10003 equals 3
  // only in its low 16 bits and must not match.
  const Row rows[] = {
      {3, DECOD_OK, 72},
      {1, DECOD_OK, 104},
      {0, DECOD_E_NOT_FOUND, 0},
      {0x10003, DECOD_E_NOT_FOUND, 0},
  };
  for (const Name &name : kNames) {
    SCOPED_TRACE(name.what);
    uint32_t count = 0;
    EXPECT_EQ(name.count(buf.data(), &count), DECOD_OK);
    EXPECT_EQ(count, 3u);
    for (const Row &row : rows) {
      SCOPED_TRACE(row.portId);
      const uint8_t *record = nullptr;
      EXPECT_EQ(name.locate(buf.data(), row.portId, &record), row.rc);
      if (row.rc == DECOD_OK)
        EXPECT_EQ(buf.offsetOf(record), row.offset);
      else
        EXPECT_EQ(record, nullptr);
    }

    // A nonzero start proves that the count of 0 is really written.
    count = 7;
    EXPECT_EQ(name.count(empty.data(), &count), DECOD_OK);
    EXPECT_EQ(count, 0u);
    const uint8_t *record = nullptr;
    EXPECT_EQ(name.locate(empty.data(), 0, &record), DECOD_E_NOT_FOUND);
    // No buffer is reported differently from a buffer without records. The pointer is still null
    // after both failed calls, so neither stored a record.
    EXPECT_EQ(name.locate(nullptr, 0, &record), DECOD_E_INVALID_BUFFER);
    EXPECT_EQ(record, nullptr);
  }
}
