// SPDX-License-Identifier: MIT
/**
 * @file decod/flags.hpp
 * @brief Status and flag tests: each calls the C test of the same name and gives a bool.
 *
 * Part of the C++ interface; include decod.hpp, which includes every part.
 */
#ifndef DECOD_FLAGS_HPP
#define DECOD_FLAGS_HPP

#include "core.hpp"

namespace decod {

/// @name Status and flag tests
/// @{

/**
 * @brief decod_isLogDrvOnline(): tests for state byte 0x01 (online).
 * @param ld_status The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_logdrv_online(std::uint32_t ld_status) noexcept {
  return decod_isLogDrvOnline(ld_status) != 0;
}
/**
 * @brief decod_isLogDrvCritical(): tests for state byte 0x02 (critical).
 * @param ld_status The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_logdrv_critical(std::uint32_t ld_status) noexcept {
  return decod_isLogDrvCritical(ld_status) != 0;
}
/**
 * @brief decod_isLogDrvOffline(): tests for a state byte that is neither online nor critical.
 * @param ld_status The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_logdrv_offline(std::uint32_t ld_status) noexcept {
  return decod_isLogDrvOffline(ld_status) != 0;
}
/**
 * @brief decod_isLogDrvRebuilding(): tests for activity byte 0x01 (rebuilding).
 * @param ld_status The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_logdrv_rebuilding(std::uint32_t ld_status) noexcept {
  return decod_isLogDrvRebuilding(ld_status) != 0;
}
/**
 * @brief decod_isLogDrvInitializing(): tests for activity byte 0x02 (initializing).
 * @param ld_status The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_logdrv_initializing(std::uint32_t ld_status) noexcept {
  return decod_isLogDrvInitializing(ld_status) != 0;
}
/**
 * @brief decod_isLogDrvInitialized(): tests the initialized bit.
 * @param ld_status The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_logdrv_initialized(std::uint32_t ld_status) noexcept {
  return decod_isLogDrvInitialized(ld_status) != 0;
}
/**
 * @brief decod_isLogDrvSynchronized(): tests the synchronized bit.
 * @param ld_status The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_logdrv_synchronized(std::uint32_t ld_status) noexcept {
  return decod_isLogDrvSynchronized(ld_status) != 0;
}
/**
 * @brief decod_isSupportedStripeSize(): tests for a stripe size that is a power of two from 16 to
 * 8192.
 * @param stripe_size The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_supported_stripe_size(std::uint32_t stripe_size) noexcept {
  return decod_isSupportedStripeSize(stripe_size) != 0;
}
/**
 * @brief decod_isPhyDrvUnconfigured(): tests for configuration type 0 (unconfigured).
 * @param config_type The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_phydrv_unconfigured(std::uint8_t config_type) noexcept {
  return decod_isPhyDrvUnconfigured(config_type) != 0;
}
/**
 * @brief decod_isSpareTemporary(): tests the temporary bit of a spare's flags.
 * @param spare_flags The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_spare_temporary(std::uint32_t spare_flags) noexcept {
  return decod_isSpareTemporary(spare_flags) != 0;
}
/**
 * @brief decod_isiSCSINodeEnabled(): tests bit 0 of a node flags value: the iSCSI node is enabled.
 * @param flags The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_iscsi_node_enabled(std::uint32_t flags) noexcept {
  return decod_isiSCSINodeEnabled(flags) != 0;
}
/**
 * @brief decod_isiSCSINodeImmediateDataEnabled(): tests bit 0 of a node flags value: immediate
 * data is enabled.
 * @param flags The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_iscsi_node_immediate_data_enabled(std::uint32_t flags) noexcept {
  return decod_isiSCSINodeImmediateDataEnabled(flags) != 0;
}
/**
 * @brief decod_isiSCSIPortMarkerEnabled(): tests bit 0 of a port flags value: markers are enabled
 * on the port.
 * @param flags The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_iscsi_port_marker_enabled(std::uint32_t flags) noexcept {
  return decod_isiSCSIPortMarkerEnabled(flags) != 0;
}
/**
 * @brief decod_isiSCSINodeInitialR2TEnabled(): tests bit 1 of a node flags value: initial R2T is
 * enabled.
 * @param flags The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_iscsi_node_initial_r2t_enabled(std::uint32_t flags) noexcept {
  return decod_isiSCSINodeInitialR2TEnabled(flags) != 0;
}
/**
 * @brief decod_isiSCSINodeHeaderDigestEnabled(): tests bit 2 of a node flags value: the header
 * digest is enabled.
 * @param flags The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_iscsi_node_header_digest_enabled(std::uint32_t flags) noexcept {
  return decod_isiSCSINodeHeaderDigestEnabled(flags) != 0;
}
/**
 * @brief decod_isiSCSIDeviceAccessControlEnabled(): tests bit 2 of a flags value: device access
 * control is enabled.
 * @param flags The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_iscsi_device_access_control_enabled(std::uint32_t flags) noexcept {
  return decod_isiSCSIDeviceAccessControlEnabled(flags) != 0;
}
/**
 * @brief decod_isiSCSINodeDataDigestEnabled(): tests bit 3 of a node flags value: the data digest
 * is enabled.
 * @param flags The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_iscsi_node_data_digest_enabled(std::uint32_t flags) noexcept {
  return decod_isiSCSINodeDataDigestEnabled(flags) != 0;
}
/**
 * @brief decod_isiSCSINodeUniChapAuthEnabled(): tests bit 4 of a node flags value: one-way CHAP
 * authentication is enabled.
 * @param flags The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_iscsi_node_uni_chap_auth_enabled(std::uint32_t flags) noexcept {
  return decod_isiSCSINodeUniChapAuthEnabled(flags) != 0;
}
/**
 * @brief decod_isiSCSINodeAccessControlEnabled(): tests bit 5 of a node flags value: node access
 * control is enabled.
 * @param flags The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_iscsi_node_access_control_enabled(std::uint32_t flags) noexcept {
  return decod_isiSCSINodeAccessControlEnabled(flags) != 0;
}
/**
 * @brief decod_isiSCSINodeDataPDUInorderEnabled(): tests bit 6 of a node flags value: data PDUs
 * are delivered in order.
 * @param flags The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_iscsi_node_data_pdu_inorder_enabled(std::uint32_t flags) noexcept {
  return decod_isiSCSINodeDataPDUInorderEnabled(flags) != 0;
}
/**
 * @brief decod_isiSCSINodeDataSeqInorderEnabled(): tests bit 7 of a node flags value: data
 * sequences are delivered in order.
 * @param flags The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_iscsi_node_data_seq_inorder_enabled(std::uint32_t flags) noexcept {
  return decod_isiSCSINodeDataSeqInorderEnabled(flags) != 0;
}
/**
 * @brief decod_isiSCSINodeBiChapAuthEnabled(): tests bit 8 of a node flags value: two-way CHAP
 * authentication is enabled.
 * @param flags The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_iscsi_node_bi_chap_auth_enabled(std::uint32_t flags) noexcept {
  return decod_isiSCSINodeBiChapAuthEnabled(flags) != 0;
}
/**
 * @brief decod_isSLPUseDA(): tests bit 0 of an SLP flags value: a directory agent is used.
 * @param flags The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_slp_use_da(std::uint8_t flags) noexcept {
  return decod_isSLPUseDA(flags) != 0;
}
/**
 * @brief decod_isSLPSAEnabled(): tests bit 1 of an SLP flags value: the service agent is enabled.
 * @param flags The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_slp_sa_enabled(std::uint8_t flags) noexcept {
  return decod_isSLPSAEnabled(flags) != 0;
}
/**
 * @brief decod_isSLPAutoDAIP(): tests bit 2 of an SLP flags value: the directory agent address is
 * found automatically.
 * @param flags The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_slp_auto_da_ip(std::uint8_t flags) noexcept {
  return decod_isSLPAutoDAIP(flags) != 0;
}
/**
 * @brief decod_isISNSEnabled(): tests bit 0 of an iSNS flags value: iSNS is enabled.
 * @param flags The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_isns_enabled(std::uint8_t flags) noexcept {
  return decod_isISNSEnabled(flags) != 0;
}
/**
 * @brief decod_isISNSAutoIP(): tests bit 1 of an iSNS flags value: the iSNS server address is
 * found automatically.
 * @param flags The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_isns_auto_ip(std::uint8_t flags) noexcept {
  return decod_isISNSAutoIP(flags) != 0;
}
/**
 * @brief decod_isISNSEsiEnabled(): tests bit 2 of an iSNS flags value: ESI is enabled.
 * @param flags The value tested, as the C function takes it.
 * @return True when the C test gives non-zero.
 */
inline bool is_isns_esi_enabled(std::uint8_t flags) noexcept {
  return decod_isISNSEsiEnabled(flags) != 0;
}
/// @}

}  // namespace decod

#endif  // DECOD_FLAGS_HPP
