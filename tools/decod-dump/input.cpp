// SPDX-License-Identifier: MIT
#include "input.hpp"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace dump {

namespace {

std::vector<uint8_t> readAll(const std::string &path) {
  // Binary mode: the bytes as they are on disk, on every platform (no line-end translation).
  const bool useStdin = path == "-";
  // A directory is refused the same way everywhere (Windows would refuse to open it at all).
  std::error_code ignored;
  if (!useStdin && std::filesystem::is_directory(path, ignored))
    throw inputError(std::string("cannot read: ") + std::strerror(EISDIR));
  std::FILE *file = useStdin ? stdin : std::fopen(path.c_str(), "rb");
  if (file == nullptr) throw inputError(std::string("cannot open: ") + std::strerror(errno));
  std::vector<uint8_t> raw;
  uint8_t chunk[65536];
  for (;;) {
    const size_t n = std::fread(chunk, 1, sizeof chunk, file);
    raw.insert(raw.end(), chunk, chunk + n);
    if (n < sizeof chunk) {
      if (std::ferror(file)) {
        const int saved = errno;
        if (!useStdin) std::fclose(file);
        throw inputError(std::string("cannot read: ") + std::strerror(saved));
      }
      break;
    }
    if (raw.size() > 0xFFFFFFFFu - sizeof chunk) {
      if (!useStdin) std::fclose(file);
      throw inputError("more than 4 GiB of input: not an API buffer");
    }
  }
  if (!useStdin) std::fclose(file);
  return raw;
}

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

unsigned hexValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  return static_cast<unsigned>(c - 'A' + 10);
}

bool allHex(const std::string &s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!isHexDigit(c)) return false;
  return true;
}

std::string stripPrefix(std::string s) {
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.erase(0, 2);
  return s;
}

// The value of an offset token, or false when it is no hex number that fits 64 bits.
bool offsetValue(const std::string &token, uint64_t &value) {
  const std::string digits = stripPrefix(token);
  if (!allHex(digits) || digits.size() > 16) return false;
  value = 0;
  for (char c : digits) value = (value << 4) | hexValue(c);
  return true;
}

std::string lineError(size_t line, const std::string &what) {
  return "hex dump line " + std::to_string(line) + ": " + what;
}

std::string hex(uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(v));
  return text;
}

// One reading of a hex dump. With `leadingOffsets`, every line must begin with a number (not a
// byte pair) that counts the bytes before it, as hexdump and od print them; without, only
// offsets with a colon are offsets and every other token is data.
std::vector<uint8_t> parseHexDumpAs(const std::vector<uint8_t> &raw, bool leadingOffsets) {
  std::vector<uint8_t> out;
  bool haveBase = false;  // an offset seen so far fixes where the dump starts
  uint64_t base = 0;
  std::vector<uint8_t> lastLine;  // the bytes of the last line that had any
  bool repeating = false;
  size_t dataLines = 0;  // lines that held bytes
  bool closed = false;   // the last line was an offset of its own
  size_t lineNumber = 0;
  size_t pos = 0;
  while (pos < raw.size()) {
    size_t end = pos;
    while (end < raw.size() && raw[end] != '\n') ++end;
    std::string line(raw.begin() + static_cast<std::ptrdiff_t>(pos),
                     raw.begin() + static_cast<std::ptrdiff_t>(end));
    pos = end + 1;
    ++lineNumber;
    // A hexdump -C character column starts at '|'; '#' starts a comment.
    const size_t cut = line.find_first_of("|#");
    if (cut != std::string::npos) line.erase(cut);

    std::vector<std::pair<std::string, size_t>> tokens;  // token and where it starts
    for (size_t i = 0; i < line.size();) {
      while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
      const size_t start = i;
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
      if (i > start) tokens.emplace_back(line.substr(start, i - start), start);
    }
    if (tokens.empty()) continue;

    // "*" (hexdump): the lines up to the next offset repeat the line before it.
    if (tokens.size() == 1 && tokens[0].first == "*") {
      if (lastLine.empty()) throw inputError(lineError(lineNumber, "'*' repeats no line"));
      repeating = true;
      continue;
    }

    size_t first = 0;
    bool colonOffset = false;
    uint64_t value = 0;
    const uint64_t expected = (haveBase ? base : 0) + out.size();
    const std::string &lead = tokens[0].first;
    if (lead.back() == ':') {
      if (!offsetValue(lead.substr(0, lead.size() - 1), value))
        throw inputError(lineError(lineNumber, "'" + lead + "' is not a hex offset"));
      colonOffset = true;
      first = 1;
    } else if (leadingOffsets) {
      // On a line of its own the number closes the dump.
      if (stripPrefix(lead).size() == 2 || !offsetValue(lead, value) ||
          !(value == expected || (repeating && value > expected)))
        throw inputError(
            lineError(lineNumber, "'" + lead + "' is no offset that counts the bytes before it"));
      first = 1;
    }
    if (first == 1) {
      if (repeating) {
        if (value < expected || (value - expected) % lastLine.size() != 0)
          throw inputError(lineError(
              lineNumber, "offset " + hex(value) + " does not end a run of repeated lines"));
        for (uint64_t at = expected; at < value; at += lastLine.size()) {
          if (out.size() > 0xFFFFFFFFu)
            throw inputError(lineError(lineNumber, "the repeated lines make more than 4 GiB"));
          out.insert(out.end(), lastLine.begin(), lastLine.end());
        }
        repeating = false;
      }
      if (!haveBase) {
        if (value < out.size())
          throw inputError(lineError(lineNumber, "offset " + hex(value) + " lies before the " +
                                                     std::to_string(out.size()) +
                                                     " bytes already read"));
        base = value - out.size();
        haveBase = true;
      } else if (value != base + out.size()) {
        throw inputError(lineError(
            lineNumber, "offset " + hex(value) + " does not follow the bytes before it (expected " +
                            hex(base + out.size()) + ")"));
      }
    } else if (repeating) {
      throw inputError(lineError(lineNumber, "repeated lines must end at an offset"));
    }
    const size_t lineStart = out.size();
    for (size_t t = first; t < tokens.size(); ++t) {
      // After a "0000:" offset (xxd, kernel dumps) two spaces separate the bytes from a
      // character column.
      if (colonOffset && t > first) {
        const size_t gapStart = tokens[t - 1].second + tokens[t - 1].first.size();
        if (tokens[t].second - gapStart >= 2) break;
      }
      std::string token = tokens[t].first;
      if (!token.empty() && token.back() == ',') token.pop_back();
      token = stripPrefix(token);
      if (!allHex(token) || token.size() % 2 != 0)
        throw inputError(lineError(lineNumber, "'" + tokens[t].first + "' is not hex byte pairs"));
      for (size_t i = 0; i < token.size(); i += 2)
        out.push_back(static_cast<uint8_t>(hexValue(token[i]) << 4 | hexValue(token[i + 1])));
    }
    if (out.size() > lineStart) {
      lastLine.assign(out.begin() + static_cast<std::ptrdiff_t>(lineStart), out.end());
      ++dataLines;
    }
    closed = tokens.size() == first;
  }
  // One line that begins with 0 may as well be data: leading offsets need a closing offset line
  // or a second line to confirm them.
  if (leadingOffsets && !closed && dataLines < 2) throw inputError("no leading offsets");
  if (repeating) throw inputError("hex dump ends in repeated lines without a closing offset");
  if (out.empty()) throw inputError("hex dump holds no bytes");
  return out;
}

}  // namespace

bool looksLikeHex(const std::vector<uint8_t> &raw) {
  if (raw.empty()) return false;
  for (uint8_t b : raw) {
    const bool space = b == ' ' || b == '\t' || b == '\n' || b == '\r';
    if (!space && (b < 0x21 || b > 0x7E)) return false;
  }
  return true;
}

std::vector<uint8_t> parseHexDump(const std::vector<uint8_t> &raw) {
  // A dump whose every line begins with the count of bytes before it has offsets there (hexdump,
  // od); any other dump is read as bytes, with offsets only where a colon marks them.
  try {
    return parseHexDumpAs(raw, true);
  } catch (const ToolError &) {
    return parseHexDumpAs(raw, false);
  }
}
Input readInput(const std::string &path, InputForm form) {
  return inputFromBytes(readAll(path), form);
}

Input inputFromBytes(std::vector<uint8_t> raw, InputForm form) {
  Input input;
  input.wasHex = form == InputForm::Hex || (form == InputForm::Detect && looksLikeHex(raw));
  if (input.wasHex) raw = parseHexDump(raw);

  const char *what = input.wasHex ? "hex dump" : "file";
  if (raw.size() < 64)
    throw inputError(std::string(what) + " holds " + std::to_string(raw.size()) +
                     " bytes, fewer than the 64-byte buffer header");
  input.capture.block = Block(raw.size());
  std::memcpy(input.capture.block.data(), raw.data(), raw.size());
  input.capture.payloadLength = input.capture.u32(36);
  if (uint64_t{64} + input.capture.payloadLength > raw.size())
    throw inputError("payload length " + std::to_string(input.capture.payloadLength) +
                     " runs beyond the " + what + ": 64 + " +
                     std::to_string(input.capture.payloadLength) + " bytes needed, " +
                     std::to_string(raw.size()) + " read");
  return input;
}

}  // namespace dump
