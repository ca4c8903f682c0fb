// Local calendar time and the date text.
#include "text/calendar.hpp"

#include <cstdio>
#include <limits>

#include "decod.h"

namespace decod {

bool toLocalTime(int64_t timeStamp, std::tm &out) {
  if (timeStamp < std::numeric_limits<std::time_t>::min() || timeStamp > std::numeric_limits<std::time_t>::max())
    return false;
  const auto t = static_cast<std::time_t>(timeStamp);
#if defined(_WIN32)
  return localtime_s(&out, &t) == 0;
#else
  return localtime_r(&t, &out) != nullptr;
#endif
}

}  // namespace decod

using namespace decod;

extern "C" {

int32_t decod_getStringDate(char *text, uint8_t month, uint8_t day, uint16_t year) {
  if (month >= 1 && month <= 12)
    return std::snprintf(text, kDateRoom, "%s %d, %04d", kMonthNames[month - 1], day, year);
  return std::snprintf(text, kDateRoom, "Month(%d) %d, %04d", month, day, year);
}

}  // extern "C"
