#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The result codes are defined once, by the header's enumerators DECOD_OK and DECOD_E_*; every
other list of them is held to that one: the library's table of names and texts
(src/frame/results.cpp), the C++ interface's decod::errc (include/decod.hpp and the headers under
include/decod/), and the expected names and texts of tests/frame/results_test.cpp. The Python
enum is generated from the header (python/tools/gen_raw.py, checked by the Python step).

  check_result_codes.py ROOT
"""
from __future__ import annotations

import re
import sys
from pathlib import Path


def header_codes(root: Path) -> dict[str, int]:
    text = (root / "include" / "decod.h").read_text()
    return {name: int(value, 16) for name, value in
            re.findall(r"^\s*(DECOD_(?:OK|E_[A-Z0-9_]+))\s*=\s*(0x[0-9A-Fa-f]+)", text, re.M)}


def rows(path: Path) -> list[tuple[str, str]]:
    """(constant, quoted name) of each `{DECOD_X, "DECOD_X", ...` row of a C++ table."""
    return re.findall(r"\{\s*(DECOD_(?:OK|E_[A-Z0-9_]+)),\s*\"([^\"]*)\"", path.read_text())


def errc_members(root: Path) -> list[tuple[str, str]]:
    """(enumerator, constant) of each member of decod::errc, wherever the C++ headers define it."""
    for header in [root / "include" / "decod.hpp", *sorted((root / "include").glob("decod/*.hpp"))]:
        if not header.exists():
            continue
        body = re.search(r"enum class errc\b[^{]*\{(.*?)\};", header.read_text(), re.S)
        if body:
            return re.findall(r"^\s*([a-z_0-9]+)\s*=\s*(DECOD_[A-Z0-9_]+)", body.group(1), re.M)
    return []


def compare(what: str, names: list[str], codes: dict[str, int]) -> list[str]:
    faults = []
    missing = sorted(set(codes) - set(names), key=codes.get)
    extra = sorted(set(names) - set(codes))
    repeated = sorted({name for name in names if names.count(name) > 1})
    if missing:
        faults.append(f"{what} leaves out {', '.join(missing)}")
    if extra:
        faults.append(f"{what} lists {', '.join(extra)}, which the header does not define")
    if repeated:
        faults.append(f"{what} lists {', '.join(repeated)} more than once")
    return faults


def main() -> int:
    root = Path(sys.argv[1])
    codes = header_codes(root)
    faults = [] if len(codes) > 20 else [f"only {len(codes)} result codes read from decod.h"]

    table = rows(root / "src" / "frame" / "results.cpp")
    faults += compare("src/frame/results.cpp", [constant for constant, _ in table], codes)
    faults += [f"src/frame/results.cpp names {constant} \"{name}\""
               for constant, name in table if name != constant]
    values = [codes[constant] for constant, _ in table if constant in codes]
    if values != sorted(values):
        faults.append("src/frame/results.cpp: the rows are not in ascending value")

    members = errc_members(root)
    if not members:
        faults.append("no enum class errc found in the C++ headers")
    faults += compare("decod::errc", [constant for _, constant in members], codes)
    for member, constant in members:
        expected = "ok" if constant == "DECOD_OK" else constant.removeprefix("DECOD_E_").lower()
        if member != expected:
            faults.append(f"decod::errc::{member} stands for {constant}: call it {expected}")

    tested = rows(root / "tests" / "frame" / "results_test.cpp")
    faults += compare("tests/frame/results_test.cpp", [constant for constant, _ in tested], codes)

    for fault in faults:
        print(fault)
    if not faults:
        print(f"{len(codes)} result codes: the library's table, decod::errc and the tests' table "
              "list each once, under its header name")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
