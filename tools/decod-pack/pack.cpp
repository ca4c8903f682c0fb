// SPDX-License-Identifier: MIT
// Each kind's encoder walks the document in the order the buffer is laid out: where a record
// carries its raw bytes ("hex"), they are written first and the decoded fields over them; what a
// document leaves out (offsets, lengths, counts, the payload length, the buffer size) follows from
// the records it gives, and a value given that contradicts them is an error unless the options
// ask for it to be written as given. Texts are turned into values by the library's own parsers;
// the values the library computes from the bytes (texts, states, free space ...) are read-only
// and left to decod-dump, apart from the counts, which the library is asked for and compared.
#include "pack.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "catalogue_table.hpp"
#include "decod.h"

#include "pack_document.hpp"
#include "schema.hpp"

namespace pack {

using namespace detail;

namespace {

struct KindEncoder {
  const char *name;
  Encoder encode;
};

const KindEncoder kEncoders[] = {
    {"ctrl-info", encodeCtrlInfo},
    {"ld-info", encodeLdInfo},
    {"ld-settings", encodeLdSettings},
    {"pd-info", encodePdInfo},
    {"pd-settings", encodePdSettings},
    {"da-config", encodeDaConfig},
    {"da-settings", encodeDaSettings},
    {"array-info", encodeArrayInfo},
    {"transition", encodeTransition},
    {"spares", encodeSpares},
    {"rebuild-progress", encodeRebuild},
    {"ldi-progress", encodeSmallProgress},
    {"rc-progress", encodeSmallProgress},
    {"synch-progress", encodeSmallProgress},
    {"migration-progress", encodeMigration},
    {"stats", encodeStats},
    {"events", encodeEvents},
    {"iscsi-port-settings", encodePortSettings},
    {"iscsi-port-data", encodePortData},
    {"iscsi-node-settings", encodeNodeSettings},
    {"iscsi-port-stats", encodePortStats},
    {"iscsi-session-stats", encodeSessionStats},
    {"iscsi-slp", encodeSlp},
    {"iscsi-isns", encodeIsns},
    {"iscsi-sessions", encodeSessions},
    {"iscsi-node-info", encodeNodeInfo},
    {"iscsi-initiators", encodeInitiators},
    {"iscsi-lmm", encodeLmm},
    {"iscsi-chap", encodeChap},
    {"missing-pd", encodeMissingPd},
    {"fru", encodeFru},
    {"network", encodeNetwork},
    {"enclosure", encodeEnclosure},
};

// The counts the library computes from the buffer (stored nowhere) against the document's.
// The kinds table gives the library count of a kind that takes the buffer and its size alone.
void checkLibraryCounts(const Out &out, const Node &doc, const std::string &kind,
                        const std::vector<uint8_t> &bytes) {
  for (const tool_catalogue::KindRow &row : tool_catalogue::kKinds) {
    if (kind != row.name || row.bufferCount == nullptr) continue;
    uint32_t n = 0;
    const uint32_t rc = row.bufferCount(bytes.data(), static_cast<uint32_t>(bytes.size()), &n);
    checkCount(out, doc, row.countKey, rc, n, row.count);
  }
}

const KindEncoder *encoderOf(const std::string &kind) {
  for (const auto &e : kEncoders)
    if (kind == e.name) return &e;
  return nullptr;
}

}  // namespace

const std::vector<std::string> &kindNames() {
  // The kinds of the kinds table that decod-dump lists too, in its order; one without an encoder
  // here is the tool's own fault.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const tool_catalogue::KindRow &row : tool_catalogue::kKinds) {
      if (encoderOf(row.name) == nullptr)
        throw std::logic_error(std::string("decod-pack has no encoder for the kind ") + row.name);
      out.push_back(row.name);
    }
    return out;
  }();
  return names;
}

bool knownKind(const std::string &kind) {
  const std::vector<std::string> &names = kindNames();
  return std::find(names.begin(), names.end(), kind) != names.end();
}

std::vector<uint8_t> packDocument(const Json &doc, const std::string &kind,
                                  const PackOptions &options) {
  if (!doc.is_object()) fail("", "is not a JSON object");
  const Node root{&doc, ""};
  if (const auto named = doc.find("kind");
      named != doc.end() && named->is_string() && named->get<std::string>() != kind)
    fail("kind", "\"" + named->get<std::string>() + "\" is not the kind asked for (" + kind + ")");
  // The schema before the encoder: a member the kind does not have, or a value of the wrong
  // form, is the fault to name, before the encoder reads anything from it.
  checkSchema(doc, kind);
  checkFormatVersion(root);
  const KindEncoder *encoder = knownKind(kind) ? encoderOf(kind) : nullptr;
  if (encoder == nullptr) fail("kind", "\"" + kind + "\" is not a buffer kind");
  Out out(options);
  // The whole buffer's bytes, when the document carries them, lie under everything else.
  out.base(root, 0);
  out.reach(64, "");
  const uint64_t end = encoder->encode(out, root);
  std::vector<uint8_t> bytes = finish(out, root, end);
  checkLibraryCounts(out, root, kind, bytes);
  return bytes;
}

std::vector<uint8_t> packText(const std::string &text, const std::string &kind,
                              const PackOptions &options) {
  return packDocument(parseDocument(text), kind, options);
}

void hexdumpC(const std::vector<uint8_t> &bytes,
              const std::function<void(const std::string &)> &sink) {
  std::string out;
  char line[96];
  for (size_t at = 0; at < bytes.size(); at += 16) {
    int n = std::snprintf(line, sizeof line, "%08zx ", at);
    out.append(line, static_cast<size_t>(n));
    std::string chars;
    for (size_t i = 0; i < 16; ++i) {
      if (i == 8) out += ' ';
      if (at + i < bytes.size()) {
        const uint8_t b = bytes[at + i];
        n = std::snprintf(line, sizeof line, " %02x", b);
        out.append(line, static_cast<size_t>(n));
        chars += b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '.';
      } else {
        out += "   ";
      }
    }
    out += "  |" + chars + "|\n";
    // Handed on in pieces of about 64 KiB: the text is some five times the buffer.
    if (out.size() >= 65536) {
      sink(out);
      out.clear();
    }
  }
  std::snprintf(line, sizeof line, "%08zx\n", bytes.size());
  sink(out + line);
}

std::string hexdumpC(const std::vector<uint8_t> &bytes) {
  std::string text;
  hexdumpC(bytes, [&](const std::string &piece) { text += piece; });
  return text;
}

}  // namespace pack
