// SPDX-License-Identifier: MIT
// Every sample read as every kind, in one process. A sample read as its own kind must decode
// without a warning; read as another kind it must fail or warn, except for the pairs listed in
// the expected file, whose layouts cannot tell them apart. The list is compared both ways: a
// pair that starts to pass unnoticed fails the test, and so does a listed pair that now warns
// (the list must then shrink, deliberately).
//
//   decod_dump_cross_kinds SAMPLES_DIR EXPECTED_PAIRS
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "input.hpp"
#include "kinds.hpp"
#include "manifest_options.hpp"

namespace {

struct Sample {
  std::string kind;
  std::string options;
};

// "clean", "warned: FIRST WARNING" or "failed: MESSAGE".
std::string readAs(const dump::Kind &kind, const dump::Options &options,
                   const std::vector<uint8_t> &bytes) {
  try {
    const dump::Input input = dump::inputFromBytes(bytes, dump::InputForm::Binary);
    const dump::Json doc = dump::decodeDocument(kind, options, input.capture, "", false);
    if (doc["warnings"].empty()) return "clean";
    return "warned: " + doc["warnings"][0].get<std::string>();
  } catch (const dump::ToolError &e) {
    return std::string("failed: ") + e.what();
  }
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: decod_dump_cross_kinds SAMPLES_DIR EXPECTED_PAIRS\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::vector<Sample> samples;
  std::ifstream manifest(dir + "/MANIFEST");
  for (std::string line; std::getline(manifest, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    samples.push_back({line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1)});
  }
  std::set<std::string> expected;
  std::ifstream list(argv[2]);
  for (std::string line; std::getline(list, line);)
    if (!line.empty() && line[0] != '#') expected.insert(line);
  if (samples.empty() || expected.empty()) {
    std::fprintf(stderr, "no samples or no expected pairs read\n");
    return 1;
  }

  int failures = 0;
  std::set<std::string> silent;
  for (const Sample &sample : samples) {
    std::ifstream file(dir + "/" + sample.kind + ".bin", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                     std::istreambuf_iterator<char>()};
    for (const Sample &as : samples) {
      const dump::Kind *kind = dump::findKind(as.kind);
      if (kind == nullptr) {
        std::fprintf(stderr, "FAIL unknown kind %s\n", as.kind.c_str());
        ++failures;
        continue;
      }
      const std::string outcome = readAs(*kind, manifestOptions(as.options), bytes);
      if (as.kind == sample.kind) {
        if (outcome != "clean") {
          std::fprintf(stderr, "FAIL %s read as its own kind: %s\n", sample.kind.c_str(),
                       outcome.c_str());
          ++failures;
        }
      } else if (outcome == "clean") {
        silent.insert(sample.kind + " as " + as.kind);
      }
    }
  }
  for (const std::string &pair : silent)
    if (expected.count(pair) == 0) {
      std::fprintf(stderr, "FAIL %s decodes without a warning (not a listed pair)\n", pair.c_str());
      ++failures;
    }
  for (const std::string &pair : expected)
    if (silent.count(pair) == 0) {
      std::fprintf(stderr, "FAIL %s is listed but now fails or warns: drop it from the list\n",
                   pair.c_str());
      ++failures;
    }
  std::printf("%zu samples, each read as %zu kinds: %zu pairs cannot be told apart\n",
              samples.size(), samples.size(), silent.size());
  return failures == 0 ? 0 : 1;
}
