// SPDX-License-Identifier: MIT
// decod-dump: prints what the decod library finds in one captured API buffer.
//
//   decod-dump --kind KIND [options] FILE      (FILE "-" reads standard input)
//   decod-dump --list-kinds
//
// Exit status: 0 decoded, 1 the input could not be read or decoded, 2 usage.
#include <cstdio>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "input.hpp"
#include "kinds.hpp"
#include "render.hpp"

namespace {

constexpr const char *kVersion = "1.0.0";

// "F,P,L,T,V": the element counts record of an enclosure status buffer.
bool parseCounts(const std::string &text, dump::Options &options) {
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

void listKinds() {
  for (const auto &kind : dump::allKinds()) std::printf("%s\t%s\n", kind.name, kind.description);
}

int run(int argc, char **argv) {
  CLI::App app{
      "Prints what the decod library finds in one captured API buffer: its records, their\n"
      "offsets and lengths, the identifiers the library reads and the texts it gives.",
      "decod-dump"};
  // Options are spelled the same everywhere: on Windows a FILE such as /tmp/x.bin is a file,
  // not a "/x" option.
  app.allow_windows_style_options(false);
  app.set_version_flag("--version", kVersion);
  std::string kindName;
  std::string file;
  bool list = false;
  bool json = false;
  bool hex = false;
  bool inHex = false;
  bool inBinary = false;
  int statsType = 0;
  std::string counts;
  uint32_t roundingUnit = 1048576;
  std::string plan;
  std::string raidLevel;

  app.add_flag("--list-kinds", list,
               "List the buffer kinds, one a line with a short description, and exit");
  auto *kindOption =
      app.add_option("-k,--kind", kindName, "Kind of API buffer in FILE (see --list-kinds)");
  auto *fileOption = app.add_option(
      "file", file, "Captured API buffer: raw bytes or a hex dump; - reads standard input");
  app.add_flag("--json", json, "Print one JSON document instead of text");
  app.add_flag("--hex", hex, "Add a hex dump of each record's bytes");
  auto *inHexFlag = app.add_flag("--in-hex", inHex, "Read FILE as a hex dump");
  auto *inBinaryFlag = app.add_flag("--in-binary", inBinary, "Read FILE as raw bytes");
  inHexFlag->excludes(inBinaryFlag);
  app.add_option("--stats-type", statsType, "Statistics type of a stats buffer, 1 to 5")
      ->check(CLI::Range(1, 5));
  app.add_option("--counts", counts,
                 "Element counts of an enclosure buffer: fans,power supplies,slots,temperature "
                 "sensors,voltage sensors");
  app.add_option("--rounding-unit", roundingUnit,
                 "da-config: rounding unit of the size conversions, in bytes")
      ->check(CLI::Range(1u, 0x7FFFFFFFu));
  app.add_option(
      "--plan", plan,
      "da-config: lay out a logical drive of this size (for example 100GB) on every array");
  app.add_option("--raid-level", raidLevel,
                 "da-config: with --plan, the RAID level to plan for (0, 1, 5, 10, 50, 1E ...)");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp &) {
    std::cout << app.help();
    return dump::kExitDecoded;
  } catch (const CLI::CallForVersion &) {
    std::cout << "decod-dump " << kVersion << "\n";
    return dump::kExitDecoded;
  } catch (const CLI::ParseError &e) {
    std::string what = e.what();
    while (!what.empty() && what.back() == '\n') what.pop_back();
    throw dump::usageError(what);
  }

  if (list) {
    listKinds();
    return dump::kExitDecoded;
  }
  if (kindOption->count() == 0) throw dump::usageError("--kind is required (see --list-kinds)");
  const dump::Kind *kind = dump::findKind(kindName);
  if (kind == nullptr) throw dump::usageError("unknown kind '" + kindName + "' (see --list-kinds)");
  if (fileOption->count() == 0)
    throw dump::usageError("a FILE to read is required (- for standard input)");

  dump::Options options;
  options.hex = hex;
  options.roundingUnit = roundingUnit;
  const std::string name = kind->name;
  if (name == "stats") {
    if (statsType == 0) throw dump::usageError("--kind stats needs --stats-type 1..5");
    options.statsType = statsType;
  } else if (statsType != 0) {
    throw dump::usageError("--stats-type applies to --kind stats only");
  }
  if (name == "enclosure") {
    if (counts.empty()) throw dump::usageError("--kind enclosure needs --counts F,P,L,T,V");
    if (!parseCounts(counts, options))
      throw dump::usageError("--counts '" + counts +
                             "' is not five numbers 0..255 separated by commas");
  } else if (!counts.empty()) {
    throw dump::usageError("--counts applies to --kind enclosure only");
  }
  if (name != "da-config" && (!plan.empty() || !raidLevel.empty()))
    throw dump::usageError("--plan and --raid-level apply to --kind da-config only");
  if (!raidLevel.empty() && plan.empty()) throw dump::usageError("--raid-level needs --plan");
  options.planText = plan;
  options.havePlan = !plan.empty();
  options.planLevelText = raidLevel;

  const std::string shown = file == "-" ? "standard input" : file;
  try {
    const dump::InputForm form = inHex      ? dump::InputForm::Hex
                                 : inBinary ? dump::InputForm::Binary
                                            : dump::InputForm::Detect;
    dump::Input input = dump::readInput(file, form);
    const dump::Json doc = dump::decodeDocument(*kind, options, input.capture, file, input.wasHex);
    const std::string out = json ? doc.dump(2) + "\n" : dump::renderText(doc);
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (std::fflush(stdout) != 0) throw dump::inputError("cannot write the output");
  } catch (const dump::ToolError &e) {
    throw dump::ToolError(e.status(), shown + ": " + e.what());
  }
  return dump::kExitDecoded;
}

}  // namespace

int main(int argc, char **argv) {
  try {
    return run(argc, argv);
  } catch (const dump::ToolError &e) {
    std::fprintf(stderr, "decod-dump: %s\n", e.what());
    return e.status();
  } catch (const std::exception &e) {
    std::fprintf(stderr, "decod-dump: %s\n", e.what());
    return dump::kExitInput;
  }
}
