# SPDX-License-Identifier: MIT
"""Where the package looks for libdecod.so.1, and what it says when it finds none."""
from __future__ import annotations

import os
import shutil
import subprocess
import sys
from pathlib import Path

from conftest import PYTHON

PROBE = "import decod, sys; sys.stdout.write(decod.library_path())"


def run(env_library, package_dir: Path, cwd: Path):
    env = {k: v for k, v in os.environ.items() if k not in ("DECOD_LIBRARY", "LD_LIBRARY_PATH")}
    if env_library is not None:
        env["DECOD_LIBRARY"] = str(env_library)
    env["PYTHONPATH"] = str(package_dir)
    return subprocess.run([sys.executable, "-c", PROBE], env=env, cwd=cwd, capture_output=True,
                          text=True)


def copy_package(tmp_path: Path, with_library: bool) -> Path:
    target = tmp_path / "site"
    shutil.copytree(PYTHON / "decod", target / "decod", ignore=shutil.ignore_patterns("*.so.1"))
    if with_library:
        shutil.copy(os.environ["DECOD_LIBRARY"], target / "decod" / "libdecod.so.1")
    return target


def test_environment_variable_comes_first(tmp_path: Path):
    site = copy_package(tmp_path, with_library=True)
    result = run(os.environ["DECOD_LIBRARY"], site, tmp_path)
    assert result.returncode == 0, result.stderr
    assert result.stdout == os.environ["DECOD_LIBRARY"]


def test_library_beside_the_package_is_next(tmp_path: Path):
    site = copy_package(tmp_path, with_library=True)
    result = run(None, site, tmp_path)
    assert result.returncode == 0, result.stderr
    assert result.stdout == str(site / "decod" / "libdecod.so.1")


def test_failure_names_every_place_tried(tmp_path: Path):
    site = copy_package(tmp_path, with_library=False)
    missing = tmp_path / "nowhere" / "libdecod.so.1"
    result = run(missing, site, tmp_path)
    if result.returncode == 0:
        # Only a system-wide install can satisfy the last place; then it must be that one.
        assert result.stdout == "libdecod.so.1"
        return
    assert "LibraryNotFound" in result.stderr
    for place in (str(missing), str(site / "decod" / "libdecod.so.1"), "libdecod.so.1 ("):
        assert place in result.stderr
