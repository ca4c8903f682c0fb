// SPDX-License-Identifier: MIT
// The texts and parsers of dates, times and durations (local time comes from local_time.cpp).
#include "text/calendar.hpp"

#include <cstdio>
#include <cstring>
#include <limits>

#include "decod.h"
#include "text/scan.hpp"

namespace decod {

namespace {

// "hh:mm:ss " and the longest date with a four-digit year, "Dec 31, 9999": 21 characters.
constexpr size_t kTimeRoom = DECOD_ROOM_TIME;
// "1193046 hr 28 min 15 sec" for the longest duration, 2^32 - 1 seconds: 24 characters.
constexpr size_t kTimePeriodRoom = DECOD_ROOM_TIMEPERIOD;

constexpr int kTmYearBase = 1900;  // calendar-time years count from 1900
constexpr int kLastFourDigitYear = 9999;

constexpr uint32_t kSecondsPerHour = 3600;
constexpr uint32_t kSecondsPerMinute = 60;

// Field widths of the typed parts ("%02d" and "%04d").
constexpr unsigned kPartWidth = 2;
constexpr unsigned kYearWidth = 4;

// Reads one typed part of a time or date: a number within `width` characters (so it fits an
// int32_t) that lies in [low, high]. Returns false when there is no number or it is out of range.
bool readPart(const char *text, unsigned width, int32_t low, int32_t high, int32_t &part) {
  const Decimal d = scanDecimal(text, width);
  if (!d.found) return false;
  const auto magnitude = static_cast<int32_t>(d.digits);
  const int32_t value = d.negative ? -magnitude : magnitude;
  if (value < low || value > high) return false;
  part = value;
  return true;
}

}  // namespace
}  // namespace decod

using namespace decod;

extern "C" {

int32_t decod_getStringDate(char *text, uint8_t month, uint8_t day, uint16_t year) {
  if (month >= 1 && month <= 12)
    return std::snprintf(text, kDateRoom, "%s %d, %04d", kMonthNames[month - 1], day, year);
  return std::snprintf(text, kDateRoom, "Month(%d) %d, %04d", month, day, year);
}

int32_t decod_getStringTime(char *text, int64_t timeStamp) {
  std::tm local{};
  // The year is tested on tm_year itself: adding 1900 first could pass INT_MAX.
  if (!toLocalTime(timeStamp, local) || local.tm_year < -kTmYearBase ||
      local.tm_year > kLastFourDigitYear - kTmYearBase)
    return std::snprintf(text, kTimeRoom, "%s", kInvalidTimeText);
  char date[kDateRoom];
  decod_getStringDate(date, static_cast<uint8_t>(local.tm_mon + 1),
                      static_cast<uint8_t>(local.tm_mday),
                      static_cast<uint16_t>(local.tm_year + kTmYearBase));
  return std::snprintf(text, kTimeRoom, "%02d:%02d:%02d %s", local.tm_hour, local.tm_min,
                       local.tm_sec, date);
}

void decod_getStringTimePeriod(char *text, uint32_t duration) {
  if (duration == 0) {
    std::snprintf(text, kTimePeriodRoom, "0 sec");
    return;
  }
  // No day unit: hours go past 24.
  const uint32_t hours = duration / kSecondsPerHour;
  const uint32_t minutes = duration % kSecondsPerHour / kSecondsPerMinute;
  const uint32_t seconds = duration % kSecondsPerMinute;
  // Each part leaves itself out when it is 0 and is set off by a space from a part before it.
  char hourPart[sizeof "1193046 hr"] = "";  // (2^32 - 1) / 3600 hours at most
  char minutePart[sizeof " 59 min"] = "";
  char secondPart[sizeof " 59 sec"] = "";
  if (hours > 0) std::snprintf(hourPart, sizeof hourPart, "%u hr", hours);
  if (minutes > 0)
    std::snprintf(minutePart, sizeof minutePart, "%s%u min", hours > 0 ? " " : "", minutes);
  if (seconds > 0)
    std::snprintf(secondPart, sizeof secondPart, "%s%u sec", hours > 0 || minutes > 0 ? " " : "",
                  seconds);
  std::snprintf(text, kTimePeriodRoom, "%s%s%s", hourPart, minutePart, secondPart);
}

// hh:mm:ss. Each ':' is overwritten before the part in front of it is read, so the text is cut
// at the first one even when a later step fails; parts read before a failure stay stored.
uint32_t decod_retrieveTime(char *text, int32_t *hour, int32_t *minute, int32_t *second) {
  char *firstColon = std::strchr(text, ':');
  if (firstColon == nullptr) return DECOD_E_INVALID_TIME;
  *firstColon = '\0';
  if (!readPart(text, kPartWidth, 0, 23, *hour)) return DECOD_E_INVALID_TIME;

  char *secondColon = std::strchr(firstColon + 1, ':');
  if (secondColon == nullptr) return DECOD_E_INVALID_TIME;
  *secondColon = '\0';
  if (!readPart(firstColon + 1, kPartWidth, 0, 59, *minute)) return DECOD_E_INVALID_TIME;

  // 60 leaves room for a leap second.
  if (!readPart(secondColon + 1, kPartWidth, 0, 60, *second)) return DECOD_E_INVALID_TIME;
  return DECOD_OK;
}

// year/month/day into calendar-time parts: years since 1900, month from 0, day as typed. The
// separators are consumed as in decod_retrieveTime. The year is taken as typed; month and day
// must be real ones (1 to 12, 1 to 31), so no month -1 or day 0 is ever stored.
uint32_t decod_retrieveDate(char *text, int32_t *year, int32_t *month, int32_t *day) {
  char *firstSlash = std::strchr(text, '/');
  if (firstSlash == nullptr) return DECOD_E_INVALID_DATE;
  *firstSlash = '\0';
  int32_t typedYear = 0;
  if (!readPart(text, kYearWidth, std::numeric_limits<int32_t>::min(),
                std::numeric_limits<int32_t>::max(), typedYear))
    return DECOD_E_INVALID_DATE;
  *year = typedYear - kTmYearBase;

  char *secondSlash = std::strchr(firstSlash + 1, '/');
  if (secondSlash == nullptr) return DECOD_E_INVALID_DATE;
  *secondSlash = '\0';
  int32_t typedMonth = 0;
  if (!readPart(firstSlash + 1, kPartWidth, 1, 12, typedMonth)) return DECOD_E_INVALID_DATE;
  *month = typedMonth - 1;

  if (!readPart(secondSlash + 1, kPartWidth, 1, 31, *day)) return DECOD_E_INVALID_DATE;
  return DECOD_OK;
}

}  // extern "C"
