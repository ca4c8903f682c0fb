# SPDX-License-Identifier: MIT
"""Buffer.from_file and from_hex: binary captures, and hex dumps read by the library's reader."""
from __future__ import annotations

import ctypes
import os
import subprocess
from pathlib import Path

import pytest
from conftest import ROOT, SAMPLES, api_buffer, noise

import decod
from decod import raw


def test_the_hex_sample_is_the_binary_sample():
    hex_buffer = decod.Buffer.from_file(SAMPLES / "ctrl-info.hex")
    binary = decod.Buffer.from_file(SAMPLES / "ctrl-info.bin")
    assert bytes(hex_buffer.data) == bytes(binary.data)
    assert [e.offset for e in decod.ctrl_info_entries(hex_buffer)] == \
        [e.offset for e in decod.ctrl_info_entries(binary)]


def hexdump_c(data: bytes) -> str:
    """hexdump -C output, written here from its documented form, with '*' for repeated lines."""
    lines, previous, starred = [], None, False
    for at in range(0, len(data), 16):
        row = data[at : at + 16]
        if row == previous:
            if not starred:
                lines.append("*")
                starred = True
            continue
        previous, starred = row, False
        pairs = " ".join(f"{b:02x}" for b in row[:8]) + "  " + " ".join(f"{b:02x}" for b in row[8:])
        chars = "".join(chr(b) if 0x20 <= b < 0x7F else "." for b in row)
        lines.append(f"{at:08x}  {pairs:<48}  |{chars}|")
    lines.append(f"{len(data):08x}")
    return "\n".join(lines) + "\n"


def xxd(data: bytes) -> str:
    out = []
    for at in range(0, len(data), 16):
        row = data[at : at + 16]
        groups = " ".join(row[i : i + 2].hex() for i in range(0, len(row), 2))
        out.append(f"{at:08x}: {groups:<39}  " + "".join(chr(b) if 0x20 <= b < 0x7F else "." for b in row))
    return "\n".join(out) + "\n"


@pytest.mark.parametrize("render", [hexdump_c, xxd, lambda d: d.hex(" "),
                                    lambda d: ", ".join(f"0x{b:02X}" for b in d) + ","])
def test_dump_forms_read_back(render, tmp_path: Path):
    # Zero runs make hexdump -C print '*' lines; 100 000 bytes take several rounds of room.
    data = api_buffer(noise(400) + bytes(100_000) + noise(37))
    dump = tmp_path / "capture.txt"
    dump.write_text(render(data))
    assert bytes(decod.Buffer.from_file(dump).data) == data


@pytest.mark.parametrize("text, code, line, token", [
    ("00 11 22\n33 4x\n", "HEX_SYNTAX", 2, "4x"),
    ("0000000 1122 3344\n0000004\n", "HEX_WORDS", 1, "1122"),
    ("00000000  00 11 22 33\n00000004  44\n00000009  55\n", "HEX_OFFSET", 3, "00000009"),
    ("00000000  00 11\n*\n", "HEX_REPEAT", None, None),
])
def test_bad_dumps_say_where(text, code, line, token):
    with pytest.raises(decod.HexDumpError) as failure:
        decod.Buffer.from_hex(text)
    error = failure.value
    assert error.code == decod.Result[code]
    assert isinstance(error, decod.ParseError)
    if line is not None:
        assert error.line == line and f"line {line}" in str(error)
    if token is not None:
        assert error.token == token


def test_forms_can_be_forced(tmp_path: Path):
    text_capture = tmp_path / "looks-like-text.bin"
    data = api_buffer(b"A" * 64)
    printable = bytes(b if 0x21 <= b < 0x7F else 0x41 for b in data)
    text_capture.write_bytes(printable)
    # Printable bytes are taken for a dump unless the caller says binary.
    with pytest.raises(decod.HexDumpError):
        decod.Buffer.from_file(text_capture)
    assert bytes(decod.Buffer.from_file(text_capture, form="binary").data) == printable
    with pytest.raises(ValueError):
        decod.Buffer.from_file(text_capture, form="guess")


def test_the_state_structure_matches_the_header(tmp_path: Path):
    """The generated ctypes structure has the C compiler's size and field offsets."""
    fields = [name for name, _ in raw.decod_HexDumpState._fields_]
    program = tmp_path / "layout.c"
    program.write_text(
        "#include <stddef.h>\n#include <stdio.h>\n#include \"decod.h\"\nint main(void) {\n"
        "  printf(\"%zu\", sizeof(decod_HexDumpState));\n"
        + "".join(f"  printf(\" %zu\", offsetof(decod_HexDumpState, {f}));\n" for f in fields)
        + "  return 0;\n}\n"
    )
    binary = tmp_path / "layout"
    # decod.h includes the decod_version.h that the build writes into its own include folder.
    generated = Path(os.environ["DECOD_LIBRARY"]).resolve().parent / "include"
    subprocess.run(["cc", "-std=c99", "-I", str(ROOT / "include"), "-I", str(generated),
                    str(program), "-o", str(binary)], check=True)
    c_layout = [int(n) for n in subprocess.run([str(binary)], check=True, capture_output=True,
                                               text=True).stdout.split()]
    py_layout = [ctypes.sizeof(raw.decod_HexDumpState)] + \
        [getattr(raw.decod_HexDumpState, f).offset for f in fields]
    assert py_layout == c_layout


def test_the_readers_limit_holds_before_any_room_is_taken():
    # A 250-byte dump whose run reaches 4 GiB: refused by the library's limit, not allocated.
    zeros = "00000000  " + "00 " * 8 + " " + "00 " * 8 + " |................|\n"
    huge = zeros + "*\n100000000\n"
    assert len(huge) < 250
    with pytest.raises(decod.ParseError) as caught:
        decod.Buffer.from_hex(huge)
    assert caught.value.code == raw.Result.HEX_LIMIT
    # A limit of the caller's choosing: exactly the limit is read, a byte more is not.
    assert len(decod.Buffer.from_hex(zeros + "*\n00000400\n", byte_limit=1024)) == 1024
    with pytest.raises(decod.ParseError) as caught:
        decod.Buffer.from_hex(zeros + "*\n00000410\n", byte_limit=1024)
    assert caught.value.code == raw.Result.HEX_LIMIT


def test_dumps_arrive_as_mail_leaves_them(tmp_path: Path):
    binary = (SAMPLES / "ctrl-info.bin").read_bytes()
    dump = hexdump_c(binary)
    quoted = "On Monday you wrote:\n" + "".join("> " + line + "\n" for line in dump.splitlines())
    forms = {
        "quoted, with mail text": quoted + "\nRegards\n",
        "byte order mark and no-break spaces": "\ufeff" + dump.replace("  ", " \u00a0"),
    }
    for name, text in forms.items():
        assert bytes(decod.Buffer.from_hex(text).data) == binary, name
    # UTF-16 text with its byte order mark, as a file: detected as a dump and read.
    path = tmp_path / "utf16.txt"
    path.write_bytes(b"\xff\xfe" + dump.encode("utf-16-le"))
    assert bytes(decod.Buffer.from_file(path).data) == binary
