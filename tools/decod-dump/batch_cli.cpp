// SPDX-License-Identifier: MIT
#include "batch_cli.hpp"

#include <algorithm>
#include <filesystem>

namespace dump {

// Binds the bundle options to a BatchOptions, decides whether a command line needs a bundle run,
// and turns the parsed values into the request runBatch carries out. addBatchOptions registers
// references to the fields, so the object must outlive the parse, and wanted and runBundle read it
// afterwards. --jobs or --no-progress alone does not make wanted true: one plain file with either
// keeps the one-file output.
bool BatchOptions::wanted(const std::vector<std::string> &files) const {
  if (jsonl || summary || html || !manifest.empty() || !out.empty() || files.size() != 1)
    return true;
  std::error_code ec;
  // With the error code, a path that cannot be examined counts as no folder instead of throwing.
  return files.front() != "-" && std::filesystem::is_directory(files.front(), ec);
}

// An empty list gives true, as all_of does, so a caller that needs at least one folder must check
// for that itself.
bool allFolders(const std::vector<std::string> &files) {
  std::error_code ec;
  return std::all_of(files.begin(), files.end(), [&](const std::string &f) {
    return f != "-" && std::filesystem::is_directory(f, ec);
  });
}

void addBatchOptions(CLI::App &app, BatchOptions &options) {
  // Listed apart in --help: they apply to several FILEs or a folder (a bundle).
  constexpr const char *kGroup = "Bundles (several FILEs or folders)";
  app.add_option("--manifest", options.manifest,
                 "Kind and options per file from a manifest (KIND<TAB>OPTIONS[<TAB>FILE] lines); "
                 "without FILEs, decode every file it lists")
      ->group(kGroup);
  auto *jsonl = app.add_flag("--jsonl", options.jsonl,
                             "Write one JSON document per capture per line, with its file name "
                             "and result, its findings in \"problems\"")
                    ->group(kGroup);
  auto *html = app.add_flag("--html", options.html,
                            "Write one self-contained HTML report of all the captures, "
                            "its findings first")
                   ->group(kGroup);
  // Giving both is a parse error, so runBundle never has to choose between them.
  jsonl->excludes(html);
  app.add_flag("--summary", options.summary,
               "Print the bundle's findings (most severe first) and a table at the end: captures "
               "per kind, failures, warnings, degraded arrays, failed drives")
      ->group(kGroup);
  // Left out, the field stays 0, which runBatch reads as the machine's core count; the range keeps
  // an explicit 0 from being given. Either way runBatch starts no more threads than there are
  // captures.
  app.add_option("-j,--jobs", options.threads,
                 "Decode on N threads (default: the machine's cores); output stays in input order")
      ->check(CLI::Range(1u, 1024u))
      ->group(kGroup);
  app.add_flag("--no-progress", options.noProgress,
               "No progress bar on standard error (it shows only on a terminal)")
      ->group(kGroup);
  app.add_option("--out", options.out,
                 "Write the output to this file, atomically (a temporary file renamed into place)")
      ->group(kGroup);
}

int runBundle(const BatchOptions &batch, const std::vector<std::string> &files, const Kind *kind,
              const Options &options, bool json, bool guess) {
  if (files.empty() && batch.manifest.empty())
    throw usageError("a FILE or folder to read is required");
  // A lone "-" passes, so standard input can still be read with --summary or --jsonl, but "-
  // a.bin" is refused.
  for (const std::string &f : files)
    if (f == "-" && files.size() != 1)
      throw usageError("- (standard input) cannot be part of a bundle");
  BatchRequest request;
  request.inputs = files;
  request.kind = kind;
  request.guess = guess;
  request.options = options;
  request.manifest = batch.manifest;
  // The first match wins: --html or --jsonl overrides `json`, and text is what remains when none
  // is set.
  request.form = batch.html    ? BatchForm::Html
                 : batch.jsonl ? BatchForm::JsonLines
                 : json        ? BatchForm::Documents
                               : BatchForm::Text;
  request.summary = batch.summary;
  request.threads = batch.threads;
  request.progress = !batch.noProgress;
  request.out = batch.out;
  request.inputForm = batch.inputForm;
  return runBatch(request);
}

}  // namespace dump
