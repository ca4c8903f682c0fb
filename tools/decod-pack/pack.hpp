// SPDX-License-Identifier: MIT
// The encoder of decod-pack: turns a JSON document in the layout decod-dump --json writes for a
// kind back into the API buffer it describes.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pack {

using Json = nlohmann::ordered_json;

// A document that cannot be packed: the message starts with the JSON path of the value at fault.
class PackError : public std::runtime_error {
 public:
  explicit PackError(const std::string &what) : std::runtime_error(what) {}
};

struct PackOptions {
  // Write lengths, counts and offsets as given even where they contradict the records.
  bool keepInconsistent = false;
  // The largest buffer a document may describe (buffer sizes are 32-bit in every library call).
  uint64_t maxBuffer = 0xFFFFFFFFu;
};

// The kinds the encoder knows, in decod-dump's list order.
const std::vector<std::string> &kindNames();
bool knownKind(const std::string &kind);

// Packs `doc` as a buffer of `kind`. Throws PackError.
std::vector<uint8_t> packDocument(const Json &doc, const std::string &kind,
                                  const PackOptions &options);

// Parses JSON text (throws PackError naming the line and column) and packs it.
std::vector<uint8_t> packText(const std::string &text, const std::string &kind,
                              const PackOptions &options);

// The buffer in the form of hexdump -C: 16 bytes a line with their characters, then the size.
std::string hexdumpC(const std::vector<uint8_t> &bytes);

}  // namespace pack
