// SPDX-License-Identifier: MIT
// Logical drive values: supported stripe sizes, the serial number text and the user name copy.
#include <cstddef>
#include <cstdio>

#include "decod.h"
#include "text/name_copy.hpp"

namespace decod {
namespace {

constexpr uint32_t kStripeSizes[] = {16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192};

constexpr int kSerialBytes = 20;
constexpr size_t kSerialRoom =
    DECOD_ROOM_LOGDRVSERIALNO;  // 20 numbers of up to 3 digits and the zero
constexpr uint32_t kUserNameLimit = DECOD_ROOM_LOGDRVUSERNAME - 1;

}  // namespace
}  // namespace decod

using namespace decod;

extern "C" {

uint8_t decod_isSupportedStripeSize(uint32_t stripeSize) {
  for (const uint32_t size : kStripeSizes)
    if (stripeSize == size) return 1;
  return 0;
}

// The serial number is shown as the decimal values of its bytes, last byte first, run together.
int32_t decod_getStringLogDrvSerialNo(char *text, const uint8_t *serialNo) {
  size_t n = 0;
  text[0] = '\0';
  for (int i = kSerialBytes - 1; i >= 0; --i) {
    // At most three digits a byte, so the room never runs out and nothing is cut.
    n += static_cast<size_t>(std::snprintf(text + n, kSerialRoom - n, "%u", unsigned{serialNo[i]}));
  }
  return static_cast<int32_t>(n);
}

int32_t decod_getStringLogDrvUserName(char *text, const char *userName) {
  return copyName<kUserNameLimit>(text, userName);
}

}  // extern "C"
