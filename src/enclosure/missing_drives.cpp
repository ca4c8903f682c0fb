// SPDX-License-Identifier: MIT
// Missing physical drives: an 8-byte head that holds the number of records, then one 248-byte
// record per drive that the adapter misses.
#include <cstdint>

#include "decod.h"
#include "frame/buffer.hpp"

using namespace decod;

namespace {

constexpr uint32_t kMinimumPayload = 256;
constexpr uint32_t kCountOffset = 2;  // payload offset of the u16 record count
constexpr uint64_t kHeadSize = 8;
constexpr uint64_t kRecordSize = 248;

}  // namespace

extern "C" {

// 0 stands for every failure too: the function has no other way to report one.
uint32_t decod_getNumOfMissingPD(const uint8_t *buffer) {
  if (buffer == nullptr) return 0;
  const BufferView view = viewOf(buffer);
  if (view.payloadLength < kMinimumPayload) return 0;
  const uint16_t count = readU16(view.at(kCountOffset));
  if (!view.holds(0, kHeadSize + kRecordSize * count)) return 0;
  return count;
}

}  // extern "C"
