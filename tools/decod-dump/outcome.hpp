// SPDX-License-Identifier: MIT
// How a run ends on the terminal: the document (warnings on standard error, and the exit status
// --strict asks for), the --guess list, or the error document that --json adds to a failure.
#pragma once

#include <string>

#include "dump.hpp"
#include "guess.hpp"

namespace dump {

// Prints the document as text or JSON and each of its warnings as a line on standard error;
// returns the exit status: kExitWarnings for a warning under `strict`, else kExitDecoded. Takes
// the document, so that the text form drops its JSON-only members without a copy of the whole.
int emitDocument(Json doc, bool json, bool strict);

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
