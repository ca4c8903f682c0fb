// SPDX-License-Identifier: MIT
/**
 * @file decod/logdrv.hpp
 * @brief Logical drives: information and settings records.
 *
 * Part of the C++ interface; include decod.hpp, which includes every part.
 */
#ifndef DECOD_LOGDRV_HPP
#define DECOD_LOGDRV_HPP

#include "fields.hpp"
#include "range.hpp"

namespace decod {

/** @brief A logical drive information record (DECOD_LOGDRV_INFO_RECORD_SIZE bytes). */
class logdrv_info_record : public record_view, public fields::logdrv_info<logdrv_info_record> {
 public:
  /** @brief An empty view. */
  constexpr logdrv_info_record() noexcept = default;
  /**
   * @brief The record at @p data (internal).
   * @param data The first byte.
   */
  constexpr logdrv_info_record(const std::uint8_t *data, std::uint32_t) noexcept
      : record_view(data, DECOD_LOGDRV_INFO_RECORD_SIZE) {}
};

/** @brief A logical drive settings record (DECOD_LOGDRV_SETTINGS_RECORD_SIZE bytes). */
class logdrv_settings_record : public record_view, public fields::logdrv_settings<logdrv_settings_record> {
 public:
  /** @brief An empty view. */
  constexpr logdrv_settings_record() noexcept = default;
  /**
   * @brief The record at @p data (internal).
   * @param data The first byte.
   */
  constexpr logdrv_settings_record(const std::uint8_t *data, std::uint32_t) noexcept
      : record_view(data, DECOD_LOGDRV_SETTINGS_RECORD_SIZE) {}
};

namespace detail {
using logdrv_info_steps = sized_walk<logdrv_info_record, decod_walkLogDrvInfo>;
using logdrv_settings_steps = sized_walk<logdrv_settings_record, decod_walkLogDrvSettings>;
}  // namespace detail

/// @name Logical drive ranges over whole buffers
/// Each takes one API buffer of its family and walks it with the library's walk or locates.
/// @{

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
/// @}

}  // namespace decod

#endif  // DECOD_LOGDRV_HPP
