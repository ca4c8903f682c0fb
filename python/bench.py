#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times the decod package's record iterators against a pure-Python struct.unpack_from loop that
reads the same fields of the same buffer, at 1,000, 10,000 and 100,000 records.

    DECOD_LIBRARY=build/release/libdecod.so.1 /usr/bin/python3 python/bench.py [--quick]

Each figure is the best of several runs (--quick: one run, for a smoke test). Before timing, each
pair is checked to read the same values.
"""
from __future__ import annotations

import struct
import sys
import time
from pathlib import Path
from typing import Callable, List, Optional, Tuple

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


def decod_events(data: bytes) -> int:
    total = 0
    for event in decod.events(decod.Buffer(data)):
        total += event.device_number + event.event_code + event.event_class
    return total


# ---- the pure-Python side: the same fields with struct.unpack_from ----
def struct_logdrv(data: bytes) -> int:
    (length,) = struct.unpack_from("<I", data, 36)
    end = 64 + length
    unpack = struct.Struct("<H").unpack_from
    total = 0
    for offset in range(64, end - 199, 200):
        total += unpack(data, offset)[0]
    return total


def struct_ctrl(data: bytes) -> int:
    (length,) = struct.unpack_from("<I", data, 36)
    end = 64 + length
    unpack = struct.Struct("<HHH").unpack_from
    total = 0
    offset = 64
    while offset < end:
        key, size, ctrl = unpack(data, offset)
        total += key + size + ctrl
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


def bare_walk(function: str) -> Callable[[bytes], int]:
    """Only the library's walk, stepped through ctypes with nothing made per record: what any
    ctypes caller pays per record at the least."""
    import ctypes

    from decod._lib import untyped

    walk = untyped(function)

    def run(data: bytes) -> int:
        buffer = decod.Buffer(data)
        cursor = ctypes.POINTER(ctypes.c_uint8)()
        size, ref = ctypes.c_uint32(buffer.size), ctypes.byref(cursor)
        count = 0
        while walk(buffer._array, size, ref) == 0:
            count += 1
        return count

    return run


Family = Tuple[str, Callable[[int], bytes], Callable[[bytes], int], Callable[[bytes], int],
               Optional[Callable[[bytes], int]]]
FAMILIES: List[Family] = [
    ("logical drive info (200 B, walk)", logdrv_buffer, decod_logdrv, struct_logdrv,
     bare_walk("decod_walkLogDrvInfo")),
    ("controller info entries (walk)", ctrl_buffer, decod_ctrl, struct_ctrl,
     bare_walk("decod_walkCtrlInfo")),
    ("events (160 B, count)", event_buffer, decod_events, struct_events, None),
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
    print("| family | records | decod ns/record | struct ns/record | x struct | x first "
          "| bare walk ns/record |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    for name, build, with_decod, with_struct, walk_only in FAMILIES:
        first = None
        for n in sizes:
            data = build(n)
            if with_decod(data) != with_struct(data):
                print(f"{name}: decod and struct read different values", file=sys.stderr)
                return 1
            ns_decod = best(with_decod, data, runs) / n * 1e9
            ns_struct = best(with_struct, data, runs) / n * 1e9
            first = first or ns_decod
            bare = f"{best(walk_only, data, runs) / n * 1e9:.0f}" if walk_only else "-"
            print(f"| {name} | {n:,} | {ns_decod:.0f} | {ns_struct:.0f} | "
                  f"{ns_decod / ns_struct:.1f} | {ns_decod / first:.2f} | {bare} |")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
