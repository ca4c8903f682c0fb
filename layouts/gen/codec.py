# SPDX-License-Identifier: MIT
"""tools/common/catalogue_table.hpp: the tools' half of the catalogue. The field table that the
field codec of tools/common/field_codec.* reads and writes plain fields by, and the one kinds
table of decod-dump and decod-pack (order, description, list and id keys, the library count)."""
from __future__ import annotations

import re
from pathlib import Path
from typing import List

from catalogue import Catalogue, CatalogueError
from gen.common import stamp

PATH = "tools/common/catalogue_table.hpp"

TYPES = {
    "u8": "U8", "u16": "U16", "u32": "U32", "u64": "U64",
    "i8": "I8", "i16": "I16", "i32": "I32", "i64": "I64",
    "bytes": "Bytes", "text": "Text", "rest": "Rest",
}

# The library counts that take (buffer, buffer size, count out) and nothing else: decod-pack asks
# them for the count of what it packed.
_BUFFER_COUNT = re.compile(
    r"DECOD_API\s+uint32_t\s+(\w+)\s*\(\s*const\s+uint8_t\s*\*\s*\w+\s*,\s*uint32_t\s+\w+\s*,"
    r"\s*uint32_t\s*\*\s*\w+\s*\)\s*;")


def _quote(text: str) -> str:
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def _split(text: str, room: int = 80) -> List[str]:
    """A long text as adjacent string literals of at most ``room`` characters, cut at spaces."""
    parts: List[str] = []
    while len(text) > room:
        cut = text.rfind(" ", 0, room) + 1 or room
        parts.append(text[:cut])
        text = text[cut:]
    parts.append(text)
    return [_quote(p) for p in parts]


def _buffer_counts(root: Path) -> set:
    header = (root / "include" / "decod.h").read_text(encoding="utf-8")
    return set(_BUFFER_COUNT.findall(header))


def generate(cat: Catalogue) -> dict:
    root = Path(__file__).resolve().parents[2]
    counts = _buffer_counts(root)
    lines: List[str] = [
        "// SPDX-License-Identifier: MIT",
        stamp("//"),
        "// The record fields and the buffer kinds of the catalogue, for decod-dump and decod-pack:",
        "// the field codec (field_codec.hpp) reads and writes plain fields by the field table, and",
        "// both tools list, name and count their kinds by the kinds table.",
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        '#include "decod.h"',
        "",
        "namespace tool_catalogue {",
        "",
        "enum class FieldType { U8, U16, U32, U64, I8, I16, I32, I64, Bytes, Text, Rest };",
        "",
        "// One field: offset from its record's origin, width of one element in bytes (0 for a",
        "// position), elements and the step between them, and the unit of its value.",
        "struct FieldRow {",
        "  const char *record;",
        "  const char *name;",
        "  uint32_t offset;",
        "  FieldType type;",
        "  uint32_t width;",
        "  uint32_t count;",
        "  uint32_t step;",
        "  const char *unit;",
        "};",
        "",
        "// Every record of the catalogue, fields or none.",
        "inline constexpr const char *kRecords[] = {",
    ]
    for family in cat.families:
        for record in family.records:
            lines.append(f"    {_quote(record.name)},")
    lines += [
        "};",
        "",
        "inline constexpr FieldRow kFields[] = {",
    ]
    for family in cat.families:
        for record in family.records:
            for f in record.fields:
                if f.type not in TYPES:
                    raise CatalogueError(f"{record.name}.{f.name}: no codec type for {f.type}")
                width = 0 if f.type == "rest" else f.width
                lines.append(
                    f"    {{{_quote(record.name)}, {_quote(f.name)}, {f.offset}, "
                    f"FieldType::{TYPES[f.type]}, {width}, {f.count}, {f.step}, "
                    f"{_quote(f.unit)}}},")
    lines += [
        "};",
        "",
        "// The size of a record: base + stride x max(atLeast, its field `count`) for a counted",
        "// size, plus extraStride x max(0, extraCount - extraLess) when it names extraCount; base",
        "// alone (count \"\") for a fixed one. The numbers are the header's constants.",
        "struct SizeRow {",
        "  const char *record;",
        "  uint64_t base;",
        "  const char *count;",
        "  uint64_t stride;",
        "  uint64_t atLeast;",
        "  const char *extraCount;",
        "  const char *extraLess;",
        "  uint64_t extraStride;",
        "};",
        "",
        "inline constexpr SizeRow kSizes[] = {",
    ]
    for family in cat.families:
        for record in family.records:
            size, c = record.size, record.c_name
            if size.counted:
                least = f"{c}_SIZE_MIN_COUNT" if size.at_least else "0"
                extra = (f"{_quote(size.extra_count)}, {_quote(size.extra_less)}, "
                         f"{c}_SIZE_EXTRA_STRIDE" if size.extra_count else '"", "", 0')
                lines.append(f"    {{{_quote(record.name)}, {c}_SIZE_BASE, {_quote(size.count)},")
                lines.append(f"     {c}_SIZE_STRIDE, {least},")
                lines.append(f"     {extra}}},")
            elif size.rule == "fixed":
                constant = size.constant or f"{c}_SIZE"
                lines.append(f"    {{{_quote(record.name)}, {constant}, \"\", 0, 0, \"\", \"\", 0}},")
    lines += [
        "};",
        "",
        "// The runs of a packed record, in order from offset `at`: `count` elements (a field of the",
        "// record `counts`) of `bytes` bytes each, or `bytes` bytes when count is \"\".",
        "struct RunRow {",
        "  const char *record;",
        "  const char *name;",
        "  const char *counts;",
        "  const char *count;",
        "  uint64_t bytes;",
        "  uint64_t at;",
        "};",
        "",
        "inline constexpr RunRow kRuns[] = {",
    ]
    for family in cat.families:
        for record in family.records:
            for run in record.runs:
                lines.append(f"    {{{_quote(record.name)}, {_quote(run.name)}, "
                             f"{_quote(record.run_counts)}, {_quote(run.count)}, {run.bytes}, "
                             f"{record.runs_at}}},")
    lines += [
        "};",
        "",
        "// The library count of a kind that takes the buffer and its size alone.",
        "using BufferCount = uint32_t (*)(const uint8_t *, uint32_t, uint32_t *);",
        "",
        "// One buffer kind, in list order (--list-kinds, samples/MANIFEST).",
        "struct KindRow {",
        "  int order;",
        "  const char *name;",
        "  const char *description;",
        "  const char *listKey;   // the member that holds the records (\"\" when none)",
        "  const char *idKey;     // the member that identifies a listed record (\"\" when none)",
        "  const char *countKey;  // the member that holds a record count (\"\" when none)",
        "  const char *count;     // the library function behind countKey (\"\" when none)",
        "  BufferCount bufferCount;  // that function, when it takes the buffer and its size alone",
        "  const char *options;   // the decod-dump options the kind needs, space-separated",
        "  const char *sampleOptions;",
        "  const char *drawing;",
        "};",
        "",
        "inline constexpr KindRow kKinds[] = {",
    ]
    for k in cat.kinds:
        pointer = k.count if k.count in counts else "nullptr"
        lines.append(f"    {{{k.order}, {_quote(k.name)},")
        lines += [f"     {part}" for part in _split(k.description)]
        lines[-1] += ","
        lines.append(f"     {_quote(k.list_key)}, {_quote(k.id_key)}, {_quote(k.count_key)},")
        lines.append(f"     {_quote(k.count)}, {pointer},")
        lines.append(f"     {_quote(' '.join(k.options))}, {_quote(k.sample_options)}, "
                     f"{_quote(k.drawing)}}},")
    lines += ["};", "", "}  // namespace tool_catalogue", ""]
    return {PATH: "\n".join(lines)}
