# SPDX-License-Identifier: MIT
"""docs/layouts.md: the field reference, one table per record kind and flag word, and the kinds
table of decod-dump and decod-pack."""
from __future__ import annotations

from typing import Dict, List

from catalogue import Catalogue, Field, Flags, Kind, Record
from gen.common import STAMP

PATH = "docs/layouts.md"


def _cell(text: str) -> str:
    return text.replace("|", "\\|").replace("\n", " ")


def _width(f: Field) -> str:
    if f.type == "rest":
        return "to the end"
    width = f"{f.width}"
    if f.count > 1:
        width = f"{f.count} x {f.width}" + (f" every {f.stride}" if f.stride else "")
    return width


def _record(r: Record, cat: Catalogue) -> List[str]:
    out = [f"### {r.title} (`{r.name}`)", ""]
    facts = [f"Size: {r.size.describe()}.", f"Where: {r.placement}."]
    if r.id:
        facts.append(f"Identifier: `{r.id}`.")
    if r.parent:
        facts.append(f"Inside: {cat.record(r.parent).title.lower()} (`{r.parent}`).")
    if r.functions:
        facts.append("Library: " + ", ".join(f"`{f}`" for f in r.functions) + ".")
    if r.meaning:
        facts.append(r.meaning.rstrip(".") + ".")
    out += [" ".join(facts), ""]
    if not r.fields:
        return out + ["No field of it is read by the library; its bytes are carried whole.", ""]
    out += [f"| Field | {r.origin.capitalize()} offset | Bytes | Type | Unit | Meaning | Text |",
            "|---|---|---|---|---|---|---|"]
    for f in r.fields:
        meaning = f.meaning
        if f.flags:
            meaning += f"; bits: [{cat.flags[f.flags].title}](#{f.flags})"
        if f.values:
            meaning += "; " + ", ".join(f"{code} {name.replace('_', ' ')}" for name, code in f.values)
        text = f"`{f.text}`" if f.text else ""
        out.append(f"| `{f.name}` | {f.offset} | {_width(f)} | {f.type} | {f.unit} | "
                   f"{_cell(meaning)} | {text} |")
    out.append("")
    if r.runs:
        out += [f"Runs, back to back from offset {r.runs_at}, counted by `{r.run_counts}`:", "",
                "| Run | Bytes | Meaning |", "|---|---|---|"]
        for run in r.runs:
            size = (f"`{run.count}`" + (f" x {run.bytes}" if run.bytes > 1 else "")
                    if run.count else str(run.bytes))
            out.append(f"| `{run.name}` | {size} | {_cell(run.meaning)} |")
        out.append("")
    return out


def _flags(fl: Flags) -> List[str]:
    out = [f'<a id="{fl.name}"></a>', f"### {fl.title} (`{fl.name}`, {fl.type})", "",
           fl.meaning.rstrip(".") + ".", ""]
    if fl.functions:
        out += ["Read by " + ", ".join(f"`{f}`" for f in fl.functions) + ".", ""]
    out += ["| Bit | Mask | Name | Meaning | Values |", "|---|---|---|---|---|"]
    for b in fl.bits:
        bits = f"{b.shift}-{b.shift + b.width - 1}" if b.is_group else f"{b.shift}"
        values = ", ".join(f"{code:#x} {name.replace('_', ' ')}" for name, code in b.values)
        out.append(f"| {bits} | {b.mask:#x} | `{b.name}` | {_cell(b.meaning)} | {values} |")
    return out + [""]


def _type_name(t) -> str:
    if t.kind == "array":
        return f"array of {_type_name(t.item)}"
    return "object" if t.kind == "object" else t.kind


def _members(cat: Catalogue, k: Kind, members, path: str, out: List[str]) -> None:
    """One row per document member, depth first; a member that a field of the kind's records
    names points at the field (the record whose fields most siblings name wins)."""
    records = [cat.record(r) for r in k.records]
    names = {m.name for m in members}
    best = max(records, key=lambda r: len(names & {f.name for f in r.fields}), default=None)
    fields = {f.name: f for f in best.fields} if best else {}
    for m in members:
        where = f"{path}{m.name}"
        field = fields.get(m.name)
        source = ""
        if field and m.type.kind in ("int", "capacity", "array"):
            unit = f", {field.unit}" if field.unit else ""
            source = f"`{field.record}.{field.name}` ({field.type} at {field.offset}{unit})"
        required = " (required)" if m.required else ""
        out.append(f"| `{where}`{required} | {_type_name(m.type)} | {source} |")
        t = m.type
        while t.kind == "array" and t.item is not None:
            t = t.item
        if t.kind == "object":
            suffix = "[]." if m.type.kind == "array" else "."
            _members(cat, k, t.members, where + suffix, out)


def _documents(cat: Catalogue) -> List[str]:
    out = ["## Documents", "",
           "The members of each kind's `decod-dump --json` document (and of what `decod-pack`",
           "reads) beyond `kind`, `file`, `input`, `buffer_size`, `payload_length`, `hex`,",
           "`format_version` and `warnings`, which every document has. `int` is an unsigned",
           "integer, `capacity` a size text or `{sectors, bytes, text}`, `hex` raw bytes and",
           "`result` a library result `{code, name}`; a member named `*_result` may stand in",
           "any object. Where a member is a field of a record, the last column names it.", ""]
    for k in cat.kinds:
        out += [f"### `{k.name}`", "", k.description[:1].upper() + k.description[1:] + ".", "",
                "| Member | Type | Field |", "|---|---|---|"]
        _members(cat, k, k.document, "", out)
        out.append("")
    return out


def generate(cat: Catalogue) -> Dict[str, str]:
    out = [f"<!-- {STAMP} -->", "", "# Record layouts", "",
           "Every field of every record kind that decod places, with its offset, width, type and",
           "unit, and every flag word with its named bits. C callers find the same offsets as",
           "constants in `decod/layout.h` (`DECOD_<RECORD>_<FIELD>_OFFSET`, `DECOD_<FLAGS>_<BIT>`);",
           "the field names are the JSON members of decod-dump's documents. Offsets count from",
           "the start of the record, entry, block or buffer the table names; all fields are",
           "little-endian. Bytes that no field places are carried whole (`hex`).", "",
           "## Buffer kinds", "",
           "The kinds of `decod-dump --kind` and `decod-pack --kind`, in list order.", "",
           "| Kind | Description | Records | List member | Identifier | Count (library) | Options |",
           "|---|---|---|---|---|---|---|"]
    for k in cat.kinds:
        records = ", ".join(f"`{r}`" for r in k.records)
        count = f"`{k.count_key}` (`{k.count}`)" if k.count else (f"`{k.count_key}`" if k.count_key else "")
        out.append(f"| `{k.name}` | {_cell(k.description)} | {records} | "
                   f"{'`' + k.list_key + '`' if k.list_key else ''} | "
                   f"{'`' + k.id_key + '`' if k.id_key else ''} | {count} | "
                   f"{' '.join('`' + o + '`' for o in k.options)} |")
    out.append("")
    out += _documents(cat)
    for family in cat.families:
        if not family.records and not family.flags:
            continue
        out += [f"## {family.title}", ""]
        for r in family.records:
            out += _record(r, cat)
        for fl in family.flags:
            out += _flags(fl)
    return {PATH: "\n".join(out).rstrip("\n") + "\n"}
