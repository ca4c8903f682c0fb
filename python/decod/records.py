# SPDX-License-Identifier: MIT
"""Iterators over every record family of an API buffer, and the records they yield.

Records are found by the library: its walks, its next-record and index locates. Each record
carries the fields its layout places as attributes, its ``offset`` in the buffer, ``data`` (a
read-only view of its bytes) and methods for the library's operations on it.
"""
from __future__ import annotations

import ctypes
import dataclasses
import functools
import itertools
import struct
import warnings
from typing import TYPE_CHECKING, Any, Callable, Generic, Iterator, List, Optional, Sequence, Tuple, Type, TypeVar, Union, cast

from ._buffer import Buffer, Field, FieldOutsideRecord, Record, RefusedError, require_owner
from ._layouts import (
    ArrayInfoLayout, CtrlInfoLayout, DiskarrayAxleLayout, DiskarrayConfigLayout, DiskarrayLdLayout,
    DiskarrayPdLayout, DiskarraySettingsLayout, EventLayout, FruInfoLayout, IscsiChapLayout,
    IscsiInitiatorLayout, IscsiIsnsLayout, IscsiLmmLayout, IscsiNodeInfoLayout, IscsiNodeSettingLayout,
    IscsiPortDataLayout, IscsiPortSettingLayout, IscsiPortStatsLayout, IscsiSessionLayout,
    IscsiSessionStatsLayout, IscsiSlpLayout, LogdrvInfoLayout, LogdrvSettingsLayout,
    MigrationProgressLayout, MissingPdLayout, NetworkSettingsLayout, PhydrvInfoLayout, SpareLayout,
    StatsType2Layout, StatsType3Layout, StatsType4Layout, StatsType5Layout, TransitionPdLayout,
)
__all__ = [
    "ArrayInfo",
    "ArrayLogDrv",
    "ArrayPhyDrv",
    "Axle",
    "ChapRecord",
    "CtrlInfoEntry",
    "DiskArrayConfig",
    "DiskArraySettings",
    "Enclosure",
    "Event",
    "FanElement",
    "PowerSupplyElement",
    "SlotElement",
    "TemperatureElement",
    "VoltageElement",
    "FragmentTable",
    "FruInfo",
    "IndexedRecord",
    "Initiator",
    "LMMEntry",
    "LogDrvInfo",
    "LogDrvSettings",
    "MigrationProgress",
    "MissingPD",
    "NetworkSettings",
    "NodeInfo",
    "NodeInfoSetting",
    "PhyDrvInfoEntry",
    "PhyDrvSettings",
    "ISNSRecord",
    "PortData",
    "PortSetting",
    "SLPRecord",
    "PortStats",
    "Progress",
    "SessionStats",
    "Session",
    "Spare",
    "Statistics",
    "StatsBlock",
    "TransitionPD",
    "array_ids",
    "array_info_records",
    "ctrl_info_count",
    "ctrl_info_entries",
    "diskarray_config_count",
    "diskarray_configs",
    "diskarray_settings_records",
    "event_count",
    "events",
    "fru_info",
    "iscsi_chap_records",
    "iscsi_initiators",
    "iscsi_isns_records",
    "iscsi_lmm_entries",
    "iscsi_node_info_records",
    "iscsi_node_info_settings",
    "iscsi_port_data",
    "iscsi_port_settings",
    "iscsi_port_stats",
    "iscsi_session_stats",
    "iscsi_sessions",
    "iscsi_slp_records",
    "iscsi_tcpip_data",
    "iscsi_tcpip_settings",
    "ldi_progress_records",
    "logdrv_info_count",
    "logdrv_info_records",
    "logdrv_settings_records",
    "migration_progress_records",
    "missing_pd_count",
    "missing_pds",
    "network_settings",
    "network_settings_records",
    "next_diskarray_config",
    "next_spare",
    "phydrv_info_count",
    "phydrv_info_entries",
    "phydrv_settings",
    "rc_progress_records",
    "rebuild_progress_records",
    "spare_count",
    "spare_records",
    "statistics_count",
    "statistics_records",
    "synch_progress_records",
    "transition_pds",
]

from ._call import in_range, room, text_out
from ._errors import DecodError, check, error
from ._lib import lib, untyped

_walk_records = untyped("decod_walkRecords")
from . import raw
from .raw import Result
from .texts import fan_status_text, member_state_name, psu_status_text, temperature_text, voltage_text

_U8P = ctypes.POINTER(ctypes.c_uint8)
_OK = 0
_NOT_FOUND = int(Result.NOT_FOUND)
_U16 = struct.Struct("<H")

R = TypeVar("R", bound=Record)


def _count(buffer: Buffer, function: str, sized: bool = True) -> int:
    """A family's record count from the library."""
    count = ctypes.c_uint32()
    if sized:
        code = getattr(lib, function)(buffer._array, buffer.c_size, ctypes.byref(count))
    else:
        buffer.require_whole(function)
        code = getattr(lib, function)(buffer._array, ctypes.byref(count))
    if code != _OK:
        raise buffer.fail(code, function)
    return count.value


# How a walk's record length is found: one size for every record, or from the record's offset
# and the u32 the walk reports beside the cursor.
Measure = Union[int, "_Sized", Callable[[Buffer, int, int], int]]


def _walk(
    buffer: Buffer,
    function: str,
    cls: Type[R],
    measure: Measure,
    sized: bool = True,
    extra: bool = False,
    selectors: Sequence[int] = (),
    indexed: bool = False,
    kind: Optional[int] = None,
) -> Iterator[R]:
    """The records of one of the library's linear walks. With ``kind`` (a DECOD_WALK_ value) the
    library's many-records walk hands out their offsets a batch per call; else the one-call walk
    is stepped record by record. With ``extra`` the walk also reports a u32 (a sized walk the
    record length, a sizeless one the record index), handed to measure with the offset;
    ``selectors`` are the u32 arguments that stand between the buffer size and the cursor (the
    many-records walk's argument is the last of them); ``indexed`` numbers the records from 0.

    The one failure rule of every iterator: the records the walk hands out are yielded, and a
    walk that then stops with a code other than "no further record" raises that code's
    DecodError after the last good record. No records is not an error."""
    if not sized:
        buffer.require_whole(function)
    if kind is not None:
        return _walk_many(buffer, function, kind, selectors[-1] if selectors else 0, cls, measure,
                          extra and sized)
    return _walk_each(buffer, function, cls, measure, sized, extra, selectors, indexed)


_BATCH_FIRST, _BATCH_MOST = 64, 16384  # offsets a call: few for the first records, more later


def _walk_many(
    buffer: Buffer, function: str, kind: int, argument: int, cls: Type[R], measure: Measure,
    with_lengths: bool,
) -> Iterator[R]:
    """The records of a walk, their offsets handed out a batch a call by decod_walkRecords: the
    same records and the same final code as the one-call walk ``function``, whose name a failure
    carries. Whole fixed-size records and entries are made in their layout's own loop, the one
    generator between the caller and the batches."""
    batches = _batches(buffer, function, kind, argument, with_lengths)
    if isinstance(measure, int) and measure >= cls._layout_end:
        return cast(Iterator[R], type(cls)._records(cls, buffer, (o for o, _ in batches), measure, 0))  # type: ignore[attr-defined]
    if isinstance(measure, _Sized):
        return cast(Iterator[R], type(cls)._entries(cls, buffer, (o for o, _ in batches), 0))  # type: ignore[attr-defined]
    return _measured_records(buffer, cls, measure, batches)


def _batches(
    buffer: Buffer, function: str, kind: int, argument: int, with_lengths: bool
) -> Iterator[Tuple[List[int], Optional[List[int]]]]:
    """The walk's record offsets (and reported lengths), a list a call; the walk's fault raises
    after the last batch."""
    capacity = _BATCH_FIRST
    cursor, count = ctypes.c_uint64(0), ctypes.c_uint32()
    cursor_ref, count_ref = ctypes.byref(cursor), ctypes.byref(count)
    walk = _walk_records
    array, size = buffer._array, ctypes.c_uint32(buffer.c_size)
    kind_arg, argument_arg = ctypes.c_uint32(kind), ctypes.c_uint32(argument)
    while True:
        offsets = (ctypes.c_uint32 * capacity)()
        lengths = (ctypes.c_uint32 * capacity)() if with_lengths else None
        code = walk(kind_arg, array, size, argument_arg, cursor_ref, offsets, lengths,
                    ctypes.c_uint32(capacity), count_ref)
        n = count.value
        if n:
            yield (memoryview(offsets).cast("B").cast("I")[:n].tolist(),
                   memoryview(lengths).cast("B").cast("I")[:n].tolist() if lengths else None)
        if code != _OK:
            break
        capacity = min(capacity * 4, _BATCH_MOST)
    if code != _NOT_FOUND:
        raise buffer.fail(code, function)


def _measured_records(
    buffer: Buffer, cls: Type[R], measure: Measure,
    batches: Iterator[Tuple[List[int], Optional[List[int]]]],
) -> Iterator[R]:
    make = cls._make
    index = 0
    for found, reported in batches:
        for offset, length in zip(found, reported or [0] * len(found)):
            record = make(buffer, offset, _length(measure, cls, buffer, offset, length))
            record.index = index
            index += 1
            yield record


def _walk_each(
    buffer: Buffer, function: str, cls: Type[R], measure: Measure, sized: bool, extra: bool,
    selectors: Sequence[int], indexed: bool,
) -> Iterator[R]:
    cursor = _U8P()
    at = ctypes.c_void_p.from_buffer(cursor)  # the cursor's address, read without a cast
    value = ctypes.c_uint32()
    args: List[Any] = [buffer._array] + ([ctypes.c_uint32(buffer.c_size)] if sized else [])
    args += [ctypes.c_uint32(selector) for selector in selectors]
    args.append(ctypes.byref(cursor))
    if extra:
        args.append(ctypes.byref(value))
    step = functools.partial(untyped(function), *args)
    base = buffer.address
    make = cls._make
    index = 0
    while True:
        code = step()
        if code != _OK:
            break
        offset = (at.value or 0) - base
        record = make(buffer, offset, _length(measure, cls, buffer, offset, value.value))
        record.index = index
        index += 1
        yield record
    if code != _NOT_FOUND:
        raise buffer.fail(code, function) if sized else error(code, function)


def _length(measure: Measure, cls: Type[Record], buffer: Buffer, offset: int, reported: int) -> int:
    """A record's length by its measure, from the length the walk reported (0 when none)."""
    if isinstance(measure, int):
        return measure
    if isinstance(measure, _Sized):
        at, width, plus = cls._size_field
        if offset + at + width > buffer.payload_end:
            return 0
        return int.from_bytes(buffer._view[offset + at : offset + at + width], "little") + plus
    return measure(buffer, offset, reported)


def _by_index(
    buffer: Buffer, count: int, first: int, function: str, cls: Type[R], size: int
) -> Iterator[R]:
    """Records located one by one by the library's index (or number) locate; a locate that fails
    part-way raises after the records before it."""
    locate = untyped(function)
    record = _U8P()
    at = ctypes.c_void_p.from_buffer(record)
    ref = ctypes.byref(record)
    array, base = buffer._array, buffer.address
    make = cls._make
    for index in range(first, first + count):
        code = locate(array, ctypes.c_uint32(index), ref)
        if code != _OK:
            raise error(code, function)
        found = make(buffer, (at.value or 0) - base, size)
        found.index = index
        yield found


class IndexedRecord(Record):
    """A record of a run whose position (from 0, or from 1 for CHAP records) is its key (the
    slot is Record's, so that a record class can also derive from its layout)."""

    __slots__ = ()
    _id_field = "index"


def _renamed(new: str, old: str) -> Any:
    """The 1.1 name of a field that now has the name of decod-dump's JSON member: it reads the
    field, with a DeprecationWarning. Kept for 1.x."""

    def read(record: Record) -> int:
        warnings.warn(f"{type(record).__name__}.{old} is deprecated: use {new}", DeprecationWarning,
                      stacklevel=2)
        return cast(int, getattr(record, new))

    return property(read, doc=f"Deprecated since 1.2: the 1.1 name of {new}.")


def _counted_walk(
    buffer: Buffer, function: str, cls: Type[R], size: int, kind: int, sized: bool = True
) -> Iterator[R]:
    """One of the library's walks over a run that has a count but no locate by ID: a record's
    index is its place in the walk."""
    return _walk(buffer, function, cls, size, sized=sized, indexed=True, kind=kind)


def _primed(records: Iterator[R]) -> Iterator[R]:
    """Takes a walk's first step at once, so that a walk that cannot start raises at the call."""
    first = next(records, None)
    return iter(()) if first is None else itertools.chain((first,), records)


# ---- entries (controller and physical drive information) ----
class _Sized:
    """The measure of records whose length is a field of their own (their layout's
    _size_field): the many-records walk makes them in one loop per layout."""


_entry_length = _Sized()


def _reported_length(buffer: Buffer, offset: int, length: int) -> int:
    return length


def _to_payload_end(buffer: Buffer, offset: int, _: int) -> int:
    return buffer.payload_end - offset


class CtrlInfoEntry(CtrlInfoLayout):
    """A controller information entry: key, payload length and controller index."""

    __slots__ = ()
    ctrl_index = _renamed("controller", "ctrl_index")


def ctrl_info_entries(buffer: Buffer) -> Iterator[CtrlInfoEntry]:
    """Every controller information entry, in buffer order."""
    return _walk(buffer, "decod_walkCtrlInfo", CtrlInfoEntry, _entry_length, kind=raw.DECOD_WALK_CTRL_INFO)


def ctrl_info_count(buffer: Buffer) -> int:
    """The number of controllers (runs of equal controller indices)."""
    return _count(buffer, "decod_getBufferCountCtrlInfo")


class PhyDrvInfoEntry(PhydrvInfoLayout):
    """A physical drive information entry; page 0 entries are the drive's record."""

    __slots__ = ()

    def config_status_text(self) -> str:
        """"Unconfigured", "Array <id> SeqNo <n>", "Global Spare", ... of a page 0 entry."""
        if self.length < 88:
            raise FieldOutsideRecord(f"an entry of {self.length} bytes holds no configuration word")
        text = room(raw.DECOD_ROOM_PHYDRVCONFIGSTATUS)
        lib.decod_getStringPhyDrvConfigStatus(text, self._pointer())
        return text_out(text.value)

    def is_unconfigured(self) -> bool:
        return bool(lib.decod_isPhyDrvUnconfigured(self.configuration_word & 0xFF))


def phydrv_info_entries(buffer: Buffer) -> Iterator[PhyDrvInfoEntry]:
    """Every physical drive information entry that ends within the payload, in buffer order."""
    return _walk(buffer, "decod_walkPhyDrvInfo", PhyDrvInfoEntry, _entry_length, kind=raw.DECOD_WALK_PHYDRV_INFO)


def phydrv_info_count(buffer: Buffer) -> int:
    return _count(buffer, "decod_getBufferCountPhyDrvInfo")


class PhyDrvSettings(Record):
    """The settings page of one drive (page 0 record at buffer offset 68, page 1 at 72)."""

    __slots__ = ("page", "drive_id")
    page: int
    drive_id: int


def phydrv_settings(buffer: Buffer, drive_id: int, page: int) -> PhyDrvSettings:
    """The settings record of page 0 or 1 of a drive."""
    record = _U8P()
    code = lib.decod_locateBufferPhyDrvSettingsPrecise(
        buffer._array, buffer.c_size, in_range("drive_id", drive_id, 32), in_range("page", page, 16),
        ctypes.byref(record),
    )
    check(code, "decod_locateBufferPhyDrvSettingsPrecise")
    offset = buffer.offset_of(record)
    settings = PhyDrvSettings._make(buffer, offset, buffer.payload_end - offset)
    settings.page, settings.drive_id = page, drive_id
    return settings


# ---- logical drives ----
class LogDrvInfo(LogdrvInfoLayout):
    __slots__ = ()


class LogDrvSettings(LogdrvSettingsLayout):
    __slots__ = ()


def logdrv_info_records(buffer: Buffer) -> Iterator[LogDrvInfo]:
    """Every whole 200-byte logical drive information record."""
    return _walk(buffer, "decod_walkLogDrvInfo", LogDrvInfo, LogDrvInfo.SIZE, kind=raw.DECOD_WALK_LOGDRV_INFO)


def logdrv_info_count(buffer: Buffer) -> int:
    return _count(buffer, "decod_getBufferCountLogDrvInfo")


def logdrv_settings_records(buffer: Buffer) -> Iterator[LogDrvSettings]:
    """Every whole 115-byte logical drive settings record."""
    return _walk(buffer, "decod_walkLogDrvSettings", LogDrvSettings, LogDrvSettings.SIZE,
                 kind=raw.DECOD_WALK_LOGDRV_SETTINGS)


# ---- disk arrays ----
class FragmentTable:
    """The caller's 520-byte free-fragment table that the library fills."""

    __slots__ = ("_table",)

    def __init__(self) -> None:
        self._table = (ctypes.c_uint8 * 520)()

    def __len__(self) -> int:
        return min(int(struct.unpack_from("<I", self._table, 0)[0]), 32)

    def fragments(self) -> List[Tuple[int, int]]:
        """(start, length) in bytes of each free fragment."""
        pairs = (struct.unpack_from("<QQ", self._table, 8 + 16 * i) for i in range(len(self)))
        return [(int(start), int(length)) for start, length in pairs]

    def remove(self, index: int) -> None:
        """Removes a fragment, moving the later ones down (the library's removeFragment)."""
        lib.decod_removeFragment(self._table, in_range("index", index, 32))

    @property
    def data(self) -> bytes:
        return bytes(self._table)


class Axle(DiskarrayAxleLayout):
    __slots__ = ()
    axle_index = _renamed("index", "axle_index")
    drive_count = _renamed("drive_entries", "drive_count")


class ArrayLogDrv(DiskarrayLdLayout):
    """A logical drive record inside a disk array configuration record."""

    __slots__ = ()
    logdrv_id = _renamed("id", "logdrv_id")

    def axle(self, index: int) -> Axle:
        """The axle block with the given index."""
        if not 0 <= index < self.axle_count:
            raise IndexError(f"axle {index} of a logical drive with {self.axle_count} axles")
        axle = _U8P()
        code = lib.decod_locateBufferAxleInLogDrv(self._pointer(), index, ctypes.byref(axle))
        check(code, "decod_locateBufferAxleInLogDrv")
        offset = self.buffer.offset_of(axle)
        return Axle._make(self.buffer, offset, self.offset + self.length - offset)

    def axles(self) -> List[Axle]:
        return [self.axle(i) for i in range(self.axle_count)]


class ArrayPhyDrv(DiskarrayPdLayout):
    """A member drive entry of a disk array configuration record (76 bytes)."""

    __slots__ = ()
    drive_id = _renamed("id", "drive_id")
    physical_capacity = _renamed("physical_size", "physical_capacity")
    configurable_capacity = _renamed("configurable_size", "configurable_capacity")

    @property
    def member_state(self) -> int:
        """The drive's member state in the array: bits 24-31 of the state word (1 online,
        8 rebuilding, any other a failed member)."""
        return self.state >> 24

    @property
    def member_state_text(self) -> str:
        """"online", "rebuilding" or "failed", by the library's member-state text."""
        return member_state_name(self.member_state)


class DiskArrayConfig(DiskarrayConfigLayout):
    """A disk array configuration record, with its member drives and logical drives."""

    __slots__ = ()
    logdrv_count = _renamed("logical_drive_count", "logdrv_count")
    phydrv_count = _renamed("drive_count", "phydrv_count")

    def _inner(
        self, function: str, cls: Type[R], end_of: Callable[[int, Optional[int]], int]
    ) -> Iterator[R]:
        locate = getattr(lib, function)
        found = _U8P()
        previous = 0
        offsets: List[int] = []
        while True:
            code = locate(self._pointer(), self.length, previous, ctypes.byref(found))
            if code == _NOT_FOUND:
                break
            check(code, function)
            previous = self.buffer.offset_of(found) - self.offset
            offsets.append(previous)
        for i, at in enumerate(offsets):
            following = offsets[i + 1] if i + 1 < len(offsets) else None
            yield cls._make(self.buffer, self.offset + at, end_of(at, following))

    def phydrv_entries(self) -> Iterator[ArrayPhyDrv]:
        """The member drive entries, by the library's next-entry locate."""
        return self._inner("decod_locateBufferNextPhyDrvInDiskArray", ArrayPhyDrv,
                           lambda a, n: ArrayPhyDrv.SIZE)

    def logdrv_records(self) -> Iterator[ArrayLogDrv]:
        """The array's logical drive records, by the library's next-record locate; each reaches
        to the next one, the last to the end of the configuration record."""
        return self._inner(
            "decod_locateBufferNextLogDrvInDiskArray",
            ArrayLogDrv,
            lambda at, following: (self.length if following is None else following) - at,
        )

    def logdrv(self, logdrv_id: int) -> ArrayLogDrv:
        """The logical drive record with exactly this ID."""
        found = _U8P()
        code = lib.decod_locateBufferLogDrvInDaPrecise(
            self._pointer(), self.length, in_range("logdrv_id", logdrv_id, 32), ctypes.byref(found)
        )
        check(code, "decod_locateBufferLogDrvInDaPrecise")
        for record in self.logdrv_records():
            if record.offset == self.buffer.offset_of(found):
                return record
        raise AssertionError("the precise locate found a record the walk does not visit")

    def op_status(self) -> Tuple[int, ...]:
        op = (ctypes.c_uint16 * 3)()
        count = ctypes.c_uint32()
        lib.decod_getDiskArrayOpStatus(self._pointer(), 0, op, ctypes.byref(count))
        return tuple(op[: min(count.value, 3)])

    def status_text(self) -> str:
        text = room(raw.DECOD_ROOM_DISKARRAYOPSTATUS)
        lib.decod_getStringDiskArrayOpStatus(text, self._pointer(), 0)
        return text_out(text.value)

    def status_text_ex(self) -> str:
        text = room(raw.DECOD_ROOM_DISKARRAYOPSTATUSEX)
        lib.decod_getStringDiskArrayOpStatusEx(text, self._pointer(), 0)
        return text_out(text.value)

    def is_mp_enabled(self) -> bool:
        return bool(lib.decod_isDiskArrayMPEnabled(self.flags))

    def is_mp_running(self) -> bool:
        return bool(lib.decod_isDiskArrayMPRunning(self.flags))

    def _size(self, function: str, with_length: bool) -> int:
        size = ctypes.c_uint64()
        c_function = getattr(lib, function)
        if with_length:
            code = c_function(self._pointer(), self.length, ctypes.byref(size))
        else:
            code = c_function(self._pointer(), ctypes.byref(size))
        check(code, function)
        return size.value

    def physical_size(self) -> int:
        return self._size("decod_getDiskArrayPhysicalSize", False)

    def partition_configurable_size(self) -> int:
        return self._size("decod_getPartitionConfigurableSize", False)

    def configurable_size(self) -> int:
        return self._size("decod_getDiskArrayConfigurableSize", False)

    def available_size(self) -> int:
        return self._size("decod_getDiskArrayAvailableSize", True)

    def max_supported_size(self) -> int:
        return self._size("decod_getDiskArrayMaxSupportedSize", True)

    def phydrv_free_size(self, drive_id: int) -> int:
        size = ctypes.c_uint64()
        code = lib.decod_getDiskArrayPhyDrvFreeSize(
            self._pointer(), self.length, in_range("drive_id", drive_id, 16), ctypes.byref(size)
        )
        check(code, "decod_getDiskArrayPhyDrvFreeSize")
        return size.value

    def fragments(self) -> FragmentTable:
        """The array's free-space fragment table."""
        table = FragmentTable()
        code = lib.decod_getDiskArrayFreeFragments(self._pointer(), self.length, table._table)
        check(code, "decod_getDiskArrayFreeFragments")
        return table


def _next_located(
    buffer: Buffer, function: str, cls: Type[R], after: Optional[Record], *extra: int
) -> Optional[R]:
    previous = 0
    if after is not None:
        require_owner(buffer, after)
        previous = after.offset
    locate = getattr(lib, function)
    found = _U8P()
    length = ctypes.c_uint32()
    code = locate(buffer._array, buffer.c_size, previous, *extra, ctypes.byref(found), ctypes.byref(length))
    if code == _NOT_FOUND:
        return None
    check(code, function)
    return cls._make(buffer, buffer.offset_of(found), length.value)


def next_diskarray_config(buffer: Buffer, after: Optional[DiskArrayConfig] = None) -> Optional[DiskArrayConfig]:
    """The first configuration record after another of the same buffer (or the first)."""
    return _next_located(buffer, "decod_locateBufferNextDiskArrayCfg", DiskArrayConfig, after)


def diskarray_configs(buffer: Buffer) -> Iterator[DiskArrayConfig]:
    """Every complete disk array configuration record with its length, by the library's walk."""
    return _walk(buffer, "decod_walkDiskArrayCfg", DiskArrayConfig, _reported_length, extra=True,
                 kind=raw.DECOD_WALK_DISK_ARRAY_CFG)


def diskarray_config_count(buffer: Buffer) -> int:
    return _count(buffer, "decod_getBufferCountDiskArrayCfg")


class DiskArraySettings(DiskarraySettingsLayout):
    __slots__ = ()


class ArrayInfo(ArrayInfoLayout):
    __slots__ = ()


def diskarray_settings_records(buffer: Buffer) -> Iterator[DiskArraySettings]:
    """Every disk array settings record, in buffer order, by the library's walk. The library
    reports no length: each record reaches to the next one, the last to the payload end (it
    reached to the payload end each, before)."""
    walked = _walk(buffer, "decod_walkDiskArraySettings", DiskArraySettings, _to_payload_end,
                   kind=raw.DECOD_WALK_DISK_ARRAY_SETTINGS)

    def to_the_next() -> Iterator[DiskArraySettings]:
        previous: Optional[DiskArraySettings] = None
        for record in walked:
            if previous is not None:
                yield DiskArraySettings._with_length(previous, record.offset - previous.offset)
            previous = record
        if previous is not None:
            yield previous

    return to_the_next()


def array_info_records(buffer: Buffer) -> Iterator[ArrayInfo]:
    """Every 186-byte array info record, in buffer order."""
    return _walk(buffer, "decod_walkArrayInfo", ArrayInfo, ArrayInfo.SIZE, kind=raw.DECOD_WALK_ARRAY_INFO)


def array_ids(buffer: Buffer) -> List[int]:
    """The ascending, distinct array IDs of an array information buffer."""
    # Room for one ID per record: no buffer holds more 186-byte records than this.
    ids = (ctypes.c_uint32 * (buffer.size // raw.DECOD_ARRAY_INFO_RECORD_SIZE + 1))()
    count = ctypes.c_uint32()
    code = lib.decod_getBufferCountArrayIDs(buffer._array, buffer.c_size, ctypes.byref(count), ids)
    check(code, "decod_getBufferCountArrayIDs")
    return list(ids[: count.value])


class TransitionPD(TransitionPdLayout, IndexedRecord):
    __slots__ = ()


def transition_pds(buffer: Buffer) -> Iterator[TransitionPD]:
    """The transition drive records, by the library's index locate."""
    count = _count(buffer, "decod_getDANumOfTransitionPD", sized=False)
    return _by_index(buffer, count, 0, "decod_locateDATransitionPD", TransitionPD, raw.DECOD_TRANSITION_PD_RECORD_SIZE)


# ---- spares ----
# The first slot of a spare's array ID list (the layout's field, which Spare's method replaces).
_ARRAY_IDS = next(f for f in SpareLayout._fields if f.name == "array_ids")


class Spare(SpareLayout):
    """A spare drive record: its type and, for a dedicated spare, the arrays it serves."""

    __slots__ = ()
    _id_field = "spare_type"
    array_count = _renamed("array_id_count", "array_count")

    def type_name(self) -> str:
        return text_out(lib.decod_getStringSpareType(self.spare_type))

    def is_dedicated(self) -> bool:
        return bool(lib.decod_isSpareDedicated(self.spare_type))

    def array_ids(self) -> List[int]:  # type: ignore[override]  # the list, not its first slot
        """The disk array IDs of a dedicated spare's list (empty for other types)."""
        if not self.is_dedicated():
            return []
        # The list's slots: the record as the library measured it, less the bytes around the list.
        count = min(self.array_id_count, (self.length - self.SIZE_BASE) // self.SIZE_STRIDE)
        return list(struct.unpack_from(f"<{count}I", self.buffer._array, self.offset + _ARRAY_IDS.at))


def next_spare(
    buffer: Buffer, after: Optional[Spare] = None, array_id: Optional[int] = None
) -> Optional[Spare]:
    """The first spare record after another of the same buffer (or the first); with array_id,
    the first that can serve that disk array."""
    if array_id is None:
        return _next_located(buffer, "decod_locateBufferNextSpareInfo", Spare, after)
    return _next_located(
        buffer, "decod_locateBufferNextSpareInfoOfArray", Spare, after, in_range("array_id", array_id, 32)
    )


def spare_records(buffer: Buffer, array_id: Optional[int] = None) -> Iterator[Spare]:
    """Every complete spare record (or those that can serve array_id), by the library's locate."""
    if array_id is None:
        return _walk(buffer, "decod_walkSpareInfo", Spare, _reported_length, extra=True,
                     kind=raw.DECOD_WALK_SPARE_INFO)
    return _walk(
        buffer, "decod_walkSpareInfoOfArray", Spare, _reported_length, extra=True,
        selectors=(in_range("array_id", array_id, 32),), kind=raw.DECOD_WALK_SPARE_INFO_OF_ARRAY,
    )


def spare_count(buffer: Buffer) -> int:
    return _count(buffer, "decod_getBufferCountSpareInfo")


# ---- progress, statistics, events ----
class Progress(IndexedRecord):
    __slots__ = ()


def _progress(buffer: Buffer, count_function: str, walk_function: str, size: int, kind: int
              ) -> Iterator[IndexedRecord]:
    # The count refuses a broken buffer at the call; the walk hands out the records it counts.
    _count(buffer, count_function)
    return _counted_walk(buffer, walk_function, Progress, size, kind)


def rebuild_progress_records(buffer: Buffer) -> Iterator[IndexedRecord]:
    return _progress(buffer, "decod_getBufferCountRebuildProgress", "decod_walkRebuildProgress",
                     raw.DECOD_REBUILD_PROGRESS_RECORD_SIZE, raw.DECOD_WALK_REBUILD_PROGRESS)


def ldi_progress_records(buffer: Buffer) -> Iterator[IndexedRecord]:
    return _progress(buffer, "decod_getBufferCountLdiProgress", "decod_walkLdiProgress",
                     raw.DECOD_ACTIVITY_PROGRESS_RECORD_SIZE, raw.DECOD_WALK_LDI_PROGRESS)


def rc_progress_records(buffer: Buffer) -> Iterator[IndexedRecord]:
    return _progress(buffer, "decod_getBufferCountRCProgress", "decod_walkRCProgress",
                     raw.DECOD_ACTIVITY_PROGRESS_RECORD_SIZE, raw.DECOD_WALK_RC_PROGRESS)


def synch_progress_records(buffer: Buffer) -> Iterator[IndexedRecord]:
    return _progress(buffer, "decod_getBufferCountSynchProgress", "decod_walkSynchProgress",
                     raw.DECOD_ACTIVITY_PROGRESS_RECORD_SIZE, raw.DECOD_WALK_SYNCH_PROGRESS)


class MigrationProgress(MigrationProgressLayout):
    __slots__ = ()
    identifier = _renamed("id", "identifier")


def migration_progress_records(buffer: Buffer) -> Iterator[MigrationProgress]:
    """Every whole 144-byte migration progress record."""
    return _walk(buffer, "decod_walkMigrationProg", MigrationProgress, MigrationProgress.SIZE,
                 kind=raw.DECOD_WALK_MIGRATION_PROG)


class Statistics(Record):
    """A statistics record of one type (2 to 5); each type has its layout."""

    __slots__ = ()
    _id_field = "id"
    if TYPE_CHECKING:  # every type's layout has it; the classes below carry the slot
        id = Field(0, 1)
    identifier = _renamed("id", "identifier")


class Stats2(StatsType2Layout, Statistics):
    __slots__ = ()


class Stats3(StatsType3Layout, Statistics):
    __slots__ = ()


class Stats4(StatsType4Layout, Statistics):
    __slots__ = ()


class Stats5(StatsType5Layout, Statistics):
    __slots__ = ()


_STATS_CLASSES = {2: Stats2, 3: Stats3, 4: Stats4, 5: Stats5}


def _stats_record_size(stats_type: int) -> int:
    size = ctypes.c_uint32()
    check(lib.decod_getStatsRecordSize(in_range("stats_type", stats_type, 8), ctypes.byref(size)),
          "decod_getStatsRecordSize")
    return size.value


def statistics_records(buffer: Buffer, stats_type: int) -> Iterator[Statistics]:
    """The statistics records of one type, by the library's walk: every counted record that lies
    wholly in the payload, also one whose identifier is below an earlier one's (an at-or-above
    locate would miss it). The walk ends where the library's does: at the count, or before a
    record that would cross the payload end; a type without a record layout is refused at the
    call."""
    size = _stats_record_size(stats_type)
    cls: Type[Statistics] = _STATS_CLASSES.get(stats_type, Statistics)
    return _primed(_walk(buffer, "decod_walkStatistics", cls, size,
                         selectors=(stats_type,), kind=raw.DECOD_WALK_STATISTICS))


def statistics_count(buffer: Buffer, stats_type: int) -> int:
    count = ctypes.c_uint32()
    code = lib.decod_getBufferCountStats(buffer._array, buffer.c_size, in_range("stats_type", stats_type, 8), ctypes.byref(count))
    check(code, "decod_getBufferCountStats")
    return count.value


class Event(EventLayout, IndexedRecord):
    """An event record (160 bytes)."""

    __slots__ = ()

    def device_text(self) -> str:
        """The device the event concerns, e.g. "LD 3"."""
        text = room(raw.DECOD_ROOM_EVENTDEVICEID)
        lib.decod_getStringEventDeviceId(text, self._pointer())
        return text_out(text.value)


def events(buffer: Buffer) -> Iterator[Event]:
    """Every event record, by the library's walk; the count refuses a broken buffer at the call."""
    _count(buffer, "decod_getBufferCountEventInfo")
    return _counted_walk(buffer, "decod_walkEventInfo", Event, Event.SIZE, raw.DECOD_WALK_EVENT_INFO)


def event_count(buffer: Buffer) -> int:
    return _count(buffer, "decod_getBufferCountEventInfo")


# ---- iSCSI ----
class PortSetting(IscsiPortSettingLayout):
    """An iSCSI port setting record (16 bytes)."""

    __slots__ = ()


class PortData(IscsiPortDataLayout):
    """An iSCSI port data, TCP/IP data or TCP/IP settings record (32 bytes)."""

    __slots__ = ()


class SLPRecord(IscsiSlpLayout):
    """An iSCSI SLP discovery record (24 bytes)."""

    __slots__ = ()


class ISNSRecord(IscsiIsnsLayout):
    """An iSCSI iSNS discovery record (312 bytes)."""

    __slots__ = ()


def iscsi_port_settings(buffer: Buffer) -> Iterator[PortSetting]:
    """Every counted port setting record, in buffer order (also those with a repeated port ID)."""
    return _walk(buffer, "decod_walkISCSIPortSettings", PortSetting, PortSetting.SIZE, sized=False,
                 kind=raw.DECOD_WALK_ISCSI_PORT_SETTINGS)


def iscsi_port_data(buffer: Buffer) -> Iterator[PortData]:
    return _walk(buffer, "decod_walkISCSIPortData", PortData, PortData.SIZE, sized=False,
                 kind=raw.DECOD_WALK_ISCSI_PORT_DATA)


def iscsi_tcpip_data(buffer: Buffer) -> Iterator[PortData]:
    return _walk(buffer, "decod_walkISCSITcpIpData", PortData, PortData.SIZE, sized=False,
                 kind=raw.DECOD_WALK_ISCSI_TCPIP_DATA)


def iscsi_tcpip_settings(buffer: Buffer) -> Iterator[PortData]:
    return _walk(buffer, "decod_walkISCSITcpIpSettings", PortData, PortData.SIZE, sized=False,
                 kind=raw.DECOD_WALK_ISCSI_TCPIP_SETTINGS)


def iscsi_slp_records(buffer: Buffer) -> Iterator[SLPRecord]:
    return _walk(buffer, "decod_walkISCSISLPData", SLPRecord, SLPRecord.SIZE, sized=False,
                 kind=raw.DECOD_WALK_ISCSI_SLP_DATA)


def iscsi_isns_records(buffer: Buffer) -> Iterator[ISNSRecord]:
    return _walk(buffer, "decod_walkISCSIISNSData", ISNSRecord, ISNSRecord.SIZE, sized=False,
                 kind=raw.DECOD_WALK_ISCSI_ISNS_DATA)


class NodeInfoSetting(IscsiNodeSettingLayout, IndexedRecord):
    __slots__ = ()


def iscsi_node_info_settings(buffer: Buffer) -> Iterator[NodeInfoSetting]:
    """The node info setting records: every index the library locates."""
    buffer.require_whole("decod_locateISCSINodeInfoSetting")
    found = _U8P()
    index = 0
    while True:
        code = lib.decod_locateISCSINodeInfoSetting(buffer._array, index, ctypes.byref(found))
        if code != _OK:
            if index == 0:
                raise error(code, "decod_locateISCSINodeInfoSetting")
            return
        record = NodeInfoSetting._make(buffer, buffer.offset_of(found), NodeInfoSetting.SIZE)
        record.index = index
        yield record
        index += 1


class StatsBlock(Record):
    """An iSCSI port or session statistics record with its bound."""

    __slots__ = ()
    _locate: str = ""  # the library's locate of the record's kind

    def covers(self, number: int) -> bool:
        """Whether the library locates the record for this statistics number."""
        found = _U8P()
        code = getattr(lib, self._locate)(self.buffer._array, in_range("number", number, 32), ctypes.byref(found))
        if code == _NOT_FOUND:
            return False
        check(code, self._locate)
        return True


class PortStats(IscsiPortStatsLayout, StatsBlock):
    __slots__ = ()
    _locate = "decod_locateISCSIPortStats"


class SessionStats(IscsiSessionStatsLayout, StatsBlock):
    __slots__ = ()
    _locate = "decod_locateISCSISessStats"


def _stats_block(buffer: Buffer, function: str, cls: Type[StatsBlock], size: int) -> Optional[StatsBlock]:
    buffer.require_whole(function)
    found = _U8P()
    code = getattr(lib, function)(buffer._array, 0, ctypes.byref(found))
    if code == _NOT_FOUND:
        return None
    check(code, function)
    return cls._make(buffer, buffer.offset_of(found), size)


def iscsi_port_stats(buffer: Buffer) -> Optional[PortStats]:
    """The port statistics record, or None when it is not marked present."""
    return _stats_block(buffer, PortStats._locate, PortStats, PortStats.SIZE)  # type: ignore[return-value]


def iscsi_session_stats(buffer: Buffer) -> Optional[SessionStats]:
    return _stats_block(buffer, SessionStats._locate, SessionStats, SessionStats.SIZE)  # type: ignore[return-value]


def _counted(
    buffer: Buffer, count_fn: str, locate_fn: str, cls: Type[IndexedRecord], size: int, first: int = 0
) -> Iterator[IndexedRecord]:
    count = _count(buffer, count_fn, sized=False)
    return _by_index(buffer, count, first, locate_fn, cls, size)


class Session(IscsiSessionLayout, IndexedRecord):
    __slots__ = ()


class Initiator(IscsiInitiatorLayout, IndexedRecord):
    __slots__ = ()


class ChapRecord(IscsiChapLayout, IndexedRecord):
    """A CHAP record; its ``index`` is its number, from 1."""

    __slots__ = ()


def iscsi_sessions(buffer: Buffer) -> Iterator[IndexedRecord]:
    return _counted(buffer, "decod_getISCSINumOfSessions", "decod_locateISCSISessionData", Session, Session.SIZE)


def iscsi_initiators(buffer: Buffer) -> Iterator[IndexedRecord]:
    return _counted(buffer, "decod_getNumOfInitiator", "decod_locateBufferInitiator", Initiator, Initiator.SIZE)


def iscsi_chap_records(buffer: Buffer) -> Iterator[IndexedRecord]:
    return _counted(buffer, "decod_getChapNumOfRecords", "decod_locateChapRecord", ChapRecord, ChapRecord.SIZE, first=1)


class NodeInfo(IscsiNodeInfoLayout):
    """A node info record: 296 bytes and at least one 16-byte item."""

    __slots__ = ()
    item_count = _renamed("items", "item_count")


class LMMEntry(IscsiLmmLayout):
    """An LMM entry: 264 bytes and at least one 8-byte item."""

    __slots__ = ()
    item_count = _renamed("items", "item_count")


def _variable(layout: Type[Record]) -> Callable[[Buffer, int, int], int]:
    """The length of a record by its layout's counted size: SIZE_BASE + SIZE_STRIDE x
    max(SIZE_MIN_COUNT, the count field)."""
    count_at, width = layout._size_count  # type: ignore[attr-defined]
    fmt = struct.Struct({1: "<B", 2: "<H", 4: "<I", 8: "<Q"}[width])
    fixed: int = layout.SIZE_BASE  # type: ignore[attr-defined]
    item: int = layout.SIZE_STRIDE  # type: ignore[attr-defined]
    least: int = layout.SIZE_MIN_COUNT  # type: ignore[attr-defined]

    def measure(buffer: Buffer, offset: int, _: int) -> int:
        items = int(fmt.unpack_from(buffer._array, offset + count_at)[0])
        return fixed + item * max(least, items)

    return measure


def iscsi_node_info_records(buffer: Buffer) -> Iterator[NodeInfo]:
    return _walk(buffer, "decod_walkNodeInfo", NodeInfo, _variable(IscsiNodeInfoLayout), sized=False, extra=True,
                 kind=raw.DECOD_WALK_NODE_INFO)


def iscsi_lmm_entries(buffer: Buffer) -> Iterator[LMMEntry]:
    return _walk(buffer, "decod_walkLMMEntries", LMMEntry, _variable(IscsiLmmLayout), sized=False, extra=True,
                 kind=raw.DECOD_WALK_LMM_ENTRIES)


# ---- enclosure, missing drives, FRU, network settings ----
class Enclosure:
    """An enclosure status buffer read through its element counts (fans, power supplies, slots,
    temperature sensors, voltage sensors). The library's accessors check nothing, so the whole
    run the header comment gives must lie in the payload, and every index below its count."""

    __slots__ = ("buffer", "_counts", "fans", "psus", "slots", "temperature_sensors", "voltage_sensors")

    def __init__(self, buffer: Buffer, fans: int, psus: int, slots: int, temperature_sensors: int, voltage_sensors: int) -> None:
        self.buffer = buffer
        self.fans = in_range("fans", fans, 8)
        self.psus = in_range("psus", psus, 8)
        self.slots = in_range("slots", slots, 8)
        self.temperature_sensors = in_range("temperature_sensors", temperature_sensors, 8)
        self.voltage_sensors = in_range("voltage_sensors", voltage_sensors, 8)
        self._counts = (ctypes.c_uint8 * 9)()
        for at, value in ((0, fans), (1, psus), (2, slots), (4, temperature_sensors), (8, voltage_sensors)):
            self._counts[at] = value
        buffer.require_whole("decod_getEnclFanStatus")
        run = 11 + 2 * fans + psus + slots + temperature_sensors + voltage_sensors
        buffer.require_room("decod_getEnclFanStatus", 64, run)

    def _element(self, function: str, index: int, count: int) -> int:
        if not 0 <= index < count:
            raise IndexError(f"{function}: index {index} of {count}")
        return int(getattr(lib, function)(self._counts, index, self.buffer._array))

    def fan_status(self, index: int) -> int:
        return self._element("decod_getEnclFanStatus", index, self.fans)

    def psu_status(self, index: int) -> int:
        return self._element("decod_getEnclPsuStatus", index, self.psus)

    def slot_location(self, index: int) -> int:
        return self._element("decod_getEnclSlotLocation", index, self.slots)

    def temperature(self, index: int) -> int:
        return self._element("decod_getEnclTemperature", index, self.temperature_sensors)

    def voltage(self, index: int) -> int:
        return self._element("decod_getEnclVoltage", index, self.voltage_sensors)

    def fan_speed(self, index: int) -> int:
        return self._element("decod_getEnclFanSpeed", index, self.fans)

    def fan_elements(self) -> List["FanElement"]:
        """Every fan: its status (with its text beside the power supply of the same index, or
        none) and speed in rpm."""
        out = []
        for i in range(self.fans):
            status = self.fan_status(i)
            power = self.psu_status(i) if i < self.psus else 0
            out.append(FanElement(i, status, fan_status_text(status, power), self.fan_speed(i)))
        return out

    def power_supply_elements(self) -> List["PowerSupplyElement"]:
        """Every power supply: its status and the status text."""
        return [PowerSupplyElement(i, s, psu_status_text(s)) for i, s in
                ((i, self.psu_status(i)) for i in range(self.psus))]

    def slot_elements(self) -> List["SlotElement"]:
        """Every drive slot and its location."""
        return [SlotElement(i, self.slot_location(i)) for i in range(self.slots)]

    def temperature_elements(self) -> List["TemperatureElement"]:
        """Every temperature sensor: degrees Celsius and the text (35C/95F)."""
        return [TemperatureElement(i, t, temperature_text(t)) for i, t in
                ((i, self.temperature(i)) for i in range(self.temperature_sensors))]

    def voltage_elements(self) -> List["VoltageElement"]:
        """Every voltage sensor: the raw reading and its text (3.3V)."""
        return [VoltageElement(i, v, voltage_text(v)) for i, v in
                ((i, self.voltage(i)) for i in range(self.voltage_sensors))]

    def _closing(self, function: str) -> int:
        return int(getattr(lib, function)(self._counts, self.buffer._array))

    def temp_threshold_warning(self) -> int:
        return self._closing("decod_getEnclTempThWarning")

    def temp_threshold_critical(self) -> int:
        return self._closing("decod_getEnclTempThCritical")

    def poll_interval(self) -> int:
        return self._closing("decod_getEnclPollInterval")

    def ctrl_temperature(self) -> int:
        return self._closing("decod_getEnclCtrlTemp")

    def ctrl_temp_threshold_warning(self) -> int:
        return self._closing("decod_getEnclCtrlTempThWarning")

    def ctrl_temp_threshold_critical(self) -> int:
        return self._closing("decod_getEnclCtrlTempThCritical")


@dataclasses.dataclass(frozen=True)
class FanElement:
    """A fan of an enclosure, by the library's element accessors; the enclosure elements' names
    are decod-dump's JSON members."""

    index: int
    status: int
    status_text: str
    speed_rpm: int


@dataclasses.dataclass(frozen=True)
class PowerSupplyElement:
    index: int
    status: int
    status_text: str


@dataclasses.dataclass(frozen=True)
class SlotElement:
    index: int
    location: int


@dataclasses.dataclass(frozen=True)
class TemperatureElement:
    index: int
    celsius: int
    text: str


@dataclasses.dataclass(frozen=True)
class VoltageElement:
    index: int
    raw: int
    text: str


class MissingPD(MissingPdLayout, IndexedRecord):
    __slots__ = ()


def missing_pd_count(buffer: Buffer) -> int:
    buffer.require_whole("decod_getNumOfMissingPD")
    return int(lib.decod_getNumOfMissingPD(buffer._array))


def missing_pds(buffer: Buffer) -> Iterator[MissingPD]:
    """The missing drive records, by the library's walk: a buffer that holds none gives none, and
    one whose payload cannot hold the records its count names raises InvalidBufferError (where
    the count, missing_pd_count, gives 0)."""
    return _counted_walk(buffer, "decod_walkMissingPD", MissingPD, MissingPD.SIZE,
                         raw.DECOD_WALK_MISSING_PD, sized=False)


class FruInfo(FruInfoLayout):
    __slots__ = ()


def fru_info(buffer: Buffer) -> FruInfo:
    """The 256-byte FRU information block."""
    buffer.require_whole("decod_locateFruInfo")
    found = _U8P()
    check(lib.decod_locateFruInfo(buffer._array, ctypes.byref(found)), "decod_locateFruInfo")
    return FruInfo._make(buffer, buffer.offset_of(found), FruInfo.SIZE)


class NetworkSettings(NetworkSettingsLayout):
    __slots__ = ()


def _network_settings_size(kind: int) -> int:
    """A network settings record's bytes: the list variant in a kind 4 buffer, else one record."""
    if kind == 4:  # the port list settings kind
        return NetworkSettingsLayout.SIZE_LIST
    return NetworkSettingsLayout.SIZE_SINGLE


def network_settings(buffer: Buffer, kind: int, owner_index: int, port_id: int) -> NetworkSettings:
    """The network settings record of a kind (4: 152 bytes, 5: 144 bytes), owner and port."""
    found = _U8P()
    code = lib.decod_locateNetworkSettings(
        buffer._array, buffer.c_size, in_range("kind", kind, 16), in_range("owner_index", owner_index, 32),
        in_range("port_id", port_id, 32), ctypes.byref(found),
    )
    check(code, "decod_locateNetworkSettings")
    return NetworkSettings._make(buffer, buffer.offset_of(found), _network_settings_size(kind))


def network_settings_records(buffer: Buffer, kind: int, owner_index: int) -> Iterator[NetworkSettings]:
    """Every network settings record of a kind (4: 152 bytes, 5: 144 bytes) and owner, in
    buffer order, by the library's walk; a repeated port ID is visited each time."""
    selectors = (in_range("kind", kind, 16), in_range("owner_index", owner_index, 32))
    size = _network_settings_size(kind)
    walks = {4: raw.DECOD_WALK_NETWORK_SETTINGS_LIST, 5: raw.DECOD_WALK_NETWORK_SETTINGS_ONE}
    return _walk(buffer, "decod_walkNetworkSettings", NetworkSettings, size, selectors=selectors,
                 kind=walks.get(kind))
