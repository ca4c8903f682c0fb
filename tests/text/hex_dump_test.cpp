// SPDX-License-Identifier: MIT
// Hex dump text read back into bytes: the forms dump tools print, the faults that stop a reading,
// and streaming through a small room in chunks of lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "decod.h"

namespace {

using ByteVector = std::vector<uint8_t>;

struct Outcome {
  uint32_t rc = DECOD_OK;
  ByteVector bytes;
  decod_HexDumpState state{};
};

// Reads a whole dump in one call with room for everything; the text is an exactly sized heap
// copy so that a read past its end shows under the sanitizer.
Outcome readAll(const std::string &dump) {
  Outcome o;
  std::vector<char> text(dump.begin(), dump.end());
  ByteVector room(dump.size() + 64, 0xEE);
  uint64_t consumed = 0;
  uint64_t produced = 0;
  o.rc = decod_readHexDump(&o.state, text.data(), text.size(), 1, room.data(), room.size(),
                           &consumed, &produced);
  if (o.rc == DECOD_OK) {
    EXPECT_EQ(consumed, text.size());
  }
  EXPECT_EQ(produced, o.state.byteCount);
  o.bytes.assign(room.begin(), room.begin() + static_cast<std::ptrdiff_t>(produced));
  return o;
}

// Streams a dump as a caller with little memory would: `linesPerChunk` lines at a time, through
// a room of `roomSize` bytes, calling again from where each call stopped.
Outcome readStreaming(const std::string &dump, size_t linesPerChunk, size_t roomSize) {
  Outcome o;
  std::vector<std::string> lines;
  for (size_t at = 0; at < dump.size();) {
    const size_t nl = dump.find('\n', at);
    const size_t end = nl == std::string::npos ? dump.size() : nl + 1;
    lines.push_back(dump.substr(at, end - at));
    at = end;
  }
  std::string pending;
  size_t next = 0;
  ByteVector room(roomSize);
  for (int guard = 0; guard < 1000000; ++guard) {
    for (size_t k = 0; k < linesPerChunk && next < lines.size(); ++k) pending += lines[next++];
    const bool atEnd = next == lines.size();
    std::vector<char> text(pending.begin(), pending.end());
    uint64_t consumed = 0;
    uint64_t produced = 0;
    o.rc = decod_readHexDump(&o.state, text.data(), text.size(), atEnd ? 1 : 0, room.data(),
                             room.size(), &consumed, &produced);
    o.bytes.insert(o.bytes.end(), room.begin(),
                   room.begin() + static_cast<std::ptrdiff_t>(produced));
    pending.erase(0, consumed);
    if (o.rc == DECOD_E_SHORT_BUFFER) continue;
    if (o.rc != DECOD_OK) return o;
    if (atEnd) {
      if (!pending.empty()) ADD_FAILURE() << "text left at the end of the dump";
      return o;
    }
  }
  ADD_FAILURE() << "streaming did not finish";
  return o;
}

ByteVector seq(std::initializer_list<int> values) {
  ByteVector v;
  for (int x : values) v.push_back(static_cast<uint8_t>(x));
  return v;
}

// Each form as the tools print it, with the bytes it stands for.
TEST(HexDumpRead, ReadsTheFormsDumpToolsPrint) {
  const ByteVector abc16 = seq({0x41, 0x42, 0x43, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                0x08, 0x09, 0x0a, 0x0b, 0xff});
  ByteVector zeros48(48, 0);
  ByteVector zerosThenTail = zeros48;
  zerosThenTail.push_back(0x7f);
  struct Row {
    const char *name;
    std::string dump;
    ByteVector bytes;
  };
  const Row rows[] = {
      {"hexdump -C",
       "00000000  41 42 43 00 01 02 03 04  05 06 07 08 09 0a 0b ff  |ABC.............|\n"
       "00000010\n",
       abc16},
      {"hexdump -C with a repeated line",
       "00000000  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  |................|\n"
       "*\n"
       "00000030  7f                                                |.|\n"
       "00000031\n",
       zerosThenTail},
      {"od -A x -t x1 with a repeated line",
       "000000 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n*\n000030 7f\n000031\n",
       zerosThenTail},
      {"xxd, whose character column may hold spaces and hex-like text",
       "00000000: 4142 4300 0102 0304 0506 0708 090a 0bff  ABC.............\n", abc16},
      {"xxd of a line of spaces, whose column is blanks",
       "00000000: 2020 2020 2020 2020 2020 2020 2020 2020                  \n"
       "00000010: 41                                       A\n",
       [] {
         ByteVector v(16, 0x20);
         v.push_back(0x41);
         return v;
       }()},
      {"xxd of a short last line",
       "00000000: 4142 4300 0102 0304 0506 0708 090a 0bff  ABC.............\n"
       "00000010: 0102                                     ..\n",
       [&] {
         ByteVector v = abc16;
         v.push_back(1);
         v.push_back(2);
         return v;
       }()},
      {"plain byte pairs, CRLF and a comment", "41 42 43\r\n# a note\n  00 ff  # end\r\n",
       seq({0x41, 0x42, 0x43, 0x00, 0xff})},
      {"a C list", "0x41, 0x42,\n0X43, 0xff\n", seq({0x41, 0x42, 0x43, 0xff})},
      {"long digit runs", "414243000102\n0304\n", seq({0x41, 0x42, 0x43, 0, 1, 2, 3, 4})},
      {"0x lists without blanks", "0xce,0x27,0x01\n", seq({0xce, 0x27, 0x01})},
      {"a zero group that the next line shows is data", "0000 1111\n0000 2222\n",
       seq({0, 0, 0x11, 0x11, 0, 0, 0x22, 0x22})},
      {"a zero group alone is data", "0000 1111\n", seq({0, 0, 0x11, 0x11})},
      {"a zero offset on a line of pairs", "0000 11 11\n0002 22\n0003\n", seq({0x11, 0x11, 0x22})},
      {"blank lines only", "\n  \n# nothing\n", {}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    const Outcome o = readAll(row.dump);
    EXPECT_EQ(o.rc, DECOD_OK);
    EXPECT_EQ(o.bytes, row.bytes);
  }
}

// Every fault names its code, its line and the token at fault.
// A line may carry more bytes than the reader gathers at once (256); such a line is decoded
// a second time straight into the room, and must give the same bytes, in order, as a short one.
TEST(HexDumpRead, ALineLongerThanTheGatheredBytesKeepsEveryByte) {
  ByteVector bytes(300);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 0x35);
  std::string pairs, runs, run;
  char digits[3];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(digits, sizeof digits, "%02x", bytes[i]);
    pairs += (i ? " " : "") + std::string(digits);
    run += digits;
    if (i % 100 == 99) {  // tokens of 100 bytes, the last of them across the 256th byte
      runs += (runs.empty() ? "" : " ") + run;
      run.clear();
    }
  }
  struct Row {
    const char *name;
    std::string dump;
  };
  const Row rows[] = {
      {"byte pairs", pairs + "\n"},
      {"long tokens", runs + "\n"},
      {"two lines, the second long", pairs.substr(0, 3 * 20) + "\n" + pairs.substr(3 * 20) + "\n"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    const Outcome o = readAll(row.dump);
    EXPECT_EQ(o.rc, DECOD_OK);
    EXPECT_EQ(o.bytes, bytes);
  }
}

TEST(HexDumpRead, StopsAtTheFaultyTokenWithItsCode) {
  struct Row {
    std::string dump;
    uint32_t rc;
    uint64_t line;
    std::string token;
  };
  const Row rows[] = {
      {"00 01 02 zz\n", DECOD_E_HEX_SYNTAX, 1, "zz"},
      {"00 01 0\n", DECOD_E_HEX_SYNTAX, 1, "0"},
      {"00 01\n0g:\n02\n", DECOD_E_HEX_SYNTAX, 2, "0g:"},  // text inside the dump
      {"0000: 00 01 02 03\n0008: 04 05\n", DECOD_E_HEX_OFFSET, 2, "0008:"},
      {"01 02\n0002: 03\n", DECOD_E_HEX_SYNTAX, 2, "0002:"},  // a line of another form
      {"00000000 01 02\n00000002 03\n04 05\n", DECOD_E_HEX_OFFSET, 3, "04"},
      {"00000000 01 02\n00000002 03\n00000004 05\n", DECOD_E_HEX_OFFSET, 3, "00000004"},
      {"ffffffffffffffff: 01\n", DECOD_E_HEX_OFFSET, 1, "ffffffffffffffff:"},
      {"*\n", DECOD_E_HEX_REPEAT, 1, "*"},
      {"00000000 00 00\n*\n00000003\n", DECOD_E_HEX_REPEAT, 3, "00000003"},
      {"00000000 00 00\n*\n00000000\n", DECOD_E_HEX_REPEAT, 3, "00000000"},
      {"0000: 00 00\n*\n01 02\n", DECOD_E_HEX_REPEAT, 3, "01"},
      {"00000000 00 00\n*\n", DECOD_E_HEX_REPEAT, 3, ""},  // the run is never closed
      // a lone zero offset, od's dump of nothing, as the last characters of the text: no
      // terminator follows, so the check of its digits must end with the line
      {"000000", DECOD_E_HEX_SYNTAX, 1, "000000"},
      {"00000000", DECOD_E_HEX_SYNTAX, 1, "00000000"},
      // plain hexdump: 16-bit words, which it prints byte-swapped on a little-endian machine
      {"0000000 0201 0403\n0000004\n", DECOD_E_HEX_WORDS, 1, "0201"},
      {"0000000 04030201\n0000004\n", DECOD_E_HEX_WORDS, 1, "04030201"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.dump);
    const Outcome o = readAll(row.dump);
    EXPECT_EQ(o.rc, row.rc);
    EXPECT_EQ(o.state.lineCount + 1, row.line);
    ASSERT_LE(o.state.errorStart + o.state.errorLength, row.dump.size());
    EXPECT_EQ(row.dump.substr(o.state.errorStart, o.state.errorLength), row.token);
  }
}

TEST(HexDumpRead, RefusesNullArgumentsWithoutWriting) {
  decod_HexDumpState state{};
  const char text[] = "01 02";
  uint8_t room[4] = {0xEE, 0xEE, 0xEE, 0xEE};
  uint64_t consumed = 77;
  uint64_t produced = 77;
  EXPECT_EQ(decod_readHexDump(nullptr, text, 5, 1, room, 4, &consumed, &produced),
            DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_readHexDump(&state, text, 5, 1, room, 4, nullptr, &produced),
            DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_readHexDump(&state, text, 5, 1, room, 4, &consumed, nullptr),
            DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_readHexDump(&state, nullptr, 5, 1, room, 4, &consumed, &produced),
            DECOD_E_INVALID_PARAM);
  EXPECT_EQ(decod_readHexDump(&state, text, 5, 1, nullptr, 4, &consumed, &produced),
            DECOD_E_INVALID_PARAM);
  EXPECT_EQ(consumed, 77u);
  EXPECT_EQ(produced, 77u);
  EXPECT_EQ(room[0], 0xEE);
  EXPECT_EQ(state.byteCount, 0u);
  // Nothing to read and nowhere to put it is a finished, empty reading.
  EXPECT_EQ(decod_readHexDump(&state, nullptr, 0, 1, nullptr, 0, &consumed, &produced), DECOD_OK);
  EXPECT_EQ(consumed, 0u);
  EXPECT_EQ(produced, 0u);
}

// The end of the text ends a line even without atEnd: a chunk's last line without its newline is
// read whole; the text is only text up to its length (no terminating zero needed, none looked for).
// The form is settled by the first line alone: nothing waits for the next one.
TEST(HexDumpRead, TheEndOfAChunkEndsALine) {
  decod_HexDumpState state{};
  const std::string chunk = "00000000  01 02\n00000002  03";
  std::vector<char> text(chunk.begin(), chunk.end());
  uint8_t room[8];
  uint64_t consumed = 99;
  uint64_t produced = 99;
  EXPECT_EQ(decod_readHexDump(&state, text.data(), text.size(), 0, room, sizeof room, &consumed,
                              &produced),
            DECOD_OK);
  EXPECT_EQ(consumed, chunk.size());
  EXPECT_EQ(ByteVector(room, room + produced), seq({1, 2, 3}));
  const std::string closing = "\n00000003\n";
  text.assign(closing.begin(), closing.end());
  EXPECT_EQ(decod_readHexDump(&state, text.data(), text.size(), 1, room, sizeof room, &consumed,
                              &produced),
            DECOD_OK);
  EXPECT_EQ(consumed, closing.size());
  EXPECT_EQ(produced, 0u);
  EXPECT_EQ(state.byteCount, 3u);
}

// Streaming in chunks of any number of lines through any room gives the bytes of one call.
TEST(HexDumpRead, StreamingGivesTheBytesOfOneCall) {
  std::string hexdumpC;
  std::string xxd;
  ByteVector want;
  for (int line = 0; line < 40; ++line) {
    char offset[32];
    std::snprintf(offset, sizeof offset, "%08x", line * 16);
    hexdumpC += offset;
    hexdumpC += " ";
    xxd += offset;
    xxd += ":";
    std::string column;
    for (int i = 0; i < 16; ++i) {
      const int b = (line * 16 + i) * 7 % 251;
      char pair[8];
      std::snprintf(pair, sizeof pair, " %02x", b);
      hexdumpC += pair;
      xxd += i % 2 == 0 ? pair : pair + 1;
      want.push_back(static_cast<uint8_t>(b));
      column += b >= 0x20 && b < 0x7f ? static_cast<char>(b) : '.';
    }
    hexdumpC += "  |" + column + "|\n";
    xxd += "  " + column + "\n";
  }
  hexdumpC += "00000280\n";
  // A run of repeated lines far longer than the room.
  const std::string run = "000000 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n*\n100000 01\n100001\n";
  ByteVector runBytes(0x100000, 0);
  runBytes.push_back(1);
  struct Row {
    const char *name;
    const std::string &dump;
    const ByteVector &bytes;
  };
  const Row rows[] = {{"hexdump -C", hexdumpC, want}, {"xxd", xxd, want}, {"run", run, runBytes}};
  for (const Row &row : rows) {
    for (size_t lines : {size_t{1}, size_t{3}, size_t{1000}}) {
      for (size_t roomSize : {size_t{16}, size_t{40}, size_t{4096}}) {
        SCOPED_TRACE(std::string(row.name) + " lines " + std::to_string(lines) + " room " +
                     std::to_string(roomSize));
        const Outcome o = readStreaming(row.dump, lines, roomSize);
        EXPECT_EQ(o.rc, DECOD_OK);
        EXPECT_TRUE(o.bytes == row.bytes) << o.bytes.size() << " bytes";
      }
    }
  }
}

// A line that the room cannot take is left whole: nothing of it is written.
TEST(HexDumpRead, LeavesALineTheRoomCannotTakeWhole) {
  decod_HexDumpState state{};
  const std::string dump = "01 02 03\n04 05 06\n";
  std::vector<char> text(dump.begin(), dump.end());
  uint8_t room[5] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  uint64_t consumed = 0;
  uint64_t produced = 0;
  EXPECT_EQ(decod_readHexDump(&state, text.data(), text.size(), 1, room, sizeof room, &consumed,
                              &produced),
            DECOD_E_SHORT_BUFFER);
  EXPECT_EQ(consumed, 9u);
  EXPECT_EQ(produced, 3u);
  EXPECT_EQ(ByteVector(room, room + 5), seq({1, 2, 3, 0xEE, 0xEE}));
  EXPECT_EQ(state.lineCount, 1u);
}

// The real tools, where the machine has them: their dumps of bytes with runs of zeros (which
// make them repeat lines) read back as those bytes; their word dumps are refused.
std::string run(const std::string &command) {
  std::string out;
  FILE *pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char chunk[4096];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, n);
  pclose(pipe);
  return out;
}

TEST(HexDumpRead, ReadsWhatTheInstalledToolsPrint) {
  ByteVector bytes;
  for (int i = 0; i < 300; ++i) bytes.push_back(static_cast<uint8_t>(i * 37 + 11));
  bytes.insert(bytes.end(), 100, 0);
  for (int i = 0; i < 13; ++i) bytes.push_back(static_cast<uint8_t>(i + 0xf0));
  char path[] = "/tmp/decod-hex-test-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  FILE *f = fdopen(fd, "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  const std::string file = path;
  struct Row {
    const char *tool;
    std::string command;
    uint32_t rc;
  };
  const Row rows[] = {
      {"hexdump", "hexdump -C " + file, DECOD_OK},
      {"xxd", "xxd " + file, DECOD_OK},
      {"xxd", "xxd -g 1 " + file, DECOD_OK},
      {"xxd", "xxd -p " + file, DECOD_OK},
      {"od", "od -A x -t x1 " + file, DECOD_OK},
      {"od", "od -A n -t x1 -v " + file, DECOD_OK},
      {"hexdump", "hexdump " + file, DECOD_E_HEX_WORDS},
      {"od", "od -A x -t x2 " + file, DECOD_E_HEX_WORDS},
  };
  int ran = 0;
  for (const Row &row : rows) {
    SCOPED_TRACE(row.command);
    if (run(std::string("command -v ") + row.tool).empty()) continue;
    const std::string dump = run(row.command + " 2>/dev/null");
    ASSERT_FALSE(dump.empty());
    ++ran;
    const Outcome o = readAll(dump);
    EXPECT_EQ(o.rc, row.rc);
    if (row.rc == DECOD_OK) {
      EXPECT_TRUE(o.bytes == bytes);
      EXPECT_TRUE(readStreaming(dump, 2, 48).bytes == bytes);
    }
  }
  std::remove(path);
  if (ran == 0) GTEST_SKIP() << "none of hexdump, xxd and od is installed";
}

}  // namespace

namespace {

// The first line settles the form from its own tokens, and every offset is checked from it: the
// faults the reader once read as other bytes.
TEST(HexDumpRead, RefusesWhatOnceReadAsOtherBytes) {
  struct Row {
    const char *name;
    std::string dump;
    uint32_t rc;
    uint64_t line;
  };
  const Row rows[] = {
      {"hexdump -C -s 16: a dump of part of a buffer",
       "00000010  66 6f 78 20                                       |fox |\n00000014\n",
       DECOD_E_HEX_OFFSET, 1},
      {"xxd -s 16", "00000010: 666f 7820                                fox \n",
       DECOD_E_HEX_OFFSET, 1},
      {"a typo in the closing offset", "000000 41 42 43 44\n000005\n", DECOD_E_HEX_OFFSET, 2},
      {"od -t x2 of one line", "000000 0201 0003\n000003\n", DECOD_E_HEX_WORDS, 1},
      {"xxd -e", "00000000: 04030201 08070605  ........\n", DECOD_E_HEX_WORDS, 1},
      {"xxd -e -g2 with a column that shows the order",
       "00000000: 4241 4443  ABCD\n", DECOD_E_HEX_WORDS, 1},
      {"a doubled '*'",
       "00000000  00 00 00 00  |....|\n*\n*\n00000010\n", DECOD_E_HEX_REPEAT, 3},
      {"a run ended by the line it repeats",
       "00000000  00 00  |..|\n*\n00000004  00 00  |..|\n00000006\n", DECOD_E_HEX_REPEAT, 3},
      {"plain pairs after an xxd dump", "00000000: 4142  AB\n43 44\n", DECOD_E_HEX_OFFSET, 2},
      {"a line after the closing offset", "000000 41 42\n000002\n000002 43\n",
       DECOD_E_HEX_OFFSET, 3},
      {"an offset column without its closing offset", "000000 41 42\n000002 43\n",
       DECOD_E_HEX_OFFSET, 3},
      {"a column that does not show the bytes",
       "00000000  41 42 43  |ABD|\n00000003\n", DECOD_E_HEX_SYNTAX, 1},
      {"an xxd line cut before its column",
       "00000000: 4142 4344  ABCD\n00000004: 4546\n", DECOD_E_HEX_SYNTAX, 2},
      {"a lone closing offset with blanks after it: a cut line", "000000 41\n000001 \n",
       DECOD_E_HEX_SYNTAX, 2},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    const Outcome o = readAll(row.dump);
    EXPECT_EQ(o.rc, row.rc);
    EXPECT_EQ(o.state.lineCount + 1, row.line);
  }
}

// Mail around a dump: each row reads as the three bytes 41 42 43, with the text lines skipped
// and counted.
TEST(HexDumpRead, ReadsDumpsAsTheyArriveInMail) {
  const std::string nbsp = "\xC2\xA0";
  struct Row {
    const char *name;
    std::string dump;
    uint64_t skipped;
  };
  const Row rows[] = {
      {"quoted hexdump -C", "> 00000000  41 42 43  |ABC|\n> 00000003\n", 0},
      {"quoted twice, then '|'", "> > 000000 41 42 43\n> > 000003\n", 0},
      {"a bar prefix", "| 00000000: 4142 43  ABC\n", 0},
      {"mail text before and after",
       "Hello,\n\nthe dump:\n00000000  41 42 43  |ABC|\n00000003\n\nRegards,\n-- \nA.\n", 5},
      {"quoted mail text around a quoted dump",
       "On Monday you wrote:\n> Here it is:\n> 000000 41 42 43\n> 000003\n> Bye\n", 3},
      {"a byte order mark", "\xEF\xBB\xBF" "00000000  41 42 43  |ABC|\n00000003\n", 0},
      {"no-break spaces and tabs", "00000000" + nbsp + " 41\t42" + nbsp + "43\n00000003\n", 0},
      {"od -A x -t x1z", "000000 41 42 43  >ABC<\n000003\n", 0},
      {"0x list without blanks", "0x41,0x42,0x43\n", 0},
      {"a word of hex letters before the dump is text", "A dump:\n41 42 43\n", 1},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    const Outcome o = readAll(row.dump);
    EXPECT_EQ(o.rc, DECOD_OK);
    EXPECT_EQ(o.bytes, seq({0x41, 0x42, 0x43}));
    EXPECT_EQ(decod_getHexDumpSkippedLines(&o.state), row.skipped);
  }
  // Text inside a dump, a dump line after the mail text, a quote that changes: errors on their
  // own line.
  struct Fault {
    const char *dump;
    uint64_t line;
  };
  const Fault faults[] = {
      {"00000000: 4142  AB\nnot a dump line\n00000002: 43  C\n", 2},
      {"41 42\nRegards\n43\n", 2},
      {"> 000000 41 42\n> > 000002 43\n> 000003\n", 2},
  };
  for (const Fault &f : faults) {
    SCOPED_TRACE(f.dump);
    const Outcome o = readAll(f.dump);
    EXPECT_EQ(o.rc, DECOD_E_HEX_SYNTAX);
    EXPECT_EQ(o.state.lineCount + 1, f.line);
  }
}

// A text line after the dump's lines waits, without atEnd, for the lines after it: it is text
// only when no dump line follows.
TEST(HexDumpRead, ATextLineAfterTheDumpWaitsForWhatFollows) {
  decod_HexDumpState state{};
  const std::string chunk = "41 42\nThanks\n";
  uint8_t room[8];
  uint64_t consumed = 0;
  uint64_t produced = 0;
  EXPECT_EQ(decod_readHexDump(&state, chunk.data(), chunk.size(), 0, room, sizeof room, &consumed,
                              &produced),
            DECOD_OK);
  EXPECT_EQ(consumed, 6u);
  EXPECT_EQ(produced, 2u);
  const std::string rest = "Thanks\nBye\n";
  EXPECT_EQ(decod_readHexDump(&state, rest.data(), rest.size(), 1, room, sizeof room, &consumed,
                              &produced),
            DECOD_OK);
  EXPECT_EQ(consumed, rest.size());
  EXPECT_EQ(decod_getHexDumpSkippedLines(&state), 2u);
}

// The limit: from decod_initHexDumpState, 1 GiB for a zeroed 1.1 state; a '*' run past it is
// refused before any of its bytes is written, and a dump of exactly the limit is read.
TEST(HexDumpRead, KeepsToTheByteLimitBeforeWriting) {
  decod_HexDumpState zeroed{};
  EXPECT_EQ(decod_getHexDumpLimit(&zeroed), DECOD_HEX_DEFAULT_LIMIT);
  EXPECT_EQ(decod_initHexDumpState(nullptr, 5), DECOD_E_INVALID_PARAM);
  decod_HexDumpState state;
  std::memset(&state, 0x5A, sizeof state);
  ASSERT_EQ(decod_initHexDumpState(&state, 0), DECOD_OK);
  EXPECT_EQ(decod_getHexDumpLimit(&state), DECOD_HEX_DEFAULT_LIMIT);
  EXPECT_EQ(state.byteCount, 0u);
  ASSERT_EQ(decod_initHexDumpState(&state, uint64_t{1} << 40), DECOD_OK);
  EXPECT_EQ(decod_getHexDumpLimit(&state), uint64_t{1} << 40);
  ASSERT_EQ(decod_initHexDumpState(&state, UINT64_MAX), DECOD_OK);
  EXPECT_EQ(decod_getHexDumpLimit(&state), (uint64_t{1} << 48) - 1);

  const std::string run = "000000 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n*\n";
  struct Row {
    std::string dump;
    uint64_t limit;
    uint32_t rc;
  };
  const Row rows[] = {
      {run + "000040\n", 64, DECOD_OK},
      {run + "000050\n", 64, DECOD_E_HEX_LIMIT},
      {run + "40000010\n", 0, DECOD_E_HEX_LIMIT},  // the default: 1 GiB
      {"41 42 43 44\n45\n", 4, DECOD_E_HEX_LIMIT},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.dump);
    decod_HexDumpState s;
    decod_initHexDumpState(&s, row.limit);
    ByteVector room(4096, 0xEE);
    uint64_t consumed = 0;
    uint64_t produced = 0;
    EXPECT_EQ(decod_readHexDump(&s, row.dump.data(), row.dump.size(), 1, room.data(), room.size(),
                                &consumed, &produced),
              row.rc);
    EXPECT_LE(s.byteCount, row.limit == 0 ? DECOD_HEX_DEFAULT_LIMIT : row.limit);
    if (row.rc == DECOD_E_HEX_LIMIT) {
      // Only the lines before the one at fault gave bytes.
      EXPECT_EQ(produced, row.dump[0] == '4' ? 4u : 16u);
    }
  }
}

}  // namespace
