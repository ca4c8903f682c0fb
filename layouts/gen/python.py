# SPDX-License-Identifier: MIT
"""python/decod/_layouts.py: the field views of the Python package's records. One Record class
per record of the catalogue whose offsets count from the record itself (records, entries, blocks,
items), with a typed field per plain field: its name is the JSON member's, its docstring the
meaning, type, offset and unit, so that help() shows them and mypy --strict rejects a misspelt
one. decod/records.py derives the package's record classes from these."""
from __future__ import annotations

import textwrap
from typing import Dict, List

from catalogue import Catalogue, CatalogueError, Field, Record
from gen.common import STAMP

PATH = "python/decod/_layouts.py"

# Offsets that count from the record; buffer-level descriptions are not record classes.
ORIGINS = ("record", "entry", "block", "item")
# Records the package reads otherwise: the free-fragment table is the caller's table that the
# library fills (decod.FragmentTable), not a record of a buffer.
SKIP = {"fragment_table"}
# Names a record object has of its own; a field of one of these names could not be a view. (A
# field named index is the record's index: the axle's, whose k-th block carries index k.)
RESERVED = {"buffer", "offset", "length", "data", "fields"}
INTS = {"u8": 1, "u16": 2, "u32": 4, "u64": 8, "i8": 1, "i16": 2, "i32": 4, "i64": 8}


def class_name(record: Record) -> str:
    """logdrv_info -> LogdrvInfoLayout."""
    return "".join(part.capitalize() for part in record.name.split("_")) + "Layout"


def _doc(f: Field) -> str:
    what = f"{f.type} at offset {f.offset}"
    if f.count > 1:
        what = f"{f.count} x {f.type} from offset {f.offset}, {f.step} bytes apart"
    if f.type in ("bytes", "text"):
        what = f"{f.width} bytes{' of text' if f.type == 'text' else ''} at offset {f.offset}"
    unit = f", in {f.unit}" if f.unit and f.unit not in ("count", "slots") else ""
    text = f"; text: {f.text}()" if f.text else ""
    return f"{f.meaning} ({what}{unit}{text})"


def _call(name: str, head: str, doc: str, tail: str = "") -> str:
    """``name = head, doc tail)``, on one line when it fits in 100 columns, else with the doc
    wrapped over lines of its own."""
    line = f"    {name} = {head}, {doc!r}{tail})"
    if len(line) <= 100:
        return line
    parts = textwrap.wrap(doc, 84, drop_whitespace=False)
    lines = [f"    {name} = {head},"] + [f"        {part!r}" for part in parts]
    return "\n".join(lines) + (f"\n        {tail.lstrip(', ')}," if tail else "") + "\n    )"


def _field_line(f: Field) -> str:
    doc = _doc(f)
    signed = ", signed=True" if f.type.startswith("i") else ""
    if f.type in INTS and f.count == 1:
        return _call(f.name, f"Field({f.offset}, {INTS[f.type]}", doc, signed)
    if f.type in INTS:
        return _call(f.name, f"IntArrayField({f.offset}, {INTS[f.type]}, {f.count}, {f.step}", doc, signed)
    if f.type == "bytes":
        return _call(f.name, f"BytesField({f.offset}, {f.width * max(1, f.count)}", doc)
    if f.type == "text":
        return _call(f.name, f"CharsField({f.offset}, {f.width * max(1, f.count)}", doc)
    raise CatalogueError(f"{f.record}.{f.name}: no Python view of type {f.type}")


def _size_line(record: Record) -> List[str]:
    if record.size.rule == "field":
        # The record's length is a field of its own plus a number: (offset, width, plus).
        f = record.field(record.size.field)
        return [f"    _size_field = ({f.offset}, {INTS[f.type]}, {record.size.plus})"]
    if record.size.counted:
        # base + stride x max(at_least, count); _size_count is the count field (offset, width).
        f = record.field(record.size.count)
        return [f"    SIZE_BASE: ClassVar[int] = {record.size.base}",
                f"    SIZE_STRIDE: ClassVar[int] = {record.size.stride}",
                f"    SIZE_MIN_COUNT: ClassVar[int] = {record.size.at_least}",
                f"    _size_count: ClassVar[Tuple[int, int]] = ({f.offset}, {INTS[f.type]})"] + (
                    [f"    SIZE_EXTRA_STRIDE: ClassVar[int] = {record.size.extra_stride}"]
                    if record.size.extra_count else [])
    if record.size.variants:
        return [f"    SIZE_{name.upper()}: ClassVar[int] = {size}"
                for name, size in record.size.variants]
    if record.size.rule != "fixed":
        return []
    if record.size.constant:
        return [f"    SIZE: ClassVar[int] = raw.{record.size.constant}"]
    return [f"    SIZE: ClassVar[int] = {record.size.bytes}"]


def generate(cat: Catalogue) -> Dict[str, str]:
    out = [
        "# SPDX-License-Identifier: MIT",
        f"# {STAMP}",
        '"""The field views of the records: one class per record of the layout catalogue, a typed',
        "field per plain field (named as decod-dump's JSON member, documented with its meaning,",
        "offset and unit). decod/records.py derives the package's record classes from these.\"\"\"",
        "from __future__ import annotations",
        "",
        "from typing import ClassVar, Tuple",
        "",
        "from . import raw",
        "from ._buffer import {views}",
        "",
        "__all__ = [",
    ]
    records = [r for r in cat.records.values() if r.origin in ORIGINS and r.name not in SKIP]
    for record in records:
        for f in record.fields:
            if f.name in RESERVED:
                raise CatalogueError(f"{record.name}.{f.name}: the name of a Python record's own member")
    out += [f'    "{class_name(r)}",' for r in records]
    out += ["]"]
    for record in records:
        title = record.title + (f": {record.meaning}" if record.meaning else "")
        doc = textwrap.wrap(f"{title} ({record.name}; size {record.size.describe()}).", 92)
        out += ["", "", f"class {class_name(record)}(Record):"]
        if len(doc) == 1:
            out.append(f'    """{doc[0]}"""')
        else:
            out.append(f'    """{doc[0]}')
            out += [f"    {line}" for line in doc[1:]]
            out.append('    """')
        out += ["", "    __slots__ = ()", f'    _kind = "{record.name}"']
        if record.id:
            out.append(f'    _id_field = "{record.id}"')
        out += _size_line(record)
        for f in record.fields:
            if f.type == "rest":
                continue
            out.append(_field_line(f))
    text = "\n".join(out) + "\n"
    views = [name for name in ("BytesField", "CharsField", "Field", "IntArrayField")
             if f" = {name}(" in text] + ["Record"]
    return {PATH: text.replace("{views}", ", ".join(views))}
