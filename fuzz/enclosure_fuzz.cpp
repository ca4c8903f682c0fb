// SPDX-License-Identifier: MIT
// Enclosure status accessors: the element counts come from the input and the buffer is exactly
// as long as the run they describe, so every accessor, called with an index below its count,
// must return the byte the layout puts there and read nothing beyond the run.
//
// Input: 9 element count bytes (F, P, L at 0 to 2, T at 4, V at 8), 5 index bytes (fan, power
// supply, slot, temperature, voltage, each taken modulo its count), then the bytes of the run.
#include "fuzz_support.hpp"

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Input in(data, size);
  uint8_t countBytes[9];
  for (uint8_t &c : countBytes) c = in.u8();
  uint8_t pick[5];
  for (uint8_t &p : pick) p = in.u8();
  const Block counts(countBytes, sizeof countBytes);
  const uint32_t F = countBytes[0], P = countBytes[1], L = countBytes[2], T = countBytes[4],
                 V = countBytes[8];

  // The run ends with the six closing bytes at X to X + 5.
  const uint64_t X = 69 + 2 * F + P + L + T + V;
  const Block buffer(in.rest(), in.restSize(), X + 6, 0);
  const uint8_t *c = counts.data();
  const uint8_t *b = buffer.data();

  if (F != 0) {
    const auto fan = static_cast<uint8_t>(pick[0] % F);
    FUZZ_CHECK(decod_getEnclFanStatus(c, fan, b) == b[64 + fan]);
    const uint8_t code = b[69 + F + P + L + T + V + fan];
    FUZZ_CHECK(decod_getEnclFanSpeed(c, fan, b) == (code == 0 ? 0u : 1350000u / (4u * code)));
  }
  if (P != 0) {
    const auto psu = static_cast<uint8_t>(pick[1] % P);
    FUZZ_CHECK(decod_getEnclPsuStatus(c, psu, b) == b[64 + F + psu]);
  }
  if (L != 0) {
    const auto slot = static_cast<uint8_t>(pick[2] % L);
    FUZZ_CHECK(decod_getEnclSlotLocation(c, slot, b) == b[64 + F + P + slot]);
  }
  if (T != 0) {
    const auto sensor = static_cast<uint8_t>(pick[3] % T);
    FUZZ_CHECK(decod_getEnclTemperature(c, sensor, b) == b[66 + F + P + L + sensor]);
  }
  if (V != 0) {
    const auto sensor = static_cast<uint8_t>(pick[4] % V);
    FUZZ_CHECK(decod_getEnclVoltage(c, sensor, b) == b[69 + F + P + L + T + sensor]);
  }
  FUZZ_CHECK(decod_getEnclTempThWarning(c, b) == b[X]);
  FUZZ_CHECK(decod_getEnclTempThCritical(c, b) == b[X + 1]);
  FUZZ_CHECK(decod_getEnclPollInterval(c, b) == b[X + 2]);
  FUZZ_CHECK(decod_getEnclCtrlTemp(c, b) == b[X + 3]);
  FUZZ_CHECK(decod_getEnclCtrlTempThWarning(c, b) == b[X + 4]);
  FUZZ_CHECK(decod_getEnclCtrlTempThCritical(c, b) == b[X + 5]);
  return 0;
}
