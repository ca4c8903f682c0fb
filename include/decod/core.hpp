// SPDX-License-Identifier: MIT
/**
 * @file decod/core.hpp
 * @brief Errors in the standard library's style, results, buffer views and texts held by value.
 *
 * Part of the C++ interface; include decod.hpp, which includes every part.
 */
#ifndef DECOD_CORE_HPP
#define DECOD_CORE_HPP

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
  hex_limit = DECOD_E_HEX_LIMIT,    ///< hex dump that gives more bytes than its limit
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
  /**
   * @brief True when the view holds an API buffer's header and the whole payload the header
   * declares: what the C functions that take no buffer size trust.
   * @return True when 64 + the declared payload length bytes lie in the view.
   */
  bool holds_payload() const noexcept {
    if (data_ == nullptr || size_ < DECOD_BUFFER_HEADER_SIZE) return false;
    const std::uint8_t *p = data_ + DECOD_API_BUFFER_PAYLOAD_LENGTH_OFFSET;
    const std::uint64_t declared = std::uint64_t{p[0]} | std::uint64_t{p[1]} << 8 |
                                   std::uint64_t{p[2]} << 16 | std::uint64_t{p[3]} << 24;
    return DECOD_BUFFER_HEADER_SIZE + declared <= size_;
  }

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

}  // namespace decod

#endif  // DECOD_CORE_HPP
