// SPDX-License-Identifier: MIT
// decod-pack: makes an API buffer from a JSON document in the layout decod-dump --json writes.
//
//   decod-pack --kind KIND [--out FILE [--force]] [--hex] [--keep-inconsistent] [INPUT.json|-]
//   decod-pack --kind KIND --check [INPUT.json|-]
//
// Exit status: 0 packed (or, with --check, valid), 1 the document cannot be read or packed (or
// FILE cannot be written), 2 usage, 3 with --check: packs, but describes an impossible
// configuration.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>

#include <CLI/CLI.hpp>

#include "config_checks.hpp"
#include "files.hpp"
#include "pack.hpp"

namespace {

constexpr const char *kVersion = "1.1.0";
constexpr int kExitPacked = 0, kExitInput = 1, kExitUsage = 2, kExitWarnings = 3;

struct Failure {
  int status;
  std::string what;
};

std::string readText(const std::string &path) {
  if (path == "-") {
    return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  }
  FILE *f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) throw Failure{kExitInput, path + ": cannot open: " + std::strerror(errno)};
  std::string text;
  char chunk[65536];
  size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, n);
  const bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) throw Failure{kExitInput, path + ": cannot read"};
  return text;
}

// Writes `data` to `path` through a temporary file in the same folder, renamed into place, so
// that no reader ever sees part of it. Without `force` an existing file is left alone.
void writeAtomically(const std::string &path, const std::string &data, bool force) {
  // The path as the platform reads it: C:\out\a.bin is a folder and a name on Windows.
  const std::filesystem::path target(path);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  std::FILE *file = tool_files::createUnique(temp);
  if (file == nullptr)
    throw Failure{kExitInput,
                  path + ": cannot create a temporary file beside it: " + std::strerror(errno)};
  const bool written =
      std::fwrite(data.data(), 1, data.size(), file) == data.size() && tool_files::syncToDisk(file);
  const int saved = errno;
  tool_files::takeModeOf(file, path);
  if (std::fclose(file) != 0 || !written) {
    std::remove(temp.c_str());
    throw Failure{kExitInput, path + ": cannot write: " + std::strerror(saved)};
  }
  if (!tool_files::placeFile(temp, path, force)) {
    const int placed = errno;
    std::remove(temp.c_str());
    if (placed == EEXIST) throw Failure{kExitInput, path + ": exists (--force replaces it)"};
    throw Failure{kExitInput, path + ": cannot write: " + std::strerror(placed)};
  }
}

int run(int argc, char **argv) {
  CLI::App app{
      "Makes an API buffer from a JSON document in the layout that decod-dump --json writes for\n"
      "the kind. What the document leaves out (offsets, lengths, counts, the payload length, the\n"
      "buffer size) follows from the records it gives; a record's \"hex\" bytes lie under its\n"
      "fields.\n\n"
      "With --check nothing is written: the document is packed in memory and its configuration\n"
      "checked (overlapping extents, sizes past a drive, duplicate IDs ...).\n\n"
      "Exit status: 0 packed (--check: valid), 1 the document cannot be read or packed, 2 usage,\n"
      "3 --check: the document packs but raises warnings.\n\n"
      "Examples:\n"
      "  decod-pack --kind da-config --out array.bin array.json\n"
      "  decod-dump --kind spares --json --hex spares.bin | decod-pack --kind spares --hex -\n"
      "  decod-pack --kind ld-info --keep-inconsistent --out lying.bin lying.json\n"
      "  decod-pack --kind da-config --check faked.json",
      "decod-pack"};
  // Options are spelled the same everywhere: on Windows a FILE such as /tmp/x.json is a file,
  // not a "/x" option.
  app.allow_windows_style_options(false);
  app.set_version_flag("--version", kVersion);
  std::string kind, input = "-", out;
  bool hex = false, force = false, keep = false, list = false, check = false;
  app.add_flag("--list-kinds", list, "List the buffer kinds, one a line, and exit");
  auto *kindOption = app.add_option("-k,--kind", kind, "Kind of API buffer to make");
  app.add_option("input", input, "JSON document to pack; - (the default) reads standard input");
  app.add_option("-o,--out", out,
                 "Write the buffer to FILE (atomically) instead of standard output");
  app.add_flag("--force", force, "With --out, replace an existing FILE");
  app.add_flag("--hex", hex, "Write the buffer as a hexdump -C style dump instead of bytes");
  app.add_flag("--keep-inconsistent", keep,
               "Write lengths, counts and offsets as given even where they contradict the records");
  app.add_flag("--check", check,
               "Validate the document (schema, packing and configuration checks) and write "
               "nothing; warnings go to standard error");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp &) {
    std::cout << app.help();
    return kExitPacked;
  } catch (const CLI::CallForVersion &) {
    std::cout << "decod-pack " << kVersion << "\n";
    return kExitPacked;
  } catch (const CLI::ParseError &e) {
    std::string what = e.what();
    while (!what.empty() && what.back() == '\n') what.pop_back();
    throw Failure{kExitUsage, what};
  }
  if (list) {
    for (const std::string &name : pack::kindNames()) std::printf("%s\n", name.c_str());
    return kExitPacked;
  }
  if (kindOption->count() == 0) throw Failure{kExitUsage, "--kind is required (see --list-kinds)"};
  if (!pack::knownKind(kind))
    throw Failure{kExitUsage, "unknown kind '" + kind + "' (see --list-kinds)"};
  if (force && out.empty()) throw Failure{kExitUsage, "--force applies to --out only"};
  if (check && (!out.empty() || hex))
    throw Failure{kExitUsage, "--check writes nothing: give no --out or --hex"};

  const std::string shown = input == "-" ? "standard input" : input;
  const std::string text = readText(input);
  std::vector<uint8_t> bytes;
  try {
    pack::PackOptions options;
    options.keepInconsistent = keep;
    bytes = pack::packText(text, kind, options);
  } catch (const pack::PackError &e) {
    throw Failure{kExitInput, shown + ": " + e.what()};
  }
  if (check) {
    // The document packed; what it says must also be possible.
    const std::vector<tool_checks::Doubt> doubts =
        tool_checks::configurationDoubts(pack::Json::parse(text));
    for (const tool_checks::Doubt &d : doubts)
      std::fprintf(stderr, "decod-pack: %s: warning: %s\n", shown.c_str(),
                   tool_checks::lineOf(d).c_str());
    std::printf("%s: %s\n", shown.c_str(),
                doubts.empty() ? "valid"
                               : (std::to_string(doubts.size()) +
                                  (doubts.size() == 1 ? " warning" : " warnings"))
                                     .c_str());
    if (std::fflush(stdout) != 0) throw Failure{kExitInput, "cannot write the output"};
    return doubts.empty() ? kExitPacked : kExitWarnings;
  }
  const std::string data = hex ? pack::hexdumpC(bytes) : std::string(bytes.begin(), bytes.end());
  if (!out.empty()) {
    writeAtomically(out, data, force);
    return kExitPacked;
  }
  std::fwrite(data.data(), 1, data.size(), stdout);
  if (std::fflush(stdout) != 0) throw Failure{kExitInput, "cannot write the output"};
  return kExitPacked;
}

}  // namespace

int main(int argc, char **argv) {
  try {
    return run(argc, argv);
  } catch (const Failure &f) {
    std::fprintf(stderr, "decod-pack: %s\n", f.what.c_str());
    return f.status;
  } catch (const std::exception &e) {
    std::fprintf(stderr, "decod-pack: %s\n", e.what());
    return kExitInput;
  }
}
