// SPDX-License-Identifier: MIT
#include "input.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "decod.h"
#include "input_file.hpp"
#include "output.hpp"

namespace dump {

namespace {

constexpr size_t kChunk = 65536;

// Where the bytes come from: a file descriptor or bytes already in memory.
class Source {
 public:
  virtual ~Source() = default;
  // Reads up to `size` bytes; 0 at the end. Throws ToolError.
  virtual size_t read(uint8_t *into, size_t size) = 0;
  // Reads until `size` bytes or the end; returns how many were read.
  size_t readFull(uint8_t *into, size_t size) {
    size_t have = 0;
    while (have < size) {
      const size_t n = read(into + have, size - have);
      if (n == 0) break;
      have += n;
    }
    return have;
  }
  // The bytes the source holds in all, where it can tell (a regular file); else UINT64_MAX.
  virtual uint64_t knownSize() const { return UINT64_MAX; }
};

// A file opened in binary mode (the bytes as they are on disk on every platform, no line-end
// translation), or the standard input, which every program of the project has in binary mode.
// A file is opened once and read with plain reads, its size taken from the open file: a bundle's
// workers open many small files at once, and no path lookup or stdio lock is shared among them.
class FileSource : public Source {
 public:
  explicit FileSource(const std::string &path) : useStdin_(path == "-") {
    if (useStdin_) return;
    if (!file_.open(path)) {
      const int error = errno;
      if (error == EISDIR) throw inputError(std::string("cannot read: ") + std::strerror(error));
      throw inputError(std::string("cannot open: ") + std::strerror(error));
    }
    size_ = file_.size();
  }

  size_t read(uint8_t *into, size_t size) override {
    if (useStdin_) {
      const size_t n = std::fread(into, 1, size, stdin);
      if (n == 0 && std::ferror(stdin))
        throw inputError(std::string("cannot read: ") + std::strerror(errno));
      return n;
    }
    // A regular file ends where its size said when it was opened: no read is spent to find it.
    // (Some report no size at all, as /proc does: those are read to their end.)
    if ((at_ == size_ && size_ != 0) || size == 0) return 0;
    const std::ptrdiff_t n = file_.read(into, size);
    if (n < 0) throw inputError(std::string("cannot read: ") + std::strerror(errno));
    at_ += static_cast<uint64_t>(n);
    return static_cast<size_t>(n);
  }
  uint64_t knownSize() const override { return size_; }

 private:
  bool useStdin_;
  tool_files::InputFile file_;
  uint64_t size_ = UINT64_MAX;
  uint64_t at_ = 0;
};

class MemorySource : public Source {
 public:
  explicit MemorySource(const std::vector<uint8_t> &bytes) : bytes_(bytes) {}
  size_t read(uint8_t *into, size_t size) override {
    const size_t n = std::min(size, bytes_.size() - at_);
    if (n != 0) std::memcpy(into, bytes_.data() + at_, n);
    at_ += n;
    return n;
  }
  uint64_t knownSize() const override { return bytes_.size(); }

 private:
  const std::vector<uint8_t> &bytes_;
  size_t at_ = 0;
};

uint32_t payloadLengthOf(const uint8_t *header) {
  return uint32_t{header[36]} | uint32_t{header[37]} << 8 | uint32_t{header[38]} << 16 |
         uint32_t{header[39]} << 24;
}

[[noreturn]] void shortHeader(const char *what, uint64_t size) {
  throw inputError(std::string(what) + " holds " + std::to_string(size) +
                   " bytes, fewer than the 64-byte buffer header");
}

[[noreturn]] void payloadBeyond(const char *what, uint32_t payloadLength, uint64_t size) {
  throw inputError("payload length " + std::to_string(payloadLength) + " runs beyond the " + what +
                   ": 64 + " + std::to_string(payloadLength) + " bytes needed, " +
                   std::to_string(size) + " read");
}

// The capture of exactly the header and the payload it declares, taken from `bytes`.
Capture captureOf(const uint8_t *bytes, uint64_t size, const char *what) {
  if (size < 64) shortHeader(what, size);
  const uint32_t payloadLength = payloadLengthOf(bytes);
  const uint64_t need = 64 + uint64_t{payloadLength};
  if (need > size) payloadBeyond(what, payloadLength, size);
  Capture capture;
  capture.block = Block(static_cast<size_t>(need));
  std::memcpy(capture.block.data(), bytes, static_cast<size_t>(need));
  capture.payloadLength = payloadLength;
  return capture;
}

// Raw bytes: the 64-byte header first, then exactly the payload it declares; whatever follows in
// the file is never read, so memory follows the payload length, not the file's size. A regular
// file's payload is read straight into the capture's block (no second copy); from a pipe or a
// device, whose size no one can tell beforehand, at most kStreamByteLimit bytes are taken, so that
// /dev/urandom's random header is refused instead of followed to 4 GiB.
Capture readBinary(Source &source, const std::vector<uint8_t> &start) {
  if (start.size() < 64) shortHeader("file", start.size());
  const uint32_t payloadLength = payloadLengthOf(start.data());
  const uint64_t need = 64 + uint64_t{payloadLength};
  const uint64_t known = source.knownSize();
  // A regular file too short for its payload is refused before any room is taken for it.
  if (known != UINT64_MAX && known < need) payloadBeyond("file", payloadLength, known);
  if (known == UINT64_MAX && need > kStreamByteLimit)
    throw inputError("payload length " + std::to_string(payloadLength) + " is more than the " +
                     std::to_string(kStreamByteLimit) +
                     " bytes read from a pipe or a device (save the capture to a file to read "
                     "it whole)");
  if (known != UINT64_MAX) {
    Capture capture;
    capture.block = Block(static_cast<size_t>(need));
    const size_t first = static_cast<size_t>(std::min<uint64_t>(start.size(), need));
    std::memcpy(capture.block.data(), start.data(), first);
    const size_t got =
        first + source.readFull(capture.block.data() + first, static_cast<size_t>(need) - first);
    if (got < need) payloadBeyond("file", payloadLength, got);
    capture.payloadLength = payloadLength;
    return capture;
  }
  std::vector<uint8_t> bytes(start);
  if (bytes.size() > need) bytes.resize(static_cast<size_t>(need));
  while (bytes.size() < need) {
    const size_t have = bytes.size();
    const size_t want = static_cast<size_t>(std::min<uint64_t>(need - have, 16 * kChunk));
    bytes.resize(have + want);
    const size_t got = source.readFull(bytes.data() + have, want);
    bytes.resize(have + got);
    if (got < want) payloadBeyond("file", payloadLength, bytes.size());
  }
  return captureOf(bytes.data(), bytes.size(), "file");
}

std::string hexText(uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(v));
  return text;
}

// What a hex dump reading stopped at, in one line.
[[noreturn]] void hexError(uint32_t rc, const decod_HexDumpState &state, const char *text) {
  // Quoted as printable text: a NUL in the line would end the message there, and bytes that are
  // not UTF-8 would not survive the error document.
  const std::string token = tool_files::printable(
      std::string(text + state.errorStart, static_cast<size_t>(state.errorLength)));
  std::string what;
  switch (rc) {
    case DECOD_E_HEX_SYNTAX:
      what = "'" + token + "' is not hex byte pairs";
      break;
    case DECOD_E_HEX_OFFSET:
      what = "offset '" + token + "' does not follow the bytes before it (expected " +
             hexText(state.nextOffset) + ")";
      break;
    case DECOD_E_HEX_REPEAT:
      what = token.empty()  ? "the dump ends in repeated lines without a closing offset"
             : token == "*" ? "'*' repeats no line of at most 64 bytes"
                            : "'" + token + "' does not end a run of repeated lines";
      break;
    case DECOD_E_HEX_WORDS:
      what = "'" + token +
             "' is a 16-bit or wider word, in the byte order of the machine that printed it; "
             "dump the bytes with hexdump -C, od -A x -t x1 or xxd";
      break;
    default:
      throw libraryError("decod_readHexDump", rc);
  }
  throw inputError("hex dump line " + std::to_string(state.lineCount + 1) + ": " + what);
}

// A hex dump in one pass: the text is read in chunks and handed to the library a run of whole
// lines at a time. Only the 64-byte header and the payload it declares are kept, as for raw
// bytes; the rest of the dump is read (and checked) through a small scratch room. The library's
// limit refuses a '*' run past `byteLimit` before any byte of it is written.
Capture readHex(Source &source, const std::vector<uint8_t> &start, uint64_t byteLimit) {
  std::vector<char> text(start.begin(), start.end());
  bool atEnd = start.size() < kChunk;
  decod_HexDumpState state;
  decod_initHexDumpState(&state, byteLimit);
  const auto readMore = [&] {
    if (text.size() > kHexLineLimit)
      throw inputError("hex dump line " + std::to_string(state.lineCount + 1) + " is longer than " +
                       std::to_string(kHexLineLimit) + " characters");
    const size_t have = text.size();
    text.resize(have + kChunk);
    const size_t got = source.readFull(reinterpret_cast<uint8_t *>(text.data()) + have, kChunk);
    text.resize(have + got);
    atEnd = got < kChunk;
  };
  // The bytes pass through the scratch room; the capture keeps what the header asks for.
  std::vector<uint8_t> kept;
  std::vector<uint8_t> scratch(kChunk);
  uint64_t need = 64;  // the header's bytes, then the header and its payload
  for (;;) {
    if (!atEnd && text.size() < kChunk) readMore();
    // Whole lines only, unless the text ends the dump.
    size_t feed = text.size();
    while (!atEnd && feed > 0 && text[feed - 1] != '\n') --feed;
    if (!atEnd && feed == 0) {
      readMore();
      continue;
    }
    uint64_t consumed = 0;
    uint64_t produced = 0;
    const uint32_t rc = decod_readHexDump(&state, text.data(), feed, atEnd ? 1 : 0,
                                          scratch.data(), scratch.size(), &consumed, &produced);
    for (uint64_t at = 0; at < produced && kept.size() < need;) {
      const uint64_t take = std::min(produced - at, need - kept.size());
      kept.insert(kept.end(), scratch.begin() + static_cast<std::ptrdiff_t>(at),
                  scratch.begin() + static_cast<std::ptrdiff_t>(at + take));
      at += take;
      if (need == 64 && kept.size() == 64) need = 64 + uint64_t{payloadLengthOf(kept.data())};
    }
    if (rc == DECOD_E_HEX_LIMIT) {
      throw inputError("hex dump gives more than " + std::to_string(byteLimit) +
                       " bytes, the limit for a hex dump (read the capture as raw bytes): line " +
                       std::to_string(state.lineCount + 1));
    } else if (rc == DECOD_E_SHORT_BUFFER) {
      // A line longer than the scratch room (a line is at most kHexLineLimit characters).
      if (produced == 0) scratch.resize(scratch.size() * 2);
    } else if (rc != DECOD_OK) {
      hexError(rc, state, text.data());
    }
    text.erase(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(consumed));
    if (rc == DECOD_OK && atEnd && text.empty()) break;
    // A text line after the dump waits for the lines after it.
    if (rc == DECOD_OK && consumed == 0) {
      if (atEnd) break;
      readMore();
    }
  }
  if (state.byteCount == 0)
    throw inputError(decod_getHexDumpSkippedLines(&state) != 0
                         ? "hex dump holds no bytes: its " +
                               std::to_string(decod_getHexDumpSkippedLines(&state)) +
                               " lines of text hold no dump line"
                         : std::string("hex dump holds no bytes"));
  return captureOf(kept.data(), state.byteCount < kept.size() ? state.byteCount : kept.size(),
                   "hex dump");
}

// UTF-16 text with its byte order mark (what a Windows shell redirect writes), as UTF-8: the
// dump's characters are ASCII, a no-break space becomes C2 A0 and anything else '?'.
class Utf16Source : public Source {
 public:
  Utf16Source(Source &inner, std::vector<uint8_t> start, bool bigEndian)
      : inner_(inner), pending_(std::move(start)), big_(bigEndian) {
    pending_.erase(pending_.begin(), pending_.begin() + 2);
  }
  size_t read(uint8_t *into, size_t size) override {
    size_t n = 0;
    while (n + 2 <= size) {
      if (pending_.size() - at_ < 2) {
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(at_));
        at_ = 0;
        const size_t have = pending_.size();
        pending_.resize(have + kChunk);
        pending_.resize(have + inner_.readFull(pending_.data() + have, kChunk));
        if (pending_.size() < 2) break;
      }
      const unsigned unit = big_ ? unsigned{pending_[at_]} << 8 | pending_[at_ + 1]
                                 : unsigned{pending_[at_ + 1]} << 8 | pending_[at_];
      at_ += 2;
      if (unit < 0x80) {
        into[n++] = static_cast<uint8_t>(unit);
      } else if (unit == 0xA0) {
        into[n++] = 0xC2;
        into[n++] = 0xA0;
      } else {
        into[n++] = '?';
      }
    }
    return n;
  }

 private:
  Source &inner_;
  std::vector<uint8_t> pending_;
  size_t at_ = 0;
  bool big_;
};

Input readFrom(Source &source, InputForm form, uint64_t hexByteLimit) {
  // The first chunk tells a hex dump from raw bytes; raw bytes by choice start with the header.
  // A file smaller than that is read into room of its own size.
  const uint64_t known = source.knownSize();
  const size_t firstChunk = form == InputForm::Binary ? 64 : kChunk;
  std::vector<uint8_t> start(known != 0 && known < firstChunk ? static_cast<size_t>(known)
                                                              : firstChunk);
  start.resize(source.readFull(start.data(), start.size()));
  Input input;
  const bool utf16 = form != InputForm::Binary && start.size() >= 2 &&
                     ((start[0] == 0xFF && start[1] == 0xFE) || (start[0] == 0xFE && start[1] == 0xFF));
  if (utf16) {
    Utf16Source text(source, start, start[0] == 0xFE);
    std::vector<uint8_t> first(kChunk);
    first.resize(text.readFull(first.data(), first.size()));
    input.wasHex = true;
    input.capture = readHex(text, first, hexByteLimit);
    return input;
  }
  input.wasHex = form == InputForm::Hex || (form == InputForm::Detect && looksLikeHex(start));
  input.capture = input.wasHex ? readHex(source, start, hexByteLimit) : readBinary(source, start);
  return input;
}

}  // namespace

bool looksLikeHex(const std::vector<uint8_t> &raw) {
  if (raw.empty()) return false;
  // Text: no control characters but blanks and ends of line. Bytes past 0x7F may be the UTF-8
  // of mail around a dump (a byte order mark, no-break spaces, accented words); a capture's
  // 64-byte header always holds zeros.
  for (uint8_t b : raw) {
    const bool space = b == ' ' || b == '\t' || b == '\n' || b == '\r';
    if (!space && (b < 0x21 || b == 0x7F)) return false;
  }
  return true;
}

Input readInput(const std::string &path, InputForm form) {
  FileSource source(path);
  return readFrom(source, form, kHexByteLimit);
}

Input inputFromBytes(std::vector<uint8_t> raw, InputForm form, uint64_t hexByteLimit) {
  MemorySource source(raw);
  return readFrom(source, form, hexByteLimit);
}

}  // namespace dump
