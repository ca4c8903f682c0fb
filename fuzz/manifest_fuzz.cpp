// SPDX-License-Identifier: MIT
// decod-dump's MANIFEST reader: any text, as a bundle's MANIFEST, is either refused with a usage
// error naming its line, or read into entries that each name a kind and a file, all of which the
// lookup a bundle run and diff use finds again by the path they were given; the streaming reader
// of a bundle run gives the same entries in the same order.
//
// Input: the MANIFEST's bytes.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_support.hpp"
#include "report.hpp"

namespace {

// The MANIFEST lives in a folder of this process's own, made for each input and removed after
// it (libFuzzer may end the process without running exit handlers).
struct Folder {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("decod_manifest_fuzz_" + std::to_string(::getpid()));
  Folder() { std::filesystem::create_directories(path); }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const Folder folder;
  const std::string path = (folder.path / "MANIFEST").string();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
  }
  const dump::Options base;
  std::vector<dump::ManifestEntry> entries;
  try {
    entries = dump::readManifest(path, base);
  } catch (const dump::ToolError &e) {
    FUZZ_CHECK(e.status() == dump::kExitUsage);
    FUZZ_CHECK(std::string(e.what()).find(path) != std::string::npos);
    return 0;
  }
  const dump::ManifestIndex index(path, base);
  for (const dump::ManifestEntry &e : entries) {
    FUZZ_CHECK(e.kind != nullptr);
    FUZZ_CHECK(!e.file.empty() && !e.path.empty());
    const dump::ManifestEntry *found = index.find(e.path);
    FUZZ_CHECK(found != nullptr);
    FUZZ_CHECK(std::filesystem::path(found->path).lexically_normal() ==
               std::filesystem::path(e.path).lexically_normal());
  }
  const std::vector<dump::Job> jobs = dump::planJobs({}, nullptr, base, path);
  FUZZ_CHECK(jobs.size() == entries.size());
  for (size_t i = 0; i < jobs.size(); ++i) {
    FUZZ_CHECK(jobs[i].file == entries[i].path);
    FUZZ_CHECK(jobs[i].kind == entries[i].kind);
  }
  return 0;
}
