// SPDX-License-Identifier: MIT
/**
 * @file decod/controller.hpp
 * @brief Controller information entries.
 *
 * Part of the C++ interface; include decod.hpp, which includes every part.
 */
#ifndef DECOD_CONTROLLER_HPP
#define DECOD_CONTROLLER_HPP

#include "range.hpp"

namespace decod {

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

namespace detail {
using ctrl_info_steps = sized_walk<ctrl_info_entry, decod_walkCtrlInfo>;
}  // namespace detail

/// @name Controller ranges over whole buffers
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
/// @}

}  // namespace decod

#endif  // DECOD_CONTROLLER_HPP
