// SPDX-License-Identifier: MIT
/**
 * @file decod.hpp
 * @brief The C++17 interface of libdecod: buffer views, record ranges, error codes in the
 * standard library's style, texts as values, parsers and capacity arithmetic.
 *
 * Header-only, over the C functions of decod.h: every decision about a buffer (its checks, where
 * its records lie, which record comes next) is the library's; this header only calls it and hands
 * the answers back as values. Nothing here allocates, throws, or keeps state: it builds with
 * `-fno-exceptions -fno-rtti`, and every type is cheap to copy.
 *
 * A range such as decod::logdrv_info_records(buf) is usable in a range-for; each step is one call
 * of the library's walk or locate, so a whole traversal is O(N) in the records (see decod::range
 * for the one exception). When the buffer fails its family's checks the range is empty and error()
 * says why:
 * @code
 * auto drives = decod::logdrv_info_records(buf);
 * if (drives.error()) std::printf("%s\n", drives.error().message().c_str());
 * for (decod::logdrv_info_record ld : drives) std::printf("LD %u\n", ld.id());
 * @endcode
 */
#ifndef DECOD_HPP
#define DECOD_HPP

#include <decod.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

/** The library's C++ interface. */
namespace decod {

// ---- errors -------------------------------------------------------------------------------------

/**
 * @brief The library's result codes as a scoped enumeration, one enumerator per code.
 *
 * Converts implicitly to std::error_code (category decod::category()). errc::ok, like every
 * zero value, converts to an error_code that is false.
 */
enum class errc : std::uint32_t {
  ok = DECOD_OK,                                    ///< the call succeeded
  not_found = DECOD_E_NOT_FOUND,                    ///< no record matches
  short_buffer = DECOD_E_SHORT_BUFFER,              ///< buffer below 64 + payload
  not_supported = DECOD_E_NOT_SUPPORTED,            ///< address type not handled
  invalid_type = DECOD_E_INVALID_TYPE,              ///< address type neither 4 nor 6
  invalid_param = DECOD_E_INVALID_PARAM,            ///< bad argument or text
  invalid_buffer = DECOD_E_INVALID_BUFFER,          ///< buffer does not fit the layout
  unknown_keyword = DECOD_E_UNKNOWN_KEYWORD,        ///< none of the accepted names
  invalid_bga_rate = DECOD_E_INVALID_BGA_RATE,      ///< rate of 0 or above 100
  invalid_ip_address = DECOD_E_INVALID_IP_ADDRESS,  ///< dotted text that does not parse
  invalid_date = DECOD_E_INVALID_DATE,              ///< date text that does not parse
  invalid_time = DECOD_E_INVALID_TIME,              ///< time text that does not parse
  hex_syntax = DECOD_E_HEX_SYNTAX,  ///< hex dump token neither byte pairs nor an offset
  hex_offset = DECOD_E_HEX_OFFSET,  ///< hex dump offset that does not count the bytes before
  hex_repeat = DECOD_E_HEX_REPEAT,  ///< hex dump '*' that repeats no line or ends no run
  hex_words = DECOD_E_HEX_WORDS,    ///< hex dump of 16-bit or wider words
  unknown_debug_level = DECOD_E_UNKNOWN_DEBUG_LEVEL,        ///< debug level name not known
  ld_not_found = DECOD_E_LD_NOT_FOUND,                      ///< no logical drive record for the ID
  port_not_found = DECOD_E_PORT_NOT_FOUND,                  ///< port settings that hold no port
  network_port_not_found = DECOD_E_NETWORK_PORT_NOT_FOUND,  ///< no network settings record
  initiator_not_found = DECOD_E_INITIATOR_NOT_FOUND,        ///< initiator index out of range
  lmm_entry_not_found = DECOD_E_LMM_ENTRY_NOT_FOUND,        ///< LMM entry index out of range
  invalid_drive_count = DECOD_E_INVALID_DRIVE_COUNT,        ///< drive count of 0 or above 256
  invalid_size = DECOD_E_INVALID_SIZE,                      ///< size text that does not parse
  invalid_write_policy = DECOD_E_INVALID_WRITE_POLICY,      ///< write policy name not known
  invalid_read_policy = DECOD_E_INVALID_READ_POLICY,        ///< read policy name not known
  axle_not_found = DECOD_E_AXLE_NOT_FOUND,                  ///< an axle the drive does not have
  invalid_page = DECOD_E_INVALID_PAGE,                      ///< settings page neither 0 nor 1
  invalid_event_location = DECOD_E_INVALID_EVENT_LOCATION   ///< location type not 1, 2 or 4
};

}  // namespace decod

namespace std {
/** @brief Lets a decod::errc convert to std::error_code. */
template <>
struct is_error_code_enum<decod::errc> : true_type {};
}  // namespace std

namespace decod {

namespace detail {
class category_impl final : public std::error_category {
 public:
  const char *name() const noexcept override { return "decod"; }
  std::string message(int code) const override {
    return decod_getResultText(static_cast<std::uint32_t>(code));
  }
};
}  // namespace detail

/**
 * @brief The error category of the library's result codes: name "decod", messages from
 * decod_getResultText().
 * @return The error category of the library's result codes: name "decod", messages from
 * decod_getResultText().
 */
inline const std::error_category &category() noexcept {
  static const detail::category_impl instance;
  return instance;
}

/**
 * @brief Makes a std::error_code of category decod::category() from an errc.
 * @param code The code.
 * @return The error code; false on success.
 */
inline std::error_code make_error_code(errc code) noexcept {
  return std::error_code(static_cast<int>(code), category());
}

/**
 * @brief Makes a std::error_code from a result code as the C functions return it.
 * @param code The code.
 * @return The error code; false on success.
 */
inline std::error_code make_error_code(std::uint32_t code) noexcept {
  return make_error_code(static_cast<errc>(code));
}

namespace detail {
// A C result as an error_code: an empty one (system category, 0, false) for DECOD_OK, as the
// standard library's own functions report success.
inline std::error_code to_error(std::uint32_t code) noexcept {
  return code == DECOD_OK ? std::error_code() : make_error_code(code);
}
}  // namespace detail

/**
 * @brief The name of a result code as the C header spells it, e.g. "DECOD_E_NOT_FOUND".
 * @param code The code.
 * @return The library's constant text.
 */
inline std::string_view name(errc code) noexcept {
  return decod_getResultName(static_cast<std::uint32_t>(code));
}

/**
 * @brief A value of type T or the std::error_code that says why there is none.
 *
 * Usable without exceptions: test ok() (or the object itself) before value(), operator* or
 * operator->; reading the value of a failed result ends the program with std::abort().
 * @tparam T A default-constructible, copyable value type.
 */
template <class T>
class result {
  static_assert(std::is_default_constructible_v<T>, "result<T> needs a default-constructible T");

 public:
  /**
   * @brief A result holding @p value.
   * @param value The value.
   */
  result(T value) noexcept(std::is_nothrow_move_constructible_v<T>) : value_(std::move(value)) {}
  /**
   * @brief A failed result; @p error must be non-zero.
   * @param error The error; non-zero.
   */
  result(std::error_code error) noexcept : error_(error) {}
  /**
   * @brief A failed result from an errc other than errc::ok.
   * @param error The error; non-zero.
   */
  result(errc error) noexcept : error_(make_error_code(error)) {}

  /**
   * @brief True when the result holds a value.
   * @return True when the result holds a value.
   */
  bool ok() const noexcept { return !error_; }
  /**
   * @brief Same as ok().
   * @return True when the result holds a value.
   */
  explicit operator bool() const noexcept { return ok(); }
  /**
   * @brief The error; an error_code that is false when the result holds a value.
   * @return The error code; false on success.
   */
  std::error_code error() const noexcept { return error_; }
  /**
   * @brief The value; aborts when the result failed.
   * @return The value; aborts when the result failed.
   */
  const T &value() const noexcept {
    if (!ok()) std::abort();
    return value_;
  }
  /**
   * @brief The value, or @p fallback when the result failed.
   * @param fallback What to give when the result failed.
   * @return The value, or @p fallback when the result failed.
   */
  T value_or(T fallback) const noexcept { return ok() ? value_ : fallback; }
  /**
   * @brief The value; aborts when the result failed.
   * @return The value; aborts when the result failed.
   */
  const T &operator*() const noexcept { return value(); }
  /**
   * @brief Member access to the value; aborts when the result failed.
   * @return Member access to the value; aborts when the result failed.
   */
  const T *operator->() const noexcept { return &value(); }

 private:
  T value_{};
  std::error_code error_;
};

// ---- buffers ------------------------------------------------------------------------------------

/**
 * @brief A non-owning view of one API buffer: its first byte and the number of bytes the caller
 * may read.
 *
 * Built from a pointer and size or from any contiguous range of bytes (std::vector<uint8_t>,
 * std::array, std::string_view, ...). The C functions take 32-bit sizes: a view of more than
 * 2^32 - 1 bytes is not cut; it makes every range over it report errc::invalid_buffer. Families
 * whose C functions take no buffer size trust the payload length in the buffer's header, as
 * their C functions document.
 */
class buffer_view {
 public:
  /** @brief An empty view (no data). */
  constexpr buffer_view() noexcept = default;
  /**
   * @brief A view of @p size bytes from @p data.
   * @param data The first byte.
   * @param size The number of bytes.
   */
  buffer_view(const void *data, std::size_t size) noexcept
      : data_(static_cast<const std::uint8_t *>(data)), size_(size) {}
  /**
   * @brief A view of a contiguous range of one-byte elements.
   * @tparam Bytes Any type with std::data() and std::size() whose elements are one byte wide.
   * @param bytes The range; it must outlive the view.
   */
  template <
      class Bytes,
      class = std::enable_if_t<
          sizeof(*std::data(std::declval<const Bytes &>())) == 1 &&
          std::is_convertible_v<decltype(std::size(std::declval<const Bytes &>())), std::size_t>>>
  buffer_view(const Bytes &bytes) noexcept : buffer_view(std::data(bytes), std::size(bytes)) {}

  /**
   * @brief The first byte.
   * @return The first byte.
   */
  const std::uint8_t *data() const noexcept { return data_; }
  /**
   * @brief The number of bytes viewed.
   * @return The number of bytes viewed.
   */
  std::size_t size() const noexcept { return size_; }
  /**
   * @brief True when the size fits the C functions' 32-bit size argument.
   * @return True when the size fits the C functions' 32-bit size argument.
   */
  bool fits() const noexcept { return size_ <= UINT32_MAX; }
  /**
   * @brief The size as the C functions take it; meaningful only when fits().
   * @return The size as the C functions take it; meaningful only when fits().
   */
  std::uint32_t size32() const noexcept { return static_cast<std::uint32_t>(size_); }

 private:
  const std::uint8_t *data_ = nullptr;
  std::size_t size_ = 0;
};

// ---- texts --------------------------------------------------------------------------------------

/**
 * @brief A text written by one of the library's text writers, held by value.
 * @tparam N The writer's room, terminating zero included (a DECOD_ROOM_ constant).
 */
template <std::size_t N>
class text {
  static_assert(N > 0, "a text has room for its terminating zero");

 public:
  /** @brief The room, terminating zero included. */
  static constexpr std::size_t room = N;
  /**
   * @brief The text as a string view (without the terminating zero).
   * @return The library's constant text.
   */
  std::string_view view() const noexcept {
    const void *end = std::memchr(chars_.data(), 0, N);
    return std::string_view(
        chars_.data(),
        end ? static_cast<std::size_t>(static_cast<const char *>(end) - chars_.data()) : N);
  }
  /** @brief Same as view(). */
  operator std::string_view() const noexcept { return view(); }
  /**
   * @brief The zero-terminated text.
   * @return The zero-terminated text.
   */
  const char *c_str() const noexcept { return chars_.data(); }
  /**
   * @brief The number of characters.
   * @return The number of characters.
   */
  std::size_t size() const noexcept { return view().size(); }
  /** @brief True when two texts read the same. */
  friend bool operator==(const text &a, std::string_view b) noexcept { return a.view() == b; }
  /** @brief True when two texts differ. */
  friend bool operator!=(const text &a, std::string_view b) noexcept { return a.view() != b; }

  /**
   * @brief The character buffer a C writer fills (N bytes).
   * @return The character buffer a C writer fills (N bytes).
   */
  char *buffer() noexcept { return chars_.data(); }

 private:
  std::array<char, N> chars_{};
};

namespace detail {
// A zero-terminated copy of a text for the C parsers, which need a terminator and some of which
// write into their input. Texts longer than the copy's room are refused by the callers.
struct text_copy {
  static constexpr std::size_t room = 256;
  std::array<char, room> chars{};
  bool fits = false;
  explicit text_copy(std::string_view s) noexcept {
    if (s.size() >= room) return;
    if (!s.empty()) std::memcpy(chars.data(), s.data(), s.size());
    fits = true;
  }
  char *get() noexcept { return chars.data(); }
};

inline std::uint16_t u16(const std::uint8_t *p) noexcept {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t u32(const std::uint8_t *p) noexcept {
  return static_cast<std::uint32_t>(u16(p)) | (static_cast<std::uint32_t>(u16(p + 2)) << 16);
}
inline std::uint64_t u64(const std::uint8_t *p) noexcept {
  return static_cast<std::uint64_t>(u32(p)) | (static_cast<std::uint64_t>(u32(p + 4)) << 32);
}
inline std::string_view sv(const char *s) noexcept { return std::string_view(s); }
}  // namespace detail

/// @name Texts of numbers and fields
/// Each calls the C writer of the same name into a decod::text of the writer's room.
/// @{

/**
 * @brief decod_getStringSize(): a byte count as KB, MB, GB or TB, e.g. "1.50 TB".
 * @param bytes A byte count.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_SIZE> size_text(std::uint64_t bytes) noexcept {
  text<DECOD_ROOM_SIZE> t;
  decod_getStringSize(t.buffer(), bytes);
  return t;
}
/**
 * @brief decod_getStringTime(): a time stamp (seconds since 1970) as local time and date.
 * @param time_stamp Seconds since 1970, UTC.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_TIME> time_text(std::int64_t time_stamp) noexcept {
  text<DECOD_ROOM_TIME> t;
  decod_getStringTime(t.buffer(), time_stamp);
  return t;
}
/**
 * @brief decod_getStringTimePeriod(): a duration as "N hr N min N sec".
 * @param seconds A duration in seconds.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_TIMEPERIOD> time_period_text(std::uint32_t seconds) noexcept {
  text<DECOD_ROOM_TIMEPERIOD> t;
  decod_getStringTimePeriod(t.buffer(), seconds);
  return t;
}
/**
 * @brief decod_getStringDate(): a calendar date such as "Jan 5, 2007".
 * @param month The month, 1 to 12.
 * @param day The day of the month.
 * @param year The year.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_DATE> date_text(std::uint8_t month, std::uint8_t day,
                                       std::uint16_t year) noexcept {
  text<DECOD_ROOM_DATE> t;
  decod_getStringDate(t.buffer(), month, day, year);
  return t;
}
/**
 * @brief decod_getStringFwRevision(): a firmware revision as major.minor.build.patch.
 * @param major The major part.
 * @param minor The minor part.
 * @param build The build part.
 * @param patch The patch part.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_FWREVISION> fw_revision_text(std::uint8_t major, std::uint8_t minor,
                                                    std::uint8_t build,
                                                    std::uint8_t patch) noexcept {
  text<DECOD_ROOM_FWREVISION> t;
  decod_getStringFwRevision(t.buffer(), major, minor, build, patch);
  return t;
}
/**
 * @brief decod_getStringWWN(): an 8-byte world-wide name as xxxx-xxxx-xxxx-xxxx.
 * @param wwn The 8 bytes of the world-wide name.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_WWN> wwn_text(const std::array<std::uint8_t, 8> &wwn) noexcept {
  text<DECOD_ROOM_WWN> t;
  decod_getStringWWN(t.buffer(), wwn.data());
  return t;
}
/**
 * @brief decod_getStringMACAddress(): a 6-byte MAC address as XX:XX:XX:XX:XX:XX.
 * @param mac The 6 bytes of the MAC address.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_MACADDRESS> mac_address_text(
    const std::array<std::uint8_t, 6> &mac) noexcept {
  text<DECOD_ROOM_MACADDRESS> t;
  decod_getStringMACAddress(t.buffer(), mac.data());
  return t;
}
/**
 * @brief decod_getStringIPAddress(): an address of type 4 in dotted decimal.
 * @param address_type 4 for IPv4; 6 gives errc::not_supported, any other errc::invalid_type.
 * @param address The address bytes.
 * @return The value, or the C function's failure as an error code.
 */
inline result<text<DECOD_ROOM_IPADDRESS>> ip_address_text(
    std::uint8_t address_type, const std::array<std::uint8_t, 4> &address) noexcept {
  text<DECOD_ROOM_IPADDRESS> t;
  const std::uint32_t code = decod_getStringIPAddress(t.buffer(), address_type, address.data());
  if (code != DECOD_OK) return make_error_code(code);
  return t;
}
/**
 * @brief decod_getStringCustName(): the 24-byte customer name field without leading spaces.
 * @param f The fixed-width field, as the record holds it.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_CUSTNAME> cust_name_text(const std::array<std::uint8_t, 24> &f) noexcept {
  text<DECOD_ROOM_CUSTNAME> t;
  decod_getStringCustName(t.buffer(), f.data());
  return t;
}
/**
 * @brief decod_getStringCustModel(): the 16-byte customer model field.
 * @param f The fixed-width field, as the record holds it.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_CUSTMODEL> cust_model_text(const std::array<std::uint8_t, 16> &f) noexcept {
  text<DECOD_ROOM_CUSTMODEL> t;
  decod_getStringCustModel(t.buffer(), f.data());
  return t;
}
/**
 * @brief decod_getStringCustPartNo(): the 16-byte customer part number field.
 * @param f The fixed-width field, as the record holds it.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_CUSTPARTNO> cust_part_no_text(
    const std::array<std::uint8_t, 16> &f) noexcept {
  text<DECOD_ROOM_CUSTPARTNO> t;
  decod_getStringCustPartNo(t.buffer(), f.data());
  return t;
}
/**
 * @brief decod_getStringCustSerialNo(): the 16-byte customer serial number field.
 * @param f The fixed-width field, as the record holds it.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_CUSTSERIALNO> cust_serial_no_text(
    const std::array<std::uint8_t, 16> &f) noexcept {
  text<DECOD_ROOM_CUSTSERIALNO> t;
  decod_getStringCustSerialNo(t.buffer(), f.data());
  return t;
}
/**
 * @brief decod_getStringCustRev(): the 8-byte customer revision field.
 * @param f The fixed-width field, as the record holds it.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_CUSTREV> cust_rev_text(const std::array<std::uint8_t, 8> &f) noexcept {
  text<DECOD_ROOM_CUSTREV> t;
  decod_getStringCustRev(t.buffer(), f.data());
  return t;
}
/**
 * @brief decod_getStringSATAFRUInfo(): a fixed-width FRU field without leading spaces.
 * @tparam Width The field's width in bytes; the text's room is DECOD_ROOM_SATAFRUINFO(Width).
 * @param field The field, as the record holds it.
 * @return The text, by value.
 */
template <std::size_t Width>
text<DECOD_ROOM_SATAFRUINFO(Width)> sata_fru_info_text(
    const std::array<std::uint8_t, Width> &field) noexcept {
  text<DECOD_ROOM_SATAFRUINFO(Width)> t;
  decod_getStringSATAFRUInfo(t.buffer(), field.data(), static_cast<std::uint32_t>(Width));
  return t;
}
/**
 * @brief decod_getStringSubsysInterConnectType(): the interconnect type text.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_SUBSYSINTERCONNECTTYPE> subsys_interconnect_type_text() noexcept {
  text<DECOD_ROOM_SUBSYSINTERCONNECTTYPE> t;
  decod_getStringSubsysInterConnectType(t.buffer());
  return t;
}
/**
 * @brief decod_getStringLogDrvSerialNo(): a logical drive's 20 serial bytes as decimals.
 * @param serial The serial number field or text.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_LOGDRVSERIALNO> logdrv_serial_no_text(
    const std::array<std::uint8_t, 20> &serial) noexcept {
  text<DECOD_ROOM_LOGDRVSERIALNO> t;
  decod_getStringLogDrvSerialNo(t.buffer(), serial.data());
  return t;
}
/**
 * @brief decod_getStringLogDrvUserName(): a logical drive's name, cut to its room.
 * @param name The name; only its first characters are kept.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_LOGDRVUSERNAME> logdrv_user_name_text(std::string_view name) noexcept {
  text<DECOD_ROOM_LOGDRVUSERNAME> t;
  detail::text_copy copy(name.substr(0, detail::text_copy::room - 1));
  decod_getStringLogDrvUserName(t.buffer(), copy.get());
  return t;
}
/**
 * @brief decod_getStringLogDrvOpStatus(): the main op status of a logical drive status word.
 * @param ld_status A logical drive status word.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_LOGDRVOPSTATUS> logdrv_op_status_text(std::uint32_t ld_status) noexcept {
  text<DECOD_ROOM_LOGDRVOPSTATUS> t;
  decod_getStringLogDrvOpStatus(t.buffer(), ld_status);
  return t;
}
/**
 * @brief decod_getStringLogDrvOpStatusEx(): the joined op status list of a status word.
 * @param ld_status A logical drive status word.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_LOGDRVOPSTATUSEX> logdrv_op_status_ex_text(
    std::uint32_t ld_status) noexcept {
  text<DECOD_ROOM_LOGDRVOPSTATUSEX> t;
  decod_getStringLogDrvOpStatusEx(t.buffer(), ld_status);
  return t;
}
/**
 * @brief decod_getStringPhyDrvLocation(): a drive's enclosure and slot.
 * @param enclosure The enclosure number.
 * @param slot The slot number.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_PHYDRVLOCATION> phydrv_location_text(std::uint16_t enclosure,
                                                            std::uint16_t slot) noexcept {
  text<DECOD_ROOM_PHYDRVLOCATION> t;
  decod_getStringPhyDrvLocation(t.buffer(), enclosure, slot);
  return t;
}
/**
 * @brief decod_getStringPhyDrvProtocolVersion(): a protocol version as major.minor.
 * @param major The major part.
 * @param minor The minor part.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_PHYDRVPROTOCOLVERSION> phydrv_protocol_version_text(
    std::uint16_t major, std::uint16_t minor) noexcept {
  text<DECOD_ROOM_PHYDRVPROTOCOLVERSION> t;
  decod_getStringPhyDrvProtocolVersion(t.buffer(), major, minor);
  return t;
}
/**
 * @brief decod_getStringPhyDrvModel(): a drive model text, cut to its room.
 * @param model The model text.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_PHYDRVMODEL> phydrv_model_text(std::string_view model) noexcept {
  text<DECOD_ROOM_PHYDRVMODEL> t;
  detail::text_copy copy(model.substr(0, detail::text_copy::room - 1));
  decod_getStringPhyDrvModel(t.buffer(), copy.get());
  return t;
}
/**
 * @brief decod_getStringPhyDrvSerialNo(): a drive serial number text, cut to its room.
 * @param serial The serial number field or text.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_PHYDRVSERIALNO> phydrv_serial_no_text(std::string_view serial) noexcept {
  text<DECOD_ROOM_PHYDRVSERIALNO> t;
  detail::text_copy copy(serial.substr(0, detail::text_copy::room - 1));
  decod_getStringPhyDrvSerialNo(t.buffer(), copy.get());
  return t;
}
/**
 * @brief decod_getStringPhyDrvFirmwareRev(): a drive firmware revision text, cut to its room.
 * @param revision The firmware revision text.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_PHYDRVFIRMWAREREV> phydrv_firmware_rev_text(
    std::string_view revision) noexcept {
  text<DECOD_ROOM_PHYDRVFIRMWAREREV> t;
  detail::text_copy copy(revision.substr(0, detail::text_copy::room - 1));
  decod_getStringPhyDrvFirmwareRev(t.buffer(), copy.get());
  return t;
}
/**
 * @brief decod_getStringPhyDrvOpStatus(): the main op status of a drive status word.
 * @param pd_status A physical drive status word.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_PHYDRVOPSTATUS> phydrv_op_status_text(std::uint32_t pd_status) noexcept {
  text<DECOD_ROOM_PHYDRVOPSTATUS> t;
  decod_getStringPhyDrvOpStatus(t.buffer(), pd_status);
  return t;
}
/**
 * @brief decod_getStringPhyDrvOpStatusEx(): the joined op status list of a drive status word.
 * @param pd_status A physical drive status word.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_PHYDRVOPSTATUSEX> phydrv_op_status_ex_text(
    std::uint32_t pd_status) noexcept {
  text<DECOD_ROOM_PHYDRVOPSTATUSEX> t;
  decod_getStringPhyDrvOpStatusEx(t.buffer(), pd_status);
  return t;
}
/**
 * @brief decod_getStringEventTimeStamp(): an event time stamp as local date and time.
 * @param time_stamp Seconds since 1970, UTC.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_EVENTTIMESTAMP> event_time_stamp_text(std::uint32_t time_stamp) noexcept {
  text<DECOD_ROOM_EVENTTIMESTAMP> t;
  decod_getStringEventTimeStamp(t.buffer(), time_stamp);
  return t;
}
/**
 * @brief decod_getStringISCSISessionISID(): a 6-byte session ISID as 12 hex digits.
 * @param isid The 6 bytes of the session ISID.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_ISCSISESSIONISID> iscsi_session_isid_text(
    const std::array<std::uint8_t, 6> &isid) noexcept {
  text<DECOD_ROOM_ISCSISESSIONISID> t;
  decod_getStringISCSISessionISID(t.buffer(), isid.data());
  return t;
}
/**
 * @brief decod_getStringTemperature(): a temperature as "37C/98F".
 * @param celsius A temperature in degrees Celsius.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_TEMPERATURE> temperature_text(std::uint8_t celsius) noexcept {
  text<DECOD_ROOM_TEMPERATURE> t;
  decod_getStringTemperature(t.buffer(), celsius);
  return t;
}
/**
 * @brief decod_getStringVoltage(): a voltage byte as "3.3V".
 * @param voltage A voltage byte (volts and tenths in its nibbles).
 * @return The text, by value.
 */
inline text<DECOD_ROOM_VOLTAGE> voltage_text(std::uint8_t voltage) noexcept {
  text<DECOD_ROOM_VOLTAGE> t;
  decod_getStringVoltage(t.buffer(), voltage);
  return t;
}
/**
 * @brief decod_getStringBatteryDate(): a packed battery date as a calendar date.
 * @param packed_date A packed battery date.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_BATTERYDATE> battery_date_text(std::uint16_t packed_date) noexcept {
  text<DECOD_ROOM_BATTERYDATE> t;
  decod_getStringBatteryDate(t.buffer(), packed_date);
  return t;
}
/// @}

/// @name Table texts
/// Constant texts that live as long as the library; each calls the C function of the same name.
/// @{

/**
 * @brief decod_getStringOpStatus().
 * @param code The code.
 * @return The library's constant text.
 */
inline std::string_view op_status_text(std::uint16_t code) noexcept {
  return detail::sv(decod_getStringOpStatus(code));
}
/**
 * @brief decod_getStringNotApplicable(): "N/A".
 * @return The library's constant text.
 */
inline std::string_view not_applicable_text() noexcept {
  return detail::sv(decod_getStringNotApplicable());
}
/**
 * @brief decod_getStringNotSupported(): "Not Supported".
 * @return The library's constant text.
 */
inline std::string_view not_supported_text() noexcept {
  return detail::sv(decod_getStringNotSupported());
}
/**
 * @brief decod_getStringFeatureEnable(): "Enabled" or "Disabled".
 * @param enabled The flag.
 * @return The library's constant text.
 */
inline std::string_view feature_enable_text(bool enabled) noexcept {
  return detail::sv(decod_getStringFeatureEnable(enabled ? 1 : 0));
}
/**
 * @brief decod_getStringFeatureSupport(): "Yes" or "No".
 * @param supported The flag.
 * @return The library's constant text.
 */
inline std::string_view feature_support_text(bool supported) noexcept {
  return detail::sv(decod_getStringFeatureSupport(supported ? 1 : 0));
}
/**
 * @brief decod_getStringUserPrivilege().
 * @param privilege The privilege level.
 * @return The library's constant text.
 */
inline std::string_view user_privilege_text(std::uint8_t privilege) noexcept {
  return detail::sv(decod_getStringUserPrivilege(privilege));
}
/**
 * @brief decod_getStringMemoryType().
 * @param code The code.
 * @return The library's constant text.
 */
inline std::string_view memory_type_text(std::uint8_t code) noexcept {
  return detail::sv(decod_getStringMemoryType(code));
}
/**
 * @brief decod_getStringFlashType().
 * @param code The code.
 * @return The library's constant text.
 */
inline std::string_view flash_type_text(std::uint8_t code) noexcept {
  return detail::sv(decod_getStringFlashType(code));
}
/**
 * @brief decod_getStringNvramType().
 * @param code The code.
 * @return The library's constant text.
 */
inline std::string_view nvram_type_text(std::uint8_t code) noexcept {
  return detail::sv(decod_getStringNvramType(code));
}
/**
 * @brief decod_getStringMemoryECCType().
 * @param code The code.
 * @return The library's constant text.
 */
inline std::string_view memory_ecc_type_text(std::uint8_t code) noexcept {
  return detail::sv(decod_getStringMemoryECCType(code));
}
/**
 * @brief decod_getStringMasterMode().
 * @param code The code.
 * @return The library's constant text.
 */
inline std::string_view master_mode_text(std::uint8_t code) noexcept {
  return detail::sv(decod_getStringMasterMode(code));
}
/**
 * @brief decod_getStringActiveMode().
 * @param code The code.
 * @return The library's constant text.
 */
inline std::string_view active_mode_text(std::uint8_t code) noexcept {
  return detail::sv(decod_getStringActiveMode(code));
}
/**
 * @brief decod_getStringCtrlCmdProtocol().
 * @param code The code.
 * @return The library's constant text.
 */
inline std::string_view ctrl_cmd_protocol_text(std::uint8_t code) noexcept {
  return detail::sv(decod_getStringCtrlCmdProtocol(code));
}
/**
 * @brief decod_getStringCtrlCacheLineSize().
 * @return The library's constant text.
 */
inline std::string_view ctrl_cache_line_size_text() noexcept {
  return detail::sv(decod_getStringCtrlCacheLineSize());
}
/**
 * @brief decod_getStringControllerDebugLevel().
 * @param level The level.
 * @return The library's constant text.
 */
inline std::string_view controller_debug_level_text(std::uint8_t level) noexcept {
  return detail::sv(decod_getStringControllerDebugLevel(level));
}
/**
 * @brief decod_getStringBgaRate(): "Low", "Medium" or "High".
 * @param rate The rate.
 * @return The library's constant text.
 */
inline std::string_view bga_rate_text(std::uint8_t rate) noexcept {
  return detail::sv(decod_getStringBgaRate(rate));
}
/**
 * @brief decod_getStringCtrlCoercionMethod().
 * @param method The method code.
 * @return The library's constant text.
 */
inline std::string_view ctrl_coercion_method_text(std::uint8_t method) noexcept {
  return detail::sv(decod_getStringCtrlCoercionMethod(method));
}
/**
 * @brief decod_getStringLogDrvWritePolicy().
 * @param cache_policy The cache policy word.
 * @return The library's constant text.
 */
inline std::string_view logdrv_write_policy_text(std::uint32_t cache_policy) noexcept {
  return detail::sv(decod_getStringLogDrvWritePolicy(cache_policy));
}
/**
 * @brief decod_getStringLogDrvReadPolicy().
 * @param cache_policy The cache policy word.
 * @return The library's constant text.
 */
inline std::string_view logdrv_read_policy_text(std::uint32_t cache_policy) noexcept {
  return detail::sv(decod_getStringLogDrvReadPolicy(cache_policy));
}
/**
 * @brief decod_getStringLogDrvCachePolicy().
 * @param cache_policy The cache policy word.
 * @return The library's constant text.
 */
inline std::string_view logdrv_cache_policy_text(std::uint32_t cache_policy) noexcept {
  return detail::sv(decod_getStringLogDrvCachePolicy(cache_policy));
}
/**
 * @brief decod_getStringLogDrvInitStatus(): "Yes" or "No".
 * @param ld_status A logical drive status word.
 * @return The library's constant text.
 */
inline std::string_view logdrv_init_status_text(std::uint32_t ld_status) noexcept {
  return detail::sv(decod_getStringLogDrvInitStatus(ld_status));
}
/**
 * @brief decod_getStringLogDrvSyncStatus(): "Yes" or "No".
 * @param ld_status A logical drive status word.
 * @return The library's constant text.
 */
inline std::string_view logdrv_sync_status_text(std::uint32_t ld_status) noexcept {
  return detail::sv(decod_getStringLogDrvSyncStatus(ld_status));
}
/**
 * @brief decod_getStringPDUltraDMAMode().
 * @param mode The mode code.
 * @return The library's constant text.
 */
inline std::string_view pd_ultra_dma_mode_text(std::uint8_t mode) noexcept {
  return detail::sv(decod_getStringPDUltraDMAMode(mode));
}
/**
 * @brief decod_getStringPDMultiDMAMode().
 * @param mode The mode code.
 * @return The library's constant text.
 */
inline std::string_view pd_multi_dma_mode_text(std::uint8_t mode) noexcept {
  return detail::sv(decod_getStringPDMultiDMAMode(mode));
}
/**
 * @brief decod_getStringPhyDrvType().
 * @return The library's constant text.
 */
inline std::string_view phydrv_type_text() noexcept {
  return detail::sv(decod_getStringPhyDrvType());
}
/**
 * @brief decod_getStringSpareType().
 * @param spare_type The spare type.
 * @return The library's constant text.
 */
inline std::string_view spare_type_text(std::uint32_t spare_type) noexcept {
  return detail::sv(decod_getStringSpareType(spare_type));
}
/**
 * @brief decod_getStringBGAState().
 * @param state The state code.
 * @return The library's constant text.
 */
inline std::string_view bga_state_text(std::uint8_t state) noexcept {
  return detail::sv(decod_getStringBGAState(state));
}
/**
 * @brief decod_getStringRebuildType().
 * @param type The type code.
 * @return The library's constant text.
 */
inline std::string_view rebuild_type_text(std::uint8_t type) noexcept {
  return detail::sv(decod_getStringRebuildType(type));
}
/**
 * @brief decod_getStringISCSINodeStatus().
 * @param status The status code.
 * @return The library's constant text.
 */
inline std::string_view iscsi_node_status_text(std::uint32_t status) noexcept {
  return detail::sv(decod_getStringISCSINodeStatus(status));
}
/**
 * @brief decod_getStringISCSIPortDigestMethod().
 * @param method The method code.
 * @return The library's constant text.
 */
inline std::string_view iscsi_port_digest_method_text(std::uint8_t method) noexcept {
  return detail::sv(decod_getStringISCSIPortDigestMethod(method));
}
/**
 * @brief decod_getStringISCSISessionState().
 * @param state The state code.
 * @return The library's constant text.
 */
inline std::string_view iscsi_session_state_text(std::uint32_t state) noexcept {
  return detail::sv(decod_getStringISCSISessionState(state));
}
/**
 * @brief decod_getStringISCSISessionDeviceType().
 * @param type The type code.
 * @return The library's constant text.
 */
inline std::string_view iscsi_session_device_type_text(std::uint32_t type) noexcept {
  return detail::sv(decod_getStringISCSISessionDeviceType(type));
}
/**
 * @brief decod_getStringChapFlagType().
 * @param type The type code.
 * @return The library's constant text.
 */
inline std::string_view chap_flag_type_text(std::uint32_t type) noexcept {
  return detail::sv(decod_getStringChapFlagType(type));
}
/**
 * @brief decod_getStringFanStatus().
 * @param fan_status The fan status.
 * @param power_status The power supply status.
 * @return The library's constant text.
 */
inline std::string_view fan_status_text(std::uint8_t fan_status,
                                        std::uint8_t power_status) noexcept {
  return detail::sv(decod_getStringFanStatus(fan_status, power_status));
}
/**
 * @brief decod_getStringBlowerStatus().
 * @param status The status code.
 * @return The library's constant text.
 */
inline std::string_view blower_status_text(std::uint8_t status) noexcept {
  return detail::sv(decod_getStringBlowerStatus(status));
}
/**
 * @brief decod_getStringPsuStatus().
 * @param status The status code.
 * @return The library's constant text.
 */
inline std::string_view psu_status_text(std::uint8_t status) noexcept {
  return detail::sv(decod_getStringPsuStatus(status));
}
/**
 * @brief decod_getStringBatteryStatus().
 * @param status The status code.
 * @return The library's constant text.
 */
inline std::string_view battery_status_text(std::uint8_t status) noexcept {
  return detail::sv(decod_getStringBatteryStatus(status));
}
/**
 * @brief decod_getStringFruType().
 * @param type The type code.
 * @return The library's constant text.
 */
inline std::string_view fru_type_text(std::uint16_t type) noexcept {
  return detail::sv(decod_getStringFruType(type));
}
/**
 * @brief decod_getStringPortLinkStatus().
 * @param status The status code.
 * @return The library's constant text.
 */
inline std::string_view port_link_status_text(std::uint8_t status) noexcept {
  return detail::sv(decod_getStringPortLinkStatus(status));
}
/**
 * @brief decod_getStringDiskArrayMemberState(): "online", "rebuilding" or "failed".
 * @param state A member state (bits 24-31 of an array drive entry's state word).
 * @return The library's constant text.
 */
inline std::string_view diskarray_member_state_text(std::uint8_t state) noexcept {
  return detail::sv(decod_getStringDiskArrayMemberState(state));
}
/**
 * @brief decod_getVersion(): the version of the library loaded, e.g. "1.1.0".
 * @return The library's constant text.
 */
inline std::string_view library_version() noexcept { return detail::sv(decod_getVersion()); }
/// @}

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

// ---- RAID levels and capacity -------------------------------------------------------------------

/** @brief A RAID level code (e.g. 5 for RAID5, 0x10 for RAID10). */
struct raid_level {
  std::uint16_t value = 0;  ///< the code
  /**
   * @brief A level of code @p v.
   * @param v The number.
   */
  constexpr explicit raid_level(std::uint16_t v) noexcept : value(v) {}
  /** @brief Zero. */
  constexpr raid_level() noexcept = default;
  /** @brief Equal codes. */
  friend constexpr bool operator==(raid_level a, raid_level b) { return a.value == b.value; }
  /** @brief Different codes. */
  friend constexpr bool operator!=(raid_level a, raid_level b) { return a.value != b.value; }
};
/** @brief A number of physical drives. */
struct drive_count {
  std::uint16_t value = 0;  ///< the number
  /**
   * @brief A count of @p v drives.
   * @param v The number.
   */
  constexpr explicit drive_count(std::uint16_t v) noexcept : value(v) {}
  /** @brief Zero. */
  constexpr drive_count() noexcept = default;
  /** @brief Equal counts. */
  friend constexpr bool operator==(drive_count a, drive_count b) { return a.value == b.value; }
  /** @brief Different counts. */
  friend constexpr bool operator!=(drive_count a, drive_count b) { return a.value != b.value; }
};
/** @brief A number of axles. */
struct axle_count {
  std::uint16_t value = 0;  ///< the number
  /**
   * @brief A count of @p v axles.
   * @param v The number.
   */
  constexpr explicit axle_count(std::uint16_t v) noexcept : value(v) {}
  /** @brief Zero. */
  constexpr axle_count() noexcept = default;
  /** @brief Equal counts. */
  friend constexpr bool operator==(axle_count a, axle_count b) { return a.value == b.value; }
  /** @brief Different counts. */
  friend constexpr bool operator!=(axle_count a, axle_count b) { return a.value != b.value; }
};

/**
 * @brief decod_getStringRAIDLevel(): the display name of a level ("RAID5").
 * @param level The level.
 * @return The library's constant text.
 */
inline std::string_view raid_level_text(raid_level level) noexcept {
  return detail::sv(decod_getStringRAIDLevel(level.value));
}
/**
 * @brief decod_isHybridRAIDLevel().
 * @param level The level.
 * @return True for RAID10, RAID50, RAID51 and RAID55.
 */
inline bool is_hybrid(raid_level level) noexcept {
  return decod_isHybridRAIDLevel(level.value) != 0;
}
/**
 * @brief decod_isSupportedRAIDLevel().
 * @param level The level.
 * @param drives The number of drives.
 * @return True when the level can be built from that many drives.
 */
inline bool is_supported(raid_level level, drive_count drives) noexcept {
  return decod_isSupportedRAIDLevel(level.value, drives.value) != 0;
}
/**
 * @brief decod_isValidAxle().
 * @param level The level.
 * @param axles The number of axles.
 * @param drives The number of drives.
 * @return True when the axle count fits the level and the drives.
 */
inline bool is_valid_axle(raid_level level, axle_count axles, drive_count drives) noexcept {
  return decod_isValidAxle(level.value, axles.value, drives.value) != 0;
}
/** @brief The RAID levels decod_getSupportedRAIDLevels() lists for a number of drives. */
struct raid_levels {
  std::array<raid_level, DECOD_MAX_SUPPORTED_RAID_LEVELS>
      levels{};             ///< the first count entries hold levels
  std::uint32_t count = 0;  ///< levels listed
  /**
   * @brief The first listed level.
   * @return The first listed level.
   */
  const raid_level *begin() const noexcept { return levels.data(); }
  /**
   * @brief Behind the last listed level.
   * @return Behind the last listed level.
   */
  const raid_level *end() const noexcept { return levels.data() + count; }
};
/**
 * @brief decod_getSupportedRAIDLevels().
 * @param drives The number of drives.
 * @return The levels, in the order the library lists them.
 */
inline raid_levels supported_raid_levels(drive_count drives) noexcept {
  std::array<std::uint16_t, DECOD_MAX_SUPPORTED_RAID_LEVELS> codes{};
  raid_levels out;
  decod_getSupportedRAIDLevels(drives.value, codes.data(), &out.count);
  for (std::uint32_t i = 0; i < out.count && i < codes.size(); ++i)
    out.levels[i] = raid_level(codes[i]);
  return out;
}
/**
 * @brief decod_getStringSupportedRAIDLevels().
 * @param drives The number of drives.
 * @return The text, by value.
 */
inline text<DECOD_ROOM_SUPPORTEDRAIDLEVELS> supported_raid_levels_text(
    drive_count drives) noexcept {
  text<DECOD_ROOM_SUPPORTEDRAIDLEVELS> t;
  decod_getStringSupportedRAIDLevels(t.buffer(), drives.value);
  return t;
}
/** @brief A RAID level and axle count, as decod_getAutoRaidLevelAndAxle() picks them. */
struct raid_layout {
  raid_level level;  ///< the level picked
  axle_count axles;  ///< its axle count
};
/**
 * @brief decod_getAutoRaidLevelAndAxle().
 * @param drives The number of drives.
 * @return The value, or the C function's failure as an error code.
 */
inline result<raid_layout> auto_raid_layout(drive_count drives) noexcept {
  std::uint8_t level = 0;
  std::uint16_t axles = 0;
  const std::uint32_t code = decod_getAutoRaidLevelAndAxle(drives.value, &level, &axles);
  if (code != DECOD_OK) return make_error_code(code);
  return raid_layout{raid_level(level), axle_count(axles)};
}
/**
 * @brief decod_getAutoAxle(): the axle count for a level (its low 8 bits) and drive count.
 * @param drives The number of drives.
 * @param level The level.
 * @return The value, or the C function's failure as an error code.
 */
inline result<axle_count> auto_axle(drive_count drives, raid_level level) noexcept {
  std::uint16_t axles = 0;
  const std::uint32_t code =
      decod_getAutoAxle(drives.value, static_cast<std::uint8_t>(level.value), &axles);
  if (code != DECOD_OK) return make_error_code(code);
  return axle_count(axles);
}
/**
 * @brief decod_convertPartitionSizeToLogSize().
 * @param partition_size A partition size in bytes.
 * @param drives The number of drives.
 * @param level The level.
 * @param axles The number of axles.
 * @param rounding_unit The unit the size is rounded to, in bytes.
 * @return The logical size in bytes.
 */
inline std::uint64_t partition_to_logical_size(std::uint64_t partition_size, drive_count drives,
                                               raid_level level, axle_count axles,
                                               std::uint32_t rounding_unit) noexcept {
  return decod_convertPartitionSizeToLogSize(partition_size, drives.value, level.value, axles.value,
                                             rounding_unit);
}
/**
 * @brief decod_convertPhySizeToLogSize().
 * @param physical_size A physical size in bytes.
 * @param drives The number of drives.
 * @param level The level.
 * @param axles The number of axles.
 * @param rounding_unit The unit the size is rounded to, in bytes.
 * @return The logical size in bytes.
 */
inline std::uint64_t physical_to_logical_size(std::uint64_t physical_size, drive_count drives,
                                              raid_level level, axle_count axles,
                                              std::uint32_t rounding_unit) noexcept {
  return decod_convertPhySizeToLogSize(physical_size, drives.value, level.value, axles.value,
                                       rounding_unit);
}
/**
 * @brief decod_logSizeToPartitionSizeNoRounding().
 * @param logical_size A logical drive size in bytes.
 * @param drives The number of drives.
 * @param level The level.
 * @param axles The number of axles.
 * @return The partition size in bytes.
 */
inline std::uint64_t logical_to_partition_size_no_rounding(std::uint64_t logical_size,
                                                           drive_count drives, raid_level level,
                                                           axle_count axles) noexcept {
  return decod_logSizeToPartitionSizeNoRounding(logical_size, drives.value, level.value,
                                                axles.value);
}
/**
 * @brief decod_convertLogSizeToPartitionSize().
 * @param logical_size A logical drive size in bytes.
 * @param drives The number of drives.
 * @param level The level.
 * @param axles The number of axles.
 * @param rounding_unit The unit the size is rounded to, in bytes.
 * @return The partition size in bytes.
 */
inline std::uint64_t logical_to_partition_size(std::uint64_t logical_size, drive_count drives,
                                               raid_level level, axle_count axles,
                                               std::uint32_t rounding_unit) noexcept {
  return decod_convertLogSizeToPartitionSize(logical_size, drives.value, level.value, axles.value,
                                             rounding_unit);
}
/**
 * @brief decod_convertLogSizeToPhySize().
 * @param logical_size A logical drive size in bytes.
 * @param drives The number of drives.
 * @param level The level.
 * @param axles The number of axles.
 * @param rounding_unit The unit the size is rounded to, in bytes.
 * @return The physical size in bytes.
 */
inline std::uint64_t logical_to_physical_size(std::uint64_t logical_size, drive_count drives,
                                              raid_level level, axle_count axles,
                                              std::uint32_t rounding_unit) noexcept {
  return decod_convertLogSizeToPhySize(logical_size, drives.value, level.value, axles.value,
                                       rounding_unit);
}

// ---- op status lists ----------------------------------------------------------------------------

/** @brief The op status slots that the drive and array status functions fill. */
struct op_status_list {
  std::array<std::uint16_t, DECOD_OP_STATUS_SLOTS> codes{};  ///< op status codes
  std::uint32_t count = 0;                                   ///< slots filled (always 3)
  /**
   * @brief The text of slot @p i (decod_getStringOpStatus()).
   * @param i The slot, below DECOD_OP_STATUS_SLOTS (the program aborts otherwise).
   * @return The library's constant text.
   */
  std::string_view text(std::size_t i) const noexcept {
    if (i >= codes.size()) std::abort();
    return op_status_text(codes[i]);
  }
};
/**
 * @brief decod_getLogDrvOpStatus().
 * @param ld_status A logical drive status word.
 * @return The op status slots.
 */
inline op_status_list logdrv_op_status(std::uint32_t ld_status) noexcept {
  op_status_list l;
  decod_getLogDrvOpStatus(ld_status, l.codes.data(), &l.count);
  return l;
}
/**
 * @brief decod_getPhyDrvOpStatus().
 * @param pd_status A physical drive status word.
 * @return The op status slots.
 */
inline op_status_list phydrv_op_status(std::uint32_t pd_status) noexcept {
  op_status_list l;
  decod_getPhyDrvOpStatus(pd_status, l.codes.data(), &l.count);
  return l;
}

// ---- ranges -------------------------------------------------------------------------------------

namespace detail {
// What a family's range carries: the buffer (or enclosing record), and what its opening call
// found (a count, a selector).
struct context {
  const std::uint8_t *data = nullptr;
  std::uint32_t size = 0;
  std::uint32_t count = 0;
  std::uint32_t extra = 0;
};
// Where a traversal stands: the record, its index, and its length where the library reports one.
struct cursor {
  const std::uint8_t *at = nullptr;
  std::uint32_t index = 0;
  std::uint32_t length = 0;
};
// Steps of the families that the library counts and locates by index: index 0 first, then one
// more, while below the count.
inline bool next_index(const context &c, cursor &k, std::uint32_t &index) noexcept {
  index = k.at ? k.index + 1 : 0;
  return index < c.count;
}
}  // namespace detail

/**
 * @brief A range over the records of one family in one buffer; usable in a range-for.
 *
 * Cheap to copy (a few words). Building it runs the family's checks (its count, or the first
 * step of its walk); a buffer that fails them makes an empty range whose error() says why. Each
 * increment is one call of the library's walk or locate, O(1) for every family but one: the
 * logical drives inside one configuration record are stepped by the library's next-logical-drive
 * locate, which walks the record from its first logical drive on every call.
 * @tparam Family The family's steps (internal).
 */
template <class Family>
class range {
 public:
  /** @brief The record view type. */
  using value_type = typename Family::record;

  /** @brief An input iterator over the records; dereferencing gives a record view by value. */
  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;  ///< single pass over a view
    using value_type = typename Family::record;         ///< the record view
    using difference_type = std::ptrdiff_t;             ///< distance type
    using pointer = void;                               ///< no pointer type
    using reference = value_type;                       ///< views are returned by value

    /** @brief The end iterator. */
    iterator() noexcept = default;
    /**
     * @brief The record here.
     * @return The record here.
     */
    value_type operator*() const noexcept { return Family::make(ctx_, at_); }
    /**
     * @brief Steps to the next record, or to the end.
     * @return This iterator.
     */
    iterator &operator++() noexcept {
      if (Family::step(ctx_, at_) != DECOD_OK) at_.at = nullptr;
      return *this;
    }
    /**
     * @brief Steps to the next record, or to the end; returns the old position.
     * @return The iterator.
     */
    iterator operator++(int) noexcept {
      iterator old = *this;
      ++*this;
      return old;
    }
    /** @brief Same position. */
    friend bool operator==(const iterator &a, const iterator &b) noexcept {
      return a.at_.at == b.at_.at;
    }
    /** @brief Different positions. */
    friend bool operator!=(const iterator &a, const iterator &b) noexcept { return !(a == b); }

   private:
    friend class range;
    iterator(detail::context c, detail::cursor k) noexcept : ctx_(c), at_(k) {}
    detail::context ctx_{};
    detail::cursor at_{};
  };

  /**
   * @brief Opens the family over @p c (internal; use the family functions).
   * @param c The context (internal).
   */
  explicit range(detail::context c) noexcept : ctx_(c) {
    std::uint32_t code = Family::open(ctx_);
    if (code == DECOD_OK) {
      code = Family::step(ctx_, first_);
      if (code != DECOD_OK) first_ = detail::cursor{};
      if (Family::is_end(code)) code = DECOD_OK;
    }
    status_ = code;
  }
  /**
   * @brief A range that yields nothing and reports @p code.
   * @param code The code.
   * @return A range that yields nothing and reports @p code.
   */
  static range failed(errc code) noexcept {
    range r;
    r.status_ = static_cast<std::uint32_t>(code);
    return r;
  }

  /**
   * @brief The first record, or end() when there is none.
   * @return The iterator.
   */
  iterator begin() const noexcept { return iterator(ctx_, first_); }
  /**
   * @brief The end.
   * @return The iterator.
   */
  iterator end() const noexcept { return iterator(); }
  /**
   * @brief True when there is no record.
   * @return True when there is no record.
   */
  bool empty() const noexcept { return first_.at == nullptr; }
  /**
   * @brief Why the buffer yields nothing: false when it passed its family's checks.
   * @return The error code; false on success.
   */
  std::error_code error() const noexcept { return detail::to_error(status_); }

 private:
  range() noexcept = default;
  detail::context ctx_{};
  detail::cursor first_{};
  std::uint32_t status_ = DECOD_OK;
};

namespace detail {
// Builds a family's range over a whole buffer, refusing views the C functions cannot take.
template <class Family>
range<Family> open_range(buffer_view b, std::uint32_t extra = 0) noexcept {
  if (!b.fits()) return range<Family>::failed(errc::invalid_buffer);
  context c;
  c.data = b.data();
  c.size = b.size32();
  c.extra = extra;
  return range<Family>(c);
}
inline bool ends_with_not_found(std::uint32_t code) noexcept { return code == DECOD_E_NOT_FOUND; }

// A family walked by one of the library's cursor walks taking a buffer size.
template <class Record,
          std::uint32_t (*Walk)(const std::uint8_t *, std::uint32_t, const std::uint8_t **)>
struct sized_walk {
  using record = Record;
  static std::uint32_t open(context &) noexcept { return DECOD_OK; }
  // The walk leaves the cursor as it was when it fails, so it may step the range's own.
  static std::uint32_t step(const context &c, cursor &k) noexcept {
    return Walk(c.data, c.size, &k.at);
  }
  static bool is_end(std::uint32_t code) noexcept { return ends_with_not_found(code); }
  static record make(const context &, const cursor &k) noexcept { return record(k.at, 0); }
};
// A family walked by a cursor walk that takes no buffer size.
template <class Record, std::uint32_t (*Walk)(const std::uint8_t *, const std::uint8_t **)>
struct unsized_walk {
  using record = Record;
  static std::uint32_t open(context &) noexcept { return DECOD_OK; }
  static std::uint32_t step(const context &c, cursor &k) noexcept { return Walk(c.data, &k.at); }
  static bool is_end(std::uint32_t code) noexcept { return ends_with_not_found(code); }
  static record make(const context &, const cursor &k) noexcept { return record(k.at, 0); }
};
// A family walked by a cursor walk that keeps the record index beside the cursor.
template <class Record,
          std::uint32_t (*Walk)(const std::uint8_t *, const std::uint8_t **, std::uint32_t *)>
struct indexed_walk {
  using record = Record;
  static std::uint32_t open(context &) noexcept { return DECOD_OK; }
  static std::uint32_t step(const context &c, cursor &k) noexcept {
    return Walk(c.data, &k.at, &k.index);
  }
  static bool is_end(std::uint32_t code) noexcept { return ends_with_not_found(code); }
  static record make(const context &, const cursor &k) noexcept { return record(k.at, k.index); }
};
// A family of variable records walked by a cursor walk that reports each record's length.
template <class Record, std::uint32_t (*Walk)(const std::uint8_t *, std::uint32_t,
                                              const std::uint8_t **, std::uint32_t *)>
struct sized_walk_with_length {
  using record = Record;
  static std::uint32_t open(context &) noexcept { return DECOD_OK; }
  static std::uint32_t step(const context &c, cursor &k) noexcept {
    const bool first = k.at == nullptr;
    const std::uint32_t code = Walk(c.data, c.size, &k.at, &k.length);
    if (code == DECOD_OK) k.index = first ? 0 : k.index + 1;
    return code;
  }
  static bool is_end(std::uint32_t code) noexcept { return ends_with_not_found(code); }
  static record make(const context &, const cursor &k) noexcept { return record(k.at, k.length); }
};
// Entries of one disk array configuration record, by record offset.
template <class Record, std::uint32_t (*Next)(const std::uint8_t *, std::uint32_t, std::uint32_t,
                                              const std::uint8_t **)>
struct next_in_record {
  using record = Record;
  static std::uint32_t open(context &) noexcept { return DECOD_OK; }
  static std::uint32_t step(const context &c, cursor &k) noexcept {
    const std::uint32_t prev = k.at ? static_cast<std::uint32_t>(k.at - c.data) : 0;
    const std::uint8_t *at = nullptr;
    const std::uint32_t code = Next(c.data, c.size, prev, &at);
    if (code == DECOD_OK) k = cursor{at, k.at ? k.index + 1 : 0, 0};
    return code;
  }
  static bool is_end(std::uint32_t code) noexcept { return ends_with_not_found(code); }
  static record make(const context &c, const cursor &k) noexcept {
    return record(k.at, c.data, c.size);
  }
};
// A counted family whose records the library locates by index (from 0, or from 1 for Base 1).
template <class Record, std::uint32_t (*Count)(const std::uint8_t *, std::uint32_t *),
          std::uint32_t (*Locate)(const std::uint8_t *, std::uint32_t, const std::uint8_t **),
          std::uint32_t Base = 0>
struct counted_locate {
  using record = Record;
  static std::uint32_t open(context &c) noexcept {
    std::uint32_t n = 0;
    const std::uint32_t code = Count(c.data, &n);
    if (code == DECOD_OK) c.count = n;
    return code;
  }
  static std::uint32_t step(const context &c, cursor &k) noexcept {
    std::uint32_t index = 0;
    if (!next_index(c, k, index)) return DECOD_E_NOT_FOUND;
    const std::uint8_t *at = nullptr;
    const std::uint32_t code = Locate(c.data, index + Base, &at);
    if (code == DECOD_OK) k = cursor{at, index, 0};
    return code;
  }
  static bool is_end(std::uint32_t code) noexcept { return ends_with_not_found(code); }
  static record make(const context &, const cursor &k) noexcept { return record(k.at, k.index); }
};
// A family of fixed-size records stepped by a cursor walk taking a buffer size, numbered from 0
// in the order the walk hands them back.
template <class Record,
          std::uint32_t (*Walk)(const std::uint8_t *, std::uint32_t, const std::uint8_t **)>
struct numbered_walk {
  using record = Record;
  static std::uint32_t open(context &) noexcept { return DECOD_OK; }
  static std::uint32_t step(const context &c, cursor &k) noexcept {
    const bool first = k.at == nullptr;
    const std::uint32_t code = Walk(c.data, c.size, &k.at);
    if (code == DECOD_OK) k.index = first ? 0 : k.index + 1;
    return code;
  }
  static bool is_end(std::uint32_t code) noexcept { return ends_with_not_found(code); }
  static record make(const context &, const cursor &k) noexcept { return record(k.at, k.index); }
};
// The same for a walk that takes no buffer size.
template <class Record, std::uint32_t (*Walk)(const std::uint8_t *, const std::uint8_t **)>
struct numbered_unsized_walk {
  using record = Record;
  static std::uint32_t open(context &) noexcept { return DECOD_OK; }
  static std::uint32_t step(const context &c, cursor &k) noexcept {
    const bool first = k.at == nullptr;
    const std::uint32_t code = Walk(c.data, &k.at);
    if (code == DECOD_OK) k.index = first ? 0 : k.index + 1;
    return code;
  }
  static bool is_end(std::uint32_t code) noexcept { return ends_with_not_found(code); }
  static record make(const context &, const cursor &k) noexcept { return record(k.at, k.index); }
};
// Statistics records of the type in the context's selector: the library gives the type's record
// size (refusing a type it does not know) and steps the records with its walk.
template <class Record>
struct statistics_walk {
  using record = Record;
  static std::uint32_t open(context &c) noexcept {
    std::uint32_t size = 0;
    const std::uint32_t code = decod_getStatsRecordSize(static_cast<std::uint8_t>(c.extra), &size);
    if (code == DECOD_OK) c.count = size;
    return code;
  }
  static std::uint32_t step(const context &c, cursor &k) noexcept {
    const bool first = k.at == nullptr;
    const std::uint32_t code =
        decod_walkStatistics(c.data, c.size, static_cast<std::uint8_t>(c.extra), &k.at);
    if (code == DECOD_OK) k.index = first ? 0 : k.index + 1;
    return code;
  }
  static bool is_end(std::uint32_t code) noexcept { return ends_with_not_found(code); }
  static record make(const context &c, const cursor &k) noexcept {
    return record(k.at, k.index, c.count);
  }
};
}  // namespace detail

// ---- record views -------------------------------------------------------------------------------

/**
 * @brief The common part of every record view: where the record starts and, where the library
 * states it (a record size constant or a length the locate reports), its size.
 *
 * Views point into the caller's buffer and are valid as long as it is; they are trivially
 * copyable.
 */
class record_view {
 public:
  /** @brief An empty view. */
  constexpr record_view() noexcept = default;
  /**
   * @brief A view of the record at @p data, @p size bytes long (0 when not stated).
   * @param data The first byte.
   * @param size The number of bytes.
   */
  constexpr record_view(const std::uint8_t *data, std::uint32_t size) noexcept
      : data_(data), size_(size) {}
  /**
   * @brief The first byte of the record.
   * @return The first byte of the record.
   */
  const std::uint8_t *data() const noexcept { return data_; }
  /** @brief The record's size in bytes, or 0 for a record whose size the library does not state.
   * @return The record's size in bytes, or 0 for a record whose size the library does not state.
   */
  std::uint32_t size() const noexcept { return size_; }
  /**
   * @brief The record as a buffer_view (data(), size()).
   * @return The record as a buffer_view (data(), size()).
   */
  buffer_view bytes() const noexcept { return buffer_view(data_, size_); }

 protected:
  /**
   * @brief The u16 at record offset @p offset.
   * @param offset The record offset.
   * @return The u16 at record offset @p offset.
   */
  std::uint16_t u16_at(std::size_t offset) const noexcept { return detail::u16(data_ + offset); }
  /**
   * @brief The u32 at record offset @p offset.
   * @param offset The record offset.
   * @return The u32 at record offset @p offset.
   */
  std::uint32_t u32_at(std::size_t offset) const noexcept { return detail::u32(data_ + offset); }
  /**
   * @brief The u64 at record offset @p offset.
   * @param offset The record offset.
   * @return The u64 at record offset @p offset.
   */
  std::uint64_t u64_at(std::size_t offset) const noexcept { return detail::u64(data_ + offset); }

 private:
  const std::uint8_t *data_ = nullptr;
  std::uint32_t size_ = 0;
};

/**
 * @brief decod_getStringPhyDrvConfigStatus(): how a physical drive is configured ("Array 1
 * SeqNo 2", ...).
 * @param pd_record The physical drive record the text is read from: the configuration word at
 *        record offset 84, the array ID at 6 and the sequence number at 24 must lie in it.
 * @return The text, by value; errc::invalid_buffer when the view states a size below 88 bytes.
 */
inline result<text<DECOD_ROOM_PHYDRVCONFIGSTATUS>> phydrv_config_status_text(
    const record_view &pd_record) noexcept {
  if (pd_record.data() == nullptr) return errc::invalid_param;
  if (pd_record.size() != 0 && pd_record.size() < 88) return errc::invalid_buffer;
  text<DECOD_ROOM_PHYDRVCONFIGSTATUS> t;
  decod_getStringPhyDrvConfigStatus(t.buffer(), pd_record.data());
  return t;
}

/** @brief A view of a record of a family counted and located by index. */
class indexed_record : public record_view {
 public:
  /** @brief An empty view. */
  constexpr indexed_record() noexcept = default;
  /**
   * @brief The record at @p data with index @p index.
   * @param data The first byte.
   * @param index The index, from 0.
   * @param size The number of bytes.
   */
  constexpr indexed_record(const std::uint8_t *data, std::uint32_t index,
                           std::uint32_t size = 0) noexcept
      : record_view(data, size), index_(index) {}
  /**
   * @brief The record's index (from 0) as its family's locate numbers it.
   * @return The record's index (from 0) as its family's locate numbers it.
   */
  std::uint32_t index() const noexcept { return index_; }

 private:
  std::uint32_t index_ = 0;
};

/** @brief A controller information entry: u16 key, u16 length, then its payload. */
class ctrl_info_entry : public record_view {
 public:
  /** @brief An empty view. */
  constexpr ctrl_info_entry() noexcept = default;
  /**
   * @brief The entry at @p data (internal).
   * @param data The first byte.
   */
  ctrl_info_entry(const std::uint8_t *data, std::uint32_t) noexcept
      : record_view(data, 4u + detail::u16(data + 2)) {}
  /**
   * @brief What kind of information the entry carries.
   * @return What kind of information the entry carries.
   */
  std::uint16_t key() const noexcept { return u16_at(0); }
  /**
   * @brief The number of entry payload bytes behind the 4-byte entry head.
   * @return The number of entry payload bytes behind the 4-byte entry head.
   */
  std::uint16_t length() const noexcept { return u16_at(2); }
  /**
   * @brief The controller the entry belongs to (first payload field).
   * @return The controller the entry belongs to (first payload field).
   */
  std::uint16_t ctrl_index() const noexcept { return u16_at(4); }
};

/** @brief A physical drive information entry: u16 page, u16 length, u16 drive ID, ... */
class phydrv_info_entry : public record_view {
 public:
  /** @brief An empty view. */
  constexpr phydrv_info_entry() noexcept = default;
  /**
   * @brief The entry at @p data (internal).
   * @param data The first byte.
   */
  phydrv_info_entry(const std::uint8_t *data, std::uint32_t) noexcept
      : record_view(data, 4u + detail::u16(data + 2)) {}
  /**
   * @brief The page the entry carries (its key).
   * @return The page the entry carries (its key).
   */
  std::uint16_t page() const noexcept { return u16_at(0); }
  /**
   * @brief The number of entry payload bytes behind the 4-byte entry head.
   * @return The number of entry payload bytes behind the 4-byte entry head.
   */
  std::uint16_t length() const noexcept { return u16_at(2); }
  /**
   * @brief The physical drive the entry describes.
   * @return The physical drive the entry describes.
   */
  std::uint16_t pd_id() const noexcept { return u16_at(4); }
};

/** @brief A logical drive information record (DECOD_LOGDRV_INFO_RECORD_SIZE bytes). */
class logdrv_info_record : public record_view {
 public:
  /** @brief An empty view. */
  constexpr logdrv_info_record() noexcept = default;
  /**
   * @brief The record at @p data (internal).
   * @param data The first byte.
   */
  constexpr logdrv_info_record(const std::uint8_t *data, std::uint32_t) noexcept
      : record_view(data, DECOD_LOGDRV_INFO_RECORD_SIZE) {}
  /**
   * @brief The logical drive ID.
   * @return The logical drive ID.
   */
  std::uint16_t id() const noexcept { return u16_at(0); }
};

/** @brief A logical drive settings record (DECOD_LOGDRV_SETTINGS_RECORD_SIZE bytes). */
class logdrv_settings_record : public record_view {
 public:
  /** @brief An empty view. */
  constexpr logdrv_settings_record() noexcept = default;
  /**
   * @brief The record at @p data (internal).
   * @param data The first byte.
   */
  constexpr logdrv_settings_record(const std::uint8_t *data, std::uint32_t) noexcept
      : record_view(data, DECOD_LOGDRV_SETTINGS_RECORD_SIZE) {}
  /**
   * @brief The logical drive ID.
   * @return The logical drive ID.
   */
  std::uint16_t id() const noexcept { return u16_at(0); }
};

/** @brief A migration progress record (DECOD_MIGRATION_PROGRESS_RECORD_SIZE bytes). */
class migration_record : public record_view {
 public:
  /** @brief An empty view. */
  constexpr migration_record() noexcept = default;
  /**
   * @brief The record at @p data (internal).
   * @param data The first byte.
   */
  constexpr migration_record(const std::uint8_t *data, std::uint32_t) noexcept
      : record_view(data, DECOD_MIGRATION_PROGRESS_RECORD_SIZE) {}
  /**
   * @brief The identifier decod_locateBufferMigrationProg() compares.
   * @return The identifier decod_locateBufferMigrationProg() compares.
   */
  std::uint16_t id() const noexcept { return u16_at(0); }
};

/** @brief An array info record (DECOD_ARRAY_INFO_RECORD_SIZE bytes). */
class array_info_record : public record_view {
 public:
  /** @brief An empty view. */
  constexpr array_info_record() noexcept = default;
  /**
   * @brief The record at @p data (internal).
   * @param data The first byte.
   */
  constexpr array_info_record(const std::uint8_t *data, std::uint32_t) noexcept
      : record_view(data, DECOD_ARRAY_INFO_RECORD_SIZE) {}
  /**
   * @brief The disk array ID.
   * @return The disk array ID.
   */
  std::uint16_t array_id() const noexcept { return u16_at(0); }
};

/** @brief A disk array settings record (its size is not stated by the walk: size() is 0). */
class diskarray_settings_record : public record_view {
 public:
  /** @brief An empty view. */
  constexpr diskarray_settings_record() noexcept = default;
  /**
   * @brief The record at @p data (internal).
   * @param data The first byte.
   */
  constexpr diskarray_settings_record(const std::uint8_t *data, std::uint32_t) noexcept
      : record_view(data, 0) {}
  /**
   * @brief The disk array ID.
   * @return The disk array ID.
   */
  std::uint16_t array_id() const noexcept { return u16_at(0); }
  /**
   * @brief S: the number of 32-bit list slots.
   * @return S: the number of 32-bit list slots.
   */
  std::uint16_t list_slots() const noexcept { return u16_at(46); }
};

/** @brief One member drive entry of a disk array configuration record. */
class array_drive_entry : public record_view {
 public:
  /** @brief An empty view. */
  constexpr array_drive_entry() noexcept = default;
  /**
   * @brief The entry at @p data of the configuration record @p cfg (internal).
   * @param data The first byte.
   */
  constexpr array_drive_entry(const std::uint8_t *data, const std::uint8_t *,
                              std::uint32_t) noexcept
      : record_view(data, 0) {}
  /**
   * @brief The physical drive ID.
   * @return The physical drive ID.
   */
  std::uint16_t pd_id() const noexcept { return u16_at(0); }
  /**
   * @brief The drive state word (member state in bits 24-31, predictive failure in bit 17).
   * @return The drive state word (member state in bits 24-31, predictive failure in bit 17).
   */
  std::uint32_t state() const noexcept { return u32_at(24); }
  /**
   * @brief decod_getStringDiskArrayMemberState() of the member state in the state word.
   * @return The library's constant text.
   */
  std::string_view member_state_text() const noexcept {
    return diskarray_member_state_text(static_cast<std::uint8_t>(state() >> 24));
  }
  /**
   * @brief The drive's physical capacity, in sectors.
   * @return The drive's physical capacity, in sectors.
   */
  std::uint64_t physical_sectors() const noexcept { return u64_at(28); }
  /**
   * @brief The drive's configurable capacity, in sectors.
   * @return The drive's configurable capacity, in sectors.
   */
  std::uint64_t configurable_sectors() const noexcept { return u64_at(36); }
};

/** @brief One axle block of an array logical drive record. */
class axle_view : public record_view {
 public:
  /** @brief An empty view. */
  constexpr axle_view() noexcept = default;
  /**
   * @brief The axle block at @p data (internal).
   * @param data The first byte.
   */
  constexpr explicit axle_view(const std::uint8_t *data) noexcept : record_view(data, 0) {}
  /**
   * @brief The axle's index.
   * @return The axle's index.
   */
  std::uint16_t axle_index() const noexcept { return u16_at(0); }
  /**
   * @brief The number of axle drive entries in this axle.
   * @return The number of axle drive entries in this axle.
   */
  std::uint16_t entries() const noexcept { return u16_at(2); }
};

/** @brief One logical drive record inside a disk array configuration record. */
class array_logdrv : public record_view {
 public:
  /** @brief An empty view. */
  constexpr array_logdrv() noexcept = default;
  /**
   * @brief The record at @p data (internal).
   * @param data The first byte.
   */
  constexpr array_logdrv(const std::uint8_t *data, const std::uint8_t *, std::uint32_t) noexcept
      : record_view(data, 0) {}
  /**
   * @brief The logical drive ID.
   * @return The logical drive ID.
   */
  std::uint16_t id() const noexcept { return u16_at(4); }
  /**
   * @brief A: the number of axles.
   * @return A: the number of axles.
   */
  std::uint16_t num_axles() const noexcept { return u16_at(68); }
  /**
   * @brief D: the number of axle drive entries over all axles.
   * @return D: the number of axle drive entries over all axles.
   */
  std::uint16_t num_axle_entries() const noexcept { return u16_at(72); }
  /**
   * @brief Start of the extent on each member drive, in sectors.
   * @return Start of the extent on each member drive, in sectors.
   */
  std::uint64_t extent_start() const noexcept { return u64_at(164); }
  /**
   * @brief Size of the extent on each member drive, in sectors.
   * @return Size of the extent on each member drive, in sectors.
   */
  std::uint64_t extent_size() const noexcept { return u64_at(172); }
  /**
   * @brief decod_locateBufferAxleInLogDrv(): the axle block of index @p index.
   * @param index The index, from 0.
   * @return The value, or the C function's failure as an error code.
   */
  result<axle_view> axle(std::uint16_t index) const noexcept {
    const std::uint8_t *at = nullptr;
    const std::uint32_t code = decod_locateBufferAxleInLogDrv(data(), index, &at);
    if (code != DECOD_OK) return make_error_code(code);
    return axle_view(at);
  }
};

/** @brief The caller-side free fragment table of a disk array (decod_getDiskArrayFreeFragments()).
 */
class fragment_table {
 public:
  /** @brief One free fragment, in bytes. */
  struct fragment {
    std::uint64_t start = 0;   ///< from the start of the array's usable area
    std::uint64_t length = 0;  ///< length in bytes
  };
  /**
   * @brief The number of free fragments.
   * @return The number of free fragments.
   */
  std::uint32_t count() const noexcept { return detail::u32(bytes_.data()); }
  /**
   * @brief Fragment @p i (below count()).
   * @param i The index, from 0.
   * @return Fragment @p i (below count()).
   */
  fragment at(std::uint32_t i) const noexcept {
    return fragment{detail::u64(bytes_.data() + 8 + 16 * std::size_t{i}),
                    detail::u64(bytes_.data() + 16 + 16 * std::size_t{i})};
  }
  /**
   * @brief decod_removeFragment(): drops fragment @p i.
   * @param i The index, from 0.
   */
  void remove(std::uint32_t i) noexcept { decod_removeFragment(bytes_.data(), i); }
  /**
   * @brief The table's bytes, as the C functions take them.
   * @return The table's bytes, as the C functions take them.
   */
  std::array<std::uint8_t, DECOD_FRAGMENT_TABLE_SIZE> &raw() noexcept { return bytes_; }

 private:
  std::array<std::uint8_t, DECOD_FRAGMENT_TABLE_SIZE> bytes_{};
};

namespace detail {
using array_drive_steps =
    next_in_record<array_drive_entry, decod_locateBufferNextPhyDrvInDiskArray>;
using array_logdrv_steps = next_in_record<array_logdrv, decod_locateBufferNextLogDrvInDiskArray>;
}  // namespace detail

/** @brief The member drive entries of one disk array configuration record. */
using array_drive_range = range<detail::array_drive_steps>;
/** @brief The logical drive records of one disk array configuration record. */
using array_logdrv_range = range<detail::array_logdrv_steps>;

/** @brief A disk array configuration record, with the length its locate reports. */
class diskarray_config : public record_view {
 public:
  /** @brief An empty view. */
  constexpr diskarray_config() noexcept = default;
  /**
   * @brief The record at @p data, @p length bytes long.
   * @param data The first byte.
   * @param length The record length the locate reported.
   */
  constexpr diskarray_config(const std::uint8_t *data, std::uint32_t length) noexcept
      : record_view(data, length) {}
  /**
   * @brief NL: the number of logical drive records.
   * @return NL: the number of logical drive records.
   */
  std::uint16_t num_logdrvs() const noexcept { return u16_at(34); }
  /**
   * @brief NP: the number of member drive entries.
   * @return NP: the number of member drive entries.
   */
  std::uint16_t num_drives() const noexcept { return u16_at(36); }
  /**
   * @brief The array flags word.
   * @return The array flags word.
   */
  std::uint32_t flags() const noexcept { return u32_at(44); }
  /**
   * @brief L: the number of 32-bit list slots.
   * @return L: the number of 32-bit list slots.
   */
  std::uint32_t list_slots() const noexcept { return u32_at(48); }
  /**
   * @brief The member drive entries, by decod_locateBufferNextPhyDrvInDiskArray().
   * @return The range; empty, with error() set, when the buffer fails its checks.
   */
  array_drive_range drives() const noexcept { return array_drive_range(inner()); }
  /**
   * @brief The logical drives, by decod_locateBufferNextLogDrvInDiskArray().
   * @return The range; empty, with error() set, when the buffer fails its checks.
   */
  array_logdrv_range logdrvs() const noexcept { return array_logdrv_range(inner()); }
  /**
   * @brief decod_locateBufferLogDrvInDaPrecise(): the logical drive of ID @p id.
   * @param id The ID.
   * @return The value, or the C function's failure as an error code.
   */
  result<array_logdrv> logdrv(std::uint32_t id) const noexcept {
    const std::uint8_t *at = nullptr;
    const std::uint32_t code = decod_locateBufferLogDrvInDaPrecise(data(), size(), id, &at);
    if (code != DECOD_OK) return make_error_code(code);
    return array_logdrv(at, data(), size());
  }
  /**
   * @brief decod_isDiskArrayMPEnabled() on the flags word.
   * @return True when media patrol is enabled for the array.
   */
  bool media_patrol_enabled() const noexcept { return decod_isDiskArrayMPEnabled(flags()) != 0; }
  /**
   * @brief decod_isDiskArrayMPRunning() on the flags word.
   * @return True when media patrol is running on the array.
   */
  bool media_patrol_running() const noexcept { return decod_isDiskArrayMPRunning(flags()) != 0; }
  /**
   * @brief decod_getDiskArrayOpStatus().
   * @return The op status slots of the array.
   */
  op_status_list op_status() const noexcept {
    op_status_list l;
    decod_getDiskArrayOpStatus(data(), 0, l.codes.data(), &l.count);
    return l;
  }
  /**
   * @brief decod_getStringDiskArrayOpStatus().
   * @return The text, by value.
   */
  text<DECOD_ROOM_DISKARRAYOPSTATUS> op_status_text() const noexcept {
    text<DECOD_ROOM_DISKARRAYOPSTATUS> t;
    decod_getStringDiskArrayOpStatus(t.buffer(), data(), 0);
    return t;
  }
  /**
   * @brief decod_getStringDiskArrayOpStatusEx().
   * @return The text, by value.
   */
  text<DECOD_ROOM_DISKARRAYOPSTATUSEX> op_status_ex_text() const noexcept {
    text<DECOD_ROOM_DISKARRAYOPSTATUSEX> t;
    decod_getStringDiskArrayOpStatusEx(t.buffer(), data(), 0);
    return t;
  }
  /**
   * @brief decod_getDiskArrayPhysicalSize(), in bytes.
   * @return The value, or the C function's failure as an error code.
   */
  result<std::uint64_t> physical_size() const noexcept {
    return sized(decod_getDiskArrayPhysicalSize);
  }
  /**
   * @brief decod_getPartitionConfigurableSize(), in bytes.
   * @return The value, or the C function's failure as an error code.
   */
  result<std::uint64_t> partition_configurable_size() const noexcept {
    return sized(decod_getPartitionConfigurableSize);
  }
  /**
   * @brief decod_getDiskArrayConfigurableSize(), in bytes.
   * @return The value, or the C function's failure as an error code.
   */
  result<std::uint64_t> configurable_size() const noexcept {
    return sized(decod_getDiskArrayConfigurableSize);
  }
  /**
   * @brief decod_getDiskArrayPhyDrvFreeSize(): the free bytes of member drive @p pd_id.
   * @param pd_id The physical drive ID.
   * @return The value, or the C function's failure as an error code.
   */
  result<std::uint64_t> drive_free_size(std::uint16_t pd_id) const noexcept {
    std::uint64_t v = 0;
    const std::uint32_t code = decod_getDiskArrayPhyDrvFreeSize(data(), size(), pd_id, &v);
    if (code != DECOD_OK) return make_error_code(code);
    return v;
  }
  /**
   * @brief decod_getDiskArrayAvailableSize(), in bytes.
   * @return The value, or the C function's failure as an error code.
   */
  result<std::uint64_t> available_size() const noexcept {
    return sized_len(decod_getDiskArrayAvailableSize);
  }
  /**
   * @brief decod_getDiskArrayMaxSupportedSize(), in bytes.
   * @return The value, or the C function's failure as an error code.
   */
  result<std::uint64_t> max_supported_size() const noexcept {
    return sized_len(decod_getDiskArrayMaxSupportedSize);
  }
  /**
   * @brief decod_getDiskArrayFreeFragments(): the array's free fragment map.
   * @return The value, or the C function's failure as an error code.
   */
  result<fragment_table> free_fragments() const noexcept {
    fragment_table t;
    const std::uint32_t code = decod_getDiskArrayFreeFragments(data(), size(), t.raw().data());
    if (code != DECOD_OK) return make_error_code(code);
    return t;
  }

 private:
  detail::context inner() const noexcept {
    detail::context c;
    c.data = data();
    c.size = size();
    return c;
  }
  result<std::uint64_t> sized(std::uint32_t (*f)(const std::uint8_t *,
                                                 std::uint64_t *)) const noexcept {
    std::uint64_t v = 0;
    const std::uint32_t code = f(data(), &v);
    if (code != DECOD_OK) return make_error_code(code);
    return v;
  }
  result<std::uint64_t> sized_len(std::uint32_t (*f)(const std::uint8_t *, std::uint32_t,
                                                     std::uint64_t *)) const noexcept {
    std::uint64_t v = 0;
    const std::uint32_t code = f(data(), size(), &v);
    if (code != DECOD_OK) return make_error_code(code);
    return v;
  }
};

/** @brief A spare drive record, with the length its locate reports. */
class spare_record : public record_view {
 public:
  /** @brief An empty view. */
  constexpr spare_record() noexcept = default;
  /**
   * @brief The record at @p data, @p length bytes long.
   * @param data The first byte.
   * @param length The record length the locate reported.
   */
  constexpr spare_record(const std::uint8_t *data, std::uint32_t length) noexcept
      : record_view(data, length) {}
  /**
   * @brief The spare type: 2 dedicated, 3 global.
   * @return The spare type: 2 dedicated, 3 global.
   */
  std::uint8_t type() const noexcept { return data()[40]; }
  /**
   * @brief K: the number of disk array IDs listed.
   * @return K: the number of disk array IDs listed.
   */
  std::uint32_t num_arrays() const noexcept { return u32_at(48); }
  /**
   * @brief decod_getStringSpareType().
   * @return The library's constant text.
   */
  std::string_view type_text() const noexcept { return spare_type_text(type()); }
  /**
   * @brief decod_isSpareDedicated().
   * @return True for a dedicated spare.
   */
  bool dedicated() const noexcept { return decod_isSpareDedicated(type()) != 0; }
};

/** @brief A transition drive record (DECOD_TRANSITION_PD_RECORD_SIZE bytes). */
class transition_record : public indexed_record {
 public:
  /** @brief An empty view. */
  constexpr transition_record() noexcept = default;
  /**
   * @brief The record at @p data with index @p index (internal).
   * @param data The first byte.
   * @param index The index, from 0.
   */
  constexpr transition_record(const std::uint8_t *data, std::uint32_t index) noexcept
      : indexed_record(data, index, DECOD_TRANSITION_PD_RECORD_SIZE) {}
};

/**
 * @brief A progress record of a background activity (rebuild, Ldi, RC or Synch); the library
 * reads nothing in it beyond its size.
 * @tparam Size The family's record size constant.
 */
template <std::uint32_t Size>
class progress_record : public indexed_record {
 public:
  /** @brief An empty view. */
  constexpr progress_record() noexcept = default;
  /**
   * @brief The record at @p data with index @p index (internal).
   * @param data The first byte.
   * @param index The index, from 0.
   */
  constexpr progress_record(const std::uint8_t *data, std::uint32_t index) noexcept
      : indexed_record(data, index, Size) {}
};
/** @brief A rebuild progress record. */
using rebuild_progress_record = progress_record<DECOD_REBUILD_PROGRESS_RECORD_SIZE>;
/** @brief An Ldi, RC or Synch progress record. */
using activity_progress_record = progress_record<DECOD_ACTIVITY_PROGRESS_RECORD_SIZE>;

/** @brief An event record (DECOD_EVENT_RECORD_SIZE bytes). */
class event_record : public indexed_record {
 public:
  /** @brief An empty view. */
  constexpr event_record() noexcept = default;
  /**
   * @brief The record at @p data with index @p index (internal).
   * @param data The first byte.
   * @param index The index, from 0.
   */
  constexpr event_record(const std::uint8_t *data, std::uint32_t index) noexcept
      : indexed_record(data, index, DECOD_EVENT_RECORD_SIZE) {}
  /**
   * @brief The number of the device the event concerns.
   * @return The number of the device the event concerns.
   */
  std::uint16_t device_number() const noexcept { return u16_at(6); }
  /**
   * @brief The event code (meaningful for event class 15).
   * @return The event code (meaningful for event class 15).
   */
  std::uint16_t code() const noexcept { return u16_at(12); }
  /**
   * @brief The event class: the kind of device the event concerns.
   * @return The event class: the kind of device the event concerns.
   */
  std::uint16_t event_class() const noexcept { return u16_at(14); }
  /**
   * @brief decod_getStringEventDeviceId(): e.g. "PD 3".
   * @return The text, by value.
   */
  text<DECOD_ROOM_EVENTDEVICEID> device_id_text() const noexcept {
    text<DECOD_ROOM_EVENTDEVICEID> t;
    decod_getStringEventDeviceId(t.buffer(), data());
    return t;
  }
};

/**
 * @brief A statistics record of one statistics type (2 to 5); its size is the type's record size,
 * decod_getStatsRecordSize().
 */
class statistics_record : public indexed_record {
 public:
  /** @brief An empty view. */
  constexpr statistics_record() noexcept = default;
  /**
   * @brief The record at @p data with index @p index, @p size bytes long (internal).
   * @param data The first byte.
   * @param index The index, from 0.
   * @param size The type's record size.
   */
  constexpr statistics_record(const std::uint8_t *data, std::uint32_t index,
                              std::uint32_t size) noexcept
      : indexed_record(data, index, size) {}
  /**
   * @brief The identifier byte decod_locateBufferStatistics() compares.
   * @return The identifier byte decod_locateBufferStatistics() compares.
   */
  std::uint8_t id() const noexcept { return data()[0]; }
};

/** @brief A missing drive record (DECOD_MISSING_PD_RECORD_SIZE bytes); the library reads nothing
 * in it beyond its size. */
class missing_drive_record : public indexed_record {
 public:
  /** @brief An empty view. */
  constexpr missing_drive_record() noexcept = default;
  /**
   * @brief The record at @p data with index @p index (internal).
   * @param data The first byte.
   * @param index The index, from 0.
   */
  constexpr missing_drive_record(const std::uint8_t *data, std::uint32_t index) noexcept
      : indexed_record(data, index, DECOD_MISSING_PD_RECORD_SIZE) {}
};

/** @brief A counted iSCSI record located by index (sessions, initiators, CHAP, node info
 * settings); its size is not stated by the library: size() is 0. */
class iscsi_record : public indexed_record {
 public:
  /** @brief An empty view. */
  constexpr iscsi_record() noexcept = default;
  /**
   * @brief The record at @p data with index @p index (internal).
   * @param data The first byte.
   * @param index The index, from 0.
   */
  constexpr iscsi_record(const std::uint8_t *data, std::uint32_t index) noexcept
      : indexed_record(data, index) {}
};

/** @brief An iSCSI record located by port ID (port settings, port data, TCP/IP, SLP, iSNS). */
template <std::size_t PortIdOffset>
class iscsi_port_record : public record_view {
 public:
  /** @brief An empty view. */
  constexpr iscsi_port_record() noexcept = default;
  /**
   * @brief The record at @p data (internal).
   * @param data The first byte.
   */
  constexpr iscsi_port_record(const std::uint8_t *data, std::uint32_t) noexcept
      : record_view(data, 0) {}
  /**
   * @brief The port ID the family's locate compares.
   * @return The port ID the family's locate compares.
   */
  std::uint16_t port_id() const noexcept { return u16_at(PortIdOffset); }
};

/** @brief An iSCSI node info record. */
class node_info_record : public indexed_record {
 public:
  /** @brief An empty view. */
  constexpr node_info_record() noexcept = default;
  /**
   * @brief The record at @p data with index @p index (internal).
   * @param data The first byte.
   * @param index The index, from 0.
   */
  constexpr node_info_record(const std::uint8_t *data, std::uint32_t index) noexcept
      : indexed_record(data, index) {}
  /**
   * @brief m: the number of 16-byte items the record carries.
   * @return m: the number of 16-byte items the record carries.
   */
  std::uint32_t item_count() const noexcept { return u32_at(288); }
};

/** @brief An iSCSI LMM entry. */
class lmm_entry : public indexed_record {
 public:
  /** @brief An empty view. */
  constexpr lmm_entry() noexcept = default;
  /**
   * @brief The entry at @p data with index @p index (internal).
   * @param data The first byte.
   * @param index The index, from 0.
   */
  constexpr lmm_entry(const std::uint8_t *data, std::uint32_t index) noexcept
      : indexed_record(data, index) {}
  /**
   * @brief m: the number of 8-byte items the entry carries.
   * @return m: the number of 8-byte items the entry carries.
   */
  std::uint8_t item_count() const noexcept { return data()[258]; }
};

namespace detail {
using ctrl_info_steps = sized_walk<ctrl_info_entry, decod_walkCtrlInfo>;
using phydrv_info_steps = sized_walk<phydrv_info_entry, decod_walkPhyDrvInfo>;
using logdrv_info_steps = sized_walk<logdrv_info_record, decod_walkLogDrvInfo>;
using logdrv_settings_steps = sized_walk<logdrv_settings_record, decod_walkLogDrvSettings>;
using migration_steps = sized_walk<migration_record, decod_walkMigrationProg>;
using array_info_steps = sized_walk<array_info_record, decod_walkArrayInfo>;
using diskarray_settings_steps = sized_walk<diskarray_settings_record, decod_walkDiskArraySettings>;
using diskarray_cfg_steps = sized_walk_with_length<diskarray_config, decod_walkDiskArrayCfg>;
using spare_steps = sized_walk_with_length<spare_record, decod_walkSpareInfo>;
using transition_steps =
    counted_locate<transition_record, decod_getDANumOfTransitionPD, decod_locateDATransitionPD>;
using rebuild_steps = numbered_walk<rebuild_progress_record, decod_walkRebuildProgress>;
using ldi_steps = numbered_walk<activity_progress_record, decod_walkLdiProgress>;
using rc_steps = numbered_walk<activity_progress_record, decod_walkRCProgress>;
using synch_steps = numbered_walk<activity_progress_record, decod_walkSynchProgress>;
using event_steps = numbered_walk<event_record, decod_walkEventInfo>;
using statistics_steps = statistics_walk<statistics_record>;
using missing_drive_steps = numbered_unsized_walk<missing_drive_record, decod_walkMissingPD>;
using session_steps =
    counted_locate<iscsi_record, decod_getISCSINumOfSessions, decod_locateISCSISessionData>;
using initiator_steps =
    counted_locate<iscsi_record, decod_getNumOfInitiator, decod_locateBufferInitiator>;
using chap_steps =
    counted_locate<iscsi_record, decod_getChapNumOfRecords, decod_locateChapRecord, 1>;
using node_info_steps = indexed_walk<node_info_record, decod_walkNodeInfo>;
using lmm_steps = indexed_walk<lmm_entry, decod_walkLMMEntries>;
using port_settings_steps = unsized_walk<iscsi_port_record<2>, decod_walkISCSIPortSettings>;
using port_data_steps = unsized_walk<iscsi_port_record<0>, decod_walkISCSIPortData>;
using tcpip_data_steps = unsized_walk<iscsi_port_record<0>, decod_walkISCSITcpIpData>;
using tcpip_settings_steps = unsized_walk<iscsi_port_record<0>, decod_walkISCSITcpIpSettings>;
using slp_steps = unsized_walk<iscsi_port_record<6>, decod_walkISCSISLPData>;
using isns_steps = unsized_walk<iscsi_port_record<0>, decod_walkISCSIISNSData>;

// Node info settings have no count: the locate by index says where they end.
struct node_info_setting_steps {
  using record = iscsi_record;
  static std::uint32_t open(context &) noexcept { return DECOD_OK; }
  static std::uint32_t step(const context &c, cursor &k) noexcept {
    const std::uint32_t index = k.at ? k.index + 1 : 0;
    const std::uint8_t *at = nullptr;
    const std::uint32_t code = decod_locateISCSINodeInfoSetting(c.data, index, &at);
    if (code == DECOD_OK) k = cursor{at, index, 0};
    return code;
  }
  static bool is_end(std::uint32_t code) noexcept { return ends_with_not_found(code); }
  static record make(const context &, const cursor &k) noexcept { return record(k.at, k.index); }
};
}  // namespace detail

/// @name Ranges over whole buffers
/// Each takes one API buffer of its family and walks it with the library's walk or locates.
/// @{

/**
 * @brief Controller information entries, by decod_walkCtrlInfo().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::ctrl_info_steps> ctrl_info_entries(buffer_view b) noexcept {
  return detail::open_range<detail::ctrl_info_steps>(b);
}
/**
 * @brief Physical drive information entries, by decod_walkPhyDrvInfo().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::phydrv_info_steps> phydrv_info_entries(buffer_view b) noexcept {
  return detail::open_range<detail::phydrv_info_steps>(b);
}
/**
 * @brief Logical drive information records, by decod_walkLogDrvInfo().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::logdrv_info_steps> logdrv_info_records(buffer_view b) noexcept {
  return detail::open_range<detail::logdrv_info_steps>(b);
}
/**
 * @brief Logical drive settings records, by decod_walkLogDrvSettings().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::logdrv_settings_steps> logdrv_settings_records(buffer_view b) noexcept {
  return detail::open_range<detail::logdrv_settings_steps>(b);
}
/**
 * @brief Migration progress records, by decod_walkMigrationProg().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::migration_steps> migration_records(buffer_view b) noexcept {
  return detail::open_range<detail::migration_steps>(b);
}
/**
 * @brief Array info records, by decod_walkArrayInfo().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::array_info_steps> array_info_records(buffer_view b) noexcept {
  return detail::open_range<detail::array_info_steps>(b);
}
/**
 * @brief Disk array settings records, by decod_walkDiskArraySettings().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::diskarray_settings_steps> diskarray_settings_records(buffer_view b) noexcept {
  return detail::open_range<detail::diskarray_settings_steps>(b);
}
/**
 * @brief Disk array configuration records, by decod_walkDiskArrayCfg().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::diskarray_cfg_steps> diskarray_configs(buffer_view b) noexcept {
  return detail::open_range<detail::diskarray_cfg_steps>(b);
}
/**
 * @brief Spare drive records, by decod_walkSpareInfo().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::spare_steps> spare_records(buffer_view b) noexcept {
  return detail::open_range<detail::spare_steps>(b);
}
/** @brief Transition drive records, by decod_getDANumOfTransitionPD() and
 * decod_locateDATransitionPD().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::transition_steps> transition_records(buffer_view b) noexcept {
  return detail::open_range<detail::transition_steps>(b);
}
/**
 * @brief Rebuild progress records, by decod_walkRebuildProgress().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::rebuild_steps> rebuild_progress_records(buffer_view b) noexcept {
  return detail::open_range<detail::rebuild_steps>(b);
}
/**
 * @brief Ldi progress records, by decod_walkLdiProgress().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::ldi_steps> ldi_progress_records(buffer_view b) noexcept {
  return detail::open_range<detail::ldi_steps>(b);
}
/**
 * @brief RC progress records, by decod_walkRCProgress().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::rc_steps> rc_progress_records(buffer_view b) noexcept {
  return detail::open_range<detail::rc_steps>(b);
}
/**
 * @brief Synch progress records, by decod_walkSynchProgress().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::synch_steps> synch_progress_records(buffer_view b) noexcept {
  return detail::open_range<detail::synch_steps>(b);
}
/**
 * @brief Event records, by decod_walkEventInfo().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::event_steps> event_records(buffer_view b) noexcept {
  return detail::open_range<detail::event_steps>(b);
}
/**
 * @brief Statistics records of one type, by decod_walkStatistics(); each record's size is the
 * type's, from decod_getStatsRecordSize().
 *
 * A type the library does not know (0, 6 and above) makes an empty range whose error() is
 * errc::invalid_param. As the walk does, the range ends at the count byte or at the first record
 * that would cross the payload end, and a buffer the count refuses yields nothing without error.
 * @param b The statistics buffer; the range does not keep it alive.
 * @param stats_type The statistics type, 2 to 5 (type 1 has no record layout).
 * @return The range; empty, with error() set, when the type or the buffer fails its checks.
 */
inline range<detail::statistics_steps> statistics_records(buffer_view b,
                                                          std::uint8_t stats_type) noexcept {
  return detail::open_range<detail::statistics_steps>(b, stats_type);
}
/**
 * @brief Missing drive records, by decod_walkMissingPD().
 * @param b The missing drive buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::missing_drive_steps> missing_drives(buffer_view b) noexcept {
  return detail::open_range<detail::missing_drive_steps>(b);
}
/** @brief iSCSI session records, by decod_getISCSINumOfSessions() and
 * decod_locateISCSISessionData().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::session_steps> iscsi_sessions(buffer_view b) noexcept {
  return detail::open_range<detail::session_steps>(b);
}
/** @brief iSCSI initiator records, by decod_getNumOfInitiator() and
 * decod_locateBufferInitiator().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::initiator_steps> iscsi_initiators(buffer_view b) noexcept {
  return detail::open_range<detail::initiator_steps>(b);
}
/**
 * @brief CHAP records, by decod_getChapNumOfRecords() and decod_locateChapRecord().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::chap_steps> chap_records(buffer_view b) noexcept {
  return detail::open_range<detail::chap_steps>(b);
}
/**
 * @brief iSCSI node info setting records, by decod_locateISCSINodeInfoSetting().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::node_info_setting_steps> iscsi_node_info_settings(buffer_view b) noexcept {
  return detail::open_range<detail::node_info_setting_steps>(b);
}
/**
 * @brief iSCSI node info records, by decod_walkNodeInfo().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::node_info_steps> iscsi_node_infos(buffer_view b) noexcept {
  return detail::open_range<detail::node_info_steps>(b);
}
/**
 * @brief LMM entries, by decod_walkLMMEntries().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::lmm_steps> lmm_entries(buffer_view b) noexcept {
  return detail::open_range<detail::lmm_steps>(b);
}
/**
 * @brief iSCSI port setting records, by decod_walkISCSIPortSettings().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::port_settings_steps> iscsi_port_settings(buffer_view b) noexcept {
  return detail::open_range<detail::port_settings_steps>(b);
}
/**
 * @brief iSCSI port data records, by decod_walkISCSIPortData().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::port_data_steps> iscsi_port_data(buffer_view b) noexcept {
  return detail::open_range<detail::port_data_steps>(b);
}
/**
 * @brief TCP/IP data records, by decod_walkISCSITcpIpData().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::tcpip_data_steps> iscsi_tcpip_data(buffer_view b) noexcept {
  return detail::open_range<detail::tcpip_data_steps>(b);
}
/**
 * @brief TCP/IP settings records, by decod_walkISCSITcpIpSettings().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::tcpip_settings_steps> iscsi_tcpip_settings(buffer_view b) noexcept {
  return detail::open_range<detail::tcpip_settings_steps>(b);
}
/**
 * @brief SLP records, by decod_walkISCSISLPData().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::slp_steps> iscsi_slp_records(buffer_view b) noexcept {
  return detail::open_range<detail::slp_steps>(b);
}
/**
 * @brief iSNS records, by decod_walkISCSIISNSData().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::isns_steps> iscsi_isns_records(buffer_view b) noexcept {
  return detail::open_range<detail::isns_steps>(b);
}
/// @}

/** @brief The FRU information block (DECOD_FRU_INFO_SIZE bytes). */
class fru_info : public record_view {
 public:
  /** @brief An empty view. */
  constexpr fru_info() noexcept = default;
  /**
   * @brief The block at @p data (internal).
   * @param data The first byte.
   */
  constexpr explicit fru_info(const std::uint8_t *data) noexcept
      : record_view(data, DECOD_FRU_INFO_SIZE) {}
};
/**
 * @brief decod_locateFruInfo(): the FRU information block of a buffer.
 * @param b The API buffer; the range does not keep it alive.
 * @return The value, or the C function's failure as an error code.
 */
inline result<fru_info> locate_fru_info(buffer_view b) noexcept {
  const std::uint8_t *at = nullptr;
  const std::uint32_t code = decod_locateFruInfo(b.data(), &at);
  if (code != DECOD_OK) return make_error_code(code);
  return fru_info(at);
}

// ---- enclosure ------------------------------------------------------------------------------

/**
 * @brief The elements of one kind (fans, power supplies, ...) of an enclosure status, by index.
 *
 * Each element is read by the library's accessor of its kind. Cheap to copy.
 * @tparam Element The element view (decod::fan, decod::power_supply, ...).
 */
template <class Element>
class element_range {
 public:
  /** @brief An input iterator over the elements, by index. */
  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;  ///< single pass over a view
    using value_type = Element;                         ///< the element view
    using difference_type = std::ptrdiff_t;             ///< distance type
    using pointer = void;                               ///< no pointer type
    using reference = Element;                          ///< views are returned by value

    /**
     * @brief The element here.
     * @return The element view.
     */
    Element operator*() const noexcept { return Element(counts_, status_, index_); }
    /**
     * @brief Steps to the next element.
     * @return This iterator.
     */
    iterator &operator++() noexcept {
      ++index_;
      return *this;
    }
    /**
     * @brief Same position.
     * @param a One iterator.
     * @param b The other.
     * @return True when both stand at the same index.
     */
    friend bool operator==(const iterator &a, const iterator &b) noexcept {
      return a.index_ == b.index_;
    }
    /**
     * @brief Different positions.
     * @param a One iterator.
     * @param b The other.
     * @return True when they stand at different indices.
     */
    friend bool operator!=(const iterator &a, const iterator &b) noexcept { return !(a == b); }

   private:
    friend class element_range;
    iterator(const std::uint8_t *counts, const std::uint8_t *status, unsigned index) noexcept
        : counts_(counts), status_(status), index_(index) {}
    const std::uint8_t *counts_;
    const std::uint8_t *status_;
    unsigned index_;
  };

  /**
   * @brief The elements of a checked enclosure status (internal; see decod::enclosure_status).
   * @param counts The element counts record.
   * @param status The enclosure status buffer.
   * @param count The number of elements of this kind.
   */
  element_range(const std::uint8_t *counts, const std::uint8_t *status, unsigned count) noexcept
      : counts_(counts), status_(status), count_(count) {}
  /**
   * @brief The first element.
   * @return The iterator of element 0.
   */
  iterator begin() const noexcept { return iterator(counts_, status_, 0); }
  /**
   * @brief The end.
   * @return The iterator behind the last element.
   */
  iterator end() const noexcept { return iterator(counts_, status_, count_); }
  /**
   * @brief The number of elements.
   * @return The count from the element counts record.
   */
  unsigned size() const noexcept { return count_; }
  /**
   * @brief True when there is no element.
   * @return True for a count of 0.
   */
  bool empty() const noexcept { return count_ == 0; }

 private:
  const std::uint8_t *counts_;
  const std::uint8_t *status_;
  unsigned count_;
};

/** @brief What every enclosure element view holds: the records it is read from and its index. */
class enclosure_element {
 public:
  /**
   * @brief Element @p index of the records (internal).
   * @param counts The element counts record.
   * @param status The enclosure status buffer.
   * @param index The element's index among those of its kind.
   */
  constexpr enclosure_element(const std::uint8_t *counts, const std::uint8_t *status,
                              unsigned index) noexcept
      : counts_(counts), status_(status), index_(static_cast<std::uint8_t>(index)) {}
  /**
   * @brief The element's index among those of its kind.
   * @return The index, from 0.
   */
  std::uint8_t index() const noexcept { return index_; }

 protected:
  const std::uint8_t *counts_;  ///< the element counts record
  const std::uint8_t *status_;  ///< the enclosure status buffer
  std::uint8_t index_;          ///< the element's index
};

/** @brief A fan of the enclosure. */
class fan : public enclosure_element {
 public:
  /**
   * @brief Element @p index of the records (internal).
   * @param counts The element counts record.
   * @param status The enclosure status buffer.
   * @param index The element's index among those of its kind.
   */
  constexpr fan(const std::uint8_t *counts, const std::uint8_t *status, unsigned index) noexcept
      : enclosure_element(counts, status, index) {}
  /**
   * @brief decod_getEnclFanStatus().
   * @return The fan's status byte.
   */
  std::uint8_t status() const noexcept { return decod_getEnclFanStatus(counts_, index_, status_); }
  /**
   * @brief decod_getEnclFanSpeed().
   * @return The fan's speed in revolutions per minute, 0 when stopped.
   */
  std::uint32_t speed_rpm() const noexcept {
    return decod_getEnclFanSpeed(counts_, index_, status_);
  }
  /**
   * @brief decod_getStringFanStatus() of the fan's status.
   * @param power_status The status of the power supply that feeds the fan.
   * @return The library's constant text.
   */
  std::string_view status_text(std::uint8_t power_status) const noexcept {
    return fan_status_text(status(), power_status);
  }
};

/** @brief A power supply of the enclosure. */
class power_supply : public enclosure_element {
 public:
  /**
   * @brief Element @p index of the records (internal).
   * @param counts The element counts record.
   * @param status The enclosure status buffer.
   * @param index The element's index among those of its kind.
   */
  constexpr power_supply(const std::uint8_t *counts, const std::uint8_t *status,
                         unsigned index) noexcept
      : enclosure_element(counts, status, index) {}
  /**
   * @brief decod_getEnclPsuStatus().
   * @return The power supply's status byte.
   */
  std::uint8_t status() const noexcept { return decod_getEnclPsuStatus(counts_, index_, status_); }
  /**
   * @brief decod_getStringPsuStatus() of the status.
   * @return The library's constant text.
   */
  std::string_view status_text() const noexcept { return psu_status_text(status()); }
};

/** @brief A drive slot of the enclosure. */
class enclosure_slot : public enclosure_element {
 public:
  /**
   * @brief Element @p index of the records (internal).
   * @param counts The element counts record.
   * @param status The enclosure status buffer.
   * @param index The element's index among those of its kind.
   */
  constexpr enclosure_slot(const std::uint8_t *counts, const std::uint8_t *status,
                           unsigned index) noexcept
      : enclosure_element(counts, status, index) {}
  /**
   * @brief decod_getEnclSlotLocation().
   * @return The slot's location byte.
   */
  std::uint8_t location() const noexcept {
    return decod_getEnclSlotLocation(counts_, index_, status_);
  }
};

/** @brief A temperature sensor of the enclosure. */
class temperature_sensor : public enclosure_element {
 public:
  /**
   * @brief Element @p index of the records (internal).
   * @param counts The element counts record.
   * @param status The enclosure status buffer.
   * @param index The element's index among those of its kind.
   */
  constexpr temperature_sensor(const std::uint8_t *counts, const std::uint8_t *status,
                               unsigned index) noexcept
      : enclosure_element(counts, status, index) {}
  /**
   * @brief decod_getEnclTemperature().
   * @return The reading in whole degrees Celsius.
   */
  std::uint8_t celsius() const noexcept {
    return decod_getEnclTemperature(counts_, index_, status_);
  }
  /**
   * @brief decod_getStringTemperature() of the reading.
   * @return The text, by value.
   */
  decod::text<DECOD_ROOM_TEMPERATURE> text() const noexcept { return temperature_text(celsius()); }
};

/** @brief A voltage sensor of the enclosure. */
class voltage_sensor : public enclosure_element {
 public:
  /**
   * @brief Element @p index of the records (internal).
   * @param counts The element counts record.
   * @param status The enclosure status buffer.
   * @param index The element's index among those of its kind.
   */
  constexpr voltage_sensor(const std::uint8_t *counts, const std::uint8_t *status,
                           unsigned index) noexcept
      : enclosure_element(counts, status, index) {}
  /**
   * @brief decod_getEnclVoltage().
   * @return The raw reading (volts in the high nibble, tenths in the low).
   */
  std::uint8_t raw() const noexcept { return decod_getEnclVoltage(counts_, index_, status_); }
  /**
   * @brief decod_getStringVoltage() of the reading.
   * @return The text, by value.
   */
  decod::text<DECOD_ROOM_VOLTAGE> text() const noexcept { return voltage_text(raw()); }
};

/**
 * @brief An enclosure status buffer with its element counts record, checked to hold the whole
 * run of values the counts describe, so that its accessors (which check nothing) stay inside it.
 */
class enclosure_status {
 public:
  /**
   * @brief Checks the two buffers and makes the view.
   * @param counts The element counts record (at least 9 bytes: F, P, L, T and V are read).
   * @param status The enclosure status buffer.
   * @return The view, or errc::invalid_buffer when either buffer is too short for what the
   *         counts describe (the 64-byte header, 11 + 2F + P + L + T + V bytes of values).
   */
  static result<enclosure_status> open(buffer_view counts, buffer_view status) noexcept {
    if (counts.data() == nullptr || status.data() == nullptr) return errc::invalid_param;
    if (counts.size() < 9) return errc::invalid_buffer;
    const std::uint8_t *c = counts.data();
    const std::uint64_t run = 11u + 2u * std::uint64_t{c[0]} + c[1] + c[2] + c[4] + c[8];
    if (status.size() < DECOD_BUFFER_HEADER_SIZE + run) return errc::invalid_buffer;
    enclosure_status e;
    e.counts_ = c;
    e.status_ = status.data();
    return e;
  }
  /** @brief An empty view (from a failed result). */
  enclosure_status() noexcept = default;

  /**
   * @brief The fans.
   * @return The range of fans, by index.
   */
  element_range<fan> fans() const noexcept { return {counts_, status_, counts_[0]}; }
  /**
   * @brief The power supplies.
   * @return The range of power supplies, by index.
   */
  element_range<power_supply> power_supplies() const noexcept {
    return {counts_, status_, counts_[1]};
  }
  /**
   * @brief The drive slots.
   * @return The range of slots, by index.
   */
  element_range<enclosure_slot> slots() const noexcept { return {counts_, status_, counts_[2]}; }
  /**
   * @brief The temperature sensors.
   * @return The range of temperature sensors, by index.
   */
  element_range<temperature_sensor> temperature_sensors() const noexcept {
    return {counts_, status_, counts_[4]};
  }
  /**
   * @brief The voltage sensors.
   * @return The range of voltage sensors, by index.
   */
  element_range<voltage_sensor> voltage_sensors() const noexcept {
    return {counts_, status_, counts_[8]};
  }
  /**
   * @brief decod_getEnclTempThWarning().
   * @return The enclosure temperature warning threshold, degrees Celsius.
   */
  std::uint8_t temp_warning() const noexcept {
    return decod_getEnclTempThWarning(counts_, status_);
  }
  /**
   * @brief decod_getEnclTempThCritical().
   * @return The enclosure temperature critical threshold, degrees Celsius.
   */
  std::uint8_t temp_critical() const noexcept {
    return decod_getEnclTempThCritical(counts_, status_);
  }
  /**
   * @brief decod_getEnclPollInterval().
   * @return The poll interval as stored.
   */
  std::uint8_t poll_interval() const noexcept {
    return decod_getEnclPollInterval(counts_, status_);
  }
  /**
   * @brief decod_getEnclCtrlTemp().
   * @return The controller temperature, degrees Celsius.
   */
  std::uint8_t ctrl_temp() const noexcept { return decod_getEnclCtrlTemp(counts_, status_); }
  /**
   * @brief decod_getEnclCtrlTempThWarning().
   * @return The controller temperature warning threshold, degrees Celsius.
   */
  std::uint8_t ctrl_temp_warning() const noexcept {
    return decod_getEnclCtrlTempThWarning(counts_, status_);
  }
  /**
   * @brief decod_getEnclCtrlTempThCritical().
   * @return The controller temperature critical threshold, degrees Celsius.
   */
  std::uint8_t ctrl_temp_critical() const noexcept {
    return decod_getEnclCtrlTempThCritical(counts_, status_);
  }

 private:
  const std::uint8_t *counts_ = nullptr;
  const std::uint8_t *status_ = nullptr;
};

/**
 * @brief decod_locateNetworkSettings(): the network settings record of a kind, owner and port.
 * @param b The network settings buffer.
 * @param kind The settings kind, 4 or 5.
 * @param owner The owner index.
 * @param port The port ID.
 * @return The record (its size is not stated: size() is 0), or the C function's failure.
 */
inline result<record_view> locate_network_settings(buffer_view b, std::uint16_t kind,
                                                   std::uint32_t owner,
                                                   std::uint32_t port) noexcept {
  if (!b.fits()) return errc::invalid_buffer;
  const std::uint8_t *at = nullptr;
  const std::uint32_t code =
      decod_locateNetworkSettings(b.data(), b.size32(), kind, owner, port, &at);
  if (code != DECOD_OK) return make_error_code(code);
  return record_view(at, 0);
}

}  // namespace decod

#include <decod/hex_dump.hpp>

#endif  // DECOD_HPP
