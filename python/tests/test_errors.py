# SPDX-License-Identifier: MIT
"""Failures as exceptions: the code, its name, the function, and narrow classes to catch."""
from __future__ import annotations

import pytest

import decod


@pytest.mark.parametrize("call, code, function, kind", [
    (lambda: decod.parse_size_lenient("12"), decod.Result.INVALID_PARAM, "decod_getSize", decod.InvalidParamError),
    (lambda: decod.parse_size_lenient("xGB"), decod.Result.INVALID_SIZE, "decod_getSize", decod.ParseError),
    (lambda: decod.parse_size("12GBs"), decod.Result.INVALID_SIZE, "decod_parseSizeStrict", decod.ParseError),
    (lambda: decod.parse_date_lenient("2007/13/1"), decod.Result.INVALID_DATE, "decod_retrieveDate", decod.ParseError),
    (lambda: decod.parse_date("2007/13/1"), decod.Result.INVALID_DATE, "decod_parseDateStrict", decod.ParseError),
    (lambda: decod.parse_pd_transfer_mode("UDMA9"), decod.Result.UNKNOWN_KEYWORD,
     "decod_getPDTransferMode", decod.ParseError),
    (lambda: decod.phydrv_settings(decod.Buffer(b""), 0, 2), decod.Result.INVALID_PAGE,
     "decod_locateBufferPhyDrvSettingsPrecise", decod.InvalidParamError),
    (lambda: decod.network_settings(decod.Buffer(b"\0" * 64), 4, 0, 0), decod.Result.NETWORK_PORT_NOT_FOUND,
     "decod_locateNetworkSettings", decod.NotFoundError),
    (lambda: decod.validate_event_location(0), decod.Result.INVALID_EVENT_LOCATION,
     "decod_validateEventLocation", decod.DecodError),
])
def test_failures_carry_code_name_function(call, code, function, kind):
    with pytest.raises(kind) as failure:
        call()
    error = failure.value
    assert isinstance(error, decod.DecodError)
    assert error.code == code and isinstance(error.code, decod.Result)
    assert error.function == function
    assert error.name.endswith(code.name)
    assert function in str(error) and f"0x{int(code):04X}" in str(error)


def test_narrow_classes_do_not_catch_each_other():
    with pytest.raises(decod.ParseError):
        try:
            decod.parse_size("xGB")
        except decod.NotFoundError:
            pytest.fail("a parse failure is not a not-found")
    # Parse failures are ValueErrors, not-found failures LookupErrors, for plain Python callers.
    with pytest.raises(ValueError):
        decod.parse_time("99:99:99")
    with pytest.raises(LookupError):
        decod.network_settings(decod.Buffer(b"\0" * 64), 4, 0, 0)


def test_names_and_messages_are_the_library_texts():
    from decod._lib import lib

    for code in decod.Result:
        try:
            raise decod._errors.error(code, "decod_example")
        except decod.DecodError as error:
            assert error.name == lib.decod_getResultName(code).decode()
            assert error.name in ("DECOD_OK", f"DECOD_E_{code.name}")
            assert error.text == lib.decod_getResultText(code).decode()
            assert error.text and error.text in str(error)
    unknown = decod._errors.error(0x7777, "decod_example")
    assert unknown.code == 0x7777 and not isinstance(unknown.code, decod.Result)


def test_version_is_what_the_library_reports():
    import re

    from decod._lib import lib

    text = decod.version()
    assert text == lib.decod_getVersion().decode()
    assert re.fullmatch(r"\d+\.\d+\.\d+\S*", text)
