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

namespace decod {

// ---- parsers ------------------------------------------------------------------------------------

/// @name Parsers
/// Each parses a copy of the caller's text (so the text is never changed, and need not be
/// zero-terminated) with the C parser of the same name. A text of 256 characters or more gives
/// errc::invalid_param: no accepted text is that long.
/// @{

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
  std::int32_t second = 0;  ///< 0 to 59
};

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
 * @brief decod_getSize(): size text such as "100GB" or "1.50TB" into a byte count.
 * @param s The text; it need not be zero-terminated.
 * @return The value, or the C function's failure as an error code.
 */
inline result<std::uint64_t> parse_size(std::string_view s) noexcept {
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
/**
 * @brief decod_retrieveDate(): "year/month/day".
 * @param s The text; it need not be zero-terminated.
 * @return The value, or the C function's failure as an error code.
 */
inline result<date> parse_date(std::string_view s) noexcept {
  return detail::parse_copy<date>(s, [](char *t, date &v) {
    return decod_retrieveDate(t, &v.years_since_1900, &v.month, &v.day);
  });
}
/**
 * @brief decod_retrieveTime(): "hh:mm:ss".
 * @param s The text; it need not be zero-terminated.
 * @return The value, or the C function's failure as an error code.
 */
inline result<time_of_day> parse_time(std::string_view s) noexcept {
  return detail::parse_copy<time_of_day>(s, [](char *t, time_of_day &v) {
    return decod_retrieveTime(t, &v.hour, &v.minute, &v.second);
  });
}
/**
 * @brief decod_retrieveIPAddress(): dotted IPv4 text (address type 4) into 4 bytes.
 * @param s The text; it need not be zero-terminated.
 * @return The value, or the C function's failure as an error code.
 */
inline result<std::array<std::uint8_t, 4>> parse_ip_address(std::string_view s) noexcept {
  return detail::parse_copy<std::array<std::uint8_t, 4>>(
      s, [](char *t, std::array<std::uint8_t, 4> &v) {
        return decod_retrieveIPAddress(t, 4, v.data());
      });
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
