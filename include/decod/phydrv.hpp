// SPDX-License-Identifier: MIT
/**
 * @file decod/phydrv.hpp
 * @brief Physical drives: the information entries and the configuration text.
 *
 * Part of the C++ interface; include decod.hpp, which includes every part.
 */
#ifndef DECOD_PHYDRV_HPP
#define DECOD_PHYDRV_HPP

#include "fields.hpp"
#include "range.hpp"

namespace decod {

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

/** @brief A physical drive information entry: u16 page, u16 length, u16 drive ID, ... */
class phydrv_info_entry : public record_view, public fields::phydrv_info<phydrv_info_entry> {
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
   * @brief The 1.1 name of data_length().
   * @deprecated Use data_length(), the name of the JSON member; removed in 2.0.
   * @return data_length().
   */
  [[deprecated("use data_length()")]] std::uint16_t length() const noexcept {
    return this->data_length();
  }
  /**
   * @brief The 1.1 name of drive_id().
   * @deprecated Use drive_id(), the name of the JSON member; removed in 2.0.
   * @return drive_id().
   */
  [[deprecated("use drive_id()")]] std::uint16_t pd_id() const noexcept {
    return this->drive_id();
  }
};

namespace detail {
using phydrv_info_steps = sized_walk<phydrv_info_entry, decod_walkPhyDrvInfo>;
}  // namespace detail

/// @name Physical drive ranges over whole buffers
/// Each takes one API buffer of its family and walks it with the library's walk or locates.
/// @{

/**
 * @brief Physical drive information entries, by decod_walkPhyDrvInfo().
 * @param b The API buffer; the range does not keep it alive.
 * @return The range; empty, with error() set, when the buffer fails its checks.
 */
inline range<detail::phydrv_info_steps> phydrv_info_entries(buffer_view b) noexcept {
  return detail::open_range<detail::phydrv_info_steps>(b);
}
/// @}

}  // namespace decod

#endif  // DECOD_PHYDRV_HPP
