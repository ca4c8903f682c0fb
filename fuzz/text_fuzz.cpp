// SPDX-License-Identifier: MIT
// The text side: every parser on arbitrary text and every text writer on arbitrary codes, each
// into a caller buffer of exactly its documented room. Writers must return the length of what
// they wrote and fit their room; parsers that fail must leave their out-values as the rules say;
// table texts are never null; booleans are 0 or 1. Where the rules pin a text or value down
// exactly, an independent reference here computes it.
//
// Input: u64 capacity, u64 time stamp, u32 duration, u16 year, u32 logical drive status word,
// u32 physical drive status word, u32 cache policy or configuration word, 8 code bytes, 24 field
// bytes, then the text the parsers read (split in two halves for the compare).
#include <cctype>
#include <cstdarg>
#include <ctime>
#include <string>

#include "fuzz_support.hpp"

using namespace fuzz;

namespace {

// Start value for the out-word in the iSCSI keyword check; finding it again after a refused
// keyword shows that the parser stored nothing.
constexpr uint32_t kUntouchedWord = 0xC0FFEE;

// Indexed from 0, so a calendar month of 1 to 12 has 1 taken off first, while tm_mon is used as it
// is.
constexpr const char *kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The attribute makes the compiler check the arguments against the format string. It stands on a
// declaration of its own because GCC does not accept it in this place on a definition.
std::string format(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char *fmt, ...) {
  // Expected texts longer than 127 characters would be cut without notice, since the result of
  // vsnprintf is dropped. A longer expected text needs a bigger buffer here, or its comparison
  // fails for the wrong reason.
  char out[128];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(out, sizeof out, fmt, args);
  va_end(args);
  return out;
}

// A writer's text: zero-terminated inside the room, and what the writer says it wrote.
void checkWritten(const Room &room, int32_t returned) {
  // The sign is tested before the cast, so a negative error count never takes part as a huge
  // size_t.
  FUZZ_CHECK(returned >= 0 && static_cast<size_t>(returned) == room.length());
}

// The six characters are spelled out instead of calling std::isspace, so the answer depends on no
// locale and a negative char needs no cast.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A number read the way the parsers read their fields: white space, then within `width`
// characters (0: no bound) an optional sign and decimal digits. `digitRun` tells how many digits
// were taken, so that callers can stay away from runs whose overflow the rules leave open.
struct Scanned {
  bool found = false;
  uint64_t value = 0;  // modulo 2^64, sign applied
  int64_t signedValue = 0;
  size_t digitRun = 0;
};

// White space does not count against the width, but the sign does: with width 2, "  12" gives 12,
// "123" gives 12, "-57" gives -5 and "+9" gives 9. Characters after the digits are ignored, and a
// sign without a digit leaves found false.
Scanned scan(const char *p, const char *end, unsigned width) {
  Scanned s;
  while (p < end && isSpace(*p)) ++p;
  unsigned taken = 0;
  bool negative = false;
  if (p < end && (width == 0 || taken < width) && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
    ++taken;
  }
  uint64_t digits = 0;
  while (p < end && (width == 0 || taken < width) && *p >= '0' && *p <= '9') {
    // The unsigned arithmetic wraps modulo 2^64 on long runs, which is defined, so a run of any
    // length can be scanned; digitRun lets the caller judge whether the value still means
    // anything.
    digits = digits * 10 + static_cast<uint64_t>(*p - '0');
    ++s.digitRun;
    ++p;
    ++taken;
  }
  s.found = s.digitRun != 0;
  // Subtracting from an unsigned zero applies the sign modulo 2^64, so "-1" becomes 2^64 - 1.
  s.value = negative ? 0 - digits : digits;
  // Eighteen digits stay below 10^18 and therefore fit int64_t; a longer run leaves signedValue at
  // 0. The callers that read signedValue pass a width of 2 or 4, so they stay well inside this
  // limit.
  if (s.digitRun <= 18)
    s.signedValue = negative ? -static_cast<int64_t>(digits) : static_cast<int64_t>(digits);
  return s;
}

// ---- capacity text ----------------------------------------------------------------------------

std::string sizeText(uint64_t capacity) {
  // Capacities below 1 MB fall through to KB, including those under 1024 bytes: 0 gives "0KB" and
  // 1000 gives "0.97KB", as 1000 * 100 >> 10 is 97.
  unsigned shift = 10;
  const char *unit = "KB";
  if (capacity >= (uint64_t{1} << 40)) {
    shift = 40, unit = "TB";
  } else if (capacity >= (uint64_t{1} << 30)) {
    shift = 30, unit = "GB";
  } else if (capacity >= (uint64_t{1} << 20)) {
    shift = 20, unit = "MB";
  }
  const auto whole = static_cast<unsigned>(capacity >> shift);
  // The remainder is masked out before it is multiplied, so the product stays below 100 * 2^40 and
  // cannot overflow. The shift truncates: 1536 leaves 512, which gives 50 and "1.50KB", while 1034
  // leaves 10, which gives 0 and plain "1KB".
  const auto hundredths =
      static_cast<unsigned>(((capacity & ((uint64_t{1} << shift) - 1)) * 100) >> shift);
  const bool tb = shift == 40;
  // A zero fraction drops the point altogether. Only the TB form pads the whole part to four
  // characters, so 2 TB reads "   2TB" with three leading spaces; strictSizes has to strip these.
  if (hundredths == 0) return tb ? format("%4u%s", whole, unit) : format("%u%s", whole, unit);
  return tb ? format("%4u.%02u%s", whole, hundredths, unit)
            : format("%u.%02u%s", whole, hundredths, unit);
}

// decod_getSize as its numbered steps say. Returns the result code; `value` and `written` tell
// what is stored.
uint32_t sizeOf(const char *text, uint64_t &value, bool &written) {
  written = false;
  const size_t n = std::strlen(text);
  // The empty text is refused first, because text[n - 1] would otherwise read before the string.
  if (n == 0 || (text[n - 1] != 'B' && text[n - 1] != 'b')) return DECOD_E_INVALID_PARAM;
  // At least two characters are needed for the look at text[n - 2] below, so a lone "B" stops
  // here. Texts of more than 10 characters are refused whatever they hold.
  if (n < 2 || n > 10) return DECOD_E_INVALID_PARAM;
  // A multiplier of 1 also serves as the mark for "no unit letter": in "512B" the number ends
  // before the B, in "512KB" one character earlier.
  uint64_t multiplier = 1;
  size_t numberEnd = n - 1;
  switch (std::toupper(static_cast<unsigned char>(text[n - 2]))) {
    case 'K':
      multiplier = uint64_t{1} << 10;
      break;
    case 'M':
      multiplier = uint64_t{1} << 20;
      break;
    case 'G':
      multiplier = uint64_t{1} << 30;
      break;
    case 'T':
      multiplier = uint64_t{1} << 40;
      break;
    default:
      break;
  }
  if (multiplier != 1) numberEnd = n - 2;
  // The first point splits the number, and the search stops before the unit. Since scan ignores
  // what follows its digits, "1.2.3KB" counts as whole 1 and fraction 2, and "12x3KB" as 12.
  const char *point = static_cast<const char *>(std::memchr(text, '.', numberEnd));
  const Scanned whole = scan(text, point ? point : text + numberEnd, 0);
  // A missing whole part is an error even with a fraction present, so ".5KB" ends here with
  // nothing stored.
  if (!whole.found) return DECOD_E_INVALID_SIZE;
  uint64_t fraction = 0;
  if (point != nullptr) {
    const Scanned f = scan(point + 1, text + numberEnd, 0);
    if (!f.found) return DECOD_E_INVALID_SIZE;
    fraction = f.value;
  }
  // The product is unsigned and wraps, so "-1KB" yields 2^64 - 1024. The value counts as stored
  // from this point on, before the fraction is judged.
  value = whole.value * multiplier;
  written = true;
  if (fraction == 0) return DECOD_OK;
  // A fraction of a byte is refused after the whole part was stored: "1.5B" returns the error, yet
  // the expected out-value is 1. Moving this test above the store would change what capacityTexts
  // expects.
  if (multiplier == 1) return DECOD_E_INVALID_PARAM;
  // The fraction is a count of hundredths, not a decimal fraction: "1.50KB" adds 50 * 1024 / 100 =
  // 512 and gives 1536, while "1.5KB" adds only 5 * 1024 / 100 = 51 and gives 1075.
  value += (fraction * multiplier) / 100;
  return DECOD_OK;
}

// The strict parser: every size text the writer makes, without its padding, reads back as the
// capacity with the hundredths truncated; any typed text is either taken in full or refused with
// a named fault inside the text, the byte count untouched.
void strictSizes(uint64_t capacity, const std::string &written, const char *typed) {
  const unsigned shift = capacity >= (uint64_t{1} << 40)   ? 40
                         : capacity >= (uint64_t{1} << 30) ? 30
                         : capacity >= (uint64_t{1} << 20) ? 20
                                                           : 10;
  const uint64_t unit = uint64_t{1} << shift;
  const uint64_t hundredths = ((capacity & (unit - 1)) * 100) >> shift;
  // The two shifts cut the capacity down to whole units, then the hundredths are turned back into
  // bytes, again truncated. For 1000 bytes the text is "0.97KB" and the expected value 97 * 1024 /
  // 100 = 993.
  const uint64_t want = (capacity >> shift << shift) + hundredths * unit / 100;
  const std::string trimmed = written.substr(written.find_first_not_of(' '));
  uint64_t value = 0, at = 0;
  // Starting from a value that is not the expected fault code makes a parser that forgets to store
  // its fault fail the check below.
  uint32_t fault = 0xFFFF;
  FUZZ_CHECK(decod_parseSizeStrict(trimmed.c_str(), &value, &fault, &at) == DECOD_OK);
  FUZZ_CHECK(fault == DECOD_SIZE_FAULT_NONE && at == trimmed.size() && value == want);

  const uint64_t untouched = 0xFEEDFACECAFEBEEFull;
  // The pattern is put back after the first call, which stored a real size, so that a refusal of
  // the typed text can be seen to leave the byte count alone.
  value = untouched;
  const uint32_t rc = decod_parseSizeStrict(typed, &value, &fault, &at);
  const size_t length = std::strlen(typed);
  if (rc == DECOD_OK) {
    FUZZ_CHECK(fault == DECOD_SIZE_FAULT_NONE && at == length);
    // Taken text starts with a digit: no sign, no white space.
    FUZZ_CHECK(length != 0 && typed[0] >= '0' && typed[0] <= '9');
    return;
  }
  FUZZ_CHECK(rc == DECOD_E_INVALID_SIZE);
  FUZZ_CHECK(fault >= DECOD_SIZE_FAULT_NEGATIVE && fault <= DECOD_SIZE_FAULT_TRAILING);
  // The fault position may equal the length, which allows a fault found at the end of the text.
  FUZZ_CHECK(at <= length && value == untouched);
}

// Checks the writer against sizeText, reads its text back through decod_getSize, and then compares
// that parser with sizeOf on the typed text. The typed text may be malformed in every way; the
// expected text is reused for strictSizes at the end.
void capacityTexts(uint64_t capacity, const char *typed) {
  Room room(DECOD_ROOM_SIZE);
  const int32_t n = decod_getStringSize(room.text(), capacity);
  checkWritten(room, n);
  const std::string expected = sizeText(capacity);
  FUZZ_CHECK(room.equals(expected.c_str()));

  // What was written reads back to within the last, truncated hundredth.
  if (expected.size() <= 10) {
    uint64_t back = 0;
    FUZZ_CHECK(decod_getSize(room.text(), &back) == DECOD_OK);
    FUZZ_CHECK(back <= capacity);
    const uint64_t unit = capacity >= (uint64_t{1} << 40)   ? uint64_t{1} << 40
                          : capacity >= (uint64_t{1} << 30) ? uint64_t{1} << 30
                          : capacity >= (uint64_t{1} << 20) ? uint64_t{1} << 20
                                                            : uint64_t{1} << 10;
    // Two truncations add up here: cutting to hundredths loses less than unit / 100, and turning
    // them back into bytes loses less than one byte more. For 1000 bytes the result is 993, a loss
    // of 7 against a limit of 1024 / 100 + 1 = 11.
    FUZZ_CHECK(capacity - back <= unit / 100 + 1);
  }

  // Typed text: the result and what is stored follow the steps exactly.
  uint64_t got = 0xFEEDFACECAFEBEEFull;
  uint64_t want = 0;
  bool written = false;
  const uint32_t wantRc = sizeOf(typed, want, written);
  FUZZ_CHECK(decod_getSize(typed, &got) == wantRc);
  // Whether a value was stored is judged apart from the result code, because a fraction on plain
  // bytes fails and still stores its whole part.
  FUZZ_CHECK(written ? got == want : got == 0xFEEDFACECAFEBEEFull);
  strictSizes(capacity, expected, typed);
}

// ---- fixed-width fields, identifiers, revision, dates, times ----------------------------------

// The field is one byte narrower than the writer's room.
void fieldText(void (*writer)(char *, const uint8_t *), const uint8_t *bytes, size_t roomSize) {
  // `bytes` must hold at least roomSize - 1 bytes. The callers pass the 24-byte field, so a writer
  // with a room above 25 would need a larger field first.
  const size_t width = roomSize - 1;
  Block field(bytes, width);
  Room room(roomSize);
  writer(room.text(), field.data());
  // Only leading spaces are dropped. A field made of spaces alone has skip equal to width, so the
  // first character must be the terminating zero.
  size_t skip = 0;
  while (skip < width && bytes[skip] == ' ') ++skip;
  // Every byte after the leading spaces, zero bytes included, then a terminating zero.
  FUZZ_CHECK(std::memcmp(room.text(), bytes + skip, width - skip) == 0);
  FUZZ_CHECK(room.text()[width - skip] == '\0');
}

void fruInfo(char *text, const uint8_t *field, uint32_t width) {
  decod_getStringSATAFRUInfo(text, field, width);
}

void identifierTexts(const uint8_t *field, const uint8_t *codes, uint16_t year) {
  // The remainder gives widths from 0 to 24, the size of the field array, so the empty field is
  // covered and the array is never overrun.
  const uint32_t fruWidth = codes[0] % 25;
  {
    Block f(field, fruWidth);
    Room room(DECOD_ROOM_SATAFRUINFO(fruWidth));
    fruInfo(room.text(), f.data(), fruWidth);
    size_t skip = 0;
    while (skip < fruWidth && field[skip] == ' ') ++skip;
    FUZZ_CHECK(std::memcmp(room.text(), field + skip, fruWidth - skip) == 0);
    FUZZ_CHECK(room.text()[fruWidth - skip] == '\0');
  }
  fieldText(decod_getStringCustName, field, DECOD_ROOM_CUSTNAME);
  fieldText(decod_getStringCustModel, field, DECOD_ROOM_CUSTMODEL);
  fieldText(decod_getStringCustPartNo, field, DECOD_ROOM_CUSTPARTNO);
  fieldText(decod_getStringCustSerialNo, field, DECOD_ROOM_CUSTSERIALNO);
  fieldText(decod_getStringCustRev, field, DECOD_ROOM_CUSTREV);

  {
    Block wwn(field, 8);
    Room room(DECOD_ROOM_WWN);
    const int32_t n = decod_getStringWWN(room.text(), wwn.data());
    checkWritten(room, n);
    // Eight bytes at two hex digits each and three dashes make 19 characters.
    FUZZ_CHECK(n == 19);
    FUZZ_CHECK(room.equals(format("%02x%02x-%02x%02x-%02x%02x-%02x%02x", field[0], field[1],
                                  field[2], field[3], field[4], field[5], field[6], field[7])
                               .c_str()));
  }
  {
    Block mac(field, 6);
    Room room(DECOD_ROOM_MACADDRESS);
    FUZZ_CHECK(decod_getStringMACAddress(room.text(), mac.data()) == DECOD_OK);
    FUZZ_CHECK(room.equals(format("%02X:%02X:%02X:%02X:%02X:%02X", field[0], field[1], field[2],
                                  field[3], field[4], field[5])
                               .c_str()));
  }
  {
    Block address(field, 4);
    Room room(DECOD_ROOM_IPADDRESS);
    // An odd code is steered to the two known types by its second bit, so 1 gives 4 and 3 gives 6.
    // An even code is passed on unchanged, which brings in the unknown types as well.
    const uint8_t type = codes[1] & 1 ? static_cast<uint8_t>(4 + (codes[1] & 2)) : codes[1];
    const uint32_t rc = decod_getStringIPAddress(room.text(), type, address.data());
    if (type == 4) {
      FUZZ_CHECK(rc == DECOD_OK);
      FUZZ_CHECK(
          room.equals(format("%d.%d.%d.%d", field[0], field[1], field[2], field[3]).c_str()));
    } else {
      FUZZ_CHECK(rc == (type == 6 ? DECOD_E_NOT_SUPPORTED : DECOD_E_INVALID_TYPE));
      // This counts on a new Room being filled with 0x7E; if that fill value changes, the constant
      // here must follow.
      FUZZ_CHECK(room.text()[0] == 0x7E);  // nothing written
    }
  }
  {
    Room room(DECOD_ROOM_FWREVISION);
    const int32_t n =
        decod_getStringFwRevision(room.text(), codes[2], codes[3], codes[4], codes[5]);
    checkWritten(room, n);
    // The widths are minimums with zero padding, so the codes 4, 5, 6 and 7 read "4.05.0006.07",
    // and a three-digit code in a two-digit place is printed in full.
    FUZZ_CHECK(
        room.equals(format("%d.%02d.%04d.%02d", codes[2], codes[3], codes[4], codes[5]).c_str()));
  }
  {
    Room room(DECOD_ROOM_DATE);
    const uint8_t month = codes[6], day = codes[7];
    const int32_t n = decod_getStringDate(room.text(), month, day, year);
    checkWritten(room, n);
    // The month is tested before it indexes the table, and the number is shown when no name
    // exists. The day is not judged at all: month 13, day 40, year 7 reads "Month(13) 40, 0007".
    const std::string want = month >= 1 && month <= 12
                                 ? format("%s %d, %04d", kMonths[month - 1], day, year)
                                 : format("Month(%d) %d, %04d", month, day, year);
    FUZZ_CHECK(room.equals(want.c_str()));
  }
}

void timeTexts(int64_t stamp, uint32_t duration) {
  {
    Room room(DECOD_ROOM_TIME);
    const int32_t n = decod_getStringTime(room.text(), stamp);
    checkWritten(room, n);
    // Where the platform's local time represents the stamp with a four-digit year, the text is
    // the time followed by the date.
    // (std::localtime, standard C on every platform: this replay runs on one thread.)
    const time_t t = static_cast<time_t>(stamp);
    // The cast back to int64_t finds stamps that a narrower time_t cannot hold. Those, and stamps
    // for which localtime returns null, skip the comparison but have already passed the length
    // check.
    const std::tm *converted = static_cast<int64_t>(t) == stamp ? std::localtime(&t) : nullptr;
    // localtime returns a pointer to storage that a later call may overwrite, so the fields are
    // copied before they are used.
    const std::tm local = converted != nullptr ? *converted : std::tm{};
    // tm_year counts from 1900, so these bounds stand for the years 0 to 9999; outside them "%04d"
    // would no longer give four plain digits.
    if (converted != nullptr && local.tm_year >= -1900 && local.tm_year <= 9999 - 1900) {
      const std::string want =
          format("%02d:%02d:%02d %s %d, %04d", local.tm_hour, local.tm_min, local.tm_sec,
                 kMonths[local.tm_mon], local.tm_mday, local.tm_year + 1900);
      FUZZ_CHECK(room.equals(want.c_str()));
    }
  }
  {
    Room room(DECOD_ROOM_TIMEPERIOD);
    decod_getStringTimePeriod(room.text(), duration);
    std::string want;
    const uint32_t hours = duration / 3600, minutes = duration % 3600 / 60, seconds = duration % 60;
    // Zero parts are left out below, so without this line a duration of 0 would expect an empty
    // text. 3605 seconds gives "1 hr 5 sec", with no minutes, and a space goes in only when a part
    // stands before it.
    if (duration == 0) want = "0 sec";
    if (hours > 0) want += format("%u hr", hours);
    if (minutes > 0) want += (want.empty() ? "" : " ") + format("%u min", minutes);
    if (seconds > 0) want += (want.empty() ? "" : " ") + format("%u sec", seconds);
    FUZZ_CHECK(room.equals(want.c_str()));
  }
}

// ---- the time, date and address parsers -------------------------------------------------------

// The parsers may only turn the separators they consume into zero bytes.
void checkOnlySeparatorsZeroed(const Text &before, const Text &after, char separator) {
  // The whole block is compared, bytes beyond the first zero included, so a write past the text's
  // end shows too. `after` must be at least as large as `before`; the callers build it from the
  // same bytes.
  for (size_t i = 0; i < before.blockSize(); ++i)
    FUZZ_CHECK(after.get()[i] == before.get()[i] ||
               (before.get()[i] == separator && after.get()[i] == '\0'));
}

// One "%02d"/"%04d" part from `p` to the end of the (current) text.
Scanned part(const char *p, unsigned width) { return scan(p, p + std::strlen(p), width); }

void parseTime(const Text &typed) {
  // The parser writes zero bytes into its text, so it gets a copy and `typed` stays as it was for
  // the comparison and for the checks that run later.
  Text text(reinterpret_cast<const uint8_t *>(typed.get()), typed.blockSize() - 1);
  // The start value lies outside the ranges accepted for hours, minutes and seconds, so a part
  // that was stored can be told from one that was not.
  int32_t h = -7, m = -7, s = -7;
  const uint32_t rc = decod_retrieveTime(text.get(), &h, &m, &s);
  checkOnlySeparatorsZeroed(typed, text, ':');

  // Reference on a copy of its own.
  std::string ref(typed.get());
  int32_t rh = -7, rm = -7, rs = -7;
  uint32_t want = DECOD_E_INVALID_TIME;
  const size_t c1 = ref.find(':');
  if (c1 != std::string::npos) {
    // The separator is zeroed before the part in front of it is judged, so it stays zeroed even
    // when that part is refused: "99:10:10" loses its first colon and keeps its second.
    ref[c1] = '\0';
    const Scanned hp = part(ref.c_str(), 2);
    if (hp.found && hp.signedValue >= 0 && hp.signedValue <= 23) {
      // Parts are stored as soon as they pass, and a later failure does not take them back.
      // "12:75:00" expects hour 12, minute and second still -7, and the error code.
      rh = static_cast<int32_t>(hp.signedValue);
      const size_t c2 = ref.find(':', c1 + 1);
      if (c2 != std::string::npos) {
        ref[c2] = '\0';
        const Scanned mp = part(ref.c_str() + c1 + 1, 2);
        if (mp.found && mp.signedValue >= 0 && mp.signedValue <= 59) {
          rm = static_cast<int32_t>(mp.signedValue);
          const Scanned sp = part(ref.c_str() + c2 + 1, 2);
          // Seconds run to 60, one more than minutes, which leaves room for a leap second.
          if (sp.found && sp.signedValue >= 0 && sp.signedValue <= 60) {
            rs = static_cast<int32_t>(sp.signedValue);
            want = DECOD_OK;
          }
        }
      }
    }
  }
  FUZZ_CHECK(rc == want);
  FUZZ_CHECK(h == rh && m == rm && s == rs);
  // The text itself is compared with the reference, so a separator zeroed too early or not at all
  // is caught; the check above would allow either.
  FUZZ_CHECK(std::memcmp(text.get(), ref.data(), ref.size()) == 0);
}

void parseDate(const Text &typed) {
  Text text(reinterpret_cast<const uint8_t *>(typed.get()), typed.blockSize() - 1);
  // A four-character year less 1900 lies between -2899 and 8099, so -7777 cannot be mistaken for a
  // stored year. The value -7 used for times could be one.
  int32_t y = -7777, mo = -7777, d = -7777;
  const uint32_t rc = decod_retrieveDate(text.get(), &y, &mo, &d);
  checkOnlySeparatorsZeroed(typed, text, '/');

  std::string ref(typed.get());
  int32_t ry = -7777, rmo = -7777, rd = -7777;
  uint32_t want = DECOD_E_INVALID_DATE;
  bool open = false;  // a month or day of 0 or below: accepting it or not is the library's choice
  const size_t s1 = ref.find('/');
  if (s1 != std::string::npos) {
    ref[s1] = '\0';
    const Scanned yp = part(ref.c_str(), 4);
    if (yp.found) {
      // The out-values follow struct tm: the year counts from 1900 and the month from 0.
      // "2024/02/31" expects 124, 1 and 31 with success, since the day is held only against 31 and
      // not against the month.
      ry = static_cast<int32_t>(yp.signedValue - 1900);
      const size_t s2 = ref.find('/', s1 + 1);
      if (s2 != std::string::npos) {
        ref[s2] = '\0';
        const Scanned mp = part(ref.c_str() + s1 + 1, 2);
        if (mp.found && mp.signedValue <= 12) {
          open = mp.signedValue <= 0;
          rmo = static_cast<int32_t>(mp.signedValue - 1);
          const Scanned dp = part(ref.c_str() + s2 + 1, 2);
          if (dp.found && dp.signedValue <= 31) {
            open = open || dp.signedValue <= 0;
            rd = static_cast<int32_t>(dp.signedValue);
            want = DECOD_OK;
          }
        }
      }
    }
  }
  FUZZ_CHECK(std::memcmp(text.get(), ref.data(), ref.size()) == 0);
  // The year is stored before the month is looked at, so it must match even where the month or day
  // leaves the outcome open.
  FUZZ_CHECK(y == ry);
  if (!open) {
    FUZZ_CHECK(rc == want);
    FUZZ_CHECK(mo == rmo && d == rd);
  } else {
    // Either the reference's answer, or a rejection before the doubtful part is stored.
    FUZZ_CHECK(rc == want || rc == DECOD_E_INVALID_DATE);
    if (rc == DECOD_OK) FUZZ_CHECK(mo == rmo && d == rd);
    // In the open case a part may be either stored as the reference has it or left alone; a third
    // value is a fault in both outcomes.
    FUZZ_CHECK(d == rd || d == -7777);
    FUZZ_CHECK(mo == rmo || mo == -7777);
  }
}

void parseAddress(const Text &typed, uint8_t type) {
  Text text(reinterpret_cast<const uint8_t *>(typed.get()), typed.blockSize() - 1);
  // Four different bytes, so that a part left unstored or stored in the wrong place shows up by
  // position.
  uint8_t address[4] = {0xA1, 0xA2, 0xA3, 0xA4};
  const uint32_t rc = decod_retrieveIPAddress(text.get(), type, address);
  // Types other than 4 must be refused before the text is touched. They share one code here,
  // unlike the writer, which keeps "not supported" for type 6 and reports the rest as an invalid
  // type.
  if (type != 4) {
    FUZZ_CHECK(rc == DECOD_E_NOT_SUPPORTED);
    FUZZ_CHECK(std::memcmp(text.get(), typed.get(), typed.blockSize()) == 0);
    FUZZ_CHECK(address[0] == 0xA1 && address[1] == 0xA2 && address[2] == 0xA3 &&
               address[3] == 0xA4);
    return;
  }
  checkOnlySeparatorsZeroed(typed, text, '.');
  std::string ref(typed.get());
  uint8_t want[4] = {0xA1, 0xA2, 0xA3, 0xA4};
  bool exact[4] = {true, true, true, true};  // numbers of more than 9 digits overflow "%d"
  uint32_t wantRc = DECOD_OK;
  size_t at = 0;
  // Counts the points found so far. Fewer than three with none left means the address is too
  // short, and this is noticed before the number is read: "10.20.30" stores 10 and 20, never 30,
  // and fails.
  int points = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t dot = ref.find('.', at);
    if (dot != std::string::npos) {
      // A point after the fourth number is zeroed as well and the rest is ignored, so "1.2.3.4.5"
      // is accepted as 1.2.3.4.
      ref[dot] = '\0';
      ++points;
    } else if (points < 3) {
      wantRc = DECOD_E_INVALID_IP_ADDRESS;
      break;
    }
    const Scanned n = part(ref.c_str() + at, 0);
    if (!n.found) {
      wantRc = DECOD_E_INVALID_IP_ADDRESS;
      break;
    }
    // There is no range check, only the low eight bits are kept: 256 becomes 0, 300 becomes 44 and
    // -1 becomes 255.
    want[i] = static_cast<uint8_t>(n.value);
    exact[i] = n.digitRun <= 9;
    if (dot == std::string::npos) break;
    at = dot + 1;
  }
  FUZZ_CHECK(rc == wantRc);
  FUZZ_CHECK(std::memcmp(text.get(), ref.data(), ref.size()) == 0);
  // A number with an overflowing run of digits leaves only its own byte unchecked; the result
  // code, the text and the other bytes still have to match.
  for (int i = 0; i < 4; ++i) FUZZ_CHECK(!exact[i] || address[i] == want[i]);
}

void parseHex(const Text &typed, uint16_t digitLimit) {
  const size_t length = std::strlen(typed.get());
  // The digit count is brought down to between 0 and the text's length, so the parser is never
  // told to read beyond the terminating zero.
  const auto digits = static_cast<uint16_t>(length == 0 ? 0 : digitLimit % (length + 1));
  // Output is made of whole 4-byte groups, one for every eight digits or part of them: 9 digits
  // need (9 + 7) / 8 * 4 = 8 bytes.
  const size_t outSize = (digits + 7u) / 8u * 4u;
  std::unique_ptr<uint8_t[]> out(new uint8_t[outSize]);
  std::memset(out.get(), 0xA5, outSize);
  uint16_t count = 0xBEEF;
  const uint32_t rc = decod_getBinaryFromString(out.get(), &count, typed.get(), digits);

  bool allHex = true;
  for (size_t i = 0; i < digits; ++i)
    allHex = allHex && std::isxdigit(static_cast<unsigned char>(typed.get()[i]));
  // The digits have to be judged before the first byte is written: one bad character leaves both
  // the buffer and the count as they were. Zero digits succeed but store no count either.
  if (digits == 0 || !allHex) {
    FUZZ_CHECK(rc == (digits == 0 ? DECOD_OK : DECOD_E_INVALID_PARAM));
    FUZZ_CHECK(count == 0xBEEF);
    for (size_t i = 0; i < outSize; ++i) FUZZ_CHECK(out[i] == 0xA5);
    return;
  }
  FUZZ_CHECK(rc == DECOD_OK);
  // The count is in bytes, with an odd digit rounded up, so 9 digits report 5 although 8 bytes of
  // output are filled.
  FUZZ_CHECK(count == (digits + 1) / 2);
  // Each group is read as one number, and a short last group is not shifted up: "123456789" gives
  // 0x12345678 and then 0x00000009.
  for (size_t g = 0; g * 8 < digits; ++g) {
    uint32_t v = 0;
    for (size_t i = g * 8; i < digits && i < g * 8 + 8; ++i) {
      const int c = std::tolower(static_cast<unsigned char>(typed.get()[i]));
      v = v * 16 + static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
    }
    FUZZ_CHECK(rd32(out.get() + 4 * g) == v);
  }
  // A null text has to be accepted with success, whatever digit count comes with it.
  FUZZ_CHECK(decod_getBinaryFromString(out.get(), &count, nullptr, digits) == DECOD_OK);
}

void compareNoCase(const char *a, const char *b) {
  const int32_t got = decod_stringCompareNoCase(a, b);
  const size_t na = std::strlen(a), nb = std::strlen(b);
  // The length decides only if the shorter text is a prefix of the longer one, letter case aside;
  // a differing character in the loop overrides it.
  int32_t want = na > nb ? 1 : na < nb ? -1 : 0;
  for (size_t i = 0; i < na && i < nb; ++i) {
    // Letters are folded to upper case, which matters for the characters between the two cases:
    // '_' is 95 and sorts after 'a', folded to 65. Comparing as signed char puts bytes from 0x80
    // up before ASCII.
    auto x = static_cast<signed char>(a[i] >= 'a' && a[i] <= 'z' ? a[i] - 32 : a[i]);
    auto y = static_cast<signed char>(b[i] >= 'a' && b[i] <= 'z' ? b[i] - 32 : b[i]);
    if (x != y) {
      want = x > y ? 1 : -1;
      break;
    }
  }
  FUZZ_CHECK(got == want);
  // Swapping the arguments must turn the sign around, which catches an order that treats its two
  // sides differently.
  FUZZ_CHECK(decod_stringCompareNoCase(b, a) == -want);
}

// ---- op status, single texts, controller attributes, RAID levels ------------------------------

void sharedTables(const uint8_t *codes, const char *typed) {
  const uint16_t op = static_cast<uint16_t>(codes[0] | (codes[1] << 8));
  checkTableText(decod_getStringOpStatus(op));
  // Codes above 50 are unknown. Code 50 itself is what the drive checks below treat as an empty
  // slot.
  if (op > 50) FUZZ_CHECK(std::strcmp(decod_getStringOpStatus(op), "Unknown") == 0);
  FUZZ_CHECK(std::strcmp(decod_getStringNotApplicable(), "N/A") == 0);
  FUZZ_CHECK(std::strcmp(decod_getStringNotSupported(), "Not Supported") == 0);
  FUZZ_CHECK(
      std::strcmp(decod_getStringFeatureEnable(codes[2]), codes[2] ? "Enabled" : "Disabled") == 0);
  FUZZ_CHECK(std::strcmp(decod_getStringFeatureSupport(codes[3]), codes[3] ? "Yes" : "No") == 0);
  checkTableText(decod_getStringUserPrivilege(codes[4]));

  for (int i = 0; i < 8; ++i) {
    const uint8_t c = codes[i];
    checkTableText(decod_getStringMemoryType(c));
    checkTableText(decod_getStringFlashType(c));
    checkTableText(decod_getStringNvramType(c));
    checkTableText(decod_getStringMemoryECCType(c));
    checkTableText(decod_getStringMasterMode(c));
    checkTableText(decod_getStringActiveMode(c));
    checkTableText(decod_getStringCtrlCmdProtocol(c));
    checkTableText(decod_getStringControllerDebugLevel(c));
    if (c > 6) FUZZ_CHECK(std::strcmp(decod_getStringControllerDebugLevel(c), "Unknown") == 0);
    // The bands end at 30 and 70 and the last has no upper end, so 101 to 255 still read "High"
    // although decod_validateBgaRate refuses them. It refuses 0 too, which reads "Low" here.
    FUZZ_CHECK(std::strcmp(decod_getStringBgaRate(c), c <= 30   ? "Low"
                                                      : c <= 70 ? "Medium"
                                                                : "High") == 0);
    checkTableText(decod_getStringCtrlCoercionMethod(c));
    if (c > 1) FUZZ_CHECK(std::strcmp(decod_getStringCtrlCoercionMethod(c), "Unknown") == 0);
  }
  FUZZ_CHECK(std::strcmp(decod_getStringCtrlCacheLineSize(), "Unknown") == 0);
  {
    Room room(DECOD_ROOM_SUBSYSINTERCONNECTTYPE);
    FUZZ_CHECK(decod_getStringSubsysInterConnectType(room.text()) == room.text());
    FUZZ_CHECK(room.equals("unsupported"));
  }
  const uint32_t rate = rd32(codes);
  FUZZ_CHECK(decod_validateBgaRate(rate) ==
             (rate >= 1 && rate <= 100 ? DECOD_OK : DECOD_E_INVALID_BGA_RATE));

  // The parsers: a name that parses shows as itself again; anything else leaves the out-value.
  uint8_t level = 0xEE;
  const uint32_t lrc = decod_getControllerDebugLevel(typed, &level);
  if (lrc == DECOD_OK) {
    // The names are not repeated here but taken from the library's own table, so a new level needs
    // the bound 6 changed here, in the loop below and in the "Unknown" check above.
    FUZZ_CHECK(level <= 6 && sameNoCase(decod_getStringControllerDebugLevel(level), typed));
  } else {
    FUZZ_CHECK(lrc == DECOD_E_UNKNOWN_DEBUG_LEVEL && level == 0xEE);
    for (uint8_t c = 0; c <= 6; ++c)
      FUZZ_CHECK(!sameNoCase(decod_getStringControllerDebugLevel(c), typed));
  }
  uint8_t bga = 0xEE;
  const uint32_t brc = decod_getBgaRate(typed, &bga);
  const bool bgaName =
      sameNoCase(typed, "Low") || sameNoCase(typed, "Medium") || sameNoCase(typed, "High");
  if (bgaName) {
    // Which rate belongs to which name follows from the line below: 25, 50 and 75 must fall into
    // the bands that show the typed name again.
    FUZZ_CHECK(brc == DECOD_OK && (bga == 25 || bga == 50 || bga == 75));
    FUZZ_CHECK(sameNoCase(decod_getStringBgaRate(bga), typed));
  } else {
    FUZZ_CHECK(brc == DECOD_E_UNKNOWN_KEYWORD && bga == 0xEE);
  }
  uint8_t method = 0xEE;
  const uint32_t mrc = decod_getCtrlCoercionMethod(typed, &method);
  if (sameNoCase(typed, "GBTruncate") || sameNoCase(typed, "GrpRounding")) {
    FUZZ_CHECK(mrc == DECOD_OK && method <= 1 &&
               sameNoCase(decod_getStringCtrlCoercionMethod(method), typed));
  } else {
    FUZZ_CHECK(mrc == DECOD_E_UNKNOWN_KEYWORD && method == 0xEE);
  }

  // RAID levels: only the eleven short names parse.
  struct Short {
    const char *name;
    uint16_t code;
  };
  // The codes are written in hex and mostly look like the names, so "10" is 0x10, which is 16, and
  // not the number ten; "1E" breaks the pattern with 0x5F.
  static constexpr Short kShort[] = {{"0", 0x00},    {"1", 0x01},        {"3", 0x03},  {"5", 0x05},
                                     {"JBOD", 0x0A}, {"JBOD_INT", 0x0B}, {"10", 0x10}, {"50", 0x50},
                                     {"51", 0x51},   {"55", 0x55},       {"1E", 0x5F}};
  uint16_t raid = 0xBEEF;
  const uint32_t rrc = decod_getRAIDLevel(typed, &raid);
  const Short *match = nullptr;
  for (const Short &s : kShort)
    if (match == nullptr && sameNoCase(s.name, typed)) match = &s;
  if (match != nullptr) {
    FUZZ_CHECK(rrc == DECOD_OK && raid == match->code);
  } else {
    FUZZ_CHECK(rrc == DECOD_E_INVALID_PARAM && raid == 0xBEEF);
  }
  const uint16_t anyLevel = static_cast<uint16_t>(codes[5] | (codes[6] << 8));
  checkTableText(decod_getStringRAIDLevel(anyLevel));
  checkBool(decod_isHybridRAIDLevel(anyLevel));
  FUZZ_CHECK(decod_isHybridRAIDLevel(anyLevel) ==
             (anyLevel == 0x10 || anyLevel == 0x50 || anyLevel == 0x51 || anyLevel == 0x55));
}

// ---- logical and physical drives ---------------------------------------------------------------

// The op status join: every code but 50, in order, separated by ", ".
std::string joined(const uint16_t *slots, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    // Code 50 marks an empty slot and takes no separator with it: slots 2, 50 and 5 give two texts
    // with one ", " between them, and three empty slots give an empty string.
    if (slots[i] == 50) continue;
    if (!out.empty()) out += ", ";
    out += decod_getStringOpStatus(slots[i]);
  }
  return out;
}

void checkStatusTexts(void (*plain)(char *, uint32_t), size_t plainRoom,
                      void (*ex)(char *, uint32_t), size_t exRoom, uint32_t word,
                      const uint16_t *slots) {
  // The plain writer shows only the first slot, the extended one all three, so `slots` must point
  // to three codes.
  Room one(plainRoom);
  plain(one.text(), word);
  FUZZ_CHECK(one.equals(decod_getStringOpStatus(slots[0])));
  Room all(exRoom);
  ex(all.text(), word);
  FUZZ_CHECK(all.equals(joined(slots, 3).c_str()));
}

// A bounded copy of at most `limit` characters, one fewer than the writer's room: the text itself
// when it fits, else its first `limit` characters and a negative count.
void checkBoundedCopy(int32_t (*copy)(char *, const char *), size_t roomSize, const char *source) {
  const size_t limit = roomSize - 1;
  Room room(roomSize);
  const int32_t n = copy(room.text(), source);
  const size_t length = std::strlen(source);
  if (length <= limit) {
    FUZZ_CHECK(n == static_cast<int32_t>(length) && room.equals(source));
  } else {
    // A cut copy is still terminated: the count is negative, but the room holds exactly `limit`
    // characters. A source of exactly that length counts as fitting.
    FUZZ_CHECK(n < 0 && room.length() == limit && std::memcmp(room.text(), source, limit) == 0);
  }
}

void logicalDriveTexts(uint32_t status, uint32_t policy, const uint8_t *field, const char *typed) {
  const uint8_t state = static_cast<uint8_t>(status >> 24),
                activity = static_cast<uint8_t>(status >> 8);
  FUZZ_CHECK(decod_isLogDrvOnline(status) == (state == 1));
  FUZZ_CHECK(decod_isLogDrvCritical(status) == (state == 2));
  // Offline is the remainder, not a code of its own, so state 0 and unknown states count as
  // offline too.
  FUZZ_CHECK(decod_isLogDrvOffline(status) == (state != 1 && state != 2));
  FUZZ_CHECK(decod_isLogDrvRebuilding(status) == (activity == 1));
  FUZZ_CHECK(decod_isLogDrvInitializing(status) == (activity == 2));
  // The shifted bit is compared, so the predicate has to return exactly 1; handing back the masked
  // word, 0x10000, would fail.
  FUZZ_CHECK(decod_isLogDrvInitialized(status) == ((status >> 16) & 1));
  FUZZ_CHECK(decod_isLogDrvSynchronized(status) == ((status >> 18) & 1));
  FUZZ_CHECK(
      std::strcmp(decod_getStringLogDrvInitStatus(status), status & 0x10000 ? "Yes" : "No") == 0);
  FUZZ_CHECK(
      std::strcmp(decod_getStringLogDrvSyncStatus(status), status & 0x40000 ? "Yes" : "No") == 0);

  uint16_t want[3] = {50, 50, 50};
  // The order of these assignments is the precedence. The activity codes come last and replace the
  // 38 set for bit 16: status 0x01010100 gives 2, 25 and 50. The warning in slot 2 needs state 1
  // as well as bit 17.
  want[0] = state == 1 ? 2 : state == 2 ? 35 : 36;
  if (state == 1 && (status & 0x20000)) want[2] = 5;
  if (status & 0x10000) want[1] = 38;
  if (activity == 1) want[1] = 25;
  if (activity == 2) want[1] = 37;
  uint16_t slots[3] = {0xEEEE, 0xEEEE, 0xEEEE};
  uint32_t count = 0;
  decod_getLogDrvOpStatus(status, slots, &count);
  FUZZ_CHECK(count == 3 && slots[0] == want[0] && slots[1] == want[1] && slots[2] == want[2]);
  checkStatusTexts(decod_getStringLogDrvOpStatus, DECOD_ROOM_LOGDRVOPSTATUS,
                   decod_getStringLogDrvOpStatusEx, DECOD_ROOM_LOGDRVOPSTATUSEX, status, want);

  // Cache policy: bits 0 to 2 only.
  const bool noCache = policy & 4;
  FUZZ_CHECK(std::strcmp(decod_getStringLogDrvWritePolicy(policy), noCache ? "NoCache"
                                                                   : policy & 1
                                                                       ? "WriteBack"
                                                                       : "WriteThru") == 0);
  FUZZ_CHECK(std::strcmp(decod_getStringLogDrvReadPolicy(policy), noCache      ? "NoCache"
                                                                  : policy & 2 ? "ReadAhead"
                                                                               : "ReadCache") == 0);
  static constexpr const char *kCombined[4] = {"WThru/RCache", "WBack/RCache", "WThru/RAhead",
                                               "WBack/RAhead"};
  FUZZ_CHECK(std::strcmp(decod_getStringLogDrvCachePolicy(policy),
                         noCache ? "NoCache" : kCombined[policy & 3]) == 0);
  // The parser changes the word in place, so it starts from the policy and the checks also prove
  // that unrelated bits survive. Choosing a write policy clears the no-cache bit: from 7,
  // "WriteThru" leaves 2 and "WriteBack" leaves 3.
  uint32_t word = policy;
  const uint32_t wrc = decod_getLogDrvWritePolicy(typed, &word);
  if (sameNoCase(typed, "WriteThru")) {
    FUZZ_CHECK(wrc == DECOD_OK && word == (policy & ~5u));
  } else if (sameNoCase(typed, "WriteBack")) {
    FUZZ_CHECK(wrc == DECOD_OK && word == ((policy & ~4u) | 1u));
  } else {
    FUZZ_CHECK(wrc == DECOD_E_INVALID_WRITE_POLICY && word == policy);
  }
  word = policy;
  const uint32_t rrc = decod_getLogDrvReadPolicy(typed, &word);
  if (sameNoCase(typed, "NoCache")) {
    // "NoCache" only sets its bit and keeps the other choices, so 3 becomes 7. The other two read
    // keywords clear it again: from 7, "ReadCache" leaves 1 and "ReadAhead" leaves 3.
    FUZZ_CHECK(rrc == DECOD_OK && word == (policy | 4u));
  } else if (sameNoCase(typed, "ReadCache")) {
    FUZZ_CHECK(rrc == DECOD_OK && word == (policy & ~6u));
  } else if (sameNoCase(typed, "ReadAhead")) {
    FUZZ_CHECK(rrc == DECOD_OK && word == ((policy & ~4u) | 2u));
  } else {
    FUZZ_CHECK(rrc == DECOD_E_INVALID_READ_POLICY && word == policy);
  }

  bool stripe = false;
  // Supported sizes are the powers of two from 16 to 8192; 0 and values in between are refused.
  for (uint32_t size = 16; size <= 8192; size *= 2) stripe = stripe || policy == size;
  FUZZ_CHECK(decod_isSupportedStripeSize(policy) == stripe);

  {
    Block serial(field, 20);
    Room room(DECOD_ROOM_LOGDRVSERIALNO);
    const int32_t n = decod_getStringLogDrvSerialNo(room.text(), serial.data());
    checkWritten(room, n);
    std::string want20;
    // The bytes are shown last one first, in decimal and without padding, so a pair of 12 and 5
    // runs together as "125". Twenty bytes of three digits make 60 characters at most.
    for (int i = 19; i >= 0; --i) want20 += format("%u", field[i]);
    FUZZ_CHECK(room.equals(want20.c_str()));
  }
  checkBoundedCopy(decod_getStringLogDrvUserName, DECOD_ROOM_LOGDRVUSERNAME, typed);
}

void physicalDriveTexts(uint32_t status, uint32_t config, const uint8_t *field, uint16_t seqNo,
                        const uint8_t *codes, const char *typed) {
  // Transfer modes: the names and their set-features codes.
  struct Mode {
    const char *name;
    uint8_t code;
  };
  static constexpr Mode kModes[] = {{"UDMA0", 0x40}, {"UDMA1", 0x41}, {"UDMA2", 0x42},
                                    {"UDMA3", 0x43}, {"UDMA4", 0x44}, {"UDMA5", 0x45},
                                    {"MDMA0", 0x20}, {"MDMA1", 0x21}, {"MDMA2", 0x22}};
  uint8_t mode = 0xEE;
  const uint32_t mrc = decod_getPDTransferMode(typed, &mode);
  const Mode *match = nullptr;
  for (const Mode &m : kModes)
    if (match == nullptr && sameNoCase(m.name, typed)) match = &m;
  FUZZ_CHECK(match ? mrc == DECOD_OK && mode == match->code
                   : mrc == DECOD_E_UNKNOWN_KEYWORD && mode == 0xEE);

  const uint8_t dma = codes[0];
  // The displayed code is shifted by one against the name, with 0 for no mode: 1 reads "UDMA0". It
  // is not the value the parser above stores, which is 0x40 for the same name.
  static constexpr const char *kUltra[7] = {"Not Selected", "UDMA0", "UDMA1", "UDMA2",
                                            "UDMA3",        "UDMA4", "UDMA5"};
  static constexpr const char *kMulti[4] = {"Not Selected", "MDMA0", "MDMA1", "MDMA2"};
  FUZZ_CHECK(std::strcmp(decod_getStringPDUltraDMAMode(dma),
                         dma <= 6 ? kUltra[dma] : "Not Selected") == 0);
  FUZZ_CHECK(std::strcmp(decod_getStringPDMultiDMAMode(dma),
                         dma <= 3 ? kMulti[dma] : "Not Selected") == 0);
  FUZZ_CHECK(std::strcmp(decod_getStringPhyDrvType(), "SATA") == 0);
  FUZZ_CHECK(decod_isPhyDrvUnconfigured(codes[1]) == (codes[1] == 0));

  const uint16_t a = rd16(field), b = rd16(field + 2);
  {
    Room room(DECOD_ROOM_PHYDRVLOCATION);
    decod_getStringPhyDrvLocation(room.text(), a, b);
    // 0xFFFF in either number makes the whole location unknown; the other number is not shown on
    // its own.
    FUZZ_CHECK(room.equals(a == 0xFFFF || b == 0xFFFF ? "Unknown"
                                                      : format("Encl %u Slot %u", a, b).c_str()));
  }
  {
    Room room(DECOD_ROOM_PHYDRVPROTOCOLVERSION);
    decod_getStringPhyDrvProtocolVersion(room.text(), a, b);
    FUZZ_CHECK(
        room.equals(a == 0xFFFF || b == 0xFFFF ? "Not reported" : format("%u.%02u", a, b).c_str()));
  }
  checkBoundedCopy(decod_getStringPhyDrvModel, DECOD_ROOM_PHYDRVMODEL, typed);
  checkBoundedCopy(decod_getStringPhyDrvSerialNo, DECOD_ROOM_PHYDRVSERIALNO, typed);
  checkBoundedCopy(decod_getStringPhyDrvFirmwareRev, DECOD_ROOM_PHYDRVFIRMWAREREV, typed);

  // Op status: the low byte decides first; a forced online drive may show "Forced Online" in the
  // warning slot instead (the library's choice).
  const uint8_t state = static_cast<uint8_t>(status >> 24),
                activity = static_cast<uint8_t>(status >> 8);
  uint16_t want[3] = {50, 50, 50};
  // With a low byte of 0 the state and activity bytes are ignored, so 0x04000000 still expects 2
  // in the first slot, and only bit 17 can add a warning.
  if ((status & 0xFF) == 0) {
    want[0] = 2;
    if (status & 0x20000) want[2] = 5;
  } else {
    want[0] = state == 1 ? 2 : state == 4 ? 21 : state == 8 ? 25 : 20;
    // Bit 18 is asked before bit 19, so 23 wins when both are set. States other than 1, 4 and 8
    // share code 20 and come through here.
    if (want[0] == 20) want[2] = status & 0x40000 ? 23 : status & 0x80000 ? 24 : 50;
    want[1] = activity == 4      ? 26
              : activity == 8    ? 31
              : activity == 0x10 ? 30
              : activity == 0x20 ? 32
                                 : 50;
    // These two states always get a warning code, with 29 as the last resort. The first bit that
    // matches wins in the order 17, 22, 21: 0x01600001 has bits 21 and 22 set and expects 27.
    if (state == 1 || state == 8)
      want[2] = status & 0x20000 ? 5 : status & 0x400000 ? 27 : status & 0x200000 ? 28 : 29;
  }
  uint16_t slots[3] = {0xEEEE, 0xEEEE, 0xEEEE};
  uint32_t count = 0;
  decod_getPhyDrvOpStatus(status, slots, &count);
  const bool forcedOnline = (status & 0xFF) != 0 && state == 1 && (status & 0x40000);
  FUZZ_CHECK(count == 3 && slots[0] == want[0] && slots[1] == want[1]);
  FUZZ_CHECK(slots[2] == want[2] || (forcedOnline && slots[2] == 22));
  // The library's own slots are passed on instead of `want`, so the texts must agree with the
  // codes whichever warning it chose for a forced online drive.
  checkStatusTexts(decod_getStringPhyDrvOpStatus, DECOD_ROOM_PHYDRVOPSTATUS,
                   decod_getStringPhyDrvOpStatusEx, DECOD_ROOM_PHYDRVOPSTATUSEX, status, slots);

  // Configuration status of a drive record (array ID at 6, sequence number at 24, word at 84).
  uint8_t bytes[88];
  // Bytes that no later line sets keep this filler. The array ID arrives with the 24 field bytes,
  // and the sequence number is stored low byte first.
  std::memset(bytes, 0x5A, sizeof bytes);
  std::memcpy(bytes, field, 24);
  bytes[24] = static_cast<uint8_t>(seqNo), bytes[25] = static_cast<uint8_t>(seqNo >> 8);
  wr32(bytes + 84, config);
  Block record(bytes, sizeof bytes);
  Room room(DECOD_ROOM_PHYDRVCONFIGSTATUS);
  decod_getStringPhyDrvConfigStatus(room.text(), record.data());
  const char *revert = config & 0x100000 ? "Revert " : "";
  // The low byte picks the text by whole value, not bit by bit, so 3 is "Unknown". The revert bit
  // shows only on the spares: 0x100002 reads "Revert Global Spare", while 0x100001 reads like a
  // plain array member.
  const std::string wantText = (config & 0xFF) == 0 ? std::string("Unconfigured")
                               : (config & 0xFF) == 1
                                   ? format("Array %u SeqNo %u", rd16(bytes + 6), seqNo)
                               : (config & 0xFF) == 2 ? format("%sGlobal Spare", revert)
                               : (config & 0xFF) == 4 ? format("%sDedicated Spare", revert)
                                                      : std::string("Unknown");
  FUZZ_CHECK(room.equals(wantText.c_str()));
}

// ---- iSCSI flags, states and texts
// ---------------------------------------------------------------

void iscsiTexts(uint32_t flags, const uint8_t *field, const char *typed) {
  // The row number is the bit number, so the order of rows matters. Rows with fewer than three
  // predicates are filled up with null pointers, which the loop skips; a new row also needs the
  // loop's bound raised.
  uint8_t (*const byBit[][3])(uint32_t) = {
      {decod_isiSCSINodeEnabled, decod_isiSCSINodeImmediateDataEnabled,
       decod_isiSCSIPortMarkerEnabled},
      {decod_isiSCSINodeInitialR2TEnabled},
      {decod_isiSCSINodeHeaderDigestEnabled, decod_isiSCSIDeviceAccessControlEnabled},
      {decod_isiSCSINodeDataDigestEnabled},
      {decod_isiSCSINodeUniChapAuthEnabled},
      {decod_isiSCSINodeAccessControlEnabled},
      {decod_isiSCSINodeDataPDUInorderEnabled},
      {decod_isiSCSINodeDataSeqInorderEnabled},
      {decod_isiSCSINodeBiChapAuthEnabled}};
  for (uint32_t bit = 0; bit < 9; ++bit)
    for (auto test : byBit[bit])
      if (test != nullptr) FUZZ_CHECK(test(flags) == ((flags >> bit) & 1));
  const auto small = static_cast<uint8_t>(flags);
  uint8_t (*const slp[])(uint8_t) = {decod_isSLPUseDA, decod_isSLPSAEnabled, decod_isSLPAutoDAIP};
  uint8_t (*const isns[])(uint8_t) = {decod_isISNSEnabled, decod_isISNSAutoIP,
                                      decod_isISNSEsiEnabled};
  for (uint32_t bit = 0; bit < 3; ++bit) {
    FUZZ_CHECK(slp[bit](small) == ((small >> bit) & 1));
    FUZZ_CHECK(isns[bit](small) == ((small >> bit) & 1));
  }
  FUZZ_CHECK(std::strcmp(decod_getStringISCSINodeStatus(flags), flags & 1 ? "Up" : "Down") == 0);
  FUZZ_CHECK(std::strcmp(decod_getStringISCSIPortDigestMethod(small),
                         small == 1 ? "CRC-32" : "None") == 0);
  // The session state is compared as a whole word, not by bit, so 5 reads "Failed" although bit 2
  // is set.
  FUZZ_CHECK(
      std::strcmp(decod_getStringISCSISessionState(flags), flags == 4 ? "Active" : "Failed") == 0);
  FUZZ_CHECK(std::strcmp(decod_getStringISCSISessionDeviceType(flags), flags == 1 ? "Initiator"
                                                                       : flags == 2
                                                                           ? "Target"
                                                                           : "Unknown") == 0);
  FUZZ_CHECK(std::strcmp(decod_getStringChapFlagType(flags), flags == 0   ? "Local"
                                                             : flags == 1 ? "Peer"
                                                                          : "Unknown") == 0);
  {
    Block isid(field, 6);
    Room room(DECOD_ROOM_ISCSISESSIONISID);
    const int32_t n = decod_getStringISCSISessionISID(room.text(), isid.data());
    checkWritten(room, n);
    FUZZ_CHECK(n == 12);
    FUZZ_CHECK(room.equals(format("%02x%02x%02x%02x%02x%02x", field[0], field[1], field[2],
                                  field[3], field[4], field[5])
                               .c_str()));
  }
  uint32_t type = kUntouchedWord;
  const uint32_t rc = decod_getChapFlagType(typed, &type);
  if (sameNoCase(typed, "Local") || sameNoCase(typed, "Peer")) {
    // The stored number is checked only through the name it maps back to, so this proves that
    // parser and table agree.
    FUZZ_CHECK(rc == DECOD_OK && sameNoCase(decod_getStringChapFlagType(type), typed));
  } else {
    FUZZ_CHECK(rc == DECOD_E_UNKNOWN_KEYWORD && type == kUntouchedWord);
  }
}

// ---- events and the enclosure ------------------------------------------------------------------

void eventAndEnclosureTexts(uint32_t stamp, const uint8_t *codes, uint16_t word16) {
  {
    Room room(DECOD_ROOM_EVENTTIMESTAMP);
    const int32_t n = decod_getStringEventTimeStamp(room.text(), stamp);
    checkWritten(room, n);
    const time_t t = static_cast<time_t>(stamp);  // zero-extended: never before 1970
    const std::tm *converted = std::localtime(&t);
    const std::tm local = converted != nullptr ? *converted : std::tm{};
    if (converted != nullptr && local.tm_year <= 9999 - 1900) {
      // The date comes first here and the time second, the reverse of decod_getStringTime.
      FUZZ_CHECK(
          room.equals(format("%s %d, %04d %02d:%02d:%02d", kMonths[local.tm_mon], local.tm_mday,
                             local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec)
                          .c_str()));
    }
  }
  const uint8_t location = codes[0];
  // The locations are single values and do not combine, so 3 is refused.
  FUZZ_CHECK(decod_validateEventLocation(location) ==
             (location == 1 || location == 2 || location == 4 ? DECOD_OK
                                                              : DECOD_E_INVALID_EVENT_LOCATION));

  const uint8_t fan = codes[1], power = codes[2];
  static constexpr const char *kFan[3] = {"Operational", "Malfunction", "Not Installed"};
  // The power code matters only when the fan code is outside the table: fan 7 with power 0x11
  // reads "Off", but fan 0 with the same power still reads "Operational".
  FUZZ_CHECK(std::strcmp(decod_getStringFanStatus(fan, power), fan <= 2 ? kFan[fan]
                                                               : power == 0x01 || power == 0x11
                                                                   ? "Off"
                                                                   : "Unknown") == 0);
  FUZZ_CHECK(std::strcmp(decod_getStringBlowerStatus(fan), fan <= 2 ? kFan[fan] : "Unknown") == 0);
  const char *psu = power == 0x00   ? "Operational And On"
                    : power == 0x01 ? "Present And Off"
                    : power == 0x10 ? "Malfunction And On"
                    : power == 0x11 ? "Malfunction And Off"
                    : power == 0x20 ? "Not Present"
                    : power == 0x21 ? "Present"
                                    : "Unknown";
  FUZZ_CHECK(std::strcmp(decod_getStringPsuStatus(power), psu) == 0);
  static constexpr const char *kBattery[5] = {"Charging", "Discharging", "FullyCharged",
                                              "Malfunction", "Recondition"};
  FUZZ_CHECK(std::strcmp(decod_getStringBatteryStatus(codes[3]),
                         codes[3] <= 4 ? kBattery[codes[3]] : "Unknown") == 0);
  {
    Room room(DECOD_ROOM_TEMPERATURE);
    const uint8_t c = codes[4];
    const int32_t n = decod_getStringTemperature(room.text(), c);
    checkWritten(room, n);
    // The product is taken before the division and in int, so nothing wraps and the result is
    // truncated: 37 gives 333 / 5 = 66 and "37C/98F".
    FUZZ_CHECK(room.equals(format("%dC/%dF", c, 32 + 9 * c / 5).c_str()));
  }
  {
    Room room(DECOD_ROOM_VOLTAGE);
    const uint8_t v = codes[5];
    const int32_t n = decod_getStringVoltage(room.text(), v);
    checkWritten(room, n);
    // The low four bits are printed as a decimal number after the point and not scaled: 0x35 reads
    // "3.5V" and 0x3C reads "3.12V".
    FUZZ_CHECK(room.equals(format("%d.%dV", v >> 4, v & 15).c_str()));
  }
  {
    Room room(DECOD_ROOM_BATTERYDATE);
    const int32_t n = decod_getStringBatteryDate(room.text(), word16);
    checkWritten(room, n);
    // The day takes 5 bits, the month 4 and the years since 1980 the top 7: 0x286F splits into 15,
    // 3 and 20 and reads "Mar 15, 2000". Months 0 and 13 to 15 can occur and are shown as numbers.
    const unsigned day = word16 & 31, month = (word16 >> 5) & 15, year = 1980 + (word16 >> 9);
    const std::string want = month >= 1 && month <= 12
                                 ? format("%s %u, %04u", kMonths[month - 1], day, year)
                                 : format("Month(%u) %u, %04u", month, day, year);
    FUZZ_CHECK(room.equals(want.c_str()));
  }
  static constexpr const char *kFru[7] = {"MB",  "SEP", "BBU",         "COOLING UNIT",
                                          "PSU", "BP",  "DAUGHTERCARD"};
  FUZZ_CHECK(std::strcmp(decod_getStringFruType(word16), word16 <= 6 ? kFru[word16] : "Unknown") ==
             0);
  FUZZ_CHECK(std::strcmp(decod_getStringPortLinkStatus(codes[6]), codes[6] == 1 ? "Up"
                                                                  : codes[6] == 2
                                                                      ? "Down"
                                                                      : "Unknown") == 0);
}

}  // namespace

// The order of the reads below is the input layout. Moving, adding or resizing one shifts the
// meaning of every later byte, so saved inputs would no longer exercise the same cases.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Input in(data, size);
  const uint64_t capacity = in.u64();
  const auto stamp = static_cast<int64_t>(in.u64());
  const uint32_t duration = in.u32();
  const uint16_t year = in.u16();
  const uint32_t ldStatus = in.u32();
  const uint32_t pdStatus = in.u32();
  const uint32_t word = in.u32();
  uint8_t codes[8];
  for (uint8_t &c : codes) c = in.u8();
  // Zeroed first, because a short input may supply fewer than 24 bytes and the rest must still
  // have a defined value.
  uint8_t field[24] = {};
  size_t got = 0;
  const uint8_t *f = in.take(sizeof field, got);
  // The copy is skipped for zero bytes, since memcpy may not be given a null pointer even with a
  // length of 0.
  if (got != 0) std::memcpy(field, f, got);
  const Text typed(in.rest(), in.restSize());

  capacityTexts(capacity, typed.get());
  identifierTexts(field, codes, year);
  timeTexts(stamp, duration);
  parseTime(typed);
  parseDate(typed);
  // The low bit of the first code decides whether an arbitrary type is tried; otherwise the type
  // is 4, so that the full parser is reached often.
  parseAddress(typed, codes[0] & 1 ? codes[1] : 4);
  parseHex(typed, static_cast<uint16_t>(codes[2] | (codes[3] << 8)));
  // The split counts characters up to the first zero byte. With an odd length the second half is
  // one longer: "abcde" compares "ab" with "cde". The first half needs a copy to get its own end,
  // the second is the tail of the text.
  const size_t half = std::strlen(typed.get()) / 2;
  const Text first(reinterpret_cast<const uint8_t *>(typed.get()), half);
  compareNoCase(first.get(), typed.get() + half);
  sharedTables(codes, typed.get());
  logicalDriveTexts(ldStatus, word, field, typed.get());
  // The year also serves as the sequence number here, and as the battery date and FRU type in the
  // event checks, which take the low 32 bits of the stamp as their time.
  physicalDriveTexts(pdStatus, word, field, year, codes, typed.get());
  iscsiTexts(word, field, typed.get());
  eventAndEnclosureTexts(static_cast<uint32_t>(stamp), codes, year);
  return 0;
}
