// SPDX-License-Identifier: MIT
// Reads a hex dump the way decod-dump does, in one pass: 64 KiB chunks of whole lines through
// decod_readHexDump into a room that grows only when a line does not fit. Prints the bytes read,
// the seconds the reading took and the MB of text per second. Used by bench/hex_dump.sh.
//
//   decod-hex-read DUMP
#include <chrono>
#include <cstdio>
#include <vector>

#include "decod.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: decod-hex-read DUMP\n");
    return 2;
  }
  FILE *in = std::fopen(argv[1], "rb");
  if (in == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  constexpr size_t kChunk = 65536;
  std::vector<char> text;
  std::vector<uint8_t> room(kChunk);
  decod_HexDumpState state{};
  uint64_t textBytes = 0;
  uint64_t sink = 0;  // keeps the bytes live
  bool atEnd = false;
  while (!atEnd || !text.empty()) {
    if (!atEnd) {
      const size_t have = text.size();
      text.resize(have + kChunk);
      const size_t got = std::fread(text.data() + have, 1, kChunk, in);
      text.resize(have + got);
      textBytes += got;
      atEnd = got < kChunk;
    }
    size_t feed = text.size();
    while (!atEnd && feed > 0 && text[feed - 1] != '\n') --feed;
    uint64_t consumed = 0;
    uint64_t produced = 0;
    const uint32_t rc = decod_readHexDump(&state, text.data(), feed, atEnd ? 1 : 0, room.data(),
                                          room.size(), &consumed, &produced);
    for (uint64_t i = 0; i < produced; i += 4096) sink += room[i];
    if (rc == DECOD_E_SHORT_BUFFER && produced == 0) room.resize(room.size() * 2);
    if (rc != DECOD_OK && rc != DECOD_E_SHORT_BUFFER) {
      std::fprintf(stderr, "line %llu: result 0x%04x\n",
                   static_cast<unsigned long long>(state.lineCount + 1), rc);
      return 1;
    }
    text.erase(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(consumed));
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fclose(in);
  std::printf("%llu bytes from %llu characters in %.3f s: %.1f MB of text per second (%llu)\n",
              static_cast<unsigned long long>(state.byteCount),
              static_cast<unsigned long long>(textBytes), seconds, textBytes / seconds / 1e6,
              static_cast<unsigned long long>(sink % 2));
  return 0;
}
