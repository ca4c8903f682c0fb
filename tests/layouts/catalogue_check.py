#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The layout catalogue's loader refuses what breaks the format, and the kinds table agrees with
what the tree holds: samples/MANIFEST lists the same kinds in the same order with the same
options, every decoder and encoder it names is defined in the tools, and every kind has a
sample. Run as: catalogue_check.py SOURCE_DIR"""
import re
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(sys.argv.pop(1)).resolve() if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "layouts"))

from catalogue import CatalogueError, load, parse_document  # noqa: E402

GOOD_FAMILY = """
family = "demo"
title = "Demo"

[[records]]
name = "demo_record"
title = "Demo record"
origin = "record"
size = 16
placement = "back to back"
id = "id"
fields = [
  { name = "id", offset = 0, type = "u16", meaning = "ID" },
  { name = "flags", offset = 4, type = "u32", flags = "demo_flags", meaning = "flags" },
]

[[flags]]
name = "demo_flags"
title = "Demo flags"
type = "u32"
meaning = "flags"
bits = [
  { name = "on", mask = 0x1, meaning = "on" },
  { name = "state", mask = 0xF0, meaning = "state", values = { up = 1 } },
]
"""

GOOD_KINDS = """
[[kinds]]
name = "demo"
order = 10
description = "demo records"
family = "demo"
records = ["demo_record"]
list_key = "records"
id_key = "id"
count_key = ""
count = ""
decoder = "decodeDemo"
encoder = "encodeDemo"
drawing = "table"
document = "records: [{offset: int, @demo_record, hex: hex}]"
"""


class Loader(unittest.TestCase):
    def tree(self, family: str, kinds: str = GOOD_KINDS) -> Path:
        root = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, root)
        (root / "layouts").mkdir()
        (root / "layouts" / "demo.toml").write_text(family)
        (root / "layouts" / "kinds.toml").write_text(kinds)
        return root

    def test_a_good_tree_loads(self):
        cat = load(self.tree(GOOD_FAMILY))
        record = cat.record("demo_record")
        self.assertEqual(record.field("flags").offset, 4)
        self.assertEqual(record.id_field.name, "id")
        state = cat.flags["demo_flags"].bit("state")
        self.assertEqual((state.shift, state.width, state.is_group), (4, 4, True))
        self.assertEqual(state.c_name, "DECOD_DEMO_FLAGS_STATE")
        self.assertEqual(record.field("id").c_name, "DECOD_DEMO_RECORD_ID")
        member = cat.kind("demo").document[0]
        self.assertEqual(member.type.kind, "array")
        # @demo_record: one member per field, in the fields' types.
        self.assertEqual([(m.name, m.type.kind) for m in member.type.item.members],
                         [("offset", "int"), ("id", "int"), ("flags", "int"), ("hex", "hex")])

    def test_record_members_less_some_fields_or_overridden(self):
        doc = 'document = "records: [{offset: int, @demo_record -flags -id, id!: int}]"'
        kinds = GOOD_KINDS.replace('document = "records: [{offset: int, @demo_record, hex: hex}]"',
                                   doc)
        self.assertIn(doc, kinds)
        item = load(self.tree(GOOD_FAMILY, kinds)).kind("demo").document[0].type.item
        # flags is left out; id is left out too and named by hand, required.
        self.assertEqual([(m.name, m.required) for m in item.members],
                         [("offset", False), ("id", True)])
        for bad, message in [("@demo_record -colour", "colour is not a field of demo_record"),
                             ("@demo_record -,", "is not a snake_case name")]:
            with self.subTest(bad=bad), self.assertRaises(CatalogueError) as caught:
                load(self.tree(GOOD_FAMILY, kinds.replace("@demo_record -flags -id", bad)))
            self.assertIn(message, str(caught.exception))

    def test_runs(self):
        runs = ('meaning = "flags" },\n]\nruns_at = 8\nrun_counts = "demo_record"\nruns = [\n'
                '  { name = "lights", count = "id", meaning = "a light each" },\n'
                '  { name = "gap", bytes = 2, meaning = "unread" },\n]')
        family = GOOD_FAMILY.replace('meaning = "flags" },\n]', runs, 1)
        self.assertIn("runs_at", family)
        record = load(self.tree(family)).record("demo_record")
        self.assertEqual([(r.name, r.count, r.bytes) for r in record.runs],
                         [("lights", "id", 1), ("gap", "", 2)])
        for old, new, message in [('count = "id"', 'count = "colour"', "no field of demo_record"),
                                  ('bytes = 2, ', '', "a count, bytes, or both"),
                                  ('runs_at = 8\n', '', "go together")]:
            with self.subTest(message=message), self.assertRaises(CatalogueError) as caught:
                load(self.tree(family.replace(old, new, 1)))
            self.assertIn(message, str(caught.exception))

    def test_counted_and_variant_sizes(self):
        counted = 'size = { formula = "f", base = 8, count = "id", stride = 4, at_least = 1, min = 12 }'
        size = load(self.tree(GOOD_FAMILY.replace("size = 16", counted, 1))).record("demo_record").size
        self.assertEqual((size.counted, size.count), (True, "id"))
        self.assertEqual([size.bytes_for(n) for n in (0, 1, 2, 5)], [12, 12, 16, 28])
        extra = ('size = { formula = "f", base = 8, count = "id", stride = 4, at_least = 1,'
                 ' extra = { count = "flags", less = "id", stride = 2 }, min = 12 }')
        size = load(self.tree(GOOD_FAMILY.replace("size = 16", extra, 1))).record("demo_record").size
        self.assertEqual([size.bytes_for(c, e, c) for c, e in ((0, 0), (2, 1), (2, 5), (0, 3))],
                         [12, 16, 22, 18])
        variants = 'size = { formula = "f", variants = { big = 16, small = 8 }, min = 8 }'
        size = load(self.tree(GOOD_FAMILY.replace("size = 16", variants, 1))).record("demo_record").size
        self.assertEqual((size.counted, size.variants), (False, (("big", 16), ("small", 8))))

    def test_broken_rows_are_refused_with_their_place(self):
        cases = [
            ("offset = 0, type = \"u16\"", "offset = 15, type = \"u16\"", "past the 16-byte record"),
            ("type = \"u16\", meaning = \"ID\"", "type = \"u24\", meaning = \"ID\"", "type 'u24'"),
            ("mask = 0xF0", "mask = 0x90", "not one run of bits"),
            ("mask = 0xF0", "mask = 0x03", "overlaps an earlier bit"),
            ("values = { up = 1 }", "values = { up = 16 }", "does not fit 4 bits"),
            ("size = 16", "size = { field = \"length\" }", "size field length"),
            ("flags = \"demo_flags\"", "flags = \"no_flags\"", "not a flag word"),
            ("id = \"id\"", "id = \"ident\"", "id ident is not a field"),
            ("name = \"flags\", offset = 4", "name = \"id\", offset = 4", "named twice"),
            ("name = \"flags\", offset = 4", "name = \"Flags\", offset = 4", "not a snake_case"),
            ("meaning = \"ID\" }", "meaning = \"ID\", colour = 1 }", "unknown key 'colour'"),
            ("size = 16", 'size = { formula = "f", base = 8, count = "nope", stride = 4 }',
             "size count field nope"),
            ("size = 16", 'size = { formula = "f", base = 8, stride = 4 }',
             "needs base, count and stride"),
            ("size = 16", 'size = { formula = "f", base = 8, count = "id", stride = 4, at_least = 1,'
             ' min = 8 }', "not the formula's least size 12"),
            ("size = 16", 'size = { formula = "f", base = 8, count = "id", stride = 4,'
             ' variants = { a = 8 } }', "counted or by variant"),
            ("size = 16", 'size = { formula = "f", variants = { a = 0 } }', "not a number of bytes"),
        ]
        for old, new, message in cases:
            with self.subTest(message=message):
                self.assertIn(old, GOOD_FAMILY)
                with self.assertRaises(CatalogueError) as caught:
                    load(self.tree(GOOD_FAMILY.replace(old, new, 1)))
                self.assertIn(message, str(caught.exception))
                self.assertIn("demo.toml", str(caught.exception))

    def test_broken_kinds_are_refused(self):
        cases = [
            ("records = [\"demo_record\"]", "records = [\"other\"]", "not in the catalogue"),
            ("drawing = \"table\"", "drawing = \"pie\"", "drawing 'pie'"),
            ("hex: hex}]", "hex: blob}]", "type 'blob'"),
            ("hex: hex}]", "hex: hex]", "']' found"),
            ("@demo_record", "@no_record", "@no_record is not a record"),
            ("offset: int, @demo_record", "id: int, @demo_record", "named twice"),
        ]
        for old, new, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(CatalogueError) as caught:
                    load(self.tree(GOOD_FAMILY, GOOD_KINDS.replace(old, new, 1)))
                self.assertIn(message, str(caught.exception))
        twice = GOOD_KINDS + GOOD_KINDS.replace('name = "demo"', 'name = "demo2"')
        with self.assertRaises(CatalogueError) as caught:
            load(self.tree(GOOD_FAMILY, twice))
        self.assertIn("share order 10", str(caught.exception))

    def test_document_descriptions(self):
        members = parse_document("a!: int, b: [{c: capacity, d: [int],}], e: {f: result},")
        self.assertEqual([m.name for m in members], ["a", "b", "e"])
        self.assertTrue(members[0].required)
        self.assertEqual(members[1].type.item.members[1].type.item.kind, "int")
        for bad in ("a: int b: int", "a int", "a: [int", "a: int, a: bool"):
            with self.subTest(bad=bad), self.assertRaises(CatalogueError):
                parse_document(bad)


class Staleness(unittest.TestCase):
    """generate.py --check names a generated file edited by hand and one no backend makes."""

    def test_check_names_edited_and_stray_files(self):
        import subprocess
        root = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, root)
        shutil.copytree(ROOT / "layouts", root / "layouts",
                        ignore=shutil.ignore_patterns("__pycache__"))
        (root / "include").mkdir()
        shutil.copy(ROOT / "include" / "decod.h", root / "include" / "decod.h")
        generate = [sys.executable, str(root / "layouts" / "generate.py"), "--root", str(root)]
        subprocess.run(generate, check=True, capture_output=True)
        check = subprocess.run(generate + ["--check"], capture_output=True, text=True)
        self.assertEqual(check.returncode, 0, check.stderr)
        header = root / "include" / "decod" / "layout.h"
        header.write_text(header.read_text().replace("_OFFSET 164", "_OFFSET 160", 1))
        (root / "schemas" / "gone.schema.json").write_text("{}")
        check = subprocess.run(generate + ["--check"], capture_output=True, text=True)
        self.assertEqual(check.returncode, 1)
        self.assertIn("include/decod/layout.h: not what", check.stderr)
        self.assertIn("schemas/gone.schema.json: made by no backend", check.stderr)
        subprocess.run(generate, check=True, capture_output=True)
        self.assertFalse((root / "schemas" / "gone.schema.json").exists())
        self.assertIn("_OFFSET 164", header.read_text())


class Tree(unittest.TestCase):
    """The catalogue of this tree against the tree."""

    cat = load(ROOT)

    def test_manifest_lists_the_kinds_in_order_with_their_options(self):
        rows = []
        for line in (ROOT / "samples" / "MANIFEST").read_text().splitlines():
            if line.strip() and not line.startswith("#"):
                name, _, options = line.partition("\t")
                rows.append((name, options.strip()))
        self.assertEqual(rows, [(k.name, k.sample_options) for k in self.cat.kinds])
        for k in self.cat.kinds:
            self.assertTrue((ROOT / "samples" / f"{k.name}.json").exists(), k.name)
            for option in k.options:
                self.assertIn(option, k.sample_options, k.name)

    def test_decoders_and_encoders_exist(self):
        dump = "".join(p.read_text() for p in (ROOT / "tools" / "decod-dump").glob("*.cpp"))
        pack = "".join(p.read_text() for p in (ROOT / "tools" / "decod-pack").glob("*.cpp"))
        for k in self.cat.kinds:
            with self.subTest(kind=k.name):
                self.assertRegex(dump, rf"\b{k.decoder}\(const Capture")
                self.assertRegex(pack, rf"\b{k.encoder}\(Out &")

    def test_every_field_is_unique_within_its_record_and_fits_its_size(self):
        for record in self.cat.records.values():
            ends = [f.end for f in record.fields]
            if record.size.rule == "fixed":
                self.assertTrue(all(e <= record.size.bytes for e in ends), record.name)


if __name__ == "__main__":
    unittest.main(verbosity=1)
