// SPDX-License-Identifier: MIT
// FRU information: the signature-first locate and the FRU type names.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "decod.h"
#include "support/api_buffer.hpp"

using decod::test::ApiBuffer;
using decod::test::Bytes;

// Builds FRU payloads around a two-letter signature and checks both the return code and the output
// pointer of the locate, then maps type codes to names. The two results are checked separately
// because the pointer can be set on a call that still fails.
TEST(FruInfo, SignatureBeforeLength) {
  struct Row {
    const char *what;
    std::string head;  // the first payload bytes
    size_t payload;    // payload length (noise behind the head)
    uint32_t rc;
    // True once the signature matches, even if the payload is under 256 bytes: "QX" with 255 bytes
    // fails, yet hands the pointer back.
    bool stored;  // whether the pointer is handed back
  };
  const Row rows[] = {
      {"empty payload", "", 0, DECOD_E_INVALID_BUFFER, false},
      {"one byte: no room for the signature", "Q", 1, DECOD_E_INVALID_BUFFER, false},
      {"signature only", "QX", 2, DECOD_E_INVALID_BUFFER, true},
      {"signature, 255 bytes", "QX", 255, DECOD_E_INVALID_BUFFER, true},
      {"signature, 256 bytes", "QX", 256, DECOD_OK, true},
      {"signature, 300 bytes", "QX", 300, DECOD_OK, true},
      {"lower case", "qx", 256, DECOD_E_INVALID_BUFFER, false},
      {"second letter lower case", "Qx", 256, DECOD_E_INVALID_BUFFER, false},
      {"swapped", "XQ", 256, DECOD_E_INVALID_BUFFER, false},
      {"no signature, short", "AB", 10, DECOD_E_INVALID_BUFFER, false},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    ApiBuffer b;
    b.bytes(row.head.data(), row.head.size());
    // The subtraction is unsigned, so a row's payload must be at least as long as its head.
    b.noise(row.payload - row.head.size());
    const Bytes buf = b.build();
    // The buffer start can't be mistaken for a result, which lies 64 bytes further on, behind the
    // header.
    const uint8_t *sentinel = buf.data();
    const uint8_t *out = sentinel;
    EXPECT_EQ(decod_locateFruInfo(buf.data(), &out), row.rc);
    EXPECT_EQ(out, row.stored ? buf.data() + 64 : sentinel);
  }
  const uint8_t *out = nullptr;
  EXPECT_EQ(decod_locateFruInfo(nullptr, &out), DECOD_E_INVALID_BUFFER);
  EXPECT_EQ(out, nullptr);
}

TEST(FruInfo, TypeNames) {
  struct Row {
    uint16_t type;
    const char *text;
  };
  // 0x100 cut to 8 bits would be 0 and read as MB.
  const Row rows[] = {
      {0, "MB"},           {1, "SEP"},          {2, "BBU"},     {3, "COOLING UNIT"}, {4, "PSU"},
      {5, "BP"},           {6, "DAUGHTERCARD"}, {7, "Unknown"}, {0x100, "Unknown"},  // not read as
                                                                                     // 8 bits
      {0xFFFF, "Unknown"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.type);
    EXPECT_STREQ(decod_getStringFruType(row.type), row.text);
  }
}
