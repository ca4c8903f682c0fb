// SPDX-License-Identifier: MIT
#include "support/api_buffer.hpp"

#include <algorithm>
#include <cstring>

namespace decod::test {

// Collects payload bytes in a vector and turns them into an exactly sized heap block with a
// 64-byte header in front. The integer appenders are setters aimed at the current end, so both
// take one path: ensure() grows the payload with noise, then a put function stores the value low
// byte first. Setter offsets count from the payload start, 64 less than in the built block.
// build() leaves the builder unchanged, so it can be called again after more writes.
Bytes::Bytes(size_t size, uint8_t fill) : data_(new uint8_t[size == 0 ? 1 : size]), size_(size) {
  // A block of size 0 still owns one byte, so data() is not null while size() is 0.
  std::memset(data_.get(), fill, size == 0 ? 1 : size);
}

Bytes::Bytes(const uint8_t *data, size_t size) : Bytes(size) {
  // With size 0 the source may be null, as from an empty vector, and memcpy must not be given a
  // null pointer.
  if (size != 0) std::memcpy(data_.get(), data, size);
}

uint8_t noiseByte(size_t position) {
  // A fixed, non-repeating-looking pattern that never yields 0.
  const auto v = static_cast<uint8_t>((position * 167u + 0x5Bu) ^ (position >> 3));
  // Position 0 gives 0x5B and position 1 gives 0x02; where the cut to eight bits leaves 0, 0xA5
  // takes its place.
  return v == 0 ? 0xA5 : v;
}

void putU8(uint8_t *p, uint8_t v) { p[0] = v; }
void putU16(uint8_t *p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void putU32(uint8_t *p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void putU64(uint8_t *p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

ApiBuffer::ApiBuffer() = default;

// Only grows. A setter inside the payload overwrites, while one past the end leaves noise in the
// gap, each byte chosen by its own position.
void ApiBuffer::ensure(size_t size) {
  while (payload_.size() < size) payload_.push_back(noiseByte(payload_.size()));
}

ApiBuffer &ApiBuffer::u8(uint8_t v) { return setU8(payload_.size(), v); }
ApiBuffer &ApiBuffer::u16(uint16_t v) { return setU16(payload_.size(), v); }
ApiBuffer &ApiBuffer::u32(uint32_t v) { return setU32(payload_.size(), v); }
ApiBuffer &ApiBuffer::u64(uint64_t v) { return setU64(payload_.size(), v); }

ApiBuffer &ApiBuffer::bytes(std::initializer_list<uint8_t> v) {
  payload_.insert(payload_.end(), v.begin(), v.end());
  return *this;
}

ApiBuffer &ApiBuffer::bytes(const void *data, size_t n) {
  const auto *p = static_cast<const uint8_t *>(data);
  payload_.insert(payload_.end(), p, p + n);
  return *this;
}

ApiBuffer &ApiBuffer::fill(size_t n, uint8_t v) {
  payload_.insert(payload_.end(), n, v);
  return *this;
}

ApiBuffer &ApiBuffer::noise(size_t n) {
  ensure(payload_.size() + n);
  return *this;
}

ApiBuffer &ApiBuffer::text(const std::string &s, size_t width, uint8_t pad) {
  // Writes exactly `width` bytes: "AB" in a width of 4 gets two pad bytes, and a longer text is
  // cut without a terminator.
  for (size_t i = 0; i < width; ++i)
    payload_.push_back(i < s.size() ? static_cast<uint8_t>(s[i]) : pad);
  return *this;
}

ApiBuffer &ApiBuffer::entry(uint16_t key, uint16_t owner, size_t extra) {
  // The length counts the owner index but not the key and length fields: extra = 6 writes 8 and
  // takes 12 bytes in all.
  u16(key).u16(static_cast<uint16_t>(2 + extra)).u16(owner);
  return noise(extra);
}

ApiBuffer &ApiBuffer::rawEntry(uint16_t key, uint16_t length, const std::vector<uint8_t> &payload) {
  // The length is written as given and not compared with the payload, so an entry can misstate its
  // size.
  u16(key).u16(length);
  payload_.insert(payload_.end(), payload.begin(), payload.end());
  return *this;
}

size_t ApiBuffer::record(size_t size) {
  // Must be read before noise() moves the end of the payload.
  const size_t offset = payload_.size();
  noise(size);
  return offset;
}

ApiBuffer &ApiBuffer::setU8(size_t offset, uint8_t v) {
  // Growth can move the vector's storage, so the address of the target byte is taken only after
  // it.
  ensure(offset + 1);
  putU8(&payload_[offset], v);
  return *this;
}
ApiBuffer &ApiBuffer::setU16(size_t offset, uint16_t v) {
  ensure(offset + 2);
  putU16(&payload_[offset], v);
  return *this;
}
ApiBuffer &ApiBuffer::setU32(size_t offset, uint32_t v) {
  ensure(offset + 4);
  putU32(&payload_[offset], v);
  return *this;
}
ApiBuffer &ApiBuffer::setU64(size_t offset, uint64_t v) {
  ensure(offset + 8);
  putU64(&payload_[offset], v);
  return *this;
}
ApiBuffer &ApiBuffer::setBytes(size_t offset, const void *data, size_t n) {
  ensure(offset + n);
  std::memcpy(&payload_[offset], data, n);
  return *this;
}

ApiBuffer &ApiBuffer::declarePayloadLength(uint32_t length) {
  // A separate flag lets a declared length of 0 differ from none declared.
  declared_ = true;
  declaredLength_ = length;
  return *this;
}

Bytes ApiBuffer::build() const { return build(kHeader + payload_.size()); }

Bytes ApiBuffer::build(size_t totalSize) const {
  Bytes out(totalSize);
  for (size_t i = 0; i < totalSize; ++i) out[i] = noiseByte(i + 1000);
  const auto length = declared_ ? declaredLength_ : static_cast<uint32_t>(payload_.size());
  // A block under 40 bytes cannot hold the field at 36 to 39. A cut block still states the uncut
  // payload length.
  if (totalSize >= 40) putU32(out.data() + 36, length);
  // The comparison comes first because the unsigned subtraction would wrap for a block shorter
  // than the header. With 10 payload bytes and a total of 70, 6 are copied.
  const size_t n = totalSize > kHeader ? std::min(payload_.size(), totalSize - kHeader) : 0;
  if (n != 0) std::memcpy(out.data() + kHeader, payload_.data(), n);
  return out;
}

Bytes bufferWithPayload(std::initializer_list<uint8_t> payload) {
  ApiBuffer b;
  b.bytes(payload);
  return b.build();
}

Bytes block(std::initializer_list<uint8_t> bytes) { return Bytes(bytes.begin(), bytes.size()); }

}  // namespace decod::test
