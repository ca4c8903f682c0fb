# SPDX-License-Identifier: MIT
"""decod: decoding, texts and capacity arithmetic for a SATA RAID adapter's API buffers.

A thin layer over libdecod.so.1 (ctypes): every rule, walk, table and parser is the library's.

    import decod
    buf = decod.Buffer.from_file("ld-info.bin")
    for record in decod.logdrv_info_records(buf):
        print(record.offset, record.id)
    print(decod.size_text(107374182400))   # 100GB
"""
from __future__ import annotations

# The package's version: the project's (project(VERSION) in CMakeLists.txt), which a test holds it
# to. decod.version() is the version of the library that is loaded.
__version__ = "1.2.0"

from . import raw
from ._buffer import Buffer, FieldOutsideRecord, HexDumpError, Record, RefusedError
from ._errors import (
    DecodError,
    InvalidBufferError,
    InvalidParamError,
    NotFoundError,
    NotSupportedError,
    ParseError,
    Result,
    result_name,
    result_text,
)
from ._lib import LibraryNotFound
from ._lib import lib as _clib
from ._columns import COLUMN_KINDS, columns
from .records import *  # noqa: F401,F403
from .records import __all__ as _record_names
from .texts import *  # noqa: F401,F403
from .texts import __all__ as _text_names


def version() -> str:
    """The loaded library's version text, as the library reports it."""
    return str(_clib.decod_getVersion().decode("ascii"))


def library_path() -> str:
    """The file the library was loaded from."""
    return str(_clib._name)


__all__ = [
    "Buffer",
    "Record",
    "FieldOutsideRecord",
    "HexDumpError",
    "RefusedError",
    "DecodError",
    "InvalidBufferError",
    "InvalidParamError",
    "NotFoundError",
    "NotSupportedError",
    "ParseError",
    "Result",
    "result_name",
    "result_text",
    "LibraryNotFound",
    "raw",
    "columns",
    "COLUMN_KINDS",
    "version",
    "library_path",
    *_record_names,
    *_text_names,
]
