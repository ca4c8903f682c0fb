# SPDX-License-Identifier: MIT
"""The generated prototypes: current with the header, matching the library's exports, exact."""
from __future__ import annotations

import ctypes
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

import pytest
from conftest import PYTHON, ROOT

import decod
from decod import raw
from decod._lib import lib as clib

GENERATOR = PYTHON / "tools" / "gen_raw.py"
HEADER = ROOT / "include" / "decod.h"


def exported_symbols() -> set:
    nm = shutil.which("nm")
    if nm is None:
        pytest.fail("nm (binutils) is needed to list the library's exports")
    out = subprocess.run(
        [nm, "-D", "--defined-only", os.environ["DECOD_LIBRARY"]],
        check=True, capture_output=True, text=True,
    ).stdout
    return {line.split()[-1].split("@")[0] for line in out.splitlines() if " T " in line}


def test_committed_raw_is_what_the_header_gives():
    result = subprocess.run(
        [sys.executable, str(GENERATOR), "--check", str(HEADER), str(PYTHON / "decod" / "raw.py")],
        capture_output=True, text=True,
    )
    assert result.returncode == 0, result.stderr


def test_every_export_has_a_prototype_and_every_prototype_an_export():
    exports = {name for name in exported_symbols() if name.startswith("decod_")}
    declared = set(raw.PROTOTYPES)
    assert exports - declared == set(), "exported but not declared"
    assert declared - exports == set(), "declared but not exported"
    assert len(declared) >= 220


@pytest.mark.parametrize(
    "name, restype, argtypes",
    [
        # The one-byte spare and privilege codes: a wider type would read garbage bytes.
        ("decod_getStringUserPrivilege", ctypes.c_char_p, [ctypes.c_uint8]),
        ("decod_getStringSpareType", ctypes.c_char_p, [ctypes.c_uint32]),
        ("decod_getStringBGAState", ctypes.c_char_p, [ctypes.c_uint8]),
        ("decod_getStringSize", ctypes.c_int32, [ctypes.POINTER(ctypes.c_char), ctypes.c_uint64]),
        ("decod_getStringTime", ctypes.c_int32, [ctypes.POINTER(ctypes.c_char), ctypes.c_int64]),
        ("decod_removeFragment", None, [ctypes.POINTER(ctypes.c_uint8), ctypes.c_uint32]),
        ("decod_getStringSubsysInterConnectType", ctypes.c_char_p, [ctypes.POINTER(ctypes.c_char)]),
        ("decod_getStringNotApplicable", ctypes.c_char_p, []),
        (
            "decod_locateBufferNextSpareInfoOfArray",
            ctypes.c_uint32,
            [ctypes.POINTER(ctypes.c_uint8), ctypes.c_uint32, ctypes.c_uint32, ctypes.c_uint32,
             ctypes.POINTER(ctypes.POINTER(ctypes.c_uint8)), ctypes.POINTER(ctypes.c_uint32)],
        ),
        ("decod_getAutoRaidLevelAndAxle", ctypes.c_uint32,
         [ctypes.c_uint32, ctypes.POINTER(ctypes.c_uint8), ctypes.POINTER(ctypes.c_uint16)]),
    ],
)
def test_prototypes_have_the_header_types(name, restype, argtypes):
    function = getattr(clib, name)
    assert function.restype is restype
    assert function.argtypes == argtypes


def test_result_enum_is_the_header_enum():
    # Every result code the header declares, in whichever enum block it stands.
    in_header = {}
    for block in re.finditer(r"enum\s*\w*\s*\{(.*?)\};", HEADER.read_text(), re.S):
        for m in re.finditer(r"\b(DECOD_(?:OK|E_\w+))\s*=\s*(0x[0-9A-Fa-f]+|\d+)", block.group(1)):
            in_header[m.group(1)] = int(m.group(2), 0)
    assert dict(raw.RESULT_CODES) == in_header
    assert decod.Result.NOT_FOUND == 0x0100
    assert decod.Result.INVALID_EVENT_LOCATION == 0x00020001
    assert decod.Result.OK == 0
    assert decod.Result.HEX_WORDS == 0x2037


def test_generator_reads_declarations_not_comments(tmp_path: Path):
    """Comments rewritten in another style, holding declaration-like text, change nothing."""
    original = HEADER.read_text()
    rewritten = re.sub(r"/\*.*?\*/", lambda m: "/**\n * @brief reworded.\n * DECOD_API uint32_t "
                       "decod_notReal(uint8_t x);\n */", original, flags=re.S)
    rewritten = rewritten.replace("DECOD_API uint32_t decod_getSize(",
                                  "/// @param text size text\nDECOD_API uint32_t\n    decod_getSize(")
    assert rewritten != original
    header = tmp_path / "decod.h"
    header.write_text(rewritten)
    out_original, out_rewritten = tmp_path / "a.py", tmp_path / "b.py"
    for src, dst in ((HEADER, out_original), (header, out_rewritten)):
        subprocess.run([sys.executable, str(GENERATOR), str(src), str(dst)], check=True)
    assert out_rewritten.read_text() == out_original.read_text()
    assert "decod_notReal" not in out_rewritten.read_text()


def test_generator_refuses_a_type_it_cannot_map(tmp_path: Path):
    header = tmp_path / "decod.h"
    header.write_text("enum { DECOD_OK = 0 };\nDECOD_API float decod_x(double y);\n")
    result = subprocess.run([sys.executable, str(GENERATOR), str(header), str(tmp_path / "r.py")],
                            capture_output=True, text=True)
    assert result.returncode != 0
    assert "decod_x" in result.stderr


def test_generator_takes_the_result_enum_among_others(tmp_path: Path):
    header = tmp_path / "decod.h"
    header.write_text(
        "/** @brief rooms */\nenum decod_room {\n  DECOD_ROOM_A = 14, /**< a */\n};\n"
        "typedef enum decod_result { DECOD_OK = 0x0000, DECOD_E_X = 0x0100u } decod_result;\n"
        "DECOD_API const char *decod_f(uint8_t a);\n"
        "DECOD_API void\ndecod_g(char *text,\n        const uint8_t **p);\n"
    )
    out = tmp_path / "raw.py"
    subprocess.run([sys.executable, str(GENERATOR), str(header), str(out)], check=True)
    namespace: dict = {}
    exec(compile(out.read_text(), str(out), "exec"), namespace)
    assert namespace["RESULT_CODES"] == (("DECOD_OK", 0), ("DECOD_E_X", 0x100))
    assert namespace["Result"].X == 0x100
    assert namespace["DECOD_ROOM_A"] == 14
    assert namespace["PROTOTYPES"]["decod_f"][:2] == (ctypes.c_char_p, [ctypes.c_uint8])
    assert namespace["PROTOTYPES"]["decod_g"][:2] == (
        None, [ctypes.POINTER(ctypes.c_char), ctypes.POINTER(ctypes.POINTER(ctypes.c_uint8))])
