// SPDX-License-Identifier: MIT
// decod-pack's reader and encoder: any text, packed as any kind, either is refused with a
// PackError naming a JSON path or gives a buffer whose header agrees with its size; and a buffer
// packed once packs to the same bytes from the document decod-dump would write for it with
// --hex (its whole bytes under the same fields).
//
// Input: u8 kind selector (modulo the kinds), u8 flags (bit 0: --keep-inconsistent), then the
// JSON text.
#include <string>

#include "fuzz_support.hpp"
#include "pack.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2) return 0;
  const auto &kinds = pack::kindNames();
  const std::string &kind = kinds[data[0] % kinds.size()];
  pack::PackOptions options;
  options.keepInconsistent = (data[1] & 1) != 0;
  options.maxBuffer = 1 << 20;  // documents may ask for 4 GiB; the fuzzer has 2 GiB
  const std::string text(reinterpret_cast<const char *>(data + 2), size - 2);
  std::vector<uint8_t> bytes;
  try {
    bytes = pack::packText(text, kind, options);
  } catch (const pack::PackError &e) {
    FUZZ_CHECK(e.what()[0] != '\0');
    return 0;
  }
  FUZZ_CHECK(bytes.size() >= 64 || options.keepInconsistent);
  if (options.keepInconsistent || bytes.size() < 64) return 0;
  const uint64_t payload = uint64_t{bytes[36]} | uint64_t{bytes[37]} << 8 |
                           uint64_t{bytes[38]} << 16 | uint64_t{bytes[39]} << 24;
  FUZZ_CHECK(64 + payload <= bytes.size());
  // The same document with the packed bytes under it packs to the same bytes.
  pack::Json doc = pack::Json::parse(text);
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const uint8_t b : bytes) {
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 15]);
  }
  doc["hex"] = hex;
  try {
    FUZZ_CHECK(pack::packDocument(doc, kind, options) == bytes);
  } catch (const pack::PackError &) {
    FUZZ_CHECK(false);
  }
  return 0;
}
