// SPDX-License-Identifier: MIT
// The host's local calendar time: the one place the library depends on the platform.
#pragma once

#include <cstdint>
#include <ctime>

namespace decod {

// Converts seconds since 1970-01-01 00:00:00 UTC to the host's local calendar time, into the
// caller's storage (the reentrant platform conversion; no shared static result). Returns false
// when the platform cannot represent the time stamp; `out` is then unspecified.
bool toLocalTime(int64_t timeStamp, std::tm &out);

}  // namespace decod
