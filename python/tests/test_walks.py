# SPDX-License-Identifier: MIT
"""The iterators built on the library's linear walks, against its counts and locates."""
from __future__ import annotations

import ctypes
import struct

import pytest
from conftest import SAMPLES, api_buffer, entries, fixed_records, noise
from test_records import Spy, c_array, c_count, offset_in

import decod
import decod.records
from decod._lib import lib

U8P = ctypes.POINTER(ctypes.c_uint8)


def locate(function: str, data: bytes, *args, sized: bool = True):
    """The buffer offset the library's locate gives, or None for a not-found code."""
    array = c_array(data)
    found = U8P()
    head = (array, len(data)) if sized else (array,)
    code = getattr(lib, function)(*head, *args, ctypes.byref(found))
    return offset_in(array, found) if code == 0 else None


def runs(values):
    """Number of runs of equal consecutive values."""
    return sum(1 for i, v in enumerate(values) if i == 0 or values[i - 1] != v)


CTRL_ENTRIES = [
    (5, 0, 10), (7, 0, 4), (5, 2, 30), (9, 2, 0), (5, 2, 2), (7, 1, 12), (5, 0, 6),
]


@pytest.mark.parametrize("data", [
    (SAMPLES / "ctrl-info.bin").read_bytes(),
    api_buffer(entries(CTRL_ENTRIES)),
    api_buffer(entries([])),
], ids=["sample", "built", "empty"])
def test_controller_entries_against_count_and_locate(data):
    found = list(decod.ctrl_info_entries(decod.Buffer(data)))
    non_empty = [e.controller for e in found if e.data_length != 0]
    assert runs(non_empty) == c_count("decod_getBufferCountCtrlInfo", data)
    first = {}
    for entry in found:
        first.setdefault((entry.key, entry.controller), entry.offset)
    for (key, ctrl), offset in first.items():
        assert locate("decod_locateBufferCtrlInfoPrecise", data, ctrl, key) == offset
    if data[64:]:
        assert found and found[0].offset == 64
        # Back to back but for the empty entries, which carry no index and are passed over.
        assert all(b.offset >= a.offset + 4 + a.data_length for a, b in zip(found, found[1:]))
        assert all(e.data_length != 0 for e in found)


def test_built_controller_entries_are_all_visited_in_order():
    data = api_buffer(entries(CTRL_ENTRIES))
    found = list(decod.ctrl_info_entries(decod.Buffer(data)))
    assert [(e.key, e.data_length) for e in found] == [(k, n) for k, _, n in CTRL_ENTRIES if n]
    assert [e.controller for e in found if e.data_length >= 2] == \
        [c for _, c, n in CTRL_ENTRIES if n >= 2]


def test_physical_drive_entries_end_within_the_payload():
    pages = [(0, 3, 84), (1, 3, 30), (0, 1, 84), (1, 1, 30), (0, 4, 84)]
    whole = api_buffer(entries(pages))
    for held in (len(whole), len(whole) - 1):  # the last entry cut by the payload end
        data = whole[:64] + whole[64:held]
        data = api_buffer(whole[64:held])
        found = list(decod.phydrv_info_entries(decod.Buffer(data)))
        assert runs([e.drive_id for e in found]) == c_count("decod_getBufferCountPhyDrvInfo", data)
        assert len(found) == (5 if held == len(whole) else 4)
        # The at-or-above locate finds the first entry of the page whose drive ID reaches each one.
        for entry in found:
            expected = next(e.offset for e in found
                            if e.page == entry.page and e.drive_id >= entry.drive_id)
            assert locate("decod_locateBufferPhyDrvInfo", data, entry.drive_id, entry.page) == expected


def test_physical_drive_configuration_texts():
    data = (SAMPLES / "pd-info.bin").read_bytes()
    array = c_array(data)
    page0 = [e for e in decod.phydrv_info_entries(decod.Buffer(data)) if e.page == 0]
    assert page0
    for entry in page0:
        text = ctypes.create_string_buffer(24)
        lib.decod_getStringPhyDrvConfigStatus(text, ctypes.cast(ctypes.addressof(array) + entry.offset, U8P))
        assert entry.config_status_text() == text.value.decode()
        assert entry.is_unconfigured() == (entry.configuration_word & 0xFF == 0)
    short = [e for e in decod.phydrv_info_entries(decod.Buffer(api_buffer(entries([(0, 2, 40)]))))]
    with pytest.raises(decod.FieldOutsideRecord):
        short[0].config_status_text()
    with pytest.raises(decod.FieldOutsideRecord):
        short[0].configuration_word


FIXED = [
    (decod.logdrv_info_records, 200, "decod_getBufferCountLogDrvInfo", "decod_locateBufferLogDrvInfo", "id"),
    (decod.logdrv_settings_records, 115, None, "decod_locateBufferLogDrvSettings", "id"),
    (decod.migration_progress_records, 144, "decod_getBufferCountMigrationProg",
     "decod_locateBufferMigrationProg", "id"),
    (decod.array_info_records, 186, None, "decod_locateBufferNextArrayInfo", "array_id"),
]


@pytest.mark.parametrize("iterate, size, count_fn, locate_fn, key", FIXED, ids=[f[0].__name__ for f in FIXED])
def test_fixed_records_every_one_in_buffer_order(iterate, size, count_fn, locate_fn, key):
    # Descending and repeated IDs: stepping an at-or-above locate would miss most of these.
    ids = [9, 4, 4, 12, 0, 7]
    for tail in (0, size - 1):  # a partial last record is no record
        data = api_buffer(fixed_records(ids, size) + noise(tail))
        found = list(iterate(decod.Buffer(data)))
        assert [r.offset for r in found] == [64 + size * i for i in range(len(ids))]
        assert [getattr(r, key) for r in found] == ids
        if count_fn:
            assert c_count(count_fn, data) == len(ids)
        # The library's at-or-above locate finds the first record whose ID reaches each one.
        for record in found:
            expected = next(r.offset for r in found if getattr(r, key) >= getattr(record, key))
            assert locate(locate_fn, data, getattr(record, key)) == expected


@pytest.mark.parametrize("kind, iterate, count_fn, locate_fn", [
    ("iscsi-node-info", decod.iscsi_node_info_records, "decod_getNodeInfoNumOfNode", "decod_locateNodeInfoData"),
    ("iscsi-lmm", decod.iscsi_lmm_entries, "decod_getNumOfLMMEntry", "decod_locateBufferLMMEntry"),
])
def test_variable_iscsi_records_are_the_index_locates(kind, iterate, count_fn, locate_fn):
    data = (SAMPLES / f"{kind}.bin").read_bytes()
    found = list(iterate(decod.Buffer(data)))
    assert len(found) == c_count(count_fn, data, sized=False) > 0
    assert [r.offset for r in found] == [locate(locate_fn, data, i, sized=False) for i in range(len(found))]
    assert all(b.offset == a.offset + a.length for a, b in zip(found, found[1:]))


@pytest.mark.parametrize("items", [[0, 3, 1], [2, 0]])
def test_node_info_records_on_built_buffers(items):
    records = bytearray()
    for m in items:
        record = bytearray(noise(296 + 16 * max(1, m)))
        struct.pack_into("<I", record, 288, m)
        records += record
    payload = struct.pack("<I", len(items)) + bytes(records)
    data = api_buffer(payload + noise(max(0, 316 - len(payload))))
    found = list(decod.iscsi_node_info_records(decod.Buffer(data)))
    assert [r.items for r in found] == items
    assert [r.offset for r in found] == [locate("decod_locateNodeInfoData", data, i, sized=False)
                                        for i in range(len(items))]


def test_walks_without_a_size_refuse_a_lying_buffer(monkeypatch):
    watcher = Spy(lib)
    monkeypatch.setattr(decod.records, "lib", watcher)
    for iterate in (decod.iscsi_node_info_records, decod.iscsi_lmm_entries):
        with pytest.raises(decod.RefusedError):
            list(iterate(decod.Buffer(api_buffer(noise(400), declared=100_000))))
    assert not [n for n in watcher.called if n.startswith("decod_")]


@pytest.mark.parametrize("iterate", [decod.ctrl_info_entries, decod.phydrv_info_entries,
                                     decod.logdrv_info_records, decod.migration_progress_records])
def test_walks_give_the_library_code_for_a_cut_buffer(iterate):
    data = api_buffer(fixed_records([1, 2], 200), declared=401)
    with pytest.raises(decod.InvalidBufferError) as failure:
        list(iterate(decod.Buffer(data)))
    assert failure.value.code == decod.Result.INVALID_BUFFER
    assert failure.value.function.startswith("decod_walk")


# ---- runs with a count but no locate by ID: the package runs the library's walk ----
COUNTED_RUNS = [
    (decod.rebuild_progress_records, 24, "DECOD_WALK_REBUILD_PROGRESS"),
    (decod.ldi_progress_records, 8, "DECOD_WALK_LDI_PROGRESS"),
    (decod.rc_progress_records, 8, "DECOD_WALK_RC_PROGRESS"),
    (decod.synch_progress_records, 8, "DECOD_WALK_SYNCH_PROGRESS"),
    (decod.events, 160, "DECOD_WALK_EVENT_INFO"),
]


@pytest.mark.parametrize("iterate, size, walk", COUNTED_RUNS, ids=[c[0].__name__ for c in COUNTED_RUNS])
def test_counted_runs_are_the_library_walks(iterate, size, walk, monkeypatch):
    data = api_buffer(noise(size * 6))
    kinds = []  # the walks the package asks the many-records walk for
    real = decod.records._walk_records
    monkeypatch.setattr(decod.records, "_walk_records",
                        lambda kind, *args: (kinds.append(kind.value), real(kind, *args))[1])
    found = list(iterate(decod.Buffer(data)))
    assert [(r.offset, r.index, r.length) for r in found] == [(64 + size * i, i, size) for i in range(6)]
    assert kinds == [getattr(decod.raw, walk)]
    # A cut last record: the count's code, at the call.
    with pytest.raises(decod.InvalidBufferError):
        iterate(decod.Buffer(api_buffer(noise(size * 2 + 1))))


def test_statistics_hand_out_the_whole_counted_records_and_end_where_the_library_does():
    size = 172
    # Four counted, three whole: the library's walk ends before the record that would cross the
    # payload end, with "no further record", and so does the iterator.
    payload = bytes([4]) + noise(7) + fixed_records([5, 1, 9], size, "<B") + noise(size - 1)
    records = decod.statistics_records(decod.Buffer(api_buffer(payload)), 2)
    assert [r.offset for r in records] == [72 + size * i for i in range(3)]
    # Fewer counted than present: only the counted ones.
    payload = bytes([2]) + noise(7) + fixed_records([5, 1, 9], size, "<B")
    found = list(decod.statistics_records(decod.Buffer(api_buffer(payload)), 2))
    assert [(r.offset, r.id) for r in found] == [(72, 5), (72 + size, 1)]


def test_missing_drives_are_the_library_walk():
    def missing(count: int, records: int, tail: int = 0) -> bytes:
        return api_buffer(noise(2) + struct.pack("<H", count) + noise(4) + noise(248 * records) + noise(tail))

    found = list(decod.missing_pds(decod.Buffer(missing(3, 4))))
    assert [(r.offset, r.index, r.length) for r in found] == [(72 + 248 * i, i, 248) for i in range(3)]
    # A count the payload cannot hold: the count function gives 0 for it, but the walk tells the
    # fault apart, and so does the iterator (it used to give no records).
    assert decod.missing_pd_count(decod.Buffer(missing(5, 2))) == 0
    with pytest.raises(decod.InvalidBufferError) as failure:
        list(decod.missing_pds(decod.Buffer(missing(5, 2))))
    assert failure.value.function == "decod_walkMissingPD"
    # A payload too short for any record, and a count of 0: none, without an error.
    assert list(decod.missing_pds(decod.Buffer(missing(1, 0, 247)))) == []
    assert list(decod.missing_pds(decod.Buffer(missing(0, 1)))) == []


def network_entry(kind: int, owner: int, count: int, ports, size: int) -> bytes:
    """A settings entry: kind, noise, owner index, count (kind 4; unread by kind 5), records."""
    return struct.pack("<H2sHH", kind, noise(2), owner, count) + fixed_records(ports, size)


NETWORK_LIST = network_entry(4, 1, 3, [9, 2, 9], 152)


@pytest.mark.parametrize("data, kind, owner, offsets, code", [
    (api_buffer(NETWORK_LIST), 4, 1, [72, 224, 376], None),
    (api_buffer(network_entry(5, 0, 0xFFFF, [7], 144)), 5, 0, [72], None),
    (api_buffer(network_entry(4, 1, 0, [], 152)), 4, 1, [], None),
    (api_buffer(NETWORK_LIST), 4, 0, [], decod.Result.NETWORK_PORT_NOT_FOUND),
    (api_buffer(NETWORK_LIST), 5, 1, [], decod.Result.NETWORK_PORT_NOT_FOUND),
    (api_buffer(NETWORK_LIST[:-1]), 4, 1, [], decod.Result.NETWORK_PORT_NOT_FOUND),
    (api_buffer(network_entry(4, 1, 4, [9, 2, 9], 152)), 4, 1, [], decod.Result.NETWORK_PORT_NOT_FOUND),
    (api_buffer(NETWORK_LIST, held=64 + len(NETWORK_LIST) - 1), 4, 1, [], decod.Result.INVALID_BUFFER),
], ids=["kind 4", "kind 5", "no records", "other owner", "other kind", "last record cut",
        "count past the payload", "buffer shorter than its header says"])
def test_network_settings_records_are_the_library_walk(data, kind, owner, offsets, code):
    records = decod.network_settings_records(decod.Buffer(data), kind, owner)
    if code is None:
        found = list(records)
        assert [r.offset for r in found] == offsets
        # Each port ID's first record is the one the locate hands back.
        for record in found:
            first = next(r for r in found if r.port_id == record.port_id)
            assert locate("decod_locateNetworkSettings", data, kind, owner, record.port_id) == first.offset
    else:
        with pytest.raises(decod.DecodError) as raised:
            list(records)
        assert raised.value.code == code
