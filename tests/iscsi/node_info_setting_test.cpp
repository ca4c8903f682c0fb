// SPDX-License-Identifier: MIT
// iSCSI node info settings: 332-byte records behind a 16-byte head, with no count of their own.
#include <gtest/gtest.h>

#include "decod.h"
#include "support/api_buffer.hpp"

using decod::test::ApiBuffer;
using decod::test::Bytes;

// Since these records have no count, the payload length alone decides whether an index is valid,
// and the table walks that limit byte by byte. Each row gets its own buffer filled with noise,
// because only its length matters. A null buffer is tried last.
TEST(IscsiNodeInfoSetting, ARecordIsThereWhenItLiesInThePayload) {
  struct Row {
    const char *what;
    uint32_t payload;
    uint32_t index;
    uint32_t rc;
    size_t offset;
  };
  // Record i needs 16 + 332 x (i + 1) payload bytes: 348 for record 0 and 680 for record 1, which
  // starts at 64 + 16 + 332 = 412. If the product wrapped to 0, the need would shrink to 16 bytes
  // and a huge index would seem to fit.
  const Row rows[] = {
      {"below the minimum", 347, 0, DECOD_E_INVALID_BUFFER, 0},
      {"the minimum holds record 0", 348, 0, DECOD_OK, 80},
      {"... but not record 1", 348, 1, DECOD_E_INVALID_BUFFER, 0},
      {"one byte above the minimum", 349, 0, DECOD_OK, 80},
      {"record 1 one byte short", 679, 1, DECOD_E_INVALID_BUFFER, 0},
      {"record 1 exactly", 680, 1, DECOD_OK, 412},
      {"record 2 not there", 680, 2, DECOD_E_INVALID_BUFFER, 0},
      // 332 x (index + 1) wraps to 0 in 32 bits for these indices.
      {"index 0x3FFFFFFF", 680, 0x3FFFFFFF, DECOD_E_INVALID_BUFFER, 0},
      {"index 0xFFFFFFFF", 680, 0xFFFFFFFF, DECOD_E_INVALID_BUFFER, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    ApiBuffer b;
    b.noise(row.payload);
    const Bytes buf = b.build();
    const uint8_t *record = nullptr;
    EXPECT_EQ(decod_locateISCSINodeInfoSetting(buf.data(), row.index, &record), row.rc);
    if (row.rc == DECOD_OK)
      EXPECT_EQ(buf.offsetOf(record), row.offset);
    else
      EXPECT_EQ(record, nullptr);
  }
  const uint8_t *record = nullptr;
  EXPECT_EQ(decod_locateISCSINodeInfoSetting(nullptr, 0, &record), DECOD_E_INVALID_BUFFER);
  EXPECT_EQ(record, nullptr);
}
