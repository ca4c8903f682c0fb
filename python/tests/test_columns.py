# SPDX-License-Identifier: MIT
"""decod.columns: the same values as the records, as array.array or numpy arrays, for records
back to back and for entries of varying length."""
from __future__ import annotations

import array
import struct

import numpy
import pytest
from conftest import SAMPLES, api_buffer, entries, noise

import decod

KINDS = [
    ("events", decod.events),
    ("pd-info", decod.phydrv_info_entries),
    ("ctrl-info", decod.ctrl_info_entries),
    ("ld-info", decod.logdrv_info_records),
    ("ld-settings", decod.logdrv_settings_records),
    ("array-info", decod.array_info_records),
    ("migration-progress", decod.migration_progress_records),
    ("iscsi-port-settings", decod.iscsi_port_settings),
    ("iscsi-port-data", decod.iscsi_port_data),
    ("iscsi-slp", decod.iscsi_slp_records),
    ("iscsi-isns", decod.iscsi_isns_records),
    ("missing-pd", decod.missing_pds),
]


@pytest.mark.parametrize("as_numpy", [False, True], ids=["array", "numpy"])
@pytest.mark.parametrize("kind, iterate", KINDS, ids=[k for k, _ in KINDS])
def test_columns_are_the_records_fields(kind, iterate, as_numpy):
    buffer = decod.Buffer.from_file(SAMPLES / f"{kind}.bin")
    records = list(iterate(buffer))
    got = decod.columns(buffer, kind, numpy=as_numpy)
    column_type = numpy.ndarray if as_numpy else array.array
    assert all(isinstance(values, column_type) for values in got.values())
    assert list(got["offset"]) == [r.offset for r in records]
    assert list(got["length"]) == [r.length for r in records]
    names = [name for name in got if name not in ("offset", "length")]
    shortest = min(r.length for r in records)
    # Every field of the layout that the shortest record reaches, in offset order.
    assert names == [f.name for f in type(records[0])._fields if f.at + f.width <= shortest]
    for name in names:
        assert [int(v) for v in got[name]] == [getattr(r, name) for r in records], name


def test_statistics_columns_take_the_type():
    buffer = decod.Buffer.from_file(SAMPLES / "stats.bin")
    got = decod.columns(buffer, "stats", argument=3, numpy=False)
    assert list(got["id"]) == [r.id for r in decod.statistics_records(buffer, 3)]
    with pytest.raises(ValueError):
        decod.columns(buffer, "stats", argument=1)


def test_entry_columns_give_the_fields_every_entry_reaches():
    # Drive entries: a page 0 entry of 92 payload bytes, then a page 1 entry of 2: the array ID
    # (offset 6) is not in the second, so it is left out unless asked for, and asked for it is
    # refused, naming the entry.
    data = api_buffer(entries([(0, 4, 92), (1, 4, 2), (0, 5, 92)]))
    buffer = decod.Buffer(data)
    for as_numpy in (False, True):
        got = decod.columns(buffer, "pd-info", numpy=as_numpy)
        assert {n: list(map(int, v)) for n, v in got.items()} == {
            "offset": [64, 160, 166], "length": [96, 6, 96], "page": [0, 1, 0],
            "data_length": [92, 2, 92], "drive_id": [4, 4, 5]}
        with pytest.raises(decod.FieldOutsideRecord, match="6 bytes of the record at offset 160"):
            decod.columns(buffer, "pd-info", fields=["array_id"], numpy=as_numpy)
    whole = decod.Buffer(api_buffer(entries([(0, 4, 92), (0, 5, 92)])))
    assert len(decod.columns(whole, "pd-info", fields=["array_id"])["array_id"]) == 2


def test_records_back_to_back_and_apart_give_the_same_columns():
    # Logical drive records back to back, then the same IDs read through the generic path: the
    # first columns come from strided slices, which a field one byte off would get wrong.
    ids = [0x0102, 0x0304, 0xFFFE, 7]
    out = bytearray()
    for n, ld in enumerate(ids):
        record = bytearray(noise(200, seed=n))
        struct.pack_into("<H", record, 0, ld)
        out += record
    buffer = decod.Buffer(api_buffer(bytes(out)))
    assert list(decod.columns(buffer, "ld-info", numpy=False)["id"]) == ids
    assert decod.columns(buffer, "ld-info", numpy=True)["id"].tolist() == ids


def test_columns_follow_the_failure_rule():
    # No records: empty columns. A walk that fails: its code (a cut buffer is the library's).
    empty = decod.columns(decod.Buffer(api_buffer(b"")), "events", numpy=False)
    assert [len(v) for v in empty.values()] == [0, 0, 0, 0, 0]
    with pytest.raises(decod.InvalidBufferError):
        decod.columns(decod.Buffer(api_buffer(noise(160 * 2), held=64 + 170)), "events")
    with pytest.raises(ValueError, match="no columns for kind"):
        decod.columns(decod.Buffer(b""), "da-config")
    with pytest.raises(AttributeError):
        decod.columns(decod.Buffer(b""), "events", fields=["event_cod"])
