#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the DOM of a decod-dump HTML report, as a browser rendered it, against the JSON Lines
of the same captures: one section per capture; per disk array one shape per drive and one per
logical drive extent on each drive, whose titles carry the sizes of the documents; the free
fragments, the enclosure's elements, the events and the spares each drawn as a titled shape.

    check_report_dom.py DOM.html CAPTURES.jsonl
"""
import json
import sys
from html.parser import HTMLParser


class Shapes(HTMLParser):
    """Collects the report's sections and, per section, its SVG shapes with their titles."""

    def __init__(self):
        super().__init__()
        self.sections = []  # dicts: kind, shapes (list of (tag, attrs, title)), text
        self.stack = []  # open shapes awaiting their <title>
        self.in_title = False
        self.text = []

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "section" and "capture" in a.get("class", ""):
            self.sections.append({"kind": a.get("data-kind", ""), "shapes": [], "error": False})
        if not self.sections:
            return
        if tag in ("rect", "circle", "svg"):
            shape = {"tag": tag, "attrs": a, "title": None}
            self.sections[-1]["shapes"].append(shape)
            self.stack.append(shape)
        if tag == "title":
            self.in_title = True
        if tag == "p" and a.get("class") == "error":
            self.sections[-1]["error"] = True

    def handle_endtag(self, tag):
        if tag == "title":
            self.in_title = False
        elif tag in ("rect", "circle", "svg") and self.stack:
            self.stack.pop()

    def handle_data(self, data):
        self.text.append(data)
        if self.in_title and self.stack and self.stack[-1]["title"] is None:
            self.stack[-1]["title"] = data


failures = []


def fail(message):
    failures.append(message)


def of_class(section, name):
    return [s for s in section["shapes"] if name in s["attrs"].get("class", "").split()]


def size_text(capacity):
    return capacity["text"].strip() + " (" + str(capacity["bytes"]) + " bytes)"


def check_array(where, section, array, first_drive, first_extent, first_free):
    drives, lds = array["drives"], array["logical_drives"]
    shapes = of_class(section, "drive")[first_drive:first_drive + len(drives)]
    if len(shapes) != len(drives):
        fail(f"{where}: {len(shapes)} drive shapes for {len(drives)} drives")
    for d, shape in zip(drives, shapes):
        title = shape["title"] or ""
        if not title.startswith(f"Drive {d['id']}: {d['member_state_text']}"):
            fail(f"{where}: drive {d['id']} shape titled {title!r}")
        if size_text(d["configurable_size"]) not in title:
            fail(f"{where}: drive {d['id']} title lacks its configurable size: {title!r}")
        if f"drive-{d['member_state_text']}" not in shape["attrs"].get("class", ""):
            fail(f"{where}: drive {d['id']} is not marked {d['member_state_text']}")
        if float(shape["attrs"].get("width", 0)) <= 0:
            fail(f"{where}: drive {d['id']} has no width")
    # Bars to scale: widths in proportion to the configurable sizes.
    widest = max(d["configurable_size"]["bytes"] for d in drives)
    full = max(float(s["attrs"]["width"]) for s in shapes) if shapes else 0
    for d, shape in zip(drives, shapes):
        want = full * d["configurable_size"]["bytes"] / widest
        if abs(float(shape["attrs"]["width"]) - want) > 0.5:
            fail(f"{where}: drive {d['id']} drawn {shape['attrs']['width']} wide, not {want:.2f}")
    extents = of_class(section, "extent")[first_extent:first_extent + len(drives) * len(lds)]
    if len(extents) != len(drives) * len(lds):
        fail(f"{where}: {len(extents)} extent shapes for {len(lds)} logical drives on {len(drives)} drives")
    expected = [(d, ld) for d in drives for ld in lds]
    for (d, ld), shape in zip(expected, extents):
        title = shape["title"] or ""
        if not title.startswith(f"Logical drive {ld['id']} on drive {d['id']}:"):
            fail(f"{where}: extent shape titled {title!r}, expected logical drive {ld['id']} on drive {d['id']}")
        if "extent " + size_text(ld["extent_size"]) not in title:
            fail(f"{where}: extent of logical drive {ld['id']} lacks its size: {title!r}")
    frees = of_class(section, "free")[first_free:first_free + len(drives) * len(array["free_fragments"])]
    if len(frees) != len(drives) * len(array["free_fragments"]):
        fail(f"{where}: {len(frees)} free shapes for {len(array['free_fragments'])} fragments on {len(drives)} drives")
    for shape in frees:
        if not (shape["title"] or "").startswith("Free on drive "):
            fail(f"{where}: free shape titled {shape['title']!r}")
    return len(drives), len(drives) * len(lds), len(frees)


def main():
    dom_path, jsonl_path = sys.argv[1], sys.argv[2]
    parser = Shapes()
    with open(dom_path, encoding="utf-8") as f:
        parser.feed(f.read())
    with open(jsonl_path, encoding="utf-8") as f:
        lines = [json.loads(line) for line in f if line.strip()]
    if not "".join(parser.text).strip():
        fail("the page is blank")
    if len(parser.sections) != len(lines):
        fail(f"{len(parser.sections)} capture sections for {len(lines)} captures")
    for line, section in zip(lines, parser.sections):
        where = line["file"]
        if section["kind"] != (line["kind"] or ""):
            fail(f"{where}: section of kind {section['kind']!r}, expected {line['kind']!r}")
        if line["result"] != "decoded":
            if not section["error"]:
                fail(f"{where}: the failure is not shown")
            continue
        doc = line["document"]
        for shape in section["shapes"]:
            if shape["tag"] != "svg" and not shape["title"]:
                fail(f"{where}: a {shape['tag']} shape without a title ({shape['attrs']})")
        if "disk_arrays" in doc:
            counts = [0, 0, 0]
            for i, array in enumerate(doc["disk_arrays"]):
                used = check_array(f"{where} array {i}", section, array, *counts)
                counts = [c + u for c, u in zip(counts, used)]
        elif doc["kind"] == "enclosure":
            want = sum(len(doc.get(k, [])) for k in ("fans", "power_supplies", "temperatures", "voltages"))
            want += 1 if "controller_temperature" in doc else 0
            tiles = [s for s in section["shapes"] if s["tag"] == "rect"]
            if len(tiles) != want:
                fail(f"{where}: {len(tiles)} enclosure elements drawn, {want} expected")
            for t in doc.get("temperatures", []):
                if not any(f"Temperature sensor {t['index']}: {t['text']}" in (s["title"] or "") for s in tiles):
                    fail(f"{where}: temperature sensor {t['index']} ({t['text']}) not drawn")
        elif doc["kind"] == "events":
            dots = [s for s in section["shapes"] if s["tag"] == "circle"]
            if len(dots) != doc["event_count"]:
                fail(f"{where}: {len(dots)} events on the time line, {doc['event_count']} expected")
        elif doc["kind"] == "spares":
            boxes = [s for s in section["shapes"] if s["tag"] == "rect"]
            if len(boxes) != doc["spare_count"]:
                fail(f"{where}: {len(boxes)} spares drawn, {doc['spare_count']} expected")
    for f in failures:
        print("FAIL:", f)
    if failures:
        return 1
    print(f"{len(lines)} captures rendered with every shape in place")
    return 0


if __name__ == "__main__":
    sys.exit(main())
