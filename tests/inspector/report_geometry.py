#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The HTML report as laid out by a browser at a given window width: a copy of the page gets a
script that measures every disk array drawing (getBoundingClientRect of each drive bar, extent,
free fragment and overlap) and writes the figures into the page; Chromium's --dump-dom hands
them back. This program makes the copy (inject) and checks the figures (check): the page does
not scroll sideways, and every extent and free fragment stands where, and is as wide as, the
JSON sizes of its capture say, to within a pixel.

    report_geometry.py inject PAGE.html OUT.html
    report_geometry.py check DOM.html CAPTURES.jsonl WIDTH
"""
import json
import re
import sys

MEASURE = """<script>
{
  const out = {scroll: document.documentElement.scrollWidth, inner: innerWidth, arrays: []};
  for (const svg of document.querySelectorAll('svg.array')) {
    const section = svg.closest('section.capture');
    const rows = [];
    for (const g of svg.querySelectorAll('g.drive-row')) {
      rows.push([...g.querySelectorAll('rect')].map(r => {
        const b = r.getBoundingClientRect();
        return {cls: r.getAttribute('class').split(' ')[0], x: b.x, width: b.width};
      }));
    }
    out.arrays.push({section: section.id, rows});
  }
  const pre = document.createElement('pre');
  pre.id = 'geometry';
  pre.textContent = JSON.stringify(out);
  document.body.appendChild(pre);
}
</script>"""


def inject(page, out):
    html = open(page, encoding="utf-8").read()
    open(out, "w", encoding="utf-8").write(html.replace("</body>", MEASURE + "</body>", 1))
    return 0


def check(dom, jsonl, width):
    text = open(dom, encoding="utf-8").read()
    m = re.search(r'<pre id="geometry">(.*?)</pre>', text, re.S)
    if not m:
        print("FAIL: the page wrote no geometry (did the script run?)")
        return 1
    geometry = json.loads(m.group(1).replace("&quot;", '"').replace("&amp;", "&"))
    lines = [json.loads(line) for line in open(jsonl, encoding="utf-8") if line.strip()]
    failures = []
    if geometry["scroll"] > geometry["inner"]:
        failures.append(f"the page is {geometry['scroll']} px wide in a {geometry['inner']} px window")
    # The arrays of each capture, in page order.
    arrays = []
    for i, line in enumerate(lines):
        if line["result"] == "decoded" and "disk_arrays" in line["document"]:
            arrays += [(f"c{i}", line["file"], a) for a in line["document"]["disk_arrays"]]
    if len(arrays) != len(geometry["arrays"]):
        failures.append(f"{len(geometry['arrays'])} array drawings for {len(arrays)} arrays")
    checked = 0
    for (section, file, array), drawn in zip(arrays, geometry["arrays"]):
        if drawn["section"] != section:
            failures.append(f"{file}: drawn in section {drawn['section']}, not {section}")
        drives, lds, frees = array["drives"], array["logical_drives"], array["free_fragments"]
        if len(drawn["rows"]) != len(drives):
            failures.append(f"{file}: {len(drawn['rows'])} drive rows for {len(drives)} drives")
            continue
        widest = max((d["configurable_size"]["bytes"] for d in drives), default=0)
        bars = [next((s for s in row if s["cls"] == "drive"), None) for row in drawn["rows"]]
        if widest == 0 or None in bars:
            continue
        full = max(b["width"] for b in bars)
        left = min(b["x"] for b in bars)
        px = full / widest  # pixels per byte
        if full > width:
            failures.append(f"{file}: a {full:.0f} px drive bar in a {width} px window")

        def expect(what, shape, start, length):
            nonlocal checked
            checked += 1
            if abs(shape["x"] - (left + start * px)) > 1 or abs(shape["width"] - length * px) > 1:
                failures.append(f"{file}: {what} at x {shape['x']:.1f} width {shape['width']:.1f}, "
                                f"not {left + start * px:.1f} and {length * px:.1f}")

        for i, (d, row) in enumerate(zip(drives, drawn["rows"])):
            where = f"drive {d['id']} (row {i})"
            expect(f"the bar of {where}", bars[i], 0, d["configurable_size"]["bytes"])
            extents = [s for s in row if s["cls"] == "extent"]
            if len(extents) != len(lds):
                failures.append(f"{file}: {len(extents)} extents drawn on {where}, {len(lds)} expected")
            for s, ld in zip(extents, lds):
                expect(f"logical drive {ld['id']} on {where}", s, ld["extent_start"]["bytes"],
                       ld["extent_size"]["bytes"])
            fragments = [s for s in row if s["cls"] == "free"]
            if len(fragments) != len(frees):
                failures.append(f"{file}: {len(fragments)} free fragments on {where}, {len(frees)} expected")
            for s, f in zip(fragments, frees):
                expect(f"a free fragment on {where}", s, f["start"]["bytes"], f["length"]["bytes"])
    for f in failures:
        print(f"FAIL ({width} px):", f)
    if not failures:
        print(f"{width} px: {checked} shapes where their sizes put them, no sideways scroll")
    return 1 if failures else 0


if __name__ == "__main__":
    if sys.argv[1] == "inject":
        sys.exit(inject(sys.argv[2], sys.argv[3]))
    sys.exit(check(sys.argv[2], sys.argv[3], int(sys.argv[4])))
