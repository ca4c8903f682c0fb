#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The HTML report in a real browser: headless Chromium renders the report of every sample and of
# the capture pairs (a failed drive, a drive being rebuilt, spares); check_report_dom.py reads the
# rendered DOM against the JSON Lines of the same captures, and a screenshot of the disk array
# report must not be blank. A run has no network and a new, empty profile.
#
#   html_browser.sh TOOL ROOT MAKE_PAIRS [SCREENSHOT.png]
set -u
tool=$1 root=$2 make_pairs=$3 shot=${4:-}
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
[ -n "$shot" ] && cp "$work/array.png" "$shot"

if [ "$failures" -ne 0 ]; then
  echo "$failures browser checks failed"
  exit 1
fi
echo "the reports render in the browser with every shape"
