# SPDX-License-Identifier: MIT
"""The record iterators against the library's counts and locates, on the samples and on built
buffers; cut and lying buffers; records that outlive their Buffer or stray into another one."""
from __future__ import annotations

import ctypes
import gc
import struct
from typing import Optional

import pytest
from conftest import SAMPLES, api_buffer, entries, fixed_records, noise

import decod
import decod.records
from decod._lib import lib

U8P = ctypes.POINTER(ctypes.c_uint8)


def sample(kind: str) -> decod.Buffer:
    return decod.Buffer.from_file(SAMPLES / f"{kind}.bin")


def c_array(data: bytes):
    return (ctypes.c_uint8 * len(data)).from_buffer_copy(data)


def c_count(function: str, data: bytes, sized: bool = True) -> int:
    count = ctypes.c_uint32(0xDEAD)
    array = c_array(data)
    args = (array, len(data)) if sized else (array,)
    assert getattr(lib, function)(*args, ctypes.byref(count)) == 0
    return count.value


def offset_in(array, pointer) -> int:
    return ctypes.cast(pointer, ctypes.c_void_p).value - ctypes.addressof(array)


class Spy:
    """Stands in for the library in decod.records and notes every function asked for."""

    def __init__(self, real):
        self.real, self.called = real, []

    def __getattr__(self, name):
        self.called.append(name)
        return getattr(self.real, name)


@pytest.fixture
def spy(monkeypatch):
    watcher = Spy(lib)
    monkeypatch.setattr(decod.records, "lib", watcher)
    return watcher


# ---- the samples: every family the library counts ----
COUNTED = [
    ("da-config", decod.diskarray_configs, "decod_getBufferCountDiskArrayCfg", True),
    ("spares", decod.spare_records, "decod_getBufferCountSpareInfo", True),
    ("events", decod.events, "decod_getBufferCountEventInfo", True),
    ("rebuild-progress", decod.rebuild_progress_records, "decod_getBufferCountRebuildProgress", True),
    ("ldi-progress", decod.ldi_progress_records, "decod_getBufferCountLdiProgress", True),
    ("rc-progress", decod.rc_progress_records, "decod_getBufferCountRCProgress", True),
    ("synch-progress", decod.synch_progress_records, "decod_getBufferCountSynchProgress", True),
    ("transition", decod.transition_pds, "decod_getDANumOfTransitionPD", False),
    ("iscsi-sessions", decod.iscsi_sessions, "decod_getISCSINumOfSessions", False),
    ("iscsi-initiators", decod.iscsi_initiators, "decod_getNumOfInitiator", False),
    ("iscsi-chap", decod.iscsi_chap_records, "decod_getChapNumOfRecords", False),
    ("iscsi-port-settings", decod.iscsi_port_settings, "decod_getISCSINumOfPortSettings", False),
    ("iscsi-port-data", decod.iscsi_port_data, "decod_getISCSINumOfPorts", False),
    ("iscsi-port-data", decod.iscsi_tcpip_data, "decod_getISCSINumOfTcpIpPorts", False),
    ("iscsi-port-data", decod.iscsi_tcpip_settings, "decod_getISCSINumOfTcpIpSettings", False),
    ("iscsi-slp", decod.iscsi_slp_records, "decod_getISCSINumOfSLPPort", False),
    ("iscsi-isns", decod.iscsi_isns_records, "decod_getISCSINumOfISNSPort", False),
]


@pytest.mark.parametrize("kind, iterate, count_function, sized", COUNTED,
                         ids=[f"{c[0]}:{c[1].__name__}" for c in COUNTED])
def test_iterators_yield_as_many_records_as_the_library_counts(kind, iterate, count_function, sized):
    data = (SAMPLES / f"{kind}.bin").read_bytes()
    records = list(iterate(decod.Buffer(data)))
    assert len(records) == c_count(count_function, data, sized) > 0
    offsets = [r.offset for r in records]
    assert offsets == sorted(set(offsets)), "records in buffer order, none twice"
    for record in records:
        assert 64 <= record.offset and record.offset + record.length <= len(data)
        assert bytes(record.data) == data[record.offset : record.offset + record.length]


def test_disk_array_configs_follow_the_library_next_locate():
    data = (SAMPLES / "da-config.bin").read_bytes()
    array = c_array(data)
    found, length, previous, expected = U8P(), ctypes.c_uint32(), 0, []
    while lib.decod_locateBufferNextDiskArrayCfg(array, len(data), previous, ctypes.byref(found),
                                                 ctypes.byref(length)) == 0:
        previous = offset_in(array, found)
        expected.append((previous, length.value))
    buffer = decod.Buffer(data)
    assert [(c.offset, c.length) for c in decod.diskarray_configs(buffer)] == expected


def test_disk_array_operations_are_the_library_results():
    data = (SAMPLES / "da-config.bin").read_bytes()
    array = c_array(data)
    for config in decod.diskarray_configs(decod.Buffer(data)):
        record = ctypes.cast(ctypes.addressof(array) + config.offset, U8P)
        size = ctypes.c_uint64()
        assert lib.decod_getDiskArrayPhysicalSize(record, ctypes.byref(size)) == 0
        assert config.physical_size() == size.value
        assert lib.decod_getDiskArrayAvailableSize(record, config.length, ctypes.byref(size)) == 0
        assert config.available_size() == size.value
        table = (ctypes.c_uint8 * 520)()
        assert lib.decod_getDiskArrayFreeFragments(record, config.length, table) == 0
        fragments = config.fragments()
        assert fragments.data == bytes(table)
        assert len(fragments.fragments()) == struct.unpack_from("<I", table)[0]
        if len(fragments):
            first = fragments.fragments()
            fragments.remove(0)
            assert fragments.fragments() == first[1:]
        drives = list(config.phydrv_entries())
        assert len(drives) == config.drive_count
        for drive in drives:
            free = ctypes.c_uint64()
            assert lib.decod_getDiskArrayPhyDrvFreeSize(record, config.length, drive.id,
                                                        ctypes.byref(free)) == 0
            assert config.phydrv_free_size(drive.id) == free.value
            assert drive.configurable_size * 512 >= free.value
        logical = list(config.logdrv_records())
        assert len(logical) == config.logical_drive_count
        for ld in logical:
            assert config.logdrv(ld.id).offset == ld.offset
            assert [a.index for a in ld.axles()] == list(range(ld.axle_count))
        with pytest.raises(decod.NotFoundError):
            config.logdrv(0xFFFF)
        text = ctypes.create_string_buffer(35)
        lib.decod_getStringDiskArrayOpStatusEx(text, record, 0)
        assert config.status_text_ex() == text.value.decode()


def test_spares_serving_an_array_are_the_library_choice():
    data = (SAMPLES / "spares.bin").read_bytes()
    array = c_array(data)
    buffer = decod.Buffer(data)
    for array_id in (0, 1, 2, 7):
        found, length, previous, expected = U8P(), ctypes.c_uint32(), 0, []
        while lib.decod_locateBufferNextSpareInfoOfArray(array, len(data), previous, array_id,
                                                         ctypes.byref(found), ctypes.byref(length)) == 0:
            previous = offset_in(array, found)
            expected.append(previous)
        assert [s.offset for s in decod.spare_records(buffer, array_id)] == expected


def test_event_device_texts_are_the_library_texts():
    data = (SAMPLES / "events.bin").read_bytes()
    array = c_array(data)
    for event in decod.events(decod.Buffer(data)):
        assert event.offset == 64 + 160 * event.index
        text = ctypes.create_string_buffer(13)
        lib.decod_getStringEventDeviceId(text, ctypes.cast(ctypes.addressof(array) + event.offset, U8P))
        assert event.device_text() == text.value.decode()
        assert event.event_class == struct.unpack_from("<H", data, event.offset + 14)[0]


def test_statistics_records_are_the_library_locates():
    data = (SAMPLES / "stats.bin").read_bytes()
    records = list(decod.statistics_records(decod.Buffer(data), 3))
    assert len(records) == data[64]
    array = c_array(data)
    for record in records:
        found = U8P()
        assert lib.decod_locateBufferStatistics(array, len(data), record.id, 3,
                                                ctypes.byref(found)) == 0
        expected = next(r.offset for r in records if r.id >= record.id)
        assert offset_in(array, found) == expected


def test_statistics_records_below_an_earlier_identifier_are_visited():
    for stats_type, size in ((2, 172), (3, 176), (4, 124), (5, 156)):
        ids = [9, 7, 200, 0]
        payload = bytes([len(ids)]) + noise(7) + fixed_records(ids, size, "<B")
        buffer = decod.Buffer(api_buffer(payload))
        records = list(decod.statistics_records(buffer, stats_type))
        assert [(r.offset, r.id) for r in records] == \
            [(72 + size * i, n) for i, n in enumerate(ids)]
    with pytest.raises(decod.InvalidParamError):
        decod.statistics_records(decod.Buffer(api_buffer(bytes([1]) + noise(40))), 1)
    with pytest.raises(decod.InvalidParamError):
        decod.statistics_records(decod.Buffer(api_buffer(bytes([1]) + noise(40))), 6)
    assert list(decod.statistics_records(decod.Buffer(api_buffer(bytes([0]) + noise(7))), 1)) == []


def test_disk_array_settings_walk_reaches_every_record():
    def settings(array_id: int, slots: int) -> bytes:
        record = bytearray(noise(108 + 4 * max(1, slots), seed=array_id))
        struct.pack_into("<H", record, 0, array_id)
        struct.pack_into("<H", record, 46, slots)
        return bytes(record)

    data = api_buffer(settings(5, 0) + settings(2, 3) + settings(7, 1))
    records = list(decod.diskarray_settings_records(decod.Buffer(data)))
    assert [(r.offset, r.array_id) for r in records] == [(64, 5), (176, 2), (296, 7)]
    # The at-or-above locate cannot reach the second record from ID 0: the first one is found.
    found = U8P()
    array = c_array(data)
    assert lib.decod_locateBufferDiskArraySettings(array, len(data), 2, ctypes.byref(found)) == 0
    assert offset_in(array, found) == 64


def test_single_record_kinds():
    assert decod.fru_info(sample("fru")).offset == 64
    stats = decod.iscsi_port_stats(sample("iscsi-port-stats"))
    assert stats is not None and stats.covers(stats.bound) and not stats.covers(stats.bound + 1)
    session = decod.iscsi_session_stats(sample("iscsi-session-stats"))
    assert session is not None and session.covers(0)
    settings = list(decod.iscsi_node_info_settings(sample("iscsi-node-settings")))
    assert [s.offset for s in settings] == [80 + 332 * i for i in range(len(settings))]
    enclosure = decod.Enclosure(sample("enclosure"), 2, 2, 4, 3, 2)
    data = (SAMPLES / "enclosure.bin").read_bytes()
    counts = (ctypes.c_uint8 * 9)(2, 2, 4, 0, 3, 0, 0, 0, 2)
    assert enclosure.fan_speed(1) == lib.decod_getEnclFanSpeed(counts, 1, c_array(data))
    assert enclosure.voltage(1) == data[81]
    with pytest.raises(IndexError):
        enclosure.fan_status(2)


# ---- generated buffers ----
def test_progress_and_event_runs_on_built_buffers():
    for payload_records, size, iterate in [(5, 24, decod.rebuild_progress_records),
                                           (3, 8, decod.ldi_progress_records),
                                           (0, 160, decod.events), (4, 160, decod.events)]:
        buffer = decod.Buffer(api_buffer(noise(size * payload_records)))
        assert [r.offset for r in iterate(buffer)] == [64 + size * i for i in range(payload_records)]
    # Not a whole number of records: the library's code, as an exception.
    with pytest.raises(decod.InvalidBufferError) as failure:
        list(decod.events(decod.Buffer(api_buffer(noise(161)))))
    assert failure.value.code == decod.Result.INVALID_BUFFER
    assert failure.value.function == "decod_getBufferCountEventInfo"


def spare(kind: int, arrays) -> bytes:
    list_bytes = struct.pack(f"<{len(arrays)}I", *arrays) if kind == 2 and arrays else \
        (b"" if kind == 2 else b"\x11\x22\x33\x44")
    if kind == 2 and not arrays:
        list_bytes = b"\x55" * 4
    head = bytearray(noise(52))
    head[40] = kind
    struct.pack_into("<I", head, 48, len(arrays))
    return bytes(head) + list_bytes + noise(76)


def test_spare_records_on_a_built_buffer():
    payload = spare(3, [9, 9, 9]) + spare(2, [4, 5, 6]) + spare(2, [])
    buffer = decod.Buffer(api_buffer(payload))
    spares = list(decod.spare_records(buffer))
    assert [(s.offset, s.length) for s in spares] == [(64, 132), (196, 140), (336, 132)]
    assert [s.array_ids() for s in spares] == [[], [4, 5, 6], []]
    assert [s.offset for s in decod.spare_records(buffer, 5)] == [64, 196]
    # A record cut by the payload end is not complete, so the walk ends before it.
    cut = decod.Buffer(api_buffer(payload[:-1]))
    assert len(list(decod.spare_records(cut))) == 2 == decod.spare_count(cut)


# ---- cut and lying buffers ----
@pytest.mark.parametrize("iterate", [decod.diskarray_configs, decod.spare_records, decod.events,
                                     decod.rebuild_progress_records])
def test_a_header_claiming_more_than_is_held_gets_the_library_code(iterate):
    data = api_buffer(noise(480), declared=480 + 1)
    with pytest.raises(decod.InvalidBufferError):
        list(iterate(decod.Buffer(data)))
    with pytest.raises(decod.InvalidBufferError):
        list(iterate(decod.Buffer(data[:40])))


SIZELESS = [decod.transition_pds, decod.iscsi_sessions, decod.iscsi_initiators,
            decod.iscsi_chap_records, decod.iscsi_port_settings, decod.iscsi_port_data,
            decod.iscsi_slp_records, decod.iscsi_isns_records, decod.iscsi_node_info_settings,
            decod.missing_pds, decod.fru_info, decod.iscsi_port_stats, decod.iscsi_session_stats]


@pytest.mark.parametrize("call", SIZELESS, ids=[f.__name__ for f in SIZELESS])
def test_functions_without_a_size_are_not_called_on_a_lying_buffer(call, spy):
    """These functions trust the payload length: the package refuses before any C call."""
    for data in (api_buffer(noise(2000), declared=4000), api_buffer(b"")[:63], b""):
        with pytest.raises(decod.RefusedError) as refused:
            result = call(decod.Buffer(data))
            list(result) if hasattr(result, "__next__") else result
        assert refused.value.code == decod.Result.INVALID_BUFFER
        assert [name for name in spy.called if name.startswith("decod_")] == []


def test_a_count_that_runs_past_the_payload_is_refused(spy):
    # Statistics: the locate trusts the count byte; the walk stops at the payload end.
    payload = bytearray(noise(8 + 176 * 2))
    payload[0] = 5
    assert len(list(decod.statistics_records(decod.Buffer(api_buffer(bytes(payload))), 3))) == 2
    assert "decod_locateBufferStatistics" not in spy.called
    # iSCSI port settings: 4 records claimed, room for 2; the walk itself says so.
    payload = bytearray(noise(8 + 16 * 2))
    struct.pack_into("<H", payload, 4, 4)
    with pytest.raises(decod.InvalidBufferError) as failure:
        list(decod.iscsi_port_settings(decod.Buffer(api_buffer(bytes(payload)))))
    assert failure.value.function == "decod_walkISCSIPortSettings"


def test_enclosure_counts_beyond_the_payload_are_refused(spy):
    data = (SAMPLES / "enclosure.bin").read_bytes()
    with pytest.raises(decod.RefusedError):
        decod.Enclosure(decod.Buffer(data), 200, 2, 4, 3, 2)
    assert not [name for name in spy.called if name.startswith("decod_getEncl")]


# ---- records and their buffers ----
def test_records_keep_their_buffer_alive():
    def first_spare():
        return next(decod.spare_records(decod.Buffer((SAMPLES / "spares.bin").read_bytes())))

    record = first_spare()
    gc.collect()
    scratch = [bytearray(noise(4096)) for _ in range(50)]
    assert record.spare_type in (2, 3)
    assert record.type_name() == decod.spare_type_name(record.spare_type)
    assert bytes(record.data) == (SAMPLES / "spares.bin").read_bytes()[record.offset:][:record.length]
    del scratch


def test_a_record_of_another_buffer_is_refused_before_any_call(spy):
    spares_a = decod.Buffer((SAMPLES / "spares.bin").read_bytes())
    spares_b = decod.Buffer(api_buffer(spare(3, [])))
    first_a = next(decod.spare_records(spares_a))
    last_a = list(decod.spare_records(spares_a))[-1]
    spy.called.clear()
    for after in (first_a, last_a):
        with pytest.raises(ValueError, match="another buffer"):
            decod.next_spare(spares_b, after)
        with pytest.raises(ValueError, match="another buffer"):
            decod.next_spare(spares_b, after, array_id=0)
    configs_a = sample("da-config")
    config = next(decod.diskarray_configs(configs_a))
    spy.called.clear()
    with pytest.raises(ValueError, match="another buffer"):
        decod.next_diskarray_config(sample("da-config"), config)
    with pytest.raises(TypeError):
        decod.next_spare(spares_b, "not a record")  # type: ignore[arg-type]
    assert [name for name in spy.called if name.startswith("decod_")] == []
    # The same buffer is accepted.
    assert decod.next_spare(spares_a, first_a) is not None


def test_records_are_not_made_by_callers():
    with pytest.raises(TypeError):
        decod.Spare()
    with pytest.raises(TypeError):
        decod.DiskArrayConfig()


def test_buffer_is_a_private_copy():
    data = bytearray((SAMPLES / "spares.bin").read_bytes())
    buffer = decod.Buffer(data)
    data[64 + 40] = 0x77
    assert next(decod.spare_records(buffer)).spare_type != 0x77
    with pytest.raises(TypeError):
        buffer.data[0] = 1  # type: ignore[index]
    assert buffer.payload_length == len(data) - 64
    assert decod.Buffer(b"").payload_length is None


def _pd_entries_with_known_bodies() -> bytes:
    """A page 0 entry of drive 7 (92 payload bytes) and its page 1 entry (30 bytes), with the
    page 0 fields set at their entry offsets: array ID 0x0102 at 6, sequence number 0x0304 at
    24, configuration word 0x0A0B0C0D at 84."""
    page0 = bytearray(entries([(0, 7, 92)]))
    struct.pack_into("<H", page0, 6, 0x0102)
    struct.pack_into("<H", page0, 24, 0x0304)
    struct.pack_into("<I", page0, 84, 0x0A0B0C0D)
    page1 = bytearray(entries([(1, 7, 30)]))
    struct.pack_into("<H", page1, 6, 0x0506)
    struct.pack_into("<H", page1, 24, 0x0708)
    return api_buffer(bytes(page0 + page1))


@pytest.mark.parametrize("first", [None, "configuration_word", "sequence_number", "array_id"])
def test_entry_body_fields_read_the_same_in_any_order(first: Optional[str]) -> None:
    # The iterator stores an entry's head; its body is stored on the first read of one of its
    # fields. Whatever is read first, every field has the value at its offset.
    page0, page1 = decod.phydrv_info_entries(decod.Buffer(_pd_entries_with_known_bodies()))
    if first is not None:
        getattr(page0, first)
        if first != "configuration_word":
            getattr(page1, first)
    assert (page0.page, page0.data_length, page0.drive_id, page0.length) == (0, 92, 7, 96)
    assert (page0.array_id, page0.sequence_number, page0.configuration_word) == (0x0102, 0x0304, 0x0A0B0C0D)
    assert (page1.page, page1.data_length, page1.drive_id, page1.length) == (1, 30, 7, 34)
    # 34 bytes reach the fields at 6 and 24, not the configuration word at 84.
    assert (page1.array_id, page1.sequence_number) == (0x0506, 0x0708)
    with pytest.raises(decod.FieldOutsideRecord, match="configuration_word"):
        page1.configuration_word
    assert list(page1.fields()) == ["page", "data_length", "drive_id", "array_id", "sequence_number"]
    assert page0.fields()["configuration_word"] == 0x0A0B0C0D
    assert "drive_id=7" in repr(page1)
    with pytest.raises(AttributeError, match="no attribute 'drive_idd'"):
        page0.drive_idd  # type: ignore[attr-defined]
