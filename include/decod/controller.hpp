// SPDX-License-Identifier: MIT
/**
 * @file decod/controller.hpp
 * @brief Controller information entries.
 *
 * Part of the C++ interface; include decod.hpp, which includes every part.
 */
#ifndef DECOD_CONTROLLER_HPP
#define DECOD_CONTROLLER_HPP

#include "fields.hpp"
#include "range.hpp"

namespace decod {

/** @brief A controller information entry: u16 key, u16 length, then its payload. */
class ctrl_info_entry : public record_view, public fields::ctrl_info<ctrl_info_entry> {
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
   * @brief The 1.1 name of data_length().
   * @deprecated Use data_length(), the name of the JSON member; removed in 2.0.
   * @return data_length().
   */
  [[deprecated("use data_length()")]] std::uint16_t length() const noexcept {
    return this->data_length();
  }
  /**
   * @brief The 1.1 name of controller().
   * @deprecated Use controller(), the name of the JSON member; removed in 2.0.
   * @return controller().
   */
  [[deprecated("use controller()")]] std::uint16_t ctrl_index() const noexcept {
    return this->controller();
  }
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
