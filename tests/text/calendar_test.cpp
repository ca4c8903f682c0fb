// SPDX-License-Identifier: MIT
// Dates, times and durations: the texts, the local-time conversion under them, and the parsers
// of typed times and dates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "decod.h"
#include "support/time_zone.hpp"
#include "support/text_room.hpp"
#include "text/calendar.hpp"

using decod::test::shownBytes;
using decod::test::writableText;

namespace {

// Puts the process in a time zone for the life of the guard, then back in UTC.
class ZoneGuard {
 public:
  explicit ZoneGuard(const char *zone) { use(zone); }
  ~ZoneGuard() { use("UTC"); }
  ZoneGuard(const ZoneGuard &) = delete;
  ZoneGuard &operator=(const ZoneGuard &) = delete;

 private:
  static void use(const char *zone) { decod::test::useTimeZone(zone); }
};

std::string timeText(int64_t stamp) {
  std::vector<char> text(DECOD_ROOM_TIME, '#');
  const int32_t n = decod_getStringTime(text.data(), stamp);
  EXPECT_EQ(n, static_cast<int32_t>(std::strlen(text.data())));
  return text.data();
}

}  // namespace

TEST(DateText, NamesAndNumbers) {
  struct Row {
    uint8_t month, day;
    uint16_t year;
    const char *text;
  };
  const Row rows[] = {
      {1, 5, 2007, "Jan 5, 2007"},
      // Every month name, the table the event time stamps share.
      {2, 1, 2000, "Feb 1, 2000"},
      {3, 2, 2000, "Mar 2, 2000"},
      {4, 3, 2000, "Apr 3, 2000"},
      {5, 4, 2000, "May 4, 2000"},
      {6, 5, 2000, "Jun 5, 2000"},
      {7, 6, 2000, "Jul 6, 2000"},
      {8, 7, 2000, "Aug 7, 2000"},
      {9, 8, 2000, "Sep 8, 2000"},
      {10, 9, 2000, "Oct 9, 2000"},
      {11, 10, 2000, "Nov 10, 2000"},
      {12, 31, 1999, "Dec 31, 1999"},
      {13, 5, 2007, "Month(13) 5, 2007"},
      {0, 1, 7, "Month(0) 1, 0007"},
      {2, 0, 0, "Feb 0, 0000"},
      {255, 255, 65535, "Month(255) 255, 65535"},  // the longest text: 21 characters
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    std::vector<char> text(DECOD_ROOM_DATE, '#');
    EXPECT_EQ(decod_getStringDate(text.data(), row.month, row.day, row.year),
              static_cast<int32_t>(std::strlen(row.text)));
    EXPECT_STREQ(text.data(), row.text);
  }
}

TEST(LocalTime, FollowsTheHostTimeZone) {
  std::tm tm{};
  {
    ZoneGuard zone("UTC");
    ASSERT_TRUE(decod::toLocalTime(0, tm));
    EXPECT_EQ(tm.tm_year, 70);
    EXPECT_EQ(tm.tm_hour, 0);
  }
  ZoneGuard zone("EST5EDT");
  ASSERT_TRUE(decod::toLocalTime(0, tm));
  EXPECT_EQ(tm.tm_year, 69);
  EXPECT_EQ(tm.tm_hour, 19);
  ASSERT_TRUE(decod::toLocalTime(1183680000, tm));  // 2007-07-06 00:00 UTC, daylight saving time
  EXPECT_EQ(tm.tm_hour, 20);
  EXPECT_EQ(tm.tm_isdst, 1);
  // Far outside what a calendar year can hold: rejected, not garbage.
  EXPECT_FALSE(decod::toLocalTime(INT64_MAX, tm));
}

TEST(TimeText, LocalTimeThenDate) {
  struct Row {
    const char *zone;
    int64_t stamp;
    const char *text;
  };
  const Row rows[] = {
      {"UTC", 0, "00:00:00 Jan 1, 1970"},
      {"UTC", 1183680000, "00:00:00 Jul 6, 2007"},
      {"UTC", 1167609599, "23:59:59 Dec 31, 2006"},  // 21 characters: the whole room
      {"EST5EDT", 0, "19:00:00 Dec 31, 1969"},
      {"EST5EDT", 1167609600, "19:00:00 Dec 31, 2006"},  // winter: UTC-5
      {"EST5EDT", 1183680000, "20:00:00 Jul 5, 2007"},   // summer: UTC-4
      // Years the room cannot hold, and stamps the conversion rejects, write the fixed text.
      {"UTC", -62167219201, "Invalid time stamp"},
      {"UTC", 253402300800, "Invalid time stamp"},
      {"EST5EDT", 253402318800, "Invalid time stamp"},
      {"UTC", INT64_MAX, "Invalid time stamp"},
      {"UTC", INT64_MIN, "Invalid time stamp"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(std::string(row.zone) + " " + std::to_string(row.stamp));
    ZoneGuard zone(row.zone);
    EXPECT_EQ(timeText(row.stamp), row.text);
  }
}

TEST(TimeText, BeforeNineteenSeventyAndUpToYear9999) {
  // Every four-digit year is shown, down to year 0 and up to 9999, where the platform's
  // conversion reaches them. The Windows C runtime's covers 1970 to about 3000 only: there these
  // stamps are ones "the conversion rejects" and write the fixed text, which the rows above hold.
  std::tm probe{};
  if (!decod::toLocalTime(-1, probe) || !decod::toLocalTime(253402300799, probe))
    GTEST_SKIP() << "this platform's local-time conversion rejects stamps before 1970 or after "
                    "year 3000, so the texts of years 0..1969 and 3001..9999 cannot be shown";
  struct Row {
    const char *zone;
    int64_t stamp;
    const char *text;
  };
  const Row rows[] = {
      {"UTC", -1, "23:59:59 Dec 31, 1969"},
      {"UTC", -62167219200, "00:00:00 Jan 1, 0000"},
      {"UTC", 253402300799, "23:59:59 Dec 31, 9999"},
      {"EST5EDT", 253402318799, "23:59:59 Dec 31, 9999"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(std::string(row.zone) + " " + std::to_string(row.stamp));
    ZoneGuard zone(row.zone);
    EXPECT_EQ(timeText(row.stamp), row.text);
  }
}

TEST(TimeText, YearsPastFourDigitsWriteTheFixedText) {
  // Stamps whose local year runs to many digits, where the conversion still accepts them.
  ZoneGuard zone("UTC");
  for (int64_t stamp = 253402300800; stamp > 0 && stamp < INT64_MAX / 4; stamp *= 3) {
    SCOPED_TRACE(stamp);
    EXPECT_EQ(timeText(stamp), "Invalid time stamp");
  }
}

TEST(TimeText, ManyThreadsAtOnce) {
  // Each thread writes its own buffers; every text must come out whole and right.
  ZoneGuard zone("EST5EDT");
  struct Row {
    int64_t stamp;
    const char *time;
    uint8_t month, day;
    uint16_t year;
    const char *date;
  };
  const Row rows[] = {
      {0, "19:00:00 Dec 31, 1969", 1, 5, 2007, "Jan 5, 2007"},
      {1183680000, "20:00:00 Jul 5, 2007", 12, 31, 1999, "Dec 31, 1999"},
      {1167609600, "19:00:00 Dec 31, 2006", 13, 5, 2007, "Month(13) 5, 2007"},
      {INT64_MAX, "Invalid time stamp", 2, 29, 2008, "Feb 29, 2008"},
  };
  constexpr int kThreads = 8;
  constexpr int kRounds = 2000;
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::vector<char> time(DECOD_ROOM_TIME);
      std::vector<char> date(DECOD_ROOM_DATE);
      for (int i = 0; i < kRounds; ++i) {
        const Row &row = rows[(t + i) % 4];
        decod_getStringTime(time.data(), row.stamp);
        decod_getStringDate(date.data(), row.month, row.day, row.year);
        if (std::strcmp(time.data(), row.time) != 0 || std::strcmp(date.data(), row.date) != 0)
          ++wrong[t];
      }
    });
  }
  for (std::thread &thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

TEST(TimePeriodText, HoursMinutesSeconds) {
  struct Row {
    uint32_t duration;
    const char *text;
  };
  const Row rows[] = {
      {0, "0 sec"},
      {1, "1 sec"},
      {59, "59 sec"},
      {60, "1 min"},
      {61, "1 min 1 sec"},
      {3599, "59 min 59 sec"},
      {3600, "1 hr"},
      {3601, "1 hr 1 sec"},
      {3660, "1 hr 1 min"},
      {3661, "1 hr 1 min 1 sec"},
      {90061, "25 hr 1 min 1 sec"},              // no day unit
      {UINT32_MAX, "1193046 hr 28 min 15 sec"},  // the longest text: 24 characters
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    std::vector<char> text(DECOD_ROOM_TIMEPERIOD, '#');
    decod_getStringTimePeriod(text.data(), row.duration);
    EXPECT_STREQ(text.data(), row.text);
  }
}

namespace {
constexpr int32_t kPartUntouched = -7777;
}  // namespace

TEST(TimeParse, PartsRangesAndConsumedColons) {
  struct Row {
    const char *typed;
    uint32_t rc;
    int32_t hour, minute, second;  // kPartUntouched where nothing may be stored
    const char *left;              // the text after the call, zero bytes as '|'
  };
  constexpr int32_t U = kPartUntouched;
  const Row rows[] = {
      {"23:59:60", DECOD_OK, 23, 59, 60, "23|59|60|"},  // a leap second
      {"00:00:00", DECOD_OK, 0, 0, 0, "00|00|00|"},
      {"123:45:00", DECOD_OK, 12, 45, 0, "123|45|00|"},  // only two characters are read
      {"12:30:45pm", DECOD_OK, 12, 30, 45, "12|30|45pm|"},
      {" 7:+5: 9", DECOD_OK, 7, 5, 9, " 7|+5| 9|"},  // white space, then a sign within the width
      {"1x:2:3", DECOD_OK, 1, 2, 3, "1x|2|3|"},
      {"+12:30:00", DECOD_OK, 1, 30, 0, "+12|30|00|"},  // the sign takes one of the two characters
      {"24:00:00", DECOD_E_INVALID_TIME, U, U, U, "24|00:00|"},
      {"-1:00:00", DECOD_E_INVALID_TIME, U, U, U, "-1|00:00|"},
      {":30:00", DECOD_E_INVALID_TIME, U, U, U, "|30:00|"},
      {"+:30:00", DECOD_E_INVALID_TIME, U, U, U, "+|30:00|"},
      {"1230", DECOD_E_INVALID_TIME, U, U, U, "1230|"},
      {"12:30", DECOD_E_INVALID_TIME, 12, U, U, "12|30|"},
      {"12:60:00", DECOD_E_INVALID_TIME, 12, U, U, "12|60|00|"},
      {"12::00", DECOD_E_INVALID_TIME, 12, U, U, "12||00|"},
      {"12:30:61", DECOD_E_INVALID_TIME, 12, 30, U, "12|30|61|"},
      {"12:30:", DECOD_E_INVALID_TIME, 12, 30, U, "12|30||"},
      {"12:30:-1", DECOD_E_INVALID_TIME, 12, 30, U, "12|30|-1|"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.typed);
    std::vector<char> text = writableText(row.typed);
    int32_t hour = U, minute = U, second = U;
    EXPECT_EQ(decod_retrieveTime(text.data(), &hour, &minute, &second), row.rc);
    EXPECT_EQ(hour, row.hour);
    EXPECT_EQ(minute, row.minute);
    EXPECT_EQ(second, row.second);
    EXPECT_EQ(shownBytes(text), row.left);
  }
}

TEST(DateParse, PartsRangesAndConsumedSlashes) {
  struct Row {
    const char *typed;
    uint32_t rc;
    int32_t year, month, day;  // kPartUntouched where nothing may be stored
    const char *left;          // the text after the call, zero bytes as '|'
  };
  constexpr int32_t U = kPartUntouched;
  const Row rows[] = {
      {"2007/01/05", DECOD_OK, 107, 0, 5, "2007|01|05|"},
      {"1899/12/31", DECOD_OK, -1, 11, 31, "1899|12|31|"},
      {"2007/02/31", DECOD_OK, 107, 1, 31, "2007|02|31|"},  // the day is not matched to the month
      {"12345/1/2", DECOD_OK, -666, 0, 2, "12345|1|2|"},    // four characters of year: 1234
      {" 07/+1/ 9", DECOD_OK, -1893, 0, 9, " 07|+1| 9|"},
      {"-200/6/15", DECOD_OK, -2100, 5, 15, "-200|6|15|"},    // the year has no range
      {"+2007/6/15", DECOD_OK, -1700, 5, 15, "+2007|6|15|"},  // the sign is one of four characters
      {"2007/13/01", DECOD_E_INVALID_DATE, 107, U, U, "2007|13|01|"},
      {"2007/00/05", DECOD_E_INVALID_DATE, 107, U, U, "2007|00|05|"},  // month 0 is no month
      {"2007/-1/05", DECOD_E_INVALID_DATE, 107, U, U, "2007|-1|05|"},
      {"2007//05", DECOD_E_INVALID_DATE, 107, U, U, "2007||05|"},
      {"2007/01/32", DECOD_E_INVALID_DATE, 107, 0, U, "2007|01|32|"},
      {"2007/01/00", DECOD_E_INVALID_DATE, 107, 0, U, "2007|01|00|"},  // day 0 is no day
      {"2007/01/", DECOD_E_INVALID_DATE, 107, 0, U, "2007|01||"},
      {"2007/1", DECOD_E_INVALID_DATE, 107, U, U, "2007|1|"},
      {"/01/05", DECOD_E_INVALID_DATE, U, U, U, "|01/05|"},
      {"20070105", DECOD_E_INVALID_DATE, U, U, U, "20070105|"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.typed);
    std::vector<char> text = writableText(row.typed);
    int32_t year = U, month = U, day = U;
    EXPECT_EQ(decod_retrieveDate(text.data(), &year, &month, &day), row.rc);
    EXPECT_EQ(year, row.year);
    EXPECT_EQ(month, row.month);
    EXPECT_EQ(day, row.day);
    EXPECT_EQ(shownBytes(text), row.left);
  }
}
