// SPDX-License-Identifier: MIT
// Event records: the record count, the time stamp in local time, the device an event concerns
// and the event location selector.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "decod.h"
#include "support/time_zone.hpp"
#include "support/api_buffer.hpp"

using decod::test::ApiBuffer;
using decod::test::Bytes;

namespace {

constexpr uint32_t kUntouched = 0xDEAD;

// Sets the host time zone for the rest of a test and puts UTC back afterwards.
class TimeZone {
 public:
  explicit TimeZone(const char *zone) { set(zone); }
  ~TimeZone() { set("UTC"); }
  TimeZone(const TimeZone &) = delete;
  TimeZone &operator=(const TimeZone &) = delete;

 private:
  static void set(const char *zone) { decod::test::useTimeZone(zone); }
};

}  // namespace

TEST(EventCount, SizeTestThenWholeRecords) {
  struct Row {
    const char *what;
    uint32_t payload;
    uint32_t size;
    uint32_t rc;
    uint32_t count;
  };
  const Row rows[] = {
      {"two records, exact size", 320, 384, DECOD_OK, 2},
      {"two records, one byte short", 320, 383, DECOD_E_SHORT_BUFFER, kUntouched},
      {"two records, larger buffer", 320, 500, DECOD_OK, 2},
      {"161 bytes: not whole records", 161, 225, DECOD_E_INVALID_BUFFER, kUntouched},
      {"161 bytes, one short: the size test comes first", 161, 224, DECOD_E_SHORT_BUFFER,
       kUntouched},
      {"159 bytes", 159, 223, DECOD_E_INVALID_BUFFER, kUntouched},
      {"one record", 160, 224, DECOD_OK, 1},
      {"empty payload", 0, 64, DECOD_OK, 0},
      {"size below the header", 0, 63, DECOD_E_SHORT_BUFFER, kUntouched},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    ApiBuffer b;
    b.noise(row.payload);
    const Bytes buf = b.build(std::max<size_t>(64 + row.payload, row.size));
    uint32_t count = kUntouched;
    EXPECT_EQ(decod_getBufferCountEventInfo(buf.data(), row.size, &count), row.rc);
    EXPECT_EQ(count, row.count);
  }
}

TEST(EventCount, NullBufferAndWrappingSums) {
  uint32_t count = kUntouched;
  EXPECT_EQ(decod_getBufferCountEventInfo(nullptr, 1000, &count), DECOD_E_INVALID_BUFFER);
  EXPECT_EQ(count, kUntouched);
  // 64 + 0xFFFFFFC8 wraps to 8 in 32 bits: the buffer is short, not a bad multiple of 160.
  ApiBuffer b;
  b.declarePayloadLength(0xFFFFFFC8u);
  const Bytes buf = b.build();
  EXPECT_EQ(decod_getBufferCountEventInfo(buf.data(), 0xFFFFFFFFu, &count), DECOD_E_SHORT_BUFFER);
  EXPECT_EQ(count, kUntouched);
  // A buffer too small to hold the payload length field: the size alone makes it short, and the
  // field beyond the buffer's end is not read.
  const Bytes tiny(32, 0x5A);
  EXPECT_EQ(decod_getBufferCountEventInfo(tiny.data(), tiny.size32(), &count),
            DECOD_E_SHORT_BUFFER);
  EXPECT_EQ(count, kUntouched);
}

TEST(EventTimeStamp, LocalDateAndTime) {
  struct Row {
    uint32_t stamp;
    const char *utc;
    const char *newYork;
  };
  const Row rows[] = {
      {0, "Jan 1, 1970 00:00:00", "Dec 31, 1969 19:00:00"},
      {1000000000, "Sep 9, 2001 01:46:40", "Sep 8, 2001 21:46:40"},
      {978307199, "Dec 31, 2000 23:59:59", "Dec 31, 2000 18:59:59"},    // 21 characters
      {1183680000, "Jul 6, 2007 00:00:00", "Jul 5, 2007 20:00:00"},     // daylight saving time
      {1173596399, "Mar 11, 2007 06:59:59", "Mar 11, 2007 01:59:59"},   // last second of EST
      {1173596400, "Mar 11, 2007 07:00:00", "Mar 11, 2007 03:00:00"},   // first second of EDT
      {0x80000000u, "Jan 19, 2038 03:14:08", "Jan 18, 2038 22:14:08"},  // not December 1901
      {0xFFFFFFFFu, "Feb 7, 2106 06:28:15", "Feb 7, 2106 01:28:15"},    // not before 1970
  };
  for (const char *zone : {"UTC", "EST5EDT"}) {
    TimeZone tz(zone);
    for (const Row &row : rows) {
      const char *want = std::strcmp(zone, "UTC") == 0 ? row.utc : row.newYork;
      SCOPED_TRACE(testing::Message() << zone << " " << row.stamp);
      std::vector<char> text(DECOD_ROOM_EVENTTIMESTAMP, '#');
      EXPECT_EQ(decod_getStringEventTimeStamp(text.data(), row.stamp),
                static_cast<int32_t>(std::strlen(want)));
      EXPECT_STREQ(text.data(), want);
    }
  }
}

namespace {

// An event buffer of one record with the given class, device number and event code; every
// other byte is noise.
Bytes eventBuffer(uint16_t eventClass, uint16_t device, uint16_t code) {
  ApiBuffer b;
  const size_t r = b.record(160);
  b.setU16(r + 6, device).setU16(r + 12, code).setU16(r + 14, eventClass);
  return b.build();
}

}  // namespace

TEST(EventDeviceId, TextByEventClass) {
  struct Row {
    uint16_t eventClass;
    uint16_t device;
    uint16_t code;
    const char *text;
  };
  const Row rows[] = {
      {1, 7, 0, "BAT 7"},
      {2, 7, 0, "BBU 7"},
      {3, 7, 6, "LD 7"},
      {4, 7, 0, "Ctrl 7"},
      {5, 7, 0, "Fan 7"},
      {6, 7, 0, "SEP 7"},
      {7, 7, 0, "Port 7"},
      {8, 7, 0, "LD 7"},
      {9, 7, 0, "LD 7"},
      {10, 7, 6, "DA 7"},
      {11, 7, 0, "Subsys"},
      {11, 65535, 0, "Subsys"},
      {12, 7, 0, "DA 7"},
      {13, 7, 0, "PD 7"},
      {14, 7, 0, "PSU 7"},
      {15, 7, 6, "LD 7"},
      {15, 7, 8, "LD 7"},
      {15, 7, 7, "DA 7"},
      {15, 7, 0, "DA 7"},
      {15, 7, 0x0106, "DA 7"},
      {15, 7, 0x0800, "DA 7"},
      {16, 7, 0, "PD 7"},
      {17, 7, 0, "Subsys"},
      {18, 7, 0, "LD 7"},
      {19, 7, 0, "DA 7"},
      {20, 7, 0, "BEPort 7"},
      {21, 7, 0, "LD 7"},
      {22, 7, 0, "LD 7"},
      {23, 7, 0, "LD 7"},
      {24, 7, 0, "SW"},
      {25, 7, 0, "RES"},
      {26, 7, 0, "Blower 7"},
      {27, 3, 0, "0x1B-3"},
      {0, 0, 0, "0x0-0"},
      {0x100, 12, 0, "0x100-12"},
      {0x10A, 1, 0, "0x10A-1"},
      {3, 65535, 0, "LD 65535"},       // the number is unsigned
      {26, 65535, 0, "Blower 65535"},  // 12 characters, the longest names
      {20, 65535, 0, "BEPort 65535"},
      {0xFFFF, 65535, 0, "0xFFFF-65535"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    const Bytes buf = eventBuffer(row.eventClass, row.device, row.code);
    std::vector<char> text(DECOD_ROOM_EVENTDEVICEID, '#');
    EXPECT_EQ(decod_getStringEventDeviceId(text.data(), buf.data() + 64),
              static_cast<int32_t>(std::strlen(row.text)));
    EXPECT_STREQ(text.data(), row.text);
  }
}

TEST(EventLocation, OnlyOneTwoAndFour) {
  for (unsigned type = 0; type <= 255; ++type) {
    SCOPED_TRACE(type);
    const uint32_t rc = decod_validateEventLocation(static_cast<uint8_t>(type));
    const bool valid = type == 1 || type == 2 || type == 4;
    EXPECT_EQ(rc, valid ? uint32_t{DECOD_OK} : uint32_t{0x00020001});
  }
}
