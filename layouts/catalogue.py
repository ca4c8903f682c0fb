# SPDX-License-Identifier: MIT
"""The layout catalogue: every record kind, field, flag word and tool kind of decod, read from the
TOML files next to this one into plain, frozen Python objects.

    from catalogue import load
    cat = load()                      # layouts/*.toml of this tree
    rec = cat.record("logdrv_info")
    rec.field("id").offset            # 0
    cat.flags["diskarray_flags"].bit("incomplete").mask   # 0x40
    [k.name for k in cat.kinds]       # the tools' kinds in list order

The format is described in layouts/README.md. The loader checks what can be checked without the
library: names, types, widths, offsets inside fixed sizes, bit masks inside their word, unique
kind orders, and that every name a row refers to exists. It needs nothing beyond Python 3.11's
standard library.
"""
from __future__ import annotations

import dataclasses
import re
import tomllib
from dataclasses import dataclass, field as dc_field
from pathlib import Path
from typing import Dict, Iterator, List, Optional, Tuple

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent

# Integer field types and their widths in bytes; all little-endian, unsigned unless "i".
INT_WIDTHS = {"u8": 1, "u16": 2, "u32": 4, "u64": 8, "i8": 1, "i16": 2, "i32": 4, "i64": 8}
# Types whose width the row gives: raw bytes, and characters (zero-terminated or padded text).
SIZED_TYPES = ("bytes", "text")
# "rest": the bytes from the offset to the end of the record (or payload); no width of its own.
TYPES = tuple(INT_WIDTHS) + SIZED_TYPES + ("rest",)
# Where a record's offsets count from.
ORIGINS = ("record", "entry", "buffer", "block", "item")
# Units a field may carry; "" for none (identifiers, counts, codes).
UNITS = ("", "bytes", "sectors", "seconds", "minutes", "percent", "rpm", "celsius", "millivolts",
         "count", "slots", "kilobytes")
DRAWINGS = ("table", "array", "enclosure", "events", "spares")

_SNAKE = re.compile(r"^[a-z][a-z0-9]*(_[a-z0-9]+)*$")
_KIND = re.compile(r"^[a-z][a-z0-9]*(-[a-z0-9]+)*$")


class CatalogueError(ValueError):
    """A catalogue file that breaks the format; the message names the file and the row."""


@dataclass(frozen=True)
class Field:
    """One field of a record: ``offset`` counts from the record's origin, ``width`` is in bytes
    (for an array, of one element; ``count`` elements stand back to back)."""

    name: str
    offset: int
    type: str
    width: int
    meaning: str
    unit: str = ""
    text: str = ""  # the library's text function for the field, if it has one
    flags: str = ""  # the name of the flag word (Catalogue.flags) the field holds
    count: int = 1  # elements of an array field
    stride: int = 0  # bytes from one element to the next (the width when 0)
    values: Tuple[Tuple[str, int], ...] = ()  # named codes of a code field
    record: str = ""  # the record's name

    @property
    def step(self) -> int:
        return self.stride or self.width

    @property
    def end(self) -> int:
        return self.offset + self.step * (self.count - 1) + self.width

    @property
    def is_int(self) -> bool:
        return self.type in INT_WIDTHS

    @property
    def c_name(self) -> str:
        """The header constant's stem: DECOD_<RECORD>_<FIELD>."""
        return f"DECOD_{self.record.upper()}_{self.name.upper()}"


@dataclass(frozen=True)
class SizeRule:
    """How long a record is. ``rule`` is "fixed" (``bytes``), "field" (the value of ``field``
    plus ``plus``) or "formula" (``formula``, a text for people, at least ``minimum`` bytes)."""

    rule: str
    bytes: int = 0
    field: str = ""
    plus: int = 0
    formula: str = ""
    minimum: int = 0
    constant: str = ""  # the header constant that already states a fixed size, if one does
    # A formula the generators understand: base + stride x max(at_least, the field count), or
    # one constant size per variant ((name, bytes), ...). Both are empty for a text-only formula.
    base: int = 0
    count: str = ""
    stride: int = 0
    at_least: int = 0
    variants: Tuple[Tuple[str, int], ...] = ()
    # A counted size may add extra_stride x max(0, extra - less) for a second count field
    # ``extra_count`` beyond ``extra_less`` (a field too, usually ``count``).
    extra_count: str = ""
    extra_less: str = ""
    extra_stride: int = 0

    @property
    def counted(self) -> bool:
        """True for base + stride x max(at_least, count)."""
        return bool(self.count)

    def bytes_for(self, count: int, extra: int = 0, less: int = 0) -> int:
        """The size of a counted record whose count field holds ``count`` (and whose
        extra_count and extra_less fields hold ``extra`` and ``less``)."""
        return (self.base + self.stride * max(self.at_least, count)
                + self.extra_stride * max(0, extra - less))

    def describe(self) -> str:
        if self.rule == "fixed":
            return f"{self.bytes} bytes"
        if self.rule == "field":
            return f"{self.field} + {self.plus} bytes" if self.plus else f"{self.field} bytes"
        return self.formula + (f" (at least {self.minimum} bytes)" if self.minimum else "")


@dataclass(frozen=True)
class Run:
    """One run of a packed record whose runs follow each other: ``count`` elements (a field of
    the record's ``run_counts`` record) of ``bytes`` bytes each, or ``bytes`` bytes when it has
    no count."""

    name: str
    count: str
    bytes: int
    meaning: str


@dataclass(frozen=True)
class Record:
    """One record kind (or buffer head, entry, block or item layout) of a family."""

    name: str
    title: str
    family: str
    origin: str
    size: SizeRule
    placement: str
    fields: Tuple[Field, ...]
    id: str = ""  # the identifier field's name, if the record has one
    parent: str = ""  # the record this one stands inside, if any
    functions: Tuple[str, ...] = ()  # the library functions that count, walk or locate it
    meaning: str = ""
    runs: Tuple[Run, ...] = ()  # packed runs back to back from offset runs_at
    runs_at: int = 0
    run_counts: str = ""  # the record whose fields count the runs' elements

    def field(self, name: str) -> Field:
        for f in self.fields:
            if f.name == name:
                return f
        raise KeyError(f"{self.name} has no field {name}")

    @property
    def id_field(self) -> Optional[Field]:
        return self.field(self.id) if self.id else None

    @property
    def c_name(self) -> str:
        return f"DECOD_{self.name.upper()}"


@dataclass(frozen=True)
class Bit:
    """A named bit, or a named group of bits (``mask`` with more than one bit set, whose
    ``values`` name the codes it holds, counted from its lowest bit)."""

    name: str
    mask: int
    meaning: str
    values: Tuple[Tuple[str, int], ...] = ()
    flags: str = ""

    @property
    def shift(self) -> int:
        return (self.mask & -self.mask).bit_length() - 1

    @property
    def width(self) -> int:
        return bin(self.mask).count("1")

    @property
    def is_group(self) -> bool:
        return self.width > 1

    @property
    def c_name(self) -> str:
        return f"DECOD_{self.flags.upper()}_{self.name.upper()}"


@dataclass(frozen=True)
class Flags:
    """A flag word: its integer type, what it is, where it stands, and its named bits."""

    name: str
    title: str
    family: str
    type: str
    meaning: str
    bits: Tuple[Bit, ...]
    functions: Tuple[str, ...] = ()  # the library functions that read it

    def bit(self, name: str) -> Bit:
        for b in self.bits:
            if b.name == name:
                return b
        raise KeyError(f"{self.name} has no bit {name}")

    @property
    def c_name(self) -> str:
        return f"DECOD_{self.name.upper()}"


# The member types a document description uses: integers (unsigned), texts, booleans, sizes
# (a size text or {sectors, bytes, text}), raw bytes as hex, and a result {code, name}.
DOC_SCALARS = ("int", "string", "bool", "capacity", "hex", "result")


@dataclass(frozen=True)
class DocType:
    """The type of a document member: a scalar of DOC_SCALARS, an "array" of ``item``, or an
    "object" of ``members`` (closed: no other members, but ``*_result`` ones)."""

    kind: str
    item: Optional["DocType"] = None
    members: Tuple["DocMember", ...] = ()
    nullable: bool = False  # ``type?``: the member may also be null


@dataclass(frozen=True)
class DocMember:
    name: str
    type: DocType
    required: bool = False


def parse_document(text: str, where: str = "document") -> Tuple[DocMember, ...]:
    """Reads a document description: ``name: type, ...`` where a type is a scalar of
    DOC_SCALARS, ``[type]`` or ``{name: type, ...}``, ``name!`` marks a required member and
    ``type?`` a member that may also be null. ``@record`` stands for the members a record's
    fields make (see member_of); load() replaces it, parse_document alone leaves it as a member
    of type "fields"."""
    tokens = re.findall(r"[A-Za-z_][A-Za-z0-9_]*!?|[\[\]{}:,]|\S", text)
    pos = 0

    def take(want: Optional[str] = None) -> str:
        nonlocal pos
        if pos >= len(tokens):
            _fail(where, f"description ends where {want or 'more'} should follow")
        token = tokens[pos]
        if want is not None and token != want:
            _fail(where, f"'{want}' expected, '{token}' found")
        pos += 1
        return token

    def members(end: Optional[str]) -> Tuple[DocMember, ...]:
        out: List[DocMember] = []
        while pos < len(tokens) and (end is None or tokens[pos] != end):
            name = take()
            if name == "@":
                record = take()
                _name(where, record)
                # @record -field ...: the record's members less the fields named.
                left_out: List[str] = []
                while pos < len(tokens) and tokens[pos] == "-":
                    take("-")
                    left_out.append(_name(where, take()))
                out.append(DocMember("@" + "-".join([record] + left_out), DocType("fields")))
                if pos < len(tokens) and tokens[pos] == ",":
                    take(",")
                elif pos < len(tokens) and tokens[pos] != end:
                    _fail(where, f"',' expected after @{record}, '{tokens[pos]}' found")
                continue
            if not re.match(r"^[A-Za-z_]", name):
                _fail(where, f"'{end}' expected, '{name}' found" if end else
                      f"a member name expected, '{name}' found")
            required = name.endswith("!")
            name = name.rstrip("!")
            _name(where, name)
            take(":")
            out.append(DocMember(name, kind(), required))
            if pos < len(tokens) and tokens[pos] == ",":
                take(",")
            elif pos < len(tokens) and tokens[pos] != end:
                _fail(where, f"',' expected after {name}, '{tokens[pos]}' found")
        if len({m.name for m in out}) != len(out):
            _fail(where, "a member is named twice")
        return tuple(out)

    def kind() -> DocType:
        t = plain()
        if pos < len(tokens) and tokens[pos] == "?":
            take("?")
            return DocType(t.kind, t.item, t.members, nullable=True)
        return t

    def plain() -> DocType:
        token = take()
        if token == "[":
            item = kind()
            take("]")
            return DocType("array", item=item)
        if token == "{":
            inner = members("}")
            take("}")
            return DocType("object", members=inner)
        if token not in DOC_SCALARS:
            _fail(where, f"type '{token}' is not one of {', '.join(DOC_SCALARS)}, [..] or {{..}}")
        return DocType(token)

    result = members(None)
    if pos != len(tokens):
        _fail(where, f"'{tokens[pos]}' is out of place")
    return result


def member_of(f: "Field") -> Optional[DocMember]:
    """The document member a field makes: an integer, a capacity for a size in sectors, an
    array of integers for an array field, a string for text, hex for bytes; none for rest."""
    if f.type == "rest":
        return None
    if f.is_int:
        scalar = DocType("capacity" if f.unit == "sectors" else "int")
    else:
        scalar = DocType("string" if f.type == "text" else "hex")
    return DocMember(f.name, DocType("array", item=scalar) if f.count > 1 else scalar)


def _expand(members: Tuple[DocMember, ...], records: Dict[str, "Record"],
            where: str) -> Tuple[DocMember, ...]:
    out: List[DocMember] = []
    for m in members:
        if m.type.kind == "fields":
            name, *left_out = m.name[1:].split("-")
            if name not in records:
                _fail(where, f"@{name} is not a record")
            fields = {f.name for f in records[name].fields}
            for field in left_out:
                if field not in fields:
                    _fail(where, f"@{name} -{field}: {field} is not a field of {name}")
            out += [x for x in map(member_of, records[name].fields)
                    if x is not None and x.name not in left_out]
            continue
        out.append(DocMember(m.name, _expand_type(m.type, records, where), m.required))
    if len({m.name for m in out}) != len(out):
        _fail(where, "a member is named twice (once by a record's fields)")
    return tuple(out)


def _expand_type(t: DocType, records: Dict[str, "Record"], where: str) -> DocType:
    if t.kind == "array" and t.item is not None:
        return DocType("array", item=_expand_type(t.item, records, where), nullable=t.nullable)
    if t.kind == "object":
        return DocType("object", members=_expand(t.members, records, where), nullable=t.nullable)
    return t


@dataclass(frozen=True)
class Kind:
    """One buffer kind of decod-dump and decod-pack (the --kind names)."""

    name: str
    order: int
    description: str
    family: str
    records: Tuple[str, ...]  # the catalogue records its documents list
    list_key: str  # the document member that lists the records ("" when there is no list)
    id_key: str  # the member of a listed record that identifies it ("" when position does)
    count_key: str  # the document member the library's count fills ("" when none)
    count: str  # the library function behind count_key
    decoder: str  # decod-dump's decoder function
    encoder: str  # decod-pack's encoder function
    drawing: str  # what decod-dump --html draws for it (DRAWINGS)
    options: Tuple[str, ...] = ()  # the decod-dump options the kind needs
    sample_options: str = ""  # the options samples/MANIFEST gives the kind's sample
    # The members of its decod-dump --json document beyond the ones every document has (kind,
    # file, input, buffer_size, payload_length, hex, format_version, warnings).
    document: Tuple[DocMember, ...] = ()


@dataclass(frozen=True)
class Family:
    name: str
    title: str
    path: Path
    records: Tuple[Record, ...]
    flags: Tuple[Flags, ...]
    meaning: str = ""


@dataclass(frozen=True)
class Catalogue:
    families: Tuple[Family, ...]
    kinds: Tuple[Kind, ...]  # in list order
    records: Dict[str, Record] = dc_field(default_factory=dict)
    flags: Dict[str, Flags] = dc_field(default_factory=dict)
    root: Path = ROOT

    def record(self, name: str) -> Record:
        return self.records[name]

    def kind(self, name: str) -> Kind:
        for k in self.kinds:
            if k.name == name:
                return k
        raise KeyError(name)

    def all_fields(self) -> Iterator[Field]:
        for family in self.families:
            for record in family.records:
                yield from record.fields

    def sources(self) -> List[Path]:
        """The catalogue files, for a generator's stamp."""
        return [f.path for f in self.families] + [self.root / "layouts" / "kinds.toml"]


# ---- reading -------------------------------------------------------------------------------

def _fail(where: str, message: str) -> None:
    raise CatalogueError(f"{where}: {message}")


def _keys(where: str, row: dict, required: Tuple[str, ...], optional: Tuple[str, ...]) -> None:
    for key in required:
        if key not in row:
            _fail(where, f"missing '{key}'")
    for key in row:
        if key not in required and key not in optional:
            _fail(where, f"unknown key '{key}'")


def _name(where: str, name: object) -> str:
    if not isinstance(name, str) or not _SNAKE.match(name):
        _fail(where, f"'{name}' is not a snake_case name")
    return name  # type: ignore[return-value]


def _values(where: str, values: object) -> Tuple[Tuple[str, int], ...]:
    if not isinstance(values, dict):
        _fail(where, "values must be a table of name = code")
    out = []
    for key, code in values.items():  # type: ignore[union-attr]
        _name(where, key)
        if not isinstance(code, int) or code < 0:
            _fail(where, f"value {key} is not a code")
        out.append((key, code))
    return tuple(out)


def _size(where: str, raw: object) -> SizeRule:
    if isinstance(raw, int):
        return SizeRule("fixed", bytes=raw)
    if not isinstance(raw, dict):
        _fail(where, "size is a number or a table")
    raw = dict(raw)  # type: ignore[arg-type]
    if "fixed" in raw:
        _keys(where + " size", raw, ("fixed",), ("constant",))
        return SizeRule("fixed", bytes=raw["fixed"], constant=raw.get("constant", ""))
    if "field" in raw:
        _keys(where + " size", raw, ("field",), ("plus",))
        return SizeRule("field", field=raw["field"], plus=raw.get("plus", 0))
    _keys(where + " size", raw, ("formula",), ("min", "base", "count", "stride", "at_least",
                                                "variants", "extra"))
    counted = {k: raw[k] for k in ("base", "count", "stride", "at_least") if k in raw}
    if counted and not all(k in counted for k in ("base", "count", "stride")):
        _fail(where, "a counted size needs base, count and stride")
    for key in ("base", "stride", "at_least"):
        if key in counted and (not isinstance(counted[key], int) or counted[key] < 0):
            _fail(where, f"size {key} is not a number of bytes")
    variants = raw.get("variants", {})
    if not isinstance(variants, dict):
        _fail(where, "size variants is a table of name = bytes")
    if counted and variants:
        _fail(where, "a size is counted or by variant, not both")
    extra = raw.get("extra", {})
    if extra:
        if not counted or not isinstance(extra, dict):
            _fail(where, "size extra is a table, beside base, count and stride")
        _keys(where + " size extra", extra, ("count", "less", "stride"), ())
        if not isinstance(extra["stride"], int) or extra["stride"] <= 0:
            _fail(where, "size extra stride is not a number of bytes")
    pairs = []
    for name, value in variants.items():
        _name(where + " size variant", name)
        if not isinstance(value, int) or value <= 0:
            _fail(where, f"size variant {name} is not a number of bytes")
        pairs.append((name, value))
    rule = SizeRule("formula", formula=raw["formula"], minimum=raw.get("min", 0),
                    base=counted.get("base", 0), count=counted.get("count", ""),
                    stride=counted.get("stride", 0), at_least=counted.get("at_least", 0),
                    variants=tuple(pairs), extra_count=extra.get("count", ""),
                    extra_less=extra.get("less", ""), extra_stride=extra.get("stride", 0))
    least = rule.bytes_for(0) if rule.counted else min((v for _, v in pairs), default=0)
    if (rule.counted or pairs) and rule.minimum and least != rule.minimum:
        _fail(where, f"size min {rule.minimum} is not the formula's least size {least}")
    return rule


_FIELD_KEYS = ("unit", "text", "flags", "count", "stride", "values", "width")


def _field(where: str, row: dict, record: str) -> Field:
    _keys(where, row, ("name", "offset", "type", "meaning"), _FIELD_KEYS)
    name = _name(where, row["name"])
    kind = row["type"]
    if kind not in TYPES:
        _fail(where, f"type '{kind}' is not one of {', '.join(TYPES)}")
    if kind in INT_WIDTHS:
        width = INT_WIDTHS[kind]
        if "width" in row and row["width"] != width:
            _fail(where, f"a {kind} is {width} bytes wide")
    elif kind == "rest":
        if "width" in row:
            _fail(where, "a rest field runs to the record's end and has no width")
        width = 0
    else:
        if "width" not in row:
            _fail(where, f"a {kind} field needs a width")
        width = row["width"]
    unit = row.get("unit", "")
    if unit not in UNITS:
        _fail(where, f"unit '{unit}' is not one of {', '.join(u for u in UNITS if u)}")
    offset = row["offset"]
    if not isinstance(offset, int) or offset < 0 or not isinstance(width, int) or width < 0 \
            or (width == 0 and kind != "rest"):
        _fail(where, "offset and width must be whole numbers")
    count = row.get("count", 1)
    if not isinstance(count, int) or count < 1:
        _fail(where, "count must be 1 or more")
    stride = row.get("stride", 0)
    if not isinstance(stride, int) or stride < 0 or (stride and stride < width):
        _fail(where, "stride must be at least the width")
    return Field(name=name, offset=offset, type=kind, width=width, meaning=row["meaning"],
                 unit=unit, text=row.get("text", ""), flags=row.get("flags", ""), count=count,
                 stride=stride,
                 values=_values(where, row["values"]) if "values" in row else (), record=record)


def _record(where: str, row: dict, family: str) -> Record:
    _keys(where, row, ("name", "title", "origin", "size", "placement", "fields"),
          ("id", "parent", "functions", "meaning", "runs", "runs_at", "run_counts"))
    name = _name(where, row["name"])
    where = f"{where} ({name})"
    if row["origin"] not in ORIGINS:
        _fail(where, f"origin '{row['origin']}' is not one of {', '.join(ORIGINS)}")
    size = _size(where, row["size"])
    fields = tuple(_field(f"{where} field {i + 1}", f, name) for i, f in enumerate(row["fields"]))
    seen = set()
    for f in fields:
        if f.name in seen:
            _fail(where, f"field {f.name} named twice")
        seen.add(f.name)
        if size.rule == "fixed" and f.end > size.bytes:
            _fail(where, f"field {f.name} ends at {f.end}, past the {size.bytes}-byte record")
        if size.rule == "formula" and size.minimum and row["origin"] != "buffer" \
                and f.end > size.minimum:
            _fail(where, f"field {f.name} ends at {f.end}, past the smallest record")
    for counter in (size.count, size.extra_count, size.extra_less):
        if counter and counter not in seen:
            _fail(where, f"size count field {counter} is not a field of the record")
    if size.rule == "field" and size.field not in seen:
        _fail(where, f"size field {size.field} is not a field of the record")
    ident = row.get("id", "")
    if ident and ident not in seen:
        _fail(where, f"id {ident} is not a field of the record")
    runs: List[Run] = []
    if ("runs" in row) != ("run_counts" in row) or ("runs" in row) != ("runs_at" in row):
        _fail(where, "runs, runs_at and run_counts go together")
    for i, r in enumerate(row.get("runs", ())):
        at = f"{where} run {i + 1}"
        _keys(at, r, ("name", "meaning"), ("count", "bytes"))
        if "count" not in r and "bytes" not in r:
            _fail(at, "a run has a count, bytes, or both")
        width = r.get("bytes", 1)
        if not isinstance(width, int) or width < 1:
            _fail(at, "bytes must be 1 or more")
        runs.append(Run(_name(at, r["name"]), r.get("count", ""), width, r["meaning"]))
    if len({r.name for r in runs}) != len(runs):
        _fail(where, "a run is named twice")
    if runs and size.minimum and \
            row["runs_at"] + sum(r.bytes for r in runs if not r.count) != size.minimum:
        _fail(where, f"the runs without a count do not end at the least size {size.minimum}")
    return Record(name=name, title=row["title"], family=family, origin=row["origin"], size=size,
                  placement=row["placement"], fields=fields, id=ident,
                  parent=row.get("parent", ""), functions=tuple(row.get("functions", ())),
                  meaning=row.get("meaning", ""), runs=tuple(runs), runs_at=row.get("runs_at", 0),
                  run_counts=row.get("run_counts", ""))


def _flags(where: str, row: dict, family: str) -> Flags:
    _keys(where, row, ("name", "title", "type", "meaning", "bits"), ("functions",))
    name = _name(where, row["name"])
    where = f"{where} ({name})"
    kind = row["type"]
    if kind not in ("u8", "u16", "u32", "u64"):
        _fail(where, "a flag word is u8, u16, u32 or u64")
    top = (1 << (8 * INT_WIDTHS[kind])) - 1
    bits = []
    used = 0
    for i, b in enumerate(row["bits"]):
        at = f"{where} bit {i + 1}"
        _keys(at, b, ("name", "mask", "meaning"), ("values",))
        mask = b["mask"]
        if not isinstance(mask, int) or mask <= 0 or mask & ~top:
            _fail(at, f"mask {mask} does not fit a {kind}")
        low = mask & -mask
        if (mask + low) & mask:
            _fail(at, f"mask {mask:#x} is not one run of bits")
        if mask & used:
            _fail(at, f"mask {mask:#x} overlaps an earlier bit")
        used |= mask
        values = _values(at, b["values"]) if "values" in b else ()
        width = bin(mask).count("1")
        for vname, code in values:
            if code >> width:
                _fail(at, f"value {vname} = {code} does not fit {width} bits")
        bits.append(Bit(name=_name(at, b["name"]), mask=mask, meaning=b["meaning"],
                        values=values, flags=name))
    if len({b.name for b in bits}) != len(bits):
        _fail(where, "a bit is named twice")
    return Flags(name=name, title=row["title"], family=family, type=kind, meaning=row["meaning"],
                 bits=tuple(bits), functions=tuple(row.get("functions", ())))


def _family(path: Path) -> Family:
    with path.open("rb") as f:
        data = tomllib.load(f)
    where = path.name
    _keys(where, data, ("family", "title"), ("records", "flags", "meaning"))
    family = _name(where, data["family"])
    if path.stem != family:
        _fail(where, f"family '{family}' must live in {family}.toml")
    records = tuple(_record(f"{where} record {i + 1}", r, family)
                    for i, r in enumerate(data.get("records", ())))
    flags = tuple(_flags(f"{where} flags {i + 1}", r, family)
                  for i, r in enumerate(data.get("flags", ())))
    return Family(name=family, title=data["title"], path=path, records=records, flags=flags,
                  meaning=data.get("meaning", ""))


_KIND_KEYS = ("name", "order", "description", "family", "records", "list_key", "id_key",
              "count_key", "count", "decoder", "encoder", "drawing")


def _kinds(path: Path) -> Tuple[Kind, ...]:
    with path.open("rb") as f:
        data = tomllib.load(f)
    _keys(path.name, data, ("kinds",), ())
    kinds = []
    for i, row in enumerate(data["kinds"]):
        where = f"{path.name} kind {i + 1}"
        _keys(where, row, _KIND_KEYS, ("options", "sample_options", "document"))
        if not _KIND.match(row["name"]):
            _fail(where, f"'{row['name']}' is not a kind name")
        if row["drawing"] not in DRAWINGS:
            _fail(where, f"drawing '{row['drawing']}' is not one of {', '.join(DRAWINGS)}")
        kinds.append(Kind(name=row["name"], order=row["order"], description=row["description"],
                          family=row["family"], records=tuple(row["records"]),
                          list_key=row["list_key"], id_key=row["id_key"],
                          count_key=row["count_key"], count=row["count"],
                          decoder=row["decoder"], encoder=row["encoder"], drawing=row["drawing"],
                          options=tuple(row.get("options", ())),
                          sample_options=row.get("sample_options", ""),
                          document=parse_document(row.get("document", ""),
                                                  f"{where} ({row['name']}) document")))
    kinds.sort(key=lambda k: k.order)
    for a, b in zip(kinds, kinds[1:]):
        if a.order == b.order:
            _fail(path.name, f"kinds {a.name} and {b.name} share order {a.order}")
    if len({k.name for k in kinds}) != len(kinds):
        _fail(path.name, "a kind is named twice")
    return tuple(kinds)


def load(root: Optional[Path] = None) -> Catalogue:
    """Reads layouts/*.toml of the tree at ``root`` (this file's tree by default)."""
    root = Path(root) if root else ROOT
    folder = root / "layouts"
    families = tuple(_family(p) for p in sorted(folder.glob("*.toml")) if p.name != "kinds.toml")
    kinds = _kinds(folder / "kinds.toml")
    # Families in the order of their first kind, as the header and the tools list them.
    first = {}
    for k in kinds:
        first.setdefault(k.family, k.order)
    families = tuple(sorted(families, key=lambda f: (first.get(f.name, 1 << 30), f.name)))
    records: Dict[str, Record] = {}
    flags: Dict[str, Flags] = {}
    for family in families:
        for r in family.records:
            if r.name in records:
                _fail(family.path.name, f"record {r.name} is also in {records[r.name].family}")
            records[r.name] = r
        for fl in family.flags:
            if fl.name in flags or fl.name in records:
                _fail(family.path.name, f"flag word {fl.name} is named twice")
            flags[fl.name] = fl
    names = {f.name for f in families}
    for r in records.values():
        if r.run_counts:
            if r.run_counts not in records:
                _fail(f"{r.family}.toml", f"record {r.name}: run_counts {r.run_counts} is not a record")
            for run in r.runs:
                if run.count and run.count not in {f.name for f in records[r.run_counts].fields}:
                    _fail(f"{r.family}.toml", f"record {r.name}: run {run.name} counts by "
                          f"{run.count}, no field of {r.run_counts}")
        if r.parent and r.parent not in records:
            _fail(f"{r.family}.toml", f"record {r.name}: parent {r.parent} is not a record")
        for f in r.fields:
            if f.flags and f.flags not in flags:
                _fail(f"{r.family}.toml", f"{r.name}.{f.name}: flags {f.flags} is not a flag word")
    for k in kinds:
        if k.family not in names:
            _fail("kinds.toml", f"kind {k.name}: family {k.family} has no file")
        for r in k.records:
            if r not in records:
                _fail("kinds.toml", f"kind {k.name}: record {r} is not in the catalogue")
    kinds = tuple(dataclasses.replace(k, document=_expand(k.document, records,
                                                          f"kinds.toml: {k.name} document"))
                  for k in kinds)
    return Catalogue(families=families, kinds=kinds, records=records, flags=flags, root=root)
