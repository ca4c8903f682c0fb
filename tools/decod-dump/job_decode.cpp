// SPDX-License-Identifier: MIT
// One job of a bundle decoded: read, decoded as its kind or as the kind --guess finds, and every
// failure kept in the outcome (a file of a folder that is no capture at all is skipped instead).
#include <filesystem>
#include <fstream>

#include "guess.hpp"
#include "input.hpp"
#include "output.hpp"
#include "report.hpp"

namespace fs = std::filesystem;

namespace dump {

namespace {

// A capture of unknown kind, decoded as the first (most specific) kind that --guess finds; one
// that no kind decodes without a warning is a failure.
// True when a file of a folder is no capture: text (printable characters and white space only)
// that does not read as a hex dump, such as a JSON document, a script or notes. Asked only of
// files that failed, so that a bundle of captures pays nothing for it.
bool notCapture(const Job &job) {
  if (!job.fromFolder) return false;
  std::ifstream in(job.file, std::ios::binary);
  std::vector<uint8_t> start(4096);
  in.read(reinterpret_cast<char *>(start.data()), static_cast<std::streamsize>(start.size()));
  start.resize(static_cast<size_t>(in.gcount()));
  if (!looksLikeHex(start)) return false;
  try {
    readInput(job.file, InputForm::Hex);
    return false;  // a hex dump of a capture: it failed for another reason
  } catch (const std::exception &) {
    return true;
  }
}

void failed(const Job &job, Outcome &out, int status, const std::string &error) {
  out.status = status;
  out.error = error;
  if (notCapture(job)) {
    out.skipped = true;
    out.kind.clear();
  }
}

Outcome decodeGuessed(const Job &job, Outcome &out) {
  try {
    Input input = readInput(job.file, job.form);
    const Choice choice = chooseKind(input.capture, job.options, job.file);
    if (choice.guesses.empty())
      throw inputError("--guess: no kind decodes this capture without a warning");
    const Guess &best = choice.guesses.front();
    out.kind = best.kind.name;
    out.doc = decodeDocument(best.kind, best.tried, input.capture, tool_files::utf8(job.file),
                             input.wasHex);
    out.decoded = true;
    out.guess = Json{{"kind", best.kind.name}, {"confidence", choice.confidence}};
    if (!choice.tied.empty()) out.guess["tied"] = choice.tied;
  } catch (const ToolError &e) {
    failed(job, out, e.status(), e.what());
  } catch (const std::exception &e) {
    failed(job, out, kExitInput, e.what());
  }
  return out;
}

}  // namespace

namespace {

// Takes the records of a list to leave them out: the plausibility notes are all that is kept.
class Discard : public RecordSink {
 public:
  void begin(const Json &, const std::string &) override {}
  void record(const Json &) override {}
  void end() override {}
};

}  // namespace

Outcome decodeJob(const Job &job, bool streamLong) {
  Outcome out;
  out.file = job.file;
  out.kind = job.kind != nullptr ? job.kind->name : "";
  if (job.guess && job.error.empty()) return decodeGuessed(job, out);
  if (job.kind == nullptr) {
    out.status = job.status;
    out.error = job.error;
    // A file of a folder that its manifest does not list may still be no capture at all.
    if (job.error.rfind("no kind", 0) == 0 && notCapture(job))
      out.skipped = true;
    else if (job.unlisted)
      out.skipped = out.unlisted = true;
    return out;
  }
  try {
    Input input = readInput(job.file, job.form);
    Discard discard;
    // Only a regular file can be read again when its document is written.
    std::error_code ec;
    const bool stream = streamLong && input.capture.payloadLength >= kStreamFrom &&
                        job.file != "-" && fs::is_regular_file(job.file, ec);
    out.doc = decodeDocument(*job.kind, job.options, input.capture, tool_files::utf8(job.file),
                             input.wasHex, stream ? &discard : nullptr);
    out.streamed = discard.begun;
    out.streamedSize = discard.streamed.size;
    out.decoded = true;
  } catch (const ToolError &e) {
    failed(job, out, e.status(), e.what());
  } catch (const std::bad_alloc &) {
    failed(job, out, kExitInput, "out of memory");
  } catch (const std::exception &e) {
    failed(job, out, kExitInput, e.what());
  }
  return out;
}

}  // namespace dump
