# SPDX-License-Identifier: MIT
"""Every text writer, table text and parser of the package against the library's own results."""
from __future__ import annotations

import ctypes
import datetime
import re

import pytest

import decod
from decod._lib import lib


U8 = list(range(256))
U16 = list(range(0, 300)) + [0x7FFF, 0xFFFE, 0xFFFF]
U32 = [0, 1, 2, 3, 4, 5, 6, 7, 0x10, 0x50, 0xFF, 0x100, 0x10000, 0x00040000, 0x01000000,
       0x02000000, 0x03000000, 0x01000100, 0x00000200, 0x02010000, 0x01050000, 0x7FFFFFFF, 0xFFFFFFFF]

# Python name, C function, the codes to try.
TABLES = [
    ("op_status_text", "decod_getStringOpStatus", U16),
    ("feature_enable_text", "decod_getStringFeatureEnable", U8),
    ("feature_support_text", "decod_getStringFeatureSupport", U8),
    ("user_privilege_name", "decod_getStringUserPrivilege", U8),
    ("memory_type_name", "decod_getStringMemoryType", U8),
    ("flash_type_name", "decod_getStringFlashType", U8),
    ("nvram_type_name", "decod_getStringNvramType", U8),
    ("memory_ecc_type_name", "decod_getStringMemoryECCType", U8),
    ("master_mode_name", "decod_getStringMasterMode", U8),
    ("active_mode_name", "decod_getStringActiveMode", U8),
    ("ctrl_cmd_protocol_name", "decod_getStringCtrlCmdProtocol", U8),
    ("controller_debug_level_name", "decod_getStringControllerDebugLevel", U8),
    ("bga_rate_name", "decod_getStringBgaRate", U8),
    ("ctrl_coercion_method_name", "decod_getStringCtrlCoercionMethod", U8),
    ("raid_level_name", "decod_getStringRAIDLevel", U16),
    ("logdrv_write_policy_text", "decod_getStringLogDrvWritePolicy", U32),
    ("logdrv_read_policy_text", "decod_getStringLogDrvReadPolicy", U32),
    ("logdrv_cache_policy_text", "decod_getStringLogDrvCachePolicy", U32),
    ("logdrv_init_status_text", "decod_getStringLogDrvInitStatus", U32),
    ("logdrv_sync_status_text", "decod_getStringLogDrvSyncStatus", U32),
    ("pd_ultra_dma_mode_text", "decod_getStringPDUltraDMAMode", U8),
    ("pd_multi_dma_mode_text", "decod_getStringPDMultiDMAMode", U8),
    ("spare_type_name", "decod_getStringSpareType", U32),
    ("bga_state_name", "decod_getStringBGAState", U8),
    ("rebuild_type_name", "decod_getStringRebuildType", U8),
    ("iscsi_node_status_text", "decod_getStringISCSINodeStatus", U32),
    ("iscsi_port_digest_method_name", "decod_getStringISCSIPortDigestMethod", U8),
    ("iscsi_session_state_name", "decod_getStringISCSISessionState", U32),
    ("iscsi_session_device_type_name", "decod_getStringISCSISessionDeviceType", U32),
    ("chap_flag_type_name", "decod_getStringChapFlagType", U32),
    ("blower_status_text", "decod_getStringBlowerStatus", U8),
    ("psu_status_text", "decod_getStringPsuStatus", U8),
    ("battery_status_text", "decod_getStringBatteryStatus", U8),
    ("fru_type_name", "decod_getStringFruType", U16),
    ("port_link_status_text", "decod_getStringPortLinkStatus", U8),
]

FLAGS = [
    ("is_hybrid_raid_level", "decod_isHybridRAIDLevel", U16),
    ("is_logdrv_online", "decod_isLogDrvOnline", U32),
    ("is_logdrv_critical", "decod_isLogDrvCritical", U32),
    ("is_logdrv_offline", "decod_isLogDrvOffline", U32),
    ("is_logdrv_rebuilding", "decod_isLogDrvRebuilding", U32),
    ("is_logdrv_initializing", "decod_isLogDrvInitializing", U32),
    ("is_logdrv_initialized", "decod_isLogDrvInitialized", U32),
    ("is_logdrv_synchronized", "decod_isLogDrvSynchronized", U32),
    ("is_supported_stripe_size", "decod_isSupportedStripeSize", U32 + [16, 32, 64, 8192, 16384]),
    ("is_phydrv_unconfigured", "decod_isPhyDrvUnconfigured", U8),
    ("is_diskarray_mp_enabled", "decod_isDiskArrayMPEnabled", U32),
    ("is_diskarray_mp_running", "decod_isDiskArrayMPRunning", U32),
    ("is_spare_dedicated", "decod_isSpareDedicated", U32),
    ("is_spare_temporary", "decod_isSpareTemporary", U32),
    ("is_slp_use_da", "decod_isSLPUseDA", U8),
    ("is_slp_sa_enabled", "decod_isSLPSAEnabled", U8),
    ("is_slp_auto_da_ip", "decod_isSLPAutoDAIP", U8),
    ("is_isns_enabled", "decod_isISNSEnabled", U8),
    ("is_isns_auto_ip", "decod_isISNSAutoIP", U8),
    ("is_isns_esi_enabled", "decod_isISNSEsiEnabled", U8),
] + [
    (f"is_iscsi_{py}", f"decod_isiSCSI{c}", U32 + [1 << b for b in range(9)])
    for py, c in [
        ("node_enabled", "NodeEnabled"), ("node_immediate_data_enabled", "NodeImmediateDataEnabled"),
        ("port_marker_enabled", "PortMarkerEnabled"), ("node_initial_r2t_enabled", "NodeInitialR2TEnabled"),
        ("node_header_digest_enabled", "NodeHeaderDigestEnabled"),
        ("device_access_control_enabled", "DeviceAccessControlEnabled"),
        ("node_data_digest_enabled", "NodeDataDigestEnabled"),
        ("node_uni_chap_auth_enabled", "NodeUniChapAuthEnabled"),
        ("node_access_control_enabled", "NodeAccessControlEnabled"),
        ("node_data_pdu_inorder_enabled", "NodeDataPDUInorderEnabled"),
        ("node_data_seq_inorder_enabled", "NodeDataSeqInorderEnabled"),
        ("node_bi_chap_auth_enabled", "NodeBiChapAuthEnabled"),
    ]
]


@pytest.mark.parametrize("name, function, codes", TABLES, ids=[t[0] for t in TABLES])
def test_table_texts_are_the_library_tables(name, function, codes):
    python_text = getattr(decod, name)
    c_function = getattr(lib, function)
    for code in codes:
        assert python_text(code) == c_function(code).decode("latin-1"), code


@pytest.mark.parametrize("name, function, values", FLAGS, ids=[f[0] for f in FLAGS])
def test_bit_tests_are_the_library_tests(name, function, values):
    python_test = getattr(decod, name)
    c_function = getattr(lib, function)
    seen = set()
    for value in values:
        result = python_test(value)
        assert result is bool(c_function(value)), value
        seen.add(result)
    assert seen == {True, False}, "the sample values must reach both answers"


def test_constant_texts():
    assert decod.not_applicable_text() == "N/A"
    assert decod.not_supported_text() == "Not Supported"
    assert decod.ctrl_cache_line_size_text() == "Unknown"
    assert decod.subsys_interconnect_type_text() == "unsupported"
    assert decod.phydrv_type_text() == "SATA"


def c_write(function, room, *args):
    """The C writer's text in an oversized buffer, checking it stays within the room."""
    canary = 0xEE
    text = ctypes.create_string_buffer(bytes([canary]) * (room + 32))
    getattr(lib, function)(text, *args)
    raw = text.raw
    end = raw.index(b"\0")
    assert end < room, f"{function} wrote {end + 1} bytes, room is {room}"
    assert set(raw[room : room + 32]) == {canary}
    return raw[:end].decode("latin-1")


# Python writer, C writer, room, argument tuples (Python and C take the same values).
WRITERS = [
    (decod.size_text, "decod_getStringSize", 14,
     [(0,), (1023,), (1024,), (1536,), (107374182400,), (2**64 - 1,), (1099511627776 * 3 // 2,)]),
    (decod.fw_revision_text, "decod_getStringFwRevision", 17, [(1, 2, 3, 4), (255, 255, 255, 255)]),
    (decod.date_text, "decod_getStringDate", 22, [(1, 5, 2007), (13, 5, 2007), (255, 255, 65535)]),
    (decod.time_text, "decod_getStringTime", 22, [(0,), (86399,), (-1,), (2**62,), (-(2**63),)]),
    (decod.time_period_text, "decod_getStringTimePeriod", 25, [(0,), (59,), (3600,), (2**32 - 1,)]),
    (decod.logdrv_op_status_text, "decod_getStringLogDrvOpStatus", 9, [(v,) for v in U32]),
    (decod.logdrv_op_status_text_ex, "decod_getStringLogDrvOpStatusEx", 23, [(v,) for v in U32]),
    (decod.phydrv_op_status_text, "decod_getStringPhyDrvOpStatus", 11, [(v,) for v in U32]),
    (decod.phydrv_op_status_text_ex, "decod_getStringPhyDrvOpStatusEx", 46, [(v,) for v in U32]),
    (decod.phydrv_location_text, "decod_getStringPhyDrvLocation", 22,
     [(1, 2), (0xFFFF, 1), (65534, 65534)]),
    (decod.phydrv_protocol_version_text, "decod_getStringPhyDrvProtocolVersion", 13,
     [(1, 2), (0xFFFF, 0), (65534, 65534)]),
    (decod.supported_raid_levels_text, "decod_getStringSupportedRAIDLevels", 15,
     [(n,) for n in range(0, 12)]),
    (decod.event_time_stamp_text, "decod_getStringEventTimeStamp", 22, [(0,), (2**32 - 1,)]),
    (decod.temperature_text, "decod_getStringTemperature", 10, [(t,) for t in U8]),
    (decod.voltage_text, "decod_getStringVoltage", 7, [(v,) for v in U8]),
    (decod.battery_date_text, "decod_getStringBatteryDate", 19, [(d,) for d in U16]),
]


@pytest.mark.parametrize("writer, function, room, cases", WRITERS, ids=[w[1] for w in WRITERS])
def test_writers_give_the_library_text(writer, function, room, cases):
    for args in cases:
        assert writer(*args) == c_write(function, room, *args), args


def field(length, seed=3):
    return bytes((seed + 29 * i) % 256 for i in range(length))


FIELD_WRITERS = [
    (decod.cust_name_text, "decod_getStringCustName", 24),
    (decod.cust_model_text, "decod_getStringCustModel", 16),
    (decod.cust_part_no_text, "decod_getStringCustPartNo", 16),
    (decod.cust_serial_no_text, "decod_getStringCustSerialNo", 16),
    (decod.cust_rev_text, "decod_getStringCustRev", 8),
    (decod.wwn_text, "decod_getStringWWN", 8),
    (decod.mac_address_text, "decod_getStringMACAddress", 6),
    (decod.logdrv_serial_no_text, "decod_getStringLogDrvSerialNo", 20),
    (decod.iscsi_session_isid_text, "decod_getStringISCSISessionISID", 6),
]


@pytest.mark.parametrize("writer, function, width", FIELD_WRITERS, ids=[w[1] for w in FIELD_WRITERS])
def test_field_writers_read_exactly_their_width(writer, function, width):
    rooms = {8: 20, 6: 18, 20: 61}
    room = rooms.get(width, width + 1) if function != "decod_getStringISCSISessionISID" else 13
    for value in (b"  " + field(width - 2), field(width), b" " * width):
        c_field = (ctypes.c_uint8 * width).from_buffer_copy(value)
        assert writer(value) == c_write(function, room, c_field)
    with pytest.raises(ValueError):
        writer(field(width - 1))  # the library would read past the bytes given


def test_fru_field_takes_its_width_from_the_field():
    for value in (b"   abc  ", b"", b"x" * 40):
        c_field = (ctypes.c_uint8 * max(1, len(value))).from_buffer_copy(value or b"\0")
        assert decod.fru_field_text(value) == c_write("decod_getStringSATAFRUInfo", len(value) + 1,
                                                      c_field, len(value))


def test_ip_address_text_and_its_failures():
    assert decod.ip_address_text(bytes([10, 0, 255, 1])) == "10.0.255.1"
    with pytest.raises(decod.NotSupportedError) as not_supported:
        decod.ip_address_text(bytes(16), 6)
    assert not_supported.value.code == decod.Result.NOT_SUPPORTED
    with pytest.raises(decod.DecodError) as invalid:
        decod.ip_address_text(bytes(4), 5)
    assert invalid.value.code == decod.Result.INVALID_TYPE


@pytest.mark.parametrize("copy, function, limit", [
    (decod.logdrv_user_name_text, "decod_getStringLogDrvUserName", 32),
    (decod.phydrv_model_text, "decod_getStringPhyDrvModel", 22),
    (decod.phydrv_serial_no_text, "decod_getStringPhyDrvSerialNo", 24),
    (decod.phydrv_firmware_rev_text, "decod_getStringPhyDrvFirmwareRev", 10),
])
def test_bounded_copies_report_a_cut(copy, function, limit):
    for length in (0, limit - 1, limit, limit + 1, 3 * limit):
        source = bytes(65 + i % 26 for i in range(length))
        text = ctypes.create_string_buffer(limit + 1)
        copied = getattr(lib, function)(text, source)
        result = copy(source)
        assert result == text.value.decode()
        assert result.cut is (copied < 0) is (length > limit)


# Parser, C function, out type, texts that parse, texts that fail.
PARSERS_U8 = [
    (decod.parse_controller_debug_level, "decod_getControllerDebugLevel", ["off", "bogus", ""]),
    (decod.parse_bga_rate, "decod_getBgaRate", ["Low", "MEDIUM", "high", "none"]),
    (decod.parse_ctrl_coercion_method, "decod_getCtrlCoercionMethod", ["GBTruncate", "grprounding", "x"]),
    (decod.parse_pd_transfer_mode, "decod_getPDTransferMode",
     ["UDMA0", "udma5", "MDMA2", "UDMA6", "MDMA3", ""]),
]


@pytest.mark.parametrize("parse, function, texts", PARSERS_U8, ids=[p[1] for p in PARSERS_U8])
def test_keyword_parsers_give_the_library_code_or_its_error(parse, function, texts):
    for text in texts:
        out = ctypes.c_uint8(0xAB)
        code = getattr(lib, function)(text.encode(), ctypes.byref(out))
        if code == 0:
            assert parse(text) == out.value
        else:
            with pytest.raises(decod.DecodError) as failure:
                parse(text)
            assert failure.value.code == code
            assert failure.value.function == function


def test_other_parsers_against_the_library():
    for text in ["0", "5", "1E", "jbod_int", "10", "50", "RAID5", " 5", ""]:
        out = ctypes.c_uint16()
        code = lib.decod_getRAIDLevel(text.encode(), ctypes.byref(out))
        if code == 0:
            assert decod.parse_raid_level(text) == out.value
        else:
            with pytest.raises(decod.InvalidParamError):
                decod.parse_raid_level(text)
    for text in ["Local", "peer", "x"]:
        out = ctypes.c_uint32()
        code = lib.decod_getChapFlagType(text.encode(), ctypes.byref(out))
        assert (decod.parse_chap_flag_type(text) == out.value) if code == 0 else True
    for text in ["100GB", "1.50TB", "512B", "1.5B", "GB", "", "12345678901B", "-1KB", "x.5MB"]:
        out = ctypes.c_uint64()
        code = lib.decod_getSize(text.encode(), ctypes.byref(out))
        if code == 0:
            assert decod.parse_size_lenient(text) == out.value
        else:
            with pytest.raises(decod.DecodError) as failure:
                decod.parse_size_lenient(text)
            assert failure.value.code == code


def test_policy_parsers_update_the_word_given():
    for start in (0, 0b111, 0xFFFFFFFF):
        for text in ["WriteThru", "WriteBack", "writeback", "bogus"]:
            word = ctypes.c_uint32(start)
            code = lib.decod_getLogDrvWritePolicy(text.encode(), ctypes.byref(word))
            if code == 0:
                assert decod.parse_logdrv_write_policy(text, start) == word.value
            else:
                with pytest.raises(decod.ParseError):
                    decod.parse_logdrv_write_policy(text, start)
        for text in ["NoCache", "ReadCache", "ReadAhead", "bogus"]:
            word = ctypes.c_uint32(start)
            code = lib.decod_getLogDrvReadPolicy(text.encode(), ctypes.byref(word))
            if code == 0:
                assert decod.parse_logdrv_read_policy(text, start) == word.value
            else:
                with pytest.raises(decod.ParseError):
                    decod.parse_logdrv_read_policy(text, start)


def test_text_parsers_leave_the_callers_text_alone():
    texts = {decod.parse_time_lenient: bytearray(b"10:20:30"),
             decod.parse_date_lenient: bytearray(b"2007/1/5"),
             decod.parse_ip_address_lenient: bytearray(b"10.1.2.3"),
             decod.parse_date: bytearray(b"2007/1/5"), decod.parse_time: bytearray(b"10:20:30")}
    for parse, text in texts.items():
        before = bytes(text)
        parse(bytes(text))
        parse(text)  # a bytearray too: the library writes zero bytes into its own copy
        assert text == before


def test_lenient_date_time_and_address_readers_are_the_library_ones():
    for text in ["10:20:30", "23:59:59", "24:00:00", "1:2", "a:b:c", "10:20:61"]:
        h, m, s = ctypes.c_int32(), ctypes.c_int32(), ctypes.c_int32()
        code = lib.decod_retrieveTime(ctypes.create_string_buffer(text.encode()), ctypes.byref(h),
                                      ctypes.byref(m), ctypes.byref(s))
        if code == 0:
            assert decod.parse_time_lenient(text) == (h.value, m.value, s.value)
        else:
            with pytest.raises(decod.ParseError):
                decod.parse_time_lenient(text)
    for text in ["2007/1/5", "1999/12/31", "2007/13/1", "2007/0/1", "x/1/1", "2007/1"]:
        y, mo, d = ctypes.c_int32(), ctypes.c_int32(), ctypes.c_int32()
        code = lib.decod_retrieveDate(ctypes.create_string_buffer(text.encode()), ctypes.byref(y),
                                      ctypes.byref(mo), ctypes.byref(d))
        if code == 0:
            assert decod.parse_date_lenient(text) == (y.value, mo.value, d.value)
        else:
            with pytest.raises(decod.ParseError):
                decod.parse_date_lenient(text)
    for text in ["10.0.0.1", "300.1.2.3", "1.2.3", "a.b.c.d", "1.2.3.4.5"]:
        address = (ctypes.c_uint8 * 4)()
        code = lib.decod_retrieveIPAddress(ctypes.create_string_buffer(text.encode()), 4, address)
        if code == 0:
            assert decod.parse_ip_address_lenient(text) == bytes(address)
        else:
            with pytest.raises(decod.ParseError):
                decod.parse_ip_address_lenient(text)
    with pytest.raises(decod.NotSupportedError):
        decod.parse_ip_address_lenient("1.2.3.4", 6)


@pytest.mark.parametrize("parse, text, expected", [
    (decod.parse_date, "2007/1/5", datetime.date(2007, 1, 5)),
    (decod.parse_date, "2008/02/29", datetime.date(2008, 2, 29)),   # a leap year
    (decod.parse_date, "2000/2/29", datetime.date(2000, 2, 29)),    # divisible by 400
    (decod.parse_date, "0001/12/31", datetime.date(1, 12, 31)),
    (decod.parse_time, "0:0:0", datetime.time(0, 0, 0)),
    (decod.parse_time, "23:59:59", datetime.time(23, 59, 59)),
    (decod.parse_ip_address, "255.0.10.1", bytes([255, 0, 10, 1])),
])
def test_strict_readers_give_python_values(parse, text, expected):
    assert parse(text) == expected
    assert type(parse(text)) is type(expected)


@pytest.mark.parametrize("parse, text, fault, at, message", [
    # The lenient reader takes this as year 1, May 20.
    (decod.parse_date, "1/5/2007", "TOO_FEW_DIGITS", 0, "too few digits '1' at 0"),
    (decod.parse_date, "2007/2/30", "OUT_OF_RANGE", 7, "out of range '30' at 7"),
    (decod.parse_date, "1900/2/29", "OUT_OF_RANGE", 7, "out of range '29' at 7"),  # not a leap year
    (decod.parse_date, "2007/4/31", "OUT_OF_RANGE", 7, "out of range '31' at 7"),
    (decod.parse_date, "2007/13/1", "OUT_OF_RANGE", 5, "out of range '13' at 5"),
    (decod.parse_date, "2007-1-1", "NO_SEPARATOR", 4, "no separator '-' at 4"),
    (decod.parse_date, "2007/1/5x", "TRAILING", 8, "trailing characters 'x' at 8"),
    (decod.parse_time, "24:00:00", "OUT_OF_RANGE", 0, "out of range '24' at 0"),
    (decod.parse_time, "10:20:60", "OUT_OF_RANGE", 6, "out of range '60' at 6"),  # no leap second
    (decod.parse_time, " 1:2:3", "NO_NUMBER", 0, "no number ' ' at 0"),
    (decod.parse_ip_address, "1.2.3.256", "OUT_OF_RANGE", 6, "out of range '256' at 6"),
    (decod.parse_ip_address, "1.2.3", "NO_SEPARATOR", 5, "no separator at 5"),
    (decod.parse_ip_address, "1.2.3.4.5", "TRAILING", 7, "trailing characters '.5' at 7"),
])
def test_strict_readers_name_the_fault(parse, text, fault, at, message):
    with pytest.raises(decod.TextFaultError) as failure:
        parse(text)
    error = failure.value
    assert isinstance(error, decod.ParseError) and isinstance(error, ValueError)
    assert (error.fault_name, error.at) == (fault, at)
    assert error.fault == getattr(decod.raw, "DECOD_TEXT_FAULT_" + fault)
    assert str(error).startswith(f"{text!r}: {message} (")


def test_lenient_parts_convert_to_python_values():
    assert decod.parse_date_lenient("2007/1/5").to_date() == datetime.date(2007, 1, 5)
    assert decod.parse_time_lenient("10:20:30").to_time() == datetime.time(10, 20, 30)
    # What the strict reader refuses, the lenient one reads as far as it can.
    assert decod.parse_date_lenient("1/5/2007") == (1 - 1900, 4, 20)
    assert decod.parse_ip_address_lenient("300.1.2.3") == bytes([44, 1, 2, 3])
    with pytest.raises(ValueError):
        decod.parse_time_lenient("10:20:60").to_time()


def test_hex_groups_and_comparison():
    assert decod.binary_from_hex("0A0B0C0D") == bytes([0x0D, 0x0C, 0x0B, 0x0A])
    assert decod.binary_from_hex("ABC") == bytes([0xBC, 0x0A])
    assert decod.binary_from_hex("") == b""
    assert decod.binary_from_hex("123456789") == bytes([0x78, 0x56, 0x34, 0x12, 0x09])
    with pytest.raises(decod.InvalidParamError):
        decod.binary_from_hex("12G4")
    for a, b in [("abc", "ABC"), ("abc", "abd"), ("abcd", "ABC"), ("", ""), ("\x80", "A")]:
        assert decod.compare_no_case(a.encode("latin-1"), b.encode("latin-1")) == \
            lib.decod_stringCompareNoCase(a.encode("latin-1"), b.encode("latin-1"))


def test_op_status_slots_and_raid_support_against_the_library():
    for status in U32:
        for python_slots, function in ((decod.logdrv_op_status, "decod_getLogDrvOpStatus"),
                                       (decod.phydrv_op_status, "decod_getPhyDrvOpStatus")):
            op, count = (ctypes.c_uint16 * 3)(), ctypes.c_uint32()
            getattr(lib, function)(status, op, ctypes.byref(count))
            assert python_slots(status) == tuple(op[: count.value])
    for drives in range(0, 20):
        levels, count = (ctypes.c_uint16 * 6)(), ctypes.c_uint32()
        lib.decod_getSupportedRAIDLevels(drives, levels, ctypes.byref(count))
        assert decod.supported_raid_levels(drives) == list(levels[: count.value])
        for level in decod.supported_raid_levels(drives):
            assert decod.is_supported_raid_level(level, drives)


def test_capacity_arithmetic_against_the_library():
    cases = [(10**12, 4, 5, 1, 1 << 20), (10**12, 4, 0x10, 2, 1 << 20), (5 * 10**11, 3, 1, 1, 0),
             (2**40, 8, 0x50, 2, 4096), (1, 1, 0, 1, 1)]
    for size, drives, level, axles, unit in cases:
        assert decod.partition_size_to_log_size(size, drives, level, axles, unit) == \
            lib.decod_convertPartitionSizeToLogSize(size, drives, level, axles, unit)
        assert decod.phy_size_to_log_size(size, drives, level, axles, unit) == \
            lib.decod_convertPhySizeToLogSize(size, drives, level, axles, unit)
        assert decod.log_size_to_partition_size_no_rounding(size, drives, level, axles) == \
            lib.decod_logSizeToPartitionSizeNoRounding(size, drives, level, axles)
        assert decod.log_size_to_partition_size(size, drives, level, axles, unit) == \
            lib.decod_convertLogSizeToPartitionSize(size, drives, level, axles, unit)
        assert decod.log_size_to_phy_size(size, drives, level, axles, unit) == \
            lib.decod_convertLogSizeToPhySize(size, drives, level, axles, unit)
    for drives in (0, 1, 2, 3, 4, 8, 256, 257):
        level, axles = ctypes.c_uint8(), ctypes.c_uint16()
        code = lib.decod_getAutoRaidLevelAndAxle(drives, ctypes.byref(level), ctypes.byref(axles))
        if code == 0:
            assert decod.auto_raid_level_and_axle(drives) == (level.value, axles.value)
        else:
            with pytest.raises(decod.DecodError) as failure:
                decod.auto_raid_level_and_axle(drives)
            assert failure.value.code == decod.Result.INVALID_DRIVE_COUNT
        for raid in (0, 1, 5, 0x10, 0x50):
            out = ctypes.c_uint16()
            code = lib.decod_getAutoAxle(drives, raid, ctypes.byref(out))
            if code == 0:
                assert decod.auto_axle(drives, raid) == out.value
            for axle_count in (0, 1, 2, 3):
                assert decod.is_valid_axle(raid, axle_count, min(drives, 0xFFFF)) is \
                    bool(lib.decod_isValidAxle(raid, axle_count, min(drives, 0xFFFF)))


def test_validators_raise_the_library_code():
    decod.validate_bga_rate(1)
    decod.validate_bga_rate(100)
    for rate in (0, 101):
        with pytest.raises(decod.ParseError) as failure:
            decod.validate_bga_rate(rate)
        assert failure.value.code == decod.Result.INVALID_BGA_RATE
    for location in (1, 2, 4):
        decod.validate_event_location(location)
    with pytest.raises(decod.DecodError) as failure:
        decod.validate_event_location(3)
    assert failure.value.code == 0x00020001


@pytest.mark.parametrize("call", [
    lambda: decod.spare_type_name(1 << 32),
    lambda: decod.user_privilege_name(256),
    lambda: decod.raid_level_name(0x10005),
    lambda: decod.size_text(-1),
    lambda: decod.time_text(2**63),
    lambda: decod.date_text(1, 1, 70000),
])
def test_values_the_c_type_cannot_hold_are_refused_not_cut(call):
    with pytest.raises(OverflowError):
        call()


def test_texts_with_a_zero_byte_are_refused():
    with pytest.raises(ValueError):
        decod.parse_size("100GB\0junk")
    with pytest.raises(ValueError):
        decod.phydrv_model_text(b"ab\0cd")


def test_fan_status_takes_both_codes():
    for fan in U8:
        for power in (0, 1, 2, 3, 0xFF):
            assert decod.fan_status_text(fan, power) == \
                lib.decod_getStringFanStatus(fan, power).decode("latin-1"), (fan, power)


@pytest.mark.parametrize(
    "text, fault, at",
    [
        ("-5GB", "NEGATIVE", 0),
        ("big", "NO_NUMBER", 0),
        ("1.GB", "NO_DECIMALS", 2),
        ("1.234GB", "TOO_MANY_DECIMALS", 4),
        ("16777216TB", "TOO_LARGE", 0),
        ("18446744073709551616", "TOO_LARGE", 0),
        ("1.5", "BYTE_DECIMALS", 1),
        ("100XB", "UNKNOWN_UNIT", 3),
        ("100GiBs", "TRAILING", 6),
    ],
)
def test_parse_size_strict_names_the_fault(text: str, fault: str, at: int) -> None:
    with pytest.raises(decod.SizeTextError) as failure:
        decod.parse_size_strict(text)
    error = failure.value
    assert isinstance(error, decod.ParseError)
    assert error.code == decod.Result.INVALID_SIZE
    assert (error.fault_name, error.at) == (fault, at)
    assert error.fault == getattr(decod.raw, "DECOD_SIZE_FAULT_" + fault)
    assert str(error).startswith(repr(text) + ": ") and f" at {at} (" in str(error)


@pytest.mark.parametrize("text, message", [
    ("12GBs", "'12GBs': trailing characters 's' at 4"),
    ("100XB", "'100XB': an unknown unit 'XB' at 3"),
    ("1.234GB", "'1.234GB': more than two decimals '4GB' at 4"),
    ("-5GB", "'-5GB': a minus sign at 0"),
    ("1.GB", "'1.GB': no digit after the point at 2"),
    ("GB", "'GB': no number at 0"),
    ("1.5", "'1.5': decimals of a byte count '.5' at 1"),
    ("99999999999999999999", "'99999999999999999999': a size past 2^64 - 1 bytes at 0"),
])
def test_size_faults_are_named_in_the_message(text: str, message: str) -> None:
    with pytest.raises(decod.SizeTextError, match=f"^{re.escape(message)} \\(decod_parseSizeStrict"):
        decod.parse_size(text)


def test_parse_size_is_strict_and_the_lenient_reader_keeps_its_name() -> None:
    # The lenient reader stops where it likes: "100GiB" is 100 and "-1GB" wraps.
    assert decod.parse_size_lenient("100GiB") == 100
    assert decod.parse_size_lenient("-1GB") == (1 << 64) - (1 << 30)
    assert decod.parse_size("100GiB") == 100 << 30
    with pytest.raises(decod.SizeTextError):
        decod.parse_size("-1GB")
    assert decod.parse_size_strict is decod.parse_size


def test_parse_size_strict_takes_every_spelling_in_full() -> None:
    assert decod.parse_size_strict("100GiB") == decod.parse_size_strict("100GB") == 100 << 30
    assert decod.parse_size_strict("1.5TiB") == 1536 << 30  # one decimal is tenths
    assert decod.parse_size_strict(b"4096") == decod.parse_size_strict("4096B") == 4096
    assert decod.parse_size_strict("18446744073709551615") == (1 << 64) - 1
    with pytest.raises(ValueError):
        decod.parse_size_strict("1GB\0junk")  # a zero byte would end the text early
