// SPDX-License-Identifier: MIT
// Texts of iSCSI node status, digest method, session state and device type; the session ISID.
#include <gtest/gtest.h>

#include <vector>

#include "decod.h"
#include "support/api_buffer.hpp"

using decod::test::block;
using decod::test::Bytes;

// Checks fixed texts chosen from numeric codes, then the text form of a six-byte ISID. The code
// tests pair each accepted value with neighbours and with values whose upper bits are set, which
// pins how much of the argument takes part in the choice.
TEST(IscsiTexts, CodesShownAsText) {
  EXPECT_STREQ(decod_getStringISCSINodeStatus(1), "Up");
  EXPECT_STREQ(decod_getStringISCSINodeStatus(3), "Up");
  EXPECT_STREQ(decod_getStringISCSINodeStatus(0), "Down");
  EXPECT_STREQ(decod_getStringISCSINodeStatus(2), "Down");
  EXPECT_STREQ(decod_getStringISCSINodeStatus(0xFFFFFFFE), "Down");  // only bit 0 counts

  EXPECT_STREQ(decod_getStringISCSIPortDigestMethod(1), "CRC-32");
  EXPECT_STREQ(decod_getStringISCSIPortDigestMethod(0), "None");
  EXPECT_STREQ(decod_getStringISCSIPortDigestMethod(2), "None");
  // 0xFF has bit 0 set and still gives "None": the whole value must equal 1, unlike the node
  // status above.
  EXPECT_STREQ(decod_getStringISCSIPortDigestMethod(0xFF), "None");

  EXPECT_STREQ(decod_getStringISCSISessionState(4), "Active");
  EXPECT_STREQ(decod_getStringISCSISessionState(3), "Failed");
  EXPECT_STREQ(decod_getStringISCSISessionState(5), "Failed");
  EXPECT_STREQ(decod_getStringISCSISessionState(0x104), "Failed");  // all 32 bits count

  EXPECT_STREQ(decod_getStringISCSISessionDeviceType(1), "Initiator");
  EXPECT_STREQ(decod_getStringISCSISessionDeviceType(2), "Target");
  EXPECT_STREQ(decod_getStringISCSISessionDeviceType(0), "Unknown");
  EXPECT_STREQ(decod_getStringISCSISessionDeviceType(3), "Unknown");
  // The low 16 bits of 0x10001 are 1, so a comparison on those alone would answer "Initiator".
  EXPECT_STREQ(decod_getStringISCSISessionDeviceType(0x10001), "Unknown");
}

// Each byte becomes two digits in buffer order with leading zeros kept, so 0x02 gives "02". The
// returned 12 leaves out the terminator.
TEST(IscsiTexts, IsidIsTwelveLowercaseDigits) {
  struct Row {
    Bytes isid;
    const char *text;
  };
  const Row rows[] = {
      {block({0x00, 0x02, 0x3D, 0x00, 0x00, 0x01}), "00023d000001"},
      {block({0xAB, 0xCD, 0xEF, 0x10, 0x9A, 0xFF}), "abcdef109aff"},
      {block({0, 0, 0, 0, 0, 0}), "000000000000"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    // Filled with '#' rather than zeros, so the comparison below holds only if the call writes the
    // terminator itself.
    std::vector<char> text(DECOD_ROOM_ISCSISESSIONISID, '#');  // exactly the room the text needs
    EXPECT_EQ(decod_getStringISCSISessionISID(text.data(), row.isid.data()), 12);
    EXPECT_STREQ(text.data(), row.text);
  }
}
