# SPDX-License-Identifier: MIT
"""Finds and loads libdecod.so.1 and declares its functions."""
from __future__ import annotations

import ctypes
import os
from pathlib import Path
from typing import Any, List, Optional

from . import raw

SONAME = "libdecod.so.1"


class LibraryNotFound(OSError):
    """libdecod.so.1 could not be loaded from any of the places tried."""

    def __init__(self, tried: List[str]) -> None:
        self.tried = tried
        places = "\n  ".join(tried)
        super().__init__(f"cannot load {SONAME}; tried, in order:\n  {places}")


def _candidates() -> List[str]:
    """The places to load the library from, in order: DECOD_LIBRARY, beside the package, the
    system's loader path."""
    places = []
    env = os.environ.get("DECOD_LIBRARY")
    if env:
        places.append(env)
    places.append(str(Path(__file__).resolve().parent / SONAME))
    places.append(SONAME)  # the dynamic loader's own search (ld.so.cache, LD_LIBRARY_PATH)
    return places


def load() -> ctypes.CDLL:
    tried: List[str] = []
    for place in _candidates():
        # A path that is not there is reported as such; the bare name is left to the loader.
        if os.sep in place and not os.path.exists(place):
            tried.append(f"{place} (no such file)")
            continue
        try:
            lib = ctypes.CDLL(place)
        except OSError as error:
            tried.append(f"{place} ({error})")
            continue
        raw.declare(lib)
        return lib
    raise LibraryNotFound(tried)


lib: ctypes.CDLL = load()


def missing_functions() -> List[str]:
    """Header functions that the loaded library does not export (empty for a matching build)."""
    return [name for name in raw.PROTOTYPES if not hasattr(lib, name)]


def untyped(name: str) -> Any:
    """A second handle on a library function, with its restype but no argtypes, for loops that
    call it once per record: ctypes then converts nothing, so each argument must already be the
    ctypes object of the prototype's type (an array or pointer of c_uint8, c_uint32, byref)."""
    function = lib._FuncPtr((name, lib))
    function.restype = raw.PROTOTYPES[name][0]  # type: ignore[assignment]
    return function


def has(name: str) -> bool:
    try:
        getattr(lib, name)
    except AttributeError:
        return False
    return True


def path() -> Optional[str]:
    return getattr(lib, "_name", None)
