// SPDX-License-Identifier: MIT
#include "size_option.hpp"

#include <algorithm>

#include "decod.h"
#include "dump.hpp"

namespace dump {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The power of 1024 a unit letter stands for, or -1.
int unitShift(char c) {
  switch (upper(c)) {
    case 'K':
      return 10;
    case 'M':
      return 20;
    case 'G':
      return 30;
    case 'T':
      return 40;
    default:
      return -1;
  }
}

const char *const kForm =
    "a size is a number with at most two decimals and a unit KB, MB, GB or TB (or KiB, MiB, GiB, "
    "TiB), or a plain byte count";

}  // namespace

uint64_t sizeOption(const std::string &option, const std::string &text) {
  const auto bad = [&](const std::string &why) {
    return usageError(option + " '" + text + "': " + why + " (" + kForm + ")");
  };
  size_t at = 0;
  if (!text.empty() && text[0] == '-') throw bad("a size cannot be negative");
  const size_t wholeStart = at;
  while (at < text.size() && isDigit(text[at])) ++at;
  if (at == wholeStart) throw bad("no number");
  const std::string whole = text.substr(wholeStart, at - wholeStart);
  std::string decimals;
  if (at < text.size() && text[at] == '.') {
    const size_t start = ++at;
    while (at < text.size() && isDigit(text[at])) ++at;
    decimals = text.substr(start, at - start);
    if (decimals.empty()) throw bad("no digits after the point");
    if (decimals.size() > 2) throw bad("more than two decimals");
  }
  // The whole part, with 2^64 - 1 as the ceiling for any unit.
  uint64_t value = 0;
  for (char c : whole) {
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (value > (UINT64_MAX - digit) / 10) throw bad("larger than 2^64 - 1 bytes");
    value = value * 10 + digit;
  }

  const std::string unit = text.substr(at);
  if (unit.empty() || (unit.size() == 1 && upper(unit[0]) == 'B')) {
    if (!decimals.empty()) throw bad("a byte count has no decimals");
    return value;
  }
  const int shift = unitShift(unit[0]);
  const bool binary = unit.size() >= 3 && unit[1] == 'i' && upper(unit[2]) == 'B';
  const bool plain = unit.size() >= 2 && upper(unit[1]) == 'B';
  if (shift < 0 || (!binary && !plain))
    throw bad("unknown unit '" + unit.substr(0, std::min<size_t>(unit.size(), 3)) + "'");
  const size_t unitLength = binary ? 3 : 2;
  if (unit.size() > unitLength) throw bad("trailing characters '" + unit.substr(unitLength) + "'");
  // Any hundredths below one unit keep a whole part that fits below 2^64.
  if (value > UINT64_MAX >> shift) throw bad("larger than 2^64 - 1 bytes");

  // The text checked, the library reads its value, in the spelling it takes. It reads the digits
  // after the point as hundredths ("1.5" as 1.05), so one decimal is written as two.
  if (decimals.size() == 1) decimals += '0';
  const std::string canonical =
      whole + (decimals.empty() ? "" : "." + decimals) + std::string(1, upper(unit[0])) + "B";
  uint64_t bytes = 0;
  const uint32_t rc = decod_getSize(canonical.c_str(), &bytes);
  if (rc != DECOD_OK) throw bad("decod_getSize returned " + resultText(rc));
  return bytes;
}

}  // namespace dump
