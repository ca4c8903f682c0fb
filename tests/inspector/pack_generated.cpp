// SPDX-License-Identifier: MIT
// Round trips of generated buffers, not only of the samples. Each sample's document (decod-dump
// --json --hex) is turned into new documents: every record's raw bytes replaced by random bytes,
// lists cut short, some decoded values set at random, and every offset, length, index and count
// left out for decod-pack to derive. Each new document is packed into a buffer, and that buffer
// must then survive the round trips a capture does:
//   pack(dump --json --hex (x)) == x                   byte for byte
//   dump(pack(dump --json (x))) == dump --json (x)     the field-only form
//   dump(hexdump -C of x) == dump(x)                   through pack's hex output
//
//   decod_pack_generated SAMPLES_DIR [ROUNDS]
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "input.hpp"
#include "kinds.hpp"
#include "manifest_options.hpp"
#include "pack.hpp"

namespace {

using Json = dump::Json;
using Bytes = std::vector<uint8_t>;

struct Sample {
  std::string kind;
  std::string options;
};

// Members that follow from the records, which decod-pack derives when they are left out.
bool derived(const std::string &key) {
  static const char *const kDerived[] = {
      "offset",      "length",      "record_offset",     "index",          "payload_length",
      "buffer_size", "data_length", "thresholds_offset", "speed_offset",   "element_counts",
      "file",        "input",       "warnings",          "array_id_count", "format_version"};
  for (const char *d : kDerived)
    if (key == d) return true;
  const std::string tail = "_count";
  return key.size() > tail.size() && key.compare(key.size() - tail.size(), tail.size(), tail) == 0;
}

// Decoded values that may take any value of their width without changing the layout.
struct Free {
  const char *key;
  uint64_t max;
};
constexpr Free kFree[] = {
    {"member_state", 0xFF},    {"event_code", 0xFFFF}, {"event_class", 0xFFFF},
    {"device_number", 0xFFFF}, {"flags", 0xFFFFFFFFu}, {"status", 0xFF},
    {"celsius", 0xFF},         {"raw", 0xFF},          {"sequence_number", 0xFFFF}};

class Generator {
 public:
  Generator(uint32_t seed, bool cutLists) : rng_(seed), cutLists_(cutLists) {}

  // The new document: `doc` with the changes above; the whole buffer's bytes are dropped, so
  // what no record carries is zero.
  Json make(const Json &doc) {
    Json out = doc;
    out.erase("hex");
    walk(out);
    return out;
  }

 private:
  // Returns true when a list at or below `node` was cut: the raw bytes of every record around it
  // then span more than the record holds, and are dropped.
  bool walk(Json &node) {
    bool cut = false;
    if (node.is_array()) {
      if (cutLists_ && !node.empty() && node[0].is_object() && chance(3)) {
        // An array keeps its first drive, whose place gives the list slots.
        const size_t keep =
            std::max<size_t>(pick(node.size() + 1), node[0].contains("member_state") ? 1 : 0);
        cut = keep < node.size();
        node.erase(node.begin() + static_cast<std::ptrdiff_t>(keep), node.end());
      }
      for (Json &item : node) cut = walk(item) || cut;
      return cut;
    }
    if (!node.is_object()) return false;
    std::vector<std::string> drop;
    for (auto it = node.begin(); it != node.end(); ++it) {
      const std::string &key = it.key();
      // A disk array's first drive says where the drives start: the list slots before them,
      // which the array's (random) bytes would otherwise give.
      if (key == "record_offset" && node.contains("member_state")) continue;
      if (derived(key)) {
        drop.push_back(key);
      } else if (key == "hex" && it->is_string()) {
        *it = randomHex(it->get<std::string>().size());
      } else if (key == "predictive_failure" && it->is_boolean()) {
        *it = chance(2);
      } else if (it->is_number_unsigned()) {
        for (const Free &f : kFree)
          if (key == f.key && chance(2)) *it = pick(f.max + 1);
      } else {
        cut = walk(*it) || cut;
      }
    }
    if (cut) drop.push_back("hex");
    for (const std::string &key : drop) node.erase(key);
    // A member state changed above no longer has its text; or only the text is given, which
    // decod-pack parses.
    if (node.contains("member_state_text")) {
      node.erase("member_state_text");
      if (chance(3)) {
        static const char *const kStates[] = {"online", "rebuilding", "failed"};
        node.erase("member_state");
        node["member_state_text"] = kStates[pick(3)];
      }
    }
    return cut;
  }

  bool chance(unsigned oneIn) { return pick(oneIn) == 0; }
  uint64_t pick(uint64_t n) { return std::uniform_int_distribution<uint64_t>(0, n - 1)(rng_); }
  std::string randomHex(size_t digits) {
    static const char kDigits[] = "0123456789abcdef";
    std::string s(digits, '0');
    for (char &c : s) c = kDigits[pick(16)];
    return s;
  }

  std::mt19937 rng_;
  bool cutLists_;
};

Json decode(const std::string &kind, dump::Options options, bool hex, const Bytes &bytes,
            dump::InputForm form = dump::InputForm::Binary) {
  options.hex = hex;
  const dump::Input input = dump::inputFromBytes(bytes, form);
  Json doc = dump::decodeDocument(*dump::findKind(kind), options, input.capture, "", false);
  doc.erase("input");
  return doc;
}

Bytes packOf(const std::string &kind, const Json &doc) {
  return pack::packDocument(doc, kind, pack::PackOptions{});
}

// The three round trips of one buffer; returns what failed, or "".
std::string roundTrips(const std::string &kind, const dump::Options &options, const Bytes &x) {
  if (packOf(kind, decode(kind, options, true, x)) != x)
    return "pack(dump --json --hex) differs from the buffer";
  const Json fields = decode(kind, options, false, x);
  if (decode(kind, options, false, packOf(kind, fields)) != fields)
    return "dump(pack(dump --json)) differs from dump --json";
  const std::string text = pack::hexdumpC(x);
  if (decode(kind, options, false, Bytes(text.begin(), text.end()), dump::InputForm::Hex) != fields)
    return "the hexdump -C form decodes differently";
  return "";
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: decod_pack_generated SAMPLES_DIR [ROUNDS]\n");
    return 2;
  }
  const std::string dir = argv[1];
  const int rounds = argc > 2 ? std::stoi(argv[2]) : 40;
  std::vector<Sample> samples;
  std::ifstream manifest(dir + "/MANIFEST");
  for (std::string line; std::getline(manifest, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    samples.push_back({line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1)});
  }
  if (samples.size() != pack::kindNames().size()) {
    std::fprintf(stderr, "FAIL %zu samples for %zu kinds\n", samples.size(),
                 pack::kindNames().size());
    return 1;
  }
  int failures = 0, buffers = 0, differ = 0;
  for (size_t k = 0; k < samples.size(); ++k) {
    const Sample &sample = samples[k];
    std::ifstream file(dir + "/" + sample.kind + ".bin", std::ios::binary);
    const Bytes original{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const dump::Options options = manifestOptions(sample.options);
    const Json doc = decode(sample.kind, options, true, original);
    // The enclosure's element counts come from the command line, so its lists keep their length.
    const bool cutLists = sample.kind != "enclosure";
    for (int round = 0; round < rounds; ++round) {
      const auto seed = static_cast<uint32_t>(1000 * k + static_cast<size_t>(round));
      const Json made = Generator(seed, cutLists).make(doc);
      std::string failure;
      Bytes x;
      try {
        x = packOf(sample.kind, made);
        failure = roundTrips(sample.kind, options, x);
      } catch (const std::exception &e) {
        failure = e.what();
      }
      ++buffers;
      if (x != original) ++differ;
      if (!failure.empty()) {
        std::fprintf(stderr, "FAIL %s, seed %u: %s\n  document: %s\n", sample.kind.c_str(), seed,
                     failure.c_str(), made.dump().c_str());
        ++failures;
      }
    }
  }
  std::printf("%d generated buffers of %zu kinds (%d unlike their sample): %d failed\n", buffers,
              samples.size(), differ, failures);
  // Generation that gave back the samples would test nothing new.
  if (differ < buffers * 9 / 10) {
    std::fprintf(stderr, "FAIL only %d of %d generated buffers differ from their sample\n", differ,
                 buffers);
    return 1;
  }
  return failures == 0 ? 0 : 1;
}
