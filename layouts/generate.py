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
    return _run(root)[0]


def _run(root: Path):
    """The generated files, and the files the backends own (their OWNS globs) but no longer
    make: a schema of a kind that is gone."""
    cat = load(root)
    made: dict = {}
    owned = set()
    for backend in BACKENDS:
        module = importlib.import_module(f"gen.{backend}")
        for path, text in module.generate(cat).items():
            if path in made:
                raise SystemExit(f"generate.py: {path} is made by two backends")
            made[path] = text
        for pattern in getattr(module, "OWNS", ()):
            owned.update(p.relative_to(root).as_posix() for p in root.glob(pattern))
    return made, sorted(owned - set(made))


def main(argv=None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail when a file is stale")
    parser.add_argument("--list", action="store_true", help="print the generated files")
    parser.add_argument("--root", type=Path, default=HERE.parent, help="the source tree")
    args = parser.parse_args(argv)
    try:
        made, strays = _run(args.root)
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
    for path in strays:
        if args.check:
            print(f"{path}: made by no backend any more; remove it", file=sys.stderr)
            stale.append(path)
        else:
            (args.root / path).unlink()
            print(f"removed {path}")
    if stale:
        for path in [p for p in stale if p not in strays]:
            print(f"{path}: not what layouts/generate.py makes from the catalogue", file=sys.stderr)
        print("run layouts/generate.py and commit the files it writes", file=sys.stderr)
        return 1
    if args.check:
        print(f"layouts: {len(made)} generated files are current")
    return 0


if __name__ == "__main__":
    sys.exit(main())
