// SPDX-License-Identifier: MIT
#include "outcome.hpp"

#include <cstdio>

#include "output.hpp"
#include "render.hpp"

namespace dump {

namespace {

// Throws tool_files::WriteFailure with the reason when standard output cannot take it all.
void write(const std::string &out) {
  tool_files::Output output("", false);
  output.write(out);
  output.commit();
}

}  // namespace

std::string jsonText(const Json &value, int indent) { return value.dump(indent, ' ', true); }

int emitDocument(Json doc, bool json, bool strict) {
  const Json warnings = doc["warnings"];
  if (json) {
    write(jsonText(doc, 2) + "\n");
  } else {
    // The text form is for reading: the layout version is the JSON's, the warnings go to
    // standard error.
    doc.erase("format_version");
    doc.erase("warnings");
    write(renderText(doc));
  }
  for (const auto &w : warnings)
    std::fprintf(stderr, "decod-dump: warning: %s\n",
                 tool_files::printable(w.get<std::string>()).c_str());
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
    write(jsonText(doc, 2) + "\n");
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
  // File names and quoted input need not be UTF-8; the JSON is.
  e["file"] = file.empty() ? Json(nullptr) : Json(tool_files::utf8(file));
  e["message"] = tool_files::utf8(error.what());
  e["function"] = error.function().empty() ? Json(nullptr) : Json(error.function());
  e["result"] = error.function().empty() ? Json(nullptr) : resultJson(error.result());
  std::string out = jsonText(Json{{"format_version", kFormatVersion}, {"error", std::move(e)}}, 2);
  out += "\n";
  write(out);
}

}  // namespace dump
