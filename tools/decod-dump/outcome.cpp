// SPDX-License-Identifier: MIT
#include "outcome.hpp"

#include <cstdio>

#include "kinds.hpp"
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

// JSON text made at the top level, placed `indent` spaces in: what dump() writes for a value
// nested that deep.
std::string indented(const std::string &text, size_t indent) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '\n') out.append(indent, ' ');
  }
  return out;
}

}  // namespace

// Writes a document as it is decoded, byte for byte what the whole document's writer writes: the
// members before the streamed list, each of its records as it comes, then the members after.
DocumentStream::DocumentStream(tool_files::Output &output, DocumentForm form)
    : output_(output), form_(form) {}

void DocumentStream::begin(const Json &doc, const std::string &key) {
  for (auto it = doc.begin(); it != doc.end(); ++it) member(it.key(), it.value(), doc);
  if (form_ == DocumentForm::Indented)
    output_.write(separator() + "  " + jsonText(Json(key)) + ": [");
  else if (form_ == DocumentForm::JsonLine)
    output_.write(separator() + jsonText(Json(key)) + ":[");
  key_ = key;
}

// What stands before the next item of the list: its separator, and in text the list's label.
std::string DocumentStream::itemStart() {
  const bool first = records_++ == 0;
  if (form_ == DocumentForm::Indented) return first ? "\n    " : ",\n    ";
  if (form_ == DocumentForm::JsonLine) return first ? "" : ",";
  return first ? fieldLabel(key_) + ":\n" : "";
}

void DocumentStream::record(const Json &record) {
  if (form_ == DocumentForm::Indented)
    output_.write(itemStart() + indented(jsonText(record, 2), 4));
  else if (form_ == DocumentForm::JsonLine)
    output_.write(itemStart() + jsonText(record));
  else
    output_.write(itemStart() + renderListRecord(record));
}

// An item {head..., inner: [records]} comes out as dump() and renderText lay out that object in
// the list: the head's members, then the inner list opened, its records, and both closed.
void DocumentStream::open(const Json &head, const std::string &inner) {
  std::string out = itemStart();
  if (form_ == DocumentForm::Indented) {
    out += "{";
    for (auto it = head.begin(); it != head.end(); ++it)
      out +=
          "\n      " + jsonText(Json(it.key())) + ": " + indented(jsonText(it.value(), 2), 6) + ",";
    out += "\n      " + jsonText(Json(inner)) + ": [";
  } else if (form_ == DocumentForm::JsonLine) {
    out += "{";
    for (auto it = head.begin(); it != head.end(); ++it)
      out += jsonText(Json(it.key())) + ":" + jsonText(it.value()) + ",";
    out += jsonText(Json(inner)) + ":[";
  } else if (!head.empty()) {
    out += renderListRecord(head);
  }
  output_.write(out);
  inner_ = inner;
  headed_ = !head.empty();
  inners_ = 0;
}

void DocumentStream::inner(const Json &record) {
  const bool first = inners_++ == 0;
  if (form_ == DocumentForm::Indented)
    output_.write((first ? "\n        " : ",\n        ") + indented(jsonText(record, 2), 8));
  else if (form_ == DocumentForm::JsonLine)
    output_.write((first ? "" : ",") + jsonText(record));
  else
    output_.write((first ? std::string(headed_ ? "    " : "  - ") + fieldLabel(inner_) + ":\n"
                         : std::string()) +
                  renderListRecord(record, kListInItemIndent));
}

void DocumentStream::close() {
  if (form_ == DocumentForm::Indented)
    output_.write(inners_ == 0 ? "]\n    }" : "\n      ]\n    }");
  else if (form_ == DocumentForm::JsonLine)
    output_.write("]}");
  else if (inners_ == 0)
    output_.write(std::string(headed_ ? "    " : "  - ") + fieldLabel(inner_) + ": none\n");
}

void DocumentStream::end() {
  if (form_ == DocumentForm::Indented)
    output_.write(records_ == 0 ? "]" : "\n  ]");
  else if (form_ == DocumentForm::JsonLine)
    output_.write("]");
  else if (records_ == 0)
    output_.write(fieldLabel(key_) + ": none\n");
}

void DocumentStream::finish(const Json &doc) {
  bool past = false;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (past) member(it.key(), it.value(), doc);
    past = past || it.key() == key_;
  }
  if (form_ == DocumentForm::Indented) output_.write("\n}\n");
  if (form_ == DocumentForm::JsonLine) output_.write("}");
}

std::string DocumentStream::separator() {
  const bool first = members_++ == 0;
  if (form_ == DocumentForm::JsonLine) return first ? "{" : ",";
  return first ? "{\n" : ",\n";
}

void DocumentStream::member(const std::string &key, const Json &value, const Json &doc) {
  if (form_ == DocumentForm::Indented)
    output_.write(separator() + "  " + jsonText(Json(key)) + ": " +
                  indented(jsonText(value, 2), 2));
  else if (form_ == DocumentForm::JsonLine)
    output_.write(separator() + jsonText(Json(key)) + ":" + jsonText(value));
  else if (form_ == DocumentForm::WholeText || (key != "format_version" && key != "warnings"))
    output_.write(renderTopMember(key, value, doc));
}

namespace {

void printWarnings(const Json &warnings) {
  for (const auto &w : warnings)
    std::fprintf(stderr, "decod-dump: warning: %s\n",
                 tool_files::printable(w.get<std::string>()).c_str());
}

}  // namespace

int emitDecoded(const Kind &kind, const Options &options, const Capture &capture,
                const std::string &file, bool wasHex, bool json, bool strict) {
  tool_files::Output output("", false);
  DocumentStream stream(output, json ? DocumentForm::Indented : DocumentForm::Text);
  Json doc = decodeDocument(kind, options, capture, file, wasHex, &stream);
  if (!stream.begun) return emitDocument(std::move(doc), json, strict);
  stream.finish(doc);
  output.commit();
  const Json &warnings = doc["warnings"];
  printWarnings(warnings);
  return strict && !warnings.empty() ? kExitWarnings : kExitDecoded;
}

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
  printWarnings(warnings);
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
