// SPDX-License-Identifier: MIT
// The encoder of decod-pack: turns a JSON document in the layout decod-dump --json writes for a
// kind back into the API buffer it describes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pack_base.hpp"

namespace pack {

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
// The same, handed to `sink` a piece at a time, so that the text of a large buffer is never held
// whole.
void hexdumpC(const std::vector<uint8_t> &bytes,
              const std::function<void(const std::string &)> &sink);

}  // namespace pack
