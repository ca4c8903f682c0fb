# SPDX-License-Identifier: MIT
"""Shared fixtures: the repository paths, the samples and a small API buffer builder."""
from __future__ import annotations

import os
import struct
import sys
import time
from pathlib import Path
from typing import Iterable, Optional

import pytest
from hypothesis import settings

# No example database in the tree, and no per-example deadline on a loaded CI machine.
settings.register_profile("decod", database=None, deadline=None)
settings.load_profile("decod")

PYTHON = Path(__file__).resolve().parents[1]
ROOT = PYTHON.parent
SAMPLES = ROOT / "samples"
sys.path.insert(0, str(PYTHON))

# The suite runs against the library named by DECOD_LIBRARY (scripts/test.d sets it to the fresh
# release build); without it, the release build of this tree.
# The time writers use the host's time zone: run them in UTC so expected texts are fixed.
os.environ["TZ"] = "UTC"
time.tzset()
os.environ.setdefault("DECOD_LIBRARY", str(ROOT / "build" / "release" / "libdecod.so.1"))


def noise(length: int, seed: int = 0x5A) -> bytes:
    """Non-zero filler for every byte a function must not read."""
    return bytes(((seed + 37 * i) % 255) + 1 for i in range(length))


def api_buffer(payload: bytes, declared: Optional[int] = None, held: Optional[int] = None) -> bytes:
    """A 64-byte header (noise, payload length at offset 36) and the payload. ``declared``
    makes the header lie about the payload length; ``held`` cuts the result."""
    head = bytearray(noise(64))
    struct.pack_into("<I", head, 36, len(payload) if declared is None else declared)
    data = bytes(head) + payload
    return data if held is None else data[:held]


def fixed_records(ids: Iterable[int], size: int, id_format: str = "<H") -> bytes:
    """Back-to-back records of one size, each opening with its ID."""
    out = bytearray()
    for n, record_id in enumerate(ids):
        record = bytearray(noise(size, seed=n))
        struct.pack_into(id_format, record, 0, record_id)
        out += record
    return bytes(out)


def entries(items: Iterable[tuple]) -> bytes:
    """Entries of (key, owner index, payload length): u16 key, u16 length, owner, noise."""
    out = bytearray()
    for key, owner, length in items:
        body = bytearray(noise(length, seed=key))
        if length >= 2:
            struct.pack_into("<H", body, 0, owner)
        out += struct.pack("<HH", key, length) + body
    return bytes(out)


@pytest.fixture(scope="session")
def samples() -> Path:
    return SAMPLES
