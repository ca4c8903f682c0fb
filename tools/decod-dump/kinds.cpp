// SPDX-License-Identifier: MIT
#include "kinds.hpp"

#include <algorithm>

#include "config_checks.hpp"
#include "warnings.hpp"

namespace dump {

namespace {

std::vector<Kind> &registry() {
  static std::vector<Kind> kinds;
  return kinds;
}

}  // namespace

KindRegistration::KindRegistration(const Kind &kind) { registry().push_back(kind); }

std::vector<Kind> allKinds() {
  std::vector<Kind> kinds = registry();
  std::sort(kinds.begin(), kinds.end(),
            [](const Kind &a, const Kind &b) { return a.order < b.order; });
  return kinds;
}

Json decodeDocument(const Kind &kind, const Options &options, const Capture &capture,
                    const std::string &file, bool wasHex) {
  Json doc;
  doc["format_version"] = kFormatVersion;
  doc["kind"] = kind.name;
  doc["file"] = file;
  doc["input"] = wasHex ? "hex" : "binary";
  doc["buffer_size"] = capture.size();
  doc["payload_length"] = capture.payloadLength;
  kind.decode(capture, options, doc);
  Json warnings = Json::array();
  for (const std::string &w : plausibilityWarnings(doc, capture)) warnings.push_back(w);
  for (const tool_checks::Doubt &d : tool_checks::configurationDoubts(doc))
    warnings.push_back(tool_checks::lineOf(d));
  // With --hex the document ends with the whole buffer's bytes, header and gaps included, so
  // that decod-pack can give back exactly the bytes read.
  if (options.hex) doc["hex"] = hexOf(capture, 0, capture.size());
  doc["warnings"] = std::move(warnings);
  return doc;
}

const Kind *findKind(const std::string &name) {
  for (const Kind &kind : registry())
    if (name == kind.name) return &kind;
  return nullptr;
}

}  // namespace dump
