// SPDX-License-Identifier: MIT
// A manifest read one entry at a time, for a run that takes its captures as it reads them
// (readManifest and ManifestIndex, report.hpp, read it whole).
#pragma once

#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "report.hpp"

namespace dump {

// A manifest line's kind and options, checked: the same pair on many lines is read once.
using KindOptions = std::pair<const Kind *, Options>;

// Reads a manifest one entry at a time.
class ManifestReader {
 public:
  ManifestReader(const std::string &path, const Options &base);

  // The next entry; false at the end. Throws a usage error for a line that is no entry. Without
  // `paths`, the entry's file and path are left as they were (a pass that only counts).
  bool next(ManifestEntry &e, bool paths = true);

 private:
  std::ifstream in_;
  std::string path_, folder_;
  Options base_;
  int number_ = 0;
  std::string line_;
  std::map<std::string, KindOptions, std::less<>> seen_;
};

}  // namespace dump
