# SPDX-License-Identifier: MIT
"""decod.columns: the fields of every record of a buffer as columns, for analysis."""
from __future__ import annotations

import array
import ctypes
import importlib
import struct
from typing import Any, Dict, List, Optional, Sequence, Tuple, Type

from . import raw
from ._buffer import Buffer, Field, FieldOutsideRecord, Record
from ._lib import untyped
from .records import (
    ArrayInfo, CtrlInfoEntry, Event, ISNSRecord, LogDrvInfo, LogDrvSettings, MigrationProgress,
    MissingPD, PhyDrvInfoEntry, PortData, PortSetting, SLPRecord, Stats2, Stats3, Stats4, Stats5,
)

__all__ = ["columns", "COLUMN_KINDS"]

_NOT_FOUND = int(raw.Result.NOT_FOUND)

# decod-dump's kind -> the library's walk (DECOD_WALK_ value, one-call walk's name) and the record
# class, whose layout gives the fields and the record length (fixed, or a size field). Statistics
# take their type as the argument.
COLUMN_KINDS: Dict[str, Tuple[int, str, Type[Record]]] = {
    "ctrl-info": (raw.DECOD_WALK_CTRL_INFO, "decod_walkCtrlInfo", CtrlInfoEntry),
    "pd-info": (raw.DECOD_WALK_PHYDRV_INFO, "decod_walkPhyDrvInfo", PhyDrvInfoEntry),
    "ld-info": (raw.DECOD_WALK_LOGDRV_INFO, "decod_walkLogDrvInfo", LogDrvInfo),
    "ld-settings": (raw.DECOD_WALK_LOGDRV_SETTINGS, "decod_walkLogDrvSettings", LogDrvSettings),
    "array-info": (raw.DECOD_WALK_ARRAY_INFO, "decod_walkArrayInfo", ArrayInfo),
    "migration-progress": (raw.DECOD_WALK_MIGRATION_PROG, "decod_walkMigrationProg", MigrationProgress),
    "events": (raw.DECOD_WALK_EVENT_INFO, "decod_walkEventInfo", Event),
    "iscsi-port-settings": (raw.DECOD_WALK_ISCSI_PORT_SETTINGS, "decod_walkISCSIPortSettings", PortSetting),
    "iscsi-port-data": (raw.DECOD_WALK_ISCSI_PORT_DATA, "decod_walkISCSIPortData", PortData),
    "iscsi-slp": (raw.DECOD_WALK_ISCSI_SLP_DATA, "decod_walkISCSISLPData", SLPRecord),
    "iscsi-isns": (raw.DECOD_WALK_ISCSI_ISNS_DATA, "decod_walkISCSIISNSData", ISNSRecord),
    "missing-pd": (raw.DECOD_WALK_MISSING_PD, "decod_walkMissingPD", MissingPD),
}
_STATS = {2: Stats2, 3: Stats3, 4: Stats4, 5: Stats5}


def _numpy() -> Any:
    try:
        return importlib.import_module("numpy")
    except ImportError:
        return None


def _offsets(buffer: Buffer, kind: int, function: str, argument: int, smallest: int) -> "array.array[int]":
    """Every record offset of the walk, as many a call as records of the smallest size fit the
    payload (one call for a whole buffer); the walk's failure raises."""
    walk = untyped("decod_walkRecords")
    found: "array.array[int]" = array.array("I")
    cursor, count = ctypes.c_uint64(0), ctypes.c_uint32()
    capacity = min(max(buffer.payload_end - 64, 0) // max(smallest, 1) + 1, 1 << 20)
    chunk = (ctypes.c_uint32 * capacity)()
    while True:
        code = walk(ctypes.c_uint32(kind), buffer._array, ctypes.c_uint32(buffer.c_size),
                    ctypes.c_uint32(argument), ctypes.byref(cursor), chunk, None,
                    ctypes.c_uint32(capacity), ctypes.byref(count))
        found.frombytes(memoryview(chunk).cast("B")[: 4 * count.value])
        if code != 0:
            break
    if code != _NOT_FOUND:
        raise buffer.fail(code, function)
    return found


_CODES = {(1, False): "B", (2, False): "H", (4, False): "I", (8, False): "Q",
          (1, True): "b", (2, True): "h", (4, True): "i", (8, True): "q"}


def _array_code(width: int, signed: bool) -> str:
    # array.array's codes by item size on this platform ("L" is 8 bytes on 64-bit Linux).
    for code in (_CODES[(width, signed)], "L" if not signed else "l"):
        if array.array(code).itemsize == width:
            return code
    raise TypeError(f"no array code for {width}-byte integers")


def columns(
    buffer: Buffer, kind: str, fields: Optional[Sequence[str]] = None, argument: int = 0,
    numpy: Optional[bool] = None,
) -> Dict[str, Any]:
    """The fields of every record of a buffer's kind (decod-dump's kind name, e.g. "events",
    "pd-info"; COLUMN_KINDS lists them) as columns: ``{"offset": ..., "length": ..., field:
    values, ...}`` in walk order, each an ``array.array``, or a numpy array when numpy is
    installed (``numpy=False`` asks for array.array, ``True`` requires numpy).

    The records are the library's walk's (decod_walkRecords, a batch a call); a walk that stops
    with a fault raises it, and no records give empty columns. ``fields`` picks fields by name;
    without it every field that all the records reach is given (for "pd-info" with page 1
    entries: the head's). A field asked for that some record's bytes do not reach raises
    FieldOutsideRecord. ``argument`` is the statistics type for kind "stats"."""
    cls: Type[Record]
    if kind == "stats":
        if argument not in _STATS:
            raise ValueError(f"kind stats takes a statistics type 2 to 5 as argument, not {argument}")
        walk, function, cls = raw.DECOD_WALK_STATISTICS, "decod_walkStatistics", _STATS[argument]
    elif kind in COLUMN_KINDS:
        walk, function, cls = COLUMN_KINDS[kind]
    else:
        raise ValueError(f"no columns for kind {kind!r}; kinds: {', '.join(sorted(COLUMN_KINDS))}, stats")
    np = _numpy() if numpy is not False else None
    if numpy and np is None:
        raise ImportError("numpy is not installed")
    layout: Dict[str, Field] = {f.name: f for f in cls._fields}
    for name in fields or ():
        if name not in layout:
            raise AttributeError(f"{cls.__name__!r} record has no field {name!r}")
    smallest = getattr(cls, "SIZE", 0) or cls._size_field[2]
    offsets = _offsets(buffer, walk, function, argument, smallest)
    view = buffer._view
    if np is not None:
        return _numpy_columns(np, buffer, cls, offsets, layout, fields)
    lengths = _lengths(cls, buffer, offsets)
    shortest = min(lengths) if lengths else 0
    chosen = _chosen(cls, layout, fields, len(offsets), shortest, lengths, offsets)
    out: Dict[str, Any] = {"offset": offsets, "length": lengths}
    n = len(offsets)
    size = getattr(cls, "SIZE", 0)
    regular = n > 0 and size > 0 and offsets[-1] - offsets[0] == (n - 1) * size
    for f in chosen:
        code = _array_code(f.width, f.signed)
        if regular:
            # Records back to back: each byte of the field is one strided slice of the buffer.
            start = offsets[0] + f.at
            gathered = bytearray(n * f.width)
            for k in range(f.width):
                gathered[k :: f.width] = view[start + k : start + k + (n - 1) * size + 1 : size]
            column = array.array(code)
            column.frombytes(bytes(gathered))
        else:
            unpack = struct.Struct("<" + _CODES[(f.width, f.signed)]).unpack_from
            array_ = buffer._array
            at = f.at
            column = array.array(code, [unpack(array_, o + at)[0] for o in offsets])
        out[f.name] = column
    return out


def _lengths(cls: Type[Record], buffer: Buffer, offsets: "array.array[int]") -> "array.array[int]":
    size = getattr(cls, "SIZE", 0)
    if size:
        return array.array("I", [size]) * len(offsets)
    at, width, plus = cls._size_field
    unpack = struct.Struct("<" + _CODES[(width, False)]).unpack_from
    end, array_ = buffer.payload_end, buffer._array
    return array.array("I", [min(unpack(array_, o + at)[0] + plus, end - o) for o in offsets])


def _chosen(cls: Type[Record], layout: Dict[str, Field], fields: Optional[Sequence[str]],
            count: int, shortest: int, lengths: Sequence[int], offsets: Sequence[int]) -> List[Field]:
    """The fields to give: those asked for, each reached by every record, or every field the
    shortest record reaches."""
    if fields is None:
        return [f for f in cls._fields if not count or f.at + f.width <= shortest]
    chosen = [layout[name] for name in fields]
    for f in chosen:
        if count and f.at + f.width > shortest:
            cut = next(i for i, length in enumerate(lengths) if f.at + f.width > length)
            raise FieldOutsideRecord(
                f"{f.name} (record offset {f.at}) lies beyond the {lengths[cut]} bytes of the record "
                f"at offset {offsets[cut]}"
            )
    return chosen


def _numpy_columns(np: Any, buffer: Buffer, cls: Type[Record], offsets: "array.array[int]",
                   layout: Dict[str, Field], fields: Optional[Sequence[str]]) -> Dict[str, Any]:
    data = np.frombuffer(buffer._array, dtype=np.uint8, count=buffer.size)
    at = np.frombuffer(offsets, dtype=np.uint32).astype(np.int64) if len(offsets) else np.zeros(0, np.int64)

    size = getattr(cls, "SIZE", 0)
    # Records back to back: each field is one strided view of the buffer, copied.
    regular = bool(size) and len(at) > 0 and int(at[-1] - at[0]) == (len(at) - 1) * size

    def gather(offset: int, width: int, signed: bool) -> Any:
        dtype = np.dtype(f"<{'i' if signed else 'u'}{width}")
        if regular:
            return np.ndarray((len(at),), dtype=dtype, buffer=data, offset=int(at[0]) + offset,
                              strides=(size,)).copy()
        if not len(at) or buffer.size < width:
            return np.zeros(0, dtype=dtype)
        # Every field of this width at every byte of the buffer, as one view with a stride of one
        # byte: one gather at the records' offsets reads the field of each.
        every = np.ndarray((buffer.size - width + 1,), dtype=dtype, buffer=data, offset=0, strides=(1,))
        return every[at + offset]

    if size:
        lengths = np.full(len(at), size, dtype=np.uint32)
    else:
        where, width, plus = cls._size_field
        lengths = np.minimum(gather(where, width, False).astype(np.int64) + plus, buffer.payload_end - at)
        lengths = lengths.astype(np.uint32)
    shortest = int(lengths.min()) if len(lengths) else 0
    chosen = _chosen(cls, layout, fields, len(at), shortest, lengths, offsets)
    out: Dict[str, Any] = {"offset": np.frombuffer(offsets, dtype=np.uint32).copy(), "length": lengths}
    for f in chosen:
        out[f.name] = gather(f.at, f.width, f.signed)
    return out

