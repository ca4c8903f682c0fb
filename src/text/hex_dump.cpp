// SPDX-License-Identifier: MIT
// Hex dump text read back into bytes, one whole line at a time, so that a caller can stream a dump
// of any size through a room of its choosing. Everything that must outlive a call is in the
// caller's state.
#include <cstring>

#include "decod.h"

namespace decod {
namespace {

constexpr uint32_t kFormUnsettled = 0;
constexpr uint32_t kFormLeading = 1;  // every line begins with the offset of its first byte
constexpr uint32_t kFormFree = 2;     // offsets only where a colon ends them

constexpr uint32_t kHaveOffset = 1;  // an offset was seen: nextOffset counts from it
constexpr uint32_t kRepeating = 2;   // a '*' line opened a run of repeated lines

constexpr uint32_t kRepeatRoom = sizeof(decod_HexDumpState::repeatBytes);

// One table lookup per character: its hex value (-1 for none) and whether it separates tokens.
struct CharTables {
  int8_t hex[256];
  bool space[256];
};

constexpr CharTables makeCharTables() {
  CharTables t{};
  for (int c = 0; c < 256; ++c) {
    t.hex[c] = -1;
    t.space[c] = c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
  }
  for (int c = '0'; c <= '9'; ++c) t.hex[c] = static_cast<int8_t>(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) t.hex[c] = static_cast<int8_t>(c - 'a' + 10);
  for (int c = 'A'; c <= 'F'; ++c) t.hex[c] = static_cast<int8_t>(c - 'A' + 10);
  return t;
}

constexpr CharTables kChars = makeCharTables();

constexpr bool isDumpSpace(char c) { return kChars.space[static_cast<unsigned char>(c)]; }

constexpr int hexValue(char c) { return kChars.hex[static_cast<unsigned char>(c)]; }

// A line's bytes are gathered here first; a longer line is read twice instead.
constexpr uint64_t kLineRoom = 256;

struct Span {
  const char *begin;
  const char *end;
  uint64_t size() const { return static_cast<uint64_t>(end - begin); }
  bool empty() const { return begin == end; }
};

// A line without its end of line, cut at a character column ('|') or a comment ('#').
Span contentOf(const char *begin, const char *end) {
  const char *p = begin;
  while (p < end && *p != '|' && *p != '#') ++p;
  return {begin, p};
}

// The next token of a line at or after `from`; empty at the line's end.
Span nextToken(const char *from, const char *end) {
  const char *p = from;
  while (p < end && isDumpSpace(*p)) ++p;
  const char *q = p;
  while (q < end && !isDumpSpace(*q)) ++q;
  return {p, q};
}

// A token without a leading 0x, when something follows it.
Span withoutPrefix(Span t) {
  if (t.size() > 2 && t.begin[0] == '0' && (t.begin[1] == 'x' || t.begin[1] == 'X'))
    return {t.begin + 2, t.end};
  return t;
}

bool allHex(Span t) {
  if (t.empty()) return false;
  for (const char *p = t.begin; p < t.end; ++p)
    if (hexValue(*p) < 0) return false;
  return true;
}

// The value of an offset token (0x allowed), or false when it is no hex number of 64 bits.
bool offsetValue(Span t, uint64_t &value) {
  const Span digits = withoutPrefix(t);
  if (!allHex(digits) || digits.size() > 16) return false;
  value = 0;
  for (const char *p = digits.begin; p < digits.end; ++p)
    value = value << 4 | static_cast<uint64_t>(hexValue(*p));
  return true;
}

// An offset that stands at the start of a line of the leading form: a number, never one byte pair.
bool leadingOffset(Span t, uint64_t &value) {
  return withoutPrefix(t).size() != 2 && offsetValue(t, value);
}

bool endsInColon(Span t) { return !t.empty() && t.end[-1] == ':'; }

bool isRepeatMark(Span t) { return t.size() == 1 && t.begin[0] == '*'; }

// The digits of a data token: a trailing comma and a leading 0x dropped.
Span dataDigits(Span t) {
  if (!t.empty() && t.end[-1] == ',') --t.end;
  return withoutPrefix(t);
}

// The data tokens of a line start after its offset, if it has one. After a colon offset a gap
// of two or more spaces between tokens starts the character column (xxd).
struct DataTokens {
  const char *at;
  const char *end;
  bool colonLine;
  bool started = false;

  bool next(Span &token) {
    const Span t = nextToken(at, end);
    if (t.empty()) return false;
    if (colonLine && started && t.begin - at >= 2) return false;
    started = true;
    at = t.end;
    token = t;
    return true;
  }
};

class Reader {
 public:
  Reader(decod_HexDumpState &state, uint8_t *bytes, uint64_t room)
      : s_(state), bytes_(bytes), room_(room) {}

  uint64_t produced() const { return produced_; }

  // Reads one line (without its end of line) that starts at `lineBegin` of the call's text.
  uint32_t readLine(const char *text, const char *lineBegin, const char *lineEnd) {
    text_ = text;
    const Span line = contentOf(lineBegin, lineEnd);
    const Span lead = nextToken(line.begin, line.end);
    if (lead.empty()) return DECOD_OK;
    if (isRepeatMark(lead) && nextToken(lead.end, line.end).empty()) return openRun(lead);

    bool hasOffset = false;
    uint64_t value = 0;
    if (endsInColon(lead)) {
      if (!offsetValue({lead.begin, lead.end - 1}, value)) return fail(DECOD_E_HEX_SYNTAX, lead);
      hasOffset = true;
    } else if (s_.form == kFormLeading) {
      if (!leadingOffset(lead, value)) return fail(DECOD_E_HEX_OFFSET, lead);
      hasOffset = true;
    }
    if (hasOffset) {
      const uint32_t rc = takeOffset(lead, value);
      if (rc != DECOD_OK) return rc;
    } else if (s_.flags & kRepeating) {
      return fail(DECOD_E_HEX_REPEAT, lead);
    }
    return takeData(DataTokens{hasOffset ? lead.end : line.begin, line.end, endsInColon(lead)},
                    lead);
  }

  // The end of the dump: a '*' run must have been closed by an offset.
  uint32_t finish(uint64_t textLength) {
    if (s_.flags & kRepeating) {
      s_.errorStart = textLength;
      s_.errorLength = 0;
      return DECOD_E_HEX_REPEAT;
    }
    return DECOD_OK;
  }

 private:
  uint32_t fail(uint32_t code, Span token) {
    s_.errorStart = static_cast<uint64_t>(token.begin - text_);
    s_.errorLength = token.size();
    return code;
  }

  uint32_t openRun(Span mark) {
    if (s_.repeatLength == 0) return fail(DECOD_E_HEX_REPEAT, mark);
    s_.flags |= kRepeating;
    return DECOD_OK;
  }

  // An offset: it closes a '*' run (the repeated line fills the gap), fixes where the dump starts
  // or must count the bytes before it.
  uint32_t takeOffset(Span lead, uint64_t value) {
    if (s_.flags & kRepeating) {
      if (value < s_.nextOffset || (value - s_.nextOffset) % s_.repeatLength != 0)
        return fail(DECOD_E_HEX_REPEAT, lead);
      while (s_.nextOffset < value) {
        if (room_ - produced_ < s_.repeatLength) return DECOD_E_SHORT_BUFFER;
        std::memcpy(bytes_ + produced_, s_.repeatBytes, s_.repeatLength);
        produce(s_.repeatLength);
      }
      s_.flags &= ~kRepeating;
      s_.flags |= kHaveOffset;
      return DECOD_OK;
    }
    if (!(s_.flags & kHaveOffset)) {
      if (value < s_.byteCount) return fail(DECOD_E_HEX_OFFSET, lead);
      s_.nextOffset = value;
      s_.flags |= kHaveOffset;
      return DECOD_OK;
    }
    if (value != s_.nextOffset) return fail(DECOD_E_HEX_OFFSET, lead);
    return DECOD_OK;
  }

  // The bytes of a line: every token checked and counted before the first byte is written, so a
  // line the room cannot take is left whole for the next call.
  uint32_t takeData(DataTokens tokens, Span lead) {
    uint8_t line[kLineRoom];
    DataTokens counting = tokens;
    uint64_t count = 0;
    Span token{};
    while (counting.next(token)) {
      const Span digits = dataDigits(token);
      const uint64_t n = digits.size();
      const bool gathered = count + n / 2 <= kLineRoom;
      int bad = n == 0 ? -1 : 0;
      for (const char *p = digits.begin; p + 1 < digits.end; p += 2) {
        const int high = hexValue(p[0]);
        const int low = hexValue(p[1]);
        bad |= high | low;
        // A non-digit (-1) makes the token fail below; the byte it gives is never kept.
        if (gathered)
          line[count + static_cast<uint64_t>(p - digits.begin) / 2] =
              static_cast<uint8_t>(static_cast<unsigned>(high) << 4 | static_cast<unsigned>(low));
      }
      if (n % 2 != 0) bad |= hexValue(digits.end[-1]);
      const bool hex = bad >= 0;
      if (s_.form == kFormLeading && hex && n > 2) return fail(DECOD_E_HEX_WORDS, token);
      if (!hex || n % 2 != 0) return fail(DECOD_E_HEX_SYNTAX, token);
      count += n / 2;
    }
    if (count == 0) return DECOD_OK;
    if ((s_.flags & kHaveOffset) && count > UINT64_MAX - s_.nextOffset)
      return fail(DECOD_E_HEX_OFFSET, lead);
    if (room_ - produced_ < count) return DECOD_E_SHORT_BUFFER;

    uint8_t *out = bytes_ + produced_;
    if (count <= kLineRoom) {
      std::memcpy(out, line, count);
    } else {
      while (tokens.next(token)) {
        const Span digits = dataDigits(token);
        for (const char *p = digits.begin; p < digits.end; p += 2)
          *out++ = static_cast<uint8_t>(hexValue(p[0]) << 4 | hexValue(p[1]));
      }
    }
    s_.repeatLength = count <= kRepeatRoom ? static_cast<uint32_t>(count) : 0;
    if (s_.repeatLength != 0) std::memcpy(s_.repeatBytes, bytes_ + produced_, s_.repeatLength);
    produce(count);
    return DECOD_OK;
  }

  void produce(uint64_t count) {
    produced_ += count;
    s_.byteCount += count;
    s_.nextOffset += count;
  }

  decod_HexDumpState &s_;
  uint8_t *bytes_;
  uint64_t room_;
  uint64_t produced_ = 0;
  const char *text_ = nullptr;
};

const char *lineEndOf(const char *p, const char *end) {
  const void *nl = std::memchr(p, '\n', static_cast<size_t>(end - p));
  return nl != nullptr ? static_cast<const char *>(nl) : end;
}

// The bytes a line gives when it is read in the leading form, or false when it cannot be.
bool leadingLineCount(Span line, uint64_t &count) {
  const Span lead = nextToken(line.begin, line.end);
  uint64_t value = 0;
  if (!leadingOffset(lead, value)) return false;
  DataTokens tokens{lead.end, line.end, false};
  Span token{};
  count = 0;
  while (tokens.next(token)) {
    const Span digits = dataDigits(token);
    if (!allHex(digits) || digits.size() % 2 != 0) return false;
    count += digits.size() / 2;
  }
  return true;
}

enum class Settled { Yes, NeedsMore };

// Settles the form at the first line with bytes. A line that begins with a colon offset, a byte
// pair or anything but the number 0 is of the free form. A line that begins with 0 has leading
// offsets only when the next line confirms it: a '*', or an offset counting this line's bytes.
Settled settleForm(decod_HexDumpState &s, Span first, const char *rest, const char *end,
                   bool atEnd) {
  const Span lead = nextToken(first.begin, first.end);
  uint64_t value = 0;
  uint64_t count = 0;
  if (endsInColon(lead) || !leadingOffset(lead, value) || value != 0 ||
      !leadingLineCount(first, count)) {
    s.form = kFormFree;
    return Settled::Yes;
  }
  for (const char *p = rest; p < end;) {
    const char *lineEnd = lineEndOf(p, end);
    const Span line = contentOf(p, lineEnd);
    const Span next = nextToken(line.begin, line.end);
    p = lineEnd < end ? lineEnd + 1 : end;
    if (next.empty()) continue;
    uint64_t offset = 0;
    const bool confirms = isRepeatMark(next) ||
                          (!endsInColon(next) && leadingOffset(next, offset) && offset == count);
    s.form = confirms ? kFormLeading : kFormFree;
    return Settled::Yes;
  }
  if (!atEnd) return Settled::NeedsMore;
  s.form = kFormFree;
  return Settled::Yes;
}

bool hasTokens(const char *begin, const char *end) {
  const Span line = contentOf(begin, end);
  return !nextToken(line.begin, line.end).empty();
}

}  // namespace
}  // namespace decod

using namespace decod;

extern "C" {

uint32_t decod_readHexDump(decod_HexDumpState *state, const char *text, uint64_t textLength,
                           uint32_t atEnd, uint8_t *bytes, uint64_t room, uint64_t *consumed,
                           uint64_t *produced) {
  if (state == nullptr || consumed == nullptr || produced == nullptr) return DECOD_E_INVALID_PARAM;
  if (text == nullptr && textLength != 0) return DECOD_E_INVALID_PARAM;
  if (bytes == nullptr && room != 0) return DECOD_E_INVALID_PARAM;

  Reader reader(*state, bytes, room);
  const char *end = text + textLength;
  const char *p = text;
  uint32_t rc = DECOD_OK;
  while (p < end) {
    const char *lineEnd = lineEndOf(p, end);
    const char *after = lineEnd < end ? lineEnd + 1 : end;
    if (state->form == kFormUnsettled && hasTokens(p, lineEnd) &&
        !isRepeatMark(nextToken(p, lineEnd)) &&
        settleForm(*state, contentOf(p, lineEnd), after, end, atEnd != 0) == Settled::NeedsMore)
      break;
    rc = reader.readLine(text, p, lineEnd);
    if (rc != DECOD_OK) break;
    ++state->lineCount;
    p = after;
  }
  if (rc == DECOD_OK && p == end && atEnd != 0) rc = reader.finish(textLength);
  *consumed = static_cast<uint64_t>(p - text);
  *produced = reader.produced();
  return rc;
}

}  // extern "C"
