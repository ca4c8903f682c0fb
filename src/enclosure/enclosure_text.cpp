// SPDX-License-Identifier: MIT
// Enclosure texts: fan, blower, power supply and battery status names, and the temperature,
// voltage and battery date a sensor or battery reports.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "decod.h"
#include "text/calendar.hpp"
#include "text/tables.hpp"

using namespace decod;

namespace {

constexpr const char *kMalfunction = "Malfunction";

// Fan and blower status codes 0 to 2.
constexpr const char *kCoolingStatus[] = {"Operational", kMalfunction, "Not Installed"};

// Power supply status codes are sparse: a short scan.
struct PsuStatusRow {
  uint8_t code;
  const char *text;
};
constexpr PsuStatusRow kPsuStatus[] = {
    {0x00, "Operational And On"},  {0x01, "Present And Off"}, {0x10, "Malfunction And On"},
    {0x11, "Malfunction And Off"}, {0x20, "Not Present"},     {0x21, "Present"},
};
constexpr uint8_t kPsuPresentAndOff = 0x01;
constexpr uint8_t kPsuMalfunctionAndOff = 0x11;

constexpr const char *kBatteryStatus[] = {"Charging", "Discharging", "FullyCharged", kMalfunction,
                                          "Recondition"};

constexpr unsigned kTemperatureRoom = DECOD_ROOM_TEMPERATURE;  // "255C/491F" and its zero
constexpr unsigned kVoltageRoom = DECOD_ROOM_VOLTAGE;          // "15.15V" and its zero
constexpr unsigned kBatteryDateRoom = DECOD_ROOM_BATTERYDATE;  // "Month(15) 31, 2107" and its zero

}  // namespace

extern "C" {

// A fan whose status is none of the known ones is off when its power supply says so.
const char *decod_getStringFanStatus(uint8_t fanStatus, uint8_t powerStatus) {
  if (fanStatus < countOf(kCoolingStatus)) return kCoolingStatus[fanStatus];
  if (powerStatus == kPsuPresentAndOff || powerStatus == kPsuMalfunctionAndOff) return "Off";
  return kUnknownText;
}

const char *decod_getStringBlowerStatus(uint8_t blowerStatus) {
  return textOf(kCoolingStatus, blowerStatus);
}

const char *decod_getStringPsuStatus(uint8_t psuStatus) {
  for (const PsuStatusRow &row : kPsuStatus)
    if (row.code == psuStatus) return row.text;
  return kUnknownText;
}

const char *decod_getStringBatteryStatus(uint8_t batteryStatus) {
  return textOf(kBatteryStatus, batteryStatus);
}

// Fahrenheit is truncated toward zero, not rounded: 37C reads 98F.
int32_t decod_getStringTemperature(char *text, uint8_t temperature) {
  const int celsius = temperature;
  return std::snprintf(text, kTemperatureRoom, "%dC/%dF", celsius, 32 + (9 * celsius) / 5);
}

// Whole volts in the high nibble, tenths in the low one, each printed as a plain number (so a
// low nibble above 9 prints two digits after the point).
int32_t decod_getStringVoltage(char *text, uint8_t voltage) {
  return std::snprintf(text, kVoltageRoom, "%d.%dV", voltage >> 4, voltage & 0x0F);
}

// The date is packed as day in bits 0 to 4, month in bits 5 to 8 and year - 1980 in bits 9 to
// 15, and shown like any other date text.
int32_t decod_getStringBatteryDate(char *text, uint16_t batteryDate) {
  const auto day = static_cast<uint8_t>(batteryDate & 0x1F);
  const auto month = static_cast<uint8_t>((batteryDate >> 5) & 0x0F);
  const auto year = static_cast<uint16_t>(1980 + (batteryDate >> 9));
  char date[decod::kDateRoom];
  decod_getStringDate(date, month, day, year);
  return std::snprintf(text, kBatteryDateRoom, "%s", date);
}

}  // extern "C"
