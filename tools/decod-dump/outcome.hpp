// SPDX-License-Identifier: MIT
// How a run ends on the terminal: the document (warnings on standard error, and the exit status
// --strict asks for), the --guess list, or the error document that --json adds to a failure.
#pragma once

#include <string>

#include "dump.hpp"
#include "guess.hpp"
#include "output.hpp"

namespace dump {

// Prints the document as text or JSON and each of its warnings as a line on standard error;
// returns the exit status: kExitWarnings for a warning under `strict`, else kExitDecoded. Takes
// the document, so that the text form drops its JSON-only members without a copy of the whole.
int emitDocument(Json doc, bool json, bool strict);

// How a streamed document is written: the single capture's text (no format_version, no
// warnings) and JSON (indented), and a bundle's text (every member) and JSON Lines (one line).
enum class DocumentForm { Text, Indented, WholeText, JsonLine };

// A RecordSink that writes a document as it is decoded, byte for byte what the whole document's
// writer writes for the form: the members before the streamed list, each of its records as it
// comes, then (finish) the members after it. The JSON Lines form ends without its line feed.
class DocumentStream : public RecordSink {
 public:
  DocumentStream(tool_files::Output &output, DocumentForm form);
  void begin(const Json &doc, const std::string &key) override;
  void record(const Json &record) override;
  void end() override;
  void open(const Json &head, const std::string &inner) override;
  void inner(const Json &record) override;
  void close() override;
  void finish(const Json &doc);

 private:
  std::string separator();
  void member(const std::string &key, const Json &value, const Json &doc);
  std::string itemStart();

  tool_files::Output &output_;
  DocumentForm form_;
  std::string key_;
  uint64_t members_ = 0, records_ = 0;
  // The item of a grouped list open now: its list's member, whether a member stands before it,
  // and how many records it has had.
  std::string inner_;
  bool headed_ = false;
  uint64_t inners_ = 0;
};

// Decodes the capture and prints it as emitDocument would, with the same bytes and status; a kind
// that streams its long list is written record by record as it is decoded, so that memory does
// not grow with the records.
struct Kind;
int emitDecoded(const Kind &kind, const Options &options, const Capture &capture,
                const std::string &file, bool wasHex, bool json, bool strict);

// Prints the kinds --guess found, one a line ("KIND [OPTIONS]\tDESCRIPTION") or as a JSON
// document, the kind the file's name names first, and what put the first kind first (standard
// error; "confidence" in JSON); throws ToolError when no kind decodes the capture cleanly.
void emitGuesses(const Choice &choice, const std::string &file, bool json);

// The JSON text the tool writes: ASCII, every other character a \u escape, so that a byte of a
// file name that is no UTF-8 (made the character of its number by tool_files::utf8) shows as
// \u00ff. `indent` as in dump(): -1 for one line.
std::string jsonText(const Json &value, int indent = -1);

// {"error": {"file": ..., "message": ..., "function": ..., "result": ...}} on standard output.
void emitErrorJson(const ToolError &error, const std::string &file);

}  // namespace dump
