// SPDX-License-Identifier: MIT
// The API buffer every family stands on: its view and the standard buffer check.
//
//   buffer offset 0                 36                  64                       64 + L
//   | header ...    | u32 payload length L | ... | payload bytes ...            |
//                                                 ^ payload offset 0
//
// Offsets inside the library are payload offsets (0 is buffer offset 64) unless their name says
// otherwise: a `bufferOffset` counts from byte 0 of the header, a `recordOffset` from the first
// byte of a record. Layout constants may be stated as buffer offsets where the layout is, and say
// so. The record shapes stand on this file: entries.hpp, fixed_records.hpp, variable_records.hpp
// and counted_records.hpp; the families in the other folders of src/ walk their buffers with
// those shapes (the controller information records too, in src/controller/). Internal to the
// library; nothing here is exported.
#pragma once

#include <cstddef>
#include <cstdint>

#include "decod.h"
#include "frame/readers.hpp"

namespace decod {

constexpr uint32_t kHeaderSize =
    DECOD_BUFFER_HEADER_SIZE;  // buffer header in front of every payload
// the one header field the library reads
constexpr uint32_t kPayloadLengthOffset = DECOD_API_BUFFER_PAYLOAD_LENGTH_OFFSET;

// The buffer offset of payload offset `payloadOffset`.
constexpr uint64_t bufferOffsetOf(uint64_t payloadOffset) { return kHeaderSize + payloadOffset; }

// A view of one API buffer. Offsets handed to its members are payload offsets and are computed in
// 64 bits, so offset + length never wraps.
struct BufferView {
  const uint8_t *base;     // first byte of the buffer (of its header)
  uint32_t payloadLength;  // as the header says; trusted only after the family's own checks

  const uint8_t *payload() const { return base + kHeaderSize; }
  const uint8_t *at(uint64_t offset) const { return payload() + offset; }

  // True when the bytes [offset, offset + length) lie wholly inside the payload.
  bool holds(uint64_t offset, uint64_t length) const {
    return offset <= payloadLength && length <= payloadLength - offset;
  }
};

// Reads the payload length of a buffer whose first 64 bytes the caller may read.
inline uint32_t payloadLengthOf(const uint8_t *buffer) {
  return readU32(buffer + kPayloadLengthOffset);
}

inline BufferView viewOf(const uint8_t *buffer) {
  return BufferView{buffer, payloadLengthOf(buffer)};
}

// The standard buffer check, in this order: a null buffer, a buffer smaller than its header, a
// payload that would not fit in the caller's buffer. A size of exactly 64 + payload length passes.
inline uint32_t checkBuffer(const uint8_t *buffer, uint32_t bufferSize) {
  if (buffer == nullptr) return DECOD_E_INVALID_PARAM;
  if (bufferSize < kHeaderSize) return DECOD_E_INVALID_BUFFER;
  if (payloadLengthOf(buffer) > bufferSize - kHeaderSize) return DECOD_E_INVALID_BUFFER;
  return DECOD_OK;
}

}  // namespace decod
