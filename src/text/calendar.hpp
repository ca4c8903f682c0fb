// SPDX-License-Identifier: MIT
// Calendar pieces shared by the date and time texts and the event time stamps.
#pragma once

#include <cstdint>
#include <ctime>

#include "text/local_time.hpp"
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

}  // namespace decod
