#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Holds the README, CONTRIBUTING and the guides in docs/ to the tree.

  check_docs.py ROOT paths                 every repository path they name exists
  check_docs.py ROOT excerpts              every code block is a file's text, or is run
  check_docs.py ROOT transcripts TOOLS...  every console transcript prints what it shows

A fenced code block in C, C++, Python, JSON or plain text must be announced by a comment line
`<!-- excerpt: PATH -->` and be a run of PATH's lines (the indentation of the run taken off), or
by `<!-- run: PATH -->` naming the test that runs it (which names the document, or docs/*.md).
A `console` block is a transcript: each `$ ` line is a command, run by bash from a scratch copy
of the tree's top (the tools folders first on PATH), and the lines after it are what it prints,
standard error and output together; a line `...` stands for any number of lines. Shell and
CMake blocks are instructions and are read as text only.
"""
from __future__ import annotations

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import textwrap
from pathlib import Path

CHECKED_LANGUAGES = {"c", "cpp", "python", "json", ""}
INSTRUCTION_LANGUAGES = {"sh", "cmake", "text"}
FENCE = re.compile(r"^```([a-z]*)\n(.*?)^```\n", re.S | re.M)
MARKER = re.compile(r"<!-- (excerpt|run): (\S+) -->\n$")


def documents(root: Path) -> list[Path]:
    return [root / "README.md", root / "CONTRIBUTING.md"] + sorted((root / "docs").glob("*.md"))


def blocks(doc: Path):
    """(line number, language, text, marker) of each fenced block; marker is (kind, path) or None."""
    text = doc.read_text()
    for match in FENCE.finditer(text):
        before = text[: match.start()]
        marker = MARKER.search(before)
        line = before.count("\n") + 1
        yield line, match.group(1), match.group(2), (marker.groups() if marker else None)


def is_excerpt(block: str, source: str) -> bool:
    """True when the block's lines are a run of the source's lines, indentation aside."""
    want = textwrap.dedent(block).splitlines()
    have = source.splitlines()
    for start in range(len(have) - len(want) + 1):
        if textwrap.dedent("\n".join(have[start : start + len(want)])).splitlines() == want:
            return True
    return False


def runs(runner: Path, doc: Path) -> bool:
    """True when the runner names the document, or every guide (docs/*.md) of which it is one."""
    text = runner.read_text()
    return str(doc) in text or (doc.parent.name == "docs" and '"docs"' in text and '"*.md"' in text)


def check_excerpts(root: Path) -> list[str]:
    faults = []
    for doc in documents(root):
        name = doc.relative_to(root)
        for line, language, text, marker in blocks(doc):
            where = f"{name}:{line}"
            if language in INSTRUCTION_LANGUAGES or language == "console":
                continue
            if language not in CHECKED_LANGUAGES:
                faults.append(f"{where}: a ```{language} block, which this check does not know")
            elif marker is None:
                faults.append(f"{where}: a ```{language} block with no excerpt or run comment")
            elif not (root / marker[1]).is_file():
                faults.append(f"{where}: {marker[1]} does not exist")
            elif marker[0] == "excerpt" and not is_excerpt(text, (root / marker[1]).read_text()):
                faults.append(f"{where}: the block is not a run of lines of {marker[1]}")
            elif marker[0] == "run" and not runs(root / marker[1], name):
                faults.append(f"{where}: {marker[1]} does not read {name}")
    return faults


# A path is a word of the form first/second... whose first part is an entry of the tree's top;
# <name>, NAME, N, … and * are placeholders.
PATH_WORD = re.compile(r"^[A-Za-z0-9_.<>*…-]+(/[A-Za-z0-9_.<>*…{}-]*)+$")
PLACEHOLDER = re.compile(r"<[^>]*>|\b[A-Z][A-Z0-9_]+\b|…|\bN\b")


def named_paths(doc: Path):
    """(line, word, is_link) of each backticked word and each Markdown link target."""
    for number, line in enumerate(doc.read_text().splitlines(), 1):
        for word in re.findall(r"`([^`\s]+)`", line):
            yield number, word, False
        for target in re.findall(r"\]\(([^)\s]+)\)", line):
            yield number, target, True


def check_paths(root: Path) -> list[str]:
    faults = []
    top = {entry.name for entry in root.iterdir()} - {"build"}
    for doc in documents(root):
        name = doc.relative_to(root)
        for line, word, is_link in named_paths(doc):
            if is_link:
                if re.match(r"^[a-z]+:", word):
                    continue
                target = word.split("#", 1)[0]
                if target and not (doc.parent / target).exists():
                    faults.append(f"{name}:{line}: the link {word} leads nowhere")
                continue
            word = word.rstrip(".,:;")
            if not PATH_WORD.match(word) or word.split("/", 1)[0] not in top:
                continue
            pattern = PLACEHOLDER.sub("*", word).rstrip("/")
            if not glob.glob(str(root / pattern)):
                faults.append(f"{name}:{line}: {word} is not in the tree")
    return faults


def transcripts(doc: Path):
    """(line, command, expected lines) of each command of each console block."""
    for line, language, text, _ in blocks(doc):
        if language != "console":
            continue
        command, expected, at = None, [], line
        for offset, row in enumerate(text.splitlines(), 1):
            if row.startswith("$ "):
                if command is not None:
                    yield at, command, expected
                command, expected, at = row[2:], [], line + offset
            elif command is None:
                raise SystemExit(f"{doc}:{line + offset}: a console block must begin with '$ '")
            else:
                expected.append(row)
        if command is not None:
            yield at, command, expected


def matches(expected: list[str], got: list[str]) -> bool:
    """True when the printed lines are the expected ones, a "..." line taking any run of lines."""
    if not expected:
        return not got
    if expected[0] == "...":
        return any(matches(expected[1:], got[skip:]) for skip in range(len(got) + 1))
    return bool(got) and got[0] == expected[0] and matches(expected[1:], got[1:])


def check_transcripts(root: Path, tools: list[str]) -> list[str]:
    faults = []
    with tempfile.TemporaryDirectory() as scratch:
        # The tree's top, with a build folder of its own for what the commands write.
        for entry in root.iterdir():
            if entry.name != "build":
                os.symlink(entry, Path(scratch) / entry.name)
        os.mkdir(Path(scratch) / "build")
        env = dict(os.environ, TZ="UTC", LC_ALL="C.UTF-8",
                   PATH=os.pathsep.join(tools + [os.environ.get("PATH", "")]))
        for doc in documents(root):
            for line, command, expected in transcripts(doc):
                run = subprocess.run(["bash", "-c", command], cwd=scratch, env=env,
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
                got = run.stdout.splitlines()
                if not matches(expected, got):
                    faults.append(f"{doc.relative_to(root)}:{line}: $ {command}\n  shows:\n"
                                  + "".join(f"    {row}\n" for row in expected)
                                  + "  prints:\n" + "".join(f"    {row}\n" for row in got))
    return faults


def main() -> int:
    root, what = Path(sys.argv[1]).resolve(), sys.argv[2]
    tools = [str(Path(tool).resolve()) for tool in sys.argv[3:]]
    if what == "paths":
        faults = check_paths(root)
    elif what == "excerpts":
        faults = check_excerpts(root)
    elif what == "transcripts":
        if shutil.which("jq") is None:
            print("jq is not installed: the transcripts that use it cannot run")
            return 77
        faults = check_transcripts(root, tools)
    else:
        raise SystemExit(f"unknown check {what}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
