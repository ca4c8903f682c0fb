// SPDX-License-Identifier: MIT
// Text writers and parsers, each beside snprintf of a comparable text as its floor. Every
// iteration runs through a small table of inputs, so that no single input's branches are all the
// benchmark sees; the time is per call. Before timing, each benchmark checks every output against
// the text or value worked out by hand, and each floor checks that it prints the same text.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench.hpp"
#include "decod.h"
#include "support/api_buffer.hpp"

namespace decod::bench {
namespace {

// Feeds the library's text functions from fixed tables, where a row holds an input, the expected
// text or value and, for most tables, the pieces snprintf needs to rebuild that text. A benchmark
// and its floor go through the same rows, so their times per call compare like with like. A failed
// check returns before the timing loop starts. Array and event inputs are whole records, built
// once on first use in function-local statics, so the timed loops only follow pointers into
// finished buffers. registerTexts() pairs each benchmark with its floor and passes the row count.
template <class T, size_t N>
constexpr int64_t countOf(const T (&)[N]) {
  return static_cast<int64_t>(N);
}

// On a mismatch the state is failed with both texts in the message, and the false result tells the
// caller to return without timing anything.
bool checkText(benchmark::State &state, const char *got, const char *expected) {
  if (std::strcmp(got, expected) == 0) return true;
  fail(state, std::string("wrote \"") + got + "\", expected \"" + expected + "\"");
  return false;
}

// A line of up to three texts joined by ", ", printed by snprintf: the floor of every join.
struct Line {
  // Doubles as the index into kJoinFormat, so it must stay between 0 and 3. Entries of part beyond
  // this count are empty strings rather than null in the tables, since printLine() passes all
  // three regardless.
  int parts;
  const char *part[3];
  const char *joined;  // the whole line, for the checks
};

// Indexed by the number of parts: 2 selects "%s, %s". The entry for 0 only keeps the index equal
// to the count.
constexpr const char *kJoinFormat[] = {"", "%s", "%s, %s", "%s, %s, %s"};

// The three parts are passed whatever the format uses; printf functions evaluate and ignore
// surplus arguments, so one call serves one, two or three parts without a branch. The result is
// cut to room - 1 characters, which the text check in lineFloor() would report as a mismatch.
int printLine(char *text, size_t room, const Line &line) {
  return std::snprintf(text, room, kJoinFormat[line.parts], line.part[0], line.part[1],
                       line.part[2]);
}

// N comes from the array type, so the lines must be a real array and not a vector or pointer. The
// room must not exceed the 64 bytes of the local buffer, because snprintf is told the room and not
// the true size.
template <size_t N>
void lineFloor(benchmark::State &state, const Line (&lines)[N], size_t room) {
  char text[64];
  for (const Line &line : lines) {
    printLine(text, room, line);
    if (!checkText(state, text, line.joined)) return;
  }
  for (auto _ : state) {
    for (const Line &line : lines) {
      printLine(text, room, line);
      // Makes the compiler treat the text as used; otherwise it could drop the formatting, as
      // nothing else reads the result inside the loop.
      benchmark::DoNotOptimize(text);
    }
  }
  // One iteration makes N calls, so this count turns the time of an iteration into the time of one
  // call.
  perRecord(state, static_cast<int64_t>(N));
}

// ---- the drive and array status lines ----------------------------------------------------------

// Status words and the lines they show: state byte, activity byte and flag bits as the drive
// status texts read them.
struct StatusWord {
  uint32_t word;
  Line line;
};

// The top byte gives the first word of the line, bits 8 to 15 the activity, bit 16 "Initialized"
// and bit 17 "PFA". For example 0x02000100 has top byte 2 and activity 1, hence "Critical,
// Rebuilding". A zero top byte is "Offline" and can still carry flags, as 0x00010000 shows.
constexpr StatusWord kLogDrvWords[] = {
    {0x01000000, {1, {"OK", "", ""}, "OK"}},
    {0x01030000, {3, {"OK", "Initialized", "PFA"}, "OK, Initialized, PFA"}},  // bits 16 and 17
    {0x01000100, {2, {"OK", "Rebuilding", ""}, "OK, Rebuilding"}},
    {0x02000100, {2, {"Critical", "Rebuilding", ""}, "Critical, Rebuilding"}},
    {0x02000200, {2, {"Critical", "Initializing", ""}, "Critical, Initializing"}},
    {0x00010000, {2, {"Offline", "Initialized", ""}, "Offline, Initialized"}},
    {0x00000000, {1, {"Offline", "", ""}, "Offline"}},
    {0x01020000, {2, {"OK", "PFA", ""}, "OK, PFA"}},
};

// Unlike the logical drive words, a low byte of 0 reads "OK" here even though the top byte is 0
// too. In 0x08020801 the top byte 8 gives "Rebuilding", bit 11 "Transition Active" and bit 17
// "PFA"; 0x08200801 has bit 21 in place of bit 17 and ends in "Not Accessible".
constexpr StatusWord kPhyDrvWords[] = {
    {0x00000000, {1, {"OK", "", ""}, "OK"}},                        // low byte 0
    {0x00020000, {2, {"OK", "PFA", ""}, "OK, PFA"}},                // low byte 0, bit 17
    {0x01400001, {2, {"OK", "Accessible", ""}, "OK, Accessible"}},  // bit 22
    {0x08020801,
     {3, {"Rebuilding", "Transition Active", "PFA"}, "Rebuilding, Transition Active, PFA"}},
    {0x020C0001, {2, {"Dead", "Forced Offline", ""}, "Dead, Forced Offline"}},  // bits 18 and 19
    {0x04000001, {1, {"Missing", "", ""}, "Missing"}},
    {0x01000001, {2, {"OK", "Not Present", ""}, "OK, Not Present"}},
    {0x08200801,
     {3,
      {"Rebuilding", "Transition Active", "Not Accessible"},
      "Rebuilding, Transition Active, Not Accessible"}},
};

// The table and the writer are template arguments, so each pair becomes a plain function that can
// be registered without captured state. The table must therefore have static storage.
template <const auto &Words, void (*Write)(char *, uint32_t)>
void statusText(benchmark::State &state) {
  // The writer is given no size, so this buffer must hold the longest line of any table used here:
  // "Rebuilding, Transition Active, Not Accessible" takes 45 characters and the terminator.
  char text[64];
  for (const StatusWord &w : Words) {
    Write(text, w.word);
    if (!checkText(state, text, w.line.joined)) return;
  }
  for (auto _ : state) {
    for (const StatusWord &w : Words) {
      Write(text, w.word);
      benchmark::DoNotOptimize(text);
    }
  }
  perRecord(state, countOf(Words));
}

template <const auto &Words, size_t Room>
void statusTextFloor(benchmark::State &state) {
  // The lines sit inside the status words, while lineFloor() takes an array of Line. The copy
  // happens before timing and moves only counts and pointers.
  Line lines[std::size(Words)];
  for (size_t i = 0; i < std::size(Words); ++i) lines[i] = Words[i].line;
  lineFloor(state, lines, Room);
}

// Disk array configuration records (flags word at record offset 44, NP at 36, L = 0 so the drive
// entries start at 56, the drive state word at entry offset 24) and the status line each shows.
struct ArrayStatus {
  uint32_t flags;
  std::vector<uint32_t> drives;  // state words
  Line line;
};
// Drive state words to be combined with |: the top byte is the state and bit 17 the PFA flag, so
// kFailed | kPfa is 0x02020000.
constexpr uint32_t kOnline = 0x01000000, kFailed = 0x02000000, kRebuilt = 0x08000000,
                   kPfa = 0x00020000;

// The status depends on flags and drives together: flags 0x10 give "OK" with two online drives but
// "Dead" with two failed ones, whereas flags 0x00 give "Unknown" whatever the failed drives say.
// Bit 3 adds "Media Patrol On" and bit 7 "Migration Active".
const std::vector<ArrayStatus> &arrayStatuses() {
  static const std::vector<ArrayStatus> rows = {
      {0x10, {kOnline, kOnline}, {1, {"OK", "", ""}, "OK"}},
      {0x18,
       {kOnline, kFailed | kPfa, kFailed, kFailed},
       {3, {"Degraded", "Media Patrol On", "PFA"}, "Degraded, Media Patrol On, PFA"}},
      {0x90, {kOnline, kOnline}, {2, {"OK", "Migration Active", ""}, "OK, Migration Active"}},
      {0x10, {kOnline, kRebuilt}, {2, {"OK", "Rebuilding", ""}, "OK, Rebuilding"}},
      {0x10, {kFailed, kFailed}, {1, {"Dead", "", ""}, "Dead"}},
      {0x50, {kOnline, kOnline}, {1, {"InComplete", "", ""}, "InComplete"}},
      {0x30, {kOnline | kPfa, kOnline}, {2, {"MissingPD", "PFA", ""}, "MissingPD, PFA"}},
      {0x00, {kFailed, kFailed}, {1, {"Unknown", "", ""}, "Unknown"}},
  };
  return rows;
}

// The pointers in records lead into bytes, so the two belong together: a copy of this struct would
// still point into the bytes of the original.
struct ArrayRecords {
  test::Bytes bytes;
  std::vector<const uint8_t *> records;
};

const ArrayRecords &arrayRecords() {
  static const ArrayRecords built = [] {
    test::ApiBuffer b;
    std::vector<size_t> at;
    for (const ArrayStatus &a : arrayStatuses()) {
      // The size follows the number of drives: two drives need 56 + 76 * 2 = 208 bytes, four need
      // 360. The records thus have no common stride, which is why their offsets are collected.
      const size_t r = b.record(56 + 76 * a.drives.size());
      b.setU16(r + 34, 0)
          .setU16(r + 36, static_cast<uint16_t>(a.drives.size()))
          .setU32(r + 44, a.flags)
          .setU32(r + 48, 0);
      // Drive 1, for example, has its state word at record offset 56 + 76 + 24 = 156.
      for (size_t i = 0; i < a.drives.size(); ++i) b.setU32(r + 56 + 76 * i + 24, a.drives[i]);
      at.push_back(r);
    }
    ArrayRecords out{b.build(), {}};
    // Pointers are taken only now, from the finished buffer. The stored offsets count from the
    // start of the payload, so the header size is added.
    for (const size_t r : at) out.records.push_back(out.bytes.data() + kHeaderSize + r);
    return out;
  }();
  return built;
}

void arrayStatusText(benchmark::State &state) {
  const ArrayRecords &a = arrayRecords();
  const auto &rows = arrayStatuses();
  char text[DECOD_ROOM_DISKARRAYOPSTATUSEX];
  // Record i was built from row i, so the shared index pairs each record with its expected line;
  // the order of the two must stay the same.
  for (size_t i = 0; i < rows.size(); ++i) {
    decod_getStringDiskArrayOpStatusEx(text, a.records[i], 0);
    if (!checkText(state, text, rows[i].line.joined)) return;
  }
  for (auto _ : state) {
    for (const uint8_t *record : a.records) {
      decod_getStringDiskArrayOpStatusEx(text, record, 0);
      benchmark::DoNotOptimize(text);
    }
  }
  perRecord(state, static_cast<int64_t>(rows.size()));
}

void arrayStatusTextFloor(benchmark::State &state) {
  // The size must equal the number of rows in arrayStatuses(), since lineFloor() needs it at
  // compile time and a vector cannot supply it. Change both together, or the floor and the
  // benchmark no longer cover the same rows.
  Line lines[8];
  const auto &rows = arrayStatuses();
  for (size_t i = 0; i < std::size(lines); ++i) lines[i] = rows[i].line;
  lineFloor(state, lines, 35);
}

// ---- capacity text ----------------------------------------------------------------------------
// Capacities, the text each shows, and its parts for the floor's snprintf.
struct Capacity {
  uint64_t bytes;
  const char *text;
  const char *format;  // with or without hundredths, padded for terabytes
  unsigned whole;
  unsigned hundredths;
  const char *unit;
};
// Fractions are cut, not rounded: 1075 / 1024 is 1.0498 and shows as "1.04KB", and UINT64_MAX
// stays at .99 instead of reaching the next terabyte. A zero fraction is left out, and terabytes
// pad the whole part to four places.
constexpr Capacity kCapacities[] = {
    {0, "0KB", "%u%s", 0, 0, "KB"},
    {512, "0.50KB", "%u.%02u%s", 0, 50, "KB"},
    {1075, "1.04KB", "%u.%02u%s", 1, 4, "KB"},
    {1048576, "1MB", "%u%s", 1, 0, "MB"},
    {1610612736, "1.50GB", "%u.%02u%s", 1, 50, "GB"},
    {500107862016, "465.76GB", "%u.%02u%s", 465, 76, "GB"},
    {1649267441664, "   1.50TB", "%4u.%02u%s", 1, 50, "TB"},
    {UINT64_MAX, "16777215.99TB", "%4u.%02u%s", 16777215, 99, "TB"},
};

void sizeText(benchmark::State &state) {
  // Exactly enough for the longest row: "16777215.99TB" is 13 characters plus the terminator.
  char text[14];
  for (const Capacity &c : kCapacities) {
    decod_getStringSize(text, c.bytes);
    if (!checkText(state, text, c.text)) return;
  }
  for (auto _ : state) {
    for (const Capacity &c : kCapacities) {
      decod_getStringSize(text, c.bytes);
      benchmark::DoNotOptimize(text);
    }
  }
  perRecord(state, countOf(kCapacities));
}

int printCapacity(char *text, const Capacity &c) {
  // The argument list must match the row's format: a row with hundredths 0 needs a format without
  // a fraction field, or snprintf would read the unit pointer as a number.
  if (c.hundredths == 0) return std::snprintf(text, 14, c.format, c.whole, c.unit);
  return std::snprintf(text, 14, c.format, c.whole, c.hundredths, c.unit);
}

void sizeTextFloor(benchmark::State &state) {
  char text[14];
  for (const Capacity &c : kCapacities) {
    printCapacity(text, c);
    if (!checkText(state, text, c.text)) return;
  }
  for (auto _ : state) {
    for (const Capacity &c : kCapacities) {
      printCapacity(text, c);
      benchmark::DoNotOptimize(text);
    }
  }
  perRecord(state, countOf(kCapacities));
}

// ---- size parsing -----------------------------------------------------------------------------
// Typed sizes, the byte counts they mean, and the parts the floor prints the same text from.
struct TypedSize {
  const char *text;
  uint64_t bytes;
  const char *format;
  unsigned whole;
  unsigned fraction;
  const char *unit;
};
// The digits after the point count as hundredths however many there are. So "1.5TB" is 1 TB +
// 5/100 TB = 1099511627776 + 54975581388, the remainder dropped, while "1.50GB" is one and a half.
// Single-digit fractions use %u, as %02u would print "1.05TB".
constexpr TypedSize kTypedSizes[] = {
    {"1GB", 1073741824, "%u%s", 1, 0, "GB"},
    {"10gb", 10737418240, "%u%s", 10, 0, "gb"},
    {"1.50GB", 1610612736, "%u.%02u%s", 1, 50, "GB"},
    {"2.25GB", 2415919104, "%u.%02u%s", 2, 25, "GB"},
    {"12.3kb", 12318, "%u.%u%s", 12, 3, "kb"},  // 12 KB + 3/100 KB
    {"512KB", 524288, "%u%s", 512, 0, "KB"},
    {"1.5TB", 1154487209164, "%u.%u%s", 1, 5, "TB"},
    {"123456789B", 123456789, "%u%s", 123456789, 0, "B"},
};

void parseSize(benchmark::State &state) {
  for (const TypedSize &t : kTypedSizes) {
    uint64_t bytes = 0;
    // The status is tested first, so the value counts only after a successful parse.
    if (decod_getSize(t.text, &bytes) != DECOD_OK || bytes != t.bytes) {
      fail(state, std::string("wrong size for ") + t.text);
      return;
    }
  }
  for (auto _ : state) {
    for (const TypedSize &t : kTypedSizes) {
      uint64_t bytes = 0;
      // Both the status and the parsed value are marked as used, so neither can be optimized away.
      benchmark::DoNotOptimize(decod_getSize(t.text, &bytes));
      benchmark::DoNotOptimize(bytes);
    }
  }
  perRecord(state, countOf(kTypedSizes));
}

int printTypedSize(char *text, const TypedSize &t) {
  // Tests the text for a point rather than the fraction for 0, so the choice follows what was
  // typed: "1.00GB" would have fraction 0 and still need the three-part format.
  if (std::strchr(t.text, '.') == nullptr)
    return std::snprintf(text, 14, t.format, t.whole, t.unit);
  return std::snprintf(text, 14, t.format, t.whole, t.fraction, t.unit);
}

void parseSizeFloor(benchmark::State &state) {
  char text[14];
  for (const TypedSize &t : kTypedSizes) {
    printTypedSize(text, t);
    if (!checkText(state, text, t.text)) return;
  }
  for (auto _ : state) {
    for (const TypedSize &t : kTypedSizes) {
      printTypedSize(text, t);
      benchmark::DoNotOptimize(text);
    }
  }
  perRecord(state, countOf(kTypedSizes));
}

// ---- case-insensitive compare -----------------------------------------------------------------
struct TextPair {
  const char *first;
  const char *second;
  int32_t order;
};
// The expected results are exactly -1, 0 or 1, not just a sign. Equal pairs differ only in case; a
// text that is a prefix of the other sorts first, as "abc" before "abcd".
constexpr TextPair kPairs[] = {
    {"WriteBack", "writeback", 0}, {"ReadAhead", "READAHEAD", 0}, {"GBTruncate", "GrpRounding", -1},
    {"Medium", "medium", 0},       {"abc", "abcd", -1},           {"b", "A", 1},
    {"JBOD_INT", "jbod_int", 0},   {"Local", "Peer", -1},
};

void compare(benchmark::State &state) {
  for (const TextPair &p : kPairs) {
    if (decod_stringCompareNoCase(p.first, p.second) != p.order) {
      fail(state, std::string("wrong order of ") + p.first + " and " + p.second);
      return;
    }
  }
  for (auto _ : state) {
    for (const TextPair &p : kPairs)
      benchmark::DoNotOptimize(decod_stringCompareNoCase(p.first, p.second));
  }
  perRecord(state, countOf(kPairs));
}

// Prints both texts one after the other: snprintf reads every byte of both, as the compare of
// two equal texts does.
void compareFloor(benchmark::State &state) {
  char text[64];
  for (auto _ : state) {
    for (const TextPair &p : kPairs) {
      std::snprintf(text, sizeof text, "%s%s", p.first, p.second);
      benchmark::DoNotOptimize(text);
    }
  }
  perRecord(state, countOf(kPairs));
}

// ---- event texts ------------------------------------------------------------------------------
// Event records (class at record offset 14, device number at 6, event code at 12) and the device
// text each shows, with the name and format the floor prints it from.
struct Event {
  uint16_t eventClass;
  uint16_t device;
  uint16_t code;
  const char *text;
  const char *format;
  const char *name;
};
constexpr Event kEvents[] = {
    {3, 3, 0, "LD 3", "%s %u", "LD"},
    {16, 12, 0, "PD 12", "%s %u", "PD"},
    {15, 2, 6, "LD 2", "%s %u", "LD"},  // class 15 with code 6 concerns a logical drive
    {15, 2, 7, "DA 2", "%s %u", "DA"},
    {11, 9, 0, "Subsys", "%s", "Subsys"},
    {27, 3, 0, "0x1B-3", "0x%X-%u", nullptr},
    {26, 1, 0, "Blower 1", "%s %u", "Blower"},
    {4, 65535, 0, "Ctrl 65535", "%s %u", "Ctrl"},
};
constexpr uint64_t kEventRecordSize = 160;

struct EventBuffer {
  test::Bytes bytes;
  // Relies on the records lying back to back from the start of the payload: record 2 begins 320
  // bytes after the header.
  const uint8_t *record(size_t i) const {
    return bytes.data() + kHeaderSize + kEventRecordSize * i;
  }
};

const EventBuffer &events() {
  static const EventBuffer buffer = [] {
    test::ApiBuffer b;
    for (const Event &e : kEvents) {
      const size_t at = b.record(kEventRecordSize);
      b.setU16(at + 6, e.device).setU16(at + 12, e.code).setU16(at + 14, e.eventClass);
    }
    return EventBuffer{b.build()};
  }();
  return buffer;
}

void eventDevice(benchmark::State &state) {
  const EventBuffer &b = events();
  char text[13];
  for (size_t i = 0; i < std::size(kEvents); ++i) {
    decod_getStringEventDeviceId(text, b.record(i));
    if (!checkText(state, text, kEvents[i].text)) return;
  }
  for (auto _ : state) {
    for (size_t i = 0; i < std::size(kEvents); ++i) {
      decod_getStringEventDeviceId(text, b.record(i));
      benchmark::DoNotOptimize(text);
    }
  }
  perRecord(state, countOf(kEvents));
}

// Reads the device number from the record and prints it with the name the class gives.
int printEvent(char *text, const Event &e, const uint8_t *record) {
  const unsigned device = readU16(record + 6);
  // A null name marks a class shown by number: class 27, device 3 gives "0x1B-3". Even the largest
  // 16-bit values fit, as "0xFFFF-65535" is 12 characters plus the terminator. Formats without a
  // number, such as "Subsys", simply ignore the device argument.
  if (e.name == nullptr)
    return std::snprintf(text, 13, e.format, unsigned{readU16(record + 14)}, device);
  return std::snprintf(text, 13, e.format, e.name, device);
}

void eventDeviceFloor(benchmark::State &state) {
  const EventBuffer &b = events();
  char text[13];
  for (size_t i = 0; i < std::size(kEvents); ++i) {
    printEvent(text, kEvents[i], b.record(i));
    if (!checkText(state, text, kEvents[i].text)) return;
  }
  for (auto _ : state) {
    for (size_t i = 0; i < std::size(kEvents); ++i) {
      printEvent(text, kEvents[i], b.record(i));
      benchmark::DoNotOptimize(text);
    }
  }
  perRecord(state, countOf(kEvents));
}

// Time stamps and their texts in UTC (main() sets the zone), with the calendar parts the floor
// prints the same text from.
struct Stamp {
  uint32_t seconds;
  const char *text;
  const char *month;
  int day, year, hour, minute, second;
};
// The rows cover the epoch, the last second of a day, the leap day of 2000 and the largest 32-bit
// value, which must be taken as unsigned to land in 2106 instead of before 1970.
constexpr Stamp kStamps[] = {
    {0, "Jan 1, 1970 00:00:00", "Jan", 1, 1970, 0, 0, 0},
    {86399, "Jan 1, 1970 23:59:59", "Jan", 1, 1970, 23, 59, 59},
    {951782400, "Feb 29, 2000 00:00:00", "Feb", 29, 2000, 0, 0, 0},
    {1167955200, "Jan 5, 2007 00:00:00", "Jan", 5, 2007, 0, 0, 0},
    {1167955200 + 3600 * 13 + 60 * 7 + 9, "Jan 5, 2007 13:07:09", "Jan", 5, 2007, 13, 7, 9},
    {0xFFFFFFFF, "Feb 7, 2106 06:28:15", "Feb", 7, 2106, 6, 28, 15},
};

void eventTime(benchmark::State &state) {
  // Exactly enough for a two-digit day: "Feb 29, 2000 00:00:00" is 21 characters plus the
  // terminator.
  char text[22];
  for (const Stamp &s : kStamps) {
    decod_getStringEventTimeStamp(text, s.seconds);
    if (!checkText(state, text, s.text)) return;
  }
  for (auto _ : state) {
    for (const Stamp &s : kStamps) {
      decod_getStringEventTimeStamp(text, s.seconds);
      benchmark::DoNotOptimize(text);
    }
  }
  perRecord(state, countOf(kStamps));
}

// The calendar parts come ready from the table, so the floor measures formatting alone, without
// the conversion from seconds. The day is printed without padding, the time fields with two
// digits.
int printStamp(char *text, const Stamp &s) {
  return std::snprintf(text, 22, "%s %d, %04d %02d:%02d:%02d", s.month, s.day, s.year, s.hour,
                       s.minute, s.second);
}

void eventTimeFloor(benchmark::State &state) {
  char text[22];
  for (const Stamp &s : kStamps) {
    printStamp(text, s);
    if (!checkText(state, text, s.text)) return;
  }
  for (auto _ : state) {
    for (const Stamp &s : kStamps) {
      printStamp(text, s);
      benchmark::DoNotOptimize(text);
    }
  }
  perRecord(state, countOf(kStamps));
}

}  // namespace

void registerTexts() {
  addText("text.logdrv_op_status_ex", countOf(kLogDrvWords),
          statusText<kLogDrvWords, decod_getStringLogDrvOpStatusEx>,
          statusTextFloor<kLogDrvWords, DECOD_ROOM_LOGDRVOPSTATUSEX>);
  addText("text.phydrv_op_status_ex", countOf(kPhyDrvWords),
          statusText<kPhyDrvWords, decod_getStringPhyDrvOpStatusEx>,
          statusTextFloor<kPhyDrvWords, DECOD_ROOM_PHYDRVOPSTATUSEX>);
  // Calling arrayStatuses() here builds that table during registration, before any benchmark runs.
  addText("text.diskarray_op_status_ex", static_cast<int64_t>(arrayStatuses().size()),
          arrayStatusText, arrayStatusTextFloor);
  addText("text.size", countOf(kCapacities), sizeText, sizeTextFloor);
  addText("text.get_size", countOf(kTypedSizes), parseSize, parseSizeFloor);
  addText("text.compare_no_case", countOf(kPairs), compare, compareFloor);
  addText("text.event_device_id", countOf(kEvents), eventDevice, eventDeviceFloor);
  addText("text.event_time_stamp", countOf(kStamps), eventTime, eventTimeFloor);
}

}  // namespace decod::bench
