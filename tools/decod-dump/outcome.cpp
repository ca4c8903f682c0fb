// SPDX-License-Identifier: MIT
#include "outcome.hpp"

#include <cstdio>

#include "render.hpp"

namespace dump {

namespace {

// Puts the result of a run on the terminal. The document and the guess list go to standard output
// through write, which flushes at once and throws if the flush fails. The document is written
// before its warnings go to standard error, so a failed flush ends emitDocument with neither
// warnings nor an exit status. The error document takes its own path to standard output.
void write(const std::string &out) {
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (std::fflush(stdout) != 0) throw inputError("cannot write the output");
}

}  // namespace

int emitDocument(const Json &doc, bool json, bool strict) {
  if (json) {
    write(doc.dump(2) + "\n");
  } else {
    // The text form is for reading: the layout version is the JSON's, the warnings go to
    // standard error.
    Json shown = doc;
    // Erased from the copy only: doc keeps its warnings for the loop and the exit status below.
    shown.erase("format_version");
    shown.erase("warnings");
    write(renderText(shown));
  }
  // doc is const, so this lookup cannot create the member: the document must carry "warnings", if
  // only as an empty array.
  const Json &warnings = doc["warnings"];
  for (const auto &w : warnings)
    std::fprintf(stderr, "decod-dump: warning: %s\n", w.get<std::string>().c_str());
  return strict && !warnings.empty() ? kExitWarnings : kExitDecoded;
}

void emitGuesses(const std::vector<Guess> &guesses, const std::string &file, bool json) {
  if (guesses.empty()) throw inputError("no kind decodes this buffer without a warning");
  if (json) {
    Json list = Json::array();
    for (const Guess &g : guesses)
      list.push_back(Json{{"kind", g.kind.name},
                          {"options", g.options},
                          {"records", g.coverage.records},
                          {"covered_bytes", g.coverage.coveredBytes}});
    write(
        Json{{"format_version", kFormatVersion}, {"file", file}, {"guesses", std::move(list)}}.dump(
            2) +
        "\n");
    return;
  }
  std::string out;
  for (const Guess &g : guesses)
    out += std::string(g.kind.name) + (g.options.empty() ? "" : " " + g.options) + "\t" +
           g.kind.description + "\n";
  write(out);
}

void emitErrorJson(const ToolError &error, const std::string &file) {
  Json e;
  e["file"] = file.empty() ? Json(nullptr) : Json(file);
  e["message"] = error.what();
  e["function"] = error.function().empty() ? Json(nullptr) : Json(error.function());
  // Tied to the function name: without one, both members are null whatever result() holds.
  e["result"] = error.function().empty() ? Json(nullptr) : resultJson(error.result());
  std::string out = Json{{"format_version", kFormatVersion}, {"error", std::move(e)}}.dump(2);
  out += "\n";
  // Bypasses write, which could throw a second error while this one is being reported.
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

}  // namespace dump
