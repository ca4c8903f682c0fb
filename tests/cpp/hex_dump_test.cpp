// SPDX-License-Identifier: MIT
// decod::read_hex_dump: the C reader in one call, with its byte limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "decod.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ReadHexDump, GivesTheBytesOfAWholeDump) {
  // 16 zero bytes, repeated to 0x40 by the run, then 41 42: 66 bytes, more than the text spells.
  const std::string dump =
      "> 00000000  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  |................|\n"
      "> *\n"
      "> 00000040  41 42                                             |AB|\n"
      "> 00000042\n";
  const auto got = decod::read_hex_dump(dump);
  ASSERT_TRUE(got.ok()) << got.error().message();
  Bytes want(64, 0);
  want.push_back(0x41);
  want.push_back(0x42);
  EXPECT_EQ(*got, want);
  const auto empty = decod::read_hex_dump("");
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty->empty());
}

// The mail text around a dump is skipped and counted, a line each; blank lines are not counted.
TEST(ReadHexDump, CountsTheMailLinesItSkips) {
  const std::string mail =
      "Hello, here is the capture:\n"
      "\n"
      "00000000  41 42 43                                          |ABC|\n"
      "00000003\n"
      "Regards\n";
  std::uint64_t skipped = 99;
  const auto got = decod::read_hex_dump(mail, DECOD_HEX_DEFAULT_LIMIT, &skipped);
  ASSERT_TRUE(got.ok()) << got.error().message();
  EXPECT_EQ(*got, (Bytes{0x41, 0x42, 0x43}));
  EXPECT_EQ(skipped, 2u);
}

TEST(ReadHexDump, RefusesWhatTheReaderRefuses) {
  struct Row {
    const char *dump;
    std::uint32_t code;
  };
  const Row rows[] = {
      {"00000010  41 42\n00000012\n", DECOD_E_HEX_OFFSET},  // a dump of part of a buffer
      {"0000000 0201 0003\n0000004\n", DECOD_E_HEX_WORDS},
      {"41 zz\n", DECOD_E_HEX_SYNTAX},
      {"00000000  00 00\n*\n*\n00000008\n", DECOD_E_HEX_REPEAT},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.dump);
    const auto got = decod::read_hex_dump(row.dump);
    ASSERT_FALSE(got.ok());
    EXPECT_EQ(got.error(), decod::make_error_code(row.code));
  }
}

// The limit holds for lines and for runs; a dump of exactly the limit is read.
TEST(ReadHexDump, KeepsToTheByteLimit) {
  const std::string run = "000000 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n*\n";
  EXPECT_EQ(decod::read_hex_dump(run + "000400\n", 1024)->size(), 1024u);
  const auto over = decod::read_hex_dump(run + "000410\n", 1024);
  ASSERT_FALSE(over.ok());
  EXPECT_EQ(over.error(), decod::errc::hex_limit);
  // Past the default limit, with a short text: refused, not allocated.
  const auto huge = decod::read_hex_dump(run + "40000010\n");
  ASSERT_FALSE(huge.ok());
  EXPECT_EQ(huge.error(), decod::errc::hex_limit);
  const auto line = decod::read_hex_dump("41 42 43\n44\n", 3);
  ASSERT_FALSE(line.ok());
  EXPECT_EQ(line.error(), decod::errc::hex_limit);
}

}  // namespace
