// SPDX-License-Identifier: MIT
// Capacity text: byte counts shown and typed as a number of KB, MB, GB or TB (powers of 1024),
// with the part after the point carried as hundredths of the unit.
#include <cstdio>
#include <cstring>

#include "decod.h"
#include "text/ascii.hpp"
#include "text/scan.hpp"
#include "text/tables.hpp"

namespace decod {
namespace {

// "16777215.99TB" for a capacity near 2^64 is the longest text.
constexpr size_t kSizeRoom = DECOD_ROOM_SIZE;

// A unit and the power of 1024 it stands for, as a shift.
struct Unit {
  const char *name;
  unsigned shift;
};

// One row per unit, smallest first: a capacity takes the largest unit it reaches (KB below 1 MB,
// also below 1 KB).
constexpr Unit kUnits[] = {{"KB", 10}, {"MB", 20}, {"GB", 30}, {"TB", 40}};

// Typed text is 2 to 10 characters: a number part, an optional unit letter and the final B.
constexpr size_t kMinSizeText = 2;
constexpr size_t kMaxSizeText = 10;

// The multiplier a unit letter stands for, or 0 when the character is no unit letter.
uint64_t unitMultiplier(char c) {
  switch (toUpperAscii(c)) {
    case 'K':
      return uint64_t{1} << 10;
    case 'M':
      return uint64_t{1} << 20;
    case 'G':
      return uint64_t{1} << 30;
    case 'T':
      return uint64_t{1} << 40;
    default:
      return 0;
  }
}

}  // namespace
}  // namespace decod

using namespace decod;

extern "C" {

int32_t decod_getStringSize(char *text, uint64_t capacity) {
  constexpr size_t kUnitCount = countOf(kUnits);
  size_t u = 0;
  while (u + 1 < kUnitCount && capacity >> kUnits[u + 1].shift != 0) ++u;
  const Unit *unit = &kUnits[u];
  const uint64_t mask = (uint64_t{1} << unit->shift) - 1;
  const auto whole = static_cast<unsigned>(capacity >> unit->shift);
  const auto hundredths = static_cast<unsigned>(((capacity & mask) * 100) >> unit->shift);
  const bool terabytes = u + 1 == kUnitCount;  // only terabytes pad the whole part to four
  if (hundredths == 0)
    return std::snprintf(text, kSizeRoom, terabytes ? "%4u%s" : "%u%s", whole, unit->name);
  return std::snprintf(text, kSizeRoom, terabytes ? "%4u.%02u%s" : "%u.%02u%s", whole, hundredths,
                       unit->name);
}

uint32_t decod_getSize(const char *text, uint64_t *capacity) {
  const size_t length = std::strlen(text);
  if (length == 0 || toUpperAscii(text[length - 1]) != 'B') return DECOD_E_INVALID_PARAM;
  if (length < kMinSizeText || length > kMaxSizeText) return DECOD_E_INVALID_PARAM;

  // The character before the final B is a unit letter or, for plain bytes, part of the number.
  const char *numberEnd = text + length - 1;
  uint64_t multiplier = unitMultiplier(numberEnd[-1]);
  if (multiplier != 0)
    --numberEnd;
  else
    multiplier = 1;

  // The first point splits the number part into whole units and hundredths.
  const char *point =
      static_cast<const char *>(std::memchr(text, '.', static_cast<size_t>(numberEnd - text)));
  const Decimal whole = scanDecimal(text, 0, point != nullptr ? point : numberEnd);
  if (!whole.found) return DECOD_E_INVALID_SIZE;
  uint64_t fraction = 0;
  if (point != nullptr) {
    const Decimal typed = scanDecimal(point + 1, 0, numberEnd);
    if (!typed.found) return DECOD_E_INVALID_SIZE;
    fraction = typed.value();
  }

  *capacity = whole.value() * multiplier;
  if (fraction == 0) return DECOD_OK;
  // Hundredths of a byte have no meaning; the whole bytes stay stored.
  if (multiplier == 1) return DECOD_E_INVALID_PARAM;
  *capacity += fraction * multiplier / 100;
  return DECOD_OK;
}

}  // extern "C"
