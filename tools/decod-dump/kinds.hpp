// SPDX-License-Identifier: MIT
// The buffer kinds decod-dump knows: the kinds table of the catalogue (catalogue_table.hpp, which
// decod-pack lists its kinds by too) gives their names, order and descriptions; each family's
// source file registers the decoder of its kinds.
#pragma once

#include <vector>

#include "dump.hpp"

namespace dump {

// Adds what the library finds in the capture to the document (whose header fields are set).
using Decoder = void (*)(const Capture &capture, const Options &options, Json &doc);

struct Kind {
  int order;                // place in --list-kinds
  const char *name;         // the --kind name
  const char *description;  // one line for --list-kinds
  Decoder decode;
};

// The kinds of the kinds table, in list order. A kind of the table without a registered decoder,
// or a decoder of no kind of the table, is the tool's own fault (std::logic_error).
std::vector<Kind> allKinds();
const Kind *findKind(const std::string &name);

// The whole document for one capture: where it came from, its size and payload length, then
// what the kind's decoder finds. Throws ToolError. With a sink, a kind whose decoder streams its
// long list hands the list to the sink (sink->begun) and leaves a placeholder in the document.
Json decodeDocument(const Kind &kind, const Options &options, const Capture &capture,
                    const std::string &file, bool wasHex, RecordSink *sink = nullptr);

// The library's count of the capture for the document's kind, by the kinds table (the function
// its count column names, which takes the buffer and its size alone), written under the table's
// count member; returns it. A failed count is the library's error (ToolError).
uint32_t addLibraryCount(const Capture &capture, Json &doc);

// Registers the decoder of a kind of the table; each family's decoder file holds one static
// KindRegistration per kind.
struct KindRegistration {
  KindRegistration(const char *name, Decoder decode);
};

}  // namespace dump
