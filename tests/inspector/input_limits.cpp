// SPDX-License-Identifier: MIT
// The input layer's limits, with a small hex limit so that no test needs a gigabyte: a dump that
// gives exactly the limit is read, one byte more is refused with a message naming the limit
// (also when a '*' run makes the bytes), and the capture is the header and declared payload of
// what was read, raw or hex.
//
//   decod_dump_input_limits
#include <cstdio>
#include <string>
#include <vector>

#include "expect.hpp"
#include "input.hpp"

namespace {

using inspector_test::expect;
using inspector_test::failures;

std::vector<uint8_t> text(const std::string &s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A hexdump -C style dump of `size` bytes: a header declaring `payload` bytes, then 0x5a bytes,
// one line of 16 per offset.
std::string dumpOf(uint32_t size, uint32_t payload) {
  std::vector<uint8_t> bytes(size, 0x5a);
  for (int i = 0; i < 4; ++i) bytes[36 + i] = static_cast<uint8_t>(payload >> (8 * i));
  std::string out;
  char piece[32];
  for (uint32_t at = 0; at < size; ++at) {
    if (at % 16 == 0) {
      std::snprintf(piece, sizeof piece, "%s%08x ", at == 0 ? "" : "\n", at);
      out += piece;
    }
    std::snprintf(piece, sizeof piece, " %02x", bytes[at]);
    out += piece;
  }
  std::snprintf(piece, sizeof piece, "\n%08x\n", size);
  return out + piece;
}

// The message of the error a reading ends with, or "" when it succeeds.
std::string errorOf(const std::vector<uint8_t> &raw, dump::InputForm form, uint64_t limit) {
  try {
    dump::inputFromBytes(raw, form, limit);
    return "";
  } catch (const dump::ToolError &e) {
    return e.what();
  }
}

}  // namespace

int main() {
  constexpr uint64_t kLimit = 4096;
  const std::string over = "hex dump gives more than 4096 bytes, the limit for a hex dump";

  expect(errorOf(text(dumpOf(4096, 4032)), dump::InputForm::Detect, kLimit).empty(),
         "a dump of exactly the limit is read");
  expect(errorOf(text(dumpOf(4097, 4032)), dump::InputForm::Detect, kLimit).rfind(over, 0) == 0,
         "a dump of one byte past the limit is refused: " +
             errorOf(text(dumpOf(4097, 4032)), dump::InputForm::Detect, kLimit));
  // A short dump whose '*' run repeats a line far past the limit.
  const std::string run =
      "00000000  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00\n*\n01000000\n";
  expect(
      errorOf(text(run), dump::InputForm::Hex, kLimit).rfind(over, 0) == 0,
      "a '*' run past the limit is refused: " + errorOf(text(run), dump::InputForm::Hex, kLimit));

  // The 1 MiB line limit: a line of pairs just within it is read, one past it is refused.
  const std::string within((dump::kHexLineLimit - 2) & ~size_t{1}, '0');
  expect(errorOf(text(within + "\n"), dump::InputForm::Hex, dump::kHexByteLimit).empty(),
         "a line within the line limit is read: " +
             errorOf(text(within + "\n"), dump::InputForm::Hex, dump::kHexByteLimit));
  const std::string past(dump::kHexLineLimit + (size_t{1} << 18), '0');
  const std::string tooLong = errorOf(text(past + "\n"), dump::InputForm::Hex, dump::kHexByteLimit);
  expect(tooLong.find("hex dump line 1 is longer than 1048576 characters") != std::string::npos,
         "a line past the line limit is refused: " + tooLong);

  // Hex or raw, the capture is the header and the payload it declares, not what follows.
  const dump::Input hex = dump::inputFromBytes(text(dumpOf(400, 100)), dump::InputForm::Detect);
  expect(hex.wasHex && hex.capture.size() == 164 && hex.capture.payloadLength == 100,
         "a hex dump's capture is its header and declared payload");
  std::vector<uint8_t> raw(1000, 0x5a);
  raw[36] = 100;
  raw[37] = raw[38] = raw[39] = 0;
  const dump::Input binary = dump::inputFromBytes(raw, dump::InputForm::Binary);
  expect(!binary.wasHex && binary.capture.size() == 164, "raw bytes: header and declared payload");

  if (failures != 0) return 1;
  std::printf("input limits hold\n");
  return 0;
}
