// SPDX-License-Identifier: MIT
// The strict date, time and IPv4 readers: every form they take, read in full, and each fault
// named at the character where it lies. Expected values are the calendar's: 2000 and 2024 are
// leap years, 1900 and 2100 are not.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "decod.h"

namespace {

constexpr uint32_t kNone = DECOD_TEXT_FAULT_NONE;
constexpr uint32_t kNoNumber = DECOD_TEXT_FAULT_NO_NUMBER;
constexpr uint32_t kFew = DECOD_TEXT_FAULT_TOO_FEW_DIGITS;
constexpr uint32_t kMany = DECOD_TEXT_FAULT_TOO_MANY_DIGITS;
constexpr uint32_t kNoSep = DECOD_TEXT_FAULT_NO_SEPARATOR;
constexpr uint32_t kRange = DECOD_TEXT_FAULT_OUT_OF_RANGE;
constexpr uint32_t kTrailing = DECOD_TEXT_FAULT_TRAILING;

// One text and what the reader makes of it: the fault and where, and on success three parts
// (year, month, day; hour, minute, second) or four address bytes.
struct Row {
  const char *text;
  uint32_t fault;
  uint64_t at;  // the text's length on success
  uint32_t parts[4];
};

TEST(StrictDate, TakesRealDatesAndNamesTheFirstFault) {
  const Row rows[] = {
      {"2007/01/05", kNone, 10, {2007, 1, 5}},
      {"2007/1/5", kNone, 8, {2007, 1, 5}},
      {"0001/01/01", kNone, 10, {1, 1, 1}},
      {"9999/12/31", kNone, 10, {9999, 12, 31}},
      {"2024/02/29", kNone, 10, {2024, 2, 29}},  // divisible by 4
      {"2000/02/29", kNone, 10, {2000, 2, 29}},  // divisible by 400
      {"1900/02/29", kRange, 8, {}},             // divisible by 100, not by 400
      {"2100/2/29", kRange, 7, {}},
      {"2023/02/29", kRange, 8, {}},
      {"2023/02/28", kNone, 10, {2023, 2, 28}},
      {"2007/04/31", kRange, 8, {}},  // 30 days hath April
      {"2007/04/30", kNone, 10, {2007, 4, 30}},
      {"2007/12/31", kNone, 10, {2007, 12, 31}},
      {"2007/01/32", kRange, 8, {}},
      {"2007/01/00", kRange, 8, {}},
      {"2007/13/01", kRange, 5, {}},
      {"2007/00/01", kRange, 5, {}},
      {"0000/01/01", kRange, 0, {}},
      {"1/5/2007", kFew, 0, {}},  // month/day/year is no date here: the year comes first
      {"207/1/5", kFew, 0, {}},
      {"20071/1/5", kMany, 4, {}},
      {"2007/123/1", kMany, 7, {}},
      {"2007/1/123", kMany, 9, {}},
      {"", kNoNumber, 0, {}},
      {" 2007/1/5", kNoNumber, 0, {}},
      {"+2007/1/5", kNoNumber, 0, {}},
      {"2007//5", kNoNumber, 5, {}},
      {"2007/1/", kNoNumber, 7, {}},
      {"2007-01-05", kNoSep, 4, {}},
      {"2007/01", kNoSep, 7, {}},
      {"2007/1/5 ", kTrailing, 8, {}},
      {"2007/1/5/", kTrailing, 8, {}},
      {"2007/02/30x", kRange, 8, {}},  // the range of the day is found before the trailing x
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    uint16_t year = 0xAAAA;
    uint8_t month = 0xAA, day = 0xAA;
    uint32_t fault = 0xFFFF;
    uint64_t at = 0xFFFF;
    const uint32_t rc = decod_parseDateStrict(row.text, &year, &month, &day, &fault, &at);
    EXPECT_EQ(rc, row.fault == kNone ? DECOD_OK : DECOD_E_INVALID_DATE);
    EXPECT_EQ(fault, row.fault);
    EXPECT_EQ(at, row.at);
    if (row.fault == kNone) {
      EXPECT_EQ(year, row.parts[0]);
      EXPECT_EQ(month, row.parts[1]);
      EXPECT_EQ(day, row.parts[2]);
    } else {  // nothing is written on a fault
      EXPECT_EQ(year, 0xAAAA);
      EXPECT_EQ(month, 0xAA);
      EXPECT_EQ(day, 0xAA);
    }
  }
}

TEST(StrictDate, EveryDayOfFourYearsAgreesWithTheCalendar) {
  // Counted independently: a year has 365 days, 366 in a leap year; every day from 1 to 31 of
  // every month is tried and the days taken are counted.
  for (unsigned year : {1900u, 2000u, 2023u, 2024u}) {
    unsigned taken = 0;
    for (unsigned month = 1; month <= 12; ++month)
      for (unsigned day = 1; day <= 31; ++day) {
        const std::string text =
            std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day);
        uint16_t y = 0;
        uint8_t m = 0, d = 0;
        uint32_t fault = 0;
        uint64_t at = 0;
        if (decod_parseDateStrict(text.c_str(), &y, &m, &d, &fault, &at) == DECOD_OK) ++taken;
      }
    const bool leap = year == 2000 || year == 2024;
    EXPECT_EQ(taken, leap ? 366u : 365u) << year;
  }
}

TEST(StrictTime, TakesTimesOfDayAndNamesTheFirstFault) {
  const Row rows[] = {
      {"00:00:00", kNone, 8, {0, 0, 0}},
      {"23:59:59", kNone, 8, {23, 59, 59}},
      {"9:5:7", kNone, 5, {9, 5, 7}},
      {"24:00:00", kRange, 0, {}},
      {"12:60:00", kRange, 3, {}},
      {"12:00:60", kRange, 6, {}},  // no leap second
      {"123:00:00", kMany, 2, {}},
      {"12:000:00", kMany, 5, {}},
      {"12:00", kNoSep, 5, {}},
      {"12.00.00", kNoSep, 2, {}},
      {"12::00", kNoNumber, 3, {}},
      {"-1:00:00", kNoNumber, 0, {}},
      {"", kNoNumber, 0, {}},
      {"12:00:00pm", kTrailing, 8, {}},
      {"12:00:00:00", kTrailing, 8, {}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    uint8_t hour = 0xAA, minute = 0xAA, second = 0xAA;
    uint32_t fault = 0xFFFF;
    uint64_t at = 0xFFFF;
    const uint32_t rc = decod_parseTimeStrict(row.text, &hour, &minute, &second, &fault, &at);
    EXPECT_EQ(rc, row.fault == kNone ? DECOD_OK : DECOD_E_INVALID_TIME);
    EXPECT_EQ(fault, row.fault);
    EXPECT_EQ(at, row.at);
    const bool ok = row.fault == kNone;
    EXPECT_EQ(hour, ok ? row.parts[0] : 0xAA);
    EXPECT_EQ(minute, ok ? row.parts[1] : 0xAA);
    EXPECT_EQ(second, ok ? row.parts[2] : 0xAA);
  }
}

TEST(StrictIPAddress, TakesFourOctetsAndNamesTheFirstFault) {
  const Row rows[] = {
      {"192.168.1.10", kNone, 12, {192, 168, 1, 10}},
      {"0.0.0.0", kNone, 7, {0, 0, 0, 0}},
      {"255.255.255.255", kNone, 15, {255, 255, 255, 255}},
      {"010.1.1.1", kNone, 9, {10, 1, 1, 1}},  // decimal, leading zeros and all
      {"256.1.1.1", kRange, 0, {}},            // not taken modulo 256
      {"1.1.1.300", kRange, 6, {}},
      {"1.1.1.1000", kMany, 9, {}},
      {"1.1.1", kNoSep, 5, {}},
      {"1,1.1.1", kNoSep, 1, {}},
      {"1..1.1", kNoNumber, 2, {}},
      {"1.1.1.", kNoNumber, 6, {}},
      {" 1.1.1.1", kNoNumber, 0, {}},
      {"1.1.1.1.", kTrailing, 7, {}},
      {"1.1.1.1 ", kTrailing, 7, {}},
      {"1.1.1.1/24", kTrailing, 7, {}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    uint8_t address[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    uint32_t fault = 0xFFFF;
    uint64_t at = 0xFFFF;
    const uint32_t rc = decod_parseIPAddressStrict(row.text, address, &fault, &at);
    EXPECT_EQ(rc, row.fault == kNone ? DECOD_OK : DECOD_E_INVALID_IP_ADDRESS);
    EXPECT_EQ(fault, row.fault);
    EXPECT_EQ(at, row.at);
    for (unsigned i = 0; i < 4; ++i)
      EXPECT_EQ(address[i], row.fault == kNone ? row.parts[i] : 0xAA) << "byte " << i;
  }
}

TEST(StrictTextReaders, NullPointersWriteNothing) {
  uint16_t year = 7;
  uint8_t a = 7, b = 7, c = 7;
  uint8_t address[4] = {7, 7, 7, 7};
  uint32_t fault = 7;
  uint64_t at = 7;
  EXPECT_EQ(decod_parseDateStrict(nullptr, &year, &a, &b, &fault, &at), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_parseDateStrict("2007/1/5", nullptr, &a, &b, &fault, &at),
            DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_parseDateStrict("2007/1/5", &year, &a, nullptr, &fault, &at),
            DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_parseDateStrict("2007/1/5", &year, &a, &b, &fault, nullptr),
            DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_parseTimeStrict(nullptr, &a, &b, &c, &fault, &at), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_parseTimeStrict("1:2:3", &a, nullptr, &c, &fault, &at), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_parseTimeStrict("1:2:3", &a, &b, &c, nullptr, &at), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_parseIPAddressStrict(nullptr, address, &fault, &at), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_parseIPAddressStrict("1.2.3.4", nullptr, &fault, &at), DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_parseIPAddressStrict("1.2.3.4", address, &fault, nullptr),
            DECOD_E_INVALID_PARAM);
  EXPECT_EQ(year, 7);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 7);
  EXPECT_EQ(c, 7);
  EXPECT_EQ(address[0], 7);
  EXPECT_EQ(fault, 7u);
  EXPECT_EQ(at, 7u);
}

TEST(StrictTextReaders, LeaveTheTextUnchanged) {
  // The lenient readers write zero bytes over their separators; these only read.
  char date[] = "2007/1/5";
  char time[] = "1:2:3";
  char ip[] = "1.2.3.4";
  uint16_t year = 0;
  uint8_t a = 0, b = 0, c = 0, address[4] = {};
  uint32_t fault = 0;
  uint64_t at = 0;
  ASSERT_EQ(decod_parseDateStrict(date, &year, &a, &b, &fault, &at), DECOD_OK);
  ASSERT_EQ(decod_parseTimeStrict(time, &a, &b, &c, &fault, &at), DECOD_OK);
  ASSERT_EQ(decod_parseIPAddressStrict(ip, address, &fault, &at), DECOD_OK);
  EXPECT_STREQ(date, "2007/1/5");
  EXPECT_STREQ(time, "1:2:3");
  EXPECT_STREQ(ip, "1.2.3.4");
}

}  // namespace
