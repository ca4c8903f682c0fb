// SPDX-License-Identifier: MIT
// What every part of decod-pack shares: the document type, the error a document that cannot be
// packed raises, the options and the limits of what is read. The facade (pack.hpp) and the
// encoder's parts (pack_document.hpp, schema.hpp) all stand on this header.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace pack {

using Json = nlohmann::ordered_json;

// A document that cannot be packed: the message starts with the JSON path of the value at fault.
class PackError : public std::runtime_error {
 public:
  explicit PackError(const std::string &what) : std::runtime_error(what) {}
};

// The largest document read by default (--max-input), and the deepest nesting of lists and
// objects a document may have: decod-dump's documents are at most five levels deep.
constexpr uint64_t kDefaultMaxInput = uint64_t{64} << 20;
constexpr int kMaxDepth = 256;

// The layouts of decod-dump --json this build reads (its documents' format_version).
constexpr int64_t kFormatVersions[] = {1};

struct PackOptions {
  // Write lengths, counts and offsets as given even where they contradict the records.
  bool keepInconsistent = false;
  // The largest buffer a document may describe (buffer sizes are 32-bit in every library call).
  uint64_t maxBuffer = 0xFFFFFFFFu;
};

// Parses a document's JSON text: strict about what a hand-written document gets wrong quietly
// elsewhere (a key given twice, a NUL byte, nesting deeper than kMaxDepth). Throws PackError
// naming the place.
Json parseDocument(const std::string &text);

}  // namespace pack
