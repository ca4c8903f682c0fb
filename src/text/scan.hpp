// SPDX-License-Identifier: MIT
// Reading a decimal number out of typed text, the way the parsers of sizes, times, dates and
// addresses read their fields: white space skipped, then within the field width an optional sign
// and the decimal digits that follow it; whatever comes after the digits is left alone. Digits
// are accumulated modulo 2^64, so no digit run, however long, leaves defined arithmetic.
#pragma once

#include <cstdint>

namespace decod {

struct Decimal {
  bool found;       // at least one digit was read
  bool negative;    // a minus sign stood in front of the digits
  uint64_t digits;  // the value of the digits, modulo 2^64, sign not applied

  // The number with its sign applied, modulo 2^64 (a minus negates).
  uint64_t value() const { return negative ? 0 - digits : digits; }
};

constexpr bool isScanSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads from `text` up to `end` (nullptr: up to the terminating zero). `width` bounds the
// characters the sign and digits may take together, 0 meaning no bound; the white space in front
// does not count against it.
inline Decimal scanDecimal(const char *text, unsigned width, const char *end = nullptr) {
  const auto more = [&](const char *p) { return (end == nullptr || p < end) && *p != '\0'; };
  Decimal d{false, false, 0};
  const char *p = text;
  while (more(p) && isScanSpace(*p)) ++p;
  unsigned taken = 0;
  const auto room = [&] { return width == 0 || taken < width; };
  if (more(p) && room() && (*p == '+' || *p == '-')) {
    d.negative = *p == '-';
    ++p;
    ++taken;
  }
  while (more(p) && room() && *p >= '0' && *p <= '9') {
    d.digits = d.digits * 10 + static_cast<uint64_t>(*p - '0');
    d.found = true;
    ++p;
    ++taken;
  }
  return d;
}

}  // namespace decod
