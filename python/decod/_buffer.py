# SPDX-License-Identifier: MIT
"""Buffer: an API buffer handed to the library, and the base of the records taken from it."""
from __future__ import annotations

import bisect
import ctypes
import os
import struct
from typing import TYPE_CHECKING, Any, Callable, Dict, Generic, Iterator, List, Optional, Tuple, Type, TypeVar, Union, cast, overload

from ._errors import DecodError, InvalidBufferError, ParseError, error
from ._lib import lib
from .raw import Result, decod_HexDumpState


_U8P = ctypes.POINTER(ctypes.c_uint8)
_HEAD = 64  # the API buffer header; the payload follows it
_PAYLOAD_LENGTH = struct.Struct("<I")


class RefusedError(InvalidBufferError):
    """The Python layer refused a call that would let the library read beyond the bytes given:
    the function takes no buffer size and trusts what the buffer declares."""

    def __init__(self, function: str, reason: str) -> None:
        super().__init__(Result.INVALID_BUFFER, function)
        self.reason = reason
        self.args = (f"{function}: not called: {reason}",)


class HexDumpError(ParseError):
    """A hex dump the library's reader does not accept: ``line`` (from 1) and ``token`` say
    where."""

    def __init__(self, code: int, line: int, token: bytes) -> None:
        super().__init__(code, "decod_readHexDump")
        self.line = line
        self.token = token.decode("latin-1")
        where = f"'{self.token}'" if token else "the end of the dump"
        self.args = (f"hex dump line {line}: {where}: {self.text} ({self.name})",)


def looks_like_text(data: bytes) -> bool:
    """A file without control characters but white space, or UTF-16 text with its byte order
    mark, is taken for a hex dump (as decod-dump takes it); anything else is a binary capture.
    Bytes past 0x7F may be the UTF-8 of mail around a dump; a capture's header holds zeros."""
    if data[:2] in (b"\xff\xfe", b"\xfe\xff"):
        return True
    return bool(data) and not data.translate(None, _TEXT_BYTES)


_TEXT_BYTES = bytes(range(0x21, 0x7F)) + bytes(range(0x80, 0x100)) + b" \t\n\r"


def read_hex_dump(text: bytes, byte_limit: int = 0) -> bytes:
    """The bytes of a hex dump, as the library's reader gives them, within its byte limit
    (0: the library's default, 1 GiB): a '*' run past it is refused before any room is taken."""
    if text[:2] in (b"\xff\xfe", b"\xfe\xff"):
        # UTF-16 with its byte order mark, as a Windows shell redirect writes it.
        text = text.decode("utf-16").encode("utf-8")
    state = decod_HexDumpState()
    lib.decod_initHexDumpState(ctypes.byref(state), byte_limit)
    limit = int(lib.decod_getHexDumpLimit(ctypes.byref(state)))
    out = bytearray()
    room = min(max(4096, len(text)), limit)
    chunk = (ctypes.c_uint8 * room)()
    consumed, produced = ctypes.c_uint64(), ctypes.c_uint64()
    position = 0
    while True:
        rest = text[position:]
        code = lib.decod_readHexDump(
            ctypes.byref(state), rest, len(rest), 1, chunk, room,
            ctypes.byref(consumed), ctypes.byref(produced),
        )
        out += ctypes.string_at(chunk, produced.value)
        position += consumed.value
        if code == Result.OK:
            if not out and lib.decod_getHexDumpSkippedLines(ctypes.byref(state)):
                # Text whose every line the reader skipped as mail: no dump at all.
                first = text.split(None, 1)[0] if text.split() else b""
                raise HexDumpError(Result.HEX_SYNTAX, 1, first)
            return bytes(out)
        if code != Result.SHORT_BUFFER:
            start = state.errorStart
            raise HexDumpError(code, state.lineCount + 1, rest[start : start + state.errorLength])
        if consumed.value == 0 and produced.value == 0:
            room = min(room * 2, limit)  # a single line (or '*' run) wider than the room
            chunk = (ctypes.c_uint8 * room)()


_SIZE_MAX = 0xFFFFFFFF  # the library's buffer sizes are 32-bit
_SIZE_CODES = (Result.SHORT_BUFFER, Result.INVALID_BUFFER)  # what a too-small size gives


class Buffer:
    """An API buffer: a private copy of the bytes given (any buffer-protocol object: bytearray,
    memoryview, array, mmap ...; a non-contiguous view is copied in its logical order), or a
    bytes object itself, which cannot change; every record taken from it keeps it alive.

    The library is told the true size of the copy, or 4294967295 (2^32 - 1) for a larger one,
    since its buffer sizes are 32-bit: the library then reads the first 2^32 - 1 bytes at most,
    and a buffer whose declared payload ends beyond them is refused with that reason
    (``RefusedError``), never called too short."""

    __slots__ = ("_array", "_keep", "_view", "size", "c_size", "address", "payload_end", "__weakref__")

    def __init__(self, data: Any) -> None:
        view = memoryview(data)
        if not view.c_contiguous:
            view = memoryview(view.tobytes())
        size = view.nbytes
        if type(data) is bytes and size:
            # A bytes object cannot change: its own memory serves, kept alive with the array,
            # with no copy (a large capture's copy cost more than the walk over it).
            self._keep: Optional[bytes] = data
            address = ctypes.cast(ctypes.c_char_p(data), ctypes.c_void_p).value or 0
            self._array = (ctypes.c_uint8 * size).from_address(address)
        else:
            # One copy straight from the caller's memory; ctypes cannot make an empty array from
            # a buffer, and a one-byte array's spare byte is never offered.
            self._keep = None
            self._array = (ctypes.c_uint8 * size).from_buffer_copy(view) if size else (ctypes.c_uint8 * 1)()
        self.size = size
        self.c_size: int = min(size, _SIZE_MAX)
        self.address: int = ctypes.addressof(self._array)
        self._view = memoryview(self._array).cast("B")[:size].toreadonly()
        length = self.payload_length
        # Where the declared payload ends, bounded by the bytes actually held.
        self.payload_end: int = min(size, _HEAD + (length or 0))

    def fail(self, code: int, function: str) -> DecodError:
        """The error of a result code from a sized function: the library's own, but a buffer
        whose declared payload lies past the 2^32 - 1 bytes the library can be told of is
        refused as such rather than called short."""
        length = self.payload_length
        if code in _SIZE_CODES and length is not None and _HEAD + length > self.c_size < self.size:
            return RefusedError(
                function,
                f"the payload ends at byte {_HEAD + length}; the library's 32-bit size reaches "
                f"{_SIZE_MAX} of the {self.size} bytes held",
            )
        return error(code, function)

    @classmethod
    def from_file(cls, path: Union[str, "os.PathLike[str]"], form: str = "detect") -> "Buffer":
        """A capture read from a file: binary, or a hex dump in any form decod-dump reads.
        ``form`` is "detect" (text is a hex dump), "binary" or "hex"."""
        if form not in ("detect", "binary", "hex"):
            raise ValueError(f"form must be detect, binary or hex, not {form!r}")
        with open(path, "rb") as file:
            data = file.read()
        if form == "hex" or (form == "detect" and looks_like_text(data)):
            return cls.from_hex(data)
        return cls(data)

    @classmethod
    def from_hex(cls, text: Union[str, bytes], byte_limit: int = 0) -> "Buffer":
        """A capture from hex dump text, read by the library's hex dump reader: the forms and
        mail wrappings it takes (quote prefixes, text around the dump, a byte order mark,
        no-break spaces, UTF-16 with a byte order mark) and its byte limit (0: 1 GiB)."""
        data = text.encode("utf-8") if isinstance(text, str) else bytes(text)
        return cls(read_hex_dump(data, byte_limit))

    @property
    def data(self) -> memoryview:
        """The buffer's bytes (read-only)."""
        return self._view

    def __len__(self) -> int:
        return self.size

    @property
    def payload_length(self) -> Optional[int]:
        """The payload length the header declares (u32 at offset 36), or None when the buffer is
        too short to hold it."""
        if self.size < 40:
            return None
        return int(_PAYLOAD_LENGTH.unpack_from(self._view, 36)[0])

    def require_whole(self, function: str) -> None:
        """Refuses a function that takes no buffer size unless the buffer holds its whole
        declared payload: the library then never reads past the bytes given."""
        length = self.payload_length
        if self.size < _HEAD or length is None:
            raise RefusedError(function, f"a buffer of {self.size} bytes has no whole header")
        if _HEAD + length > self.size:
            raise RefusedError(
                function, f"the header declares {length} payload bytes; {self.size - _HEAD} are held"
            )

    def require_room(self, function: str, offset: int, length: int) -> None:
        """Refuses a call that would read length bytes from offset beyond the payload."""
        if offset + length > self.payload_end:
            raise RefusedError(
                function,
                f"{length} bytes from offset {offset} run past the payload end {self.payload_end}",
            )

    def pointer(self, offset: int) -> "ctypes._Pointer[ctypes.c_uint8]":
        return ctypes.cast(self.address + offset, _U8P)

    def offset_of(self, pointer: "ctypes._Pointer[ctypes.c_uint8]") -> int:
        return int(ctypes.cast(pointer, ctypes.c_void_p).value or 0) - self.address

    def __repr__(self) -> str:
        return f"<decod.Buffer {self.size} bytes, payload length {self.payload_length}>"


class FieldOutsideRecord(ValueError):
    """A field that the record's bytes do not reach (a cut record)."""


T = TypeVar("T", bound="Record")


def _outside(record: "Record", name: str, at: int) -> FieldOutsideRecord:
    return FieldOutsideRecord(f"{name} (record offset {at}) lies beyond the record's {record.length} bytes")


V = TypeVar("V")


class _ReadField(Generic[V]):
    """A field read when asked for (not a slot): bytes, characters, an array. A field that the
    record's bytes do not reach raises FieldOutsideRecord."""

    def __init__(self, at: int, width: int, doc: str = "") -> None:
        self.at, self.width, self.name, self.__doc__ = at, width, "", doc

    def __set_name__(self, owner: Any, name: str) -> None:
        self.name = name

    @overload
    def __get__(self, record: None, owner: Any) -> "_ReadField[V]": ...

    @overload
    def __get__(self, record: "Record", owner: Any) -> V: ...

    def __get__(self, record: Optional["Record"], owner: Any) -> Union[V, "_ReadField[V]"]:
        if record is None:
            return self
        if self.at + self.width > record.length:
            raise _outside(record, self.name, self.at)
        return self._read(record, record.offset + self.at)

    def _read(self, record: "Record", start: int) -> V:
        raise NotImplementedError


class Field(_ReadField[int]):
    """A little-endian integer field at a record offset, declared in a record class's body; the
    record class turns it into a slot that holds the field's value (so this view is only the
    type checker's). ``doc`` says what the field means and its unit."""

    def __init__(self, at: int, width: int, doc: str = "", signed: bool = False) -> None:
        super().__init__(at, width, doc)
        self.doc = doc
        self.signed = signed


_FORMATS = {1: "B", 2: "H", 4: "I", 8: "Q"}


def _format(width: int, signed: bool) -> str:
    letter = _FORMATS[width]
    return letter.lower() if signed else letter


def _layout_format(fields: Tuple[Field, ...]) -> str:
    layout, position = "<", 0
    for field in fields:
        layout += f"{field.at - position}x" if field.at > position else ""
        layout += _format(field.width, field.signed)
        position = field.at + field.width
    return layout


class BytesField(_ReadField[bytes]):
    """A field of bytes at a record offset: the bytes as they stand; the library's text
    function, where the field has one, makes its text."""

    def _read(self, record: "Record", start: int) -> bytes:
        return bytes(record.buffer._view[start : start + self.width])


class CharsField(_ReadField[str]):
    """A field of characters at a record offset, as a str (one character a byte, as they stand:
    nothing trimmed)."""

    def _read(self, record: "Record", start: int) -> str:
        return bytes(record.buffer._view[start : start + self.width]).decode("latin-1")


class IntArrayField(_ReadField[Tuple[int, ...]]):
    """An array of little-endian integers at a record offset, as a tuple."""

    def __init__(self, at: int, width: int, count: int, step: int, doc: str = "", signed: bool = False) -> None:
        super().__init__(at, step * (count - 1) + width, doc)
        gap = f"{step - width}x" if step > width else ""
        self._unpack = struct.Struct("<" + (_format(width, signed) + gap) * count).unpack_from

    def _read(self, record: "Record", start: int) -> Tuple[int, ...]:
        return tuple(self._unpack(record.buffer._array, start))


def _filler(fields: Tuple[Field, ...]) -> Callable[[Any, Any, int], None]:
    """Stores the fields' values into a record's slots from one unpack: written out as code once
    per layout (as namedtuple does), since a record is made for every record a walk visits."""
    if not fields:
        return lambda record, array, offset: None
    targets = "".join(f"record.{field.name}, " for field in fields)
    source = f"def fill(record, array, offset):\n    {targets}= unpack(array, offset)\n"
    namespace: Dict[str, Any] = {"unpack": struct.Struct(_layout_format(fields)).unpack_from}
    exec(source, namespace)  # noqa: S102 - made from the class's own field declarations
    return cast(Callable[[Any, Any, int], None], namespace["fill"])


def _generator(fields: Tuple[Field, ...]) -> Callable[..., Iterator[Any]]:
    """The records of whole records of one layout at the offsets of a run of batches (lists of
    offsets), each made and filled in the loop itself (no call or generator per record): written
    out as code once per layout."""
    targets = "".join(f"record.{field.name}, " for field in fields)
    fill = f"        {targets}= unpack(array, offset)\n" if fields else ""
    source = (
        "def records(cls, buffer, batches, length, index):\n"
        "    array = buffer._array\n"
        "    for offsets in batches:\n"
        "      for offset in offsets:\n"
        "        record = new(cls)\n"
        "        record.buffer = buffer\n"
        "        record.offset = offset\n"
        "        record.length = length\n"
        "        record.index = index\n"
        "        index += 1\n"
        f"{fill}"
        "        yield record\n"
    )
    namespace: Dict[str, Any] = {"new": object.__new__}
    if fields:
        namespace["unpack"] = struct.Struct(_layout_format(fields)).unpack_from
    exec(source, namespace)  # noqa: S102 - made from the class's own field declarations
    return cast(Callable[..., Iterator[Any]], namespace["records"])


def _entry_generator(fields: Tuple[Field, ...], size_field: Tuple[int, int, int]) -> Callable[..., Iterator[Any]]:
    """The records at a list of offsets of a layout whose length is a field of its own plus a
    number (an entry: its head's payload length plus the head), each bounded by the payload end,
    made and filled in the loop itself; a cut record gets the fields its bytes reach."""
    at, width, plus = size_field
    targets = "".join(f"record.{field.name}, " for field in fields)
    end = fields[-1].at + fields[-1].width if fields else 0
    source = (
        "def records(cls, buffer, batches, index):\n"
        "    array = buffer._array\n"
        "    payload_end = buffer.payload_end\n"
        "    ends, fills = cls._ends, cls._fills\n"
        "    for offsets in batches:\n"
        "      for offset in offsets:\n"
        "        room = payload_end - offset\n"
        f"        length = measure(array, offset + {at})[0] + {plus} if room >= {at + width} else 0\n"
        "        if length > room:\n"
        "            length = room if room > 0 else 0\n"
        "        record = new(cls)\n"
        "        record.buffer = buffer\n"
        "        record.offset = offset\n"
        "        record.length = length\n"
        "        record.index = index\n"
        "        index += 1\n"
        f"        if length >= {end}:\n"
        f"            {targets or 'pass'}{' = unpack(array, offset)' if fields else ''}\n"
        "        else:\n"
        "            count = cut(ends, length)\n"
        "            (fills.get(count) or fill_for(cls, count))(record, array, offset)\n"
        "        yield record\n"
    )
    namespace: Dict[str, Any] = {
        "new": object.__new__,
        "measure": struct.Struct("<" + _format(width, False)).unpack_from,
        "cut": bisect.bisect_right,
        "fill_for": _RecordType._fill_for,
    }
    if fields:
        namespace["unpack"] = struct.Struct(_layout_format(fields)).unpack_from
    exec(source, namespace)  # noqa: S102 - made from the class's own field declarations
    return cast(Callable[..., Iterator[Any]], namespace["records"])


class _RecordType(type):
    """Turns the Field declarations of a record class into slots (documented by the fields'
    docs). The unpack that fills them is built on the class's first record, once."""

    def __new__(mcs, name: str, bases: Tuple[type, ...], namespace: Dict[str, Any]) -> "_RecordType":
        own = {key: value for key, value in namespace.items() if isinstance(value, Field)}
        for key, value in own.items():
            value.name = key
            del namespace[key]
        slots: Dict[str, Optional[str]] = {slot: None for slot in namespace.get("__slots__", ())}
        slots.update({key: value.doc or None for key, value in own.items()})
        namespace["__slots__"] = slots
        cls = super().__new__(mcs, name, bases, namespace)
        # A member of the class's own (a method, a property) stands in for an inherited field of
        # the same name.
        inherited = [f for f in getattr(cls, "_fields", ()) if f.name not in namespace]
        fields: List[Field] = inherited + list(own.values())
        fields.sort(key=lambda f: f.at)
        for before, after in zip(fields, fields[1:]):
            if after.at < before.at + before.width:
                raise TypeError(f"{name}.{after.name} overlaps {before.name}")
        setattr(cls, "_fields", tuple(fields))
        setattr(cls, "_ends", tuple(f.at + f.width for f in fields))
        setattr(cls, "_layout_end", fields[-1].at + fields[-1].width if fields else 0)
        setattr(cls, "_fills", {})  # number of leading fields -> filler, made on first use
        return cls

    def _records(cls, buffer: "Buffer", batches: Iterator[List[int]], length: int, index: int) -> Iterator[Any]:
        """Whole records of this class at the offsets of the batches (each of ``length`` bytes,
        at least the layout's end, within the payload as the library's walk found them),
        numbered from index."""
        made = cls.__dict__.get("_records_of")
        if made is None:
            made = _generator(cls._fields)  # type: ignore[attr-defined]
            setattr(cls, "_records_of", made)
        return cast(Iterator[Any], made(cls, buffer, batches, length, index))

    def _entries(cls, buffer: "Buffer", batches: Iterator[List[int]], index: int) -> Iterator[Any]:
        """Records of this class at the offsets of the batches, each as long as its size field
        says (bounded by the payload end), numbered from index."""
        made = cls.__dict__.get("_entries_of")
        if made is None:
            made = _entry_generator(cls._fields, cls._size_field)  # type: ignore[attr-defined]
            setattr(cls, "_entries_of", made)
        return cast(Iterator[Any], made(cls, buffer, batches, index))

    def _fill_for(cls, count: int) -> Callable[[Any, Any, int], None]:
        fills: Dict[int, Callable[[Any, Any, int], None]] = cls._fills  # type: ignore[attr-defined]
        fill = fills.get(count)
        if fill is None:
            fill = fills[count] = _filler(cls._fields[:count])  # type: ignore[attr-defined]
        return fill


_new = object.__new__


class Record(metaclass=_RecordType):
    """A record the library located in a Buffer: ``offset`` in the buffer, ``length`` bytes of
    it within the payload, ``data`` a read-only view of them, and the fields of its layout as
    attributes. Records are made only by this package's iterators and locates. A field that a
    cut record's bytes do not reach raises FieldOutsideRecord when read."""

    # index: a record's place in its run, for the families numbered so (IndexedRecord).
    __slots__ = ("buffer", "offset", "length", "index")
    buffer: Buffer
    offset: int
    length: int
    if TYPE_CHECKING:  # the slot: an int, as a layout field of the same name is (the axle's)
        index = Field(0, 0)
    _fields: Tuple[Field, ...]
    _ends: Tuple[int, ...]
    _layout_end: int
    _fills: Dict[int, Callable[[Any, Any, int], None]]
    # The catalogue's name of the record, the field that names the record (its ID, key or
    # index) and the fields its repr shows.
    _kind: str = ""
    _id_field: str = ""
    # For a record whose length is a field of its own plus a number: (offset, width, plus).
    _size_field: Tuple[int, int, int] = (0, 0, 0)
    _shown: Tuple[str, ...] = ()

    def __init__(self) -> None:
        raise TypeError("records come from decod's iterators and locates, not from callers")

    @classmethod
    def _make(cls: Type[T], buffer: Buffer, offset: int, length: int) -> T:
        """The record at a buffer offset, its length bounded by the payload end; its fields are
        those its bytes reach, stored by one unpack."""
        room = buffer.payload_end - offset
        if length > room:
            length = room if room > 0 else 0
        record = _new(cls)
        record.buffer = buffer
        record.offset = offset
        record.length = length
        ends = cls._ends
        count = len(ends)
        if length < cls._layout_end:
            count = bisect.bisect_right(ends, length)
        fill = cls._fills.get(count) or type(cls)._fill_for(cls, count)  # type: ignore[attr-defined]
        fill(record, buffer._array, offset)
        return record

    @classmethod
    def _with_length(cls: Type[T], record: T, length: int) -> T:
        """The same record with another length (its fields those that length reaches)."""
        again = cls._make(record.buffer, record.offset, length)
        again.index = record.index
        return again

    if not TYPE_CHECKING:  # hidden from type checkers, so that a misspelt field is an error

        def __getattr__(self, name: str) -> Any:
            for field in type(self)._fields:
                if field.name == name:
                    raise _outside(self, name, field.at)
            raise AttributeError(f"{type(self).__name__!r} record has no attribute {name!r}")

    @property
    def data(self) -> memoryview:
        return self.buffer._view[self.offset : self.offset + self.length]

    def _pointer(self) -> "ctypes._Pointer[ctypes.c_uint8]":
        # The address the library handed out for this record of this buffer.
        return self.buffer.pointer(self.offset)

    def fields(self) -> Dict[str, int]:
        """The layout's fields that the record's bytes reach, by name, in offset order."""
        return {f.name: getattr(self, f.name) for f in type(self)._fields if f.at + f.width <= self.length}

    def __repr__(self) -> str:
        cls = type(self)
        parts = [cls.__name__]
        if cls._id_field:
            parts.append(f"{cls._id_field}={getattr(self, cls._id_field, '?')}")
        parts.append(f"at {self.offset}, {self.length} bytes")
        shown = cls._shown or tuple(f.name for f in cls._fields if f.name != cls._id_field)[:4]
        values = []
        for name in shown:
            try:
                values.append(f"{name}={getattr(self, name)!r}")
            except FieldOutsideRecord:
                values.append(f"{name}=<cut>")
        return f"<{' '.join(parts)}{': ' if values else ''}{', '.join(values)}>"


def require_owner(buffer: Buffer, record: Record, what: str = "record") -> None:
    """Refuses a record that the library handed out for another buffer."""
    if not isinstance(record, Record):
        raise TypeError(f"{what} must be a decod record, not {type(record).__name__}")
    if record.buffer is not buffer:
        raise ValueError(f"the {what} comes from another buffer")


def u8(at: int, doc: str = "") -> Field:
    return Field(at, 1, doc)


def u16(at: int, doc: str = "") -> Field:
    return Field(at, 2, doc)


def u32(at: int, doc: str = "") -> Field:
    return Field(at, 4, doc)


def u64(at: int, doc: str = "") -> Field:
    return Field(at, 8, doc)


