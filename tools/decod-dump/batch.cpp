// SPDX-License-Identifier: MIT
// Bundles: the list of captures, their kinds from --kind or a manifest, decoding on several
// threads with the results written in input order, and the summary of the bundle.
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string_view>
#include <thread>

#include "files.hpp"
#include "findings.hpp"
#include "output.hpp"
#include "guess.hpp"
#include "input.hpp"
#include "outcome.hpp"
#include "render.hpp"
#include "report.hpp"
#include "worker.hpp"

namespace fs = std::filesystem;

namespace dump {

namespace {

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
    if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
    unsigned v = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      v = v * 10 + static_cast<unsigned>(text[at] - '0');
      if (v > 255) return false;
      ++at;
    }
    values[i] = v;
    if (i < 4) {
      if (at >= text.size() || text[at] != ',') return false;
      ++at;
    }
  }
  if (at != text.size()) return false;
  // Record offsets 0 (fans), 1 (power supplies), 2 (slots), 4 (temperatures), 8 (voltages).
  const int place[5] = {0, 1, 2, 4, 8};
  for (int i = 0; i < 5; ++i) options.counts[place[i]] = static_cast<uint8_t>(values[i]);
  options.haveCounts = true;
  return true;
}

void applyKindOptions(const Kind &kind, int statsType, const std::string &counts,
                      Options &options) {
  const std::string name = kind.name;
  if (name == "stats") {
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

// A capture of unknown kind, decoded as the first (most specific) kind that --guess finds; one
// that no kind decodes without a warning is a failure.
// True when a file of a folder is no capture: text (printable characters and white space only)
// that does not read as a hex dump, such as a JSON document, a script or notes. Asked only of
// files that failed, so that a bundle of captures pays nothing for it.
bool notCapture(const Job &job) {
  if (!job.fromFolder) return false;
  std::ifstream in(job.file, std::ios::binary);
  std::vector<uint8_t> start(4096);
  in.read(reinterpret_cast<char *>(start.data()), static_cast<std::streamsize>(start.size()));
  start.resize(static_cast<size_t>(in.gcount()));
  if (!looksLikeHex(start)) return false;
  try {
    readInput(job.file, InputForm::Hex);
    return false;  // a hex dump of a capture: it failed for another reason
  } catch (const std::exception &) {
    return true;
  }
}

void failed(const Job &job, Outcome &out, int status, const std::string &error) {
  out.status = status;
  out.error = error;
  if (notCapture(job)) {
    out.skipped = true;
    out.kind.clear();
  }
}

Outcome decodeGuessed(const Job &job, Outcome &out) {
  try {
    Input input = readInput(job.file, job.form);
    const Choice choice = chooseKind(input.capture, job.options, job.file);
    if (choice.guesses.empty())
      throw inputError("--guess: no kind decodes this capture without a warning");
    const Guess &best = choice.guesses.front();
    out.kind = best.kind.name;
    out.doc = decodeDocument(best.kind, best.tried, input.capture, tool_files::utf8(job.file),
                             input.wasHex);
    out.decoded = true;
    out.guess = Json{{"kind", best.kind.name}, {"confidence", choice.confidence}};
    if (!choice.tied.empty()) out.guess["tied"] = choice.tied;
  } catch (const ToolError &e) {
    failed(job, out, e.status(), e.what());
  } catch (const std::exception &e) {
    failed(job, out, kExitInput, e.what());
  }
  return out;
}

}  // namespace

namespace {

// Takes the records of a list to leave them out: the plausibility notes are all that is kept.
class Discard : public RecordSink {
 public:
  void begin(const Json &, const std::string &) override {}
  void record(const Json &) override {}
  void end() override {}
};

}  // namespace

Outcome decodeJob(const Job &job, bool streamLong) {
  Outcome out;
  out.file = job.file;
  out.kind = job.kind != nullptr ? job.kind->name : "";
  if (job.guess && job.error.empty()) return decodeGuessed(job, out);
  if (job.kind == nullptr) {
    out.status = job.status;
    out.error = job.error;
    // A file of a folder that its manifest does not list may still be no capture at all.
    if (job.error.rfind("no kind", 0) == 0 && notCapture(job))
      out.skipped = true;
    else if (job.unlisted)
      out.skipped = out.unlisted = true;
    return out;
  }
  try {
    Input input = readInput(job.file, job.form);
    Discard discard;
    // Only a regular file can be read again when its document is written.
    std::error_code ec;
    const bool stream = streamLong && input.capture.payloadLength >= kStreamFrom &&
                        job.file != "-" && fs::is_regular_file(job.file, ec);
    out.doc = decodeDocument(*job.kind, job.options, input.capture, tool_files::utf8(job.file),
                             input.wasHex, stream ? &discard : nullptr);
    out.streamed = discard.begun;
    out.decoded = true;
  } catch (const ToolError &e) {
    failed(job, out, e.status(), e.what());
  } catch (const std::bad_alloc &) {
    failed(job, out, kExitInput, "out of memory");
  } catch (const std::exception &e) {
    failed(job, out, kExitInput, e.what());
  }
  return out;
}

namespace {

// A manifest line's kind and options, checked: the same pair on many lines is read once.
using KindOptions = std::pair<const Kind *, Options>;

KindOptions parseKindOptions(const std::string &kindName, const std::string &optionText,
                             const std::string &where, const Options &base) {
  const Kind *kind = findKind(kindName);
  if (kind == nullptr) throw usageError(where + "unknown kind '" + kindName + "'");
  int statsType = 0;
  std::string counts;
  Options options = base;
  const std::vector<std::string> words = splitWords(optionText);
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
    applyKindOptions(*kind, statsType, counts, options);
  } catch (const ToolError &err) {
    throw usageError(where + err.what());
  }
  return {kind, options};
}

// Reads a manifest one entry at a time.
class ManifestReader {
 public:
  ManifestReader(const std::string &path, const Options &base)
      : in_(path), path_(path), folder_(fs::path(path).parent_path().string()), base_(base) {
    if (!in_) throw usageError("cannot read the manifest " + path);
  }

  // The next entry; false at the end. Throws a usage error for a line that is no entry. Without
  // `paths`, the entry's file and path are left as they were (a pass that only counts).
  bool next(ManifestEntry &e, bool paths = true) {
    while (std::getline(in_, line_)) {
      ++number_;
      const std::string &line = line_;
      if (!line_.empty() && line_.back() == '\r') line_.pop_back();
      if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
      const size_t tab = line.find('\t');
      const size_t tab2 = tab == std::string::npos ? tab : line.find('\t', tab + 1);
      const std::string_view head = std::string_view(line).substr(0, tab2);  // kind and options
      auto known = seen_.find(head);
      if (known == seen_.end()) {
        const std::string where = path_ + " line " + std::to_string(number_) + ": ";
        const std::string kind = line.substr(0, tab);
        const std::string options =
            tab == std::string::npos ? "" : line.substr(tab + 1, tab2 - tab - 1);
        known =
            seen_.emplace(std::string(head), parseKindOptions(kind, options, where, base_)).first;
      }
      e.kind = known->second.first;
      e.options = known->second.second;
      if (!paths) return true;
      e.file = tab2 == std::string::npos ? "" : line.substr(tab2 + 1);
      if (e.file.empty()) e.file = std::string(e.kind->name) + ".bin";
      e.path = folder_.empty() || e.file[0] == '/' ? e.file : folder_ + "/" + e.file;
      return true;
    }
    return false;
  }

 private:
  std::ifstream in_;
  std::string path_, folder_;
  Options base_;
  int number_ = 0;
  std::string line_;
  std::map<std::string, KindOptions, std::less<>> seen_;
};

// The files of the inputs in order: a folder's files and subfolders by name, as a sort of their
// whole paths would put them (a subfolder sorts as its name with a '/' behind), read one folder
// at a time so that only the folders on the way are held.
class Walker {
 public:
  explicit Walker(std::vector<std::string> inputs) : inputs_(std::move(inputs)) {}

  // The next file, or false at the end. A folder that holds no file, one that cannot be read, and
  // an entry that is no file or folder (a FIFO, a device, a dangling link, a link loop) come out
  // as a failure: `error` says why.
  bool next(std::string &file, std::string &error) {
    for (;;) {
      while (!stack_.empty() && stack_.back().at == stack_.back().names.size()) {
        const Level done = std::move(stack_.back());
        stack_.pop_back();
        if (stack_.empty() && !yielded_) {
          file = done.folder;
          error = "the folder holds no file";
          return true;
        }
      }
      if (stack_.empty()) {
        if (nextInput_ == inputs_.size()) return false;
        const std::string &input = inputs_[nextInput_++];
        std::error_code ec;
        if (input == "-" || !fs::is_directory(input, ec)) {
          file = input;
          error.clear();
          fromFolder_ = false;
          return true;
        }
        yielded_ = false;
        if (!push(input, file, error)) return true;
        continue;
      }
      Level &level = stack_.back();
      const Entry &entry = level.names[level.at++];
      // Written with '/' on every platform, so that a bundle names its files alike everywhere.
      const std::string path =
          (fs::path(level.folder) / entry.name).lexically_normal().generic_string();
      if (!entry.skipped.empty()) {
        file = path;
        error = entry.skipped;
        return true;
      }
      if (entry.folder) {
        if (!push(path, file, error)) return true;
        continue;
      }
      yielded_ = true;
      file = path;
      error.clear();
      fromFolder_ = true;
      return true;
    }
  }

  // The last file came from a folder's listing, not from the inputs themselves.
  bool fromFolder() const { return fromFolder_; }

 private:
  struct Entry {
    std::string name;
    bool folder = false;
    std::string skipped;  // why the entry is not read, when it is not
  };
  struct Level {
    std::string folder;
    std::vector<Entry> names;
    size_t at = 0;
  };

  // Why an entry that is neither a regular file nor a folder (after links) is skipped.
  static std::string skipReason(const fs::directory_entry &entry) {
    std::error_code ec;
    const fs::file_status target = entry.status(ec);
    if (ec) {
      if (entry.is_symlink(ec)) {
        if (ec == std::errc::too_many_symbolic_link_levels) return "skipped: a loop of links";
        if (ec == std::errc::no_such_file_or_directory) return "skipped: a link to nothing";
      }
      return "skipped: cannot read: " + ec.message();
    }
    switch (target.type()) {
      case fs::file_type::fifo:
        return "skipped: a FIFO, not a file";
      case fs::file_type::socket:
        return "skipped: a socket, not a file";
      case fs::file_type::block:
      case fs::file_type::character:
        return "skipped: a device, not a file";
      case fs::file_type::not_found:
        return "skipped: a link to nothing";
      default:
        return "skipped: not a regular file";
    }
  }

  // Whether a link to a folder leads to `folder` or a folder above it on the way down: followed,
  // it would list the same files again under a longer path, down to the system's limit on links
  // in a path, and two such links in one folder double the files at every level.
  bool leadsAbove(const fs::path &link, const std::string &folder) const {
    std::error_code ec;
    if (fs::equivalent(link, folder, ec)) return true;
    for (const Level &above : stack_)
      if (fs::equivalent(link, above.folder, ec)) return true;
    return false;
  }

  // Lists a folder onto the stack; false (with the failure in file and error) when it cannot.
  bool push(const std::string &folder, std::string &file, std::string &error) {
    Level level;
    level.folder = folder;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code kind;
      const std::string name = it->path().filename().string();
      if (it->is_directory(kind) && it->is_symlink(kind) && leadsAbove(it->path(), folder))
        level.names.push_back(Entry{name, false, "skipped: a link to a folder it lies in"});
      else if (it->is_directory(kind))
        level.names.push_back(Entry{name, true, ""});
      else if (it->is_regular_file(kind))
        level.names.push_back(Entry{name, false, ""});
      else
        level.names.push_back(Entry{name, false, skipReason(*it)});
    }
    if (ec) {
      file = folder;
      error = "cannot read the folder: " + ec.message();
      return false;
    }
    std::sort(level.names.begin(), level.names.end(), [](const Entry &a, const Entry &b) {
      return (a.folder ? a.name + '/' : a.name) < (b.folder ? b.name + '/' : b.name);
    });
    stack_.push_back(std::move(level));
    return true;
  }

  std::vector<std::string> inputs_;
  size_t nextInput_ = 0;
  std::vector<Level> stack_;
  bool yielded_ = false;
  bool fromFolder_ = false;
};

}  // namespace

std::vector<ManifestEntry> readManifest(const std::string &path, const Options &base) {
  ManifestReader reader(path, base);
  std::vector<ManifestEntry> entries;
  for (ManifestEntry e; reader.next(e);) entries.push_back(e);
  return entries;
}

std::vector<std::string> expandInputs(const std::vector<std::string> &inputs) {
  Walker walker(inputs);
  std::vector<std::string> files;
  for (std::string file, error; walker.next(file, error);) {
    if (!error.empty()) throw inputError(file + ": " + error);
    files.push_back(file);
  }
  return files;
}

ManifestIndex::ManifestIndex(const std::string &manifest, const Options &base)
    : entries_(readManifest(manifest, base)) {
  for (const ManifestEntry &e : entries_) {
    byPath_.emplace(fs::path(e.path).lexically_normal().generic_string(), &e);
    byName_.emplace(fs::path(e.file).filename().string(), &e);
  }
}

const ManifestEntry *ManifestIndex::find(const std::string &file) const {
  const auto byPath = byPath_.find(fs::path(file).lexically_normal().generic_string());
  if (byPath != byPath_.end()) return byPath->second;
  const auto byName = byName_.find(fs::path(file).filename().string());
  return byName != byName_.end() ? byName->second : nullptr;
}

// The jobs of a bundle, one at a time: the manifest's entries as they are read, or the files of
// the inputs with their kind from --kind or from the manifest.
class JobSource {
 public:
  JobSource(const std::vector<std::string> &inputs, const Kind *kind, const Options &options,
            const std::string &manifest, bool guess = false, InputForm form = InputForm::Detect)
      : kind_(kind), guess_(guess), form_(form), options_(options), walker_(inputs) {
    if (manifest.empty()) return;
    manifestName_ = fs::path(manifest).filename().string();
    manifestPath_ = manifest;
    if (inputs.empty()) {
      reader_ = std::make_unique<ManifestReader>(manifest, options);
      return;
    }
    index_ = std::make_unique<ManifestIndex>(manifest, options);
  }

  // The next job; false at the end. Without `paths`, a manifest's jobs come without their files
  // (a pass that only counts and checks the lines).
  bool next(Job &job, bool paths = true) {
    if (reader_ != nullptr) {
      ManifestEntry e;
      if (!reader_->next(e, paths)) return false;
      job = Job{std::move(e.path), e.kind, std::move(e.options), ""};
      job.form = form_;
      return true;
    }
    std::string file, error;
    do {
      if (!walker_.next(file, error)) return false;
    } while (isManifest(file));
    job = Job{file, kind_, options_, error};
    job.fromFolder = walker_.fromFolder();
    job.form = form_;
    if (!error.empty()) {
      // A file or folder of the bundle that cannot be read: a fault of the input, not of usage.
      job.kind = nullptr;
      job.status = kExitInput;
      return true;
    }
    if (kind_ != nullptr) return true;
    // Without a manifest given, a folder's own MANIFEST names the kinds of the files it lists;
    // the others are guessed with --guess.
    const ManifestEntry *entry =
        manifestPath_.empty() && job.fromFolder ? folderEntry(file) : nullptr;
    if (entry != nullptr) {
      job.kind = entry->kind;
      job.options = entry->options;
      return true;
    }
    if (guess_) {
      job.guess = true;
      return true;
    }
    if (manifestPath_.empty()) {
      job.unlisted = job.fromFolder && hasOwnManifest(file);
      job.error = job.unlisted ? "no kind for this file: its folder's MANIFEST does not list it"
                               : "no kind for this file: give --kind, --guess or --manifest";
      return true;
    }
    entry = index_ != nullptr ? index_->find(file) : nullptr;
    if (entry == nullptr) {
      job.error = "no kind for this file: it is not in the manifest";
      return true;
    }
    job.kind = entry->kind;
    job.options = entry->options;
    return true;
  }

 private:
  // The manifest itself, when it lies in a folder of the bundle, is not one of its captures.
  bool isManifest(const std::string &file) const {
    std::error_code ec;
    return !manifestName_.empty() && fs::path(file).filename() == manifestName_ &&
           fs::equivalent(file, manifestPath_, ec);
  }

  // The entry of a file in the MANIFEST of its own folder, read once per folder; null when the
  // folder has none or it does not list the file.
  const ManifestEntry *folderEntry(const std::string &file) {
    const std::string folder = fs::path(file).parent_path().generic_string();
    auto it = folders_.find(folder);
    if (it == folders_.end()) {
      FolderManifest m;
      const std::string path = (fs::path(folder) / "MANIFEST").generic_string();
      std::error_code ec;
      if (fs::is_regular_file(path, ec)) {
        m.present = true;
        m.entries = readManifest(path, options_);
        for (const ManifestEntry &e : m.entries)
          m.byName.emplace(fs::path(e.path).lexically_normal().generic_string(), &e);
      }
      it = folders_.emplace(folder, std::move(m)).first;
    }
    const auto entry = it->second.byName.find(fs::path(file).lexically_normal().generic_string());
    return entry == it->second.byName.end() ? nullptr : entry->second;
  }

  const Kind *kind_;
  bool guess_;
  InputForm form_;
  Options options_;
  Walker walker_;
  std::string manifestName_, manifestPath_;
  std::unique_ptr<ManifestReader> reader_;
  std::unique_ptr<ManifestIndex> index_;
  // Whether the file's folder has a MANIFEST of its own (after folderEntry has read it).
  bool hasOwnManifest(const std::string &file) const {
    const auto it = folders_.find(fs::path(file).parent_path().generic_string());
    return it != folders_.end() && it->second.present;
  }

  struct FolderManifest {
    bool present = false;
    std::vector<ManifestEntry> entries;
    std::map<std::string, const ManifestEntry *> byName;  // by normalised path
  };
  std::map<std::string, FolderManifest> folders_;
};

std::vector<Job> planJobs(const std::vector<std::string> &inputs, const Kind *kind,
                          const Options &options, const std::string &manifest) {
  JobSource source(inputs, kind, options, manifest);
  std::vector<Job> jobs;
  for (Job job; source.next(job);) jobs.push_back(job);
  return jobs;
}

void writeAtomically(const std::string &path, const std::string &text) {
  tool_files::Output output(path, true);
  output.write(text);
  output.commit();
}

// ---- summary ----------------------------------------------------------------------------------

namespace {

// The summary names the first few of each list and counts the rest, so that it stays short and
// its memory flat however large the bundle.
constexpr size_t kListed = 20;

void note(std::vector<std::string> &list, std::string line) {
  if (list.size() < kListed) list.push_back(std::move(line));
}

void listLines(std::string &out, const std::vector<std::string> &list, uint64_t total) {
  for (const std::string &line : list) out += "  " + line + "\n";
  if (total > list.size()) out += "  ... and " + std::to_string(total - list.size()) + " more\n";
}

}  // namespace

void Tally::add(const Outcome &o) { add(o, findingsOf(o)); }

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
  for (const Finding &f : found) {
    const int s = static_cast<int>(f.severity) * kRanks + f.rank;
    ++findings[s];
    note(findingLines[s], o.file + ": " + (f.record.empty() ? "" : f.record + ": ") + f.text);
    if (f.severity == Severity::Element && f.record.rfind("fans[", 0) == 0) ++failedFans;
  }
  const std::string kind = o.kind.empty() ? "(unknown)" : o.kind;
  auto it =
      std::find_if(kinds.begin(), kinds.end(), [&](const KindCount &k) { return k.kind == kind; });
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
    bool allOnline = true;
    for (const Json &d : array.value("drives", Json::array())) {
      const std::string state = d.value("member_state_text", "");
      if (state != "online") allOnline = false;
      if (state == "failed") {
        ++failedDrives;
        note(failedDriveList, where + ": drive " + std::to_string(d.value("id", 0)));
      }
    }
    const std::string condition =
        array.contains("status") ? array["status"].value("condition", "") : "";
    if (condition != "OK" || !allOnline) {
      ++degradedArrays;
      note(degraded,
           where + ": " + (array.contains("status") ? array["status"].value("text", "") : ""));
    }
  }
}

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

// ---- the run ----------------------------------------------------------------------------------

namespace {

// What one capture adds to the output, made on the worker thread.
// What a chunk of consecutive captures adds to the output, made on a worker thread. The main
// thread takes whole chunks, so that neither side allocates or frees per capture for the other.
struct Piece {
  bool ready = false;
  std::string text;                   // what goes to the output for the chunk's captures
  std::vector<std::string> messages;  // the failures, for standard error
  std::vector<Outcome> kept;          // the outcomes, for the HTML page
  size_t count = 0;
  uint64_t bytes = 0;
  Tally tally;  // what the captures add to the summary
  // The documents written by the main thread as it decodes them again (Outcome::streamed): each
  // goes at its offset in `text`.
  struct Deferred {
    size_t at;
    Job job;
  };
  std::vector<Deferred> deferred;
};

// {"file": F, "kind": K, "result": "decoded", "problems": [...], "document": {...}} or, for a
// failure, "result": "failed" with the problems, the exit status and the error. The problems are
// the capture's findings, most severe first. Written piece by piece: the document is not copied.
// With `at`, the document is left out of the line and `at` set to where it goes.
std::string jsonLine(const Outcome &o, const std::vector<Finding> &found, size_t *at = nullptr) {
  std::string line = "{\"file\":" + jsonText(Json(tool_files::utf8(o.file))) +
                     ",\"kind\":" + (o.kind.empty() ? Json() : Json(o.kind)).dump();
  std::string problems = ",\"problems\":" + jsonText(problemsJson(found));
  if (!o.guess.is_null()) problems += ",\"guess\":" + jsonText(o.guess);
  if (o.decoded) {
    line += ",\"result\":\"decoded\"" + problems + ",\"document\":";
    if (at != nullptr) {
      *at = line.size();
      return line + "}\n";
    }
    return line + jsonText(o.doc) + "}\n";
  }
  return line + ",\"result\":\"failed\"" + problems + ",\"status\":" + std::to_string(o.status) +
         ",\"error\":" + jsonText(Json(tool_files::utf8(o.error))) + "}\n";
}

// Decodes a streamed outcome's capture again and writes its document into the output as it goes,
// as the bundle's whole-document writer would.
void writeStreamed(const Job &job, tool_files::Output &output, BatchForm form) {
  const Input input = readInput(job.file, job.form);
  DocumentStream stream(output, form == BatchForm::JsonLines   ? DocumentForm::JsonLine
                                : form == BatchForm::Documents ? DocumentForm::Indented
                                                               : DocumentForm::WholeText);
  const Json doc = decodeDocument(*job.kind, job.options, input.capture, tool_files::utf8(job.file),
                                  input.wasHex, &stream);
  if (!stream.begun) throw std::logic_error("a streamed capture decoded whole the second time");
  stream.finish(doc);
}

uint64_t fileSize(const std::string &file) {
  std::error_code ec;
  const auto size = file == "-" ? 0 : fs::file_size(file, ec);
  return ec ? 0 : static_cast<uint64_t>(size);
}

}  // namespace

int runBatch(const BatchRequest &request) {
  const bool keepDocs = request.form == BatchForm::Html;
  const bool toStdout = request.out.empty();
  // The summary goes where it does not spoil a machine-read output.
  const bool summaryOnly = request.summary && request.form == BatchForm::Text && toStdout;
  FILE *summaryStream = request.summary && toStdout && !summaryOnly ? stderr : stdout;

  // A first pass names every capture, so that a manifest with a bad line stops the run before it
  // writes anything, and gives the progress bar its totals.
  const bool measure = request.progress && tool_files::isTerminal(stderr);
  uint64_t totalFiles = 0, totalBytes = 0;
  {
    JobSource counter(request.inputs, request.kind, request.options, request.manifest,
                      request.guess, request.inputForm);
    for (Job job; counter.next(job, measure);) {
      ++totalFiles;
      if (measure) totalBytes += fileSize(job.file);
    }
  }
  if (totalFiles == 0) throw inputError("no capture to decode");
  // Opened before the work, so that an output that cannot be written is told at once; a file is
  // written as the captures decode, through its temporary.
  tool_files::Output output(request.out, true);
  Progress progress(measure, totalFiles, totalBytes);
  unsigned threads =
      request.threads != 0 ? request.threads : std::max(1u, std::thread::hardware_concurrency());
  threads = static_cast<unsigned>(std::min<uint64_t>(threads, totalFiles));

  // Workers take the captures a chunk at a time and hand back the chunk's output through a ring
  // of slots; the main thread writes the chunks in input order. The ring keeps memory flat
  // however long the bundle is.
  JobSource source(request.inputs, request.kind, request.options, request.manifest, request.guess,
                   request.inputForm);
  constexpr size_t kChunk = 32;
  const size_t window = std::max<size_t>(16, size_t{threads} * 4);  // chunks in flight
  std::vector<Piece> ring(window);
  std::mutex mutex;
  std::condition_variable forWorkers, forMain;
  size_t nextChunk = 0, emitted = 0;
  bool exhausted = false, mainWaiting = false;
  std::exception_ptr sourceError;

  // Nothing escapes a worker: a failure outside the captures' own (memory) goes to the main
  // thread with the chunk it was making, and ends the run there as one message.
  auto work = [&] {
    // Each worker opens and closes its captures in a file table of its own. The job source it
    // calls under the lock opens nothing that outlives the call (a folder is listed whole, a
    // manifest read through the stream opened before the workers started).
    tool_worker::ownFileTable();
    std::vector<Job> jobs;
    for (;;) {
      jobs.clear();
      size_t chunkIndex = 0;
      bool taken = false;
      try {
        {
          std::unique_lock<std::mutex> lock(mutex);
          forWorkers.wait(lock, [&] { return exhausted || nextChunk < emitted + window; });
          if (exhausted) return;
          try {
            for (Job job; jobs.size() < kChunk;) {
              if (!source.next(job)) {
                exhausted = true;
                break;
              }
              jobs.push_back(std::move(job));
            }
          } catch (...) {
            sourceError = std::current_exception();
            exhausted = true;
          }
          chunkIndex = nextChunk++;
          taken = true;
          if (exhausted) forWorkers.notify_all();
        }
        Piece piece;
        piece.count = jobs.size();
        for (const Job &job : jobs) {
          Outcome o = decodeJob(job, request.form != BatchForm::Html);
          if (measure) piece.bytes += fileSize(job.file);
          if (o.skipped) {  // counted in the summary, written nowhere else
            piece.tally.add(o);
            continue;
          }
          std::vector<Finding> found = findingsOf(o);
          std::string text;
          size_t at = 0;  // where a streamed document goes in `text`
          const bool streamed = o.decoded && o.streamed && !summaryOnly;
          try {
            if (request.form == BatchForm::JsonLines)
              text = jsonLine(o, found, streamed ? &at : nullptr);
            else if (o.decoded && request.form == BatchForm::Documents)
              text = streamed ? "" : jsonText(o.doc, 2) + "\n";
            else if (o.decoded && request.form == BatchForm::Text && !summaryOnly)
              text = streamed ? "" : renderText(o.doc);
          } catch (const std::exception &e) {
            // A document that cannot be written (a text that is no UTF-8) fails like a capture.
            o.decoded = false;
            o.status = kExitInput;
            o.error = std::string("cannot write the document: ") + e.what();
            o.doc = Json();
            found = findingsOf(o);
            text = request.form == BatchForm::JsonLines ? jsonLine(o, found) : "";
          }
          // Text documents stand apart by a blank line.
          if (request.form == BatchForm::Text && (!text.empty() || (streamed && o.decoded)) &&
              (chunkIndex > 0 || &job != &jobs.front()))
            piece.text += '\n';
          if (streamed && o.decoded) piece.deferred.push_back({piece.text.size() + at, job});
          piece.text += text;
          piece.tally.add(o, found);
          if (!o.decoded && request.form != BatchForm::JsonLines)
            piece.messages.push_back(
                "decod-dump: " + tool_files::printable(o.file + ": " + o.error) + "\n");
          if (keepDocs) piece.kept.push_back(std::move(o));
        }
        piece.ready = true;
        std::lock_guard<std::mutex> lock(mutex);
        ring[chunkIndex % window] = std::move(piece);
        if (mainWaiting) forMain.notify_one();
      } catch (...) {
        std::lock_guard<std::mutex> lock(mutex);
        if (!sourceError) sourceError = std::current_exception();
        exhausted = true;
        if (taken) {
          ring[chunkIndex % window] = Piece();
          ring[chunkIndex % window].ready = true;
        }
        forWorkers.notify_all();
        forMain.notify_one();
        return;
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);

  Tally tally;
  std::vector<Outcome> kept;
  std::exception_ptr writeError, streamError;
  for (size_t i = 0;; ++i) {
    Piece piece;
    {
      std::unique_lock<std::mutex> lock(mutex);
      mainWaiting = true;
      forMain.wait(lock, [&] { return ring[i % window].ready || (exhausted && i == nextChunk); });
      mainWaiting = false;
      if (!ring[i % window].ready) break;
      piece = std::move(ring[i % window]);
      ring[i % window] = Piece();
      emitted = i + 1;
      forWorkers.notify_one();
    }
    tally.merge(piece.tally);
    if (!piece.messages.empty()) {
      progress.clear();
      for (const std::string &m : piece.messages) std::fputs(m.c_str(), stderr);
    }
    for (Outcome &o : piece.kept) kept.push_back(std::move(o));
    // After a failed write the run goes on to its end (the workers stop at their next chunk
    // only), writing nothing more.
    try {
      if (writeError || streamError) piece.deferred.clear(), piece.text.clear();
      size_t from = 0;
      for (const Piece::Deferred &d : piece.deferred) {
        if (streamError) break;
        output.write(piece.text.data() + from, d.at - from);
        from = d.at;
        try {
          writeStreamed(d.job, output, request.form);
        } catch (const tool_files::WriteFailure &) {
          throw;
        } catch (...) {
          // The capture decoded on the worker: failing now, it changed under the run.
          streamError = std::current_exception();
        }
      }
      if (!writeError && !streamError)
        output.write(piece.text.data() + from, piece.text.size() - from);
    } catch (...) {
      writeError = std::current_exception();
    }
    progress.advance(piece.count, piece.bytes);
  }
  for (std::thread &t : pool) t.join();
  progress.finish();
  if (sourceError) std::rethrow_exception(sourceError);
  if (writeError) std::rethrow_exception(writeError);
  if (streamError) std::rethrow_exception(streamError);

  if (keepDocs) output.write(renderHtml(kept, "decod-dump report"));
  if (request.summary) {
    const std::string table = tally.render();
    if (summaryStream == stdout && toStdout) {
      output.write(table);
    } else if (std::fwrite(table.data(), 1, table.size(), summaryStream) != table.size() ||
               std::fflush(summaryStream) != 0) {
      throw tool_files::WriteFailure(std::string("cannot write the summary: ") +
                                     std::strerror(errno));
    }
  }
  output.commit();
  return tally.failed == 0 ? kExitDecoded : kExitInput;
}

}  // namespace dump
