# SPDX-License-Identifier: MIT
"""Result codes and the exceptions that carry them."""
from __future__ import annotations

from typing import Dict, Type

from ._lib import has, lib
from .raw import Result

__all__ = [
    "Result",
    "DecodError",
    "NotFoundError",
    "InvalidBufferError",
    "InvalidParamError",
    "ParseError",
    "NotSupportedError",
    "result_name",
    "result_text",
]


def result_name(code: int) -> str:
    """The header's name of a result code (DECOD_E_NOT_FOUND), as the library gives it."""
    return str(lib.decod_getResultName(code).decode("ascii"))


def result_text(code: int) -> str:
    """The library's one-line description of a result code."""
    return str(lib.decod_getResultText(code).decode("utf-8"))


class DecodError(Exception):
    """A library call returned a result code other than DECOD_OK.

    ``code`` is the code (a ``Result`` where the header names it), ``name`` its header name,
    ``function`` the library function that returned it, and the message the library's text.
    """

    def __init__(self, code: int, function: str) -> None:
        try:
            self.code: int = Result(code)
        except ValueError:
            self.code = code
        self.function = function
        if has("decod_getResultName"):
            self.name = result_name(code)
            self.text = result_text(code)
        else:
            self.name = self.code.name if isinstance(self.code, Result) else f"0x{code:04X}"
            self.text = self.name
        super().__init__(f"{function}: {self.text} ({self.name}, 0x{code:04X})")


class NotFoundError(DecodError, LookupError):
    """No record, entry, port, axle or initiator matches."""


class InvalidBufferError(DecodError):
    """The buffer is too short for what its header or layout declares."""


class InvalidParamError(DecodError, ValueError):
    """A null pointer, a selector outside its set, or a text the library does not accept."""


class ParseError(DecodError, ValueError):
    """A text the parser does not accept (size, date, time, address, keyword, policy, ...)."""


class NotSupportedError(DecodError):
    """An address type or feature that the library does not handle."""


_KINDS: Dict[int, Type[DecodError]] = {
    Result.NOT_FOUND: NotFoundError,
    Result.LD_NOT_FOUND: NotFoundError,
    Result.PORT_NOT_FOUND: NotFoundError,
    Result.NETWORK_PORT_NOT_FOUND: NotFoundError,
    Result.INITIATOR_NOT_FOUND: NotFoundError,
    Result.LMM_ENTRY_NOT_FOUND: NotFoundError,
    Result.AXLE_NOT_FOUND: NotFoundError,
    Result.SHORT_BUFFER: InvalidBufferError,
    Result.INVALID_BUFFER: InvalidBufferError,
    Result.INVALID_PARAM: InvalidParamError,
    Result.NOT_SUPPORTED: NotSupportedError,
    Result.INVALID_TYPE: InvalidParamError,
    Result.UNKNOWN_KEYWORD: ParseError,
    Result.INVALID_BGA_RATE: ParseError,
    Result.INVALID_IP_ADDRESS: ParseError,
    Result.INVALID_DATE: ParseError,
    Result.INVALID_TIME: ParseError,
    Result.UNKNOWN_DEBUG_LEVEL: ParseError,
    Result.HEX_SYNTAX: ParseError,
    Result.HEX_OFFSET: ParseError,
    Result.HEX_REPEAT: ParseError,
    Result.HEX_WORDS: ParseError,
    Result.INVALID_DRIVE_COUNT: InvalidParamError,
    Result.INVALID_SIZE: ParseError,
    Result.INVALID_WRITE_POLICY: ParseError,
    Result.INVALID_READ_POLICY: ParseError,
    Result.INVALID_PAGE: InvalidParamError,
    Result.INVALID_EVENT_LOCATION: InvalidParamError,
}


def error(code: int, function: str) -> DecodError:
    return _KINDS.get(code, DecodError)(code, function)


def check(code: int, function: str) -> None:
    """Raises the DecodError of a result code other than DECOD_OK."""
    if code != 0:
        raise error(code, function)
