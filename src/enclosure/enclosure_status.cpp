// SPDX-License-Identifier: MIT
// The enclosure status buffer: a packed run of one-byte values behind the buffer header, laid
// out by the element counts record the caller passes with every call. The accessors trust both:
// they compute an offset and return the byte there, with no error value to report.
#include <cstddef>
#include <cstdint>

#include "decod.h"
#include "frame/buffer.hpp"

using namespace decod;

namespace {

// Where each kind of value lies, from the element counts. Each offset reads only the counts of
// the kinds before it (each a u8, zero-extended); the sums are taken in full width, so a count
// of 255 moves the later values 255 bytes on.
class EnclosureLayout {
 public:
  explicit EnclosureLayout(const uint8_t *counts) : counts_(counts) {}

  static constexpr size_t fanStatus() { return kHeaderSize; }
  size_t psuStatus() const { return fanStatus() + fans(); }
  size_t slotLocation() const { return psuStatus() + psus(); }
  // Two bytes that are not read separate the slots from the temperatures, three more the
  // temperatures from the voltages.
  size_t temperature() const { return slotLocation() + slots() + 2; }
  size_t voltage() const { return temperature() + sensors() + 3; }
  size_t fanSpeedCode() const { return voltage() + voltages(); }
  size_t closingBytes() const { return fanSpeedCode() + fans(); }

 private:
  size_t fans() const { return counts_[0]; }
  size_t psus() const { return counts_[1]; }
  size_t slots() const { return counts_[2]; }
  size_t sensors() const { return counts_[4]; }   // temperature sensors
  size_t voltages() const { return counts_[8]; }  // voltage sensors
  const uint8_t *counts_;
};

// The six closing bytes of the run, in order.
enum Closing : size_t {
  kTempThWarning = 0,
  kTempThCritical = 1,
  kPollInterval = 2,
  kCtrlTemp = 3,
  kCtrlTempThWarning = 4,
  kCtrlTempThCritical = 5,
};

uint8_t closingByte(const uint8_t *elementCounts, const uint8_t *buffer, Closing which) {
  return buffer[EnclosureLayout(elementCounts).closingBytes() + which];
}

// A fan speed code c stands for 1,350,000 / (4 c) revolutions per minute; 0 for no speed.
constexpr uint32_t kFanSpeedDividend = 1350000;

}  // namespace

extern "C" {

uint8_t decod_getEnclFanStatus(const uint8_t * /*elementCounts*/, uint8_t fanIndex,
                               const uint8_t *buffer) {
  return buffer[EnclosureLayout::fanStatus() + fanIndex];
}

uint8_t decod_getEnclPsuStatus(const uint8_t *elementCounts, uint8_t psuIndex,
                               const uint8_t *buffer) {
  return buffer[EnclosureLayout(elementCounts).psuStatus() + psuIndex];
}

uint8_t decod_getEnclSlotLocation(const uint8_t *elementCounts, uint8_t slotIndex,
                                  const uint8_t *buffer) {
  return buffer[EnclosureLayout(elementCounts).slotLocation() + slotIndex];
}

uint8_t decod_getEnclTemperature(const uint8_t *elementCounts, uint8_t sensorIndex,
                                 const uint8_t *buffer) {
  return buffer[EnclosureLayout(elementCounts).temperature() + sensorIndex];
}

uint8_t decod_getEnclVoltage(const uint8_t *elementCounts, uint8_t sensorIndex,
                             const uint8_t *buffer) {
  return buffer[EnclosureLayout(elementCounts).voltage() + sensorIndex];
}

uint32_t decod_getEnclFanSpeed(const uint8_t *elementCounts, uint8_t fanIndex,
                               const uint8_t *buffer) {
  const uint32_t code = buffer[EnclosureLayout(elementCounts).fanSpeedCode() + fanIndex];
  if (code == 0) return 0;
  return kFanSpeedDividend / (4 * code);
}

uint8_t decod_getEnclTempThWarning(const uint8_t *elementCounts, const uint8_t *buffer) {
  return closingByte(elementCounts, buffer, kTempThWarning);
}

uint8_t decod_getEnclTempThCritical(const uint8_t *elementCounts, const uint8_t *buffer) {
  return closingByte(elementCounts, buffer, kTempThCritical);
}

uint8_t decod_getEnclPollInterval(const uint8_t *elementCounts, const uint8_t *buffer) {
  return closingByte(elementCounts, buffer, kPollInterval);
}

uint8_t decod_getEnclCtrlTemp(const uint8_t *elementCounts, const uint8_t *buffer) {
  return closingByte(elementCounts, buffer, kCtrlTemp);
}

uint8_t decod_getEnclCtrlTempThWarning(const uint8_t *elementCounts, const uint8_t *buffer) {
  return closingByte(elementCounts, buffer, kCtrlTempThWarning);
}

uint8_t decod_getEnclCtrlTempThCritical(const uint8_t *elementCounts, const uint8_t *buffer) {
  return closingByte(elementCounts, buffer, kCtrlTempThCritical);
}

}  // extern "C"
