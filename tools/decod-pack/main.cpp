// SPDX-License-Identifier: MIT
// decod-pack: makes an API buffer from a JSON document in the layout decod-dump --json writes.
//
//   decod-pack --kind KIND [--out FILE [--force]] [--hex] [--keep-inconsistent]
//              [--max-input SIZE] [INPUT.json|-]
//   decod-pack --kind KIND --check [--max-input SIZE] [INPUT.json|-]
//
// Exit status: 0 packed (or, with --check, valid), 1 the document cannot be read or packed, 2
// usage, 3 with --check: packs, but describes an impossible configuration, 4 the output cannot
// be written.
#include <algorithm>
#include <cerrno>
#include <new>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>
#include <decod.h>

#include "config_checks.hpp"
#include "decod.h"
#include "output.hpp"
#include "pack.hpp"

namespace {

// The project version, which the library header carries.
constexpr const char *kVersion = DECOD_VERSION_STRING;
constexpr int kExitPacked = 0, kExitInput = 1, kExitUsage = 2, kExitWarnings = 3;
constexpr int kExitWrite = tool_files::kExitWrite;

// Carries the exit status together with the message. It does not derive from std::exception, so
// main needs a separate handler for it.
struct Failure {
  int status;
  std::string what;
};

// Reads the whole document, refusing one past `limit` bytes as soon as it passes it: a device
// such as /dev/zero is never read to the end.
std::string readText(const std::string &path, uint64_t limit) {
  const std::string shown = path == "-" ? "standard input" : tool_files::printable(path);
  std::FILE *f = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
  if (f == nullptr) throw Failure{kExitInput, shown + ": cannot open: " + std::strerror(errno)};
  std::string text;
  char chunk[65536];
  size_t n = 0;
  bool over = false;
  errno = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    if (text.size() + n > limit) {
      over = true;
      break;
    }
    text.append(chunk, n);
  }
  const int error = errno;
  const bool bad = !over && std::ferror(f) != 0;
  if (f != stdin) std::fclose(f);
  if (over)
    throw Failure{kExitInput, shown + ": the document is larger than " + std::to_string(limit) +
                                  " bytes (--max-input sets the limit)"};
  if (bad)
    throw Failure{kExitInput, shown + ": cannot read: " + std::strerror(error != 0 ? error : EIO)};
  return text;
}

uint64_t sizeOption(const std::string &option, const std::string &text) {
  uint64_t bytes = 0;
  uint32_t fault = DECOD_SIZE_FAULT_NONE;
  uint64_t at = 0;
  if (decod_parseSizeStrict(text.c_str(), &bytes, &fault, &at) != DECOD_OK)
    throw Failure{kExitUsage, option + " '" + text +
                                  "': not a size (a byte count, or a number with a unit such as "
                                  "64MiB or 100MB)"};
  return bytes;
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
      "3 --check: the document packs but raises warnings, 4 the output cannot be written.\n\n"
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
  std::string kind, input = "-", out, maxInputText;
  bool hex = false, force = false, keep = false, list = false, check = false;
  app.add_flag("--list-kinds", list, "List the buffer kinds, one a line, and exit");
  auto *kindOption = app.add_option("-k,--kind", kind, "Kind of API buffer to make");
  app.add_option("input", input, "JSON document to pack; - (the default) reads standard input");
  app.add_option("-o,--out", out,
                 "Write the buffer to FILE (atomically) instead of standard output");
  app.add_flag("--force", force, "With --out, replace an existing FILE");
  app.add_flag("--hex", hex, "Write the buffer as a hexdump -C style dump instead of bytes");
  app.add_option("--max-input", maxInputText,
                 "Refuse a document larger than SIZE, and a buffer larger than SIZE (default "
                 "64MiB; at most 4GiB)");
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

  uint64_t maxInput = pack::kDefaultMaxInput;
  if (!maxInputText.empty()) {
    maxInput = sizeOption("--max-input", maxInputText);
    if (maxInput < 64 || maxInput > (uint64_t{1} << 32))
      throw Failure{kExitUsage,
                    "--max-input '" + maxInputText + "': the limit is 64 bytes to 4GiB"};
  }
  // Opened first, so that a target that cannot be written is told before the work.
  tool_files::Output output(out, force);
  const std::string shown = input == "-" ? "standard input" : tool_files::printable(input);
  const std::string text = readText(input, maxInput);
  std::vector<uint8_t> bytes;
  try {
    pack::PackOptions options;
    options.keepInconsistent = keep;
    // What a document describes is bounded as what it is: a few bytes of JSON may not ask for a
    // buffer of 4 GiB.
    options.maxBuffer = std::min<uint64_t>(0xFFFFFFFFu, maxInput);
    bytes = pack::packText(text, kind, options);
  } catch (const pack::PackError &e) {
    throw Failure{kExitInput, shown + ": " + tool_files::printable(e.what())};
  }
  if (check) {
    // The document packed; what it says must also be possible.
    const std::vector<tool_checks::Doubt> doubts =
        tool_checks::configurationDoubts(pack::Json::parse(text));
    for (const tool_checks::Doubt &d : doubts)
      std::fprintf(stderr, "decod-pack: %s: warning: %s\n", shown.c_str(),
                   tool_checks::lineOf(d).c_str());
    output.write(shown + ": " +
                 (doubts.empty() ? std::string("valid")
                                 : std::to_string(doubts.size()) +
                                       (doubts.size() == 1 ? " warning" : " warnings")) +
                 "\n");
    output.commit();
    return doubts.empty() ? kExitPacked : kExitWarnings;
  }
  if (hex)
    pack::hexdumpC(bytes, [&](const std::string &piece) { output.write(piece); });
  else
    output.write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
  output.commit();
  return kExitPacked;
}

}  // namespace

int main(int argc, char **argv) {
  try {
    return run(argc, argv);
  } catch (const Failure &f) {
    std::fprintf(stderr, "decod-pack: %s\n", f.what.c_str());
    return f.status;
  } catch (const tool_files::WriteFailure &e) {
    std::fprintf(stderr, "decod-pack: %s%s\n", tool_files::printable(e.what()).c_str(),
                 e.exists() ? " (--force replaces it)" : "");
    return e.exists() ? kExitInput : kExitWrite;
  } catch (const std::bad_alloc &) {
    std::fprintf(stderr, "decod-pack: out of memory\n");
    return kExitInput;
  } catch (const std::exception &e) {
    std::fprintf(stderr, "decod-pack: %s\n", e.what());
    return kExitInput;
  }
}
