// Text writers and parsers, each beside snprintf of a comparable text as its floor. Every
// iteration runs through a small table of inputs, so that no single input's branches are all the
// benchmark sees; the time is per call.
#include <cstdio>
#include <cstring>
#include <string>

#include "bench.hpp"
#include "decod.h"
#include "text/op_status.hpp"

namespace decod::bench {
namespace {

// The formats of a line of one, two and three op status texts joined by ", ".
constexpr const char *kJoinFormat[] = {"", "%s", "%s, %s", "%s, %s, %s"};

// ---- the op status join ----------------------------------------------------------------------
// Three-slot lists as the drive and array status functions fill them (50 marks an empty slot).
constexpr uint16_t kStatusLists[][3] = {
    {2, 50, 50}, {36, 38, 50}, {35, 25, 5}, {3, 30, 50}, {20, 50, 5}, {2, 26, 50}, {35, 37, 50}, {21, 50, 50},
};
constexpr int64_t kStatusListCount = sizeof kStatusLists / sizeof kStatusLists[0];

void join(benchmark::State &state) {
  char text[64];
  for (auto _ : state) {
    for (const auto &list : kStatusLists) {
      joinOpStatusText(text, list, 3);
      benchmark::DoNotOptimize(text);
    }
  }
  perRecord(state, kStatusListCount);
}

// The same lines printed from their texts.
void joinFloor(benchmark::State &state) {
  struct Line {
    int parts = 0;
    const char *part[3] = {"", "", ""};
  };
  Line lines[kStatusListCount];
  for (int64_t i = 0; i < kStatusListCount; ++i)
    for (const uint16_t code : kStatusLists[i])
      if (code != kOpStatusEmpty) lines[i].part[lines[i].parts++] = decod_getStringOpStatus(code);
  char text[64];
  for (auto _ : state) {
    for (const Line &line : lines) {
      std::snprintf(text, sizeof text, kJoinFormat[line.parts], line.part[0], line.part[1], line.part[2]);
      benchmark::DoNotOptimize(text);
    }
  }
  perRecord(state, kStatusListCount);
}

}  // namespace

void registerTexts() {
  addText("text.join_op_status", kStatusListCount, join, joinFloor);
}

}  // namespace decod::bench
