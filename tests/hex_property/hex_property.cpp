// SPDX-License-Identifier: MIT
// The hex reader against the real dump tools: random binaries of 0 to 5,000 bytes are dumped by
// xxd, xxd -g1, hexdump -C, od -A x -t x1, od -A x -t x1z and xxd -p (and written as 0x lists),
// each dump must read back exactly, whole and streamed in random chunks through a random room,
// and every altered dump must be refused or read back as the original bytes. A dump altered
// into the exact dump of other bytes (a dropped line of xxd -p is one) may read as those bytes:
// the other bytes are dumped again by the same tool and must give the altered text.
//
//   hex_property [count [seed]]     count binaries (default 200, or $HEX_PROPERTY_COUNT)
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "decod.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string tmpDir;

struct Tool {
  const char *name;
  const char *command;  // nullptr: a 0x list written here
  bool offsets;         // lines carry offsets, so dropped, swapped and doubled lines show
};

const Tool kTools[] = {
    {"xxd", "xxd", true},
    {"xxd -g1", "xxd -g1", true},
    {"hexdump -C", "hexdump -C", true},
    {"od -A x -t x1", "od -A x -t x1", true},
    {"od -A x -t x1z", "od -A x -t x1z", true},
    {"xxd -p", "xxd -p", false},
    {"0x list", nullptr, false},
};

std::string run(const std::string &command) {
  std::FILE *p = popen(command.c_str(), "r");
  if (p == nullptr) {
    std::perror("popen");
    std::exit(2);
  }
  std::string out;
  char chunk[65536];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, p)) > 0;) out.append(chunk, n);
  if (pclose(p) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(2);
  }
  return out;
}

std::string dumpOf(const Tool &tool, const Bytes &bytes, const char *extra = "") {
  if (tool.command == nullptr) {
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
      char pair[8];
      std::snprintf(pair, sizeof pair, "0x%02x", bytes[i]);
      out += pair;
      out += i + 1 == bytes.size() ? "\n" : i % 12 == 11 ? ",\n" : ", ";
    }
    return out;
  }
  const std::string file = tmpDir + "/in.bin";
  std::FILE *f = std::fopen(file.c_str(), "wb");
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return run(std::string(tool.command) + " " + extra + " " + file);
}

struct Read {
  uint32_t rc;
  Bytes bytes;
};

// Reads in chunks of whole lines (the last may lack its newline) through a room of `roomSize`.
Read readChunked(const std::string &dump, std::mt19937_64 &rng, bool whole) {
  Read r{DECOD_OK, {}};
  decod_HexDumpState state{};
  size_t at = 0;
  Bytes room(whole ? dump.size() + 16 : 1 + rng() % 200);
  std::string pending;
  for (;;) {
    size_t take = whole ? dump.size() - at : std::min(dump.size() - at, size_t(rng() % 300));
    size_t cut = at + take;
    if (!whole && cut < dump.size()) {
      const size_t nl = dump.rfind('\n', cut);
      cut = nl == std::string::npos || nl < at ? at : nl + 1;
    }
    pending += dump.substr(at, cut - at);
    at = cut;
    const bool atEnd = at == dump.size();
    uint64_t consumed = 0;
    uint64_t produced = 0;
    r.rc = decod_readHexDump(&state, pending.data(), pending.size(), atEnd ? 1 : 0, room.data(),
                             room.size(), &consumed, &produced);
    r.bytes.insert(r.bytes.end(), room.begin(), room.begin() + static_cast<long>(produced));
    pending.erase(0, consumed);
    if (r.rc == DECOD_E_SHORT_BUFFER) {
      if (produced == 0 && consumed == 0) room.resize(room.size() * 2);
      continue;
    }
    if (r.rc != DECOD_OK) return r;
    if (atEnd && pending.empty()) return r;
    if (atEnd && consumed == 0) {
      std::fprintf(stderr, "the reader stopped before the end\n");
      r.rc = 0xFFFF;
      return r;
    }
  }
}

std::vector<std::string> linesOf(const std::string &text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t nl = text.find('\n', at);
    const size_t end = nl == std::string::npos ? text.size() : nl + 1;
    lines.push_back(text.substr(at, end - at));
    at = end;
  }
  return lines;
}

std::string joined(const std::vector<std::string> &lines) {
  std::string s;
  for (const std::string &l : lines) s += l;
  return s;
}

Bytes randomBinary(std::mt19937_64 &rng) {
  const size_t size = rng() % 5001;
  Bytes b(size);
  const int style = static_cast<int>(rng() % 4);
  for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>(rng());
  if (style >= 2) {  // runs of one value, so that hexdump and od print '*'
    for (int k = 0; k < 4 && size > 0; ++k) {
      const size_t from = rng() % size;
      const size_t len = std::min<size_t>(size - from, rng() % 600);
      // Zeros, spaces (a line of them has a column of blanks) or any byte.
      const int fill = style == 2 ? 0 : (rng() & 1) != 0 ? 0x20 : static_cast<int>(rng() % 256);
      std::memset(b.data() + from, fill, len);
    }
  }
  return b;
}

struct Counts {
  uint64_t dumps = 0, altered = 0, refused = 0, same = 0, otherDump = 0, spelled = 0, wrong = 0;
};

// The bytes the hex digits of a dump without offsets spell, its 0x prefixes left out.
Bytes spelled(const std::string &text) {
  std::string digits;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
      ++i;
      continue;
    }
    if (std::isxdigit(static_cast<unsigned char>(text[i]))) digits += text[i];
  }
  Bytes b;
  for (size_t i = 0; i + 1 < digits.size(); i += 2)
    b.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return b;
}

void check(const char *what, const Tool &tool, const Bytes &original, const std::string &text,
           std::mt19937_64 &rng, Counts &c) {
  ++c.altered;
  const Read r = readChunked(text, rng, (rng() & 1) != 0);
  if (r.rc != DECOD_OK) {
    ++c.refused;
    return;
  }
  if (r.bytes == original) {
    ++c.same;
    return;
  }
  // Other bytes: fine only when the text is exactly what one of the tools prints for them (a
  // dump cut inside its first offset may be the xxd -p of a few bytes).
  static const Tool kOctalOd = {"od -t x1", "od -t x1", true};  // "0000000" for no bytes
  std::vector<Tool> others(std::begin(kTools), std::end(kTools));
  others.push_back(kOctalOd);
  for (const Tool &other : others) {
    const std::string redump = dumpOf(other, r.bytes);
    if (redump == text || (!text.empty() && text.back() != '\n' && redump == text + "\n")) {
      ++c.otherDump;
      return;
    }
  }
  // Without offsets a dump cannot show a lost or added line: the bytes must be those its digits
  // spell, pair after pair.
  if (!tool.offsets && r.bytes == spelled(text)) {
    ++c.spelled;
    return;
  }
  ++c.wrong;
  if (c.wrong <= 5 || std::getenv("HEX_PROPERTY_ALL")) {
    std::fprintf(stderr, "WRONG BYTES (%s, %s): %zu bytes read, %zu in the capture\n%s\n---\n",
                 tool.name, what, r.bytes.size(), original.size(), text.c_str());
  }
}

bool hasOffset(const std::string &line) {
  return !line.empty() && std::strchr("0123456789abcdef", line[0]) != nullptr;
}

}  // namespace

int main(int argc, char **argv) {
  const char *env = std::getenv("HEX_PROPERTY_COUNT");
  const uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10)
                         : env != nullptr ? std::strtoull(env, nullptr, 10)
                                          : 200;
  const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20270102;
  char tmpl[] = "/tmp/hex_property.XXXXXX";
  if (mkdtemp(tmpl) == nullptr) return 2;
  tmpDir = tmpl;
  std::mt19937_64 rng(seed);
  Counts c;
  uint64_t readFailures = 0;
  for (uint64_t n = 0; n < count; ++n) {
    const Bytes original = randomBinary(rng);
    for (const Tool &tool : kTools) {
      const std::string dump = dumpOf(tool, original);
      ++c.dumps;
      for (bool whole : {true, false}) {
        const Read r = readChunked(dump, rng, whole);
        // od's dump of no bytes is its lone "000000", the xxd -p of three zero bytes the same
        // text: the reader refuses such a lone zero number rather than guess.
        const bool loneZero = dump.size() >= 7 && dump.size() <= 9 && dump.back() == '\n' &&
                              dump.find_first_not_of('0') == dump.size() - 1;
        if (loneZero && r.rc == DECOD_E_HEX_SYNTAX) continue;
        if (r.rc != DECOD_OK || r.bytes != original) {
          if (++readFailures <= 5)
            std::fprintf(stderr, "UNREAD (%s, %s): %s, %zu of %zu bytes\n", tool.name,
                         whole ? "whole" : "streamed", decod_getResultName(r.rc), r.bytes.size(),
                         original.size());
          if (std::getenv("HEX_PROPERTY_ALL")) std::fprintf(stderr, "%s\n---\n", dump.c_str());
        }
      }
      const std::vector<std::string> lines = linesOf(dump);
      if (lines.empty()) continue;
      const size_t k = rng() % lines.size();
      // An offset changed, on the first line, the last one and one at random.
      if (tool.offsets) {
        for (size_t at : {size_t{0}, lines.size() - 1, k}) {
          std::vector<std::string> m = lines;
          if (!hasOffset(m[at])) continue;
          size_t digits = 0;
          while (digits < m[at].size() && std::isxdigit(static_cast<unsigned char>(m[at][digits])))
            ++digits;
          const size_t pos = rng() % digits;
          const char *hex = "0123456789abcdef";
          char was = m[at][pos];
          do m[at][pos] = hex[rng() % 16]; while (m[at][pos] == was);
          check("offset changed", tool, original, joined(m), rng, c);
        }
        // A dump of the file from another start.
        const size_t skip = 1 + rng() % 40;
        if (original.size() > skip) {
          const std::string flag = (tool.command[0] == 'o' ? "-j " : "-s ") + std::to_string(skip);
          check("non-zero start", tool, original, dumpOf(tool, original, flag.c_str()), rng, c);
        }
      }
      {
        std::vector<std::string> m = lines;
        m.erase(m.begin() + static_cast<long>(k));
        check("line dropped", tool, original, joined(m), rng, c);
      }
      if (lines.size() > 1) {
        std::vector<std::string> m = lines;
        const size_t a = rng() % (lines.size() - 1);
        std::swap(m[a], m[a + 1]);
        if (m != lines) check("lines swapped", tool, original, joined(m), rng, c);
      }
      {
        std::vector<std::string> m = lines;
        m.insert(m.begin() + static_cast<long>(k), lines[k]);
        check("line doubled", tool, original, joined(m), rng, c);
      }
      for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != "*\n") continue;
        std::vector<std::string> m = lines;
        m.insert(m.begin() + static_cast<long>(i), "*\n");
        check("'*' doubled", tool, original, joined(m), rng, c);
        break;
      }
      {
        // Trailing data: a line of the dump again, or of plain pairs.
        static const char *tails[] = {"41 42 43\n", "00\n", "0x41, 0x42\n"};
        std::string t = dump + ((rng() & 1) ? lines[k] : std::string(tails[rng() % 3]));
        check("trailing data", tool, original, t, rng, c);
      }
      {
        const std::string &line = lines[k];
        if (line.size() > 2) {
          size_t before = 0;
          for (size_t i = 0; i < k; ++i) before += lines[i].size();
          const size_t cut = before + 1 + rng() % (line.size() - 2);
          check("cut mid-line", tool, original, dump.substr(0, cut), rng, c);
        }
      }
    }
  }
  run("rm -rf " + tmpDir);
  std::printf(
      "hex property (seed %llu): %llu binaries, %llu dumps read back whole and streamed "
      "(%llu not), %llu altered dumps: %llu refused, %llu read as the original, %llu exact "
      "dumps of other bytes, %llu without offsets read as their digits spell, %llu OK with "
      "other bytes\n",
      static_cast<unsigned long long>(seed), static_cast<unsigned long long>(count),
      static_cast<unsigned long long>(c.dumps), static_cast<unsigned long long>(readFailures),
      static_cast<unsigned long long>(c.altered), static_cast<unsigned long long>(c.refused),
      static_cast<unsigned long long>(c.same), static_cast<unsigned long long>(c.otherDump),
      static_cast<unsigned long long>(c.spelled), static_cast<unsigned long long>(c.wrong));
  return readFailures == 0 && c.wrong == 0 ? 0 : 1;
}
