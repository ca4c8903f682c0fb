// SPDX-License-Identifier: MIT
// World-wide names, MAC and IPv4 addresses, firmware revisions, and dotted IPv4 text read back.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "decod.h"
#include "support/api_buffer.hpp"
#include "support/text_room.hpp"

using decod::test::block;
using decod::test::Bytes;
using decod::test::shownBytes;
using decod::test::writableText;

// The two calls report differently: the name returns its text length, 16 digits and 3 hyphens
// making 19, while the MAC address returns a result code.
TEST(IdentifierText, WorldWideNameAndMacAddress) {
  const Bytes wwn = block({0x20, 0x00, 0x00, 0x0A, 0xBC, 0xDE, 0xF0, 0x01});
  // The '#' filling leaves no zero byte in the room, so the string comparison holds only if the
  // call writes the terminating zero itself.
  std::vector<char> wwnText(DECOD_ROOM_WWN, '#');
  EXPECT_EQ(decod_getStringWWN(wwnText.data(), wwn.data()), 19);
  EXPECT_STREQ(wwnText.data(),
               "2000-000a-bcde-f001");  // lower case, a hyphen after every second byte

  const Bytes mac = block({0x00, 0x1B, 0xac, 0x0F, 0xFF, 0x01});
  std::vector<char> macText(DECOD_ROOM_MACADDRESS, '#');
  EXPECT_EQ(decod_getStringMACAddress(macText.data(), mac.data()), DECOD_OK);
  EXPECT_STREQ(macText.data(), "00:1B:AC:0F:FF:01");  // upper case, colons
}

TEST(IdentifierText, FirmwareRevision) {
  struct Row {
    uint8_t major, minor, build, patch;
    const char *text;
  };
  // Minor and patch are padded to two digits and build to four, while major is not padded. These
  // are minimum widths: 255 as minor keeps its three digits, and as build it becomes 0255.
  const Row rows[] = {
      {1, 2, 3, 4, "1.02.0003.04"},
      {0, 0, 0, 0, "0.00.0000.00"},
      {10, 11, 123, 99, "10.11.0123.99"},
      {255, 255, 255, 255, "255.255.0255.255"},  // the longest text: 16 characters
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    std::vector<char> text(DECOD_ROOM_FWREVISION, '#');
    EXPECT_EQ(decod_getStringFwRevision(text.data(), row.major, row.minor, row.build, row.patch),
              static_cast<int32_t>(std::strlen(row.text)));
    EXPECT_STREQ(text.data(), row.text);
  }
}

TEST(IdentifierText, IPAddressByType) {
  struct Row {
    uint8_t type;
    std::array<uint8_t, 4> address;
    uint32_t rc;
    const char *room;  // all 16 bytes after the call; '#' untouched
  };
  // A refused type leaves the room as it was, without even a terminating zero. Type 6 has a result
  // code of its own, apart from the other refused types.
  const Row rows[] = {
      {4, {192, 168, 1, 44}, DECOD_OK, "192.168.1.44|###"},
      {4, {255, 255, 255, 255}, DECOD_OK, "255.255.255.255|"},  // the longest text
      {4, {0, 0, 0, 0}, DECOD_OK, "0.0.0.0|########"},
      {6, {1, 2, 3, 4}, DECOD_E_NOT_SUPPORTED, "################"},
      {0, {1, 2, 3, 4}, DECOD_E_INVALID_TYPE, "################"},
      {5, {1, 2, 3, 4}, DECOD_E_INVALID_TYPE, "################"},
      {255, {1, 2, 3, 4}, DECOD_E_INVALID_TYPE, "################"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.room);
    const Bytes address(row.address.data(), row.address.size());
    std::vector<char> text(DECOD_ROOM_IPADDRESS, '#');
    EXPECT_EQ(decod_getStringIPAddress(text.data(), row.type, address.data()), row.rc);
    EXPECT_EQ(shownBytes(text), row.room);
  }
}

// The parser works inside the caller's text and overwrites points with zero bytes, so the text is
// changed even when the result is an error.
TEST(IPAddressParse, PointsAreConsumedNumbersTakenModulo256) {
  constexpr uint8_t kUntouched = 0xEE;
  struct Row {
    const char *typed;
    uint8_t type;
    uint32_t rc;
    std::array<uint8_t, 4> address;  // kUntouched where nothing may be stored
    const char *left;                // the text after the call, zero bytes as '|'
  };
  // One of the first three numbers is stored only once a point has been found behind it: "10.0.0"
  // stores 10 and 0 but not its last 0. The point is consumed before the number is judged, so
  // "1..3.4" loses two points and stops at the empty second number. Modulo 256, 300 becomes 44 and
  // -1 becomes 255. The rows with a type other than 4 show that the type is checked before the
  // text is touched.
  const Row rows[] = {
      {"192.168.1.300", 4, DECOD_OK, {192, 168, 1, 44}, "192|168|1|300|"},
      {"10.0.0.1", 4, DECOD_OK, {10, 0, 0, 1}, "10|0|0|1|"},
      {"1.2.3.4.5", 4, DECOD_OK, {1, 2, 3, 4}, "1|2|3|4|5|"},  // a fourth point is consumed too
      {"1.2.3.4x", 4, DECOD_OK, {1, 2, 3, 4}, "1|2|3|4x|"},
      {" 1.+2.-1.256", 4, DECOD_OK, {1, 2, 255, 0}, " 1|+2|-1|256|"},
      // Long digit runs still count modulo 256: 10^20 is a multiple of 256.
      {"1.2.3.100000000000000000007", 4, DECOD_OK, {1, 2, 3, 7}, "1|2|3|100000000000000000007|"},
      {"10.0.0", 4, DECOD_E_INVALID_IP_ADDRESS, {10, 0, kUntouched, kUntouched}, "10|0|0|"},
      {"1.2.3.", 4, DECOD_E_INVALID_IP_ADDRESS, {1, 2, 3, kUntouched}, "1|2|3||"},
      {"1..3.4", 4, DECOD_E_INVALID_IP_ADDRESS, {1, kUntouched, kUntouched, kUntouched}, "1||3.4|"},
      {"a.b.c.d",
       4,
       DECOD_E_INVALID_IP_ADDRESS,
       {kUntouched, kUntouched, kUntouched, kUntouched},
       "a|b.c.d|"},
      {"1234",
       4,
       DECOD_E_INVALID_IP_ADDRESS,
       {kUntouched, kUntouched, kUntouched, kUntouched},
       "1234|"},
      {"", 4, DECOD_E_INVALID_IP_ADDRESS, {kUntouched, kUntouched, kUntouched, kUntouched}, "|"},
      {"1.2.3.4",
       6,
       DECOD_E_NOT_SUPPORTED,
       {kUntouched, kUntouched, kUntouched, kUntouched},
       "1.2.3.4|"},
      {"1.2.3.4",
       0,
       DECOD_E_NOT_SUPPORTED,
       {kUntouched, kUntouched, kUntouched, kUntouched},
       "1.2.3.4|"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.typed);
    // The text is built anew for each row and is not const, since the call writes into it.
    std::vector<char> text = writableText(row.typed);
    Bytes address(4, kUntouched);
    EXPECT_EQ(decod_retrieveIPAddress(text.data(), row.type, address.data()), row.rc);
    // The address is compared on failure as well, because numbers read before the fault stay
    // stored.
    EXPECT_EQ(std::vector<uint8_t>(address.data(), address.data() + 4),
              std::vector<uint8_t>(row.address.begin(), row.address.end()));
    EXPECT_EQ(shownBytes(text), row.left);
  }
}
