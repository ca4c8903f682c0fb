// SPDX-License-Identifier: MIT
// What a bundle run writes: each capture's part of the output (text, JSON documents or JSON
// Lines) made on a worker thread into its chunk, the chunks written in order by the main thread,
// and the summary at the end.
#pragma once

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "output.hpp"
#include "report.hpp"

namespace dump {

// What a chunk of consecutive captures adds to the output, made on a worker thread. The main
// thread takes whole chunks, so that neither side allocates or frees per capture for the other.
struct Piece {
  bool ready = false;
  std::string text;                     // what goes to the output for the chunk's captures
  std::vector<std::string> messages;    // the failures, for standard error
  std::vector<HtmlReport::Entry> kept;  // what the HTML page keeps of the captures
  size_t count = 0;
  uint64_t bytes = 0;
  Tally tally;  // what the captures add to the summary
  // The documents written by the main thread as it decodes them again (Outcome::streamed): each
  // goes at its offset in `text`.
  struct Deferred {
    size_t at;
    Job job;
  };
  std::vector<Deferred> deferred;
};

// Adds one decoded capture to its chunk: its text, its failure message for standard error, and
// what it adds to the summary. `summaryOnly`: the documents are not written, only the summary;
// `first`: the bundle's first capture (text documents stand apart by a blank line). A streamed
// document is noted where it goes, for the main thread to write. False for a file that is no
// capture: counted in the summary, written nowhere else. A document that cannot be written (a
// text that is no UTF-8) turns `o` into a failure.
bool addToPiece(Piece &piece, const Job &job, Outcome &o, BatchForm form, bool summaryOnly,
                bool first);

// Writes a chunk to the output, decoding its streamed captures again as it goes. After a failed
// write (writeError) or a capture that no longer decodes (streamError) nothing more is written:
// the run goes on to its end and the main thread reports the first failure.
void writePiece(Piece &piece, tool_files::Output &output, BatchForm form,
                std::exception_ptr &writeError, std::exception_ptr &streamError);

// Writes the summary table to the output when it goes to standard output with the documents, or
// else to `stream`; throws tool_files::WriteFailure.
void writeSummary(const Tally &tally, tool_files::Output &output, FILE *stream, bool toStdout);

}  // namespace dump
