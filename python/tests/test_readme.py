# SPDX-License-Identifier: MIT
"""The README's Python script runs as printed, on a sample capture and on its hex dump."""
from __future__ import annotations

import os
import re
import subprocess
import sys

import pytest
from conftest import PYTHON, ROOT, SAMPLES


def readme_script() -> str:
    examples = (ROOT / "README.md").read_text().split("## Examples\n", 1)[1].split("\n## ", 1)[0]
    blocks = re.findall(r"```python\n(.*?)```", examples, re.S)
    assert len(blocks) == 1, "the README's examples show one complete Python script"
    return blocks[0]


@pytest.mark.parametrize("capture", ["da-config.bin", "ctrl-info.hex"])
def test_the_readme_script_runs(tmp_path, capture):
    script = tmp_path / "show.py"
    script.write_text(readme_script())
    env = dict(os.environ, PYTHONPATH=str(PYTHON))
    result = subprocess.run([sys.executable, str(script), str(SAMPLES / capture)], env=env,
                            capture_output=True, text=True)
    assert result.returncode == 0, result.stderr
    assert result.stdout.startswith("library ")
    assert "RAID5 1649267441664 Date(year=107, month=0, day=5)" in result.stdout
    if capture == "da-config.bin":
        assert "array at 64: OK, Rebuilding" in result.stdout
        assert "  logical drive 1: 2 axle(s)" in result.stdout
