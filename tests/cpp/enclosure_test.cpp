// SPDX-License-Identifier: MIT
// The enclosure status view: elements of every kind in index order, each read by the library's
// accessor, and buffers too short for what the counts describe refused before any is read.
#include <gtest/gtest.h>

#include <vector>

#include "decod.hpp"
#include "support/api_buffer.hpp"
#include "support/family_samples.hpp"

using decod::test::ApiBuffer;
using decod::test::Bytes;

namespace {

// F = 2 fans, P = 1 power supply, L = 3 slots, T = 2 temperature sensors, V = 1 voltage sensor.
Bytes counts() { return decod::test::block({2, 1, 3, 0xE3, 2, 0xE5, 0xE6, 0xE7, 1}); }

// The run of values those counts describe (11 + 2F + P + L + T + V = 22 bytes), each byte its
// own buffer offset's low byte, so that a value names the offset it came from.
Bytes status(size_t cut = 0) {
  ApiBuffer b;
  for (size_t i = 0; i < 22 - cut; ++i) b.u8(static_cast<uint8_t>(64 + i));
  return b.build();
}

}  // namespace

TEST(EnclosureStatus, ElementsAreWhatTheAccessorsRead) {
  const Bytes c = counts();
  const Bytes s = status();
  const auto encl = decod::enclosure_status::open(c, s);
  ASSERT_TRUE(encl.ok());
  std::vector<unsigned> fans, speeds, psus, slots, temps, volts;
  for (decod::fan f : encl->fans()) {
    fans.push_back(f.status());
    speeds.push_back(f.speed_rpm());
    EXPECT_EQ(f.status_text(0).data(), decod_getStringFanStatus(f.status(), 0));
  }
  for (decod::power_supply p : encl->power_supplies()) psus.push_back(p.status());
  for (decod::enclosure_slot l : encl->slots()) slots.push_back(l.location());
  for (decod::temperature_sensor t : encl->temperature_sensors()) {
    temps.push_back(t.celsius());
    char text[DECOD_ROOM_TEMPERATURE];
    decod_getStringTemperature(text, t.celsius());
    EXPECT_EQ(t.text(), text);
  }
  for (decod::voltage_sensor v : encl->voltage_sensors()) volts.push_back(v.raw());
  // Fan statuses at 64, 65; the power supply at 66; slots at 67 to 69; two unread bytes;
  // temperatures at 72, 73; three unread bytes; the voltage at 77; fan speed codes at 78, 79.
  EXPECT_EQ(fans, (std::vector<unsigned>{64, 65}));
  EXPECT_EQ(psus, (std::vector<unsigned>{66}));
  EXPECT_EQ(slots, (std::vector<unsigned>{67, 68, 69}));
  EXPECT_EQ(temps, (std::vector<unsigned>{72, 73}));
  EXPECT_EQ(volts, (std::vector<unsigned>{77}));
  EXPECT_EQ(speeds, (std::vector<unsigned>{1350000 / (4 * 78), 1350000 / (4 * 79)}));
  EXPECT_EQ(encl->temp_warning(), decod_getEnclTempThWarning(c.data(), s.data()));
  EXPECT_EQ(encl->ctrl_temp_critical(), decod_getEnclCtrlTempThCritical(c.data(), s.data()));
  EXPECT_EQ(encl->fans().size(), 2u);
}

TEST(EnclosureStatus, ShortBuffersAreRefused) {
  const Bytes c = counts();
  const Bytes whole = status();
  const Bytes cut = status(1);
  EXPECT_TRUE(decod::enclosure_status::open(c, whole).ok());
  EXPECT_EQ(decod::enclosure_status::open(c, cut).error(), decod::errc::invalid_buffer);
  EXPECT_EQ(decod::enclosure_status::open(decod::buffer_view(c.data(), 8), whole).error(),
            decod::errc::invalid_buffer);
  EXPECT_EQ(decod::enclosure_status::open(decod::buffer_view(), whole).error(),
            decod::errc::invalid_param);
}

TEST(NetworkSettings, LocateByKindOwnerAndPort) {
  const Bytes b = decod::test::samples::networkSettingsKind4();
  for (uint32_t port : {0u, 1u, 2u}) {
    SCOPED_TRACE(port);
    const uint8_t *r = nullptr;
    const uint32_t rc = decod_locateNetworkSettings(b.data(), b.size32(), 4, 1, port, &r);
    const auto got = decod::locate_network_settings(b, 4, 1, port);
    EXPECT_EQ(got.ok(), rc == DECOD_OK);
    if (rc == DECOD_OK) {
      EXPECT_EQ(got->data(), r);
    } else {
      EXPECT_EQ(got.error(), decod::make_error_code(rc));
    }
  }
}
