// SPDX-License-Identifier: MIT
// Hex dump text read back into bytes, one whole line at a time, so that a caller can stream a dump
// of any size through a room of its choosing. Everything that must outlive a call is in the
// caller's state.
//
// A reading goes in three steps for each line: the line is taken out of its mail wrapping (a quote
// prefix, a byte order mark, no-break spaces), its tokens are classed into the forms dump tools
// print, and its bytes are checked against what the lines before it settled (the form, the next
// offset, a '*' run) before any byte is written.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "decod.h"

namespace decod {
namespace {

// The form of the dump, settled by the first line with bytes from that line's own tokens.
constexpr uint32_t kFormUnsettled = 0;
constexpr uint32_t kFormLeading = 1;  // an offset column without colon: hexdump -C, od -A x -t x1
constexpr uint32_t kFormColon = 2;    // an offset with a colon: xxd
constexpr uint32_t kFormPlain = 3;    // no offsets: byte pairs, xxd -p, 0x lists

// The reader's fields of the state pack more than their names tell, so that the 1.1 layout holds:
// form: bits 0-3 the form, bits 4-7 the quote depth, bits 8-31 the low 24 bits of the byte limit;
// repeatLength: bits 0-7 the repeated line's length, bits 8-31 the limit's high 24 bits;
// flags: bits 0-7 the flags below, bits 8-31 the count of skipped text lines.
constexpr uint32_t kRepeating = 2;  // a '*' line opened a run of repeated lines
constexpr uint32_t kQuoteBar = 4;   // the quote prefix is made of '|', not '>'
constexpr uint32_t kClosed = 8;     // an offset line without bytes closed the dump
constexpr uint32_t kTrailer = 16;   // text lines after the dump: no dump line may follow
constexpr uint32_t kColumns = 32;   // the first line had a character column: every line must

constexpr uint64_t kDefaultLimit = uint64_t{1} << 30;
constexpr uint64_t kLimitMax = (uint64_t{1} << 48) - 1;
constexpr uint32_t kSkippedMax = (uint32_t{1} << 24) - 1;
constexpr uint32_t kRepeatRoom = sizeof(decod_HexDumpState::repeatBytes);

// The state is a 1.1 struct: its layout is ABI, whatever the reader keeps in its fields.
static_assert(offsetof(decod_HexDumpState, form) == 40 &&
                  offsetof(decod_HexDumpState, repeatBytes) == 52 && kRepeatRoom == 64,
              "decod_HexDumpState keeps its 1.1 layout");

uint32_t formOf(const decod_HexDumpState &s) { return s.form & 0xF; }
uint32_t depthOf(const decod_HexDumpState &s) { return s.form >> 4 & 0xF; }
void setForm(decod_HexDumpState &s, uint32_t form, uint32_t depth) {
  s.form = (s.form & ~uint32_t{0xFF}) | form | depth << 4;
}
uint32_t repeatOf(const decod_HexDumpState &s) { return s.repeatLength & 0xFF; }
void setRepeat(decod_HexDumpState &s, uint32_t length) {
  s.repeatLength = (s.repeatLength & ~uint32_t{0xFF}) | length;
}
uint64_t limitOf(const decod_HexDumpState &s) {
  const uint64_t limit = uint64_t{s.form >> 8} | uint64_t{s.repeatLength >> 8} << 24;
  return limit == 0 ? kDefaultLimit : limit;
}
uint32_t skippedOf(const decod_HexDumpState &s) { return s.flags >> 8; }
void countSkipped(decod_HexDumpState &s) {
  if (skippedOf(s) < kSkippedMax) s.flags += uint32_t{1} << 8;
}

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

constexpr int hexValue(char c) { return kChars.hex[static_cast<unsigned char>(c)]; }

struct Span {
  const char *begin;
  const char *end;
  uint64_t size() const { return static_cast<uint64_t>(end - begin); }
  bool empty() const { return begin == end; }
};

// The width of the blank at p: 1 for a space or tab, 2 for a UTF-8 no-break space (C2 A0), 0 for
// anything else.
uint64_t blankAt(const char *p, const char *end) {
  if (kChars.space[static_cast<unsigned char>(*p)]) return 1;
  if (static_cast<unsigned char>(*p) == 0xC2 && end - p >= 2 &&
      static_cast<unsigned char>(p[1]) == 0xA0)
    return 2;
  return 0;
}

const char *skipBlanks(const char *p, const char *end) {
  for (uint64_t n; p < end && (n = blankAt(p, end)) != 0;) p += n;
  return p;
}

bool allHex(Span t) {
  if (t.empty()) return false;
  for (const char *p = t.begin; p < t.end; ++p)
    if (hexValue(*p) < 0) return false;
  return true;
}

bool hexNumber(Span digits, uint64_t &value) {
  if (!allHex(digits) || digits.size() > 16) return false;
  value = 0;
  for (const char *p = digits.begin; p < digits.end; ++p)
    value = value << 4 | static_cast<uint64_t>(hexValue(*p));
  return true;
}

// A line taken out of its mail wrapping: the quote prefix gone, the end of line and a byte order
// mark cut off.
struct Line {
  Span text;
  uint32_t depth = 0;
  bool bar = false;
};

Line unwrap(const char *begin, const char *end, bool first) {
  if (first && end - begin >= 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0) begin += 3;
  if (end > begin && end[-1] == '\r') --end;
  Line line;
  const char *p = skipBlanks(begin, end);
  while (p < end && (*p == '>' || *p == '|') && line.depth < 15) {
    line.bar = *p == '|';
    ++line.depth;
    p = skipBlanks(p + 1, end);
  }
  line.text = {p, end};
  return line;
}

// The next token at or after `from`, with the width of the blank before it; a token may be a '#' that starts a comment.
struct Token {
  Span span;
  uint64_t gap;
};

Token nextToken(const char *from, const char *end, bool commas) {
  uint64_t gap = 0;
  const char *p = from;
  for (uint64_t n; p < end;) {
    if ((n = blankAt(p, end)) != 0) {
      gap += *p == '\t' ? 2 : 1;
      p += n;
    } else if (commas && *p == ',') {
      ++p;
    } else {
      break;
    }
  }
  const char *q = p;
  while (q < end && blankAt(q, end) == 0 && !(commas && *q == ',')) ++q;
  return {{p, q}, gap};
}

// What one line is, read in the light of a form.
enum class Kind { Blank, Repeat, Data, Text, Fault };

struct Parsed {
  Kind kind = Kind::Blank;
  uint32_t form = kFormUnsettled;
  bool hasOffset = false;
  uint64_t offset = 0;
  Span lead{};
  Span data{};       // where the data tokens are
  Span column{};     // the character column, when the line has one
  bool wide = false; // a group of more than two digits: the column must confirm the byte order
  uint64_t count = 0;
  uint32_t code = DECOD_OK;  // for a Fault
  Span at{};                 // for a Fault: the token at fault
};

Parsed fault(uint32_t code, Span at) {
  Parsed p;
  p.kind = Kind::Fault;
  p.code = code;
  p.at = at;
  return p;
}

// The data tokens of an offset line up to its character column: '|' (hexdump -C), a token that
// starts with '>' (od -t x1z), or after a colon offset a blank of two or more (xxd).
Parsed offsetData(Parsed p, const char *from, const char *end) {
  p.data = {from, end};
  for (const char *at = from;;) {
    const Token t = nextToken(at, end, false);
    if (t.span.empty()) {
      p.data.end = at;
      // xxd's column of a line of spaces is blanks only: two of the gap, then the column.
      if (p.form == kFormColon && p.count > 0 && t.gap >= 3) p.column = {at + 2, end};
      break;
    }
    const char c = *t.span.begin;
    if ((p.form == kFormLeading && (c == '|' || c == '>')) ||
        (p.form == kFormColon && p.count > 0 && t.gap >= 2)) {
      p.data.end = at;
      p.column = {t.span.begin, end};
      break;
    }
    if (c == '#') {  // a comment
      p.data.end = at;
      break;
    }
    const uint64_t n = t.span.size();
    if (!allHex(t.span)) return fault(DECOD_E_HEX_SYNTAX, t.span);
    if (p.form == kFormLeading && n > 2)
      return fault(n % 2 == 0 ? DECOD_E_HEX_WORDS : DECOD_E_HEX_SYNTAX, t.span);
    // xxd prints bytes in groups; eight digits or more are the words of xxd -e.
    if (p.form == kFormColon && n >= 8) return fault(DECOD_E_HEX_WORDS, t.span);
    if (n % 2 != 0) return fault(DECOD_E_HEX_SYNTAX, t.span);
    p.wide = p.wide || n > 2;
    p.count += n / 2;
    at = t.span.end;
  }
  p.kind = Kind::Data;
  return p;
}

// A line without offsets: byte pairs, runs of pairs (xxd -p) or 0x lists with or without blanks.
Parsed plainData(Parsed p, Span text) {
  p.data = text;
  for (const char *at = text.begin;;) {
    const Token t = nextToken(at, text.end, true);
    if (t.span.empty() || *t.span.begin == '#') {
      p.data.end = t.span.begin;
      break;
    }
    Span digits = t.span;
    if (digits.size() > 2 && digits.begin[0] == '0' && (digits.begin[1] | 0x20) == 'x')
      digits.begin += 2;
    if (!allHex(digits) || digits.size() % 2 != 0) return fault(DECOD_E_HEX_SYNTAX, t.span);
    p.count += digits.size() / 2;
    at = t.span.end;
  }
  p.kind = Kind::Data;
  p.form = kFormPlain;
  return p;
}

// Classes a line. With the form unsettled the line's own tokens settle it: a lead token with a
// colon is xxd's offset, a lead of more than two hex digits followed by more tokens is an offset
// column, anything else is plain data.
Parsed parse(Span text, uint32_t form) {
  const Token leadToken = nextToken(text.begin, text.end, false);
  const Span lead = leadToken.span;
  Parsed p;
  p.lead = lead;
  if (lead.empty() || *lead.begin == '#') return p;
  if (lead.size() == 1 && *lead.begin == '*') {
    if (!nextToken(lead.end, text.end, false).span.empty()) return fault(DECOD_E_HEX_SYNTAX, lead);
    p.kind = Kind::Repeat;
    return p;
  }
  const bool colon = lead.end[-1] == ':';
  if (colon) {
    if (!hexNumber({lead.begin, lead.end - 1}, p.offset)) {
      if (form == kFormUnsettled) p.kind = Kind::Text;
      return form == kFormUnsettled ? p : fault(DECOD_E_HEX_SYNTAX, lead);
    }
    if (form != kFormUnsettled && form != kFormColon) return fault(DECOD_E_HEX_SYNTAX, lead);
    p.form = kFormColon;
    p.hasOffset = true;
    return offsetData(p, lead.end, text.end);
  }
  const bool moreTokens = !nextToken(lead.end, text.end, false).span.empty();
  // A lead as long as every token after it is a group of plain data ("dead beef").
  bool sameGroups = moreTokens;
  for (const char *at = lead.end; sameGroups;) {
    const Token t = nextToken(at, text.end, false);
    if (t.span.empty()) break;
    sameGroups = t.span.size() == lead.size();
    at = t.span.end;
  }
  const bool offsetLead = allHex(lead) && lead.size() > 2 && !sameGroups;
  // A first line of one zero number of six to eight digits is od's dump of nothing, or a dump
  // cut after its first offset, as much as the xxd -p of a few zero bytes: refused, not guessed.
  if (form == kFormUnsettled && !moreTokens && lead.size() >= 6 && lead.size() <= 8 &&
      std::all_of(lead.begin, lead.end, [](char c) { return c == '0'; }))
    return fault(DECOD_E_HEX_SYNTAX, lead);
  if (form == kFormLeading || (form == kFormUnsettled && offsetLead && moreTokens)) {
    if (!hexNumber(lead, p.offset)) return fault(DECOD_E_HEX_OFFSET, lead);
    p.form = kFormLeading;
    p.hasOffset = true;
    return offsetData(p, lead.end, text.end);
  }
  if (form == kFormColon) return fault(DECOD_E_HEX_OFFSET, lead);
  // An offset column's line after data without offsets: a line of another form.
  if (offsetLead && moreTokens) return fault(DECOD_E_HEX_SYNTAX, lead);
  // Plain data: the text before a '|' (a character column left in by hand).
  const char *bar = static_cast<const char *>(std::memchr(text.begin, '|', text.size()));
  return plainData(p, {text.begin, bar != nullptr ? bar : text.end});
}

// Mail text: a line whose first token could start no dump line. A dump line starts with '*', an
// offset or data: hex digits, with a colon, a 0x or a comma around them; an odd count of digits
// only from four on (words such as "a" or "add" begin sentences, not dumps).
bool isText(Span text, bool started) {
  const Token t = nextToken(text.begin, text.end, true);
  Span lead = t.span;
  if (lead.empty() || *lead.begin == '#') return false;
  if (lead.size() == 1 && *lead.begin == '*') return false;
  if (lead.end[-1] == ':' || lead.end[-1] == ',') --lead.end;
  if (lead.size() > 2 && lead.begin[0] == '0' && (lead.begin[1] | 0x20) == 'x') lead.begin += 2;
  // Once the dump has started, a line of hex digits is part of it (a line cut short).
  if (!allHex(lead)) return true;
  if (started || lead.size() % 2 == 0 || lead.size() >= 4) return false;
  for (const char *p = lead.begin; p < lead.end; ++p)
    if (*p >= '0' && *p <= '9') return false;
  // ... and only when a word that is no hex follows it: "fbe" alone is a line cut short.
  for (const char *at = t.span.end;;) {
    const Token next = nextToken(at, text.end, true);
    if (next.span.empty()) return false;
    if (!allHex(next.span)) return true;
    at = next.span.end;
  }
}

// The character a dump tool prints in its column for a byte.
char shown(uint8_t b) { return b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '.'; }

// Whether xxd's column, the last `count` characters of the line, shows the bytes, with only
// blanks, two or more, between it and the bytes' digits. Counted from the line's end, a column
// cut short reaches into the digits of a whole line and is refused.
bool xxdColumnAgrees(const char *dataEnd, const char *end, const uint8_t *bytes, uint64_t count) {
  const char *p = end;
  for (uint64_t i = count; i-- > 0;) {
    const bool nbsp = p - dataEnd >= 2 && static_cast<unsigned char>(p[-2]) == 0xC2 &&
                      static_cast<unsigned char>(p[-1]) == 0xA0;
    p -= nbsp ? 2 : 1;
    if (p < dataEnd) return false;
    const char want = shown(bytes[i]);
    if (nbsp ? want != ' ' : *p != want) return false;
  }
  uint64_t gap = 0;
  for (const char *q = dataEnd; q < p; q += blankAt(q, p), ++gap)
    if (blankAt(q, p) == 0) return false;
  return gap >= 2;
}

// Whether a character column agrees with the line's bytes. Its closing mark ('|' or '<') is left
// out; mail may have turned spaces into no-break spaces, and cut those at the end of a marked
// column.
bool columnAgrees(Span column, bool marked, const uint8_t *bytes, uint64_t count) {
  const char *p = column.begin;
  const char *end = column.end;
  if (marked) {
    const char close = *p == '|' ? '|' : '<';
    ++p;
    const char *last = end;
    while (last > p && blankAt(last - 1, end) != 0) --last;
    if (last > p && last[-1] == close) end = last - 1;
  }
  uint64_t i = 0;
  // xxd's column starts after its blank: spaces it shows first are taken for that blank.
  if (!marked)
    while (i < count && bytes[i] == ' ') ++i;
  for (; i < count; ++i) {
    const char want = shown(bytes[i]);
    if (p >= end) {
      // Spaces cut off the end of an offset column's line are mail's: its closing offset tells
      // whether the dump is whole. xxd's dump has none, so its column must be whole.
      if (want != ' ' || !marked) return false;
      continue;
    }
    if (*p == want) {
      ++p;
    } else if (want == ' ' && blankAt(p, end) == 2) {
      p += 2;
    } else {
      return false;
    }
  }
  while (p < end && blankAt(p, end) != 0) ++p;
  return p == end;
}

const char *lineEndOf(const char *p, const char *end) {
  const void *nl = std::memchr(p, '\n', static_cast<size_t>(end - p));
  return nl != nullptr ? static_cast<const char *>(nl) : end;
}

class Reader {
 public:
  Reader(decod_HexDumpState &state, const char *text, uint8_t *bytes, uint64_t room)
      : s_(state), text_(text), bytes_(bytes), room_(room) {}

  uint64_t produced() const { return produced_; }

  enum class Step { Done, Wait, Failed };

  // Reads the line [begin, lineEnd); `rest` and `end` are the text after it, read ahead when a
  // text line must be told from one inside the dump.
  uint32_t readLine(const char *begin, const char *lineEnd, const char *end, bool atEnd,
                    bool &wait) {
    const Line line = unwrap(begin, lineEnd, s_.lineCount == 0);
    const uint32_t form = formOf(s_);
    Parsed p = parse(line.text, form);
    if (p.kind == Kind::Blank) return DECOD_OK;
    const bool settled = form != kFormUnsettled;
    const bool quoteDiffers =
        settled && (line.depth != depthOf(s_) || (line.depth != 0 && line.bar != quoted()));
    if (!settled) {
      // Mail text before the dump: a line that is no dump line of any form, or a '*'.
      if (isText(line.text, false)) {
        countSkipped(s_);
        return DECOD_OK;
      }
    } else if (quoteDiffers || p.kind == Kind::Text || p.kind == Kind::Fault ||
               (s_.flags & kTrailer)) {
      // Mail text may follow the dump's last line; inside the dump, or before a dump line, text
      // is a fault, and so is a line of any dump form that is not of this dump's.
      const bool text = isText(line.text, true);
      const Span at = p.kind == Kind::Fault ? p.at : p.lead;
      const uint32_t code = (s_.flags & kRepeating) ? uint32_t{DECOD_E_HEX_REPEAT}
                            : p.kind == Kind::Fault ? p.code
                                                    : uint32_t{DECOD_E_HEX_SYNTAX};
      if (!text) return fail(code, at);
      if (!(s_.flags & kTrailer)) {
        switch (dumpFollows(lineEnd, end, atEnd)) {
          case Ahead::Dump:
            return fail(DECOD_E_HEX_SYNTAX, nextToken(line.text.begin, line.text.end, false).span);
          case Ahead::Unknown:
            wait = true;
            return DECOD_OK;
          case Ahead::None:
            if (!dumpMayEnd()) return fail(code, at);
            break;
        }
      }
      s_.flags |= kTrailer;
      countSkipped(s_);
      return DECOD_OK;
    }
    if (p.kind == Kind::Fault) return fail(p.code, p.at);
    if (p.kind == Kind::Repeat) return openRun(p.lead);
    if (!settled) {
      if (p.offset != 0) return fail(DECOD_E_HEX_OFFSET, p.lead);
      setForm(s_, p.form, line.depth);
      if (line.bar) s_.flags |= kQuoteBar;
    }
    if (s_.flags & kClosed) return fail(DECOD_E_HEX_OFFSET, p.lead);
    if (p.hasOffset) {
      const uint32_t rc = takeOffset(p.lead, p.offset, p);
      if (rc != DECOD_OK) return rc;
      if (p.count == 0) {
        // xxd prints no closing offset: a lone offset in its dump is a line cut short.
        if (formOf(s_) == kFormColon && ((s_.flags & kColumns) || p.lead.size() > 8))
          return fail(DECOD_E_HEX_SYNTAX, p.lead);
        // A lone offset with no bytes before it is a dump cut short, or od's dump of nothing,
        // which reads the same as the xxd -p of three zero bytes: refused, never guessed.
        if (s_.byteCount == 0) return fail(DECOD_E_HEX_SYNTAX, p.lead);
        // The tools end a closing offset with its line; blanks after it are a line cut short.
        if (p.lead.end != line.text.end) return fail(DECOD_E_HEX_SYNTAX, p.lead);
        s_.flags |= kClosed;
        return DECOD_OK;
      }
    } else if (s_.flags & kRepeating) {
      return fail(DECOD_E_HEX_REPEAT, p.lead);
    }
    return takeData(p);
  }

  // The end of the dump: a '*' run must have been closed by an offset, and an offset column by
  // the offset that follows its last byte.
  uint32_t finish(uint64_t textLength) {
    s_.errorStart = textLength;
    s_.errorLength = 0;
    if (s_.flags & kRepeating) return DECOD_E_HEX_REPEAT;
    if (formOf(s_) == kFormLeading && !(s_.flags & kClosed)) return DECOD_E_HEX_OFFSET;
    return DECOD_OK;
  }

 private:
  bool quoted() const { return (s_.flags & kQuoteBar) != 0; }

  // A dump may end where it is whole: not inside a run, and an offset column only at its
  // closing offset.
  bool dumpMayEnd() const {
    if (s_.flags & kRepeating) return false;
    return formOf(s_) != kFormLeading || (s_.flags & kClosed);
  }

  enum class Ahead { Dump, None, Unknown };

  // Whether a line of the dump follows in the text after `from`.
  Ahead dumpFollows(const char *from, const char *end, bool atEnd) const {
    for (const char *p = from < end ? from + 1 : end; p < end;) {
      const char *lineEnd = lineEndOf(p, end);
      const Line line = unwrap(p, lineEnd, false);
      if (parse(line.text, kFormUnsettled).kind != Kind::Blank && !isText(line.text, true))
        return Ahead::Dump;
      p = lineEnd < end ? lineEnd + 1 : end;
    }
    return atEnd ? Ahead::None : Ahead::Unknown;
  }

  uint32_t fail(uint32_t code, Span token) {
    s_.errorStart = static_cast<uint64_t>(token.begin - text_);
    s_.errorLength = token.size();
    return code;
  }

  uint32_t openRun(Span mark) {
    // A '*' repeats the line before it: never a second '*', never before any line.
    if (repeatOf(s_) == 0 || (s_.flags & kRepeating) || formOf(s_) == kFormPlain)
      return fail(DECOD_E_HEX_REPEAT, mark);
    s_.flags |= kRepeating;
    return DECOD_OK;
  }

  // An offset: it closes a '*' run (the repeated line fills the gap, within the limit before any
  // byte is written) or must count the bytes before it.
  uint32_t takeOffset(Span lead, uint64_t value, const Parsed &p) {
    if (s_.flags & kRepeating) {
      // hexdump and od end a run at the first line that differs from the repeated one.
      if (formOf(s_) == kFormLeading && p.count == repeatOf(s_) && repeats(p))
        return fail(DECOD_E_HEX_REPEAT, lead);
      const uint32_t length = repeatOf(s_);
      if (value <= s_.nextOffset || (value - s_.nextOffset) % length != 0)
        return fail(DECOD_E_HEX_REPEAT, lead);
      if (value - s_.nextOffset > limitOf(s_) - s_.byteCount) return fail(DECOD_E_HEX_LIMIT, lead);
      while (s_.nextOffset < value) {
        if (room_ - produced_ < length) return DECOD_E_SHORT_BUFFER;
        std::memcpy(bytes_ + produced_, s_.repeatBytes, length);
        produce(length);
      }
      s_.flags &= ~kRepeating;
      setRepeat(s_, 0);
      return DECOD_OK;
    }
    if (value != s_.nextOffset) return fail(DECOD_E_HEX_OFFSET, lead);
    return DECOD_OK;
  }

  // Whether a line's bytes are those of the repeated line.
  bool repeats(const Parsed &p) const {
    uint32_t i = 0;
    for (const char *from = p.data.begin;;) {
      const Token t = nextToken(from, p.data.end, false);
      if (t.span.empty()) return i == repeatOf(s_);
      for (const char *q = t.span.begin; q < t.span.end; q += 2, ++i)
        if (i >= repeatOf(s_) ||
            s_.repeatBytes[i] != static_cast<uint8_t>(hexValue(q[0]) << 4 | hexValue(q[1])))
          return false;
      from = t.span.end;
    }
  }

  // The bytes of a line: every token checked and counted before the first byte is written, so a
  // line the room cannot take is left whole for the next call.
  uint32_t takeData(const Parsed &p) {
    const uint64_t count = p.count;
    if (count == 0) return DECOD_OK;
    if (count > limitOf(s_) - s_.byteCount) return fail(DECOD_E_HEX_LIMIT, p.lead);
    if (room_ - produced_ < count) return DECOD_E_SHORT_BUFFER;
    uint8_t *out = bytes_ + produced_;
    const bool commas = formOf(s_) == kFormPlain;
    uint8_t *at = out;
    for (const char *from = p.data.begin;;) {
      const Token t = nextToken(from, p.data.end, commas);
      if (t.span.empty()) break;
      Span digits = t.span;
      if (commas && digits.size() > 2 && (digits.begin[1] | 0x20) == 'x') digits.begin += 2;
      for (const char *q = digits.begin; q < digits.end; q += 2)
        *at++ = static_cast<uint8_t>(hexValue(q[0]) << 4 | hexValue(q[1]));
      from = t.span.end;
    }
    // A character column must show the bytes read: a cut line, or words of a machine's byte
    // order, show other characters. Once the first line has one, every line must (xxd always
    // prints one). A line of spaces whose column mail has cut is refused with the cut lines.
    // xxd's offsets have eight digits or more; shorter ones with a colon are written by hand.
    if (s_.byteCount == 0 && (!p.column.empty() || (formOf(s_) == kFormColon && p.lead.size() > 8)))
      s_.flags |= kColumns;
    const bool needsColumn = (s_.flags & kColumns) != 0;
    if (p.column.empty() && needsColumn) return fail(DECOD_E_HEX_SYNTAX, p.lead);
    const bool agrees = p.column.empty() ? !(p.wide && !allSpaces(out, count))
                        : formOf(s_) == kFormLeading
                            ? columnAgrees(p.column, true, out, count)
                            : xxdColumnAgrees(p.data.end, p.column.end, out, count);
    if (!agrees)
      return fail(p.wide ? DECOD_E_HEX_WORDS : DECOD_E_HEX_SYNTAX,
                  p.column.empty() ? p.lead : p.column);
    setRepeat(s_, count <= kRepeatRoom ? static_cast<uint32_t>(count) : 0);
    if (repeatOf(s_) != 0) std::memcpy(s_.repeatBytes, out, count);
    produce(count);
    return DECOD_OK;
  }

  static bool allSpaces(const uint8_t *bytes, uint64_t count) {
    for (uint64_t i = 0; i < count; ++i)
      if (bytes[i] != ' ') return false;
    return true;
  }

  void produce(uint64_t count) {
    produced_ += count;
    s_.byteCount += count;
    s_.nextOffset += count;
  }

  decod_HexDumpState &s_;
  const char *text_;
  uint8_t *bytes_;
  uint64_t room_;
  uint64_t produced_ = 0;
};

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

  Reader reader(*state, text, bytes, room);
  const char *end = text + textLength;
  const char *p = text;
  uint32_t rc = DECOD_OK;
  while (p < end) {
    const char *lineEnd = lineEndOf(p, end);
    bool wait = false;
    rc = reader.readLine(p, lineEnd, end, atEnd != 0, wait);
    if (rc != DECOD_OK || wait) break;
    ++state->lineCount;
    p = lineEnd < end ? lineEnd + 1 : end;
  }
  if (rc == DECOD_OK && p == end && atEnd != 0) rc = reader.finish(textLength);
  *consumed = static_cast<uint64_t>(p - text);
  *produced = reader.produced();
  return rc;
}

uint32_t decod_initHexDumpState(decod_HexDumpState *state, uint64_t byteLimit) {
  if (state == nullptr) return DECOD_E_INVALID_PARAM;
  std::memset(state, 0, sizeof *state);
  const uint64_t limit = byteLimit == 0 ? kDefaultLimit : byteLimit > kLimitMax ? kLimitMax : byteLimit;
  state->form = static_cast<uint32_t>(limit & 0xFFFFFF) << 8;
  state->repeatLength = static_cast<uint32_t>(limit >> 24) << 8;
  return DECOD_OK;
}

uint64_t decod_getHexDumpLimit(const decod_HexDumpState *state) {
  return state == nullptr ? kDefaultLimit : limitOf(*state);
}

uint64_t decod_getHexDumpSkippedLines(const decod_HexDumpState *state) {
  return state == nullptr ? 0 : skippedOf(*state);
}

}  // extern "C"
