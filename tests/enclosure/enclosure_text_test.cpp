// SPDX-License-Identifier: MIT
// Enclosure texts: status names, temperature, voltage and battery date.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "decod.h"

// Feeds fixed codes to the enclosure decoders and compares each text with a literal. Status names
// come back as pointers and are checked from row tables. Temperature, voltage and battery date are
// written into a caller's buffer, so they share one helper that checks returned length and text
// together.
TEST(EnclosureText, FanStatusFallsBackOnThePowerStatus) {
  struct Row {
    uint8_t fan, power;
    const char *text;
  };
  // Fan 1 is Malfunction under either power status, while for 3 and 255 the power status decides.
  // The whole byte counts, not its low bit: 3 with 0x11 is Off, but 3 with 0x21 is Unknown.
  const Row rows[] = {
      {0, 0x11, "Operational"},   {1, 0x11, "Malfunction"}, {1, 0x00, "Malfunction"},
      {2, 0x01, "Not Installed"}, {3, 0x01, "Off"},         {3, 0x11, "Off"},
      {3, 0x10, "Unknown"},       {3, 0x00, "Unknown"},     {3, 0x21, "Unknown"},
      {255, 0x11, "Off"},         {255, 0xFF, "Unknown"},
  };
  for (const Row &row : rows) {
    // Widened to int because a uint8_t would stream as a character.
    SCOPED_TRACE(testing::Message() << int{row.fan} << "/" << int{row.power});
    EXPECT_STREQ(decod_getStringFanStatus(row.fan, row.power), row.text);
  }
}

TEST(EnclosureText, StatusTables) {
  using TextFn = const char *(*)(uint8_t);
  struct Row {
    const char *what;
    TextFn fn;
    uint8_t code;
    const char *text;
  };
  // A known high digit does not rescue an unknown low one: psu 0x10 and 0x11 have names, 0x12 is
  // Unknown.
  const Row rows[] = {
      {"blower", decod_getStringBlowerStatus, 0, "Operational"},
      {"blower", decod_getStringBlowerStatus, 1, "Malfunction"},
      {"blower", decod_getStringBlowerStatus, 2, "Not Installed"},
      {"blower", decod_getStringBlowerStatus, 3, "Unknown"},
      {"blower", decod_getStringBlowerStatus, 255, "Unknown"},
      {"psu", decod_getStringPsuStatus, 0x00, "Operational And On"},
      {"psu", decod_getStringPsuStatus, 0x01, "Present And Off"},
      {"psu", decod_getStringPsuStatus, 0x10, "Malfunction And On"},
      {"psu", decod_getStringPsuStatus, 0x11, "Malfunction And Off"},
      {"psu", decod_getStringPsuStatus, 0x20, "Not Present"},
      {"psu", decod_getStringPsuStatus, 0x21, "Present"},
      {"psu", decod_getStringPsuStatus, 0x02, "Unknown"},
      {"psu", decod_getStringPsuStatus, 0x12, "Unknown"},
      {"psu", decod_getStringPsuStatus, 0x22, "Unknown"},
      {"psu", decod_getStringPsuStatus, 0xFF, "Unknown"},
      {"battery", decod_getStringBatteryStatus, 0, "Charging"},
      {"battery", decod_getStringBatteryStatus, 1, "Discharging"},
      {"battery", decod_getStringBatteryStatus, 2, "FullyCharged"},
      {"battery", decod_getStringBatteryStatus, 3, "Malfunction"},
      {"battery", decod_getStringBatteryStatus, 4, "Recondition"},
      {"battery", decod_getStringBatteryStatus, 5, "Unknown"},
      {"battery", decod_getStringBatteryStatus, 255, "Unknown"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(testing::Message() << row.what << " " << int{row.code});
    EXPECT_STREQ(row.fn(row.code), row.text);
  }
  // The counter is wider than the code: a uint8_t would wrap from 255 to 0 and the loop would not
  // end.
  for (unsigned code = 0; code <= 255; ++code) {
    const auto c = static_cast<uint8_t>(code);
    ASSERT_NE(decod_getStringBlowerStatus(c), nullptr);
    ASSERT_NE(decod_getStringPsuStatus(c), nullptr);
    ASSERT_NE(decod_getStringBatteryStatus(c), nullptr);
    ASSERT_NE(decod_getStringFanStatus(c, c), nullptr);
  }
}

namespace {

struct TextRow {
  unsigned value;
  const char *text;
};

// Writes each row into a buffer of exactly the documented room.
template <typename Fn>
void expectWritten(Fn fn, size_t room, std::initializer_list<TextRow> rows) {
  for (const TextRow &row : rows) {
    SCOPED_TRACE(row.text);
    // The filling keeps zeroed memory from hiding a missing terminator, and the exact size puts
    // any write past the room outside the vector.
    std::vector<char> text(room, '#');
    EXPECT_EQ(fn(text.data(), row.value), static_cast<int32_t>(std::strlen(row.text)));
    EXPECT_STREQ(text.data(), row.text);
  }
}

}  // namespace

// Fahrenheit = 32 + 9 C / 5, truncated.
TEST(EnclosureText, Temperature) {
  // For 37, 333 / 5 truncates to 66, and 32 more is 98. The result for 255 is 491, which no longer
  // fits 8 bits.
  expectWritten(
      [](char *t, unsigned v) { return decod_getStringTemperature(t, static_cast<uint8_t>(v)); },
      DECOD_ROOM_TEMPERATURE,
      {{0, "0C/32F"},
       {1, "1C/33F"},
       {5, "5C/41F"},
       {37, "37C/98F"},
       {100, "100C/212F"},
       {254, "254C/489F"},
       {255, "255C/491F"}});
}

TEST(EnclosureText, Voltage) {
  // The high four bits are the volts, the low four the number after the point, both in decimal:
  // 0x1A gives 1 and 10, so 1.10V, not a carry to 2.0V.
  expectWritten(
      [](char *t, unsigned v) { return decod_getStringVoltage(t, static_cast<uint8_t>(v)); },
      DECOD_ROOM_VOLTAGE,
      {{0x33, "3.3V"},
       {0x50, "5.0V"},
       {0xC0, "12.0V"},
       {0x1A, "1.10V"},
       {0x00, "0.0V"},
       {0xF9, "15.9V"},
       {0xFF, "15.15V"}});
}

// Day in bits 0 to 4, month in bits 5 to 8, year - 1980 in bits 9 to 15.
TEST(EnclosureText, BatteryDate) {
  // 0x3625 splits into year 27, month 1 and day 5. A month outside 1 to 12 is printed as its
  // number, and the room must hold the longest such text plus its terminator.
  expectWritten(
      [](char *t, unsigned v) { return decod_getStringBatteryDate(t, static_cast<uint16_t>(v)); },
      DECOD_ROOM_BATTERYDATE,
      {{0x3625, "Jan 5, 2007"},
       {0x279F, "Dec 31, 1999"},  // 19 << 9 | 12 << 5 | 31
       {0x0000, "Month(0) 0, 1980"},
       {0x51A9, "Month(13) 9, 2020"},     // 40 << 9 | 13 << 5 | 9
       {0x0040, "Feb 0, 1980"},           // the day is not range-checked
       {0xFFFF, "Month(15) 31, 2107"}});  // the longest text: 18 characters
}
