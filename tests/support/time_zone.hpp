// SPDX-License-Identifier: MIT
// Setting the process's time zone from a test, the same way on every platform.
#pragma once

namespace decod::test {

// Sets TZ to `zone` and makes the C library read it again (putenv and tzset, which both the
// POSIX and the Windows C libraries have). `zone` is at most 63 characters. Tests name zones in
// the POSIX form (UTC, EST5EDT: US Eastern time with its daylight saving rules), which both C
// libraries read; the Windows one knows no zone-file names such as America/New_York.
void useTimeZone(const char *zone);

}  // namespace decod::test
