// SPDX-License-Identifier: MIT
// Little-endian readers and writers of the fields in API buffers and caller tables.
//
//   p[0] p[1] p[2] p[3] ...    a u32 at p is p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24
//
// Fields may start at any byte, so they are assembled byte by byte: no alignment is assumed and
// the host's byte order does not matter. Internal to the library; nothing here is exported.
#pragma once

#include <cstdint>

namespace decod {

inline uint16_t readU16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

inline uint32_t readU32(const uint8_t *p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline uint64_t readU64(const uint8_t *p) {
  return static_cast<uint64_t>(readU32(p)) | (static_cast<uint64_t>(readU32(p + 4)) << 32);
}

// Reads an unsigned field of 1, 2 or 4 bytes, zero-extended.
inline uint32_t readField(const uint8_t *p, uint32_t width) {
  if (width == 1) return p[0];
  if (width == 2) return readU16(p);
  return readU32(p);
}

// The writers of the one table the library fills field by field (the fragment map).
inline void writeU32(uint8_t *p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

inline void writeU64(uint8_t *p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace decod
