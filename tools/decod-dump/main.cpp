// SPDX-License-Identifier: MIT
// decod-dump: prints what the decod library finds in one captured API buffer.
//
//   decod-dump --kind KIND [options] FILE      (FILE "-" reads standard input)
//   decod-dump --kind KIND [options] FILE|FOLDER...   (a bundle: --jsonl, --summary, --html)
//   decod-dump --manifest MANIFEST [FILE|FOLDER...]
//   decod-dump diff OLD NEW
//   decod-dump --guess FILE              (or FILE|FOLDER... with --jsonl, --summary, --html)
//   decod-dump --list-kinds
//
// Exit status: 0 decoded, 1 the input could not be read or decoded, 2 usage, 3 decoded with
// warnings under --strict, 4 the output could not be written.
#include <cstdio>
#include <new>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <decod.h>

#include "guess.hpp"
#include "input.hpp"
#include "kinds.hpp"
#include "output.hpp"
#include "batch_cli.hpp"
#include "outcome.hpp"
#include "render.hpp"
#include "report.hpp"
#include "size_option.hpp"

namespace {

// The project version, which the library header carries.
constexpr const char *kVersion = DECOD_VERSION_STRING;

// What main() needs to report a failure: with --json it also writes the error document.
struct Failure {
  // Stays false until run() has parsed the command line, so a failure before that gives the plain
  // message alone.
  bool json = false;
  std::string file;
};

void listKinds() {
  for (const auto &kind : dump::allKinds()) std::printf("%s\t%s\n", kind.name, kind.description);
}

// Parses the options, then takes the first route that fits: the list of kinds, a bundle whose
// kinds come from manifests, a bundle of one kind or of guessed kinds, or a single file. Each
// route returns its exit status, while usage and input errors are thrown for main() to report. The
// checks between the routes depend on their order, since later ones rely on what earlier ones have
// ruled out.
int run(int argc, char **argv, Failure &failure) {
  CLI::App app{
      "Prints what the decod library finds in one captured API buffer: its records, their\n"
      "offsets and lengths, the identifiers the library reads and the texts it gives.",
      "decod-dump"};
  // Options are spelled the same everywhere: on Windows a FILE such as /tmp/x.bin is a file,
  // not a "/x" option.
  app.allow_windows_style_options(false);
  app.set_version_flag("--version", kVersion);
  std::string kindName;
  std::vector<std::string> files;
  bool list = false;
  bool json = false;
  bool hex = false;
  bool inHex = false;
  bool inBinary = false;
  // 0 means that the option was not given; the range check below keeps a user from passing 0.
  int statsType = 0;
  std::string counts;
  std::string roundingUnit;
  bool strict = false;
  bool guess = false;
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
  // Giving both flags is a parse error, so at most one of them is set when the input form is
  // chosen.
  inHexFlag->excludes(inBinaryFlag);
  app.add_option("--stats-type", statsType, "Statistics type of a stats buffer, 1 to 5")
      ->check(CLI::Range(1, 5));
  app.add_option("--counts", counts,
                 "Element counts of an enclosure buffer: fans,power supplies,slots,temperature "
                 "sensors,voltage sensors");
  app.add_option("--rounding-unit", roundingUnit,
                 "da-config: rounding unit of the size conversions, a size (default 1MiB)");
  app.add_flag("--strict", strict, "Exit with status 3 when the decoded buffer raises a warning");
  app.add_flag("--guess", guess,
               "Try every kind on FILE and list those that decode it without a warning, most "
               "specific first; in a bundle, decode each file as the first of them");
  app.footer(
      "Commands:\n"
      "  decod-dump diff OLD NEW [options]   the changes between two captures, or two bundles\n"
      "                                      (folders); decod-dump diff --help for its options\n"
      "\n"
      "Sizes (--plan, --rounding-unit): a number with at most two decimals and a unit KB, MB, GB\n"
      "or TB (or KiB, MiB, GiB, TiB, the same powers of 1024), or a plain byte count.\n"
      "\n"
      "Exit status:\n"
      "  0  decoded (warnings, if any, on standard error)\n"
      "  1  the input could not be read or decoded\n"
      "  2  usage: an unknown option, kind or value\n"
      "  3  decoded, but --strict and the buffer raised a warning\n"
      "  4  the output could not be written (a full disk, a closed pipe)\n"
      "\n"
      "Examples:\n"
      "  decod-dump --kind pd-info capture.bin\n"
      "  hexdump -C capture.bin | decod-dump --kind events --json --strict -\n"
      "  decod-dump --kind da-config --plan 100GiB --raid-level 5 config.bin\n"
      "  decod-dump --guess unlabelled.bin\n"
      "  decod-dump --manifest samples/MANIFEST --summary\n"
      "  decod-dump --kind da-config --html --out report.html captures/\n"
      "  decod-dump diff old/ new/");
  app.add_option(
      "--plan", plan,
      "da-config: lay out a logical drive of this size (for example 100GB) on every array");
  app.add_option("--raid-level", raidLevel,
                 "da-config: with --plan, the RAID level to plan for (0, 1, 5, 10, 50, 1E ...)");

  dump::BatchOptions batch;
  dump::addBatchOptions(app, batch);

  try {
    // CLI11 reports --help and --version by throwing too. Their types derive from ParseError, so
    // they must be caught before it or they would end as usage errors.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp &) {
    std::cout << app.help();
    return dump::kExitDecoded;
  } catch (const CLI::CallForVersion &) {
    std::cout << "decod-dump " << kVersion << "\n";
    return dump::kExitDecoded;
  } catch (const CLI::ParseError &e) {
    // The newlines at the end are dropped because failed() ends the message with its own.
    std::string what = e.what();
    while (!what.empty() && what.back() == '\n') what.pop_back();
    throw dump::usageError(what);
  }

  // Answered before the checks below, so that --list-kinds works without a kind or a file.
  if (list) {
    listKinds();
    return dump::kExitDecoded;
  }
  // Recorded before the checks that follow, so that their usage errors also produce the error
  // document under --json.
  failure.json = json;
  failure.file = files.empty() ? "" : files.front();
  // Asks whether the option was given, not whether its text is empty, so an empty --kind value
  // conflicts with --guess as well.
  if (guess && kindOption->count() != 0)
    throw dump::usageError("--guess tries every kind: give no --kind");
  if (guess && !batch.manifest.empty())
    throw dump::usageError("--guess finds each file's kind: give no --manifest");

  const dump::InputForm form = inHex      ? dump::InputForm::Hex
                               : inBinary ? dump::InputForm::Binary
                                          : dump::InputForm::Detect;
  batch.inputForm = form;
  dump::Options options;
  options.hex = hex;
  if (!roundingUnit.empty()) {
    const uint64_t unit = dump::sizeOption("--rounding-unit", roundingUnit);
    // The range is checked on the 64-bit value, before the cast to 32 bits could cut it. For
    // example, 2GiB is 2147483648 bytes, one above the limit, and is refused.
    if (unit < 1 || unit > 0x7FFFFFFF)
      throw dump::usageError("--rounding-unit '" + roundingUnit +
                             "': the rounding unit is 1 to 2147483647 bytes");
    options.roundingUnit = static_cast<uint32_t>(unit);
  }
  // A manifest given together with --kind does not come this way: the kind then holds for the
  // files named, and the checks below apply. The null kind passed here leaves the choice to each
  // entry.
  if (!guess && !batch.manifest.empty() && kindOption->count() == 0) {
    if (statsType != 0 || !counts.empty() || !plan.empty() || !raidLevel.empty())
      throw dump::usageError("with --manifest, each line gives its kind's options");
    return dump::runBundle(batch, files, nullptr, options, json);
  }
  if (!guess && kindOption->count() == 0 && !files.empty() && dump::allFolders(files)) {
    // Folders alone: each folder's own MANIFEST names the kinds of its captures.
    if (statsType != 0 || !counts.empty() || !plan.empty() || !raidLevel.empty())
      throw dump::usageError("folders without --kind take each kind's options from a MANIFEST");
    return dump::runBundle(batch, files, nullptr, options, json);
  }
  if (!guess && kindOption->count() == 0)
    throw dump::usageError("--kind is required (see --list-kinds)");
  // From here on kind is null exactly when guessing, which is what makes the later uses of *kind
  // valid.
  const dump::Kind *kind = guess ? nullptr : dump::findKind(kindName);
  if (!guess && kind == nullptr)
    throw dump::usageError("unknown kind '" + kindName + "' (see --list-kinds)");
  // The call of files.front() further down needs at least one file.
  if (fileOption->count() == 0)
    throw dump::usageError("a FILE to read is required (- for standard input)");

  // The empty name under --guess makes the da-config test below refuse --plan, --raid-level and
  // --rounding-unit there too.
  const std::string name = guess ? "" : kind->name;
  if (guess) {
    if (statsType != 0) throw dump::usageError("--stats-type applies to --kind stats only");
    // Unlike the statistics type, element counts are accepted while guessing: they go into the
    // options that chooseKind() is given.
    if (!counts.empty() && !dump::parseCounts(counts, options))
      throw dump::usageError("--counts '" + counts +
                             "' is not five numbers 0..255 separated by commas");
  } else {
    dump::applyKindOptions(*kind, statsType, counts, options);
  }
  if (name != "da-config" && (!plan.empty() || !raidLevel.empty() || !roundingUnit.empty()))
    throw dump::usageError(
        "--plan, --raid-level and --rounding-unit apply to --kind da-config only");
  if (!raidLevel.empty() && plan.empty()) throw dump::usageError("--raid-level needs --plan");
  options.planText = plan;
  options.havePlan = !plan.empty();
  // The size is parsed only when a plan was given, so an absent --plan is not taken for a
  // malformed size. By the units in the help text, 100GiB and 100GB both mean 107374182400 bytes.
  if (options.havePlan) options.planSize = dump::sizeOption("--plan", plan);
  options.planLevelText = raidLevel;
  // Bundles leave here with all options settled; what follows handles one file. Under --guess the
  // kind is null and the last argument says why.
  if (batch.wanted(files)) return dump::runBundle(batch, files, kind, options, json, guess);
  if (files.size() > 1) throw dump::usageError("--guess reads one FILE");
  const std::string file = files.front();

  const std::string shown = file == "-" ? "standard input" : file;
  try {
    dump::Input input = dump::readInput(file, form);
    // A guess prints its list of candidates and ends with status 0; --strict is not consulted on
    // this path.
    if (guess) {
      dump::emitGuesses(dump::chooseKind(input.capture, options, file), tool_files::utf8(file),
                        json);
      return dump::kExitDecoded;
    }
    // The status comes from emitDecoded(), which is given strict for that reason.
    return dump::emitDecoded(*kind, options, input.capture, tool_files::utf8(file), input.wasHex,
                             json, strict);
  } catch (const dump::ToolError &e) {
    // Puts the input's name before the message and carries the status, function and result over,
    // so that the error document and the exit status keep them. Reading "-" gives a message that
    // starts with "standard input: ".
    throw dump::ToolError(e.status(), shown + ": " + e.what(), e.function(), e.result());
  }
}

// One message on standard error, and with --json the error document, for a run that fails.
int failed(const dump::ToolError &e, const Failure &failure) {
  // The document is tried first, and an exception from it is swallowed, so the message and the
  // original exit status still reach the caller.
  if (failure.json) {
    try {
      dump::emitErrorJson(e, failure.file);
    } catch (const std::exception &) {
      // The error document cannot be written either: the message below still is.
    }
  }
  std::fprintf(stderr, "decod-dump: %s\n", tool_files::printable(e.what()).c_str());
  return e.status();
}

}  // namespace

// Picks the diff command or the ordinary run and turns their exceptions into a message and an exit
// status. The specific handlers stand before the general one, which would otherwise lose the
// status that a ToolError carries.
int main(int argc, char **argv) {
  Failure failure;
  try {
    // Shifting by one puts "diff" in the place of the program name: for "decod-dump diff old new",
    // runDiff gets three arguments, "diff", "old" and "new".
    if (argc > 1 && std::string(argv[1]) == "diff") return dump::runDiff(argc - 1, argv + 1);
    // The option form may stand at any position, so the arguments are passed on unshifted with
    // --diff still among them.
    for (int i = 1; i < argc; ++i)
      if (std::string(argv[i]) == "--diff") return dump::runDiff(argc, argv);
    return run(argc, argv, failure);
  } catch (const dump::ToolError &e) {
    return failed(e, failure);
  } catch (const tool_files::WriteFailure &e) {
    // Nothing more goes to an output that cannot be written: no error document.
    std::fprintf(stderr, "decod-dump: %s\n", tool_files::printable(e.what()).c_str());
    return tool_files::kExitWrite;
  } catch (const std::bad_alloc &) {
    // Replaces the exception's own text with a readable one and reports it as an input error.
    return failed(dump::inputError("out of memory"), failure);
  } catch (const std::exception &e) {
    // Faults of the tool itself, such as the std::logic_error for a kind without a decoder, also
    // end here and are reported as input errors.
    return failed(dump::inputError(e.what()), failure);
  }
}
