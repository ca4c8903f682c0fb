// SPDX-License-Identifier: MIT
#include "guess.hpp"

#include <algorithm>

namespace dump {

namespace {

// Kinds whose decoders accept almost any payload: the progress records are only counted (any
// payload of their stride decodes), and a physical drive settings page is whatever follows a
// head naming page 0 or 1. The higher, the less a clean decode says.
int weakness(const Kind &kind) {
  const std::string name = kind.name;
  if (name == "ldi-progress" || name == "rc-progress" || name == "synch-progress") return 3;
  if (name == "rebuild-progress") return 2;
  if (name == "pd-settings") return 1;
  return 0;
}

void tryKind(const Kind &kind, const Options &options, const std::string &shown,
             const Capture &capture, std::vector<Guess> &out) {
  try {
    const Json doc = decodeDocument(kind, options, capture, "", false);
    if (!doc["warnings"].empty()) return;
    out.push_back({kind, shown, coverageOf(doc, capture), options});
  } catch (const ToolError &) {
    // A kind the library refuses this buffer for is no candidate.
  }
}

}  // namespace

std::vector<Guess> guessKinds(const Capture &capture, const Options &base) {
  std::vector<Guess> out;
  for (const Kind &kind : allKinds()) {
    Options options = base;
    options.hex = false;
    options.havePlan = false;
    const std::string name = kind.name;
    if (name == "stats") {
      for (int type = 1; type <= 5; ++type) {
        options.statsType = type;
        tryKind(kind, options, "--stats-type " + std::to_string(type), capture, out);
      }
      continue;
    }
    if (name == "enclosure" && !base.haveCounts) continue;
    tryKind(kind, options, "", capture, out);
  }
  // Kinds that accept almost anything come last; before them, the more payload bytes a kind's
  // records explain, the more specific it is; then the longer its records (fewer for the same
  // bytes); then list order.
  std::stable_sort(out.begin(), out.end(), [](const Guess &a, const Guess &b) {
    if (weakness(a.kind) != weakness(b.kind)) return weakness(a.kind) < weakness(b.kind);
    if (a.coverage.coveredBytes != b.coverage.coveredBytes)
      return a.coverage.coveredBytes > b.coverage.coveredBytes;
    return a.coverage.records < b.coverage.records;
  });
  return out;
}

}  // namespace dump
