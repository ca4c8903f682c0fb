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
#include "batch_cli.hpp"
#include "report.hpp"

namespace {

constexpr const char *kVersion = "1.0.0";

void listKinds() {
  for (const auto &kind : dump::allKinds()) std::printf("%s\t%s\n", kind.name, kind.description);
}

int run(int argc, char **argv) {
  CLI::App app{
      "Prints what the decod library finds in one captured API buffer: its records, their\n"
      "offsets and lengths, the identifiers the library reads and the texts it gives.",
      "decod-dump"};
  app.set_version_flag("--version", kVersion);
  std::string kindName;
  std::vector<std::string> files;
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
      "file", files,
      "Captured API buffers (raw bytes or hex dumps) or folders of them; - reads standard input");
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

  dump::BatchOptions batch;
  dump::addBatchOptions(app, batch);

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
  dump::Options options;
  options.hex = hex;
  options.roundingUnit = roundingUnit;
  if (!batch.manifest.empty() && kindOption->count() == 0) {
    if (statsType != 0 || !counts.empty() || !plan.empty() || !raidLevel.empty())
      throw dump::usageError("with --manifest, each line gives its kind's options");
    return dump::runBundle(batch, files, nullptr, options, json);
  }
  if (kindOption->count() == 0) throw dump::usageError("--kind is required (see --list-kinds)");
  const dump::Kind *kind = dump::findKind(kindName);
  if (kind == nullptr) throw dump::usageError("unknown kind '" + kindName + "' (see --list-kinds)");
  if (fileOption->count() == 0)
    throw dump::usageError("a FILE to read is required (- for standard input)");

  const std::string name = kind->name;
  dump::applyKindOptions(*kind, statsType, counts, options);
  if (name != "da-config" && (!plan.empty() || !raidLevel.empty()))
    throw dump::usageError("--plan and --raid-level apply to --kind da-config only");
  if (!raidLevel.empty() && plan.empty()) throw dump::usageError("--raid-level needs --plan");
  options.planText = plan;
  options.havePlan = !plan.empty();
  options.planLevelText = raidLevel;
  if (batch.wanted(files)) return dump::runBundle(batch, files, kind, options, json);
  const std::string file = files.front();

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
    if (argc > 1 && std::string(argv[1]) == "diff") return dump::runDiff(argc - 1, argv + 1);
    for (int i = 1; i < argc; ++i)
      if (std::string(argv[i]) == "--diff") return dump::runDiff(argc, argv);
    return run(argc, argv);
  } catch (const dump::ToolError &e) {
    std::fprintf(stderr, "decod-dump: %s\n", e.what());
    return e.status();
  } catch (const std::exception &e) {
    std::fprintf(stderr, "decod-dump: %s\n", e.what());
    return dump::kExitInput;
  }
}
