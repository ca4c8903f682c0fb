// SPDX-License-Identifier: MIT
#include "kinds.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "catalogue_table.hpp"

#include "config_checks.hpp"
#include "warnings.hpp"

namespace dump {

namespace {

// Joins the catalogue's table of kinds to the decoder functions registered by name, and runs one
// kind's decoder to build the JSON document of a capture. The join is made at the first call of
// kinds() and kept, so a registration after that call has no effect. decodeDocument sets the
// header members before it calls the decoder, and addLibraryCount relies on that order when it
// reads "kind" back from the document.
struct Registered {
  const char *name;
  Decoder decode;
};

// A static inside the function is built at its first use, so a KindRegistration in another source
// file can add to it whatever order the files' static objects are initialised in.
std::vector<Registered> &registry() {
  static std::vector<Registered> decoders;
  return decoders;
}

// The table's kinds with their decoders, made once (after every registration has run).
const std::vector<Kind> &kinds() {
  static const std::vector<Kind> all = [] {
    std::vector<Kind> out;
    for (const tool_catalogue::KindRow &row : tool_catalogue::kKinds) {
      const auto found =
          std::find_if(registry().begin(), registry().end(),
                       [&](const Registered &r) { return row.name == std::string(r.name); });
      if (found == registry().end())
        throw std::logic_error(std::string("no decoder is registered for the kind ") + row.name);
      out.push_back(Kind{row.order, row.name, row.description, found->decode});
    }
    for (const Registered &r : registry())
      if (std::none_of(out.begin(), out.end(),
                       [&](const Kind &k) { return k.name == std::string(r.name); }))
        throw std::logic_error(std::string("the kinds table has no kind ") + r.name);
    std::sort(out.begin(), out.end(),
              [](const Kind &a, const Kind &b) { return a.order < b.order; });
    return out;
  }();
  return all;
}

}  // namespace

// Stores the pointer, not a copy of the text, so the name must outlive the registry, as a string
// literal does.
KindRegistration::KindRegistration(const char *name, Decoder decode) {
  registry().push_back(Registered{name, decode});
}

std::vector<Kind> allKinds() { return kinds(); }

Json decodeDocument(const Kind &kind, const Options &options, const Capture &capture,
                    const std::string &file, bool wasHex, RecordSink *sink) {
  Options withSink = options;
  withSink.sink = sink;
  Json doc;
  doc["format_version"] = kFormatVersion;
  doc["kind"] = kind.name;
  doc["file"] = file;
  doc["input"] = wasHex ? "hex" : "binary";
  doc["buffer_size"] = capture.size();
  doc["payload_length"] = capture.payloadLength;
  kind.decode(capture, withSink, doc);
  Json warnings = Json::array();
  // Null unless the decoder really handed its list to the sink: a sink that was offered but not
  // begun leaves the whole list in the document, where the checks read it.
  const StreamedList *streamed = sink != nullptr && sink->begun ? &sink->streamed : nullptr;
  for (const std::string &w : plausibilityWarnings(doc, capture, streamed)) warnings.push_back(w);
  for (const tool_checks::Doubt &d : tool_checks::configurationDoubts(doc))
    warnings.push_back(tool_checks::lineOf(d));
  // With --hex the document ends with the whole buffer's bytes, header and gaps included, so
  // that decod-pack can give back exactly the bytes read.
  if (options.hex) doc["hex"] = hexOf(capture, 0, capture.size());
  doc["warnings"] = std::move(warnings);
  return doc;
}

uint32_t addLibraryCount(const Capture &capture, Json &doc) {
  const std::string kind = doc["kind"].get<std::string>();
  for (const tool_catalogue::KindRow &row : tool_catalogue::kKinds) {
    if (kind != row.name) continue;
    if (row.bufferCount == nullptr)
      throw std::logic_error("the kinds table names no buffer count for the kind " + kind);
    uint32_t count = 0;
    const uint32_t rc = row.bufferCount(capture.data(), capture.size(), &count);
    // A failed count throws before the document gets its count member.
    if (rc != DECOD_OK) throw libraryError(row.count, rc);
    doc[row.countKey] = count;
    return count;
  }
  throw std::logic_error("the kinds table has no kind " + kind);
}

const Kind *findKind(const std::string &name) {
  // The pointer returned stays valid while the program runs, since the vector does not change once
  // built; allKinds() gives out a copy instead.
  for (const Kind &kind : kinds())
    if (name == kind.name) return &kind;
  return nullptr;
}

}  // namespace dump
