// SPDX-License-Identifier: MIT
// The input layer: reads one captured API buffer from a file or standard input, as raw bytes or
// as a hex dump in text, and checks that its header and payload were captured whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dump.hpp"

namespace dump {

enum class InputForm { Detect, Binary, Hex };

struct Input {
  Capture capture;
  bool wasHex = false;  // the bytes came from a hex dump
};

// A hex dump may give at most this many bytes (1 GiB); its lines may be at most kHexLineLimit
// characters long. Raw bytes have no limit but the payload length field's.
constexpr uint64_t kHexByteLimit = uint64_t{1} << 30;
constexpr size_t kHexLineLimit = size_t{1} << 20;
// Raw bytes read from a pipe or a device (whose size cannot be told before it is read) may give
// at most this many bytes (64 MiB); a regular file may hold as many as its header declares.
constexpr uint64_t kStreamByteLimit = uint64_t{64} << 20;

// Reads `path` ("-" for standard input): of raw bytes only the 64-byte header and the payload it
// declares, of a hex dump every line in one pass. Throws ToolError (exit 1) for a file that cannot
// be read, a hex dump that does not parse, a buffer shorter than its 64-byte header or a payload
// length that runs beyond the bytes read.
Input readInput(const std::string &path, InputForm form);

// The same checks on bytes already read (a file's contents, or a test's), with a hex dump limit
// of the caller's.
Input inputFromBytes(std::vector<uint8_t> raw, InputForm form,
                     uint64_t hexByteLimit = kHexByteLimit);

// True when the first bytes of an input look like a hex dump: printable ASCII and white space only,
// not empty.
bool looksLikeHex(const std::vector<uint8_t> &raw);

}  // namespace dump
