# SPDX-License-Identifier: MIT
"""One failure rule for every family: an iterator yields the records the library's walk hands out,
then raises the code the walk stopped with, after the last good record; a walk that ends with "no
further record" ends quietly, and no records is never an error.

Each family's iterator is set against the library's own walk, stepped here through ctypes on the
same bytes: the sample, the sample with its payload cut (header and bytes together) at several
places, and an empty payload."""
from __future__ import annotations

import ctypes
import struct
from typing import Callable, List, NamedTuple, Optional, Sequence, Tuple

import pytest
from conftest import SAMPLES, api_buffer, noise

import decod
from decod._lib import lib

U8P = ctypes.POINTER(ctypes.c_uint8)
NOT_FOUND = int(decod.Result.NOT_FOUND)


class Family(NamedTuple):
    sample: str
    iterate: Callable[[decod.Buffer], object]
    walk: str                      # the library's walk, or the index locate
    sized: bool = True
    extra: bool = False
    selectors: Sequence[int] = ()
    count: Optional[str] = None    # index families: the count function (sizeless)
    first: int = 0


FAMILIES = [
    Family("ctrl-info", decod.ctrl_info_entries, "decod_walkCtrlInfo"),
    Family("pd-info", decod.phydrv_info_entries, "decod_walkPhyDrvInfo"),
    Family("ld-info", decod.logdrv_info_records, "decod_walkLogDrvInfo"),
    Family("ld-settings", decod.logdrv_settings_records, "decod_walkLogDrvSettings"),
    Family("da-config", decod.diskarray_configs, "decod_walkDiskArrayCfg", extra=True),
    Family("da-settings", decod.diskarray_settings_records, "decod_walkDiskArraySettings"),
    Family("array-info", decod.array_info_records, "decod_walkArrayInfo"),
    Family("spares", decod.spare_records, "decod_walkSpareInfo", extra=True),
    Family("rebuild-progress", decod.rebuild_progress_records, "decod_walkRebuildProgress"),
    Family("ldi-progress", decod.ldi_progress_records, "decod_walkLdiProgress"),
    Family("rc-progress", decod.rc_progress_records, "decod_walkRCProgress"),
    Family("synch-progress", decod.synch_progress_records, "decod_walkSynchProgress"),
    Family("migration-progress", decod.migration_progress_records, "decod_walkMigrationProg"),
    Family("stats", lambda b: decod.statistics_records(b, 3), "decod_walkStatistics", selectors=(3,)),
    Family("events", decod.events, "decod_walkEventInfo"),
    Family("iscsi-port-settings", decod.iscsi_port_settings, "decod_walkISCSIPortSettings", sized=False),
    Family("iscsi-port-data", decod.iscsi_port_data, "decod_walkISCSIPortData", sized=False),
    Family("iscsi-slp", decod.iscsi_slp_records, "decod_walkISCSISLPData", sized=False),
    Family("iscsi-isns", decod.iscsi_isns_records, "decod_walkISCSIISNSData", sized=False),
    Family("iscsi-node-info", decod.iscsi_node_info_records, "decod_walkNodeInfo", sized=False, extra=True),
    Family("iscsi-lmm", decod.iscsi_lmm_entries, "decod_walkLMMEntries", sized=False, extra=True),
    Family("missing-pd", decod.missing_pds, "decod_walkMissingPD", sized=False),
    Family("network", lambda b: decod.network_settings_records(b, 4, 0), "decod_walkNetworkSettings",
           selectors=(4, 0)),
    Family("transition", decod.transition_pds, "decod_locateDATransitionPD",
           count="decod_getDANumOfTransitionPD"),
    Family("iscsi-sessions", decod.iscsi_sessions, "decod_locateISCSISessionData",
           count="decod_getISCSINumOfSessions"),
    Family("iscsi-initiators", decod.iscsi_initiators, "decod_locateBufferInitiator",
           count="decod_getNumOfInitiator"),
    Family("iscsi-chap", decod.iscsi_chap_records, "decod_locateChapRecord",
           count="decod_getChapNumOfRecords", first=1),
]

Outcome = Tuple[List[int], int]  # record offsets, then the code the walk stopped with


def library_walk(family: Family, data: bytes) -> Outcome:
    array = (ctypes.c_uint8 * max(len(data), 1)).from_buffer_copy(data.ljust(1, b"\0"))
    base = ctypes.addressof(array)
    found = U8P()
    offsets: List[int] = []
    if family.count is not None:
        count = ctypes.c_uint32()
        code = getattr(lib, family.count)(array, ctypes.byref(count))
        if code != 0:
            return [], code
        for index in range(family.first, family.first + count.value):
            code = getattr(lib, family.walk)(array, index, ctypes.byref(found))
            if code != 0:
                return offsets, code
            offsets.append(ctypes.cast(found, ctypes.c_void_p).value - base)
        return offsets, NOT_FOUND
    extra = ctypes.c_uint32()
    args: list = [array] + ([len(data)] if family.sized else []) + list(family.selectors)
    args.append(ctypes.byref(found))
    if family.extra:
        args.append(ctypes.byref(extra))
    while True:
        code = getattr(lib, family.walk)(*args)
        if code != 0:
            return offsets, code
        offsets.append(ctypes.cast(found, ctypes.c_void_p).value - base)


def python_walk(family: Family, data: bytes) -> Outcome:
    offsets: List[int] = []
    try:
        for record in family.iterate(decod.Buffer(data)):  # type: ignore[attr-defined]
            offsets.append(record.offset)
    except decod.DecodError as failure:
        assert failure.code != NOT_FOUND, "a walk's normal end surfaced as an error"
        return offsets, int(failure.code)
    return offsets, NOT_FOUND


def cut(data: bytes, payload: int) -> bytes:
    """The buffer with its payload cut to ``payload`` bytes: the header says so, too."""
    head = bytearray(data[:64])
    struct.pack_into("<I", head, 36, payload)
    return bytes(head) + data[64:64 + payload]


def variants(data: bytes) -> List[Tuple[str, bytes]]:
    length = len(data) - 64
    places = sorted({length, length - 1, length - 7, length * 2 // 3, length // 2, 16, 8, 0})
    return [(f"payload {n}", cut(data, n)) for n in places if 0 <= n <= length]


@pytest.mark.parametrize("family", FAMILIES, ids=[f.sample for f in FAMILIES])
def test_each_iterator_yields_the_walk_then_raises_its_code(family):
    data = (SAMPLES / f"{family.sample}.bin").read_bytes()
    for name, buffer in variants(data):
        assert python_walk(family, buffer) == library_walk(family, buffer), (family.sample, name)


def test_every_family_ends_quietly_on_its_whole_sample():
    for family in FAMILIES:
        data = (SAMPLES / f"{family.sample}.bin").read_bytes()
        offsets, code = python_walk(family, data)
        assert code == NOT_FOUND and offsets, family.sample


def node_info(counts: List[int]) -> bytes:
    """A node info payload: u32 node count at payload 0, then records of 296 bytes and 16 per
    item (at least one), the item count a u32 at record offset 288."""
    out = bytearray(struct.pack("<I", len(counts)))
    for n, items in enumerate(counts):
        record = bytearray(noise(296 + 16 * max(1, items), seed=n))
        struct.pack_into("<I", record, 288, items)
        out += record
    return bytes(out)


def test_records_before_a_fault_are_yielded_then_the_fault_raised():
    # Three node records; the last claims more items than the payload holds. The first two are
    # good, the third runs past the payload: 0x406 after two records, not before them.
    payload = node_info([1, 2, 1])
    whole = api_buffer(payload)
    records = decod.iscsi_node_info_records(decod.Buffer(whole))
    assert [next(records).offset, next(records).offset] == [68, 68 + 312]
    last = next(records)
    assert last.offset == 68 + 312 + 328
    with pytest.raises(StopIteration):
        next(records)
    broken = bytearray(payload)
    struct.pack_into("<I", broken, 4 + 312 + 328 + 288, 40)
    records = decod.iscsi_node_info_records(decod.Buffer(api_buffer(bytes(broken))))
    assert [r.offset for r in (next(records), next(records))] == [68, 68 + 312]
    with pytest.raises(decod.InvalidBufferError) as failure:
        next(records)
    assert failure.value.code == decod.Result.INVALID_BUFFER


@pytest.mark.parametrize("family", [f for f in FAMILIES if f.count is not None],
                         ids=[f.sample for f in FAMILIES if f.count is not None])
def test_a_count_of_zero_is_no_records_not_an_error(family):
    data = bytearray((SAMPLES / f"{family.sample}.bin").read_bytes())
    # Find the count's place by the library: the first u8/u16/u32 at the head whose zeroing makes
    # the count 0 (the layouts differ; the library is the judge).
    for at in range(64, 64 + 16):
        trial = bytearray(data)
        trial[at] = 0
        trial[at + 1] = 0
        count = ctypes.c_uint32(0xDEAD)
        array = (ctypes.c_uint8 * len(trial)).from_buffer_copy(trial)
        if getattr(lib, family.count)(array, ctypes.byref(count)) == 0 and count.value == 0:
            assert python_walk(family, bytes(trial)) == ([], NOT_FOUND)
            return
    pytest.fail(f"no count field found for {family.sample}")
