// SPDX-License-Identifier: MIT
// Texts as values: each equals what the C writer writes into a buffer of its room; parsers work
// on a copy and give what the C parser gives; the capacity functions keep their arguments apart.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "decod.hpp"

namespace {

// The C writer's text, in a buffer exactly its room long.
template <size_t Room, class Write>
std::string cText(Write write) {
  // The buffer is filled with a nonzero byte, so the zero that ends the returned string must have
  // been put there by the writer. The array is exactly Room long, so a writer that needs more than
  // its declared room runs past the end of the block.
  char text[Room];
  std::memset(text, 'x', Room);
  write(text);
  return std::string(text);
}

}  // namespace

TEST(Texts, NumberWritersEqualTheCWriters) {
  // Zero, the last value below 1,024, one and a half times 1,024, a value beyond 32 bits and the
  // largest a u64 holds.
  for (uint64_t bytes :
       {uint64_t{0}, uint64_t{1023}, uint64_t{1536}, uint64_t{1} << 40, ~uint64_t{0}}) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(decod::size_text(bytes),
              cText<DECOD_ROOM_SIZE>([&](char *t) { decod_getStringSize(t, bytes); }));
  }
  // 1167609600 is the start of 2007 in UTC, -1 is the second before the epoch, and the last value
  // needs more than 32 bits.
  for (int64_t stamp : {int64_t{0}, int64_t{1167609600}, int64_t{-1}, int64_t{1} << 40}) {
    SCOPED_TRACE(stamp);
    EXPECT_EQ(decod::time_text(stamp),
              cText<DECOD_ROOM_TIME>([&](char *t) { decod_getStringTime(t, stamp); }));
  }
  // 3661 is one hour, one minute and one second. The same four values also serve as status words,
  // so both sides meet words far outside any short list of codes.
  for (uint32_t s : {0u, 59u, 3661u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(s);
    EXPECT_EQ(decod::time_period_text(s),
              cText<DECOD_ROOM_TIMEPERIOD>([&](char *t) { decod_getStringTimePeriod(t, s); }));
    EXPECT_EQ(decod::event_time_stamp_text(s), cText<DECOD_ROOM_EVENTTIMESTAMP>([&](char *t) {
                decod_getStringEventTimeStamp(t, s);
              }));
    // The shift moves the low half of s into the upper half of the word: 3661 (0x0E4D) becomes
    // 0x0E4D0000, and 0xFFFFFFFF becomes 0xFFFF0000, the high bits dropping out as unsigned
    // arithmetic allows.
    EXPECT_EQ(decod::logdrv_op_status_ex_text(s << 16),
              cText<DECOD_ROOM_LOGDRVOPSTATUSEX>(
                  [&](char *t) { decod_getStringLogDrvOpStatusEx(t, s << 16); }));
    // Shifted by one byte here, so 3661 becomes 0x000E4D00 and the lowest byte is zero for every
    // s.
    EXPECT_EQ(decod::phydrv_op_status_ex_text(s << 8),
              cText<DECOD_ROOM_PHYDRVOPSTATUSEX>(
                  [&](char *t) { decod_getStringPhyDrvOpStatusEx(t, s << 8); }));
    EXPECT_EQ(decod::logdrv_op_status_text(s), cText<DECOD_ROOM_LOGDRVOPSTATUS>([&](char *t) {
                decod_getStringLogDrvOpStatus(t, s);
              }));
    EXPECT_EQ(decod::phydrv_op_status_text(s), cText<DECOD_ROOM_PHYDRVOPSTATUS>([&](char *t) {
                decod_getStringPhyDrvOpStatus(t, s);
              }));
  }
  for (uint8_t v : {0, 37, 0x33, 255}) {
    // Widened to int because a uint8_t would be traced as a character instead of a number.
    SCOPED_TRACE(int{v});
    EXPECT_EQ(decod::temperature_text(v),
              cText<DECOD_ROOM_TEMPERATURE>([&](char *t) { decod_getStringTemperature(t, v); }));
    EXPECT_EQ(decod::voltage_text(v),
              cText<DECOD_ROOM_VOLTAGE>([&](char *t) { decod_getStringVoltage(t, v); }));
    // None of the four values is a real day or month, so this compares what the two writers make
    // of dates that do not exist.
    EXPECT_EQ(decod::date_text(v, v, 2007),
              cText<DECOD_ROOM_DATE>([&](char *t) { decod_getStringDate(t, v, v, 2007); }));
    EXPECT_EQ(decod::fw_revision_text(v, 2, 3, v), cText<DECOD_ROOM_FWREVISION>([&](char *t) {
                decod_getStringFwRevision(t, v, 2, 3, v);
              }));
    // Only the C++ side needs the count wrapped in its own type; the C function takes the bare
    // number.
    EXPECT_EQ(decod::supported_raid_levels_text(decod::drive_count(v)),
              cText<DECOD_ROOM_SUPPORTEDRAIDLEVELS>(
                  [&](char *t) { decod_getStringSupportedRAIDLevels(t, v); }));
  }
  for (uint16_t d : {0, 0x2E25, 0xFFFF}) {
    SCOPED_TRACE(d);
    EXPECT_EQ(decod::battery_date_text(d),
              cText<DECOD_ROOM_BATTERYDATE>([&](char *t) { decod_getStringBatteryDate(t, d); }));
    EXPECT_EQ(decod::phydrv_location_text(d, 3), cText<DECOD_ROOM_PHYDRVLOCATION>([&](char *t) {
                decod_getStringPhyDrvLocation(t, d, 3);
              }));
    EXPECT_EQ(decod::phydrv_protocol_version_text(d, 1),
              cText<DECOD_ROOM_PHYDRVPROTOCOLVERSION>(
                  [&](char *t) { decod_getStringPhyDrvProtocolVersion(t, d, 1); }));
  }
  EXPECT_EQ(decod::subsys_interconnect_type_text(), "unsupported");
  // c_str() and view() must give the same characters. The pointer is compared while the temporary
  // text it came from still lives; do not move it into a variable that outlasts that text.
  EXPECT_EQ(decod::size_text(1536).c_str(), std::string(decod::size_text(1536).view()));
}

TEST(Texts, FieldWritersEqualTheCWriters) {
  const std::array<uint8_t, 8> wwn = {0x50, 0x01, 0x0a, 0xbc, 0xde, 0xf0, 0x12, 0x34};
  EXPECT_EQ(decod::wwn_text(wwn),
            cText<DECOD_ROOM_WWN>([&](char *t) { decod_getStringWWN(t, wwn.data()); }));
  const std::array<uint8_t, 6> mac = {0x00, 0x1b, 0x21, 0xab, 0xcd, 0xef};
  // A literal instead of the C writer's output fixes the format itself: two upper-case digits per
  // byte, leading zeros kept, colons between.
  EXPECT_EQ(decod::mac_address_text(mac), "00:1B:21:AB:CD:EF");
  EXPECT_EQ(decod::iscsi_session_isid_text(mac), cText<DECOD_ROOM_ISCSISESSIONISID>([&](char *t) {
              decod_getStringISCSISessionISID(t, mac.data());
            }));
  std::array<uint8_t, 24> name{};
  // The literal has exactly 24 characters: 3 blanks, 14 of text, 6 blanks and the x. Its own
  // terminator is therefore not copied, and the field reaches the writers full and without a zero.
  std::memcpy(name.data(), "   Storage Unit 7      x", 24);
  EXPECT_EQ(decod::cust_name_text(name),
            cText<DECOD_ROOM_CUSTNAME>([&](char *t) { decod_getStringCustName(t, name.data()); }));
  std::array<uint8_t, 10> fru{};
  // Ten characters fill the field with no zero behind them. The expected text shows that the two
  // leading blanks are dropped.
  std::memcpy(fru.data(), "  AB-12345", 10);
  EXPECT_EQ(decod::sata_fru_info_text(fru), "AB-12345");
  // The room is the ten bytes of the field and one more for the terminating zero.
  static_assert(decltype(decod::sata_fru_info_text(fru))::room == 11);
  std::array<uint8_t, 20> serial{};
  // The largest value is 19 x 13 = 247, so the cast loses nothing and all 20 bytes differ. The
  // first is 0, which a reader of zero-terminated text would take for the end.
  for (size_t i = 0; i < serial.size(); ++i) serial[i] = static_cast<uint8_t>(i * 13);
  EXPECT_EQ(decod::logdrv_serial_no_text(serial), cText<DECOD_ROOM_LOGDRVSERIALNO>([&](char *t) {
              decod_getStringLogDrvSerialNo(t, serial.data());
            }));
  // Zero-terminated inputs: the view need not be terminated, and a long one is cut as in C.
  const std::string model = "ST3250820AS-very-long-model-name";
  // The view stops after 11 characters while a '-' follows in memory, so a wrapper that handed the
  // bare pointer to C would pick up the rest of the name.
  EXPECT_EQ(decod::phydrv_model_text(std::string_view(model).substr(0, 11)), "ST3250820AS");
  EXPECT_EQ(decod::phydrv_model_text(model), cText<DECOD_ROOM_PHYDRVMODEL>([&](char *t) {
              decod_getStringPhyDrvModel(t, model.c_str());
            }));
  EXPECT_EQ(decod::logdrv_user_name_text(model + model),
            cText<DECOD_ROOM_LOGDRVUSERNAME>(
                [&](char *t) { decod_getStringLogDrvUserName(t, (model + model).c_str()); }));

  const std::array<uint8_t, 4> ip = {192, 168, 1, 20};
  // Asserted first, because the next line dereferences the result and may do so only when it holds
  // a value.
  ASSERT_TRUE(decod::ip_address_text(4, ip).ok());
  EXPECT_EQ(*decod::ip_address_text(4, ip), "192.168.1.20");
  // The two refusals differ: 6 is answered with not_supported, 5 with invalid_type.
  EXPECT_EQ(decod::ip_address_text(6, ip).error(), decod::errc::not_supported);
  EXPECT_EQ(decod::ip_address_text(5, ip).error(), decod::errc::invalid_type);
}

TEST(Texts, TableTextsAreTheLibrarysTexts) {
  for (uint16_t code = 0; code < 60; ++code) {
    // data() and the C function both give a char pointer, and EXPECT_EQ compares such pointers by
    // address. The C++ text must thus be the library's own string, not a copy with equal
    // characters.
    EXPECT_EQ(decod::op_status_text(code).data(), decod_getStringOpStatus(code));
    EXPECT_EQ(decod::raid_level_text(decod::raid_level(code)).data(),
              decod_getStringRAIDLevel(code));
  }
  EXPECT_EQ(decod::fan_status_text(9, 0).data(), decod_getStringFanStatus(9, 0));
  EXPECT_EQ(decod::spare_type_text(2), "Dedicated");
  EXPECT_EQ(decod::library_version(), decod_getVersion());
}

TEST(Parsers, ResultsEqualTheCParsers) {
  // The texts cover whole and decimal numbers, an empty text, an unknown unit and a number whose
  // product with its unit exceeds 64 bits. What each gives is left to the C parser, which serves
  // as the reference.
  for (const char *s : {"100GB", "1.50TB", "512B", "", "12QB", "9999999999999TB"}) {
    SCOPED_TRACE(s);
    uint64_t c = 0;
    const uint32_t rc = decod_getSize(s, &c);
    const auto r = decod::parse_size_lenient(s);
    // Equality of error codes looks at the category as well as the value, so success is expected
    // as a default-constructed error_code and not as one made from DECOD_OK.
    EXPECT_EQ(r.error(), rc == DECOD_OK ? std::error_code() : decod::make_error_code(rc));
    if (rc == DECOD_OK) {
      EXPECT_EQ(*r, c);
    }
  }
  for (const char *s : {"5", "1E", "jbod_int", "RAID5", "50"}) {
    SCOPED_TRACE(s);
    uint16_t c = 0;
    const uint32_t rc = decod_getRAIDLevel(s, &c);
    const auto r = decod::parse_raid_level(s);
    // Only success or failure is compared here, not which code a failure carries.
    EXPECT_EQ(r.ok(), rc == DECOD_OK);
    if (rc == DECOD_OK) {
      EXPECT_EQ(*r, c);
    }
  }
  EXPECT_EQ(decod::parse_controller_debug_level("bogus").error(), decod::errc::unknown_debug_level);
  EXPECT_EQ(*decod::parse_bga_rate("medium"), 50);
  EXPECT_EQ(*decod::parse_ctrl_coercion_method("GrpRounding"), 1);
  EXPECT_EQ(*decod::parse_chap_flag_type("peer"), 1u);
  // The C parser updates the policy word in place, starting from 0x4. The C++ one takes the old
  // word as its second argument and returns the new one, so both must start from the same value.
  uint32_t policy = 0x4;
  ASSERT_EQ(decod_getLogDrvWritePolicy("WriteBack", &policy), DECOD_OK);
  EXPECT_EQ(*decod::parse_logdrv_write_policy("WriteBack", 0x4), policy);
  EXPECT_EQ(decod::parse_logdrv_read_policy("Sideways", 0).error(),
            decod::errc::invalid_read_policy);
}

TEST(Parsers, TheCallersTextIsNeverChanged) {
  const std::string date = "2007/01/05";
  const std::string time = "12:30:45";
  const std::string ip = "10.0.0.250";
  const auto d = decod::parse_date_lenient(date);
  const auto t = decod::parse_time_lenient(time);
  const auto a = decod::parse_ip_lenient(ip);
  EXPECT_EQ(date, "2007/01/05");
  EXPECT_EQ(time, "12:30:45");
  EXPECT_EQ(ip, "10.0.0.250");
  // All three must hold values before the arrows and the star below may be used.
  ASSERT_TRUE(d && t && a);
  // The lenient reader counts years from 1900: 2007 - 1900 = 107. The strict reader's year field
  // holds the full year instead.
  EXPECT_EQ(d->years_since_1900, 107);
  EXPECT_EQ(t->hour, 12);
  EXPECT_EQ(t->minute, 30);
  EXPECT_EQ(t->second, 45);
  EXPECT_EQ(*a, (std::array<uint8_t, 4>{10, 0, 0, 250}));
  // Only the viewed characters count, for the strict readers too.
  const std::string longer = "12:30:45:99";
  // The first 8 characters of the longer text are "12:30:45"; the ":99" behind them stays in
  // memory but outside the view.
  for (const auto &cut : {decod::parse_time_lenient(std::string_view(longer).substr(0, 8))}) {
    ASSERT_TRUE(cut.ok());
    EXPECT_EQ(cut->second, 45);
  }
  // The strict reader refuses trailing characters, so success here also shows that it did not look
  // beyond the view.
  const auto strictCut = decod::parse_time(std::string_view(longer).substr(0, 8));
  ASSERT_TRUE(strictCut.ok());
  EXPECT_EQ(strictCut->second, 45);
  // As the C parser sees the same text.
  char c[] = "25:00:00";
  int32_t h = 0, m = 0, s = 0;
  // The C parser gets its own writable array because it takes a mutable text. The expected code is
  // whatever it returns for hour 25.
  EXPECT_EQ(decod::parse_time_lenient("25:00:00").error(),
            decod::make_error_code(decod_retrieveTime(c, &h, &m, &s)));
  // A text of 300 digits is refused as invalid_param by both readers, not with the invalid_size
  // that the strict one gives for malformed sizes.
  EXPECT_EQ(decod::parse_size(std::string(300, '1')).error(), decod::errc::invalid_param);
  EXPECT_EQ(decod::parse_size_lenient(std::string(300, '1')).error(), decod::errc::invalid_param);
}

TEST(StrictParsers, TakeWholeTextsAndNameTheFault) {
  // One fault object serves every call below, so it must be read before the next parse that is
  // given it.
  decod::parse_fault f;
  // Sizes: the strict reader's rules, which the lenient one does not keep.
  EXPECT_EQ(*decod::parse_size("100GiB", &f), 100ull << 30);
  EXPECT_EQ(f.of, decod::parse_fault::family::none);
  EXPECT_EQ(*decod::parse_size_lenient("100GiB"), 100u);  // the lenient reader's "100GiB" is 100
  EXPECT_EQ(decod::parse_size("-1GB", &f).error(), decod::errc::invalid_size);
  EXPECT_EQ(f.kind, uint32_t{DECOD_SIZE_FAULT_NEGATIVE});
  EXPECT_EQ(decod::parse_size("12GBs", &f).error(), decod::errc::invalid_size);
  EXPECT_EQ(f.of, decod::parse_fault::family::size);
  EXPECT_EQ(f.kind, uint32_t{DECOD_SIZE_FAULT_TRAILING});
  // Positions count from 0: "12GB" takes 0 to 3, and the stray s is at 4.
  EXPECT_EQ(f.at, 4u);
  EXPECT_EQ(decod::parse_fault_message("12GBs", f), "'12GBs': trailing characters 's' at 4");
  EXPECT_EQ(decod::parse_size("1.234GB", &f).error(), decod::errc::invalid_size);
  // Digits at 2 and 3 are the two decimals allowed; the third one, at 4, is where the fault
  // starts, and the message quotes from there to the end.
  EXPECT_EQ(decod::parse_fault_message("1.234GB", f), "'1.234GB': more than two decimals '4GB' at 4");
  // A zero byte inside the view is no end of the text: the characters from it on trail.
  const std::string withZero("12GB\0x", 6);
  // The string was built with an explicit length of 6, which keeps the zero and the x; built from
  // the literal alone it would end after "12GB" and parse well.
  EXPECT_EQ(decod::parse_size(withZero, &f).error(), decod::errc::invalid_size);
  EXPECT_EQ(f.kind, uint32_t{DECOD_SIZE_FAULT_TRAILING});
  EXPECT_EQ(f.at, 4u);

  // Dates, times and addresses, with the calendar and the ranges checked.
  const auto leap = decod::parse_date("2024/2/29", &f);
  ASSERT_TRUE(leap);
  EXPECT_EQ(leap->year, 2024);
  EXPECT_EQ(leap->month, 2);
  EXPECT_EQ(leap->day, 29);
  // 2023 is not a leap year, so the day that passed for 2024 is out of range here, at 7 where the
  // day begins.
  EXPECT_EQ(decod::parse_date("2023/2/29", &f).error(), decod::errc::invalid_date);
  EXPECT_EQ(decod::parse_fault_message("2023/2/29", f), "'2023/2/29': out of range '29' at 7");
  EXPECT_EQ(decod::parse_date("1/5/2007", &f).error(), decod::errc::invalid_date);
  EXPECT_EQ(f.kind, uint32_t{DECOD_TEXT_FAULT_TOO_FEW_DIGITS});
  EXPECT_TRUE(decod::parse_date_lenient("1/5/2007"));  // year 1, read as far as it goes
  // Second 60 is refused, so the strict reader knows no leap seconds.
  EXPECT_EQ(decod::parse_time("12:00:60", &f).error(), decod::errc::invalid_time);
  EXPECT_EQ(f.at, 6u);
  EXPECT_EQ(decod::parse_time("12:00:00pm", &f).error(), decod::errc::invalid_time);
  EXPECT_EQ(decod::parse_fault_message("12:00:00pm", f), "'12:00:00pm': trailing characters 'pm' at 8");
  EXPECT_EQ(*decod::parse_ip("192.168.1.10", &f), (std::array<uint8_t, 4>{192, 168, 1, 10}));
  // The fault left by the time text above is gone: a successful parse resets the family to none.
  EXPECT_EQ(f.of, decod::parse_fault::family::none);
  EXPECT_EQ(decod::parse_ip("256.1.1.1", &f).error(), decod::errc::invalid_ip_address);
  EXPECT_EQ(f.kind, uint32_t{DECOD_TEXT_FAULT_OUT_OF_RANGE});
  // The lenient reader keeps only the low byte of a number: 256 becomes 0.
  EXPECT_EQ(*decod::parse_ip_lenient("256.1.1.1"), (std::array<uint8_t, 4>{0, 1, 1, 1}));
}

// The messages of the bindings agree: the library's words, the characters the fault lies in.
TEST(StrictParsers, MessagesQuoteWhereTheFaultLies) {
  struct Case {
    const char *text;
    const char *message;
  };
  decod::parse_fault f;
  // The words depend on the kind of fault. Some quote the characters concerned, while a minus
  // sign, a missing number and a missing digit after the point give only the position.
  const Case sizes[] = {
      {"100XB", "'100XB': an unknown unit 'XB' at 3"},
      {"-5GB", "'-5GB': a minus sign at 0"},
      {"1.GB", "'1.GB': no digit after the point at 2"},
      {"GB", "'GB': no number at 0"},
      {"1.5", "'1.5': decimals of a byte count '.5' at 1"},
  };
  // The parse is an argument of this call and so has finished before the body runs; f, held by
  // reference, then describes the text of this case.
  const auto expect = [&f](const Case &c, bool parsed) {
    EXPECT_FALSE(parsed) << c.text;
    EXPECT_EQ(decod::parse_fault_message(c.text, f), c.message);
  };
  for (const auto &c : sizes) expect(c, bool(decod::parse_size(c.text, &f)));
  // An out-of-range number is quoted alone, '13' without the "/1" behind it, whereas trailing
  // characters are quoted to the end.
  const Case dates[] = {
      {"1/5/2007", "'1/5/2007': too few digits '1' at 0"},
      {"2007-1-1", "'2007-1-1': no separator '-' at 4"},
      {"2007/1/5x", "'2007/1/5x': trailing characters 'x' at 8"},
      {"2007/13/1", "'2007/13/1': out of range '13' at 5"},
  };
  for (const auto &c : dates) expect(c, bool(decod::parse_date(c.text, &f)));
  // The strict reader does not skip a leading blank; it reports that no number starts at 0.
  EXPECT_FALSE(decod::parse_time(" 1:2:3", &f));
  EXPECT_EQ(decod::parse_fault_message(" 1:2:3", f), "' 1:2:3': no number ' ' at 0");
  EXPECT_FALSE(decod::parse_ip("1.2.3.256", &f));
  EXPECT_EQ(decod::parse_fault_message("1.2.3.256", f), "'1.2.3.256': out of range '256' at 6");
}

TEST(StrictParsers, TheDeprecatedAddressNameIsTheLenientReader) {
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
  // One well-formed address, one with a number above 255, one with too few parts and one with too
  // many. Both names must agree on the error and, where there is none, on the bytes.
  for (const char *s : {"10.0.0.250", "300.1.1.1", "1.2.3", "1.2.3.4.5"}) {
    SCOPED_TRACE(s);
    const auto old = decod::parse_ip_address(s);
    const auto lenient = decod::parse_ip_lenient(s);
    EXPECT_EQ(old.error(), lenient.error());
    if (old) {
      EXPECT_EQ(*old, *lenient);
    }
  }
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
}

TEST(Capacity, StrongTypesKeepArgumentsApart) {
  using decod::axle_count;
  using decod::drive_count;
  using decod::raid_level;
  // These checks run at compile time. If one of the types gained an implicit conversion, swapped
  // arguments would compile again and the build would stop here.
  static_assert(!std::is_convertible_v<uint16_t, drive_count>);
  static_assert(!std::is_convertible_v<drive_count, axle_count>);
  static_assert(!std::is_convertible_v<raid_level, drive_count>);
  static_assert(std::is_invocable_v<decltype(&decod::partition_to_logical_size), uint64_t,
                                    drive_count, raid_level, axle_count, uint32_t>);
  static_assert(!std::is_invocable_v<decltype(&decod::partition_to_logical_size), uint64_t,
                                     raid_level, drive_count, axle_count, uint32_t>);
  // This function wants level, axles, drives, another order than the conversions use, which is
  // where plain integers would be mixed up unnoticed.
  static_assert(
      !std::is_invocable_v<decltype(&decod::is_valid_axle), raid_level, drive_count, axle_count>);

  struct Row {
    uint64_t size;
    uint16_t drives, level, axles;
    uint32_t rounding;
  };
  // The rows vary the rounding between 1, 512 and 1 << 20 and end with a size of zero, for which
  // the wrappers must still give what C gives.
  const Row rows[] = {{1000000000, 4, 5, 1, 1},
                      {1 << 30, 4, 0x10, 2, 1 << 20},
                      {123456789, 3, 1, 1, 512},
                      {0, 8, 0x50, 2, 1}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.level);
    const drive_count d(r.drives);
    const raid_level l(r.level);
    const axle_count a(r.axles);
    EXPECT_EQ(decod::partition_to_logical_size(r.size, d, l, a, r.rounding),
              decod_convertPartitionSizeToLogSize(r.size, r.drives, r.level, r.axles, r.rounding));
    EXPECT_EQ(decod::physical_to_logical_size(r.size, d, l, a, r.rounding),
              decod_convertPhySizeToLogSize(r.size, r.drives, r.level, r.axles, r.rounding));
    EXPECT_EQ(decod::logical_to_partition_size(r.size, d, l, a, r.rounding),
              decod_convertLogSizeToPartitionSize(r.size, r.drives, r.level, r.axles, r.rounding));
    EXPECT_EQ(decod::logical_to_physical_size(r.size, d, l, a, r.rounding),
              decod_convertLogSizeToPhySize(r.size, r.drives, r.level, r.axles, r.rounding));
    EXPECT_EQ(decod::logical_to_partition_size_no_rounding(r.size, d, l, a),
              decod_logSizeToPartitionSizeNoRounding(r.size, r.drives, r.level, r.axles));
    // The C functions answer with an integer; the comparison with 0 turns it into the bool the
    // wrapper returns.
    EXPECT_EQ(decod::is_valid_axle(l, a, d), decod_isValidAxle(r.level, r.axles, r.drives) != 0);
    EXPECT_EQ(decod::is_supported(l, d), decod_isSupportedRAIDLevel(r.level, r.drives) != 0);
  }
  const auto layout = decod::auto_raid_layout(drive_count(4));
  uint8_t level = 0;
  uint16_t axles = 0;
  ASSERT_EQ(decod_getAutoRaidLevelAndAxle(4, &level, &axles), DECOD_OK);
  ASSERT_TRUE(layout.ok());
  // The C function writes the level as one byte, which is widened to the 16 bits a raid_level is
  // built from.
  EXPECT_EQ(layout->level, raid_level(level));
  EXPECT_EQ(layout->axles, axle_count(axles));
  EXPECT_EQ(decod::auto_raid_layout(drive_count(0)).error(), decod::errc::invalid_drive_count);
  const auto levels = decod::supported_raid_levels(drive_count(4));
  // The C function is given no capacity, so the array must have the library's maximum number of
  // entries.
  uint16_t codes[DECOD_MAX_SUPPORTED_RAID_LEVELS];
  uint32_t n = 0;
  decod_getSupportedRAIDLevels(4, codes, &n);
  // Asserted, not merely expected: the loop below reads one code per level, and entries from n on
  // were never written.
  ASSERT_EQ(levels.count, n);
  size_t i = 0;
  for (raid_level l : levels) EXPECT_EQ(l.value, codes[i++]);
}

TEST(Texts, ConfigStatusOfADriveRecord) {
  uint8_t record[88];
  // The bytes run from 0xA0 to 0xF7, all different and none zero, so text drawn from a wrong
  // offset would be likely to show.
  for (size_t i = 0; i < sizeof record; ++i) record[i] = static_cast<uint8_t>(0xA0 + i);
  for (uint8_t type : {0, 1, 2, 7}) {
    SCOPED_TRACE(int{type});
    // Only byte 84 changes between the rounds; the three bytes behind it, up to the end of the 88,
    // keep their pattern.
    record[84] = type;
    const auto got = decod::phydrv_config_status_text(decod::record_view(record, sizeof record));
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(*got, cText<DECOD_ROOM_PHYDRVCONFIGSTATUS>(
                        [&](char *t) { decod_getStringPhyDrvConfigStatus(t, record); }));
  }
  // A view that states a size too small for the configuration word is refused, unread.
  EXPECT_EQ(decod::phydrv_config_status_text(decod::record_view(record, 40)).error(),
            decod::errc::invalid_buffer);
}
