# SPDX-License-Identifier: MIT
"""schemas/<kind>.schema.json: the JSON Schema of each kind's decod-dump --json document (the
layout decod-pack reads), from the kinds table's document descriptions."""
from __future__ import annotations

import json
from typing import Dict

from catalogue import Catalogue, CatalogueError, DocMember, DocType, Kind
from gen.common import STAMP

# What this backend alone writes: a schema no kind makes any more is stale too.
OWNS = ["schemas/*.schema.json"]

_UNSIGNED = {"type": "integer", "minimum": 0}
_RESULTS = {"_result$": {"$ref": "#/$defs/result"}}

# What every document's schema defines once: sizes, library results and hex bytes.
_DEFS = {
    "capacity": {
        "anyOf": [
            {"type": "string", "description": "a size text such as 500GB"},
            {
                "type": "object",
                "additionalProperties": False,
                "properties": {"sectors": _UNSIGNED, "bytes": _UNSIGNED, "text": {"type": "string"}},
            },
        ]
    },
    "result": {
        "type": "object",
        "required": ["code", "name"],
        "additionalProperties": False,
        "properties": {"code": _UNSIGNED, "name": {"type": "string"}},
    },
    "hex": {"type": "string", "pattern": "^([0-9a-fA-F]{2})*$"},
}


def _type(t: DocType) -> dict:
    if t.nullable:
        return {"anyOf": [{"type": "null"}, _type(DocType(t.kind, t.item, t.members))]}
    if t.kind == "int":
        return dict(_UNSIGNED)
    if t.kind == "string":
        return {"type": "string"}
    if t.kind == "bool":
        return {"type": "boolean"}
    if t.kind in ("capacity", "hex", "result"):
        return {"$ref": f"#/$defs/{t.kind}"}
    if t.kind == "array":
        assert t.item is not None
        return {"type": "array", "items": _type(t.item)}
    out: dict = {"type": "object", "additionalProperties": False,
                 "properties": {m.name: _type(m.type) for m in t.members},
                 "patternProperties": _RESULTS}
    required = [m.name for m in t.members if m.required]
    if required:
        out["required"] = required
    return out


def _schema(k: Kind) -> dict:
    own = {m.name: _type(m.type) for m in k.document}
    for name in ("kind", "file", "input", "buffer_size", "payload_length", "hex",
                 "format_version", "warnings"):
        if name in own:
            raise CatalogueError(f"kinds.toml: {k.name}: every document has {name} already")
    properties = {
        "kind": {"const": k.name},
        "file": {"type": "string"},
        "input": {"enum": ["binary", "hex"]},
        "buffer_size": dict(_UNSIGNED),
        "payload_length": dict(_UNSIGNED),
        **own,
        "hex": {"$ref": "#/$defs/hex"},
        "format_version": {"type": "integer", "minimum": 1},
        "warnings": {"type": "array"},
    }
    return {
        "$schema": "https://json-schema.org/draft/2020-12/schema",
        "$id": f"https://decod.invalid/schemas/{k.name}.schema.json",
        "title": f"decod-dump --json document of a {k.name} buffer",
        "description": f"The layout decod-dump --json writes for --kind {k.name} and decod-pack "
                       "reads. Members that follow from the records (offsets, lengths, counts, "
                       "texts) may be left out of a document written by hand. "
                       f"({STAMP}.)",
        "type": "object",
        "additionalProperties": False,
        "properties": properties,
        "patternProperties": _RESULTS,
        "required": ["kind"] + [m.name for m in k.document if m.required],
        "$defs": _DEFS,
    }


def _check_fields(cat: Catalogue, k: Kind) -> None:
    """A record member of a document that the kind's records place must be a plain integer
    where the catalogue gives an integer field: the one name, the one type."""
    fields = {f.name: f for r in k.records for f in cat.record(r).fields if f.is_int}

    def walk(members, where: str) -> None:
        for m in members:
            if m.type.kind == "array" and m.type.item is not None and m.type.item.kind == "object":
                walk(m.type.item.members, f"{where}.{m.name}[]")
            elif m.type.kind == "object":
                walk(m.type.members, f"{where}.{m.name}")
            elif m.name in fields and m.type.kind not in ("int", "capacity") and not (
                    m.type.kind == "array" and m.type.item is not None
                    and m.type.item.kind == "int"):
                raise CatalogueError(f"kinds.toml: {where}.{m.name} is a {m.type.kind}, but "
                                     f"{fields[m.name].record}.{m.name} is a "
                                     f"{fields[m.name].type}")

    walk(k.document, k.name)


def generate(cat: Catalogue) -> Dict[str, str]:
    out = {}
    for k in cat.kinds:
        if not k.document:
            raise CatalogueError(f"kinds.toml: {k.name} has no document description")
        _check_fields(cat, k)
        out[f"schemas/{k.name}.schema.json"] = json.dumps(_schema(k), indent=2) + "\n"
    return out
