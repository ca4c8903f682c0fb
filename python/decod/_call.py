# SPDX-License-Identifier: MIT
"""Small helpers shared by the wrappers: argument ranges, texts in and out, rooms."""
from __future__ import annotations

import ctypes
from typing import Union

TextIn = Union[str, bytes]


def in_range(name: str, value: int, bits: int, signed: bool = False) -> int:
    """The value itself when the C parameter's type can hold it; ctypes would cut it silently."""
    if isinstance(value, bool) or not isinstance(value, int):
        raise TypeError(f"{name} must be an int, not {type(value).__name__}")
    low, high = (-(1 << (bits - 1)), (1 << (bits - 1)) - 1) if signed else (0, (1 << bits) - 1)
    if not low <= value <= high:
        raise OverflowError(f"{name}={value} does not fit the library's {bits}-bit parameter")
    return value


def text_in(name: str, text: TextIn) -> bytes:
    """A text argument as the zero-terminated bytes the library reads; an embedded zero byte would
    end the text early, so it is refused."""
    data = text.encode("utf-8") if isinstance(text, str) else bytes(text)
    if b"\0" in data:
        raise ValueError(f"{name} holds a zero byte")
    return data


def text_out(raw: Union[bytes, None]) -> str:
    return "" if raw is None else raw.decode("latin-1")


def room(size: int) -> "ctypes.Array[ctypes.c_char]":
    """A text buffer of the room a writer documents."""
    return ctypes.create_string_buffer(size)


def field_in(name: str, field: bytes, width: int) -> "ctypes.Array[ctypes.c_uint8]":
    """A fixed-width field the library reads whole: at least width bytes, copied."""
    data = bytes(field)
    if len(data) < width:
        raise ValueError(f"{name} needs {width} bytes, got {len(data)}")
    return (ctypes.c_uint8 * len(data)).from_buffer_copy(data)
