#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes decod/raw.py, the ctypes prototypes of libdecod, from include/decod.h.

Only declarations are read: comments (of any style) and preprocessor lines are dropped first,
so rewording or reformatting the header's comments never changes the output.

    gen_raw.py HEADER OUTPUT      write OUTPUT
    gen_raw.py --check HEADER OUTPUT   exit 1 when OUTPUT is not what HEADER gives
"""
from __future__ import annotations

import re
import sys
from pathlib import Path
from typing import List, Tuple

# C type (spaces normalised, pointer stars attached) -> ctypes expression.
_TYPES = {
    "void": "None",
    "uint8_t": "ctypes.c_uint8",
    "uint16_t": "ctypes.c_uint16",
    "uint32_t": "ctypes.c_uint32",
    "uint64_t": "ctypes.c_uint64",
    "int32_t": "ctypes.c_int32",
    "int64_t": "ctypes.c_int64",
    "const char *": "ctypes.c_char_p",
    "char *": "ctypes.POINTER(ctypes.c_char)",
    "const uint8_t *": "ctypes.POINTER(ctypes.c_uint8)",
    "uint8_t *": "ctypes.POINTER(ctypes.c_uint8)",
    "const uint8_t **": "ctypes.POINTER(ctypes.POINTER(ctypes.c_uint8))",
    "uint16_t *": "ctypes.POINTER(ctypes.c_uint16)",
    "uint32_t *": "ctypes.POINTER(ctypes.c_uint32)",
    "uint64_t *": "ctypes.POINTER(ctypes.c_uint64)",
    "int32_t *": "ctypes.POINTER(ctypes.c_int32)",
}

Prototype = Tuple[str, str, List[Tuple[str, str]]]


def strip_comments(text: str) -> str:
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"//[^\n]*", " ", text)
    return "\n".join(line for line in text.splitlines() if not line.lstrip().startswith("#"))


def _norm_type(c_type: str) -> str:
    c_type = re.sub(r"\s+", " ", c_type).strip()
    c_type = re.sub(r"\s*\*\s*", "*", c_type)
    c_type = re.sub(r"(\w)\*", r"\1 *", c_type)
    return c_type


def parse_enums(code: str) -> List[List[Tuple[str, int]]]:
    """Every enum of the header (named or not, typedef'd or not), as its (name, value) pairs."""
    enums = []
    for match in re.finditer(r"enum\s*\w*\s*\{([^}]*)\}", code):
        values = []
        for item in match.group(1).split(","):
            item = item.strip()
            if not item:
                continue
            name, _, value = item.partition("=")
            number = re.fullmatch(r"\(?\s*(0[xX][0-9a-fA-F]+|\d+)[uUlL]*\s*\)?", value.strip())
            if number is None:
                raise SystemExit(f"cannot read the value of {name.strip()}: {value.strip()!r}")
            values.append((name.strip(), int(number.group(1), 0)))
        enums.append(values)
    return enums


def parse_enum(code: str) -> List[Tuple[str, int]]:
    """The result codes: DECOD_OK and every DECOD_E_ name, from whichever enum declares them (the
    header keeps the codes of later functions in blocks beside their functions)."""
    codes = [pair for values in parse_enums(code) for pair in values
             if pair[0] == "DECOD_OK" or pair[0].startswith("DECOD_E_")]
    if not any(name == "DECOD_OK" for name, _ in codes):
        raise SystemExit("no result code enum (with DECOD_OK) in the header")
    return codes


Struct = Tuple[str, List[Tuple[str, str, int]]]


def parse_structs(code: str) -> List[Struct]:
    """typedef struct NAME { TYPE FIELD; TYPE FIELD[N]; ... } NAME;"""
    structs: List[Struct] = []
    for match in re.finditer(r"typedef\s+struct\s+(\w+)\s*\{([^}]*)\}\s*(\w+)\s*;", code):
        fields: List[Tuple[str, str, int]] = []
        for decl in match.group(2).split(";"):
            decl = decl.strip()
            if not decl:
                continue
            fm = re.fullmatch(r"(\w+)\s+(\w+)\s*(?:\[\s*(\d+)\s*\])?", decl)
            if fm is None:
                raise SystemExit(f"cannot read field {decl!r} of {match.group(3)}")
            fields.append((fm.group(1), fm.group(2), int(fm.group(3) or 0)))
        structs.append((match.group(3), fields))
    return structs


def parse_functions(code: str) -> List[Prototype]:
    functions: List[Prototype] = []
    pattern = r"DECOD_API\s+([\w\s\*]+?)\s*\b(decod_\w+)\s*\(([^)]*)\)\s*;"
    for match in re.finditer(pattern, code):
        restype = _norm_type(match.group(1))
        params: List[Tuple[str, str]] = []
        raw_params = match.group(3).strip()
        if raw_params != "void":
            for param in raw_params.split(","):
                pm = re.fullmatch(r"\s*(.*?)\s*\b(\w+)\s*", param, flags=re.S)
                if pm is None:
                    raise SystemExit(f"cannot read parameter {param!r} of {match.group(2)}")
                params.append((_norm_type(pm.group(1)), pm.group(2)))
        functions.append((restype, match.group(2), params))
    return functions


def _short(name: str) -> str:
    return re.sub(r"^DECOD_(E_)?", "", name)


def render(header: Path) -> str:
    code = strip_comments(header.read_text())
    results = parse_enum(code)
    constants = [pair for values in parse_enums(code) for pair in values if pair not in results]
    structs = parse_structs(code)
    functions = parse_functions(code)
    types = dict(_TYPES)
    for name, _ in structs:
        types[f"{name} *"] = f"ctypes.POINTER({name})"
        types[f"const {name} *"] = f"ctypes.POINTER({name})"
    returns = dict(types, **{"char *": "ctypes.c_char_p"})
    out = [
        "# SPDX-License-Identifier: MIT",
        "# Generated by python/tools/gen_raw.py from include/decod.h: do not edit.",
        '"""ctypes prototypes of every function that include/decod.h declares."""',
        "from __future__ import annotations",
        "",
        "import ctypes",
        "import enum",
        "from typing import TYPE_CHECKING, Any, Callable, Dict, List, Tuple",
        "",
        "# Result codes, as the header's enum gives them.",
        "RESULT_CODES: Tuple[Tuple[str, int], ...] = (",
    ]
    out += [f"    ({name!r}, 0x{value:04X})," for name, value in results]
    out += [
        ")",
        "",
        "",
        "class Result(enum.IntEnum):",
        '    """A result code of the library; the names are the header\'s without DECOD_ and E_."""',
        "",
    ]
    out += [f"    {_short(name)} = 0x{value:04X}" for name, value in results]
    if constants:
        out += ["", "", "# The header's other constants (rooms and the like)."]
        out += [f"{name} = {value}" for name, value in constants]
    for name, fields in structs:
        out += ["", "", f"class {name}(ctypes.Structure):", "    _fields_ = ["]
        for c_type, field, count in fields:
            ctype = types[c_type] + (f" * {count}" if count else "")
            out.append(f"        ({field!r}, {ctype}),")
        out.append("    ]")
    out += [
        "",
        "",
        "# name -> (restype, argtypes, parameter names); the C types are kept for reference.",
        "PROTOTYPES: Dict[str, Tuple[object, List[object], Tuple[str, ...]]] = {",
    ]
    for restype, name, params in functions:
        try:
            res = returns[restype]
            args = [types[t] for t, _ in params]
        except KeyError as missing:
            raise SystemExit(f"{name}: no ctypes type for C type {missing}")
        names = ", ".join(repr(n) for _, n in params)
        if len(params) == 1:
            names += ","
        c_decl = ", ".join(f"{t} {n}" for t, n in params) or "void"
        out.append(f"    # {restype} {name}({c_decl})")
        out.append(f"    {name!r}: ({res}, [{', '.join(args)}], ({names})),")
    out += [
        "}",
        "",
        "",
        "def declare(lib: ctypes.CDLL) -> List[str]:",
        '    """Sets restype and argtypes on every function the library has; returns the missing."""',
        "    missing = []",
        "    for name, (restype, argtypes, _) in PROTOTYPES.items():",
        "        try:",
        "            function = getattr(lib, name)",
        "        except AttributeError:",
        "            missing.append(name)",
        "            continue",
        "        function.restype = restype",
        "        function.argtypes = argtypes",
        "    return missing",
        "",
        "",
        "# decod.raw.<c_function>: the loaded library's function of that name, with its prototype",
        "# (restype and argtypes above), for whatever the package's own layer leaves out. Each is",
        "# looked up on first use, so importing this module alone loads nothing.",
        "if TYPE_CHECKING:",
    ]
    out += [f"    {name}: Callable[..., Any]" for _, name, _ in functions]
    out += [
        "else:",
        "",
        "    def __getattr__(name: str) -> Any:",
        "        if name in PROTOTYPES:",
        "            from ._lib import lib",
        "",
        "            return getattr(lib, name)",
        '        raise AttributeError(f"module {__name__!r} has no attribute {name!r}")',
        "",
    ]
    return "\n".join(out)


def main(argv: List[str]) -> int:
    check = argv[:1] == ["--check"]
    if check:
        argv = argv[1:]
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    header, output = Path(argv[0]), Path(argv[1])
    text = render(header)
    if check:
        if not output.exists() or output.read_text() != text:
            print(f"{output} is not current with {header}: run {Path(__file__).name}", file=sys.stderr)
            return 1
        return 0
    output.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
