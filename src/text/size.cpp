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

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The power of 1024 a unit letter stands for, as a shift, or -1 for no unit letter.
int unitShift(char c) {
  const uint64_t multiplier = unitMultiplier(c);
  return multiplier == 0 ? -1 : __builtin_ctzll(multiplier);
}

// A strict reading's fault and where in the text it lies.
uint32_t sizeFault(uint32_t *fault, uint64_t *faultAt, uint32_t which, size_t at) {
  *fault = which;
  *faultAt = at;
  return DECOD_E_INVALID_SIZE;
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

uint32_t decod_parseSizeStrict(const char *text, uint64_t *bytes, uint32_t *fault,
                               uint64_t *faultAt) {
  if (text == nullptr || bytes == nullptr || fault == nullptr || faultAt == nullptr)
    return DECOD_E_INVALID_PARAM;
  const size_t length = std::strlen(text);
  const auto refuse = [&](uint32_t which, size_t at) {
    return sizeFault(fault, faultAt, which, at);
  };
  if (text[0] == '-') return refuse(DECOD_SIZE_FAULT_NEGATIVE, 0);

  size_t at = 0;
  while (isDigit(text[at])) ++at;
  if (at == 0) return refuse(DECOD_SIZE_FAULT_NO_NUMBER, 0);
  const size_t wholeEnd = at;
  size_t decimals = 0;
  uint64_t hundredths = 0;
  if (text[at] == '.') {
    const size_t start = ++at;
    while (isDigit(text[at])) ++at;
    decimals = at - start;
    if (decimals == 0) return refuse(DECOD_SIZE_FAULT_NO_DECIMALS, start);
    if (decimals > 2) return refuse(DECOD_SIZE_FAULT_TOO_MANY_DECIMALS, start + 2);
    // One decimal is tenths: "1.5" is 50 hundredths.
    hundredths = static_cast<uint64_t>(text[start] - '0') * 10;
    if (decimals == 2) hundredths += static_cast<uint64_t>(text[start + 1] - '0');
  }

  // The whole part, with 2^64 - 1 as the ceiling for any unit.
  uint64_t whole = 0;
  for (size_t i = 0; i < wholeEnd; ++i) {
    const auto digit = static_cast<uint64_t>(text[i] - '0');
    if (whole > (UINT64_MAX - digit) / 10) return refuse(DECOD_SIZE_FAULT_TOO_LARGE, 0);
    whole = whole * 10 + digit;
  }

  // No unit, or a lone B: a plain byte count.
  const char *unit = text + at;
  const size_t unitRest = length - at;
  if (unitRest == 0 || (unitRest == 1 && toUpperAscii(unit[0]) == 'B')) {
    if (decimals != 0) return refuse(DECOD_SIZE_FAULT_BYTE_DECIMALS, wholeEnd);
    *bytes = whole;
    *fault = DECOD_SIZE_FAULT_NONE;
    *faultAt = length;
    return DECOD_OK;
  }

  // A unit letter, then B (KB) or iB (KiB): both spellings are powers of 1024.
  const int shift = unitShift(unit[0]);
  const bool binary = unitRest >= 3 && unit[1] == 'i' && toUpperAscii(unit[2]) == 'B';
  const bool plain = unitRest >= 2 && toUpperAscii(unit[1]) == 'B';
  if (shift < 0 || (!binary && !plain)) return refuse(DECOD_SIZE_FAULT_UNKNOWN_UNIT, at);
  const size_t unitLength = binary ? 3 : 2;
  if (unitRest > unitLength) return refuse(DECOD_SIZE_FAULT_TRAILING, at + unitLength);
  // Any hundredths below one unit keep a whole part that fits below 2^64.
  if (whole > UINT64_MAX >> shift) return refuse(DECOD_SIZE_FAULT_TOO_LARGE, 0);

  const uint64_t multiplier = uint64_t{1} << shift;
  *bytes = (whole << shift) + hundredths * multiplier / 100;
  *fault = DECOD_SIZE_FAULT_NONE;
  *faultAt = length;
  return DECOD_OK;
}

}  // extern "C"
