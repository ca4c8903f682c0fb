// SPDX-License-Identifier: MIT
// The API buffer builder: every test makes its buffers with it.
//
// A builder collects a payload; build() hands back a heap block of exactly 64 + payload bytes
// (header with the payload length at offset 36), so that the sanitizer build catches any read
// past the payload. Bytes a function must not read are filled with non-zero noise by default:
// code that reads the wrong offset then fails loudly instead of finding a lucky zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace decod::test {

// An exactly sized heap block (no spare capacity for a stray read to land in).
class Bytes {
 public:
  Bytes() = default;
  explicit Bytes(size_t size, uint8_t fill = 0);
  Bytes(const uint8_t *data, size_t size);

  uint8_t *data() { return data_.get(); }
  const uint8_t *data() const { return data_.get(); }
  size_t size() const { return size_; }
  uint32_t size32() const { return static_cast<uint32_t>(size_); }
  uint8_t &operator[](size_t i) { return data_[i]; }
  const uint8_t &operator[](size_t i) const { return data_[i]; }

  // The byte offset of a pointer into this block.
  size_t offsetOf(const uint8_t *p) const { return static_cast<size_t>(p - data_.get()); }

 private:
  std::unique_ptr<uint8_t[]> data_;
  size_t size_ = 0;
};

// Non-zero filler bytes, the same sequence every run.
uint8_t noiseByte(size_t position);

// Little-endian field writers into any byte block.
void putU8(uint8_t *p, uint8_t v);
void putU16(uint8_t *p, uint16_t v);
void putU32(uint8_t *p, uint32_t v);
void putU64(uint8_t *p, uint64_t v);

class ApiBuffer {
 public:
  static constexpr size_t kHeader = 64;

  ApiBuffer();

  // ---- appending to the payload (each returns *this for chaining) ----
  ApiBuffer &u8(uint8_t v);
  ApiBuffer &u16(uint16_t v);
  ApiBuffer &u32(uint32_t v);
  ApiBuffer &u64(uint64_t v);
  ApiBuffer &bytes(std::initializer_list<uint8_t> v);
  ApiBuffer &bytes(const void *data, size_t n);
  ApiBuffer &fill(size_t n, uint8_t v);
  ApiBuffer &zeros(size_t n) { return fill(n, 0); }
  ApiBuffer &noise(size_t n);  // n bytes of non-zero noise
  ApiBuffer &text(const std::string &s, size_t width, uint8_t pad = 0);  // fixed-width field

  // An entry: u16 key, u16 length, then the payload. entry() writes the owner index as the first
  // two payload bytes and `extra` bytes of noise behind it (length = 2 + extra).
  ApiBuffer &entry(uint16_t key, uint16_t owner, size_t extra = 0);
  ApiBuffer &rawEntry(uint16_t key, uint16_t length, const std::vector<uint8_t> &payload);

  // A fixed-size record of noise; returns its payload offset, for the set*() writers below.
  size_t record(size_t size);

  // ---- writing at a payload offset (the payload grows as needed) ----
  ApiBuffer &setU8(size_t offset, uint8_t v);
  ApiBuffer &setU16(size_t offset, uint16_t v);
  ApiBuffer &setU32(size_t offset, uint32_t v);
  ApiBuffer &setU64(size_t offset, uint64_t v);
  ApiBuffer &setBytes(size_t offset, const void *data, size_t n);

  size_t payloadSize() const { return payload_.size(); }
  const std::vector<uint8_t> &payload() const { return payload_; }

  // Makes the header claim another payload length than the bytes collected.
  ApiBuffer &declarePayloadLength(uint32_t length);

  // The buffer: exactly 64 + payload bytes, header filled with noise but for the payload length.
  Bytes build() const;
  // The same header and payload in a block of `totalSize` bytes (cut short, or padded with noise).
  Bytes build(size_t totalSize) const;

 private:
  void ensure(size_t size);
  std::vector<uint8_t> payload_;
  bool declared_ = false;
  uint32_t declaredLength_ = 0;
};

// A whole buffer from a payload given byte by byte.
Bytes bufferWithPayload(std::initializer_list<uint8_t> payload);

// A plain block of bytes (for records, fields and tables that are not API buffers).
Bytes block(std::initializer_list<uint8_t> bytes);

}  // namespace decod::test
