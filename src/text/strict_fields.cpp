// SPDX-License-Identifier: MIT
// The strict readers of dates, times and IPv4 addresses: a fixed number of decimal parts with one
// separator between them, each part of a bounded number of digits and in its calendar (or octet)
// range, and nothing before, between or after them. Every text they take they read in full; a
// text they refuse is named by its first fault and where it lies, as the strict size reader does.
// The text is only read (the lenient readers write zero bytes over their separators).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "decod.h"

namespace decod {
namespace {

constexpr bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

constexpr bool isLeapYear(uint32_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days of `month` (1 to 12) in `year`, February with the Gregorian leap rule.
constexpr uint32_t daysInMonth(uint32_t year, uint32_t month) {
  constexpr uint8_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// One part of a text: from `minDigits` to `maxDigits` decimal digits.
struct PartRule {
  unsigned minDigits;
  unsigned maxDigits;
};

// The reading of a text into parts, which stops at the first fault.
class PartReader {
 public:
  explicit PartReader(const char *text) : text_(text) {}

  // Reads the part at the current position into `value`, after the separator `separator` unless
  // it is the first part ('\0'). False on a fault, which is then recorded.
  bool part(char separator, PartRule rule, uint32_t &value) {
    if (separator != '\0') {
      if (text_[at_] != separator) return refuse(DECOD_TEXT_FAULT_NO_SEPARATOR, at_);
      ++at_;
    }
    const size_t start = at_;
    value = 0;
    while (isDigitChar(text_[at_])) {
      if (at_ - start == rule.maxDigits) return refuse(DECOD_TEXT_FAULT_TOO_MANY_DIGITS, at_);
      value = value * 10 + static_cast<uint32_t>(text_[at_] - '0');
      ++at_;
    }
    if (at_ == start) return refuse(DECOD_TEXT_FAULT_NO_NUMBER, at_);
    if (at_ - start < rule.minDigits) return refuse(DECOD_TEXT_FAULT_TOO_FEW_DIGITS, start);
    partStart_ = start;
    return true;
  }

  // Fails with a range fault at the start of the part read last.
  bool outOfRange() { return refuse(DECOD_TEXT_FAULT_OUT_OF_RANGE, partStart_); }

  // True when the text ends after the last part; else a trailing fault is recorded.
  bool end() {
    if (text_[at_] != '\0') return refuse(DECOD_TEXT_FAULT_TRAILING, at_);
    return true;
  }

  // Hands the outcome to the caller's out-values: the fault, and where it lies (the text's
  // length on success). `failure` is the family's result code.
  uint32_t report(uint32_t *fault, uint64_t *faultAt, uint32_t failure) const {
    *fault = fault_;
    if (fault_ != DECOD_TEXT_FAULT_NONE) {
      *faultAt = faultAt_;
      return failure;
    }
    *faultAt = std::strlen(text_);
    return DECOD_OK;
  }

 private:
  bool refuse(uint32_t which, size_t at) {
    fault_ = which;
    faultAt_ = at;
    return false;
  }

  const char *text_;
  size_t at_ = 0;
  size_t partStart_ = 0;
  uint32_t fault_ = DECOD_TEXT_FAULT_NONE;
  size_t faultAt_ = 0;
};

constexpr PartRule kYear{4, 4};
constexpr PartRule kTwoDigits{1, 2};
constexpr PartRule kOctet{1, 3};

}  // namespace
}  // namespace decod

using namespace decod;

extern "C" {

uint32_t decod_parseDateStrict(const char *text, uint16_t *year, uint8_t *month, uint8_t *day,
                               uint32_t *fault, uint64_t *faultAt) {
  if (text == nullptr || year == nullptr || month == nullptr || day == nullptr ||
      fault == nullptr || faultAt == nullptr)
    return DECOD_E_INVALID_PARAM;
  PartReader reader(text);
  uint32_t y = 0;
  uint32_t m = 0;
  uint32_t d = 0;
  // Each part is checked as soon as it is read, so the fault is the first one in the text.
  const bool ok = reader.part('\0', kYear, y) && (y >= 1 || reader.outOfRange()) &&
                  reader.part('/', kTwoDigits, m) && ((m >= 1 && m <= 12) || reader.outOfRange()) &&
                  reader.part('/', kTwoDigits, d) &&
                  ((d >= 1 && d <= daysInMonth(y, m)) || reader.outOfRange()) && reader.end();
  if (ok) {
    *year = static_cast<uint16_t>(y);
    *month = static_cast<uint8_t>(m);
    *day = static_cast<uint8_t>(d);
  }
  return reader.report(fault, faultAt, DECOD_E_INVALID_DATE);
}

uint32_t decod_parseTimeStrict(const char *text, uint8_t *hour, uint8_t *minute, uint8_t *second,
                               uint32_t *fault, uint64_t *faultAt) {
  if (text == nullptr || hour == nullptr || minute == nullptr || second == nullptr ||
      fault == nullptr || faultAt == nullptr)
    return DECOD_E_INVALID_PARAM;
  PartReader reader(text);
  uint32_t h = 0;
  uint32_t m = 0;
  uint32_t s = 0;
  const bool ok = reader.part('\0', kTwoDigits, h) && (h <= 23 || reader.outOfRange()) &&
                  reader.part(':', kTwoDigits, m) && (m <= 59 || reader.outOfRange()) &&
                  reader.part(':', kTwoDigits, s) && (s <= 59 || reader.outOfRange()) &&
                  reader.end();
  if (ok) {
    *hour = static_cast<uint8_t>(h);
    *minute = static_cast<uint8_t>(m);
    *second = static_cast<uint8_t>(s);
  }
  return reader.report(fault, faultAt, DECOD_E_INVALID_TIME);
}

uint32_t decod_parseIPAddressStrict(const char *text, uint8_t *address, uint32_t *fault,
                                    uint64_t *faultAt) {
  if (text == nullptr || address == nullptr || fault == nullptr || faultAt == nullptr)
    return DECOD_E_INVALID_PARAM;
  PartReader reader(text);
  uint32_t octets[4] = {0, 0, 0, 0};
  bool ok = true;
  for (unsigned i = 0; ok && i < 4; ++i)
    ok = reader.part(i == 0 ? '\0' : '.', kOctet, octets[i]) &&
         (octets[i] <= 255 || reader.outOfRange());
  ok = ok && reader.end();
  if (ok)
    for (unsigned i = 0; i < 4; ++i) address[i] = static_cast<uint8_t>(octets[i]);
  return reader.report(fault, faultAt, DECOD_E_INVALID_IP_ADDRESS);
}

}  // extern "C"
