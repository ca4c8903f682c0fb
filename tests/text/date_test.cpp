// The date text and the local-time conversion under it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "decod.h"
#include "text/calendar.hpp"

TEST(DateText, NamesAndNumbers) {
  struct Row {
    uint8_t month, day;
    uint16_t year;
    const char *text;
  };
  const Row rows[] = {
      {1, 5, 2007, "Jan 5, 2007"},
      {12, 31, 1999, "Dec 31, 1999"},
      {13, 5, 2007, "Month(13) 5, 2007"},
      {0, 1, 7, "Month(0) 1, 0007"},
      {2, 0, 0, "Feb 0, 0000"},
      {255, 255, 65535, "Month(255) 255, 65535"},  // the longest text: 21 characters
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    std::vector<char> text(decod::kDateRoom, '#');
    EXPECT_EQ(decod_getStringDate(text.data(), row.month, row.day, row.year),
              static_cast<int32_t>(std::strlen(row.text)));
    EXPECT_STREQ(text.data(), row.text);
  }
}

TEST(LocalTime, FollowsTheHostTimeZone) {
  std::tm tm{};
  setenv("TZ", "UTC", 1);
  tzset();
  ASSERT_TRUE(decod::toLocalTime(0, tm));
  EXPECT_EQ(tm.tm_year, 70);
  EXPECT_EQ(tm.tm_hour, 0);
  setenv("TZ", "America/New_York", 1);
  tzset();
  ASSERT_TRUE(decod::toLocalTime(0, tm));
  EXPECT_EQ(tm.tm_year, 69);
  EXPECT_EQ(tm.tm_hour, 19);
  ASSERT_TRUE(decod::toLocalTime(1183680000, tm));  // 2007-07-06 00:00 UTC, daylight saving time
  EXPECT_EQ(tm.tm_hour, 20);
  EXPECT_EQ(tm.tm_isdst, 1);
  // Far outside what a calendar year can hold: rejected, not garbage.
  EXPECT_FALSE(decod::toLocalTime(INT64_MAX, tm));
  setenv("TZ", "UTC", 1);
  tzset();
}
