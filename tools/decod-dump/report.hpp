// SPDX-License-Identifier: MIT
// Bundles of captures: many files and folders decoded at once on several threads, written as text,
// JSON Lines or one HTML page, with a summary and a progress bar; and the differences between two
// captures or two bundles. Everything here works from the documents the kinds' decoders produce.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dump.hpp"
#include "input.hpp"
#include "kinds.hpp"
#include "output.hpp"

namespace dump {

// Exit status of a diff: 0 no difference, 1 differences, 2 usage, 3 a capture cannot be decoded.
constexpr int kExitChanged = 1;
constexpr int kExitUndecodable = 3;

// "F,P,L,T,V", the element counts record of an enclosure status buffer, into `options`; false
// when the text is not five numbers 0..255 separated by commas.
bool parseCounts(const std::string &text, Options &options);

// The kind-dependent options as typed (--stats-type, --counts), checked against the kind and
// added to `options`. Throws a usage error for an option the kind does not take or lacks.
void applyKindOptions(const Kind &kind, int statsType, const std::string &counts, Options &options);

// One capture to decode: its file and how to read it.
struct Job {
  std::string file;
  const Kind *kind = nullptr;  // null: no kind known for the file (error names why)
  Options options;
  std::string error;
  bool guess = false;       // the kind is the first that --guess finds for the capture
  int status = kExitUsage;  // the exit status of `error`
  InputForm form = InputForm::Detect;
  // Found in a folder (not named on the command line): a text file that is no hex dump, or a
  // MANIFEST, is skipped as no capture rather than failed.
  bool fromFolder = false;
  // In a folder whose own MANIFEST, the list of its captures, does not name it (no kind given
  // otherwise): skipped as outside the bundle, by name in the summary, rather than failed.
  bool unlisted = false;
};

// What decoding one capture gave.
struct Outcome {
  std::string file;
  std::string kind;  // empty when unknown
  bool decoded = false;
  int status = 0;        // the exit status of the failure
  std::string error;     // why it failed
  Json doc;              // the document, when decoded
  bool skipped = false;  // a file of a folder that is no capture: neither decoded nor failed
  bool unlisted = false;  // skipped as a capture its folder's MANIFEST does not name (Job)
  // With --guess: {"kind", "confidence": "name" | "content" | "tie", "tied": [...]}, else null.
  Json guess;
  // The document's long list (events, progress records, entries...) was only noted, a
  // placeholder left in its place: the output decodes the capture again, writing the list as it
  // goes. `streamedSize` is how many records the list had.
  bool streamed = false;
  uint64_t streamedSize = 0;
};

// Reads and decodes one job. Never throws for a bad capture: the outcome says what went wrong.
// With `streamLong`, a capture of kStreamFrom payload bytes or more whose kind streams its long
// list keeps no more of the list than the plausibility checks need (Outcome::streamed).
constexpr uint32_t kStreamFrom = 1u << 20;
Outcome decodeJob(const Job &job, bool streamLong = false);

// The kind and options per file of a manifest: lines "KIND<TAB>OPTIONS[<TAB>FILE]"; FILE,
// relative to the manifest's folder, defaults to KIND.bin; blank lines and # comments are skipped.
struct ManifestEntry {
  std::string file;  // as written (relative to the manifest's folder)
  std::string path;  // the manifest's folder joined with file
  const Kind *kind = nullptr;
  Options options;
};
std::vector<ManifestEntry> readManifest(const std::string &path, const Options &base);

// Files and folders (recursing, in name order) to the list of capture files.
std::vector<std::string> expandInputs(const std::vector<std::string> &inputs);

// The jobs for the inputs: each file's kind from --kind (kind != null) or from the manifest (a
// path; empty for none). With a manifest and no inputs, every manifest entry. A bundle run reads
// the same jobs one at a time instead.
std::vector<Job> planJobs(const std::vector<std::string> &inputs, const Kind *kind,
                          const Options &options, const std::string &manifest);

// A manifest read once, for looking its files up: by path, then by name alone.
class ManifestIndex {
 public:
  ManifestIndex(const std::string &manifest, const Options &base);
  const ManifestEntry *find(const std::string &file) const;

 private:
  std::vector<ManifestEntry> entries_;
  std::map<std::string, const ManifestEntry *> byPath_, byName_;
};

enum class BatchForm { Text, Documents, JsonLines, Html };

struct BatchRequest {
  std::vector<std::string> inputs;  // files and folders; empty: the manifest's entries
  const Kind *kind = nullptr;       // null: each file's kind from the manifest or from --guess
  bool guess = false;               // each file's kind: the first that --guess finds
  Options options;
  std::string manifest;
  BatchForm form = BatchForm::Text;
  bool summary = false;
  unsigned threads = 0;  // 0: the machine's cores
  bool progress = true;  // when standard error is a terminal
  std::string out;       // empty: standard output
  InputForm inputForm = InputForm::Detect;
};

// Decodes every job in input order and writes the result; returns the exit status (0 when every
// capture decoded, 1 when one or more failed).
int runBatch(const BatchRequest &request);

// Writes `text` to `path` through a temporary file in the same folder renamed into place (see
// tool_files::Output); throws tool_files::WriteFailure.
void writeAtomically(const std::string &path, const std::string &text);

// ---- summary --------------------------------------------------------------------------------

struct Finding;  // findings.hpp

// The counts a bundle summary shows, added up capture by capture.
struct Tally {
  struct KindCount {
    std::string kind;
    uint64_t captures = 0, failed = 0;
  };
  std::vector<KindCount> kinds;  // in order of first appearance
  uint64_t captures = 0, failed = 0, warnings = 0, degradedArrays = 0, failedDrives = 0;
  uint64_t skipped = 0;               // files of folders that are no capture
  uint64_t unlisted = 0;              // captures their folder's MANIFEST does not name
  std::vector<std::string> unlistedList;
  std::vector<std::string> failures;  // "FILE: why"
  std::vector<std::string> degraded;  // "FILE: array N: status"
  std::vector<std::string> failedDriveList;
  // The findings of the captures, by severity and rank within it (findings.hpp): how many, and
  // the first few as "FILE: RECORD: text".
  static constexpr int kBuckets = 18;
  uint64_t findings[kBuckets] = {};
  std::vector<std::string> findingLines[kBuckets];
  uint64_t failedFans = 0;

  void add(const Outcome &outcome);
  // The same with the capture's findings already made (findings.hpp).
  void add(const Outcome &outcome, const std::vector<Finding> &findings);
  void merge(const Tally &other);
  std::string render() const;          // the findings, then the table
  std::string renderFindings() const;  // the findings alone, most severe first
  std::string renderTable() const;     // the table alone
};

// ---- HTML -----------------------------------------------------------------------------------

// The HTML page of a bundle, made without holding its documents. The page opens with what only
// the whole bundle knows (the findings, most severe first; the summary; the contents), so it is
// made in two passes: note() takes each capture's findings as the bundle decodes, and write()
// lays out the head of the page, then decodes each capture again and writes its section before
// it reads the next. A capture whose long list streams (Outcome::streamed) is decoded once more
// for its events time line and once for its table, its records written as they come. The lines
// of the findings and contents wait in temporary files past 64 KiB, so that memory stays flat
// however long the bundle; where no temporary file can be made they stay in memory.
class HtmlReport {
 public:
  // What the page keeps of a capture from the first pass.
  struct Entry {
    std::string file, kind;
    bool decoded = false;
    std::vector<Finding> findings;  // most severe first (findingsOf)
    // The outcome itself, for a capture that cannot be read twice (standard input, a pipe): its
    // section is made when it is noted and waits for the second pass.
    std::unique_ptr<Outcome> whole;
  };
  static Entry entryOf(const Job &job, Outcome &&outcome, std::vector<Finding> findings);

  // Each capture in input order, the files skipped as no capture left out.
  void note(const Entry &entry);
  // Writes the page. `bundle` is the run's summary; `next` gives the same jobs again, in the same
  // order. A capture that decodes otherwise than in the first pass (changed under the run) ends
  // the run with an input error.
  void write(tool_files::Output &output, const Tally &bundle,
             const std::function<bool(Job &)> &next);

 private:
  // Lines of text in order, kept in a temporary file once they pass 64 KiB.
  class Spool {
   public:
    Spool() = default;
    Spool(const Spool &) = delete;
    Spool &operator=(const Spool &) = delete;
    ~Spool();
    void add(const std::string &text);
    void copyTo(tool_files::Output &output);

   private:
    std::string buffer_;
    std::FILE *file_ = nullptr;
    bool unspooled_ = false;
  };

  Spool findings_[Tally::kBuckets];  // by severity and rank, as Tally counts them
  Spool contents_;
  uint64_t found_ = 0;
  std::vector<bool> decoded_;  // per capture, to see that the second pass reads the same
  std::deque<std::pair<std::string, std::unique_ptr<Spool>>> held_;  // Entry::whole's sections
};

// One section of the page (used by the diff page too): HTML-escaped text.
std::string htmlEscape(const std::string &text);
std::string htmlPage(const std::string &title, const std::string &body);

// ---- progress -------------------------------------------------------------------------------

// A one-line progress bar on standard error, redrawn at most ten times a second; silent unless
// enabled and standard error is a terminal.
class Progress {
 public:
  Progress(bool enabled, uint64_t files, uint64_t bytes);
  ~Progress();
  void advance(uint64_t files, uint64_t bytes);
  void clear();  // empties the line, for a message to stand there; the next advance redraws
  void finish();

 private:
  void draw(bool last);
  bool on_;
  uint64_t files_, bytes_, doneFiles_ = 0, doneBytes_ = 0;
  double start_, lastDraw_ = 0;
};

// ---- diff -----------------------------------------------------------------------------------

// decod-dump diff OLD NEW [options]: argv[0] is "diff". Returns the exit status.
int runDiff(int argc, char **argv);

}  // namespace dump
