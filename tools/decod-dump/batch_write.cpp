// SPDX-License-Identifier: MIT
// The writers of a bundle run: a capture's text, JSON document or JSON Lines line into its chunk,
// the chunks into the output in order, and the summary.
#include "batch_write.hpp"

#include <cerrno>
#include <cstring>

#include "files.hpp"
#include "findings.hpp"
#include "input.hpp"
#include "outcome.hpp"
#include "render.hpp"

namespace dump {

namespace {

// {"file": F, "kind": K, "result": "decoded", "problems": [...], "document": {...}} or, for a
// failure, "result": "failed" with the problems, the exit status and the error. The problems are
// the capture's findings, most severe first. Written piece by piece: the document is not copied.
// With `at`, the document is left out of the line and `at` set to where it goes.
std::string jsonLine(const Outcome &o, const std::vector<Finding> &found, size_t *at = nullptr) {
  std::string line = "{\"file\":" + jsonText(Json(tool_files::utf8(o.file))) +
                     ",\"kind\":" + (o.kind.empty() ? Json() : Json(o.kind)).dump();
  std::string problems = ",\"problems\":" + jsonText(problemsJson(found));
  if (!o.guess.is_null()) problems += ",\"guess\":" + jsonText(o.guess);
  if (o.decoded) {
    line += ",\"result\":\"decoded\"" + problems + ",\"document\":";
    if (at != nullptr) {
      *at = line.size();
      return line + "}\n";
    }
    return line + jsonText(o.doc) + "}\n";
  }
  return line + ",\"result\":\"failed\"" + problems + ",\"status\":" + std::to_string(o.status) +
         ",\"error\":" + jsonText(Json(tool_files::utf8(o.error))) + "}\n";
}

// Decodes a streamed outcome's capture again and writes its document into the output as it goes,
// as the bundle's whole-document writer would.
void writeStreamed(const Job &job, tool_files::Output &output, BatchForm form) {
  const Input input = readInput(job.file, job.form);
  DocumentStream stream(output, form == BatchForm::JsonLines   ? DocumentForm::JsonLine
                                : form == BatchForm::Documents ? DocumentForm::Indented
                                                               : DocumentForm::WholeText);
  const Json doc = decodeDocument(*job.kind, job.options, input.capture, tool_files::utf8(job.file),
                                  input.wasHex, &stream);
  if (!stream.begun) throw std::logic_error("a streamed capture decoded whole the second time");
  stream.finish(doc);
}

}  // namespace

bool addToPiece(Piece &piece, const Job &job, Outcome &o, BatchForm form, bool summaryOnly,
                bool first) {
  if (o.skipped) {  // counted in the summary, written nowhere else
    piece.tally.add(o);
    return false;
  }
  std::vector<Finding> found = findingsOf(o);
  std::string text;
  size_t at = 0;  // where a streamed document goes in `text`
  const bool streamed = o.decoded && o.streamed && !summaryOnly;
  try {
    if (form == BatchForm::JsonLines)
      text = jsonLine(o, found, streamed ? &at : nullptr);
    else if (o.decoded && form == BatchForm::Documents)
      text = streamed ? "" : jsonText(o.doc, 2) + "\n";
    else if (o.decoded && form == BatchForm::Text && !summaryOnly)
      text = streamed ? "" : renderText(o.doc);
  } catch (const std::exception &e) {
    // A document that cannot be written (a text that is no UTF-8) fails like a capture.
    o.decoded = false;
    o.status = kExitInput;
    o.error = std::string("cannot write the document: ") + e.what();
    o.doc = Json();
    found = findingsOf(o);
    text = form == BatchForm::JsonLines ? jsonLine(o, found) : "";
  }
  // Text documents stand apart by a blank line.
  if (form == BatchForm::Text && (!text.empty() || (streamed && o.decoded)) && !first)
    piece.text += '\n';
  if (streamed && o.decoded) piece.deferred.push_back({piece.text.size() + at, job});
  piece.text += text;
  piece.tally.add(o, found);
  if (!o.decoded && form != BatchForm::JsonLines)
    piece.messages.push_back("decod-dump: " + tool_files::printable(o.file + ": " + o.error) +
                             "\n");
  return true;
}

void writePiece(Piece &piece, tool_files::Output &output, BatchForm form,
                std::exception_ptr &writeError, std::exception_ptr &streamError) {
  try {
    if (writeError || streamError) piece.deferred.clear(), piece.text.clear();
    size_t from = 0;
    for (const Piece::Deferred &d : piece.deferred) {
      if (streamError) break;
      output.write(piece.text.data() + from, d.at - from);
      from = d.at;
      try {
        writeStreamed(d.job, output, form);
      } catch (const tool_files::WriteFailure &) {
        throw;
      } catch (...) {
        // The capture decoded on the worker: failing now, it changed under the run.
        streamError = std::current_exception();
      }
    }
    if (!writeError && !streamError)
      output.write(piece.text.data() + from, piece.text.size() - from);
  } catch (...) {
    writeError = std::current_exception();
  }
}

void writeSummary(const Tally &tally, tool_files::Output &output, FILE *stream, bool toStdout) {
  const std::string table = tally.render();
  if (stream == stdout && toStdout) {
    output.write(table);
  } else if (std::fwrite(table.data(), 1, table.size(), stream) != table.size() ||
             std::fflush(stream) != 0) {
    throw tool_files::WriteFailure(std::string("cannot write the summary: ") +
                                   std::strerror(errno));
  }
}

void writeAtomically(const std::string &path, const std::string &text) {
  tool_files::Output output(path, true);
  output.write(text);
  output.commit();
}

}  // namespace dump
