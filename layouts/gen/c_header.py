# SPDX-License-Identifier: MIT
"""include/decod/layout.h: the offset, width and bit constants of every record and flag word,
for C callers (and the library's own static_asserts), one Doxygen group per family."""
from __future__ import annotations

import re
import textwrap
from typing import Dict, List

from catalogue import Catalogue, CatalogueError, Field, Flags, Record
from gen.common import STAMP

PATH = "include/decod/layout.h"

ORIGIN_WORDS = {
    "record": "record offset",
    "entry": "entry offset",
    "buffer": "buffer offset",
    "block": "block offset",
    "item": "item offset",
}


def _hex(value: int, width: int) -> str:
    return f"0x{value:0{max(2, 2 * width)}X}u"


def _describe(f: Field) -> str:
    if f.type == "rest":
        return "bytes to the end"
    what = f.type if f.count == 1 else f"{f.count} x {f.type}"
    if f.type in ("bytes", "text"):
        what = f"{f.width} bytes" + (" of text" if f.type == "text" else "")
        if f.count > 1:
            what = f"{f.count} x {what}"
    extra = [what]
    if f.unit and f.unit not in ("count", "slots"):
        extra.append(f"in {f.unit}")
    return " ".join(extra)


def _lower(title: str) -> str:
    """A title inside a sentence: "API buffer header" stays, "Axle block" becomes "axle block"."""
    return title if title[1:2].isupper() else title[:1].lower() + title[1:]


def _sentence(text: str) -> str:
    text = text.strip()
    return text if text.endswith(".") else text + "."


class _Out:
    def __init__(self) -> None:
        self.lines: List[str] = []
        self.names: Dict[str, str] = {}

    def define(self, name: str, value: str, doc: str) -> None:
        if name in self.names:
            raise CatalogueError(f"{name} is made twice ({self.names[name]} and {doc})")
        self.names[name] = doc
        one = f"/** {doc} */"
        if len(one) <= 100:
            self.lines.append(one)
        else:
            wrapped = textwrap.wrap(doc, 96)
            self.lines.append(f"/** {wrapped[0]}")
            self.lines.extend(f" *  {line}" for line in wrapped[1:-1])
            self.lines.append(f" *  {wrapped[-1]} */" if len(wrapped) > 1 else " */")
        self.lines.append(f"#define {name} {value}")

    def text(self, *lines: str) -> None:
        self.lines.extend(lines)


def _record(out: _Out, r: Record, cat: Catalogue) -> None:
    where = ORIGIN_WORDS[r.origin]
    out.text("", f"/* ---- {r.title} ({r.name}) ---- */", "")
    if r.size.rule == "fixed" and not r.size.constant:
        out.define(f"{r.c_name}_SIZE", str(r.size.bytes), f"Bytes of the {_lower(r.title)}.")
    if r.size.rule == "formula" and r.size.minimum and r.origin != "buffer":
        out.define(f"{r.c_name}_MIN_SIZE", str(r.size.minimum),
                   f"Least bytes of a {_lower(r.title)}: {r.size.formula}.")
    if r.size.counted:
        title = _lower(r.title)
        out.define(f"{r.c_name}_SIZE_BASE", str(r.size.base),
                   f"Bytes of a {title} before its {r.size.count} elements: its size is "
                   f"{r.c_name}_SIZE_BASE + {r.c_name}_SIZE_STRIDE x "
                   + (f"max({r.c_name}_SIZE_MIN_COUNT, {r.size.count})." if r.size.at_least
                      else f"{r.size.count}."))
        out.define(f"{r.c_name}_SIZE_STRIDE", str(r.size.stride),
                   f"Bytes of each of the {r.size.count} elements of a {title}.")
        if r.size.at_least:
            out.define(f"{r.c_name}_SIZE_MIN_COUNT", str(r.size.at_least),
                       f"Elements a {title} has room for even when {r.size.count} is lower.")
        if r.size.extra_count:
            out.define(f"{r.c_name}_SIZE_EXTRA_STRIDE", str(r.size.extra_stride),
                       f"Bytes a {title} adds for each of its {r.size.extra_count} beyond its "
                       f"{r.size.extra_less}: {r.size.formula}.")
    for variant, size in r.size.variants:
        out.define(f"{r.c_name}_SIZE_{variant.upper()}", str(size),
                   f"Bytes of a {_lower(r.title)}, {variant} variant: {r.size.formula}.")
    for f in r.fields:
        meaning = _sentence(f.meaning)
        doc = (f"{meaning[:1].upper()}{meaning[1:]} Field {f.name}: {_describe(f)}, {where}"
               f" {f.offset} of the {_lower(r.title)}.")
        if f.text:
            doc += f" Text: {f.text}()."
        if f.flags:
            doc += f" Bits: @ref {cat.flags[f.flags].c_name}_BITS \"{cat.flags[f.flags].title}\"."
        out.define(f"{f.c_name}_OFFSET", str(f.offset), doc)
        if f.type in ("bytes", "text"):
            out.define(f"{f.c_name}_WIDTH", str(f.width), f"Bytes of {f.name} (one element).")
        if f.count > 1:
            out.define(f"{f.c_name}_COUNT", str(f.count), f"Elements of the {f.name} array.")
            out.define(f"{f.c_name}_STRIDE", str(f.step),
                       f"Bytes from one {f.name} element to the next.")
        for value, code in f.values:
            out.define(f"{f.c_name}_{value.upper()}", str(code),
                       f"{f.name} value: {value.replace('_', ' ')}.")


def _flags(out: _Out, fl: Flags) -> None:
    width = {"u8": 1, "u16": 2, "u32": 4, "u64": 8}[fl.type]
    out.text("", "/**", f" * @name {fl.title} ({fl.name})", f" * @anchor {fl.c_name}_BITS")
    out.text(*[f" * {line}" for line in textwrap.wrap(f"{_sentence(fl.meaning)} A {fl.type}.", 96)])
    out.text(" * @{", " */")
    for b in fl.bits:
        if b.is_group:
            out.define(f"{b.c_name}_MASK", _hex(b.mask, width),
                       f"Bits {b.shift}-{b.shift + b.width - 1}: {_sentence(b.meaning)}")
            out.define(f"{b.c_name}_SHIFT", str(b.shift),
                       f"Lowest bit of {b.name}: (word & {b.c_name}_MASK) >> this.")
            for value, code in b.values:
                out.define(f"{b.c_name}_{value.upper()}", _hex(code, 1),
                           f"{b.name} value (after the shift): {value.replace('_', ' ')}.")
        else:
            out.define(b.c_name, _hex(b.mask, width), f"Bit {b.shift}: {_sentence(b.meaning)}")
    out.text("/** @} */")


def _existing(cat: Catalogue) -> Dict[str, int]:
    """The DECOD_ constants decod.h states itself, with their values where they are numbers."""
    text = (cat.root / "include" / "decod.h").read_text(encoding="utf-8")
    found = {}
    for m in re.finditer(r"\b(DECOD_[A-Z0-9_]+)\s*(?:=\s*(0x[0-9A-Fa-f]+|\d+))?", text):
        value = m.group(2)
        if value is not None or m.group(1) not in found:
            found[m.group(1)] = int(value, 0) if value is not None else -1
    return found


def _check_functions(cat: Catalogue) -> None:
    """Every library function the catalogue names is one decod.h declares."""
    text = (cat.root / "include" / "decod.h").read_text(encoding="utf-8")
    declared = set(re.findall(r"DECOD_API [^;(]*?\b(decod_[A-Za-z0-9_]+)\(", text))
    named = []
    for family in cat.families:
        for r in family.records:
            named += [(r.name, f) for f in r.functions]
            named += [(f"{r.name}.{f.name}", f.text) for f in r.fields if f.text]
        for fl in family.flags:
            named += [(fl.name, f) for f in fl.functions]
    named += [(k.name, k.count) for k in cat.kinds if k.count]
    for where, function in named:
        if function not in declared:
            raise CatalogueError(f"{where}: decod.h declares no {function}")


def generate(cat: Catalogue) -> Dict[str, str]:
    _check_functions(cat)
    existing = _existing(cat)
    out = _Out()
    out.text(
        "// SPDX-License-Identifier: MIT",
        f"// {STAMP}",
        "/**",
        " * @file decod/layout.h",
        " * @brief Where every field the library's records place stands, and what the bits of",
        " * every flag word mean: offset constants `DECOD_<RECORD>_<FIELD>_OFFSET` (with `_WIDTH`",
        " * for byte and text fields, `_COUNT` for arrays), bit constants `DECOD_<FLAGS>_<BIT>`",
        " * (with `_MASK` and `_SHIFT` for a group of bits, and one constant per named value).",
        " *",
        " * Included by decod.h. Offsets count from the start of what the constant's comment",
        " * names: the buffer, a record, an entry head, a block or an item. All fields are",
        " * little-endian. These are constants, not functions: using them costs nothing at run",
        " * time and changes no ABI.",
        " */",
        "#ifndef DECOD_LAYOUT_H",
        "#define DECOD_LAYOUT_H",
        "",
        "/**",
        " * @defgroup decod_layout Record layouts",
        " * @brief Offsets and bits of every record and flag word, one page per family.",
        " */",
    )
    for family in cat.families:
        group = f"decod_layout_{family.name}"
        out.text("", "/**", f" * @defgroup {group} Layout: {family.title}", " * @ingroup decod_layout")
        brief = _sentence(family.meaning or f"Offsets and bits of the {family.title.lower()}")
        out.text(*[f" * {line}" for line in textwrap.wrap("@brief " + brief, 96)])
        out.text(" * @{", " */")
        for r in family.records:
            if r.size.constant:
                have = existing.get(r.size.constant)
                if have is None:
                    raise CatalogueError(f"{family.name}.toml: {r.name}: decod.h has no "
                                         f"{r.size.constant}")
                if have != r.size.bytes:
                    raise CatalogueError(f"{family.name}.toml: {r.name} is {r.size.bytes} bytes, "
                                         f"decod.h's {r.size.constant} says {have}")
            _record(out, r, cat)
        for fl in family.flags:
            _flags(out, fl)
        out.text("", "/** @} */")
    out.text("", "#endif /* DECOD_LAYOUT_H */")
    clash = sorted(set(out.names) & set(existing))
    if clash:
        raise CatalogueError("decod.h already defines " + ", ".join(clash))
    for line in out.lines:
        if len(line) > 100:
            raise CatalogueError(f"{PATH} line over 100 columns: {line}")
    return {PATH: "\n".join(out.lines) + "\n"}
