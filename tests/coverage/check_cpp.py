#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks that decod.hpp reaches every exported function, or that tests/coverage/exports.txt
lists it in its [cpp] section with a reason.

    check_cpp.py HEADER EXPORTS_FILE CPP_HEADER...

HEADER is include/decod.h (the DECOD_API declarations are the exports); the C++ headers are
include/decod.hpp and include/decod/*.hpp. A function counts as reached when its name stands in
the code of a C++ header, outside comments and string literals. Fails on: an export neither reached
nor listed, a listed name that is no export, a listed function that is reached after all, a line
without a reason, a name listed twice.
"""
import re
import sys

DECLARED = re.compile(r"DECOD_API[^(;]*\b(decod_[A-Za-z0-9_]+)\s*\(")
NAME = re.compile(r"\bdecod_[A-Za-z0-9_]+\b")
# Comments and literals, dropped before the names are looked for.
NOISE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"', re.S)


def exports(header: str) -> set[str]:
    with open(header, encoding="utf-8") as f:
        return set(DECLARED.findall(f.read()))


def listed(path: str, section: str) -> tuple[dict[str, str], list[str]]:
    entries: dict[str, str] = {}
    faults: list[str] = []
    current = None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            m = re.fullmatch(r"\[(\w+)\]", line.strip())
            if m:
                current = m.group(1)
                continue
            if current != section:
                continue
            name, _, reason = line.strip().partition(" ")
            if not reason.strip():
                faults.append(f"{path}:{number}: {name} has no reason")
            if name in entries:
                faults.append(f"{path}:{number}: {name} listed twice")
            entries[name] = reason.strip()
    return entries, faults


def reached(headers: list[str]) -> set[str]:
    names: set[str] = set()
    for path in headers:
        with open(path, encoding="utf-8") as f:
            names |= set(NAME.findall(NOISE.sub(" ", f.read())))
    return names


def main(argv: list[str]) -> int:
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    header, exports_file, cpp_headers = argv[1], argv[2], argv[3:]
    exported = exports(header)
    entries, faults = listed(exports_file, "cpp")
    used = reached(cpp_headers)
    if not exported:
        faults.append(f"no DECOD_API declarations found in {header}")
    for name in sorted(exported - used - set(entries)):
        faults.append(f"{name}: exported, not reached by decod.hpp and not listed under [cpp]")
    for name in sorted(set(entries) - exported):
        faults.append(f"{name}: listed under [cpp] but not exported")
    for name in sorted(set(entries) & used):
        faults.append(f"{name}: listed under [cpp] but decod.hpp reaches it; drop the line")
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"decod.hpp reaches {len(exported & used)} of {len(exported)} exported functions; "
          f"{len(entries)} listed with a reason")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
