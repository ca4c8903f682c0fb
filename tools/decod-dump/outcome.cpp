// SPDX-License-Identifier: MIT
#include "outcome.hpp"

#include <cstdio>

#include "render.hpp"

namespace dump {

namespace {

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
    shown.erase("format_version");
    shown.erase("warnings");
    write(renderText(shown));
  }
  const Json &warnings = doc["warnings"];
  for (const auto &w : warnings)
    std::fprintf(stderr, "decod-dump: warning: %s\n", w.get<std::string>().c_str());
  return strict && !warnings.empty() ? kExitWarnings : kExitDecoded;
}

void emitGuesses(const Choice &choice, const std::string &file, bool json) {
  const std::vector<Guess> &guesses = choice.guesses;
  if (guesses.empty()) throw inputError("no kind decodes this buffer without a warning");
  if (json) {
    Json list = Json::array();
    for (const Guess &g : guesses)
      list.push_back(Json{{"kind", g.kind.name},
                          {"options", g.options},
                          {"records", g.coverage.records},
                          {"covered_bytes", g.coverage.coveredBytes}});
    Json doc{{"format_version", kFormatVersion},
             {"file", file},
             {"guesses", std::move(list)},
             {"confidence", choice.confidence}};
    if (!choice.tied.empty()) doc["tied"] = choice.tied;
    write(doc.dump(2) + "\n");
    return;
  }
  std::string out;
  for (const Guess &g : guesses)
    out += std::string(g.kind.name) + (g.options.empty() ? "" : " " + g.options) + "\t" +
           g.kind.description + "\n";
  write(out);
  // What put the first kind first: the file's name, the payload it explains, or nothing.
  if (choice.confidence == "tie") {
    std::string kinds;
    for (const std::string &k : choice.tied) kinds += (kinds.empty() ? "" : ", ") + k;
    std::fprintf(stderr, "decod-dump: warning: %s fit equally; name the file after its kind\n",
                 kinds.c_str());
  } else {
    std::fprintf(stderr, "decod-dump: guessed %s (%s)\n", guesses.front().kind.name,
                 choice.confidence == "name" ? "the file's name names it"
                                             : "it explains the most of the payload");
  }
}

void emitErrorJson(const ToolError &error, const std::string &file) {
  Json e;
  e["file"] = file.empty() ? Json(nullptr) : Json(file);
  e["message"] = error.what();
  e["function"] = error.function().empty() ? Json(nullptr) : Json(error.function());
  e["result"] = error.function().empty() ? Json(nullptr) : resultJson(error.result());
  std::string out = Json{{"format_version", kFormatVersion}, {"error", std::move(e)}}.dump(2);
  out += "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

}  // namespace dump
