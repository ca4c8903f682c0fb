// SPDX-License-Identifier: MIT
// Bundles: the list of captures, their kinds from --kind or a manifest, decoding on several
// threads with the results written in input order, and the summary of the bundle.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "input.hpp"
#include "render.hpp"
#include "report.hpp"

namespace fs = std::filesystem;

namespace dump {

namespace {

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

std::vector<std::string> splitWords(const std::string &text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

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

Outcome decodeJob(const Job &job) {
  Outcome out;
  out.file = job.file;
  out.kind = job.kind != nullptr ? job.kind->name : "";
  if (job.kind == nullptr) {
    out.status = kExitUsage;
    out.error = job.error;
    return out;
  }
  try {
    Input input = readInput(job.file, InputForm::Detect);
    out.doc = decodeDocument(*job.kind, job.options, input.capture, job.file, input.wasHex);
    out.decoded = true;
  } catch (const ToolError &e) {
    out.status = e.status();
    out.error = e.what();
  } catch (const std::exception &e) {
    out.status = kExitInput;
    out.error = e.what();
  }
  return out;
}

std::vector<ManifestEntry> readManifest(const std::string &path, const Options &base) {
  std::ifstream in(path);
  if (!in) throw usageError("cannot read the manifest " + path);
  const std::string folder = fs::path(path).parent_path().string();
  std::vector<ManifestEntry> entries;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
    std::vector<std::string> fields;
    for (size_t at = 0;;) {
      const size_t tab = line.find('\t', at);
      fields.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
    const std::string where = path + " line " + std::to_string(number) + ": ";
    ManifestEntry e;
    e.kind = findKind(fields[0]);
    if (e.kind == nullptr) throw usageError(where + "unknown kind '" + fields[0] + "'");
    int statsType = 0;
    std::string counts;
    e.options = base;
    const std::vector<std::string> words =
        fields.size() > 1 ? splitWords(fields[1]) : std::vector<std::string>{};
    for (size_t i = 0; i < words.size(); ++i) {
      if (i + 1 >= words.size())
        throw usageError(where + "option '" + words[i] + "' needs a value");
      const std::string &value = words[i + 1];
      if (words[i] == "--stats-type" && value.size() == 1 && value[0] >= '1' && value[0] <= '5')
        statsType = value[0] - '0';
      else if (words[i] == "--counts")
        counts = value;
      else
        throw usageError(where + "option '" + words[i] + " " + value +
                         "' is not one a manifest takes");
      ++i;
    }
    try {
      applyKindOptions(*e.kind, statsType, counts, e.options);
    } catch (const ToolError &err) {
      throw usageError(where + err.what());
    }
    e.file = fields.size() > 2 && !fields[2].empty() ? fields[2] : fields[0] + ".bin";
    e.path = folder.empty() ? e.file : (fs::path(folder) / e.file).string();
    entries.push_back(std::move(e));
  }
  return entries;
}

std::vector<std::string> expandInputs(const std::vector<std::string> &inputs) {
  std::vector<std::string> files;
  for (const std::string &input : inputs) {
    std::error_code ec;
    if (input != "-" && fs::is_directory(input, ec)) {
      std::vector<std::string> found;
      for (fs::recursive_directory_iterator it(input, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) found.push_back(it->path().lexically_normal().string());
      if (ec) throw inputError(input + ": cannot read the folder: " + ec.message());
      if (found.empty()) throw inputError(input + ": the folder holds no file");
      std::sort(found.begin(), found.end());
      files.insert(files.end(), found.begin(), found.end());
    } else {
      files.push_back(input);
    }
  }
  return files;
}

std::vector<Job> planJobs(const std::vector<std::string> &inputs, const Kind *kind,
                          const Options &options, const std::vector<ManifestEntry> *manifest) {
  std::vector<Job> jobs;
  if (manifest != nullptr && inputs.empty()) {
    for (const ManifestEntry &e : *manifest) jobs.push_back(Job{e.path, e.kind, e.options, ""});
    return jobs;
  }
  // A file is looked up in the manifest by its path, then by its name alone.
  std::map<std::string, const ManifestEntry *> byPath, byName;
  if (manifest != nullptr)
    for (const ManifestEntry &e : *manifest) {
      byPath.emplace(fs::path(e.path).lexically_normal().string(), &e);
      byName.emplace(fs::path(e.file).filename().string(), &e);
    }
  for (const std::string &file : expandInputs(inputs)) {
    Job job{file, kind, options, ""};
    if (kind == nullptr) {
      auto it = byPath.find(fs::path(file).lexically_normal().string());
      if (it == byPath.end()) it = byName.find(fs::path(file).filename().string());
      if (it != byPath.end() && it != byName.end()) {
        job.kind = it->second->kind;
        job.options = it->second->options;
      } else {
        job.error = "no kind for this file: it is not in the manifest";
      }
    }
    jobs.push_back(std::move(job));
  }
  return jobs;
}

void writeAtomically(const std::string &path, const std::string &text) {
  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) throw inputError(path + ": cannot create a temporary file beside it");
  // The file gets the mode a new file would get, or keeps the one it had.
  struct stat st {};
  mode_t mode = 0;
  if (::stat(path.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const bool written = done == text.size() && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    throw inputError(path + ": cannot write the output");
  }
}

// ---- summary ----------------------------------------------------------------------------------

void Tally::add(const Outcome &o) {
  const std::string kind = o.kind.empty() ? "(unknown)" : o.kind;
  auto it =
      std::find_if(kinds.begin(), kinds.end(), [&](const KindCount &k) { return k.kind == kind; });
  if (it == kinds.end()) it = kinds.insert(kinds.end(), KindCount{kind, 0, 0});
  ++it->captures;
  ++captures;
  if (!o.decoded) {
    ++it->failed;
    ++failed;
    failures.push_back(o.file + ": " + o.error);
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
        failedDriveList.push_back(where + ": drive " + std::to_string(d.value("id", 0)));
      }
    }
    const std::string condition =
        array.contains("status") ? array["status"].value("condition", "") : "";
    if (condition != "OK" || !allOnline) {
      ++degradedArrays;
      degraded.push_back(where + ": " +
                         (array.contains("status") ? array["status"].value("text", "") : ""));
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
  captures += other.captures;
  failed += other.failed;
  warnings += other.warnings;
  degradedArrays += other.degradedArrays;
  failedDrives += other.failedDrives;
  failures.insert(failures.end(), other.failures.begin(), other.failures.end());
  degraded.insert(degraded.end(), other.degraded.begin(), other.degraded.end());
  failedDriveList.insert(failedDriveList.end(), other.failedDriveList.begin(),
                         other.failedDriveList.end());
}

std::string Tally::render() const {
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
  row("decoded:", captures - failed);
  row("failures:", failed);
  for (const std::string &f : failures) out += "  " + f + "\n";
  row("warnings:", warnings);
  row("degraded arrays:", degradedArrays);
  for (const std::string &d : degraded) out += "  " + d + "\n";
  row("failed drives:", failedDrives);
  for (const std::string &d : failedDriveList) out += "  " + d + "\n";
  return out;
}

// ---- the run ----------------------------------------------------------------------------------

namespace {

// What one capture adds to the output, made on the worker thread.
struct Piece {
  bool ready = false;
  Outcome outcome;
  std::string text;  // what goes to the output for it
  uint64_t bytes = 0;
  Tally tally;  // what the capture adds to the summary
};

std::string jsonLine(const Outcome &o) {
  Json line;
  line["file"] = o.file;
  line["kind"] = o.kind.empty() ? Json() : Json(o.kind);
  line["result"] = o.decoded ? "decoded" : "failed";
  if (o.decoded) {
    line["document"] = o.doc;
  } else {
    line["status"] = o.status;
    line["error"] = o.error;
  }
  return line.dump() + "\n";
}

uint64_t fileSize(const std::string &file) {
  std::error_code ec;
  const auto size = file == "-" ? 0 : fs::file_size(file, ec);
  return ec ? 0 : static_cast<uint64_t>(size);
}

}  // namespace

int runBatch(const BatchRequest &request) {
  const std::vector<Job> &jobs = request.jobs;
  const size_t n = jobs.size();
  unsigned threads =
      request.threads != 0 ? request.threads : std::max(1u, std::thread::hardware_concurrency());
  if (threads > n) threads = static_cast<unsigned>(std::max<size_t>(n, 1));
  const bool keepDocs = request.form == BatchForm::Html;
  const bool toStdout = request.out.empty();
  // The summary goes where it does not spoil a machine-read output.
  const bool summaryOnly = request.summary && request.form == BatchForm::Text && toStdout;
  FILE *summaryStream = request.summary && toStdout && !summaryOnly ? stderr : stdout;

  uint64_t totalBytes = 0;
  for (const Job &j : jobs) totalBytes += fileSize(j.file);
  Progress progress(request.progress, n, totalBytes);

  // A window of results in flight keeps memory flat however long the bundle is.
  const size_t window = std::max<size_t>(64, size_t{threads} * 16);
  std::vector<Piece> ring(window);
  std::mutex mutex;
  std::condition_variable changed;
  size_t next = 0, emitted = 0;

  auto work = [&] {
    for (;;) {
      size_t index;
      {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return next >= n || next < emitted + window; });
        if (next >= n) return;
        index = next++;
      }
      Piece piece;
      piece.outcome = decodeJob(jobs[index]);
      piece.bytes = fileSize(jobs[index].file);
      const Outcome &o = piece.outcome;
      if (request.form == BatchForm::JsonLines) {
        piece.text = jsonLine(o);
      } else if (o.decoded && request.form == BatchForm::Documents) {
        piece.text = o.doc.dump(2) + "\n";
      } else if (o.decoded && request.form == BatchForm::Text && !summaryOnly) {
        piece.text = renderText(o.doc);
      }
      piece.tally.add(o);
      if (!keepDocs) piece.outcome.doc = Json();
      std::lock_guard<std::mutex> lock(mutex);
      piece.ready = true;
      ring[index % window] = std::move(piece);
      changed.notify_all();
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);

  Tally tally;
  std::string collected;  // the output when it goes to a file
  std::vector<Outcome> kept;
  bool writeFailed = false;
  for (size_t i = 0; i < n; ++i) {
    Piece piece;
    {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [&] { return ring[i % window].ready; });
      piece = std::move(ring[i % window]);
      ring[i % window] = Piece();
      ++emitted;
      changed.notify_all();
    }
    const Outcome &o = piece.outcome;
    tally.merge(piece.tally);
    if (!o.decoded && request.form != BatchForm::JsonLines) {
      progress.clear();
      std::fprintf(stderr, "decod-dump: %s: %s\n", o.file.c_str(), o.error.c_str());
    }
    if (request.form == BatchForm::Text && !piece.text.empty() && i > 0) piece.text.insert(0, "\n");
    if (keepDocs) kept.push_back(std::move(piece.outcome));
    if (!toStdout) {
      collected += piece.text;
    } else if (!piece.text.empty() &&
               std::fwrite(piece.text.data(), 1, piece.text.size(), stdout) != piece.text.size()) {
      writeFailed = true;
    }
    progress.advance(piece.bytes);
  }
  for (std::thread &t : pool) t.join();
  progress.finish();

  if (keepDocs) {
    const std::string page = renderHtml(kept, "decod-dump report");
    if (toStdout)
      writeFailed |= std::fwrite(page.data(), 1, page.size(), stdout) != page.size();
    else
      collected = page;
  }
  if (!toStdout) writeAtomically(request.out, collected);
  if (request.summary) {
    const std::string table = tally.render();
    std::fwrite(table.data(), 1, table.size(), summaryStream);
  }
  if (std::fflush(stdout) != 0 || writeFailed) throw inputError("cannot write the output");
  return tally.failed == 0 ? kExitDecoded : kExitInput;
}

}  // namespace dump
