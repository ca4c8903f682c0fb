# SPDX-License-Identifier: MIT
"""Round trips the library promises, over generated values."""
from __future__ import annotations

import calendar
import datetime
import os
import time

import pytest
from hypothesis import given, settings
from hypothesis import strategies as st

import decod

UNITS = {"KB": 1 << 10, "MB": 1 << 20, "GB": 1 << 30, "TB": 1 << 40}
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]


@settings(max_examples=400)
@given(st.one_of(st.integers(0, 2**44), st.integers(0, 99_999 * (1 << 40))))
def test_size_text_parses_back_within_its_truncated_hundredths(capacity):
    text = decod.size_text(capacity)
    unit = UNITS[text[-2:]]
    parsed = decod.parse_size(text.strip())  # the text is padded to its room
    # The text truncates to hundredths of its unit, and so does the parse of the fraction.
    assert 0 <= capacity - parsed < unit // 100 + 1 + unit // 100, (capacity, text, parsed)


@given(st.integers(0, 9999), st.integers(1, 12), st.integers(1, 31))
def test_date_text_parses_back(year, month, day):
    parsed = decod.parse_date_lenient(f"{year}/{month}/{day}")
    assert parsed == (year - 1900, month - 1, day)
    assert decod.date_text(parsed.month + 1, parsed.day, parsed.year + 1900) == \
        f"{MONTHS[month - 1]} {day}, {year:04d}"


@given(st.integers(0, 23), st.integers(0, 59), st.integers(0, 59))
def test_time_text_parses_back(hour, minute, second):
    text = f"{hour:02d}:{minute:02d}:{second:02d}"
    assert decod.parse_time_lenient(text) == (hour, minute, second)
    assert decod.parse_time(text) == datetime.time(hour, minute, second)


@settings(max_examples=300)
@given(st.integers(-(2**35), 253402300799))
def test_time_stamps_read_as_the_utc_clock_and_calendar(stamp):
    # conftest sets TZ=UTC; the writer uses the host's local time.
    assert os.environ.get("TZ") == "UTC" and time.timezone == 0
    moment = datetime.datetime(1970, 1, 1) + datetime.timedelta(seconds=stamp)
    expected = f"{moment:%H:%M:%S} {MONTHS[moment.month - 1]} {moment.day}, {moment.year:04d}"
    assert decod.time_text(stamp) == expected
    assert decod.parse_time(expected.split(" ")[0]) == moment.time()


@given(st.integers(0, 2**32 - 1))
def test_event_time_stamps_read_as_the_utc_calendar(stamp):
    moment = datetime.datetime(1970, 1, 1) + datetime.timedelta(seconds=stamp)
    assert decod.event_time_stamp_text(stamp) == \
        f"{MONTHS[moment.month - 1]} {moment.day}, {moment.year} {moment:%H:%M:%S}"


@given(st.binary(min_size=4, max_size=4))
def test_ip_address_text_parses_back(address):
    text = decod.ip_address_text(address)
    assert text == ".".join(str(b) for b in address)
    assert decod.parse_ip_address(text) == address


@given(st.lists(st.integers(-1000, 1000), min_size=4, max_size=4))
def test_ip_numbers_are_taken_modulo_256(numbers):
    text = ".".join(str(n) for n in numbers)
    assert decod.parse_ip_address_lenient(text) == bytes(n % 256 for n in numbers)


@given(st.integers(1, 9999), st.integers(1, 12), st.integers(1, 31))
def test_strict_dates_are_the_calendar(year, month, day):
    text = f"{year:04d}/{month}/{day}"
    try:
        expected = datetime.date(year, month, day)
    except ValueError:
        with pytest.raises(decod.TextFaultError) as failure:
            decod.parse_date(text)
        assert failure.value.fault_name == "OUT_OF_RANGE"
    else:
        assert decod.parse_date(text) == expected


@given(st.integers(0, 2**32 - 1))
def test_time_period_sums_back_to_the_duration(duration):
    parts = decod.time_period_text(duration).split(" ")
    total = sum(int(n) * {"hr": 3600, "min": 60, "sec": 1}[u] for n, u in zip(parts[::2], parts[1::2]))
    assert total == duration


def test_calendar_helper_agrees():
    assert calendar.month_abbr[1:] == MONTHS
