# SPDX-License-Identifier: MIT
"""The README's Python script runs as printed, on a sample capture and on its hex dump; so does
every script of docs/*.md marked to be run here; and the README's Python install works."""
from __future__ import annotations

import os
import re
import shutil
import subprocess
import sys

import pytest
from conftest import PYTHON, ROOT, SAMPLES


def readme_script() -> str:
    examples = (ROOT / "README.md").read_text().split("## Examples\n", 1)[1].split("\n## ", 1)[0]
    blocks = re.findall(RUN_HERE, examples, re.S)
    assert len(blocks) == 1, "the README's examples show one complete Python script"
    return blocks[0]


RUN_HERE = "<!-- run: python/tests/test_readme.py -->\n```python\n(.*?)```"


def docs_scripts() -> list:
    """(guide, script) of each script in docs/*.md marked to be run by this file."""
    return [pytest.param(script, id=f"{doc.name}-{n}")
            for doc in sorted((ROOT / "docs").glob("*.md"))
            for n, script in enumerate(re.findall(RUN_HERE, doc.read_text(), re.S))]


@pytest.mark.parametrize("script", docs_scripts())
def test_every_docs_script_runs_on_a_sample(tmp_path, script):
    # A guide's script takes a capture as its argument, as the README's does.
    path = tmp_path / "guide.py"
    path.write_text(script)
    env = dict(os.environ, PYTHONPATH=str(PYTHON))
    result = subprocess.run([sys.executable, str(path), str(SAMPLES / "da-config.bin")], env=env,
                            capture_output=True, text=True)
    assert result.returncode == 0, result.stderr
    assert result.stdout.strip(), "the script printed nothing"


@pytest.mark.parametrize("capture", ["da-config.bin", "ctrl-info.hex"])
def test_the_readme_script_runs(tmp_path, capture):
    script = tmp_path / "show.py"
    script.write_text(readme_script())
    env = dict(os.environ, PYTHONPATH=str(PYTHON))
    result = subprocess.run([sys.executable, str(script), str(SAMPLES / capture)], env=env,
                            capture_output=True, text=True)
    assert result.returncode == 0, result.stderr
    assert result.stdout.startswith("library ")
    assert "RAID5 1649267441664 2007-01-05" in result.stdout  # parse_date gives a datetime.date
    if capture == "da-config.bin":
        assert "array at 64: OK, Rebuilding" in result.stdout
        assert "  logical drive 1: 2 axle(s)" in result.stdout


def readme_python_install() -> list[str]:
    """The lines of the README's Python install that set up the virtual environment."""
    install = (ROOT / "README.md").read_text().split("## Install\n", 1)[1].split("\n## ", 1)[0]
    python = install.split("### Python\n", 1)[1]
    block = re.findall(r"```sh\n(.*?)```", python, re.S)[0]
    return block.splitlines()


def test_the_readme_python_install_works_in_a_venv(tmp_path):
    # Debian 12 refuses pip into the system's Python (PEP 668): the README's venv way must work
    # as written, offline. The release build the README's first line makes is the one the suite
    # runs against; the rest runs as printed, with a home of its own.
    lines = readme_python_install()
    assert lines[0].startswith("cmake --preset release"), lines[0]
    script = "set -e\n" + "\n".join(lines[1:]) + "\n"
    env = dict(os.environ, HOME=str(tmp_path))
    env.pop("PYTHONPATH", None)
    env.pop("DECOD_LIBRARY", None)
    # pip builds in the tree: leave it as it was found.
    leftovers = [PYTHON / "build", PYTHON / "decod.egg-info"]
    existed = [path.exists() for path in leftovers]
    try:
        result = subprocess.run(["bash", "-c", script], cwd=ROOT, env=env, capture_output=True,
                                text=True)
    finally:
        for path, was in zip(leftovers, existed):
            if not was:
                shutil.rmtree(path, ignore_errors=True)
    assert result.returncode == 0, result.stdout + result.stderr
    # The last line prints the loaded library's version, imported from the venv, not the tree.
    assert re.search(r"^\d+\.\d+\.\d+$", result.stdout.splitlines()[-1]), result.stdout
    venv_python = tmp_path / ".venvs" / "decod" / "bin" / "python"
    env["DECOD_LIBRARY"] = str(ROOT / "build" / "release" / "libdecod.so.1")
    where = subprocess.run([str(venv_python), "-c", "import decod; print(decod.__file__)"],
                           cwd=tmp_path, env=env, capture_output=True, text=True)
    assert str(tmp_path / ".venvs" / "decod") in where.stdout, where.stdout + where.stderr
