// SPDX-License-Identifier: MIT
// decod::errc, its category and decod::result, as a user of std::error_code expects them.
#include <gtest/gtest.h>

#include <string>
#include <system_error>

#include "decod.hpp"

// Checks that the C library's result codes keep their number, text and truth value when they
// travel as std::error_code, and that decod::result holds either a value or such a code. A table
// drives the per-code checks, and single codes then probe category, comparison and width. Real
// parser calls supply the successes and failures for decod::result, while the validators return a
// bare error code, so there success is the false value. The tests share no state.
TEST(Errc, EveryEnumeratorIsTheCodeOfItsName) {
  struct Row {
    decod::errc code;
    const char *name;
  };
  const Row rows[] = {
      {decod::errc::ok, "DECOD_OK"},
      {decod::errc::not_found, "DECOD_E_NOT_FOUND"},
      {decod::errc::short_buffer, "DECOD_E_SHORT_BUFFER"},
      {decod::errc::not_supported, "DECOD_E_NOT_SUPPORTED"},
      {decod::errc::invalid_type, "DECOD_E_INVALID_TYPE"},
      {decod::errc::invalid_param, "DECOD_E_INVALID_PARAM"},
      {decod::errc::invalid_buffer, "DECOD_E_INVALID_BUFFER"},
      {decod::errc::unknown_keyword, "DECOD_E_UNKNOWN_KEYWORD"},
      {decod::errc::invalid_bga_rate, "DECOD_E_INVALID_BGA_RATE"},
      {decod::errc::invalid_ip_address, "DECOD_E_INVALID_IP_ADDRESS"},
      {decod::errc::invalid_date, "DECOD_E_INVALID_DATE"},
      {decod::errc::invalid_time, "DECOD_E_INVALID_TIME"},
      {decod::errc::hex_syntax, "DECOD_E_HEX_SYNTAX"},
      {decod::errc::hex_offset, "DECOD_E_HEX_OFFSET"},
      {decod::errc::hex_repeat, "DECOD_E_HEX_REPEAT"},
      {decod::errc::hex_words, "DECOD_E_HEX_WORDS"},
      {decod::errc::unknown_debug_level, "DECOD_E_UNKNOWN_DEBUG_LEVEL"},
      {decod::errc::ld_not_found, "DECOD_E_LD_NOT_FOUND"},
      {decod::errc::port_not_found, "DECOD_E_PORT_NOT_FOUND"},
      {decod::errc::network_port_not_found, "DECOD_E_NETWORK_PORT_NOT_FOUND"},
      {decod::errc::initiator_not_found, "DECOD_E_INITIATOR_NOT_FOUND"},
      {decod::errc::lmm_entry_not_found, "DECOD_E_LMM_ENTRY_NOT_FOUND"},
      {decod::errc::invalid_drive_count, "DECOD_E_INVALID_DRIVE_COUNT"},
      {decod::errc::invalid_size, "DECOD_E_INVALID_SIZE"},
      {decod::errc::invalid_write_policy, "DECOD_E_INVALID_WRITE_POLICY"},
      {decod::errc::invalid_read_policy, "DECOD_E_INVALID_READ_POLICY"},
      {decod::errc::axle_not_found, "DECOD_E_AXLE_NOT_FOUND"},
      {decod::errc::invalid_page, "DECOD_E_INVALID_PAGE"},
      {decod::errc::invalid_event_location, "DECOD_E_INVALID_EVENT_LOCATION"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(decod::name(row.code), row.name);
    // The implicit conversion is itself under test: it compiles only while decod::errc is
    // registered as an error code enum.
    const std::error_code ec = row.code;
    EXPECT_EQ(ec.value(), static_cast<int>(row.code));
    EXPECT_EQ(ec.message(), decod_getResultText(static_cast<uint32_t>(row.code)));
    // std::error_code is true for any nonzero value, so ok has to be 0 and the other rows nonzero.
    EXPECT_EQ(static_cast<bool>(ec), row.code != decod::errc::ok);
  }
}

TEST(Errc, BehavesAsAnErrorCode) {
  std::error_code ec = decod::errc::not_found;
  EXPECT_STREQ(ec.category().name(), "decod");
  // Standard categories compare by address, so a second instance would make equal codes compare
  // unequal.
  EXPECT_EQ(&ec.category(), &decod::category());
  EXPECT_TRUE(ec);
  EXPECT_EQ(ec, decod::errc::not_found);
  EXPECT_NE(ec, decod::errc::ld_not_found);
  EXPECT_EQ(ec.value(), 0x0100);
  EXPECT_EQ(ec.message(), decod_getResultText(DECOD_E_NOT_FOUND));
  EXPECT_FALSE(ec.message().empty());
  // The code wider than 16 bits survives the trip through int.
  ec = decod::errc::invalid_event_location;
  // 0x00020001 is 131073, above the 16-bit maximum of 65535; the cast back keeps the comparison
  // unsigned.
  EXPECT_EQ(static_cast<uint32_t>(ec.value()), 0x00020001u);
  EXPECT_EQ(decod::make_error_code(uint32_t{DECOD_E_INVALID_EVENT_LOCATION}), ec);
  // A code that is no result code still has a message, not an empty one.
  EXPECT_EQ(decod::make_error_code(uint32_t{0x7777}).message(), "unknown result code");
  // Another category's code of the same value is a different error.
  EXPECT_NE(std::error_code(0x0100, std::generic_category()), decod::errc::not_found);
}

TEST(Result, ValueOrError) {
  // KB counts as 1024 here, so 2KB gives 2048 and not 2000.
  const decod::result<uint64_t> good = decod::parse_size("2KB");
  ASSERT_TRUE(good.ok());
  EXPECT_TRUE(static_cast<bool>(good));
  EXPECT_FALSE(good.error());
  EXPECT_EQ(*good, 2048u);
  EXPECT_EQ(good.value(), 2048u);
  // The fallback differs from the parsed value, so returning it by mistake would show.
  EXPECT_EQ(good.value_or(1), 2048u);

  const decod::result<uint64_t> bad = decod::parse_size("lots");
  EXPECT_FALSE(bad.ok());
  EXPECT_FALSE(static_cast<bool>(bad));
  EXPECT_EQ(bad.error(), decod::errc::invalid_size);
  EXPECT_EQ(bad.value_or(7), 7u);

  // Single-digit month and day are accepted. The year becomes 2007 - 1900 = 107 and January
  // becomes 0, but the day stays 5.
  const decod::result<decod::date> d = decod::parse_date_lenient("2007/1/5");
  ASSERT_TRUE(d.ok());
  EXPECT_EQ(d->years_since_1900, 107);
  EXPECT_EQ(d->month, 0);
  EXPECT_EQ(d->day, 5);
}

// GoogleTest runs suites whose names end in DeathTest first, and the dying statement runs in a
// child process, so the abort does not end the test program.
TEST(ResultDeathTest, ValueOfAFailureAborts) {
  const decod::result<uint64_t> bad = decod::parse_size("lots");
  EXPECT_DEATH((void)bad.value(), "");
}

// The refused rates 0 and 101 lie on either side of the accepted 50. Location 3 is refused though
// the larger 4 passes, so that check is no plain upper limit.
TEST(Validators, EmptyErrorCodeOnSuccess) {
  EXPECT_FALSE(decod::validate_bga_rate(50));
  EXPECT_EQ(decod::validate_bga_rate(0), decod::errc::invalid_bga_rate);
  EXPECT_EQ(decod::validate_bga_rate(101), decod::errc::invalid_bga_rate);
  EXPECT_FALSE(decod::validate_event_location(4));
  EXPECT_EQ(decod::validate_event_location(3), decod::errc::invalid_event_location);
}
