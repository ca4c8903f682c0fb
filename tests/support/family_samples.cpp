#include "support/family_samples.hpp"

namespace decod::test::samples {

Bytes ctrlInfo() {
  ApiBuffer b;
  b.entry(1, 0, 6).entry(2, 0, 6).entry(1, 1, 6).rawEntry(7, 0, {}).entry(3, 1, 6).entry(1, 2, 6);
  return b.build();
}

Bytes logDrvInfo() {
  ApiBuffer b;
  for (uint16_t id : {0, 2, 5}) b.setU16(b.record(200), id);
  b.noise(50);
  return b.build();
}

Bytes logDrvSettings() {
  ApiBuffer b;
  for (uint16_t id : {1, 3, 4}) b.setU16(b.record(115), id);
  return b.build();
}

Bytes phyDrvInfo() {
  ApiBuffer b;
  const uint16_t entries[][2] = {{0, 0}, {1, 0}, {0, 2}, {1, 2}, {0, 7}};
  for (const auto &e : entries) b.entry(e[0], e[1], 10);
  return b.build();
}

Bytes phyDrvSettings(uint16_t page, uint16_t pdId) {
  ApiBuffer b;
  b.u16(page).u16(46).u16(pdId).noise(42);
  return b.build();
}

}  // namespace decod::test::samples
