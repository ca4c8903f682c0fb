// SPDX-License-Identifier: MIT
// The hex dump reader on arbitrary text. Read whole in one call and streamed in chunks of lines
// through a small room, a dump must give the same bytes, the same result and the same failing
// line; no call may report more text or bytes than it was given; and the bytes read, printed
// again as offset lines, must read back as themselves. Read again with a byte limit of 64 KiB,
// the bytes given never pass it: a dump within it reads the same, one past it is refused.
//
// Input: one byte of lines per chunk, one byte of room, then the text.
#include <string>
#include <vector>

#include "fuzz_support.hpp"

namespace {

constexpr uint64_t kWholeRoom = 1 << 20;
constexpr uint64_t kSmallLimit = 64 << 10;

struct Reading {
  uint32_t rc = DECOD_OK;
  std::vector<uint8_t> bytes;
  decod_HexDumpState state{};
};

// One call on an exactly sized copy of each chunk; a room of `room` bytes.
uint32_t call(Reading &r, const std::string &text, bool atEnd, uint64_t room, uint64_t &consumed) {
  std::unique_ptr<char[]> copy(new char[text.size() + 1]);
  std::memcpy(copy.get(), text.data(), text.size());
  std::unique_ptr<uint8_t[]> out(new uint8_t[room + 1]);
  uint64_t produced = 0;
  const uint32_t rc = decod_readHexDump(&r.state, text.empty() ? nullptr : copy.get(), text.size(),
                                        atEnd ? 1 : 0, out.get(), room, &consumed, &produced);
  FUZZ_CHECK(consumed <= text.size());
  FUZZ_CHECK(produced <= room);
  if (rc != DECOD_OK && rc != DECOD_E_SHORT_BUFFER)
    FUZZ_CHECK(r.state.errorStart + r.state.errorLength <= text.size());
  r.bytes.insert(r.bytes.end(), out.get(), out.get() + produced);
  return rc;
}

Reading whole(const std::string &text, uint64_t limit = 0) {
  Reading r;
  if (limit != 0) decod_initHexDumpState(&r.state, limit);
  uint64_t consumed = 0;
  r.rc = call(r, text, true, kWholeRoom, consumed);
  if (r.rc == DECOD_OK) FUZZ_CHECK(consumed == text.size());
  return r;
}

Reading streamed(const std::string &text, size_t linesPerChunk, uint64_t room) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t nl = text.find('\n', at);
    const size_t end = nl == std::string::npos ? text.size() : nl + 1;
    lines.push_back(text.substr(at, end - at));
    at = end;
  }
  Reading r;
  std::string pending;
  size_t next = 0;
  for (;;) {
    for (size_t k = 0; k < linesPerChunk && next < lines.size(); ++k) pending += lines[next++];
    const bool atEnd = next == lines.size();
    uint64_t consumed = 0;
    const uint64_t before = r.bytes.size();
    r.rc = call(r, pending, atEnd, room, consumed);
    pending.erase(0, consumed);
    if (r.rc == DECOD_E_SHORT_BUFFER) {
      // Only a line wider than the room stops a reading for good.
      if (consumed == 0 && r.bytes.size() == before && atEnd) return r;
      continue;
    }
    if (r.rc != DECOD_OK || atEnd) return r;
  }
}

std::string offsetLines(const std::vector<uint8_t> &bytes) {
  std::string out;
  char piece[32];
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i % 16 == 0) {
      std::snprintf(piece, sizeof piece, "%s%08zx ", i == 0 ? "" : "\n", i);
      out += piece;
    }
    std::snprintf(piece, sizeof piece, " %02x", bytes[i]);
    out += piece;
  }
  std::snprintf(piece, sizeof piece, "\n%08zx\n", bytes.size());
  return out + piece;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::Input in(data, size);
  const size_t linesPerChunk = 1 + in.u8() % 4;
  const uint64_t room = 16 + in.u8();
  size_t got = 0;
  const uint8_t *rest = in.take(size, got);
  const std::string text(reinterpret_cast<const char *>(rest), got);

  const Reading one = whole(text);
  const Reading small = whole(text, kSmallLimit);
  FUZZ_CHECK(small.bytes.size() <= kSmallLimit);
  FUZZ_CHECK(small.state.byteCount <= kSmallLimit);
  if (small.rc == DECOD_OK) {
    FUZZ_CHECK(one.rc == DECOD_OK);
    FUZZ_CHECK(small.bytes == one.bytes);
  }
  if (one.rc == DECOD_OK && one.bytes.size() <= kSmallLimit) FUZZ_CHECK(small.rc == DECOD_OK);
  if (one.rc == DECOD_OK && one.bytes.size() > kSmallLimit)
    FUZZ_CHECK(small.rc == DECOD_E_HEX_LIMIT);
  if (one.rc == DECOD_E_SHORT_BUFFER) return 0;  // a '*' run past the whole room
  const Reading many = streamed(text, linesPerChunk, room);
  if (many.rc == DECOD_E_SHORT_BUFFER) return 0;  // a line wider than the small room
  FUZZ_CHECK(many.rc == one.rc);
  FUZZ_CHECK(many.bytes == one.bytes);
  FUZZ_CHECK(many.state.byteCount == one.state.byteCount);
  if (one.rc != DECOD_OK) {
    FUZZ_CHECK(many.state.lineCount == one.state.lineCount);
    return 0;
  }
  FUZZ_CHECK(one.state.byteCount == one.bytes.size());
  if (one.bytes.empty()) return 0;
  const Reading again = whole(offsetLines(one.bytes));
  FUZZ_CHECK(again.rc == DECOD_OK);
  FUZZ_CHECK(again.bytes == one.bytes);
  return 0;
}
