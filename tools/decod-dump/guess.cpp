// SPDX-License-Identifier: MIT
#include "guess.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>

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

// A name as compared: lower case, without '-', '_' and '.'.
std::string folded(const std::string &name) {
  std::string out;
  for (const char c : name)
    if (c != '-' && c != '_' && c != '.')
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Names that captures are often saved under, beside the kind names themselves.
struct Alias {
  const char *alias;
  const char *kind;
};
constexpr Alias kAliases[] = {
    {"phydrv", "pd-info"},       {"physdrv", "pd-info"},     {"pdsettings", "pd-settings"},
    {"logdrv", "ld-info"},       {"diskarray", "da-config"}, {"dacfg", "da-config"},
    {"arraycfg", "da-config"},   {"eventlog", "events"},     {"enclosurestatus", "enclosure"},
    {"missingpd", "missing-pd"}, {"ctrlinfo", "ctrl-info"},  {"controller", "ctrl-info"},
    {"isns", "iscsi-isns"},      {"chap", "iscsi-chap"},     {"netsettings", "network"},
};

bool same(const Guess &a, const Guess &b) {
  return weakness(a.kind) == weakness(b.kind) &&
         a.coverage.coveredBytes == b.coverage.coveredBytes &&
         a.coverage.records == b.coverage.records;
}

}  // namespace

const Kind *kindNamedBy(const std::string &fileName) {
  const std::string name = folded(std::filesystem::path(fileName).filename().string());
  const Kind *best = nullptr;
  size_t bestLength = 0;
  auto consider = [&](const std::string &word, const char *kind) {
    if (word.size() > bestLength && name.find(word) != std::string::npos) {
      if (const Kind *k = findKind(kind)) {
        best = k;
        bestLength = word.size();
      }
    }
  };
  for (const Kind &kind : allKinds()) consider(folded(kind.name), kind.name);
  for (const Alias &a : kAliases) consider(a.alias, a.kind);
  return best;
}

Choice chooseKind(const Capture &capture, const Options &base, const std::string &fileName) {
  Choice choice;
  choice.guesses = guessKinds(capture, base);
  if (choice.guesses.empty()) return choice;
  const Kind *named = kindNamedBy(fileName);
  if (named != nullptr) {
    const auto it = std::find_if(choice.guesses.begin(), choice.guesses.end(),
                                 [&](const Guess &g) { return g.kind.name == named->name; });
    if (it != choice.guesses.end()) {
      std::rotate(choice.guesses.begin(), it, it + 1);
      choice.confidence = "name";
      return choice;
    }
  }
  for (const Guess &g : choice.guesses)
    if (same(g, choice.guesses.front())) choice.tied.push_back(g.kind.name);
  choice.confidence = choice.tied.size() > 1 ? "tie" : "content";
  if (choice.tied.size() < 2) choice.tied.clear();
  return choice;
}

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
