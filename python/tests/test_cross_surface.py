# SPDX-License-Identifier: MIT
"""Every field the Python package reads equals what decod-dump's JSON document says, wherever
the two use the same name: for every sample of samples/MANIFEST and for random variants of each
that decod-dump still decodes (exit 0). A JSON object with an "offset" is a record at that buffer
offset; the Python records at the same offset are compared with it member by member.

The comparison is generic (one name per field on every surface): the members compared are those
the Python record has as an attribute, so a field read at the wrong offset, or named otherwise,
shows here. The C++ side, tests/cpp/field_dump.cpp (decod_field_dump), prints every plain field
of every record through decod.hpp's views; its records, fields and faults are compared with the
package's on the same buffers (for the kinds it has a range for). decod-dump and the field dump
are the release build's (DECOD_DUMP, DECOD_FIELD_DUMP name others)."""
from __future__ import annotations

import json
import os
import random
import subprocess
import warnings
import zlib
from pathlib import Path
from typing import Any, Dict, Iterator, List, Tuple

import pytest
from conftest import ROOT, SAMPLES

import decod

DUMP = Path(os.environ.get("DECOD_DUMP", ROOT / "build" / "release" / "tools" / "decod-dump"))
# The C++ side: every plain field of every record through decod.hpp's record views.
FIELD_DUMP = Path(os.environ.get("DECOD_FIELD_DUMP",
                                 ROOT / "build" / "release" / "tests" / "decod_field_dump"))


def manifest() -> List[Tuple[str, List[str]]]:
    rows = []
    for line in (SAMPLES / "MANIFEST").read_text().splitlines():
        if line.startswith("#") or not line.strip():
            continue
        kind, _, options = line.partition("\t")
        rows.append((kind, options.split()))
    return rows


def option(options: List[str], name: str) -> str:
    return options[options.index(name) + 1]


def python_records(kind: str, options: List[str], buffer: decod.Buffer, doc: Dict[str, Any]) -> Iterator[Any]:
    """Every record the package gives for a kind's buffer (the inner records too)."""
    simple = {
        "ctrl-info": decod.ctrl_info_entries, "ld-info": decod.logdrv_info_records,
        "ld-settings": decod.logdrv_settings_records, "pd-info": decod.phydrv_info_entries,
        "da-settings": decod.diskarray_settings_records, "array-info": decod.array_info_records,
        "transition": decod.transition_pds, "spares": decod.spare_records,
        "rebuild-progress": decod.rebuild_progress_records, "ldi-progress": decod.ldi_progress_records,
        "rc-progress": decod.rc_progress_records, "synch-progress": decod.synch_progress_records,
        "migration-progress": decod.migration_progress_records, "events": decod.events,
        "iscsi-port-settings": decod.iscsi_port_settings, "iscsi-port-data": decod.iscsi_port_data,
        "iscsi-node-settings": decod.iscsi_node_info_settings, "iscsi-slp": decod.iscsi_slp_records,
        "iscsi-isns": decod.iscsi_isns_records, "iscsi-sessions": decod.iscsi_sessions,
        "iscsi-node-info": decod.iscsi_node_info_records, "iscsi-initiators": decod.iscsi_initiators,
        "iscsi-lmm": decod.iscsi_lmm_entries, "iscsi-chap": decod.iscsi_chap_records,
        "missing-pd": decod.missing_pds,
    }
    if kind in simple:
        yield from simple[kind](buffer)  # type: ignore[operator]
    elif kind == "stats":
        yield from decod.statistics_records(buffer, int(option(options, "--stats-type")))
    elif kind == "da-config":
        for array in decod.diskarray_configs(buffer):
            yield array
            yield from array.phydrv_entries()
            for ld in array.logdrv_records():
                yield ld
                yield from ld.axles()
    elif kind == "iscsi-port-stats":
        yield from filter(None, [decod.iscsi_port_stats(buffer)])
    elif kind == "iscsi-session-stats":
        yield from filter(None, [decod.iscsi_session_stats(buffer)])
    elif kind == "fru":
        yield decod.fru_info(buffer)
    elif kind == "network":
        yield from decod.network_settings_records(buffer, doc["settings_kind"], doc["owner_index"])
    elif kind == "pd-settings":
        yield decod.phydrv_settings(buffer, doc["drive_id"], doc["page"])


def json_records(node: Any) -> Iterator[Dict[str, Any]]:
    """Every JSON object with an integer "offset" in a document, nested ones too."""
    if isinstance(node, dict):
        if isinstance(node.get("offset"), int):
            yield node
        for value in node.values():
            yield from json_records(value)
    elif isinstance(node, list):
        for value in node:
            yield from json_records(value)


SKIPPED = {"offset", "hex", "kind"}


def known(kind: str, name: str, ours: Any, value: Any, buffer: decod.Buffer, offset: int) -> bool:
    """A difference the two surfaces have knowingly. The library reports no length for a disk
    array settings record: decod-dump gives it the length its list slots make (108 + 4 per
    slot, even past the payload end), the package reaches each record to the next and the last
    to the payload end, so the two differ on a last record that bytes follow or that its slots
    overrun."""
    return (kind, name) == ("da-settings", "length") and ours == buffer.payload_end - offset


def known_refusal(kind: str, error: decod.DecodError, doc: Dict[str, Any]) -> bool:
    """A buffer decod-dump shows with no records that the package refuses knowingly: a missing
    drive buffer whose payload cannot hold the records its count names. decod-dump counts them
    with decod_getNumOfMissingPD, which gives 0 for it; the library's walk reports the fault,
    and the package follows the walk."""
    return kind == "missing-pd" and error.code == decod.Result.INVALID_BUFFER \
        and not doc.get("records")


def compare(kind: str, options: List[str], data: bytes, doc: Dict[str, Any], compared: Dict[str, int]) -> List[str]:
    """The differences between the package's records and the document's, by offset and name."""
    buffer = decod.Buffer(data)
    by_offset: Dict[int, List[Any]] = {}
    for record in python_records(kind, options, buffer, doc):
        by_offset.setdefault(record.offset, []).append(record)
    faults = []
    for member in json_records(doc):
        for record in by_offset.get(member["offset"], []):
            for name, value in member.items():
                if name in SKIPPED or isinstance(value, (dict, list)) or value is None:
                    continue
                try:
                    ours = getattr(record, name)
                except (AttributeError, decod.FieldOutsideRecord):
                    continue
                if callable(ours):
                    continue
                compared[name] = compared.get(name, 0) + 1
                if ours != value and not known(kind, name, ours, value, buffer, member["offset"]):
                    faults.append(f"{kind} {type(record).__name__} at {member['offset']}: "
                                  f"{name} is {ours!r} in Python, {value!r} in decod-dump")
    return faults


def dump(kind: str, options: List[str], path: Path) -> Tuple[int, Dict[str, Any]]:
    result = subprocess.run([str(DUMP), "--kind", kind, *options, "--json", str(path)],
                            capture_output=True, text=True)
    return result.returncode, (json.loads(result.stdout) if result.returncode == 0 else {})


unread: set = set()  # kinds the C++ field dump has no range for


def cpp_faults(kind: str, options: List[str], path: Path, data: bytes, doc: Dict[str, Any],
               compared: Dict[str, int]) -> List[str]:
    """The C++ field dump of the same buffer against the package: the same records at the same
    offsets, every field equal by name, and a fault on one surface only where the other has one."""
    stats = ["--stats-type", option(options, "--stats-type")] if "--stats-type" in options else []
    result = subprocess.run([str(FIELD_DUMP), kind, str(path), *stats], capture_output=True, text=True)
    if result.returncode == 2 and "no C++ range for kind" in result.stderr:
        unread.add(kind)  # a kind decod.hpp has no range for
        return []
    assert result.returncode == 0, result.stderr
    cpp = json.loads(result.stdout)
    buffer = decod.Buffer(data)
    ours: Dict[int, List[Any]] = {}
    python_error = None
    try:
        for record in python_records(kind, options, buffer, doc):
            ours.setdefault(record.offset, []).append(record)
    except decod.DecodError as error:
        python_error = error
    faults = []
    if (python_error is None) != (cpp["error"] is None):
        faults.append(f"{kind}: Python {'raises ' + str(python_error) if python_error else 'ends quietly'}, "
                      f"C++ {'reports ' + repr(cpp['error']) if cpp['error'] else 'ends quietly'}")
    cpp_offsets = sorted({r["offset"] for r in cpp["records"]})
    missing = [o for o in cpp_offsets if o not in ours]
    if missing:
        faults.append(f"{kind}: C++ records at {missing} that Python does not give")
    for member in cpp["records"]:
        for record in ours.get(member["offset"], []):
            for name, value in member["fields"].items():
                try:
                    mine = getattr(record, name)
                except (AttributeError, decod.FieldOutsideRecord):
                    continue
                if callable(mine):  # a method of the same name (Spare.array_ids: the list)
                    continue
                compared["cpp." + name] = compared.get("cpp." + name, 0) + 1
                if mine != value:
                    faults.append(f"{kind} {member['record']} at {member['offset']}: {name} is "
                                  f"{mine!r} in Python, {value!r} through C++")
    return faults


def enclosure_faults(options: List[str], data: bytes, doc: Dict[str, Any], compared: Dict[str, int]) -> List[str]:
    # Elements have no record offset of the library's; they are compared by index.
    counts = [int(n) for n in option(options, "--counts").split(",")]
    enclosure = decod.Enclosure(decod.Buffer(data), *counts)
    faults = []
    lists = {"fans": enclosure.fan_elements(), "power_supplies": enclosure.power_supply_elements(),
             "slots": enclosure.slot_elements(), "temperatures": enclosure.temperature_elements(),
             "voltages": enclosure.voltage_elements()}
    for key, elements in lists.items():
        members = doc[key]
        if len(members) != len(elements):
            faults.append(f"enclosure {key}: {len(elements)} in Python, {len(members)} in decod-dump")
        for element, member in zip(elements, members):
            for name, value in vars(element).items():
                compared[name] = compared.get(name, 0) + 1
                if member.get(name) != value:
                    faults.append(f"enclosure {key}[{element.index}].{name}: {value!r} in Python, "
                                  f"{member.get(name)!r} in decod-dump")
    return faults


def variants(data: bytes, seed: int, count: int) -> Iterator[bytes]:
    """The sample with a few payload bytes changed at random (the header left as it is)."""
    rng = random.Random(seed)
    for _ in range(count):
        changed = bytearray(data)
        for _ in range(rng.randint(1, 6)):
            if len(changed) > 64:
                changed[rng.randrange(64, len(changed))] = rng.randrange(256)
        yield bytes(changed)


@pytest.mark.skipif(not DUMP.exists(), reason=f"decod-dump is not built ({DUMP})")
@pytest.mark.parametrize("kind, options", manifest(), ids=[k for k, _ in manifest()])
def test_python_reads_what_decod_dump_shows(kind, options, tmp_path):
    compared: Dict[str, int] = {}
    faults: List[str] = []
    sample = (SAMPLES / f"{kind}.bin").read_bytes()
    decoded = 0
    for n, data in enumerate([sample, *variants(sample, seed=zlib.crc32(kind.encode()), count=12)]):
        path = tmp_path / f"{n}.bin"
        path.write_bytes(data)
        code, doc = dump(kind, options, path)
        if code != 0:
            assert n > 0, f"decod-dump does not decode the {kind} sample"
            continue
        decoded += 1
        with warnings.catch_warnings():
            warnings.simplefilter("error", DeprecationWarning)
            try:
                if kind == "enclosure":
                    faults += enclosure_faults(options, data, doc, compared)
                else:
                    faults += compare(kind, options, data, doc, compared)
                    if FIELD_DUMP.exists():
                        faults += cpp_faults(kind, options, path, data, doc, compared)
            except decod.DecodError as error:
                if not known_refusal(kind, error, doc):
                    faults.append(f"{kind} variant {n}: decod-dump decodes it, Python raises {error}")
    assert not faults, "\n".join(faults[:20])
    assert decoded >= 2, f"only {decoded} buffers of {kind} decoded"
    # Each kind compares some of its fields by name (a kind whose records carry no field of the
    # layout compares its lengths and indices).
    assert compared, f"no member of {kind} compared"


@pytest.mark.skipif(not DUMP.exists(), reason=f"decod-dump is not built ({DUMP})")
def test_the_fields_the_inspector_shows_are_compared():
    # Names that must meet on the two surfaces: the event fields that a mutant read at the wrong
    # offset, and a field of every family with fields.
    compared: Dict[str, int] = {}
    for kind, options in manifest():
        if kind == "enclosure":
            continue
        code, doc = dump(kind, options, SAMPLES / f"{kind}.bin")
        assert code == 0
        data = (SAMPLES / f"{kind}.bin").read_bytes()
        compare(kind, options, data, doc, compared)
        if FIELD_DUMP.exists():
            assert not cpp_faults(kind, options, SAMPLES / f"{kind}.bin", data, doc, compared)
    for name in ("event_code", "event_class", "device_number", "array_id",
                 "logical_drive_count", "drive_count", "axle_count", "member_state", "port_id",
                 "id", "list_slots", "spare_type", "configuration_word", "sequence_number", "items",
                 "bound", "length", "index"):
        assert compared.get(name, 0) > 0, (name, sorted(compared))
    if FIELD_DUMP.exists():
        # Through C++ too, by the same names.
        for name in ("event_code", "event_class", "device_number", "id", "physical_size",
                     "extent_start", "items", "spare_type"):
            assert compared.get("cpp." + name, 0) > 0, (name, sorted(compared))
