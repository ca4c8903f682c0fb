// SPDX-License-Identifier: MIT
/**
 * @file decod/iscsi.hpp
 * @brief ISCSI: ports, TCP/IP, SLP, iSNS, sessions, initiators, CHAP, node info and LMM entries.
 *
 * Part of the C++ interface; include decod.hpp, which includes every part.
 */
#ifndef DECOD_ISCSI_HPP
#define DECOD_ISCSI_HPP

#include "fields.hpp"
#include "range.hpp"
#include "texts.hpp"

namespace decod {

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
class node_info_record : public indexed_record, public fields::iscsi_node_info<node_info_record> {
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
   * @brief The 1.1 name of items().
   * @deprecated Use items(), the name of the JSON member; removed in 2.0.
   * @return items().
   */
  [[deprecated("use items()")]] std::uint32_t item_count() const noexcept {
    return this->items();
  }
};

/** @brief An iSCSI LMM entry. */
class lmm_entry : public indexed_record, public fields::iscsi_lmm<lmm_entry> {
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
   * @brief The 1.1 name of items().
   * @deprecated Use items(), the name of the JSON member; removed in 2.0.
   * @return items().
   */
  [[deprecated("use items()")]] std::uint8_t item_count() const noexcept {
    return this->items();
  }
};

namespace detail {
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
// Node info settings have no count: the locate by index says where they end. Past record 0, the
// first index whose record does not lie wholly in the payload is the end of the list, not a
// fault; record 0 missing is the fault the locate names.
struct node_info_setting_steps : sizeless_traits {
  using record = iscsi_record;
  static std::uint32_t open(context &) noexcept { return DECOD_OK; }
  static std::uint32_t step(const context &c, cursor &k) noexcept {
    const std::uint32_t index = k.at ? k.index + 1 : 0;
    const std::uint8_t *at = nullptr;
    const std::uint32_t code = decod_locateISCSINodeInfoSetting(c.data, index, &at);
    if (code == DECOD_OK) k = cursor{at, index, 0};
    if (code == DECOD_E_INVALID_BUFFER && index > 0) return DECOD_E_NOT_FOUND;
    return code;
  }
  static bool is_end(std::uint32_t code) noexcept { return ends_with_not_found(code); }
  static record make(const context &, const cursor &k) noexcept { return record(k.at, k.index); }
};
}  // namespace detail

/// @name iSCSI ranges over whole buffers
/// Each takes one API buffer of its family and walks it with the library's walk or locates.
/// @{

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

}  // namespace decod

#endif  // DECOD_ISCSI_HPP
