# SPDX-License-Identifier: MIT
"""include/decod/fields.hpp: the plain field accessors of decod.hpp's record views.

For every catalogue record that a C++ view stands for (VIEWS below), one class template
``decod::fields::<record>`` with an accessor per integer field, named as the catalogue names it
(the JSON member of decod-dump's documents), and ``for_each_field(visit)``, which hands every
such field to ``visit(name, value)`` in offset order. The hand-written view derives from it
(``class logdrv_info_record : public record_view, public fields::logdrv_info<...>``) and keeps
only what adds meaning: ranges, strong types, texts, and the deprecated 1.1 names.

Fields that are not one integer (bytes, text, the position of a list, arrays) get no accessor
here: the views read them where they give them meaning.
"""
from __future__ import annotations

import textwrap
from typing import Dict, List

from catalogue import Catalogue, CatalogueError, Field, Record
from gen.common import stamp

PATH = "include/decod/fields.hpp"

# Catalogue record -> the decod.hpp view that derives from its fields.
VIEWS: Dict[str, str] = {
    "ctrl_info": "ctrl_info_entry",
    "phydrv_info": "phydrv_info_entry",
    "logdrv_info": "logdrv_info_record",
    "logdrv_settings": "logdrv_settings_record",
    "migration_progress": "migration_record",
    "array_info": "array_info_record",
    "diskarray_settings": "diskarray_settings_record",
    "diskarray_pd": "array_drive_entry",
    "diskarray_axle": "axle_view",
    "diskarray_ld": "array_logdrv",
    "diskarray_config": "diskarray_config",
    "spare": "spare_record",
    "event": "event_record",
    "stats_type2": "statistics_record",
    "iscsi_node_info": "node_info_record",
    "iscsi_lmm": "lmm_entry",
}
# One view serves these records; the catalogue must give them the same fields.
SAME_FIELDS = {"stats_type2": ["stats_type3", "stats_type4", "stats_type5"]}

CPP_TYPES = {
    "u8": "std::uint8_t",
    "u16": "std::uint16_t",
    "u32": "std::uint32_t",
    "u64": "std::uint64_t",
    "i8": "std::int8_t",
    "i16": "std::int16_t",
    "i32": "std::int32_t",
    "i64": "std::int64_t",
}
READERS = {1: "*at({o})", 2: "detail::u16(at({o}))", 4: "detail::u32(at({o}))",
           8: "detail::u64(at({o}))"}
WIDTHS = {"8": 1, "16": 2, "32": 4, "64": 8}
ORIGIN_WORDS = {"record": "record offset", "entry": "entry offset", "block": "block offset",
                "item": "item offset", "buffer": "buffer offset"}


def plain(f: Field) -> bool:
    return f.type in CPP_TYPES and f.count == 1


def _doc(lines: List[str], text: str, indent: str) -> None:
    wrapped = textwrap.wrap(text, 96 - len(indent))
    lines.append(f"{indent}/**")
    lines.extend(f"{indent} * {w}" for w in wrapped)
    lines.append(f"{indent} */")


def _record(r: Record) -> List[str]:
    fields = [f for f in r.fields if plain(f)]
    where = ORIGIN_WORDS.get(r.origin, "offset")
    out: List[str] = []
    _doc(out, f"@brief The plain fields of the {r.title[:1].lower() + r.title[1:]} "
              f"(catalogue record {r.name}), read at {where}s from the view's data(). "
              f"@tparam View The record view that derives from this class.", "")
    out.append("template <class View>")
    out.append(f"class {r.name} {{")
    out.append(" public:")
    for f in fields:
        width = WIDTHS[f.type[1:]]
        read = READERS[width].format(o=f.offset)
        ctype = CPP_TYPES[f.type]
        if f.type.startswith("i"):
            read = f"static_cast<{ctype}>({read})"
        unit = f", in {f.unit}" if f.unit and f.unit not in ("count", "slots") else ""
        meaning = f.meaning.strip().rstrip(".")
        _doc(out, f"@brief {meaning[:1].upper() + meaning[1:]} ({f.type} at {where} "
                  f"{f.offset}{unit}). @return The field.", "  ")
        out.append(f"  {ctype} {f.name}() const noexcept {{ return {read}; }}")
    _doc(out, "@brief Hands every plain field to @p visit as visit(name, value), in offset "
              "order; the names are those of decod-dump's JSON members. "
              "@tparam Visit A callable taking (const char *, an unsigned or signed integer). "
              "@param visit The callable.", "  ")
    out.append("  template <class Visit>")
    out.append("  void for_each_field(Visit &&visit) const {")
    for f in fields:
        out.append(f'    visit("{f.name}", {f.name}());')
    out.append("  }")
    out.append("")
    out.append(" private:")
    out.append("  const std::uint8_t *at(std::size_t offset) const noexcept {")
    out.append("    return static_cast<const View &>(*this).data() + offset;")
    out.append("  }")
    out.append("};")
    return out


def generate(cat: Catalogue) -> Dict[str, str]:
    lines = [
        "// SPDX-License-Identifier: MIT",
        stamp("//"),
        "/**",
        " * @file decod/fields.hpp",
        " * @brief The plain field accessors of the record views, one class template per record",
        " * of the layout catalogue; each view of decod.hpp derives from its record's.",
        " *",
        " * Part of the C++ interface; include decod.hpp, which includes every part.",
        " */",
        "#ifndef DECOD_FIELDS_HPP",
        "#define DECOD_FIELDS_HPP",
        "",
        '#include "core.hpp"',
        "",
        "namespace decod {",
        "/** @brief The plain fields of the layout catalogue's records (generated). */",
        "namespace fields {",
    ]
    for name in VIEWS:
        r = cat.record(name)
        if r is None:
            raise CatalogueError(f"cpp: no catalogue record {name} for {VIEWS[name]}")
        for other in SAME_FIELDS.get(name, []):
            o = cat.record(other)
            if o is None or [(f.name, f.offset, f.type) for f in o.fields] != \
                    [(f.name, f.offset, f.type) for f in r.fields]:
                raise CatalogueError(f"cpp: {other} must have the fields of {name}")
        if not any(plain(f) for f in r.fields):
            raise CatalogueError(f"cpp: {name} has no plain field for {VIEWS[name]}")
        lines.append("")
        lines.extend(_record(r))
    lines += ["", "}  // namespace fields", "}  // namespace decod", "", "#endif  // DECOD_FIELDS_HPP", ""]
    for number, line in enumerate(lines, 1):
        if len(line) > 100:
            raise CatalogueError(f"cpp: {PATH}:{number} is over 100 columns")
    return {PATH: "\n".join(lines)}
