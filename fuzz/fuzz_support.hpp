// SPDX-License-Identifier: MIT
// What every fuzz target shares: reading parameters off the front of an input, exactly sized
// copies of buffers and texts (so that a read or write one byte too far trips the sanitizer), a
// view of an API buffer for the properties, and the check that aborts on a broken property.
//
// A target is built twice: as a libFuzzer program (fuzz preset) and, with replay_main.cpp, as a
// CTest test of every ordinary build that runs the target's corpus. It uses only the public header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "decod.h"

namespace fuzz {

[[noreturn]] inline void fail(const char *what, const char *file, int line) {
  std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, what);
  std::abort();
}

#define FUZZ_CHECK(cond)                                  \
  do {                                                    \
    if (!(cond)) ::fuzz::fail(#cond, __FILE__, __LINE__); \
  } while (0)

// Little-endian readers for the properties (the targets never trust the library's own).
inline uint16_t rd16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t rd32(const uint8_t *p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline uint64_t rd64(const uint8_t *p) {
  return static_cast<uint64_t>(rd32(p)) | (static_cast<uint64_t>(rd32(p + 4)) << 32);
}
inline void wr32(uint8_t *p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Parameters taken off the front of an input; an input that runs out yields zeros.
class Input {
 public:
  Input(const uint8_t *data, size_t size) : p_(data), n_(size) {}
  uint8_t u8() { return n_ ? (--n_, *p_++) : 0; }
  uint16_t u16() { return static_cast<uint16_t>(u8() | (u8() << 8)); }
  uint32_t u32() { return static_cast<uint32_t>(u16()) | (static_cast<uint32_t>(u16()) << 16); }
  uint64_t u64() { return static_cast<uint64_t>(u32()) | (static_cast<uint64_t>(u32()) << 32); }
  // The next `count` bytes (fewer when the input runs out).
  const uint8_t *take(size_t count, size_t &got) {
    got = count < n_ ? count : n_;
    const uint8_t *at = p_;
    p_ += got;
    n_ -= got;
    return at;
  }
  const uint8_t *rest() const { return p_; }
  size_t restSize() const { return n_; }

 private:
  const uint8_t *p_;
  size_t n_;
};

// An exactly sized heap block: no spare capacity for a stray access to land in.
class Block {
 public:
  Block(const uint8_t *data, size_t size) : data_(new uint8_t[size]), size_(size) {
    if (size != 0) std::memcpy(data_.get(), data, size);
  }
  // A block of `size` bytes whose first bytes come from `data` and the others are `fill`.
  Block(const uint8_t *data, size_t dataSize, size_t size, uint8_t fill)
      : data_(new uint8_t[size]), size_(size) {
    std::memset(data_.get(), fill, size);
    if (dataSize != 0) std::memcpy(data_.get(), data, dataSize < size ? dataSize : size);
  }
  uint8_t *data() { return data_.get(); }
  const uint8_t *data() const { return data_.get(); }
  size_t size() const { return size_; }
  uint32_t size32() const { return static_cast<uint32_t>(size_); }

 private:
  std::unique_ptr<uint8_t[]> data_;
  size_t size_;
};

// The rest of the input as an API buffer for a family that takes no buffer size and trusts the
// payload length: the block is the input (a header shorter than 64 bytes is filled with zeros)
// and its payload length is set to what the block really holds.
inline Block trustedBuffer(const uint8_t *data, size_t size) {
  Block b(data, size, size < 64 ? 64 : size, 0);
  wr32(b.data() + 36, static_cast<uint32_t>(b.size() - 64));
  return b;
}

// An API buffer as the properties see it.
struct Api {
  const uint8_t *base;
  size_t size;

  // The payload length as the header says (0 when the block cannot even hold that field).
  uint32_t payloadLength() const { return size >= 40 ? rd32(base + 36) : 0; }
  // The standard buffer check passes: header present, payload inside the block.
  bool fits() const { return size >= 64 && payloadLength() <= size - 64; }
  const uint8_t *payload() const { return base + 64; }
  const uint8_t *payloadEnd() const { return base + 64 + payloadLength(); }
  // [p, p + length) lies inside the payload.
  bool holds(const uint8_t *p, uint64_t length) const {
    return p >= payload() && p <= payloadEnd() && length <= static_cast<uint64_t>(payloadEnd() - p);
  }
  // Buffer offset of a pointer into the buffer.
  uint64_t offsetOf(const uint8_t *p) const { return static_cast<uint64_t>(p - base); }
};

// A caller's text buffer of exactly the documented room, filled with non-zero bytes so that a
// writer that forgets its terminating zero is caught too.
class Room {
 public:
  explicit Room(size_t room) : text_(new char[room]), room_(room) {
    std::memset(text_.get(), 0x7E, room);
  }
  char *text() { return text_.get(); }
  // The length of what was written: the writer must have put a terminating zero inside the room.
  size_t length() const {
    const void *nul = std::memchr(text_.get(), 0, room_);
    FUZZ_CHECK(nul != nullptr);
    return static_cast<size_t>(static_cast<const char *>(nul) - text_.get());
  }
  bool equals(const char *s) const {
    return length() == std::strlen(s) && std::memcmp(text_.get(), s, length()) == 0;
  }

 private:
  std::unique_ptr<char[]> text_;
  size_t room_;
};

// Text from the input in an exactly sized, writable, zero-terminated block (an embedded zero
// simply ends the text early).
class Text {
 public:
  Text(const uint8_t *data, size_t size) : text_(new char[size + 1]), size_(size) {
    if (size != 0) std::memcpy(text_.get(), data, size);
    text_[size] = '\0';
  }
  char *get() { return text_.get(); }
  const char *get() const { return text_.get(); }
  size_t blockSize() const { return size_ + 1; }

 private:
  std::unique_ptr<char[]> text_;
  size_t size_;
};

// A table text: never null and zero-terminated within a sane length.
inline void checkTableText(const char *text) {
  FUZZ_CHECK(text != nullptr);
  FUZZ_CHECK(std::memchr(text, 0, 64) != nullptr);
}

inline void checkBool(uint8_t value) { FUZZ_CHECK(value == 0 || value == 1); }

// ASCII case-insensitive equality of two whole texts (for parse-then-show round trips).
inline bool sameNoCase(const char *a, const char *b) {
  for (;; ++a, ++b) {
    unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
    if (x == 0) return true;
  }
}

// Runs a cursor walk to its end: `step(&cursor)` from a null cursor until it fails. Every record
// handed back lies in the payload, beyond the one before (so the walk ends); the failing call
// leaves the cursor alone. The buffer offsets of the records, and the code that ended the walk.
struct WalkRun {
  std::vector<uint64_t> offsets;
  uint32_t endCode = DECOD_OK;
};

template <class Step>
WalkRun runWalk(const Api &api, Step &&step) {
  WalkRun run;
  const uint8_t *cursor = nullptr;
  for (;;) {
    const uint8_t *before = cursor;
    const uint32_t rc = step(&cursor);
    if (rc != DECOD_OK) {
      FUZZ_CHECK(cursor == before);
      run.endCode = rc;
      return run;
    }
    FUZZ_CHECK(api.holds(cursor, 1));
    FUZZ_CHECK(run.offsets.empty() || api.offsetOf(cursor) > run.offsets.back());
    run.offsets.push_back(api.offsetOf(cursor));
  }
}

}  // namespace fuzz
