// SPDX-License-Identifier: MIT
// The enclosure status accessors: offsets computed from the element counts record.
#include <gtest/gtest.h>

#include <cstdint>

#include "decod.h"
#include "support/api_buffer.hpp"

using decod::test::ApiBuffer;
using decod::test::Bytes;

namespace {

struct Counts {
  uint8_t fans, psus, slots, sensors, voltages;
};

// The element counts record: the counts at offsets 0, 1, 2, 4 and 8, noise in the bytes between.
Bytes countsRecord(const Counts &c) {
  return decod::test::block(
      {c.fans, c.psus, c.slots, 0xE3, c.sensors, 0xE5, 0xE6, 0xE7, c.voltages});
}

// An enclosure status buffer exactly as long as the run the counts describe, each byte holding
// the low byte of its own buffer offset, so an accessor's result names the offset it read.
Bytes numberedRun(const Counts &c) {
  const size_t payload = 11 + 2u * c.fans + c.psus + c.slots + c.sensors + c.voltages;
  ApiBuffer b;
  for (size_t i = 0; i < payload; ++i) b.u8(static_cast<uint8_t>(64 + i));
  return b.build();
}

using ElementFn = uint8_t (*)(const uint8_t *, uint8_t, const uint8_t *);
using ClosingFn = uint8_t (*)(const uint8_t *, const uint8_t *);

struct ElementRead {
  const char *what;
  ElementFn fn;
  uint8_t index;
  unsigned offset;
};

struct ClosingRead {
  const char *what;
  ClosingFn fn;
  unsigned offset;
};

void expectElementReads(const Counts &c, std::initializer_list<ElementRead> reads) {
  const Bytes counts = countsRecord(c);
  const Bytes buf = numberedRun(c);
  for (const ElementRead &r : reads) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(r.fn(counts.data(), r.index, buf.data()), r.offset);
  }
}

void expectClosingReads(const Counts &c, std::initializer_list<ClosingRead> reads) {
  const Bytes counts = countsRecord(c);
  const Bytes buf = numberedRun(c);
  for (const ClosingRead &r : reads) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(r.fn(counts.data(), buf.data()), r.offset);
  }
}

}  // namespace

// F = 2, P = 2, L = 4, T = 3, V = 2: offsets 72, 73 and 77 to 79 are skipped, X = 84.
TEST(EnclosureStatus, OffsetsFromTheElementCounts) {
  const Counts c{2, 2, 4, 3, 2};
  expectElementReads(c, {
                            {"fan 0 status", decod_getEnclFanStatus, 0, 64},
                            {"fan 1 status", decod_getEnclFanStatus, 1, 65},
                            {"power supply 0", decod_getEnclPsuStatus, 0, 66},
                            {"power supply 1", decod_getEnclPsuStatus, 1, 67},
                            {"slot 0", decod_getEnclSlotLocation, 0, 68},
                            {"slot 3", decod_getEnclSlotLocation, 3, 71},
                            {"temperature 0", decod_getEnclTemperature, 0, 74},
                            {"temperature 2", decod_getEnclTemperature, 2, 76},
                            {"voltage 0", decod_getEnclVoltage, 0, 80},
                            {"voltage 1", decod_getEnclVoltage, 1, 81},
                        });
  expectClosingReads(c, {
                            {"temperature warning", decod_getEnclTempThWarning, 84},
                            {"temperature critical", decod_getEnclTempThCritical, 85},
                            {"poll interval", decod_getEnclPollInterval, 86},
                            {"controller temperature", decod_getEnclCtrlTemp, 87},
                            {"controller warning", decod_getEnclCtrlTempThWarning, 88},
                            {"controller critical", decod_getEnclCtrlTempThCritical, 89},
                        });
  // Fan speed codes 82 and 83: 1,350,000 / 328 = 4115.8 and 1,350,000 / 332 = 4066.3.
  const Bytes counts = countsRecord(c);
  const Bytes buf = numberedRun(c);
  EXPECT_EQ(decod_getEnclFanSpeed(counts.data(), 0, buf.data()), 4115u);
  EXPECT_EQ(decod_getEnclFanSpeed(counts.data(), 1, buf.data()), 4066u);
}

TEST(EnclosureStatus, NoElementsLeavesOnlyTheClosingBytes) {
  expectClosingReads({0, 0, 0, 0, 0},
                     {
                         {"temperature warning", decod_getEnclTempThWarning, 69},
                         {"temperature critical", decod_getEnclTempThCritical, 70},
                         {"poll interval", decod_getEnclPollInterval, 71},
                         {"controller temperature", decod_getEnclCtrlTemp, 72},
                         {"controller warning", decod_getEnclCtrlTempThWarning, 73},
                         {"controller critical", decod_getEnclCtrlTempThCritical, 74},
                     });
}

// Five more temperature sensors move the voltages, the fan speed codes and the closing bytes on
// by five, and nothing before them.
TEST(EnclosureStatus, TemperatureCountMovesOnlyWhatFollows) {
  const Counts c{2, 2, 4, 8, 2};
  expectElementReads(c, {
                            {"fan 1 status", decod_getEnclFanStatus, 1, 65},
                            {"power supply 1", decod_getEnclPsuStatus, 1, 67},
                            {"slot 3", decod_getEnclSlotLocation, 3, 71},
                            {"temperature 2", decod_getEnclTemperature, 2, 76},
                            {"temperature 7", decod_getEnclTemperature, 7, 81},
                            {"voltage 0", decod_getEnclVoltage, 0, 85},
                            {"voltage 1", decod_getEnclVoltage, 1, 86},
                        });
  expectClosingReads(c, {
                            {"temperature warning", decod_getEnclTempThWarning, 89},
                            {"controller critical", decod_getEnclCtrlTempThCritical, 94},
                        });
}

// Counts of 255 move the later values 255 bytes each, with no 8-bit wrap-around: an offset
// taken modulo 256 would land on a zero byte here.
TEST(EnclosureStatus, FullWidthSums) {
  const Counts c{255, 255, 255, 255, 255};
  const size_t x = 69 + 2 * 255 + 4 * 255;  // 1599
  ApiBuffer b;
  b.fill(x + 6 - 64, 0);
  b.setU8(64 + 254 - 64, 0xA1);         // fan 254 status
  b.setU8(64 + 255 + 254 - 64, 0xA2);   // power supply 254
  b.setU8(64 + 510 + 254 - 64, 0xA3);   // slot 254
  b.setU8(66 + 765 + 254 - 64, 0xA4);   // temperature 254
  b.setU8(69 + 1020 + 254 - 64, 0xA5);  // voltage 254
  b.setU8(69 + 1275 + 254 - 64, 1);     // fan 254 speed code
  b.setU8(x - 64, 0xA6).setU8(x + 5 - 64, 0xA7);
  const Bytes buf = b.build();
  const Bytes counts = countsRecord(c);
  EXPECT_EQ(decod_getEnclFanStatus(counts.data(), 254, buf.data()), 0xA1);
  EXPECT_EQ(decod_getEnclPsuStatus(counts.data(), 254, buf.data()), 0xA2);
  EXPECT_EQ(decod_getEnclSlotLocation(counts.data(), 254, buf.data()), 0xA3);
  EXPECT_EQ(decod_getEnclTemperature(counts.data(), 254, buf.data()), 0xA4);
  EXPECT_EQ(decod_getEnclVoltage(counts.data(), 254, buf.data()), 0xA5);
  EXPECT_EQ(decod_getEnclFanSpeed(counts.data(), 254, buf.data()), 337500u);
  EXPECT_EQ(decod_getEnclTempThWarning(counts.data(), buf.data()), 0xA6);
  EXPECT_EQ(decod_getEnclCtrlTempThCritical(counts.data(), buf.data()), 0xA7);
}

TEST(EnclosureStatus, FanSpeedFromItsCode) {
  struct Row {
    uint8_t code;
    uint32_t rpm;
  };
  const Row rows[] = {{0, 0}, {1, 337500}, {2, 168750}, {100, 3375}, {135, 2500}, {255, 1323}};
  // One fan, nothing else: its speed code sits at 69 + F = 70.
  const Bytes counts = countsRecord({1, 0, 0, 0, 0});
  for (const Row &row : rows) {
    SCOPED_TRACE(static_cast<int>(row.code));
    ApiBuffer b;
    b.noise(13).setU8(70 - 64, row.code);
    const Bytes buf = b.build();
    EXPECT_EQ(decod_getEnclFanSpeed(counts.data(), 0, buf.data()), row.rpm);
  }
}

// Each accessor reads only the counts of the kinds before its own: exactly sized counts records
// (the sanitizer build catches a read past them), and none at all for the fan status.
TEST(EnclosureStatus, EachAccessorReadsOnlyTheCountsItNeeds) {
  const Bytes buf = numberedRun({2, 2, 4, 3, 2});
  const Bytes upToFans = decod::test::block({2});
  const Bytes upToPsus = decod::test::block({2, 2});
  const Bytes upToSlots = decod::test::block({2, 2, 4});
  const Bytes upToSensors = decod::test::block({2, 2, 4, 0xE3, 3});
  EXPECT_EQ(decod_getEnclFanStatus(nullptr, 1, buf.data()), 65);
  EXPECT_EQ(decod_getEnclPsuStatus(upToFans.data(), 1, buf.data()), 67);
  EXPECT_EQ(decod_getEnclSlotLocation(upToPsus.data(), 3, buf.data()), 71);
  EXPECT_EQ(decod_getEnclTemperature(upToSlots.data(), 2, buf.data()), 76);
  EXPECT_EQ(decod_getEnclVoltage(upToSensors.data(), 1, buf.data()), 81);
}
