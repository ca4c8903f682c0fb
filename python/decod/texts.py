# SPDX-License-Identifier: MIT
"""Every text writer, table text and parser of the library, as plain functions.

Each function calls the library once; the texts, tables and parsing rules are the library's.
Integer arguments must fit the C parameter (an OverflowError otherwise, where ctypes would cut
them silently). Parsers raise a DecodError subclass on the library's failure codes.
"""
from __future__ import annotations

import ctypes
import datetime
from typing import Any, Callable, List, NamedTuple, Tuple

__all__ = [
    "CopiedText",
    "Date",
    "SizeTextError",
    "TextFaultError",
    "Time",
    "active_mode_name",
    "auto_axle",
    "auto_raid_level_and_axle",
    "battery_date_text",
    "battery_status_text",
    "bga_rate_name",
    "bga_state_name",
    "binary_from_hex",
    "blower_status_text",
    "chap_flag_type_name",
    "compare_no_case",
    "controller_debug_level_name",
    "ctrl_cache_line_size_text",
    "ctrl_cmd_protocol_name",
    "ctrl_coercion_method_name",
    "cust_model_text",
    "cust_name_text",
    "cust_part_no_text",
    "cust_rev_text",
    "cust_serial_no_text",
    "date_text",
    "event_time_stamp_text",
    "fan_status_text",
    "feature_enable_text",
    "feature_support_text",
    "flash_type_name",
    "fru_field_text",
    "fru_type_name",
    "fw_revision_text",
    "ip_address_text",
    "is_diskarray_mp_enabled",
    "is_diskarray_mp_running",
    "is_hybrid_raid_level",
    "is_iscsi_device_access_control_enabled",
    "is_iscsi_node_access_control_enabled",
    "is_iscsi_node_bi_chap_auth_enabled",
    "is_iscsi_node_data_digest_enabled",
    "is_iscsi_node_data_pdu_inorder_enabled",
    "is_iscsi_node_data_seq_inorder_enabled",
    "is_iscsi_node_enabled",
    "is_iscsi_node_header_digest_enabled",
    "is_iscsi_node_immediate_data_enabled",
    "is_iscsi_node_initial_r2t_enabled",
    "is_iscsi_node_uni_chap_auth_enabled",
    "is_iscsi_port_marker_enabled",
    "is_isns_auto_ip",
    "is_isns_enabled",
    "is_isns_esi_enabled",
    "is_logdrv_critical",
    "is_logdrv_initialized",
    "is_logdrv_initializing",
    "is_logdrv_offline",
    "is_logdrv_online",
    "is_logdrv_rebuilding",
    "is_logdrv_synchronized",
    "is_phydrv_unconfigured",
    "is_slp_auto_da_ip",
    "is_slp_sa_enabled",
    "is_slp_use_da",
    "is_spare_dedicated",
    "is_spare_temporary",
    "is_supported_raid_level",
    "is_supported_stripe_size",
    "is_valid_axle",
    "iscsi_node_status_text",
    "iscsi_port_digest_method_name",
    "iscsi_session_device_type_name",
    "iscsi_session_isid_text",
    "iscsi_session_state_name",
    "log_size_to_partition_size",
    "log_size_to_partition_size_no_rounding",
    "log_size_to_phy_size",
    "logdrv_cache_policy_text",
    "logdrv_init_status_text",
    "logdrv_op_status",
    "logdrv_op_status_text",
    "logdrv_op_status_text_ex",
    "logdrv_read_policy_text",
    "logdrv_serial_no_text",
    "logdrv_sync_status_text",
    "logdrv_user_name_text",
    "logdrv_write_policy_text",
    "mac_address_text",
    "master_mode_name",
    "memory_ecc_type_name",
    "member_state_name",
    "memory_type_name",
    "not_applicable_text",
    "not_supported_text",
    "nvram_type_name",
    "op_status_text",
    "parse_bga_rate",
    "parse_chap_flag_type",
    "parse_controller_debug_level",
    "parse_ctrl_coercion_method",
    "parse_date",
    "parse_date_lenient",
    "parse_ip_address",
    "parse_ip_address_lenient",
    "parse_logdrv_read_policy",
    "parse_member_state",
    "parse_logdrv_write_policy",
    "parse_pd_transfer_mode",
    "parse_raid_level",
    "parse_size",
    "parse_size_lenient",
    "parse_size_strict",
    "parse_time",
    "parse_time_lenient",
    "partition_size_to_log_size",
    "pd_multi_dma_mode_text",
    "pd_ultra_dma_mode_text",
    "phy_size_to_log_size",
    "phydrv_firmware_rev_text",
    "phydrv_location_text",
    "phydrv_model_text",
    "phydrv_op_status",
    "phydrv_op_status_text",
    "phydrv_op_status_text_ex",
    "phydrv_protocol_version_text",
    "phydrv_serial_no_text",
    "phydrv_type_text",
    "port_link_status_text",
    "psu_status_text",
    "raid_level_name",
    "rebuild_type_name",
    "size_text",
    "spare_type_name",
    "subsys_interconnect_type_text",
    "supported_raid_levels",
    "supported_raid_levels_text",
    "temperature_text",
    "time_period_text",
    "time_text",
    "user_privilege_name",
    "validate_bga_rate",
    "validate_event_location",
    "voltage_text",
    "wwn_text",
]

from ._call import TextIn, field_in, in_range, room, text_in, text_out
from . import raw
from ._errors import ParseError, Result, check
from ._lib import lib


class CopiedText(str):
    """A bounded copy: the text, and ``cut`` when the source was longer than the limit."""

    cut: bool

    def __new__(cls, text: str, cut: bool) -> "CopiedText":
        value = super().__new__(cls, text)
        value.cut = cut
        return value


def _table(function: str, bits: int) -> Callable[[int], str]:
    c_function = getattr(lib, function)

    def lookup(code: int) -> str:
        return text_out(c_function(in_range("code", code, bits)))

    lookup.__doc__ = f"The library's text for a code ({function})."
    return lookup


def _constant(function: str) -> Callable[[], str]:
    c_function = getattr(lib, function)

    def text() -> str:
        return text_out(c_function())

    text.__doc__ = f"The library's constant text ({function})."
    return text


def _flag(function: str, bits: int) -> Callable[[int], bool]:
    c_function = getattr(lib, function)

    def test(value: int) -> bool:
        return bool(c_function(in_range("value", value, bits)))

    test.__doc__ = f"The library's bit test ({function})."
    return test


# ---- status texts ----
op_status_text = _table("decod_getStringOpStatus", 16)
not_applicable_text = _constant("decod_getStringNotApplicable")
not_supported_text = _constant("decod_getStringNotSupported")
feature_enable_text = _table("decod_getStringFeatureEnable", 8)
feature_support_text = _table("decod_getStringFeatureSupport", 8)
user_privilege_name = _table("decod_getStringUserPrivilege", 8)


# ---- capacity ----
def size_text(capacity: int) -> str:
    """A byte count as KB, MB, GB or TB with truncated hundredths: size_text(107374182400) is
    "100GB"."""
    text = room(raw.DECOD_ROOM_SIZE)
    lib.decod_getStringSize(text, in_range("capacity", capacity, 64))
    return text_out(text.value)


def parse_size_lenient(text: TextIn) -> int:
    """Size text as the library's lenient reader (decod_getSize) takes it: it reads what it can,
    so parse_size_lenient("100GiB") is 100 and "-1GB" is 2^64 - 2^30. Use parse_size unless a
    1.1 caller's reading must be kept."""
    capacity = ctypes.c_uint64()
    check(lib.decod_getSize(text_in("text", text), ctypes.byref(capacity)), "decod_getSize")
    return capacity.value


class SizeTextError(ParseError):
    """Size text that decod_parseSizeStrict() refuses: ``fault`` is the DECOD_SIZE_FAULT_ value,
    ``fault_name`` its name (e.g. "TOO_MANY_DECIMALS"), ``at`` where in the text it lies, and the
    message names it: ``'12GBs': trailing characters 's' at 4 (...)``."""

    def __init__(self, code: int, fault: int, at: int, text: str) -> None:
        super().__init__(code, "decod_parseSizeStrict")
        self.fault = fault
        self.fault_name = _SIZE_FAULTS.get(fault, f"fault {fault}")
        self.at = at
        self.args = (
            f"{text!r}: {_size_fault_phrase(fault, text, at)} at {at} "
            f"(decod_parseSizeStrict: {self.name}, 0x{code:04X})",
        )


_SIZE_FAULTS = {
    value: name[len("DECOD_SIZE_FAULT_"):]
    for name, value in vars(raw).items()
    if name.startswith("DECOD_SIZE_FAULT_")
}


def _size_fault_phrase(fault: int, text: str, at: int) -> str:
    """The fault of a refused size text in the library's words, quoting the characters from the
    fault on where they are what is wrong (decimals, a unit, trailing characters)."""
    phrase = text_out(lib.decod_getSizeFaultText(fault))
    rest = text[at:]
    quoted = fault in (
        raw.DECOD_SIZE_FAULT_TOO_MANY_DECIMALS,
        raw.DECOD_SIZE_FAULT_BYTE_DECIMALS,
        raw.DECOD_SIZE_FAULT_UNKNOWN_UNIT,
        raw.DECOD_SIZE_FAULT_TRAILING,
    )
    return f"{phrase} {rest!r}" if quoted and rest else phrase


def parse_size(text: TextIn) -> int:
    """Size text taken strictly as a byte count: a number with at most two decimals and a unit
    K, M, G or T followed by B (or iB; the same powers of 1024), or a plain byte count, such as
    parse_size("1.5TiB") == 1649267441664. The whole text must be a size: anything else raises
    SizeTextError (a ParseError) naming the fault and where it lies. The library's lenient reader
    is parse_size_lenient."""
    data = text_in("text", text)
    capacity, fault, at = ctypes.c_uint64(), ctypes.c_uint32(), ctypes.c_uint64()
    code = lib.decod_parseSizeStrict(
        data, ctypes.byref(capacity), ctypes.byref(fault), ctypes.byref(at)
    )
    if code == Result.INVALID_SIZE:
        raise SizeTextError(code, fault.value, at.value, data.decode("latin-1"))
    check(code, "decod_parseSizeStrict")
    return capacity.value


# The 1.1 name of the strict reader, kept: it is parse_size now.
parse_size_strict = parse_size


# ---- disk array member states ----
def member_state_name(member_state: int) -> str:
    """A disk array member's state as "online", "rebuilding" or "failed" (every state but 1 and 8
    is a failed member): bits 24-31 of an array drive entry's state word (ArrayPhyDrv's
    member_state)."""
    return text_out(lib.decod_getStringDiskArrayMemberState(in_range("member_state", member_state, 8)))


def parse_member_state(text: TextIn) -> int:
    """"online", "rebuilding" or "failed" (letter case ignored) as the member state: 1, 8 or 0."""
    state = ctypes.c_uint8()
    code = lib.decod_getDiskArrayMemberState(text_in("text", text), ctypes.byref(state))
    check(code, "decod_getDiskArrayMemberState")
    return state.value


# ---- identifiers, addresses, dates and times ----
def fru_field_text(field: bytes) -> str:
    """A fixed-width FRU field (the whole of ``field``) without its leading spaces."""
    width = len(field)
    text = room(width + 1)
    lib.decod_getStringSATAFRUInfo(text, field_in("field", field, width), width)
    return text_out(text.value)


def _fixed_field(function: str, width: int) -> Callable[[bytes], str]:
    c_function = getattr(lib, function)

    def copy(field: bytes) -> str:
        text = room(width + 1)
        c_function(text, field_in("field", field, width))
        return text_out(text.value)

    copy.__doc__ = f"The {width}-byte field without its leading spaces ({function})."
    return copy


cust_name_text = _fixed_field("decod_getStringCustName", 24)
cust_model_text = _fixed_field("decod_getStringCustModel", 16)
cust_part_no_text = _fixed_field("decod_getStringCustPartNo", 16)
cust_serial_no_text = _fixed_field("decod_getStringCustSerialNo", 16)
cust_rev_text = _fixed_field("decod_getStringCustRev", 8)


def wwn_text(wwn: bytes) -> str:
    """An 8-byte world-wide name as xxxx-xxxx-xxxx-xxxx."""
    text = room(raw.DECOD_ROOM_WWN)
    lib.decod_getStringWWN(text, field_in("wwn", wwn, 8))
    return text_out(text.value)


def mac_address_text(mac: bytes) -> str:
    """A 6-byte MAC address as XX:XX:XX:XX:XX:XX."""
    text = room(raw.DECOD_ROOM_MACADDRESS)
    check(lib.decod_getStringMACAddress(text, field_in("mac", mac, 6)), "decod_getStringMACAddress")
    return text_out(text.value)


def ip_address_text(address: bytes, address_type: int = 4) -> str:
    """Four address bytes in dotted decimal (type 4); other types raise the library's code."""
    text = room(raw.DECOD_ROOM_IPADDRESS)
    code = lib.decod_getStringIPAddress(
        text, in_range("address_type", address_type, 8), field_in("address", address, 4)
    )
    check(code, "decod_getStringIPAddress")
    return text_out(text.value)


def fw_revision_text(major: int, minor: int, build: int, patch: int) -> str:
    """A firmware revision as major.minor.build.patch (1.02.0003.04)."""
    text = room(raw.DECOD_ROOM_FWREVISION)
    lib.decod_getStringFwRevision(
        text,
        in_range("major", major, 8),
        in_range("minor", minor, 8),
        in_range("build", build, 8),
        in_range("patch", patch, 8),
    )
    return text_out(text.value)


def date_text(month: int, day: int, year: int) -> str:
    """A date as "Jan 5, 2007"."""
    text = room(raw.DECOD_ROOM_DATE)
    lib.decod_getStringDate(
        text, in_range("month", month, 8), in_range("day", day, 8), in_range("year", year, 16)
    )
    return text_out(text.value)


def time_text(time_stamp: int) -> str:
    """A time stamp (seconds since 1970, UTC) as local "hh:mm:ss" and its date."""
    text = room(raw.DECOD_ROOM_TIME)
    lib.decod_getStringTime(text, in_range("time_stamp", time_stamp, 64, signed=True))
    return text_out(text.value)


def time_period_text(duration: int) -> str:
    """A duration in seconds as "N hr N min N sec"."""
    text = room(raw.DECOD_ROOM_TIMEPERIOD)
    lib.decod_getStringTimePeriod(text, in_range("duration", duration, 32))
    return text_out(text.value)


class Time(NamedTuple):
    """A time of day as the lenient reader gives it (it takes a second of 60, for one)."""

    hour: int
    minute: int
    second: int

    def to_time(self) -> datetime.time:
        """The datetime.time; ValueError for parts outside its ranges."""
        return datetime.time(self.hour, self.minute, self.second)


class Date(NamedTuple):
    """A parsed date as the lenient reader gives it: years since 1900, month from 0, day."""

    year: int
    month: int
    day: int

    def to_date(self) -> datetime.date:
        """The datetime.date; ValueError for a date the calendar does not have."""
        return datetime.date(self.year + 1900, self.month + 1, self.day)


class TextFaultError(ParseError):
    """Date, time or address text that the library's strict reader refuses: ``fault`` is the
    DECOD_TEXT_FAULT_ value, ``fault_name`` its name (e.g. "OUT_OF_RANGE") and ``at`` where in
    the text it lies; the message names it: ``'2007/2/30': out of range '30' at 7``."""

    def __init__(self, code: int, function: str, fault: int, at: int, text: str) -> None:
        super().__init__(code, function)
        self.fault = fault
        self.fault_name = _TEXT_FAULTS.get(fault, f"fault {fault}")
        self.at = at
        phrase = text_out(lib.decod_getTextFaultText(fault))
        rest = text[at:]
        # The characters the fault lies in: all that trails, else the part's digits, else the
        # one character found where a digit or separator was due.
        if self.fault_name != "TRAILING":
            digits = len(rest) - len(rest.lstrip("0123456789"))
            rest = rest[: digits or 1]
        quoted = f" {rest!r}" if rest else ""
        self.args = (f"{text!r}: {phrase}{quoted} at {at} ({function}: {self.name}, 0x{code:04X})",)


_TEXT_FAULTS = {
    value: name[len("DECOD_TEXT_FAULT_"):]
    for name, value in vars(raw).items()
    if name.startswith("DECOD_TEXT_FAULT_")
}


def _strict(function: str, data: bytes, *parts: Any) -> None:
    """Calls a strict reader with its out-values (passed by reference, an array as itself)."""
    fault, at = ctypes.c_uint32(), ctypes.c_uint64()
    refs = [p if isinstance(p, ctypes.Array) else ctypes.byref(p) for p in parts]
    code = getattr(lib, function)(data, *refs, ctypes.byref(fault), ctypes.byref(at))
    if code != Result.OK and fault.value != raw.DECOD_TEXT_FAULT_NONE:
        raise TextFaultError(code, function, fault.value, at.value, data.decode("latin-1"))
    check(code, function)


def parse_date(text: TextIn) -> datetime.date:
    """YYYY/MM/DD text (year of four digits, month and day of one or two) as a datetime.date,
    read strictly by the library: the whole text, with the calendar checked (days of the month,
    leap years). Anything else raises TextFaultError (a ParseError) naming the fault and where it
    lies: "1/5/2007" is a year of too few digits at 0. The library's lenient reader, with its raw
    parts, is parse_date_lenient."""
    year, month, day = ctypes.c_uint16(), ctypes.c_uint8(), ctypes.c_uint8()
    _strict("decod_parseDateStrict", text_in("text", text), year, month, day)
    return datetime.date(year.value, month.value, day.value)


def parse_time(text: TextIn) -> datetime.time:
    """hh:mm:ss text (each part of one or two digits; hour 0-23, minute and second 0-59) as a
    datetime.time, read strictly by the library; anything else raises TextFaultError. The
    lenient reader is parse_time_lenient."""
    hour, minute, second = ctypes.c_uint8(), ctypes.c_uint8(), ctypes.c_uint8()
    _strict("decod_parseTimeStrict", text_in("text", text), hour, minute, second)
    return datetime.time(hour.value, minute.value, second.value)


def parse_ip_address(text: TextIn, address_type: int = 4) -> bytes:
    """Dotted IPv4 text as its 4 address bytes, read strictly by the library: four numbers 0 to
    255 and nothing else (no number is taken modulo 256); anything else raises TextFaultError.
    Other address types are the library's to refuse (NotSupportedError). The lenient reader is
    parse_ip_address_lenient."""
    if address_type != 4:
        return parse_ip_address_lenient(text, address_type)
    address = (ctypes.c_uint8 * 4)()
    _strict("decod_parseIPAddressStrict", text_in("text", text), address)
    return bytes(address)


def parse_time_lenient(text: TextIn) -> Time:
    """hh:mm:ss text as the library's lenient reader (decod_retrieveTime) takes it: hour, minute
    and second as it reads them (the caller's text is not changed)."""
    scratch = ctypes.create_string_buffer(text_in("text", text))
    hour, minute, second = ctypes.c_int32(), ctypes.c_int32(), ctypes.c_int32()
    code = lib.decod_retrieveTime(
        scratch, ctypes.byref(hour), ctypes.byref(minute), ctypes.byref(second)
    )
    check(code, "decod_retrieveTime")
    return Time(hour.value, minute.value, second.value)


def parse_date_lenient(text: TextIn) -> Date:
    """year/month/day text as the library's lenient reader (decod_retrieveDate) takes it: years
    since 1900, month from 0 and day, read as far as it reads ("1/5/2007" is year 1, May 20)."""
    scratch = ctypes.create_string_buffer(text_in("text", text))
    year, month, day = ctypes.c_int32(), ctypes.c_int32(), ctypes.c_int32()
    code = lib.decod_retrieveDate(scratch, ctypes.byref(year), ctypes.byref(month), ctypes.byref(day))
    check(code, "decod_retrieveDate")
    return Date(year.value, month.value, day.value)


def parse_ip_address_lenient(text: TextIn, address_type: int = 4) -> bytes:
    """Dotted IPv4 text as the library's lenient reader (decod_retrieveIPAddress) takes it: 4
    address bytes, each number taken modulo 256."""
    scratch = ctypes.create_string_buffer(text_in("text", text))
    address = (ctypes.c_uint8 * 4)()
    code = lib.decod_retrieveIPAddress(scratch, in_range("address_type", address_type, 8), address)
    check(code, "decod_retrieveIPAddress")
    return bytes(address)


def binary_from_hex(hex_text: TextIn) -> bytes:
    """Hex digits, eight at a time, as 32-bit groups stored least significant byte first; the
    result has the library's byte count."""
    digits = text_in("hex_text", hex_text)
    count = in_range("digit count", len(digits), 16)
    out = (ctypes.c_uint8 * (4 * ((count + 7) // 8) or 1))()
    byte_count = ctypes.c_uint16()
    code = lib.decod_getBinaryFromString(out, ctypes.byref(byte_count), digits, count)
    check(code, "decod_getBinaryFromString")
    return bytes(out)[: byte_count.value] if count else b""


def compare_no_case(first: TextIn, second: TextIn) -> int:
    """-1, 0 or 1: the two texts compared ignoring ASCII letter case."""
    return int(lib.decod_stringCompareNoCase(text_in("first", first), text_in("second", second)))


# ---- controller attributes ----
memory_type_name = _table("decod_getStringMemoryType", 8)
flash_type_name = _table("decod_getStringFlashType", 8)
nvram_type_name = _table("decod_getStringNvramType", 8)
memory_ecc_type_name = _table("decod_getStringMemoryECCType", 8)
master_mode_name = _table("decod_getStringMasterMode", 8)
active_mode_name = _table("decod_getStringActiveMode", 8)
ctrl_cmd_protocol_name = _table("decod_getStringCtrlCmdProtocol", 8)
ctrl_cache_line_size_text = _constant("decod_getStringCtrlCacheLineSize")
controller_debug_level_name = _table("decod_getStringControllerDebugLevel", 8)
bga_rate_name = _table("decod_getStringBgaRate", 8)
ctrl_coercion_method_name = _table("decod_getStringCtrlCoercionMethod", 8)


def subsys_interconnect_type_text() -> str:
    text = room(raw.DECOD_ROOM_SUBSYSINTERCONNECTTYPE)
    lib.decod_getStringSubsysInterConnectType(text)
    return text_out(text.value)


def _parse_u8(function: str) -> Callable[[TextIn], int]:
    c_function = getattr(lib, function)

    def parse(text: TextIn) -> int:
        value = ctypes.c_uint8()
        check(c_function(text_in("text", text), ctypes.byref(value)), function)
        return value.value

    parse.__doc__ = f"The code that the library parses the text into ({function})."
    return parse


parse_controller_debug_level = _parse_u8("decod_getControllerDebugLevel")
parse_bga_rate = _parse_u8("decod_getBgaRate")
parse_ctrl_coercion_method = _parse_u8("decod_getCtrlCoercionMethod")
parse_pd_transfer_mode = _parse_u8("decod_getPDTransferMode")


def validate_bga_rate(rate: int) -> None:
    """Raises unless the background-activity rate lies in 1 to 100."""
    check(lib.decod_validateBgaRate(in_range("rate", rate, 32)), "decod_validateBgaRate")


# ---- RAID levels ----
raid_level_name = _table("decod_getStringRAIDLevel", 16)
is_hybrid_raid_level = _flag("decod_isHybridRAIDLevel", 16)


def parse_raid_level(text: TextIn) -> int:
    """A short RAID level name ("5", "1E", "JBOD_INT", ...) as its code."""
    level = ctypes.c_uint16()
    check(lib.decod_getRAIDLevel(text_in("text", text), ctypes.byref(level)), "decod_getRAIDLevel")
    return level.value


# ---- logical drives ----
logdrv_write_policy_text = _table("decod_getStringLogDrvWritePolicy", 32)
logdrv_read_policy_text = _table("decod_getStringLogDrvReadPolicy", 32)
logdrv_cache_policy_text = _table("decod_getStringLogDrvCachePolicy", 32)
logdrv_init_status_text = _table("decod_getStringLogDrvInitStatus", 32)
logdrv_sync_status_text = _table("decod_getStringLogDrvSyncStatus", 32)
is_logdrv_online = _flag("decod_isLogDrvOnline", 32)
is_logdrv_critical = _flag("decod_isLogDrvCritical", 32)
is_logdrv_offline = _flag("decod_isLogDrvOffline", 32)
is_logdrv_rebuilding = _flag("decod_isLogDrvRebuilding", 32)
is_logdrv_initializing = _flag("decod_isLogDrvInitializing", 32)
is_logdrv_initialized = _flag("decod_isLogDrvInitialized", 32)
is_logdrv_synchronized = _flag("decod_isLogDrvSynchronized", 32)
is_supported_stripe_size = _flag("decod_isSupportedStripeSize", 32)


def _update_policy(function: str) -> Callable[[TextIn, int], int]:
    c_function = getattr(lib, function)

    def update(text: TextIn, cache_policy: int = 0) -> int:
        word = ctypes.c_uint32(in_range("cache_policy", cache_policy, 32))
        check(c_function(text_in("text", text), ctypes.byref(word)), function)
        return word.value

    update.__doc__ = f"The cache policy word with the named policy set ({function})."
    return update


parse_logdrv_write_policy = _update_policy("decod_getLogDrvWritePolicy")
parse_logdrv_read_policy = _update_policy("decod_getLogDrvReadPolicy")


def logdrv_serial_no_text(serial_no: bytes) -> str:
    """The 20 serial number bytes as decimal numbers, last byte first."""
    text = room(raw.DECOD_ROOM_LOGDRVSERIALNO)
    lib.decod_getStringLogDrvSerialNo(text, field_in("serial_no", serial_no, 20))
    return text_out(text.value)


def _bounded_copy(function: str, size: int) -> Callable[[TextIn], CopiedText]:
    c_function = getattr(lib, function)

    def copy(source: TextIn) -> CopiedText:
        text = room(size)
        copied = int(c_function(text, text_in("source", source)))
        return CopiedText(text_out(text.value), copied < 0)

    copy.__doc__ = f"At most {size - 1} characters of the text; .cut tells a cut ({function})."
    return copy


logdrv_user_name_text = _bounded_copy("decod_getStringLogDrvUserName", raw.DECOD_ROOM_LOGDRVUSERNAME)
phydrv_model_text = _bounded_copy("decod_getStringPhyDrvModel", raw.DECOD_ROOM_PHYDRVMODEL)
phydrv_serial_no_text = _bounded_copy("decod_getStringPhyDrvSerialNo", raw.DECOD_ROOM_PHYDRVSERIALNO)
phydrv_firmware_rev_text = _bounded_copy("decod_getStringPhyDrvFirmwareRev", raw.DECOD_ROOM_PHYDRVFIRMWAREREV)


def _op_status(function: str) -> Callable[[int], Tuple[int, ...]]:
    c_function = getattr(lib, function)

    def slots(status: int) -> Tuple[int, ...]:
        op = (ctypes.c_uint16 * 3)()
        count = ctypes.c_uint32()
        c_function(in_range("status", status, 32), op, ctypes.byref(count))
        return tuple(op[: min(count.value, 3)])

    slots.__doc__ = f"The op status slots of a status word ({function})."
    return slots


def _status_writer(function: str, size: int) -> Callable[[int], str]:
    c_function = getattr(lib, function)

    def write(status: int) -> str:
        text = room(size)
        c_function(text, in_range("status", status, 32))
        return text_out(text.value)

    write.__doc__ = f"The library's text of a status word ({function})."
    return write


logdrv_op_status = _op_status("decod_getLogDrvOpStatus")
logdrv_op_status_text = _status_writer("decod_getStringLogDrvOpStatus", raw.DECOD_ROOM_LOGDRVOPSTATUS)
logdrv_op_status_text_ex = _status_writer("decod_getStringLogDrvOpStatusEx", raw.DECOD_ROOM_LOGDRVOPSTATUSEX)

# ---- physical drives ----
pd_ultra_dma_mode_text = _table("decod_getStringPDUltraDMAMode", 8)
pd_multi_dma_mode_text = _table("decod_getStringPDMultiDMAMode", 8)
phydrv_type_text = _constant("decod_getStringPhyDrvType")
is_phydrv_unconfigured = _flag("decod_isPhyDrvUnconfigured", 8)
phydrv_op_status = _op_status("decod_getPhyDrvOpStatus")
phydrv_op_status_text = _status_writer("decod_getStringPhyDrvOpStatus", raw.DECOD_ROOM_PHYDRVOPSTATUS)
phydrv_op_status_text_ex = _status_writer("decod_getStringPhyDrvOpStatusEx", raw.DECOD_ROOM_PHYDRVOPSTATUSEX)


def phydrv_location_text(enclosure: int, slot: int) -> str:
    """"Encl <n> Slot <n>", or "Unknown"."""
    text = room(raw.DECOD_ROOM_PHYDRVLOCATION)
    lib.decod_getStringPhyDrvLocation(
        text, in_range("enclosure", enclosure, 16), in_range("slot", slot, 16)
    )
    return text_out(text.value)


def phydrv_protocol_version_text(major: int, minor: int) -> str:
    text = room(raw.DECOD_ROOM_PHYDRVPROTOCOLVERSION)
    lib.decod_getStringPhyDrvProtocolVersion(
        text, in_range("major", major, 16), in_range("minor", minor, 16)
    )
    return text_out(text.value)


# ---- disk arrays: status, RAID level support, capacity arithmetic ----
is_diskarray_mp_enabled = _flag("decod_isDiskArrayMPEnabled", 32)
is_diskarray_mp_running = _flag("decod_isDiskArrayMPRunning", 32)


def supported_raid_levels(drive_count: int) -> List[int]:
    """The RAID level codes that a number of drives supports."""
    levels = (ctypes.c_uint16 * 6)()
    count = ctypes.c_uint32()
    lib.decod_getSupportedRAIDLevels(in_range("drive_count", drive_count, 32), levels, ctypes.byref(count))
    return list(levels[: min(count.value, 6)])


def is_supported_raid_level(raid_level: int, drive_count: int) -> bool:
    return bool(
        lib.decod_isSupportedRAIDLevel(
            in_range("raid_level", raid_level, 16), in_range("drive_count", drive_count, 32)
        )
    )


def supported_raid_levels_text(drive_count: int) -> str:
    text = room(raw.DECOD_ROOM_SUPPORTEDRAIDLEVELS)
    lib.decod_getStringSupportedRAIDLevels(text, in_range("drive_count", drive_count, 32))
    return text_out(text.value)


def _size_args(size: int, drive_count: int, raid_level: int, axle_count: int) -> Tuple[int, ...]:
    return (
        in_range("size", size, 64),
        in_range("drive_count", drive_count, 16),
        in_range("raid_level", raid_level, 16),
        in_range("axle_count", axle_count, 16),
    )


def partition_size_to_log_size(
    partition_size: int, drive_count: int, raid_level: int, axle_count: int, rounding_unit: int
) -> int:
    args = _size_args(partition_size, drive_count, raid_level, axle_count)
    return int(lib.decod_convertPartitionSizeToLogSize(*args, in_range("rounding_unit", rounding_unit, 32)))


def phy_size_to_log_size(
    physical_size: int, drive_count: int, raid_level: int, axle_count: int, rounding_unit: int
) -> int:
    args = _size_args(physical_size, drive_count, raid_level, axle_count)
    return int(lib.decod_convertPhySizeToLogSize(*args, in_range("rounding_unit", rounding_unit, 32)))


def log_size_to_partition_size_no_rounding(
    logical_size: int, drive_count: int, raid_level: int, axle_count: int
) -> int:
    args = _size_args(logical_size, drive_count, raid_level, axle_count)
    return int(lib.decod_logSizeToPartitionSizeNoRounding(*args))


def log_size_to_partition_size(
    logical_size: int, drive_count: int, raid_level: int, axle_count: int, rounding_unit: int
) -> int:
    args = _size_args(logical_size, drive_count, raid_level, axle_count)
    return int(lib.decod_convertLogSizeToPartitionSize(*args, in_range("rounding_unit", rounding_unit, 32)))


def log_size_to_phy_size(
    logical_size: int, drive_count: int, raid_level: int, axle_count: int, rounding_unit: int
) -> int:
    args = _size_args(logical_size, drive_count, raid_level, axle_count)
    return int(lib.decod_convertLogSizeToPhySize(*args, in_range("rounding_unit", rounding_unit, 32)))


def auto_raid_level_and_axle(drive_count: int) -> Tuple[int, int]:
    """(RAID level, axle count) that the library chooses for a number of drives."""
    level, axles = ctypes.c_uint8(), ctypes.c_uint16()
    code = lib.decod_getAutoRaidLevelAndAxle(
        in_range("drive_count", drive_count, 32), ctypes.byref(level), ctypes.byref(axles)
    )
    check(code, "decod_getAutoRaidLevelAndAxle")
    return level.value, axles.value


def auto_axle(drive_count: int, raid_level: int) -> int:
    axles = ctypes.c_uint16()
    code = lib.decod_getAutoAxle(
        in_range("drive_count", drive_count, 32), in_range("raid_level", raid_level, 8), ctypes.byref(axles)
    )
    check(code, "decod_getAutoAxle")
    return axles.value


def is_valid_axle(raid_level: int, axle_count: int, drive_count: int) -> bool:
    return bool(
        lib.decod_isValidAxle(
            in_range("raid_level", raid_level, 16),
            in_range("axle_count", axle_count, 16),
            in_range("drive_count", drive_count, 16),
        )
    )


# ---- spares and background activities ----
spare_type_name = _table("decod_getStringSpareType", 32)
is_spare_dedicated = _flag("decod_isSpareDedicated", 32)
is_spare_temporary = _flag("decod_isSpareTemporary", 32)
bga_state_name = _table("decod_getStringBGAState", 8)
rebuild_type_name = _table("decod_getStringRebuildType", 8)


# ---- events ----
def event_time_stamp_text(time_stamp: int) -> str:
    """An event time stamp as local date and time, e.g. "Jan 1, 1970 00:00:00"."""
    text = room(raw.DECOD_ROOM_EVENTTIMESTAMP)
    lib.decod_getStringEventTimeStamp(text, in_range("time_stamp", time_stamp, 32))
    return text_out(text.value)


def validate_event_location(location_type: int) -> None:
    """Raises unless the event location type is 1, 2 or 4."""
    code = lib.decod_validateEventLocation(in_range("location_type", location_type, 8))
    check(code, "decod_validateEventLocation")


# ---- iSCSI ----
is_iscsi_node_enabled = _flag("decod_isiSCSINodeEnabled", 32)
is_iscsi_node_immediate_data_enabled = _flag("decod_isiSCSINodeImmediateDataEnabled", 32)
is_iscsi_port_marker_enabled = _flag("decod_isiSCSIPortMarkerEnabled", 32)
is_iscsi_node_initial_r2t_enabled = _flag("decod_isiSCSINodeInitialR2TEnabled", 32)
is_iscsi_node_header_digest_enabled = _flag("decod_isiSCSINodeHeaderDigestEnabled", 32)
is_iscsi_device_access_control_enabled = _flag("decod_isiSCSIDeviceAccessControlEnabled", 32)
is_iscsi_node_data_digest_enabled = _flag("decod_isiSCSINodeDataDigestEnabled", 32)
is_iscsi_node_uni_chap_auth_enabled = _flag("decod_isiSCSINodeUniChapAuthEnabled", 32)
is_iscsi_node_access_control_enabled = _flag("decod_isiSCSINodeAccessControlEnabled", 32)
is_iscsi_node_data_pdu_inorder_enabled = _flag("decod_isiSCSINodeDataPDUInorderEnabled", 32)
is_iscsi_node_data_seq_inorder_enabled = _flag("decod_isiSCSINodeDataSeqInorderEnabled", 32)
is_iscsi_node_bi_chap_auth_enabled = _flag("decod_isiSCSINodeBiChapAuthEnabled", 32)
is_slp_use_da = _flag("decod_isSLPUseDA", 8)
is_slp_sa_enabled = _flag("decod_isSLPSAEnabled", 8)
is_slp_auto_da_ip = _flag("decod_isSLPAutoDAIP", 8)
is_isns_enabled = _flag("decod_isISNSEnabled", 8)
is_isns_auto_ip = _flag("decod_isISNSAutoIP", 8)
is_isns_esi_enabled = _flag("decod_isISNSEsiEnabled", 8)
iscsi_node_status_text = _table("decod_getStringISCSINodeStatus", 32)
iscsi_port_digest_method_name = _table("decod_getStringISCSIPortDigestMethod", 8)
iscsi_session_state_name = _table("decod_getStringISCSISessionState", 32)
iscsi_session_device_type_name = _table("decod_getStringISCSISessionDeviceType", 32)
chap_flag_type_name = _table("decod_getStringChapFlagType", 32)


def iscsi_session_isid_text(isid: bytes) -> str:
    """The 6-byte session ISID as 12 lower-case hex digits."""
    text = room(raw.DECOD_ROOM_ISCSISESSIONISID)
    lib.decod_getStringISCSISessionISID(text, field_in("isid", isid, 6))
    return text_out(text.value)


def parse_chap_flag_type(text: TextIn) -> int:
    """"Local" (0) or "Peer" (1), ignoring case."""
    value = ctypes.c_uint32()
    check(lib.decod_getChapFlagType(text_in("text", text), ctypes.byref(value)), "decod_getChapFlagType")
    return value.value


# ---- enclosure, FRU, network ----
blower_status_text = _table("decod_getStringBlowerStatus", 8)
psu_status_text = _table("decod_getStringPsuStatus", 8)
battery_status_text = _table("decod_getStringBatteryStatus", 8)
fru_type_name = _table("decod_getStringFruType", 16)
port_link_status_text = _table("decod_getStringPortLinkStatus", 8)


def fan_status_text(fan_status: int, power_status: int) -> str:
    return text_out(
        lib.decod_getStringFanStatus(
            in_range("fan_status", fan_status, 8), in_range("power_status", power_status, 8)
        )
    )


def temperature_text(temperature: int) -> str:
    """Celsius and truncated Fahrenheit, e.g. "37C/98F"."""
    text = room(raw.DECOD_ROOM_TEMPERATURE)
    lib.decod_getStringTemperature(text, in_range("temperature", temperature, 8))
    return text_out(text.value)


def voltage_text(voltage: int) -> str:
    """A voltage byte as volts, e.g. "3.3V"."""
    text = room(raw.DECOD_ROOM_VOLTAGE)
    lib.decod_getStringVoltage(text, in_range("voltage", voltage, 8))
    return text_out(text.value)


def battery_date_text(battery_date: int) -> str:
    """A packed battery date as a calendar date."""
    text = room(raw.DECOD_ROOM_BATTERYDATE)
    lib.decod_getStringBatteryDate(text, in_range("battery_date", battery_date, 16))
    return text_out(text.value)
