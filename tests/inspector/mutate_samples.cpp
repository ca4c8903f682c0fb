// SPDX-License-Identifier: MIT
// Runs every decod-dump decoder over damaged copies of every sample, in one process: each copy
// cut short at every length (as read, and with its payload length made to fit), each copy with
// one bit flipped, for every bit, and every sample read as every other kind. Each copy lies in a
// block of exactly its own size, so the sanitizer build stops at any read beyond it.
//
//   decod_dump_mutate SAMPLES_DIR
//
// A decoder may reject a copy (ToolError) but must not crash, hang or throw anything else; both
// the text and the JSON form of every document are produced.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "input.hpp"
#include "kinds.hpp"
#include "manifest_options.hpp"
#include "render.hpp"

namespace {

struct Sample {
  std::string kind;
  std::string options;
  std::vector<uint8_t> bytes;
};

struct Tally {
  unsigned long decoded = 0;
  unsigned long rejected = 0;
  unsigned long failures = 0;
};

void decodeOne(const dump::Kind &kind, const dump::Options &options, std::vector<uint8_t> bytes,
               Tally &tally, const std::string &what) {
  try {
    const dump::Input input = dump::inputFromBytes(std::move(bytes), dump::InputForm::Binary);
    const dump::Json doc = dump::decodeDocument(kind, options, input.capture, what, false);
    const std::string text = dump::renderText(doc);
    const std::string json = doc.dump(2);
    if (text.empty() || json.empty()) throw std::logic_error("empty output");
    ++tally.decoded;
  } catch (const dump::ToolError &) {
    ++tally.rejected;
  } catch (const std::exception &e) {
    ++tally.failures;
    std::fprintf(stderr, "FAIL %s as %s: %s\n", what.c_str(), kind.name, e.what());
  }
}

void putLength(std::vector<uint8_t> &b, uint32_t length) {
  for (int i = 0; i < 4; ++i)
    b[36 + static_cast<size_t>(i)] = static_cast<uint8_t>(length >> (8 * i));
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: decod_dump_mutate SAMPLES_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::ifstream manifest(dir + "/MANIFEST");
  std::vector<Sample> samples;
  for (std::string line; std::getline(manifest, line);) {
    if (line.empty() || line[0] == '#') continue;
    Sample s;
    const size_t tab = line.find('\t');
    s.kind = line.substr(0, tab);
    s.options = tab == std::string::npos ? "" : line.substr(tab + 1);
    std::ifstream in(dir + "/" + s.kind + ".bin", std::ios::binary);
    s.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (s.bytes.size() < 64) {
      std::fprintf(stderr, "FAIL cannot read sample %s\n", s.kind.c_str());
      return 1;
    }
    samples.push_back(std::move(s));
  }
  if (samples.empty()) {
    std::fprintf(stderr, "FAIL no samples in %s/MANIFEST\n", dir.c_str());
    return 1;
  }

  Tally tally;
  for (const Sample &s : samples) {
    const dump::Kind *kind = dump::findKind(s.kind);
    if (kind == nullptr) {
      std::fprintf(stderr, "FAIL no decoder for kind %s\n", s.kind.c_str());
      return 1;
    }
    dump::Options options = manifestOptions(s.options);
    if (s.kind == "da-config") {
      options.havePlan = true;
      options.planText = "100GB";
    }
    const size_t size = s.bytes.size();
    for (size_t cut = 0; cut < size; ++cut) {
      std::vector<uint8_t> copy(s.bytes.begin(),
                                s.bytes.begin() + static_cast<std::ptrdiff_t>(cut));
      decodeOne(*kind, options, copy, tally, s.kind + " cut to " + std::to_string(cut));
      if (cut >= 64) {
        putLength(copy, static_cast<uint32_t>(cut - 64));
        decodeOne(*kind, options, copy, tally,
                  s.kind + " cut to " + std::to_string(cut) + " with its length fitted");
      }
    }
    for (size_t bit = 0; bit < 8 * size; ++bit) {
      std::vector<uint8_t> copy = s.bytes;
      copy[bit / 8] = static_cast<uint8_t>(copy[bit / 8] ^ (1u << (bit % 8)));
      decodeOne(*kind, options, copy, tally,
                s.kind + " with bit " + std::to_string(bit) + " flipped");
    }
    // The sample as every kind, with every statistics type and some enclosure counts.
    for (const dump::Kind &other : dump::allKinds()) {
      dump::Options o;
      if (std::string(other.name) == "stats") {
        for (int type = 1; type <= 5; ++type) {
          o.statsType = type;
          decodeOne(other, o, s.bytes, tally, s.kind + " as stats type " + std::to_string(type));
        }
        continue;
      }
      if (std::string(other.name) == "enclosure") {
        for (const uint8_t n : {0, 1, 2, 255}) {
          for (const int place : {0, 1, 2, 4, 8}) o.counts[place] = n;
          decodeOne(other, o, s.bytes, tally, s.kind + " with counts of " + std::to_string(n));
        }
        continue;
      }
      decodeOne(other, o, s.bytes, tally, s.kind);
    }
  }
  std::printf("%lu copies decoded, %lu rejected, %lu failures\n", tally.decoded, tally.rejected,
              tally.failures);
  return tally.failures == 0 ? 0 : 1;
}
