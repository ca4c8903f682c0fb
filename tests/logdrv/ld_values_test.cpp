// SPDX-License-Identifier: MIT
// Logical drive values: supported stripe sizes, the serial number text, the user name copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decod.h"
#include "support/api_buffer.hpp"

using decod::test::Bytes;

// The rejected values include the neighbouring powers of two, 8 and 16384, and values inside the
// range that are not powers of two, such as 48 and 1000. So neither a range check nor a
// power-of-two check alone would pass.
TEST(StripeSize, PowersOfTwoFrom16To8192) {
  for (uint32_t size : {16u, 32u, 64u, 128u, 256u, 512u, 1024u, 2048u, 4096u, 8192u})
    EXPECT_EQ(decod_isSupportedStripeSize(size), 1) << size;
  // The whole 32-bit value counts: 0x10010 is not 16.
  for (uint32_t size :
       {0u, 1u, 8u, 15u, 17u, 48u, 1000u, 16384u, 0x10010u, 0x80000000u, 0xFFFFFFFFu})
    EXPECT_EQ(decod_isSupportedStripeSize(size), 0) << size;
}

TEST(LogDrvSerialNo, DecimalBytesLastFirst) {
  struct Row {
    const char *what;
    std::vector<uint8_t> bytes;  // byte 0 first
    const char *expected;
  };
  // The mixed serial puts different digit counts at both ends: bytes 0, 1 and 2 are 1, 0 and 255,
  // bytes 3 to 18 are 9, and byte 19 is 42. Read from byte 19 down, that gives 42, sixteen nines,
  // 255, 0 and 1.
  std::vector<uint8_t> counting(20), zeros(20, 0), full(20, 255), mixed(20, 9);
  for (int i = 0; i < 20; ++i) counting[i] = static_cast<uint8_t>(i + 1);
  mixed[0] = 1;
  mixed[1] = 0;
  mixed[2] = 255;
  mixed[19] = 42;
  const Row rows[] = {
      {"1 to 20", counting, "2019181716151413121110987654321"},
      {"twenty zeros", zeros, "00000000000000000000"},
      {"the longest text, 60 characters", full,
       "255255255255255255255255255255255255255255255255255255255255"},
      {"no leading zeros, no separators", mixed,
       "42"
       "9999999999999999"
       "255"
       "0"
       "1"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    const Bytes serial(row.bytes.data(), row.bytes.size());
    std::vector<char> text(DECOD_ROOM_LOGDRVSERIALNO, 'x');
    const int32_t n = decod_getStringLogDrvSerialNo(text.data(), serial.data());
    EXPECT_STREQ(text.data(), row.expected);
    // The return value is the length of the text without its terminator, so it varies with the
    // digits: 20 for all zeros, 60 for all 255.
    EXPECT_EQ(n, static_cast<int32_t>(std::string(row.expected).size()));
  }
}

TEST(LogDrvUserName, CopiesAtMost32AndTellsACut) {
  struct Row {
    size_t length;
    int32_t rc;
  };
  // A name of exactly 32 characters is complete and returns 32. From 33 on the result is -1,
  // although the first 32 characters are still copied.
  const Row rows[] = {{0, 0}, {1, 1}, {31, 31}, {32, 32}, {33, -1}, {40, -1}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.length);
    std::string name;
    // The letters run from A to Z and start over at index 26, so a copy that is shifted or drops a
    // character differs from the source.
    for (size_t i = 0; i < row.length; ++i) name += static_cast<char>('A' + i % 26);
    std::vector<char> text(DECOD_ROOM_LOGDRVUSERNAME, 'x');
    EXPECT_EQ(decod_getStringLogDrvUserName(text.data(), name.c_str()), row.rc);
    EXPECT_EQ(std::string(text.data()), name.substr(0, 32));
    // For short names this is a second terminator: with length 1 the text ends at index 1, yet
    // index 32 must no longer hold the 'x' fill.
    EXPECT_EQ(text[32], '\0');  // stored whatever was copied
  }
}

TEST(LogDrvUserName, ReadsNoFurtherThanItNeeds) {
  // A 33-character name without a terminator: the 33rd character tells the cut.
  const std::string name(33, 'n');
  // The source holds exactly 33 bytes and no zero, so looking for the end of the name with an
  // unbounded strlen would run past it.
  const Bytes source(reinterpret_cast<const uint8_t *>(name.data()), name.size());
  std::vector<char> text(DECOD_ROOM_LOGDRVUSERNAME, 'x');
  EXPECT_EQ(
      decod_getStringLogDrvUserName(text.data(), reinterpret_cast<const char *>(source.data())),
      -1);
  EXPECT_EQ(std::string(text.data()), std::string(32, 'n'));
}
