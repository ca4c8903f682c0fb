#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times the decod package's record iterators and decod.columns against a pure-Python
struct.unpack_from loop that reads the same fields of the same buffer, for events, physical drive
entries, logical drive information and controller information entries, at 1,000, 10,000 and
100,000 records, in one run.

    DECOD_LIBRARY=build/release/libdecod.so.1 /usr/bin/python3 python/bench.py [--quick]

Each figure is the best of several runs (--quick: one run, 1,000 and 10,000 records, for a smoke
test). Before timing, each pair is checked to read the same values. Columns are numpy arrays when
numpy is installed (the table says which), else array.array.
"""
from __future__ import annotations

import struct
import sys
import time
from pathlib import Path
from typing import Callable, List, Tuple

sys.path.insert(0, str(Path(__file__).resolve().parent))

import decod  # noqa: E402


def api_buffer(payload: bytes) -> bytes:
    head = bytearray(b"\xa5" * 64)
    struct.pack_into("<I", head, 36, len(payload))
    return bytes(head) + payload


def logdrv_buffer(n: int) -> bytes:
    record = bytearray(b"\x3c" * 200)
    out = bytearray()
    for i in range(n):
        struct.pack_into("<H", record, 0, i & 0xFFFF)
        out += record
    return api_buffer(bytes(out))


def ctrl_buffer(n: int) -> bytes:
    out = bytearray()
    for i in range(n):
        length = 8 + 8 * (i % 8)  # entries of 12 to 68 bytes
        body = bytearray(b"\x5a" * length)
        struct.pack_into("<H", body, 0, (i // 4) & 0xFFFF)
        out += struct.pack("<HH", 1 + i % 4, length) + body
    return api_buffer(bytes(out))


def event_buffer(n: int) -> bytes:
    record = bytearray(b"\x77" * 160)
    out = bytearray()
    for i in range(n):
        struct.pack_into("<H", record, 6, i & 0xFFFF)
        struct.pack_into("<HH", record, 12, 7, 1 + i % 26)
        out += record
    return api_buffer(bytes(out))


# ---- the decod side: the package's iterators and attributes ----
def pd_buffer(n: int) -> bytes:
    out = bytearray()
    for i in range(n):
        page = i % 2  # a page 0 entry (92 bytes) and a page 1 entry (30 bytes) per drive
        length = 92 if page == 0 else 30
        body = bytearray(b"\x6b" * length)
        struct.pack_into("<H", body, 0, (i // 2) & 0xFFFF)
        out += struct.pack("<HH", page, length) + body
    return api_buffer(bytes(out))


# ---- the decod side: the package's iterators and attributes ----
def decod_logdrv(data: bytes) -> int:
    total = 0
    for record in decod.logdrv_info_records(decod.Buffer(data)):
        total += record.id
    return total


def decod_ctrl(data: bytes) -> int:
    total = 0
    for entry in decod.ctrl_info_entries(decod.Buffer(data)):
        total += entry.key + entry.data_length + entry.controller
    return total


def decod_pd(data: bytes) -> int:
    total = 0
    for entry in decod.phydrv_info_entries(decod.Buffer(data)):
        total += entry.page + entry.data_length + entry.drive_id
    return total


def decod_events(data: bytes) -> int:
    total = 0
    for event in decod.events(decod.Buffer(data)):
        total += event.device_number + event.event_code + event.event_class
    return total


def by_columns(kind: str, fields: List[str]) -> Callable[[bytes], int]:
    def run(data: bytes) -> int:
        found = decod.columns(decod.Buffer(data), kind, fields=fields)
        # numpy sums in C; an array.array is summed by the builtin.
        return sum(int(found[name].sum()) if hasattr(found[name], "sum") else sum(found[name])
                   for name in fields)

    return run


# ---- the pure-Python side: the same fields with struct.unpack_from ----
def struct_logdrv(data: bytes) -> int:
    (length,) = struct.unpack_from("<I", data, 36)
    end = 64 + length
    unpack = struct.Struct("<H").unpack_from
    total = 0
    for offset in range(64, end - 199, 200):
        total += unpack(data, offset)[0]
    return total


def struct_entries(data: bytes) -> int:
    (length,) = struct.unpack_from("<I", data, 36)
    end = 64 + length
    unpack = struct.Struct("<HHH").unpack_from
    total = 0
    offset = 64
    while offset < end:
        key, size, owner = unpack(data, offset)
        total += key + size + owner
        offset += 4 + size
    return total


def struct_events(data: bytes) -> int:
    (length,) = struct.unpack_from("<I", data, 36)
    unpack = struct.Struct("<H4xHH").unpack_from
    total = 0
    for offset in range(64, 64 + length - 159, 160):
        device, code, cls = unpack(data, offset + 6)
        total += device + code + cls
    return total


Family = Tuple[str, Callable[[int], bytes], Callable[[bytes], int], Callable[[bytes], int],
               Callable[[bytes], int]]
FAMILIES: List[Family] = [
    ("events (160 B)", event_buffer, decod_events, by_columns("events", ["device_number", "event_code", "event_class"]),
     struct_events),
    ("physical drive entries", pd_buffer, decod_pd, by_columns("pd-info", ["page", "data_length", "drive_id"]),
     struct_entries),
    ("logical drive info (200 B)", logdrv_buffer, decod_logdrv, by_columns("ld-info", ["id"]), struct_logdrv),
    ("controller info entries", ctrl_buffer, decod_ctrl, by_columns("ctrl-info", ["key", "data_length", "controller"]),
     struct_entries),
]


def best(function: Callable[[bytes], int], data: bytes, runs: int) -> float:
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        function(data)
        times.append(time.perf_counter() - start)
    return min(times)


def main(argv: List[str]) -> int:
    quick = "--quick" in argv
    runs = 1 if quick else 7
    sizes = [1_000, 10_000] if quick else [1_000, 10_000, 100_000]
    try:
        import numpy  # noqa: F401

        kind = "numpy"
    except ImportError:
        kind = "array.array"
    print(f"columns as {kind}; best of {runs} run(s)")
    print("| family | records | struct ns/record | iteration ns/record | iteration x struct "
          "| columns ns/record | columns x struct |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    for name, build, iterate, column, with_struct in FAMILIES:
        for n in sizes:
            data = build(n)
            expected = with_struct(data)
            if iterate(data) != expected or column(data) != expected:
                print(f"{name}: decod and struct read different values", file=sys.stderr)
                return 1
            ns_struct = best(with_struct, data, runs) / n * 1e9
            ns_iter = best(iterate, data, runs) / n * 1e9
            ns_cols = best(column, data, runs) / n * 1e9
            print(f"| {name} | {n:,} | {ns_struct:.0f} | {ns_iter:.0f} | {ns_iter / ns_struct:.2f} | "
                  f"{ns_cols:.0f} | {ns_cols / ns_struct:.2f} |")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
