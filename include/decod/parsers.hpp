// SPDX-License-Identifier: MIT
/**
 * @file decod/parsers.hpp
 * @brief Parsers of user text back into codes, dates, times, addresses and sizes.
 *
 * Part of the C++ interface; include decod.hpp, which includes every part.
 */
#ifndef DECOD_PARSERS_HPP
#define DECOD_PARSERS_HPP

#include "core.hpp"

#include <cstdio>

namespace decod {

// ---- parsers ------------------------------------------------------------------------------------

/// @name Parsers
/// Each parses a copy of the caller's text (so the text is never changed, and need not be
/// zero-terminated) with the C parser of the same name. A text of 256 characters or more gives
/// errc::invalid_param: no accepted text is that long.
/// @{

namespace detail {
template <class T, class Parse>
result<T> parse_copy(std::string_view s, Parse parse) noexcept {
  text_copy copy(s);
  if (!copy.fits) return errc::invalid_param;
  T value{};
  const std::uint32_t code = parse(copy.get(), value);
  if (code != DECOD_OK) return make_error_code(code);
  return value;
}
}  // namespace detail

/**
 * @brief Where and why a strict parser refused a text.
 *
 * kind is one of the DECOD_SIZE_FAULT_ values for parse_size() and one of the DECOD_TEXT_FAULT_
 * values for parse_date(), parse_time() and parse_ip(); at is the offset in the text.
 */
struct parse_fault {
  /** @brief The fault families: which set of values kind is from. */
  enum class family : std::uint8_t {
    none,  ///< no fault
    size,  ///< a DECOD_SIZE_FAULT_ value
    text   ///< a DECOD_TEXT_FAULT_ value
  };
  family of = family::none;  ///< which values kind takes
  std::uint32_t kind = 0;    ///< the fault
  std::uint64_t at = 0;      ///< where in the text it lies
};

namespace detail {
// Runs a strict C parser over a zero-terminated copy of s. A zero byte inside s ends the C text
// early: whatever stands from it on is characters after the value, a trailing fault there.
template <class T, class Parse>
result<T> parse_strict(std::string_view s, parse_fault::family of, std::uint32_t trailing,
                       std::uint32_t failure, parse_fault *fault, Parse parse) noexcept {
  text_copy copy(s);
  if (!copy.fits) return errc::invalid_param;
  T value{};
  std::uint32_t kind = 0;
  std::uint64_t at = 0;
  std::uint32_t code = parse(copy.get(), value, kind, at);
  if (code == DECOD_OK && at < s.size()) {
    kind = trailing;
    code = failure;
  }
  if (fault != nullptr) *fault = code == failure ? parse_fault{of, kind, at} : parse_fault{};
  if (code != DECOD_OK) return make_error_code(code);
  return value;
}
// The words for a strict parser's fault: the library's text of its family.
inline const char *fault_name(const parse_fault &f) noexcept {
  return f.of == parse_fault::family::size ? decod_getSizeFaultText(f.kind)
                                           : decod_getTextFaultText(f.kind);
}

// The characters a fault lies in, as the message quotes them: for a size, all from the fault on
// when they are what is wrong (decimals, a unit, trailing characters), else none; for a date,
// time or address, all that trails, else the part's digits, else the one character found where
// a digit or separator was due.
inline std::string_view fault_quote(std::string_view s, const parse_fault &f) noexcept {
  if (f.of == parse_fault::family::none || f.at >= s.size()) return {};
  const std::string_view rest = s.substr(static_cast<std::size_t>(f.at));
  if (f.of == parse_fault::family::size) {
    const bool quoted = f.kind == DECOD_SIZE_FAULT_TOO_MANY_DECIMALS ||
                        f.kind == DECOD_SIZE_FAULT_BYTE_DECIMALS ||
                        f.kind == DECOD_SIZE_FAULT_UNKNOWN_UNIT || f.kind == DECOD_SIZE_FAULT_TRAILING;
    return quoted ? rest : std::string_view{};
  }
  if (f.kind == DECOD_TEXT_FAULT_TRAILING) return rest;
  std::size_t digits = 0;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  return rest.substr(0, digits == 0 ? 1 : digits);
}
}  // namespace detail

/**
 * @brief A message that names a strict parser's fault: "'12GBs': trailing characters 's' at 4".
 *
 * The words are the library's (decod_getSizeFaultText(), decod_getTextFaultText()). The text is
 * quoted (cut to its first 64 characters), and so are the characters the fault lies in: the
 * trailing characters, a size's decimals or unit from the fault on, or a date, time or address
 * part's digits ("'2023/2/29': out of range '29' at 7").
 * @param s The text the parser refused.
 * @param f The fault it named.
 * @return The message, by value.
 */
inline text<224> parse_fault_message(std::string_view s, const parse_fault &f) noexcept {
  text<224> t;
  const auto shown = static_cast<int>(s.size() < 64 ? s.size() : 64);
  const std::string_view quote = detail::fault_quote(s, f).substr(0, 64);
  if (!quote.empty()) {
    std::snprintf(t.buffer(), 224, "'%.*s': %s '%.*s' at %llu", shown, s.data(),
                  detail::fault_name(f), static_cast<int>(quote.size()), quote.data(),
                  static_cast<unsigned long long>(f.at));
  } else {
    std::snprintf(t.buffer(), 224, "'%.*s': %s at %llu", shown, s.data(), detail::fault_name(f),
                  static_cast<unsigned long long>(f.at));
  }
  return t;
}

/**
 * @brief decod_parseSizeStrict(): size text such as "100GB", "1.5TiB" or "4096" into a byte
 * count, the whole text or nothing.
 * @param s The text; it need not be zero-terminated (a zero byte in it is a trailing character).
 * @param[out] fault null, or receives where and why the text was refused (cleared on success).
 * @return The value; errc::invalid_size for a text that is no size (see @p fault).
 */
inline result<std::uint64_t> parse_size(std::string_view s, parse_fault *fault = nullptr) noexcept {
  return detail::parse_strict<std::uint64_t>(
      s, parse_fault::family::size, DECOD_SIZE_FAULT_TRAILING, DECOD_E_INVALID_SIZE, fault,
      [](const char *t, std::uint64_t &v, std::uint32_t &k, std::uint64_t &at) {
        return decod_parseSizeStrict(t, &v, &k, &at);
      });
}
/**
 * @brief decod_getSize(), the library's lenient reader of size text: it reads what it can
 * ("100GiB" is 100 bytes, "-1GB" wraps); parse_size() refuses such texts.
 * @param s The text; it need not be zero-terminated.
 * @return The value, or the C function's failure as an error code.
 */
inline result<std::uint64_t> parse_size_lenient(std::string_view s) noexcept {
  return detail::parse_copy<std::uint64_t>(
      s, [](char *t, std::uint64_t &v) { return decod_getSize(t, &v); });
}
/**
 * @brief decod_getRAIDLevel(): a short RAID level name ("5", "1E", ...) into its code.
 * @param s The text; it need not be zero-terminated.
 * @return The value, or the C function's failure as an error code.
 */
inline result<std::uint16_t> parse_raid_level(std::string_view s) noexcept {
  return detail::parse_copy<std::uint16_t>(
      s, [](char *t, std::uint16_t &v) { return decod_getRAIDLevel(t, &v); });
}
/** @brief A calendar date as decod_parseDateStrict() gives it. */
struct calendar_date {
  std::uint16_t year = 0;  ///< 1 to 9999
  std::uint8_t month = 0;  ///< 1 (January) to 12
  std::uint8_t day = 0;    ///< 1 to the days of the month
};
/** @brief A time of day as decod_parseTimeStrict() gives it. */
struct clock_time {
  std::uint8_t hour = 0;    ///< 0 to 23
  std::uint8_t minute = 0;  ///< 0 to 59
  std::uint8_t second = 0;  ///< 0 to 59
};
/**
 * @brief decod_parseDateStrict(): "YYYY/MM/DD", the whole text, with the calendar checked.
 * @param s The text; it need not be zero-terminated (a zero byte in it is a trailing character).
 * @param[out] fault null, or receives where and why the text was refused (cleared on success).
 * @return The date; errc::invalid_date for a text that is no date (see @p fault).
 */
inline result<calendar_date> parse_date(std::string_view s, parse_fault *fault = nullptr) noexcept {
  return detail::parse_strict<calendar_date>(
      s, parse_fault::family::text, DECOD_TEXT_FAULT_TRAILING, DECOD_E_INVALID_DATE, fault,
      [](const char *t, calendar_date &v, std::uint32_t &k, std::uint64_t &at) {
        return decod_parseDateStrict(t, &v.year, &v.month, &v.day, &k, &at);
      });
}
/**
 * @brief decod_parseTimeStrict(): "hh:mm:ss", the whole text, with the ranges checked.
 * @param s The text; it need not be zero-terminated (a zero byte in it is a trailing character).
 * @param[out] fault null, or receives where and why the text was refused (cleared on success).
 * @return The time; errc::invalid_time for a text that is no time of day (see @p fault).
 */
inline result<clock_time> parse_time(std::string_view s, parse_fault *fault = nullptr) noexcept {
  return detail::parse_strict<clock_time>(
      s, parse_fault::family::text, DECOD_TEXT_FAULT_TRAILING, DECOD_E_INVALID_TIME, fault,
      [](const char *t, clock_time &v, std::uint32_t &k, std::uint64_t &at) {
        return decod_parseTimeStrict(t, &v.hour, &v.minute, &v.second, &k, &at);
      });
}
/**
 * @brief decod_parseIPAddressStrict(): dotted IPv4 text, the whole text, each number 0 to 255.
 * @param s The text; it need not be zero-terminated (a zero byte in it is a trailing character).
 * @param[out] fault null, or receives where and why the text was refused (cleared on success).
 * @return The 4 bytes, most significant first; errc::invalid_ip_address for a text that is no
 *         address (see @p fault).
 */
inline result<std::array<std::uint8_t, 4>> parse_ip(std::string_view s,
                                                    parse_fault *fault = nullptr) noexcept {
  return detail::parse_strict<std::array<std::uint8_t, 4>>(
      s, parse_fault::family::text, DECOD_TEXT_FAULT_TRAILING, DECOD_E_INVALID_IP_ADDRESS, fault,
      [](const char *t, std::array<std::uint8_t, 4> &v, std::uint32_t &k, std::uint64_t &at) {
        return decod_parseIPAddressStrict(t, v.data(), &k, &at);
      });
}

/** @brief A calendar date as decod_retrieveDate() gives it. */
struct date {
  std::int32_t years_since_1900 = 0;  ///< year - 1900
  std::int32_t month = 0;             ///< 0 for January
  std::int32_t day = 0;               ///< day of the month, from 1
};
/** @brief A time of day as decod_retrieveTime() gives it. */
struct time_of_day {
  std::int32_t hour = 0;    ///< 0 to 23
  std::int32_t minute = 0;  ///< 0 to 59
  std::int32_t second = 0;  ///< 0 to 60
};
/**
 * @brief decod_retrieveDate(), the library's lenient date reader: "year/month/day", read as far
 * as it goes ("1/5/2007" is year 1, May 20); parse_date() refuses such texts.
 * @param s The text; it need not be zero-terminated.
 * @return The value, or the C function's failure as an error code.
 */
inline result<date> parse_date_lenient(std::string_view s) noexcept {
  return detail::parse_copy<date>(s, [](char *t, date &v) {
    return decod_retrieveDate(t, &v.years_since_1900, &v.month, &v.day);
  });
}
/**
 * @brief decod_retrieveTime(), the library's lenient time reader: "hh:mm:ss", characters after
 * the parts ignored; parse_time() refuses them.
 * @param s The text; it need not be zero-terminated.
 * @return The value, or the C function's failure as an error code.
 */
inline result<time_of_day> parse_time_lenient(std::string_view s) noexcept {
  return detail::parse_copy<time_of_day>(s, [](char *t, time_of_day &v) {
    return decod_retrieveTime(t, &v.hour, &v.minute, &v.second);
  });
}
/**
 * @brief decod_retrieveIPAddress(), the library's lenient address reader: dotted IPv4 text
 * (address type 4), each number taken modulo 256; parse_ip() refuses such texts.
 * @param s The text; it need not be zero-terminated.
 * @return The value, or the C function's failure as an error code.
 */
inline result<std::array<std::uint8_t, 4>> parse_ip_lenient(std::string_view s) noexcept {
  return detail::parse_copy<std::array<std::uint8_t, 4>>(
      s, [](char *t, std::array<std::uint8_t, 4> &v) {
        return decod_retrieveIPAddress(t, 4, v.data());
      });
}
/**
 * @brief The 1.1 name of parse_ip_lenient().
 * @deprecated Use parse_ip() (strict) or parse_ip_lenient(); removed in 2.0.
 * @param s The text; it need not be zero-terminated.
 * @return The value, or the C function's failure as an error code.
 */
[[deprecated("use parse_ip() or parse_ip_lenient()")]] inline result<std::array<std::uint8_t, 4>>
parse_ip_address(std::string_view s) noexcept {
  return parse_ip_lenient(s);
}
/**
 * @brief decod_getControllerDebugLevel(): a debug level name into its code.
 * @param s The text; it need not be zero-terminated.
 * @return The value, or the C function's failure as an error code.
 */
inline result<std::uint8_t> parse_controller_debug_level(std::string_view s) noexcept {
  return detail::parse_copy<std::uint8_t>(
      s, [](char *t, std::uint8_t &v) { return decod_getControllerDebugLevel(t, &v); });
}
/**
 * @brief decod_getBgaRate(): "Low", "Medium" or "High" into 25, 50 or 75.
 * @param s The text; it need not be zero-terminated.
 * @return The value, or the C function's failure as an error code.
 */
inline result<std::uint8_t> parse_bga_rate(std::string_view s) noexcept {
  return detail::parse_copy<std::uint8_t>(
      s, [](char *t, std::uint8_t &v) { return decod_getBgaRate(t, &v); });
}
/**
 * @brief decod_getCtrlCoercionMethod(): "GBTruncate" or "GrpRounding" into 0 or 1.
 * @param s The text; it need not be zero-terminated.
 * @return The value, or the C function's failure as an error code.
 */
inline result<std::uint8_t> parse_ctrl_coercion_method(std::string_view s) noexcept {
  return detail::parse_copy<std::uint8_t>(
      s, [](char *t, std::uint8_t &v) { return decod_getCtrlCoercionMethod(t, &v); });
}
/**
 * @brief decod_getPDTransferMode(): a transfer mode name into its code.
 * @param s The text; it need not be zero-terminated.
 * @return The value, or the C function's failure as an error code.
 */
inline result<std::uint8_t> parse_pd_transfer_mode(std::string_view s) noexcept {
  return detail::parse_copy<std::uint8_t>(
      s, [](char *t, std::uint8_t &v) { return decod_getPDTransferMode(t, &v); });
}
/**
 * @brief decod_getChapFlagType(): "Local" or "Peer" into 0 or 1.
 * @param s The text; it need not be zero-terminated.
 * @return The value, or the C function's failure as an error code.
 */
inline result<std::uint32_t> parse_chap_flag_type(std::string_view s) noexcept {
  return detail::parse_copy<std::uint32_t>(
      s, [](char *t, std::uint32_t &v) { return decod_getChapFlagType(t, &v); });
}
/**
 * @brief decod_getLogDrvWritePolicy(): applies a write policy name to a cache policy word.
 * @return The updated word.
 * @param s The text; it need not be zero-terminated.
 * @param cache_policy The cache policy word.
 */
inline result<std::uint32_t> parse_logdrv_write_policy(std::string_view s,
                                                       std::uint32_t cache_policy) noexcept {
  return detail::parse_copy<std::uint32_t>(s, [cache_policy](char *t, std::uint32_t &v) {
    v = cache_policy;
    return decod_getLogDrvWritePolicy(t, &v);
  });
}
/**
 * @brief decod_getLogDrvReadPolicy(): applies a read policy name to a cache policy word.
 * @return The updated word.
 * @param s The text; it need not be zero-terminated.
 * @param cache_policy The cache policy word.
 */
inline result<std::uint32_t> parse_logdrv_read_policy(std::string_view s,
                                                      std::uint32_t cache_policy) noexcept {
  return detail::parse_copy<std::uint32_t>(s, [cache_policy](char *t, std::uint32_t &v) {
    v = cache_policy;
    return decod_getLogDrvReadPolicy(t, &v);
  });
}
/**
 * @brief decod_getDiskArrayMemberState(): a member state name into its code.
 * @param s The text; it need not be zero-terminated.
 * @return The member state, or the C parser's failure as an error code.
 */
inline result<std::uint8_t> parse_diskarray_member_state(std::string_view s) noexcept {
  return detail::parse_copy<std::uint8_t>(
      s, [](char *t, std::uint8_t &v) { return decod_getDiskArrayMemberState(t, &v); });
}
/**
 * @brief decod_getStatsRecordSize(): the record size of a statistics type.
 * @param type The statistics type, 1 to 5.
 * @return The size in bytes (0 for type 1), or errc::invalid_param for another type.
 */
inline result<std::uint32_t> stats_record_size(std::uint8_t type) noexcept {
  std::uint32_t size = 0;
  const std::uint32_t code = decod_getStatsRecordSize(type, &size);
  if (code != DECOD_OK) return make_error_code(code);
  return size;
}
/**
 * @brief decod_validateBgaRate(): an error_code that is false for a rate of 1 to 100.
 * @param rate The rate.
 * @return The error code; false on success.
 */
inline std::error_code validate_bga_rate(std::uint32_t rate) noexcept {
  return detail::to_error(decod_validateBgaRate(rate));
}
/**
 * @brief decod_validateEventLocation(): an error_code that is false for types 1, 2 and 4.
 * @param type The type code.
 * @return The error code; false on success.
 */
inline std::error_code validate_event_location(std::uint8_t type) noexcept {
  return detail::to_error(decod_validateEventLocation(type));
}
/**
 * @brief decod_stringCompareNoCase(): -1, 0 or 1, ignoring ASCII case.
 * @param a The first operand.
 * @param b The second operand.
 * @return -1, 0 or 1, as the C function compares the two texts.
 */
inline int compare_no_case(std::string_view a, std::string_view b) noexcept {
  detail::text_copy ca(a.substr(0, detail::text_copy::room - 1));
  detail::text_copy cb(b.substr(0, detail::text_copy::room - 1));
  return decod_stringCompareNoCase(ca.get(), cb.get());
}
/// @}

}  // namespace decod

#endif  // DECOD_PARSERS_HPP
