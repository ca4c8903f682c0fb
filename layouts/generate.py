#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Makes every file that the layout catalogue describes: runs each backend of layouts/gen/ (the
list BACKENDS there) over the catalogue and writes what it returns.

    layouts/generate.py            write the generated files
    layouts/generate.py --check    write nothing; exit 1 and name every generated file that is
                                   not what the catalogue makes (stale, edited by hand, missing)
    layouts/generate.py --list     print the generated files, one a line

Generated files are checked in, so that building the library, the tools or the bindings never
needs Python.
"""
from __future__ import annotations

import argparse
import importlib
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from catalogue import CatalogueError, load  # noqa: E402
from gen import BACKENDS  # noqa: E402


def outputs(root: Path) -> dict:
    """Every generated file of the tree at ``root``: path relative to it -> text."""
    cat = load(root)
    made: dict = {}
    for backend in BACKENDS:
        module = importlib.import_module(f"gen.{backend}")
        for path, text in module.generate(cat).items():
            if path in made:
                raise SystemExit(f"generate.py: {path} is made by two backends")
            made[path] = text
    return made


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail when a file is stale")
    parser.add_argument("--list", action="store_true", help="print the generated files")
    parser.add_argument("--root", type=Path, default=HERE.parent, help="the source tree")
    args = parser.parse_args(argv)
    try:
        made = outputs(args.root)
    except CatalogueError as e:
        print(f"generate.py: {e}", file=sys.stderr)
        return 2
    if args.list:
        for path in sorted(made):
            print(path)
        return 0
    stale = []
    for path, text in sorted(made.items()):
        target = args.root / path
        current = target.read_text(encoding="utf-8") if target.exists() else None
        if current == text:
            continue
        if args.check:
            stale.append(path)
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text, encoding="utf-8")
        print(f"wrote {path}")
    if stale:
        for path in stale:
            print(f"{path}: not what layouts/generate.py makes from the catalogue", file=sys.stderr)
        print("run layouts/generate.py and commit the files it writes", file=sys.stderr)
        return 1
    if args.check:
        print(f"layouts: {len(made)} generated files are current")
    return 0


if __name__ == "__main__":
    sys.exit(main())
