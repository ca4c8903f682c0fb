// SPDX-License-Identifier: MIT
// The summary of a bundle: captures, failures, findings and the state of its arrays, added up
// capture by capture and chunk by chunk, and written as a short table.
#include <algorithm>
#include <cstdio>

#include "findings.hpp"
#include "report.hpp"

namespace dump {

namespace {

// The summary names the first few of each list and counts the rest, so that it stays short and
// its memory flat however large the bundle.
constexpr size_t kListed = 20;

// Lines past the first kListed are dropped here, so the caller must count every item in a separate
// total.
void note(std::vector<std::string> &list, std::string line) {
  if (list.size() < kListed) list.push_back(std::move(line));
}

// The total may exceed the lines kept: with 25 failures the list holds 20, and the last line reads
// "... and 5 more".
void listLines(std::string &out, const std::vector<std::string> &list, uint64_t total) {
  for (const std::string &line : list) out += "  " + line + "\n";
  if (total > list.size()) out += "  ... and " + std::to_string(total - list.size()) + " more\n";
}

}  // namespace

void Tally::add(const Outcome &o) { add(o, findingsOf(o)); }

// An outcome lands in one of four ways: unlisted, skipped, failed or decoded. The first two return
// before captures is raised, so they count in no kind and in neither the decoded nor the failed
// row.
void Tally::add(const Outcome &o, const std::vector<Finding> &found) {
  if (o.unlisted) {
    ++unlisted;
    note(unlistedList, o.file);
    return;
  }
  if (o.skipped) {
    ++skipped;
    return;
  }
  // Findings are counted before the decoded check, so those of a failed capture count too.
  for (const Finding &f : found) {
    // Severity and rank share one index, which renderFindings divides by kRanks to get the
    // severity back. This needs rank to stay below kRanks and the result below kBuckets.
    const int s = static_cast<int>(f.severity) * kRanks + f.rank;
    ++findings[s];
    note(findingLines[s], o.file + ": " + (f.record.empty() ? "" : f.record + ": ") + f.text);
    if (f.severity == Severity::Element && f.record.rfind("fans[", 0) == 0) ++failedFans;
  }
  const std::string kind = o.kind.empty() ? "(unknown)" : o.kind;
  auto it =
      std::find_if(kinds.begin(), kinds.end(), [&](const KindCount &k) { return k.kind == kind; });
  // A new kind goes at the end, which keeps the order of first appearance.
  if (it == kinds.end()) it = kinds.insert(kinds.end(), KindCount{kind, 0, 0});
  ++it->captures;
  ++captures;
  if (!o.decoded) {
    ++it->failed;
    ++failed;
    note(failures, o.file + ": " + o.error);
    return;
  }
  if (o.doc.contains("warnings") && o.doc["warnings"].is_array())
    warnings += o.doc["warnings"].size();
  if (!o.doc.contains("disk_arrays")) return;
  size_t index = 0;
  for (const Json &array : o.doc["disk_arrays"]) {
    const std::string where = o.file + ": array " + std::to_string(index++);
    // An array with no drives stays true here, so its status alone decides whether it is degraded.
    bool allOnline = true;
    for (const Json &d : array.value("drives", Json::array())) {
      // A drive without a state text reads as "", which makes its array degraded but does not
      // count as a failed drive.
      const std::string state = d.value("member_state_text", "");
      if (state != "online") allOnline = false;
      if (state == "failed") {
        ++failedDrives;
        note(failedDriveList, where + ": drive " + std::to_string(d.value("id", 0)));
      }
    }
    // A missing status or condition gives "", which is not "OK", so the array counts as degraded.
    // One offline drive does the same even when the condition is "OK".
    const std::string condition =
        array.contains("status") ? array["status"].value("condition", "") : "";
    if (condition != "OK" || !allOnline) {
      ++degradedArrays;
      note(degraded,
           where + ": " + (array.contains("status") ? array["status"].value("text", "") : ""));
    }
  }
}

// Counts add up in any order, but the named lines do not: earlier ones fill the lists first, so
// tallies must be merged in input order to name the first items. Capping each part at kListed
// loses nothing, as the first 20 overall are among the first 20 of their parts.
void Tally::merge(const Tally &other) {
  for (const KindCount &k : other.kinds) {
    auto it = std::find_if(kinds.begin(), kinds.end(),
                           [&](const KindCount &m) { return m.kind == k.kind; });
    if (it == kinds.end()) it = kinds.insert(kinds.end(), KindCount{k.kind, 0, 0});
    it->captures += k.captures;
    it->failed += k.failed;
  }
  for (int s = 0; s < kBuckets; ++s) {
    findings[s] += other.findings[s];
    for (const std::string &line : other.findingLines[s]) note(findingLines[s], line);
  }
  failedFans += other.failedFans;
  skipped += other.skipped;
  unlisted += other.unlisted;
  for (const std::string &line : other.unlistedList) note(unlistedList, line);
  captures += other.captures;
  failed += other.failed;
  warnings += other.warnings;
  degradedArrays += other.degradedArrays;
  failedDrives += other.failedDrives;
  for (const std::string &line : other.failures) note(failures, line);
  for (const std::string &line : other.degraded) note(degraded, line);
  for (const std::string &line : other.failedDriveList) note(failedDriveList, line);
}

std::string Tally::renderFindings() const {
  uint64_t total = 0;
  for (const uint64_t n : findings) total += n;
  std::string out = "findings: " + std::to_string(total) + "\n";
  char line[40];
  for (int s = 0; s < kBuckets; ++s) {
    const char *name = severityName(static_cast<Severity>(s / kRanks));
    for (const std::string &l : findingLines[s]) {
      // Only the padded severity name passes through the small buffer; the finding is appended as
      // a string, so its length has no limit.
      std::snprintf(line, sizeof line, "  %-10s ", name);
      out += line + l + "\n";
    }
    if (findings[s] > findingLines[s].size())
      out += "  " + std::string(name) + ": ... and " +
             std::to_string(findings[s] - findingLines[s].size()) + " more\n";
  }
  return out;
}

std::string Tally::render() const { return renderFindings() + renderTable(); }

std::string Tally::renderTable() const {
  std::string out = "bundle summary\n";
  char line[160];
  std::snprintf(line, sizeof line, "  %-22s %9s %7s\n", "kind", "captures", "failed");
  out += line;
  // Sorting a copy leaves kinds in its order of first appearance and lets this method stay const.
  std::vector<KindCount> sorted = kinds;
  std::sort(sorted.begin(), sorted.end(),
            [](const KindCount &a, const KindCount &b) { return a.kind < b.kind; });
  for (const KindCount &k : sorted) {
    std::snprintf(line, sizeof line, "  %-22s %9llu %7llu\n", k.kind.c_str(),
                  static_cast<unsigned long long>(k.captures),
                  static_cast<unsigned long long>(k.failed));
    out += line;
  }
  auto row = [&](const char *label, uint64_t v) {
    std::snprintf(line, sizeof line, "%-17s %llu\n", label, static_cast<unsigned long long>(v));
    out += line;
  };
  row("captures:", captures);
  if (skipped != 0) {
    std::snprintf(line, sizeof line, "%-17s %llu (not a capture)\n",
                  "skipped:", static_cast<unsigned long long>(skipped));
    out += line;
  }
  if (unlisted != 0) {
    std::snprintf(line, sizeof line, "%-17s %llu (not in their folder's MANIFEST)\n",
                  "unlisted:", static_cast<unsigned long long>(unlisted));
    out += line;
    listLines(out, unlistedList, unlisted);
  }
  // Every failed capture was also counted in captures, so the difference cannot wrap: 10 captures
  // with 2 failed show 8 decoded.
  row("decoded:", captures - failed);
  row("failures:", failed);
  listLines(out, failures, failed);
  row("warnings:", warnings);
  row("degraded arrays:", degradedArrays);
  listLines(out, degraded, degradedArrays);
  row("failed drives:", failedDrives);
  listLines(out, failedDriveList, failedDrives);
  return out;
}

}  // namespace dump
