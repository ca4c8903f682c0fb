# SPDX-License-Identifier: MIT
"""Every exported function is reached by the Python package, or listed with its reason in the
[python] section of tests/coverage/exports.txt (the file the C++ check reads for [cpp]); a listed
function that the package reaches after all, or a name that is no export, fails too."""
from __future__ import annotations

import ast
import re
import sys
from pathlib import Path

from conftest import PYTHON, ROOT

COVERAGE = ROOT / "tests" / "coverage"
sys.path.insert(0, str(COVERAGE))
import check_cpp  # noqa: E402  the parser of exports.txt and of the header, shared with C++

FUNCTION = re.compile(r"decod_[A-Za-z0-9_]+")


def reached_from_python() -> set:
    """Library functions the package's own modules call: an attribute (lib.decod_x) or a text
    that is exactly a function's name (the walks and locates are named so). The generated
    prototypes (raw.py) and docstrings do not count."""
    names = set()
    for path in sorted((PYTHON / "decod").glob("*.py")):
        if path.name == "raw.py":
            continue
        for node in ast.walk(ast.parse(path.read_text())):
            if isinstance(node, ast.Attribute) and FUNCTION.fullmatch(node.attr):
                names.add(node.attr)
            elif isinstance(node, ast.Constant) and isinstance(node.value, str) \
                    and FUNCTION.fullmatch(node.value):
                names.add(node.value)
    return names


def test_every_export_is_reached_or_listed_with_a_reason():
    exported = check_cpp.exports(str(ROOT / "include" / "decod.h"))
    listed, faults = check_cpp.listed(str(COVERAGE / "exports.txt"), "python")
    used = reached_from_python()
    assert len(exported) > 250
    assert not faults, faults
    assert sorted(exported - used - set(listed)) == [], "exported, not reached, not listed"
    assert sorted(set(listed) - exported) == [], "listed under [python] but not exported"
    assert sorted(set(listed) & used) == [], "listed under [python] but reached: drop the line"

