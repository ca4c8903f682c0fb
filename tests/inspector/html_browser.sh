#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The HTML report in a real browser: headless Chromium renders the report of every sample and of
# the capture pairs (a failed drive, a drive being rebuilt, spares); check_report_dom.py reads the
# rendered DOM against the JSON Lines of the same captures, and a screenshot of the disk array
# report must not be blank. The report of everything at once (the samples, the capture pairs and
# the impossible configurations of tests/inspector/configs) opens with its findings, each linked
# to its record, and is laid out at 900 and 1,600 px: report_geometry.py measures every extent and
# free fragment against the JSON sizes. A run has no network and a new, empty profile.
#
#   html_browser.sh TOOL ROOT MAKE_PAIRS PACK [SCREENSHOT.png]
set -u
tool=$1 root=$2 make_pairs=$3 pack=$4 shot=${5:-}
cd "$root" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
browser=$(command -v chromium || command -v chromium-browser) || { echo "FAIL: chromium is not installed"; exit 1; }

render() {  # render OUT.html WHAT...: chromium's flags, and --no-sandbox only as root
  local profile
  profile=$(mktemp -d "$work/profile.XXXXXX")
  local flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
    --disable-component-update --disable-sync "--user-data-dir=$profile")
  [ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
  timeout 120 "$browser" "${flags[@]}" "${@:2}" "file://$1" 2> "$work/browser.log"
}

"$make_pairs" "$work/pairs" || fail "decod_make_pairs failed"
cp "$work/pairs/drive-fails/new/da-config.bin" "$work/failed.bin"
cp "$work/pairs/spare-taken/new/da-config.bin" "$work/spare.bin"
printf 'da-config\t\t%s\nda-config\t\t%s\n' "$work/failed.bin" "$work/spare.bin" > "$work/MANIFEST"
for page in samples pairs; do
  manifest=samples/MANIFEST; [ $page = pairs ] && manifest=$work/MANIFEST
  "$tool" --manifest "$manifest" --html --out "$work/$page.html" || fail "$page: --html exit status $?"
  "$tool" --manifest "$manifest" --jsonl > "$work/$page.jsonl" || fail "$page: --jsonl exit status $?"
  grep -o 'https\?://[^" ]*' "$work/$page.html" | grep -qv '^http://www.w3.org/2000/svg$' &&
    fail "$page: the page refers to the network"
  grep -qi '<script' "$work/$page.html" && fail "$page: the page has a script"
  render "$work/$page.html" --dump-dom > "$work/$page.dom" || fail "$page: chromium exit status $?"
  [ -s "$work/$page.dom" ] || fail "$page: chromium rendered nothing: $(tail -3 "$work/browser.log")"
  /usr/bin/python3 tests/inspector/check_report_dom.py "$work/$page.dom" "$work/$page.jsonl" || fail "$page: DOM checks"
done
grep -q 'class="drive drive-failed"' "$work/pairs.dom" || fail "no drive marked failed in the pairs page"
grep -q 'class="drive drive-rebuilding"' "$work/pairs.dom" || fail "no drive marked rebuilding in the pairs page"

# The disk array report as a picture: it must show more than a blank page.
"$tool" --kind da-config --html --out "$work/array.html" samples/da-config.bin || fail "da-config page: exit status $?"
render "$work/array.html" --window-size=1000,620 "--screenshot=$work/array.png" > /dev/null || fail "screenshot: chromium exit status $?"
/usr/bin/python3 - "$work/array.png" <<'PY' || fail "the screenshot of the disk array report is blank or unreadable"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
at, idat, width = 8, b"", 0
while at < len(data):
    length, kind = struct.unpack(">I4s", data[at:at + 8])
    if kind == b"IHDR":
        width = struct.unpack(">I", data[at + 8:at + 12])[0]
    if kind == b"IDAT":
        idat += data[at + 8:at + 8 + length]
    at += 12 + length
pixels = zlib.decompress(idat)
# A white page filters to runs of one byte; the drawing's colours make many different bytes.
distinct = len(set(pixels))
print(f"screenshot {width} px wide, {distinct} distinct byte values")
sys.exit(0 if width > 0 and distinct > 32 else 1)
PY

# ---- everything at once: findings first, anchors, geometry at two widths -----------------------
grep -v '^#' samples/MANIFEST | awk -F'\t' -v root="$root/samples" '{print $1 "\t" $2 "\t" root "/" $1 ".bin"}' > "$work/ALL"
for pair in "$work"/pairs/*/; do
  for side in old new; do
    for capture in "$pair$side"/*.bin; do printf '%s\t\t%s\n' "$(basename "$capture" .bin)" "$capture" >> "$work/ALL"; done
  done
done
for source in tests/inspector/configs/*.json; do
  name=$(basename "$source" .json)
  "$pack" --kind da-config --out "$work/config-$name.bin" "$source" || fail "$name: does not pack"
  printf 'da-config\t\t%s\n' "$work/config-$name.bin" >> "$work/ALL"
done
"$tool" --manifest "$work/ALL" --html --out "$work/all.html" || fail "all: --html exit status $?"
"$tool" --manifest "$work/ALL" --jsonl > "$work/all.jsonl" || fail "all: --jsonl exit status $?"
render "$work/all.html" --dump-dom > "$work/all.dom" || fail "all: chromium exit status $?"
/usr/bin/python3 tests/inspector/check_report_dom.py "$work/all.dom" "$work/all.jsonl" || fail "all: DOM checks"
/usr/bin/python3 - "$work/all.dom" <<'PY' || fail "all: the findings do not come first or do not link to their records"
import re, sys
dom = open(sys.argv[1], encoding="utf-8").read()
body = dom[dom.index("<body"):]
first = re.search(r'<(section|h2|svg)[^>]*class="(findings|summary|capture|toc|array)', body)
assert first and first.group(2) == "findings", "the page does not open with its findings"
assert re.search(r"<details open", body), "the summary starts folded"
items = re.findall(r'<li class="sev-([a-z]+)"><span class="sev">\1</span> <a href="#([^"]+)">', body)
order = ["array", "drive", "enclosure", "activity", "failed", "warning"]
ranks = [order.index(s) for s, _ in items]
assert ranks == sorted(ranks), f"findings out of severity order: {[s for s, _ in items]}"
assert items and items[0][0] == "array" and "drive" in [s for s, _ in items], "no array finding first, or no drive finding"
ids = set(re.findall(r' id="([^"]+)"', body))
missing = [a for _, a in items if a not in ids]
assert not missing, f"findings link to no element: {missing[:5]}"
toc = re.findall(r'<nav class="toc">.*?</nav>', body, re.S)
assert toc and len(re.findall(r'<li><a href="#c\d+">', toc[0])) == len(re.findall(r'<section class="capture" id="c\d+"', body)), \
    "the table of contents does not list every capture"
# Each impossible configuration is a warning finding, linked to its capture.
for name in ("overlap", "past-drive", "configurable-above-physical", "axles", "duplicate-ids",
             "member-state", "two-arrays", "no-drives"):
    assert re.search(r'<li class="sev-warning">.*?config-' + re.escape(name) + r'\.bin</a>', body), f"{name}: no warning finding"
# The overlap: cross-hatched in red on each of its three drives, titled with both logical drives.
overlaps = re.findall(r'<rect class="overlap" data-drive="(\d)" data-ld="0 1"[^>]*fill="url\(#overlap\)"[^>]*>'
                      r'<title>Logical drives 0 and 1 overlap on drive \1: ', body)
assert sorted(overlaps) == ["0", "1", "2"], f"overlap drawn on drives {overlaps}"
print(f"{len(items)} findings in severity order, each linked; the overlap drawn on 3 drives")
PY
# The README's picture: a support engineer's report of the samples and the capture pairs, which
# opens with its findings (the degraded array and the failed drive first).
if [ -n "$shot" ]; then
  mkdir -p "$work/day" && ln -s "$root/samples" "$work/day/samples" && ln -s "$work/pairs" "$work/day/pairs"
  grep -v 'config-' "$work/ALL" | sed -e "s|$root/samples/|samples/|" -e "s|$work/pairs/|pairs/|" > "$work/day/MANIFEST"
  (cd "$work/day" && "$tool" --manifest MANIFEST --html --out "$work/day.html") || fail "day: --html exit status $?"
  render "$work/day.html" --window-size=1100,900 "--screenshot=$shot" > /dev/null || fail "day screenshot: chromium exit status $?"
fi
/usr/bin/python3 tests/inspector/report_geometry.py inject "$work/all.html" "$work/measured.html"
for width in 900 1600; do
  render "$work/measured.html" "--window-size=$width,2000" --dump-dom > "$work/measured-$width.dom" || fail "$width px: chromium exit status $?"
  /usr/bin/python3 tests/inspector/report_geometry.py check "$work/measured-$width.dom" "$work/all.jsonl" "$width" || fail "$width px: geometry"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures browser checks failed"
  exit 1
fi
echo "the reports render in the browser with every shape"
