# SPDX-License-Identifier: MIT
"""Buffer: an API buffer handed to the library, and the base of the records taken from it."""
from __future__ import annotations

import ctypes
import os
import struct
from typing import TYPE_CHECKING, Any, Callable, Dict, List, Optional, Tuple, Type, TypeVar, Union, overload

from ._errors import InvalidBufferError, ParseError
from ._lib import lib
from .raw import Result, decod_HexDumpState

BytesLike = Union[bytes, bytearray, memoryview]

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


class Buffer:
    """An API buffer: a private copy of the bytes given, which every record taken from it keeps
    alive. The library is always told the true size of the copy."""

    __slots__ = ("_array", "_view", "size", "address", "payload_end", "__weakref__")

    def __init__(self, data: BytesLike) -> None:
        view = memoryview(data).cast("B") if not isinstance(data, (bytes, bytearray)) else data
        size = len(view)
        # ctypes cannot make an empty array from a buffer; one spare byte is never offered.
        self._array = (ctypes.c_uint8 * max(size, 1))()
        ctypes.memmove(self._array, bytes(view), size)
        self.size = size
        self.address: int = ctypes.addressof(self._array)
        self._view = memoryview(self._array).cast("B")[:size].toreadonly()
        length = self.payload_length
        # Where the declared payload ends, bounded by the bytes actually held.
        self.payload_end: int = min(size, _HEAD + (length or 0))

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


class Field:
    """A little-endian unsigned field at a record offset, declared in a record class's body."""

    __slots__ = ("at", "width", "name")

    def __init__(self, at: int, width: int) -> None:
        self.at = at
        self.width = width
        self.name = ""

    def __set_name__(self, owner: Any, name: str) -> None:
        self.name = name

    # Only for type checkers: the record class turns each field into a slot that holds its value.
    @overload
    def __get__(self, record: None, owner: Any) -> "Field": ...

    @overload
    def __get__(self, record: "Record", owner: Any) -> int: ...

    def __get__(self, record: Optional["Record"], owner: Any) -> Union[int, "Field"]:
        return self


_FORMATS = {1: "B", 2: "H", 4: "I", 8: "Q"}


class _RecordType(type):
    """Turns the Field declarations of a record class into slots, filled from the record's bytes
    with one unpack when the record is made."""

    def __new__(mcs, name: str, bases: Tuple[type, ...], namespace: Dict[str, Any]) -> "_RecordType":
        own = {key: value for key, value in namespace.items() if isinstance(value, Field)}
        for key, value in own.items():
            value.name = key
            del namespace[key]
        namespace["__slots__"] = tuple(namespace.get("__slots__", ())) + tuple(own)
        cls = super().__new__(mcs, name, bases, namespace)
        fields: List[Field] = list(getattr(cls, "_layout", ())) + list(own.values())
        fields.sort(key=lambda f: f.at)
        layout, position = "<", 0
        for field in fields:
            if field.at < position:
                raise TypeError(f"{name}.{field.name} overlaps the field before it")
            layout += f"{field.at - position}x" if field.at > position else ""
            layout += _FORMATS[field.width]
            position = field.at + field.width
        setattr(cls, "_layout", tuple(fields))
        setattr(cls, "_layout_end", position)
        setattr(cls, "_unpack", struct.Struct(layout).unpack_from)
        setattr(cls, "_setters", tuple(getattr(cls, f.name).__set__ for f in fields))
        setattr(cls, "_make", classmethod(_maker(fields, position, struct.Struct(layout).unpack_from)))
        return cls


def _maker(fields: List[Field], end: int, unpack: Callable[[Any, int], Tuple[int, ...]]) -> Any:
    """The record constructor of a layout: the fields are stored by one tuple assignment from one
    unpack, written out as code once per class (as namedtuple does), since a record is made for
    every record a walk visits. The names are the record class's own field names."""
    targets = "".join(f"record.{field.name}, " for field in fields)
    fill = f"        {targets}= unpack(buffer._array, offset)\n" if fields else "        pass\n"
    source = (
        "def make(cls, buffer, offset, length):\n"
        "    record = new(cls)\n"
        "    record.buffer = buffer\n"
        "    record.offset = offset\n"
        "    room = buffer.payload_end - offset\n"
        "    if length > room:\n"
        "        length = room if room > 0 else 0\n"
        "    record.length = length\n"
        f"    if length >= {end}:\n"
        f"{fill}"
        "    else:\n"
        "        record._fill_cut()\n"
        "    return record\n"
    )
    namespace: Dict[str, Any] = {"new": object.__new__, "unpack": unpack}
    exec(source, namespace)  # noqa: S102 - generated from the class's own field declarations
    return namespace["make"]


class Record(metaclass=_RecordType):
    """A record the library located in a Buffer: ``offset`` in the buffer, ``length`` bytes of
    it within the payload, ``data`` a read-only view of them, and the fields of its layout as
    attributes. Records are made only by this package's iterators and locates."""

    __slots__ = ("buffer", "offset", "length")
    buffer: Buffer
    offset: int
    length: int
    _layout: Tuple[Field, ...]
    _layout_end: int
    _unpack: Callable[[Any, int], Tuple[int, ...]]
    _setters: Tuple[Callable[[Any, int], None], ...]

    def __init__(self) -> None:
        raise TypeError("records come from decod's iterators and locates, not from callers")

    if TYPE_CHECKING:  # each class gets its own from _RecordType (see _maker)

        @classmethod
        def _make(cls: Type[T], buffer: Buffer, offset: int, length: int) -> T: ...

    def _fill_cut(self) -> None:
        """A cut record: the fields its bytes reach; reading another raises FieldOutsideRecord."""
        view, offset = self.buffer._view, self.offset
        for setter, field in zip(type(self)._setters, type(self)._layout):
            if field.at + field.width <= self.length:
                start = offset + field.at
                setter(self, int.from_bytes(view[start : start + field.width], "little"))

    def __getattr__(self, name: str) -> Any:
        for field in type(self)._layout:
            if field.name == name:
                raise FieldOutsideRecord(
                    f"{name} (record offset {field.at}) lies beyond the record's {self.length} bytes"
                )
        raise AttributeError(f"{type(self).__name__!r} record has no attribute {name!r}")

    @property
    def data(self) -> memoryview:
        return self.buffer._view[self.offset : self.offset + self.length]

    def _pointer(self) -> "ctypes._Pointer[ctypes.c_uint8]":
        # The address the library handed out for this record of this buffer.
        return self.buffer.pointer(self.offset)

    def __repr__(self) -> str:
        return f"<{type(self).__name__} at offset {self.offset}, {self.length} bytes>"


def require_owner(buffer: Buffer, record: Record, what: str = "record") -> None:
    """Refuses a record that the library handed out for another buffer."""
    if not isinstance(record, Record):
        raise TypeError(f"{what} must be a decod record, not {type(record).__name__}")
    if record.buffer is not buffer:
        raise ValueError(f"the {what} comes from another buffer")


def u8(at: int) -> Field:
    return Field(at, 1)


def u16(at: int) -> Field:
    return Field(at, 2)


def u32(at: int) -> Field:
    return Field(at, 4)


def u64(at: int) -> Field:
    return Field(at, 8)


