// SPDX-License-Identifier: MIT
// Calendar pieces shared by the date and time texts and the event time stamps.
#pragma once

#include <cstdint>
#include <ctime>

#include "decod.h"

namespace decod {

// Month names, indexed from 0 (January).
inline constexpr const char *kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Room of the text decod_getStringDate writes ("Month(255) 255, 65535" is the longest).
constexpr unsigned kDateRoom = DECOD_ROOM_DATE;

// Written in place of a time stamp that cannot be shown: one the platform's conversion rejects,
// or one whose local year has more than four digits or lies before year 0. Fits every room a
// time stamp text has (22 bytes).
inline constexpr const char kInvalidTimeText[] = "Invalid time stamp";

// Converts seconds since 1970-01-01 00:00:00 UTC to the host's local calendar time, into the
// caller's storage (the reentrant platform conversion; no shared static result). Returns false
// when the platform cannot represent the time stamp; `out` is then unspecified.
bool toLocalTime(int64_t timeStamp, std::tm &out);

}  // namespace decod
