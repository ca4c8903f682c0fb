// SPDX-License-Identifier: MIT
#include "support/time_zone.hpp"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace decod::test {

void useTimeZone(const char *zone) {
  // putenv keeps this storage as the variable on POSIX hosts: it must outlive the setting.
  static char setting[sizeof "TZ=" + 63];
  std::snprintf(setting, sizeof setting, "TZ=%s", zone);
  putenv(setting);
  tzset();
}

}  // namespace decod::test
