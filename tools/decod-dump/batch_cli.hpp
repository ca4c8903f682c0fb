// SPDX-License-Identifier: MIT
// The command-line options of bundle runs, shared by the main command line.
#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "input.hpp"
#include "report.hpp"

namespace dump {

struct BatchOptions {
  std::string manifest;
  std::string out;
  bool jsonl = false;
  bool summary = false;
  bool html = false;
  bool noProgress = false;
  unsigned threads = 0;
  InputForm inputForm = InputForm::Detect;  // --in-hex, --in-binary

  // True when the command line asks for a bundle run rather than the one-file output.
  bool wanted(const std::vector<std::string> &files) const;
};

void addBatchOptions(CLI::App &app, BatchOptions &options);

// True when every one of `files` is a folder.
bool allFolders(const std::vector<std::string> &files);

// Runs the bundle of `files` (or of the manifest) with the kind given (null: from the manifest,
// or with `guess` the first kind --guess finds for each file).
int runBundle(const BatchOptions &batch, const std::vector<std::string> &files, const Kind *kind,
              const Options &options, bool json, bool guess = false);

}  // namespace dump
