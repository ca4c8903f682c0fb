// SPDX-License-Identifier: MIT
// Event records: 160-byte records of the adapter's event log, their time stamps shown in local
// time, the device each event concerns, and the event location selector.
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "decod.h"
#include "frame/cursor_steps.hpp"
#include "frame/fixed_records.hpp"
#include "text/calendar.hpp"
#include "text/tables.hpp"

using namespace decod;

namespace {

constexpr uint32_t kEventRecordSize = DECOD_EVENT_RECORD_SIZE;
constexpr uint32_t kDeviceNumberOffset = DECOD_EVENT_DEVICE_NUMBER_OFFSET;
constexpr uint32_t kEventCodeOffset = DECOD_EVENT_EVENT_CODE_OFFSET;
constexpr uint32_t kEventClassOffset = DECOD_EVENT_EVENT_CLASS_OFFSET;

constexpr unsigned kTimeStampRoom =
    DECOD_ROOM_EVENTTIMESTAMP;  // "Sep 30, 2106 23:59:59" and its zero
constexpr unsigned kDeviceIdRoom =
    DECOD_ROOM_EVENTDEVICEID;  // "0xFFFF-65535", "Blower 65535" and their zero

// The device kind an event class concerns. A numbered name is followed by the device number.
struct DeviceName {
  const char *name;
  bool numbered;
};

constexpr DeviceName kLogicalDrive{"LD", true};
constexpr DeviceName kDiskArray{"DA", true};
constexpr DeviceName kPhysicalDrive{"PD", true};
constexpr DeviceName kSubsystem{"Subsys", false};

// One row per event class, from 1. Class 15 is shown as a disk array unless its event code
// says otherwise (see deviceNameOf).
constexpr DeviceName kDeviceNames[] = {
    {"BAT", true},     // 1
    {"BBU", true},     // 2
    kLogicalDrive,     // 3
    {"Ctrl", true},    // 4
    {"Fan", true},     // 5
    {"SEP", true},     // 6
    {"Port", true},    // 7
    kLogicalDrive,     // 8
    kLogicalDrive,     // 9
    kDiskArray,        // 10
    kSubsystem,        // 11
    kDiskArray,        // 12
    kPhysicalDrive,    // 13
    {"PSU", true},     // 14
    kDiskArray,        // 15
    kPhysicalDrive,    // 16
    kSubsystem,        // 17
    kLogicalDrive,     // 18
    kDiskArray,        // 19
    {"BEPort", true},  // 20
    kLogicalDrive,     // 21
    kLogicalDrive,     // 22
    kLogicalDrive,     // 23
    {"SW", false},     // 24
    {"RES", false},    // 25
    {"Blower", true},  // 26
};
constexpr uint16_t kLastEventClass = countOf(kDeviceNames);
static_assert(kLastEventClass == 26, "one row per event class 1 to 26");

constexpr uint16_t kArrayOrDriveClass = 15;

// The name for an event class 1 to 26. Events of class 15 with code 6 or 8 concern a logical
// drive rather than the disk array.
DeviceName deviceNameOf(uint16_t eventClass, const uint8_t *eventRecord) {
  if (eventClass == kArrayOrDriveClass) {
    const uint16_t eventCode = readU16(eventRecord + kEventCodeOffset);
    if (eventCode == 6 || eventCode == 8) return kLogicalDrive;
  }
  return kDeviceNames[eventClass - 1];
}

}  // namespace

extern "C" {

uint32_t decod_getBufferCountEventInfo(const uint8_t *buffer, uint32_t bufferSize,
                                       uint32_t *count) {
  return countExactRecords(buffer, bufferSize, kEventRecordSize, count);
}

uint32_t decod_walkEventInfo(const uint8_t *buffer, uint32_t bufferSize, const uint8_t **cursor) {
  return stepExactRecord<kEventRecordSize>(buffer, bufferSize, cursor);
}

int32_t decod_getStringEventTimeStamp(char *text, uint32_t timeStamp) {
  // The stamp is unsigned and reaches into 2106: widened, never taken as negative.
  std::tm local{};
  if (!toLocalTime(int64_t{timeStamp}, local)) {
    // Only a platform whose time_t cannot hold the stamp gets here: the same fixed text as the
    // other time texts show.
    return std::snprintf(text, kTimeStampRoom, "%s", kInvalidTimeText);
  }
  return std::snprintf(text, kTimeStampRoom, "%s %d, %04d %02d:%02d:%02d",
                       kMonthNames[local.tm_mon], local.tm_mday, local.tm_year + 1900,
                       local.tm_hour, local.tm_min, local.tm_sec);
}

int32_t decod_getStringEventDeviceId(char *text, const uint8_t *eventRecord) {
  const uint16_t eventClass = readU16(eventRecord + kEventClassOffset);
  const unsigned deviceNumber = readU16(eventRecord + kDeviceNumberOffset);
  if (eventClass == 0 || eventClass > kLastEventClass)
    return std::snprintf(text, kDeviceIdRoom, "0x%X-%u", unsigned{eventClass}, deviceNumber);
  const DeviceName device = deviceNameOf(eventClass, eventRecord);
  if (!device.numbered) return std::snprintf(text, kDeviceIdRoom, "%s", device.name);
  return std::snprintf(text, kDeviceIdRoom, "%s %u", device.name, deviceNumber);
}

uint32_t decod_validateEventLocation(uint8_t locationType) {
  if (locationType == 1 || locationType == 2 || locationType == 4) return DECOD_OK;
  return DECOD_E_INVALID_EVENT_LOCATION;
}

}  // extern "C"
