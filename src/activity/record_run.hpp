// SPDX-License-Identifier: MIT
// The count shared by the progress and event buffers: a payload that is a run of fixed-size
// records from payload offset 0. These families take the caller's buffer size but report a
// buffer too small for its payload as a short buffer, not through the standard buffer check.
#pragma once

#include <cstdint>

#include "decod.h"
#include "frame/buffer.hpp"

namespace decod {

// Stores the number of `recordSize`-byte records in the payload. In this order: a null buffer
// (there is no payload to count), a buffer size below 64 + payload length, a payload that is
// not a whole number of records. `count` is written only on success.
inline uint32_t countWholeRecords(const uint8_t *buffer, uint32_t bufferSize, uint32_t recordSize,
                                  uint32_t *count) {
  if (buffer == nullptr) return DECOD_E_INVALID_BUFFER;
  // No payload length fits in a buffer smaller than its header, so the length field, which may
  // lie beyond such a buffer, is not read.
  if (bufferSize < kHeaderSize) return DECOD_E_SHORT_BUFFER;
  const uint32_t payloadLength = payloadLengthOf(buffer);
  if (uint64_t{kHeaderSize} + payloadLength > bufferSize) return DECOD_E_SHORT_BUFFER;
  if (payloadLength % recordSize != 0) return DECOD_E_INVALID_BUFFER;
  *count = payloadLength / recordSize;
  return DECOD_OK;
}

}  // namespace decod
