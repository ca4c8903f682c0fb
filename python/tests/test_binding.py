# SPDX-License-Identifier: MIT
"""The package as a Python library: the raw layer callable, any buffer object taken, sizes the
library's 32-bit parameters cannot hold, texts reachable, records that show themselves, and
fields that the type checker knows."""
from __future__ import annotations

import array
import ctypes
import gc
import inspect
import mmap
import struct
import subprocess
import sys

import pytest
from conftest import PYTHON, SAMPLES, api_buffer, fixed_records, noise

import decod


def test_raw_functions_are_callable_with_their_prototypes():
    capacity = ctypes.c_uint64()
    assert decod.raw.decod_getSize(b"100GB", ctypes.byref(capacity)) == 0
    assert capacity.value == 100 << 30
    # The prototype is set: a text where a pointer of u64 stands is refused by ctypes itself.
    with pytest.raises(ctypes.ArgumentError):
        decod.raw.decod_getSize(b"100GB", b"12345678")
    assert decod.raw.decod_getResultName(0x0406) == b"DECOD_E_INVALID_BUFFER"
    with pytest.raises(AttributeError):
        decod.raw.decod_noSuchFunction  # noqa: B018


LD_RECORDS = api_buffer(fixed_records([4, 9, 2], 200))


def ld_ids(data: object) -> list:
    return [r.id for r in decod.logdrv_info_records(decod.Buffer(data))]


def test_any_buffer_object_is_taken_and_a_strided_one_is_copied_in_order():
    assert ld_ids(LD_RECORDS) == [4, 9, 2]
    assert ld_ids(bytearray(LD_RECORDS)) == [4, 9, 2]
    assert ld_ids(array.array("B", LD_RECORDS)) == [4, 9, 2]
    # Items wider than a byte: the bytes as they lie in memory.
    assert ld_ids(memoryview(LD_RECORDS).cast("H")) == [4, 9, 2]
    # Every second byte of a doubled buffer is the buffer again: a strided view, not contiguous.
    doubled = bytes(b for byte in LD_RECORDS for b in (byte, 0xEE))
    strided = memoryview(doubled)[::2]
    assert not strided.c_contiguous
    buffer = decod.Buffer(strided)
    assert bytes(buffer.data) == LD_RECORDS and len(buffer) == len(LD_RECORDS)
    assert ld_ids(strided) == [4, 9, 2]
    with pytest.raises(TypeError):
        decod.Buffer("not bytes")  # type: ignore[arg-type]


def _memory_available() -> int:
    with open("/proc/meminfo") as meminfo:
        for line in meminfo:
            if line.startswith("MemAvailable:"):
                return int(line.split()[1]) * 1024
    return 0


@pytest.mark.skipif(_memory_available() < 12 << 30, reason="needs 2 x 4 GiB of free memory")
def test_a_buffer_of_two_to_the_32_bytes_is_not_called_short():
    size = 1 << 32
    # An anonymous map reads as zeros without taking memory; only the Buffer's copy does.
    with mmap.mmap(-1, size) as big:
        big[:len(LD_RECORDS)] = LD_RECORDS
        buffer = decod.Buffer(big)
        # ctypes used to cut the size to 0, and the walk answered "short buffer".
        assert buffer.size == size and buffer.c_size == size - 1
        assert [r.id for r in decod.logdrv_info_records(buffer)] == [4, 9, 2]
        assert decod.logdrv_info_count(buffer) == 3
        del buffer
        gc.collect()
        # A payload that ends at byte 2^32 lies beyond what a 32-bit size can tell the library.
        big[36:40] = struct.pack("<I", size - 64)
        buffer = decod.Buffer(big)
        with pytest.raises(decod.RefusedError, match="32-bit size reaches 4294967295 of the 4294967296"):
            decod.logdrv_info_count(buffer)
        del buffer
        gc.collect()


@pytest.mark.parametrize("state, name", [
    (0, "failed"), (1, "online"), (8, "rebuilding"), (2, "failed"), (4, "failed"), (0xFF, "failed"),
])
def test_member_states_are_named_by_the_library(state, name):
    assert decod.member_state_name(state) == name
    assert decod.member_state_name(decod.parse_member_state(name)) == name


def test_member_state_of_the_sample_array_drives():
    drives = [d for a in decod.diskarray_configs(decod.Buffer.from_file(SAMPLES / "da-config.bin"))
              for d in a.phydrv_entries()]
    # The sample's third member is being rebuilt (state word 0x08000000).
    assert [(d.id, d.member_state, d.member_state_text) for d in drives] == \
        [(0, 1, "online"), (1, 1, "online"), (2, 8, "rebuilding"), (3, 1, "online")]
    with pytest.raises(decod.ParseError):
        decod.parse_member_state("offline")


def test_result_names_and_texts_are_reachable():
    assert decod.result_name(0x0406) == "DECOD_E_INVALID_BUFFER"
    assert decod.result_name(0) == "DECOD_OK"
    for code in decod.Result:
        assert decod.result_name(code).endswith(code.name)
        assert decod.result_text(code)


def test_repr_shows_kind_id_and_main_fields():
    event = bytearray(noise(160))
    struct.pack_into("<H", event, 6, 3)
    struct.pack_into("<HH", event, 12, 7, 15)
    first = next(decod.events(decod.Buffer(api_buffer(bytes(event)))))
    text = repr(first)
    assert text.startswith("<Event index=0 at 64, 160 bytes")
    for part in ("event_code=7", "event_class=15", "device_number=3"):
        assert part in text
    ld = next(decod.logdrv_info_records(decod.Buffer(LD_RECORDS)))
    assert repr(ld).startswith("<LogDrvInfo id=4 at 64, 200 bytes")


def test_event_fields_are_read_where_the_layout_puts_them():
    # device number u16 at 6, event code u16 at 12, event class u16 at 14: neighbours differ
    # so that a field read one byte or one field off gives another value.
    out = bytearray()
    for device, code, cls in ((0x0102, 0x0304, 0x0506), (0x0A0B, 0x0C0D, 0x0E0F)):
        record = bytearray(noise(160, seed=device & 0xFF))
        struct.pack_into("<H", record, 6, device)
        struct.pack_into("<HH", record, 12, code, cls)
        out += record
    events = list(decod.events(decod.Buffer(api_buffer(bytes(out)))))
    assert [(e.index, e.device_number, e.event_code, e.event_class) for e in events] == \
        [(0, 0x0102, 0x0304, 0x0506), (1, 0x0A0B, 0x0C0D, 0x0E0F)]


def test_the_sample_events_read_as_the_inspector_shows_them():
    events = decod.events(decod.Buffer.from_file(SAMPLES / "events.bin"))
    # samples/events.json, first three events (class, code, device number).
    assert [(e.event_class, e.event_code, e.device_number) for e in events][:3] == \
        [(16, 1, 2), (15, 6, 1), (15, 7, 0)]


def test_mypy_rejects_a_misspelt_field(tmp_path):
    script = tmp_path / "fields.py"
    script.write_text(
        "import decod\n\n\n"
        "def good(drive: decod.PhyDrvInfoEntry, event: decod.Event) -> int:\n"
        "    return drive.drive_id + event.event_code + event.index\n\n\n"
        "def bad(drive: decod.PhyDrvInfoEntry) -> int:\n"
        "    return drive.drive_idd\n"
    )
    result = subprocess.run(
        [sys.executable, "-m", "mypy", "--strict", "--cache-dir", str(tmp_path / "cache"), str(script)],
        capture_output=True, text=True, env={"MYPYPATH": str(PYTHON), "PATH": "/usr/bin:/bin"},
    )
    errors = [line for line in result.stdout.splitlines() if ": error:" in line]
    assert errors and all("fields.py:9:" in line for line in errors), result.stdout
    assert any('has no attribute "drive_idd"' in line for line in errors), result.stdout


@pytest.mark.parametrize("sample, iterate, old, new", [
    ("ctrl-info", decod.ctrl_info_entries, "ctrl_index", "controller"),
    ("da-config", decod.diskarray_configs, "logdrv_count", "logical_drive_count"),
    ("da-config", decod.diskarray_configs, "phydrv_count", "drive_count"),
    ("spares", decod.spare_records, "array_count", "array_id_count"),
    ("migration-progress", decod.migration_progress_records, "identifier", "id"),
    ("stats", lambda b: decod.statistics_records(b, 3), "identifier", "id"),
    ("iscsi-node-info", decod.iscsi_node_info_records, "item_count", "items"),
    ("iscsi-lmm", decod.iscsi_lmm_entries, "item_count", "items"),
    ("da-config", lambda b: [d for a in decod.diskarray_configs(b) for d in a.phydrv_entries()],
     "drive_id", "id"),
    ("da-config", lambda b: [d for a in decod.diskarray_configs(b) for d in a.phydrv_entries()],
     "physical_capacity", "physical_size"),
    ("da-config", lambda b: [d for a in decod.diskarray_configs(b) for d in a.phydrv_entries()],
     "configurable_capacity", "configurable_size"),
    ("da-config", lambda b: [ld for a in decod.diskarray_configs(b) for ld in a.logdrv_records()],
     "logdrv_id", "id"),
    ("da-config", lambda b: [x for a in decod.diskarray_configs(b) for ld in a.logdrv_records()
                             for x in ld.axles()], "axle_index", "index"),
    ("da-config", lambda b: [x for a in decod.diskarray_configs(b) for ld in a.logdrv_records()
                             for x in ld.axles()], "drive_count", "drive_entries"),
])
def test_the_1_1_field_names_are_deprecated_aliases(sample, iterate, old, new):
    records = list(iterate(decod.Buffer.from_file(SAMPLES / f"{sample}.bin")))
    assert records
    for record in records:
        with pytest.warns(DeprecationWarning, match=f"{old} is deprecated: use {new}"):
            value = getattr(record, old)
        assert value == getattr(record, new)


def test_field_docs_give_meaning_offset_and_unit():
    # The slot of a layout field carries its docstring (help() and inspect.getdoc show it).
    doc = inspect.getdoc(decod.ArrayPhyDrv.physical_size)
    assert "u64 at offset 28" in doc and "in sectors" in doc
    assert "u16 at offset 12" in inspect.getdoc(decod.Event.event_code)


def test_record_sizes_are_the_headers():
    # The package takes record sizes from the header's constants (through the catalogue).
    assert decod.LogDrvInfo.SIZE == decod.raw.DECOD_LOGDRV_INFO_RECORD_SIZE == 200
    assert decod.ArrayInfo.SIZE == decod.raw.DECOD_ARRAY_INFO_RECORD_SIZE
    assert decod.Event.SIZE == decod.raw.DECOD_EVENT_RECORD_SIZE


def test_mypy_strict_passes_the_readme_script(tmp_path):
    # The README's example is the package's example for users: it type-checks strictly.
    from test_readme import readme_script

    script = tmp_path / "show.py"
    script.write_text(readme_script())
    result = subprocess.run(
        [sys.executable, "-m", "mypy", "--strict", "--cache-dir", str(tmp_path / "cache"), str(script)],
        capture_output=True, text=True, env={"MYPYPATH": str(PYTHON), "PATH": "/usr/bin:/bin"},
    )
    assert result.returncode == 0, result.stdout


def test_a_bytes_buffer_is_its_own_memory_and_others_are_copied():
    data = bytes(LD_RECORDS)
    shared = decod.Buffer(data)
    # No copy for an immutable bytes object: the library reads its memory, kept alive.
    assert shared.address == ctypes.cast(ctypes.c_char_p(data), ctypes.c_void_p).value
    del data
    gc.collect()
    assert [r.id for r in decod.logdrv_info_records(shared)] == [4, 9, 2]
    # A bytearray can change after the call: the buffer is a copy, and keeps the bytes given.
    changing = bytearray(LD_RECORDS)
    copied = decod.Buffer(changing)
    changing[64] = 0x77
    assert [r.id for r in decod.logdrv_info_records(copied)] == [4, 9, 2]
    assert copied.data.readonly and shared.data.readonly


def test_read_fields_of_bytes_characters_and_arrays():
    # The views the catalogue's non-integer fields get, on a record of 12 bytes at offset 64.
    from decod._buffer import BytesField, CharsField, IntArrayField, Record

    class Sample(Record):
        __slots__ = ()
        words = IntArrayField(0, 2, 3, 4, "three u16 four bytes apart")
        chars = CharsField(8, 2)
        raw = BytesField(10, 2)

    payload = bytes([1, 0, 0xAA, 0xAA, 2, 0, 0xBB, 0xBB, 0x51, 0x58, 0xFE, 0xFF])
    buffer = decod.Buffer(api_buffer(payload))
    whole = Sample._make(buffer, 64, 12)
    assert (whole.words, whole.chars, whole.raw) == ((1, 2, 0x5851), "QX", b"\xfe\xff")
    cut = Sample._make(buffer, 64, 10)  # the last word ends at 10, the bytes at 12
    assert (cut.words, cut.chars) == ((1, 2, 0x5851), "QX")
    with pytest.raises(decod.FieldOutsideRecord):
        cut.raw  # noqa: B018
    with pytest.raises(decod.FieldOutsideRecord):
        Sample._make(buffer, 64, 9).words  # noqa: B018
