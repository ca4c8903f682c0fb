// SPDX-License-Identifier: MIT
// The reentrant local-time conversion of each platform: localtime_r on POSIX hosts,
// localtime_s on Windows (whose C runtime has no localtime_r).
#include "text/local_time.hpp"

#include <limits>

namespace decod {

bool toLocalTime(int64_t timeStamp, std::tm &out) {
  if (timeStamp < std::numeric_limits<std::time_t>::min() ||
      timeStamp > std::numeric_limits<std::time_t>::max())
    return false;
  const auto t = static_cast<std::time_t>(timeStamp);
#if defined(_WIN32)
  return localtime_s(&out, &t) == 0;
#else
  return localtime_r(&t, &out) != nullptr;
#endif
}

}  // namespace decod
