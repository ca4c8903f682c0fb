// SPDX-License-Identifier: MIT
/**
 * @file decod/texts.hpp
 * @brief Texts: the library's text writers, each into a decod::text of its room, and its constant texts.
 *
 * Part of the C++ interface; include decod.hpp, which includes every part.
 */
#ifndef DECOD_TEXTS_HPP
#define DECOD_TEXTS_HPP

#include "core.hpp"

namespace decod {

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

}  // namespace decod

#endif  // DECOD_TEXTS_HPP
