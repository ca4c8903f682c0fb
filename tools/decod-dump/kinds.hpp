// SPDX-License-Identifier: MIT
// The buffer kinds decod-dump knows: one decoder per kind, registered by the family's source
// file, listed in a fixed order that scripts may rely on.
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

// The registered kinds, in list order.
std::vector<Kind> allKinds();
const Kind *findKind(const std::string &name);

// The whole document for one capture: where it came from, its size and payload length, then
// what the kind's decoder finds. Throws ToolError.
Json decodeDocument(const Kind &kind, const Options &options, const Capture &capture,
                    const std::string &file, bool wasHex);

// Registers a kind; each family's decoder file holds one static KindRegistration per kind.
struct KindRegistration {
  explicit KindRegistration(const Kind &kind);
};

}  // namespace dump
