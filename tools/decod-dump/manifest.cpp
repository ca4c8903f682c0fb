// SPDX-License-Identifier: MIT
// Kinds and options from text: the kind-dependent options of the command line, and a manifest's
// lines, each line's kind and options checked once however often the pair repeats.
#include "manifest.hpp"

#include <filesystem>
#include <sstream>
#include <string_view>

namespace fs = std::filesystem;

namespace dump {

namespace {

// Turns manifest lines into entries of kind, options and capture path. ManifestReader::next cuts a
// line at its first two tabs and looks up the text before the second in seen_; a new pair goes
// through parseKindOptions, then applyKindOptions, which holds the rules on which kind takes which
// option. readManifest drains a reader into a vector, and ManifestIndex keeps such a vector with
// lookups by path and by file name.
std::vector<std::string> splitWords(const std::string &text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

// "F,P,L,T,V": the element counts record of an enclosure status buffer.
bool parseCounts(const std::string &text, Options &options) {
  unsigned values[5];
  size_t at = 0;
  for (int i = 0; i < 5; ++i) {
    // Each number must start with a digit, so empty text, "1,,2" and a space or sign all fail
    // here.
    if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
    unsigned v = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      v = v * 10 + static_cast<unsigned>(text[at] - '0');
      // Tested after every digit, so v never passes 2559 and cannot wrap however long the text;
      // "256" fails at its 6, while "007" is 7.
      if (v > 255) return false;
      ++at;
    }
    values[i] = v;
    if (i < 4) {
      if (at >= text.size() || text[at] != ',') return false;
      ++at;
    }
  }
  // A sixth number or trailing text fails. Up to here options is untouched, so a refused text
  // changes nothing in it.
  if (at != text.size()) return false;
  // Record offsets 0 (fans), 1 (power supplies), 2 (slots), 4 (temperatures), 8 (voltages).
  const int place[5] = {0, 1, 2, 4, 8};
  // "1,2,3,4,5" sets counts[0]=1, [1]=2, [2]=3, [4]=4 and [8]=5; the other places keep what they
  // held.
  for (int i = 0; i < 5; ++i) options.counts[place[i]] = static_cast<uint8_t>(values[i]);
  options.haveCounts = true;
  return true;
}

void applyKindOptions(const Kind &kind, int statsType, const std::string &counts,
                      Options &options) {
  const std::string name = kind.name;
  if (name == "stats") {
    // Zero stands for an option that was not given, as empty text does for counts below.
    if (statsType == 0) throw usageError("--kind stats needs --stats-type 1..5");
    options.statsType = statsType;
  } else if (statsType != 0) {
    throw usageError("--stats-type applies to --kind stats only");
  }
  if (name == "enclosure") {
    if (counts.empty()) throw usageError("--kind enclosure needs --counts F,P,L,T,V");
    if (!parseCounts(counts, options))
      throw usageError("--counts '" + counts + "' is not five numbers 0..255 separated by commas");
  } else if (!counts.empty()) {
    throw usageError("--counts applies to --kind enclosure only");
  }
}

namespace {

KindOptions parseKindOptions(const std::string &kindName, const std::string &optionText,
                             const std::string &where, const Options &base) {
  const Kind *kind = findKind(kindName);
  if (kind == nullptr) throw usageError(where + "unknown kind '" + kindName + "'");
  int statsType = 0;
  std::string counts;
  Options options = base;
  const std::vector<std::string> words = splitWords(optionText);
  // Words go in pairs, option then value; when an option is repeated, the last one wins.
  for (size_t i = 0; i < words.size(); i += 2) {
    if (i + 1 >= words.size()) throw usageError(where + "option '" + words[i] + "' needs a value");
    const std::string &value = words[i + 1];
    if (words[i] == "--stats-type" && value.size() == 1 && value[0] >= '1' && value[0] <= '5')
      statsType = value[0] - '0';
    else if (words[i] == "--counts")
      counts = value;
    else
      throw usageError(where + "option '" + words[i] + " " + value +
                       "' is not one a manifest takes");
  }
  try {
    // The rules know nothing of lines, so their error is thrown again with the manifest's path and
    // line number in front.
    applyKindOptions(*kind, statsType, counts, options);
  } catch (const ToolError &err) {
    throw usageError(where + err.what());
  }
  return {kind, options};
}

}  // namespace

ManifestReader::ManifestReader(const std::string &path, const Options &base)
    : in_(path), path_(path), folder_(fs::path(path).parent_path().string()), base_(base) {
  if (!in_) throw usageError("cannot read the manifest " + path);
}

bool ManifestReader::next(ManifestEntry &e, bool paths) {
  while (std::getline(in_, line_)) {
    ++number_;
    const std::string &line = line_;
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    // An empty line also gives npos, so line[0] is read only when there is a character. A '#'
    // after a space starts no comment.
    if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    const size_t tab2 = tab == std::string::npos ? tab : line.find('\t', tab + 1);
    // For "stats", tab, "--stats-type 2", tab, "a.bin" this is all before the second tab. It views
    // line_, which the next getline overwrites, so the map gets its own string.
    const std::string_view head = std::string_view(line).substr(0, tab2);  // kind and options
    auto known = seen_.find(head);
    if (known == seen_.end()) {
      const std::string where = path_ + " line " + std::to_string(number_) + ": ";
      const std::string kind = line.substr(0, tab);
      // Without a second tab the unsigned length stays far beyond the line's end, and substr stops
      // at the end.
      const std::string options =
          tab == std::string::npos ? "" : line.substr(tab + 1, tab2 - tab - 1);
      known = seen_.emplace(std::string(head), parseKindOptions(kind, options, where, base_)).first;
    }
    e.kind = known->second.first;
    e.options = known->second.second;
    // A counting pass has still checked the kind and options by now.
    if (!paths) return true;
    e.file = tab2 == std::string::npos ? "" : line.substr(tab2 + 1);
    if (e.file.empty()) e.file = std::string(e.kind->name) + ".bin";
    // A relative file is taken from the manifest's folder, not the working directory: "caps/list"
    // naming "a.bin" gives "caps/a.bin".
    e.path = folder_.empty() || e.file[0] == '/' ? e.file : folder_ + "/" + e.file;
    return true;
  }
  return false;
}

std::vector<ManifestEntry> readManifest(const std::string &path, const Options &base) {
  ManifestReader reader(path, base);
  std::vector<ManifestEntry> entries;
  for (ManifestEntry e; reader.next(e);) entries.push_back(e);
  return entries;
}

ManifestIndex::ManifestIndex(const std::string &manifest, const Options &base)
    : entries_(readManifest(manifest, base)) {
  for (const ManifestEntry &e : entries_) {
    // The lookups hold pointers into entries_, whose elements must therefore stay where they are.
    // Normalizing is purely textual, so "x/./a.bin" matches "x/a.bin" but links are not followed.
    byPath_.emplace(fs::path(e.path).lexically_normal().generic_string(), &e);
    byName_.emplace(fs::path(e.file).filename().string(), &e);
  }
}

const ManifestEntry *ManifestIndex::find(const std::string &file) const {
  const auto byPath = byPath_.find(fs::path(file).lexically_normal().generic_string());
  if (byPath != byPath_.end()) return byPath->second;
  // The bare name is the fallback, so a capture reached through another folder still finds its
  // entry.
  const auto byName = byName_.find(fs::path(file).filename().string());
  return byName != byName_.end() ? byName->second : nullptr;
}

}  // namespace dump
