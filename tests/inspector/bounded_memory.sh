#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# decod-dump's memory follows the bytes a capture declares, not the size of the file: measured
# as the peak resident set size of the process, against a run on the small sample itself.
#   - a 1 GiB sparse file whose header declares a 124-byte payload;
#   - a small file whose header claims a 4 GiB payload (refused before any room is taken), from a
#     file and from a pipe;
#   - a hex dump of the sample followed by 48 MiB of comment lines (read in one streaming pass,
#     the text never held whole);
#   - a short hex dump whose '*' run reaches near the 1 GiB limit, and one whose run passes it;
#   - a folder of 10,000 and one of 40,000 small captures, in folders of 1,000 (each with a
#     MANIFEST of its own files, and the whole bundle's MANIFEST at the top), written with --out,
#     and the same bundles through that top MANIFEST: the larger takes no more than 4 MiB more
#     than the smaller, where a walk that keeps what it has read grows by some 1.3 KB a file;
#   - a capture of 400,000 events (64 MB; 50,000 in a sanitized build) in every output form that
#     streams its records (text, --json, --jsonl, with and without --out, alone and in a bundle):
#     the capture itself and at most 16 MiB more, where a document held whole takes some 1.3 KB
#     an event. The JSON written is held to what a JSON writer makes of the same document, and
#     the bundle's text to the single capture's;
#   - the same capture with --html (alone, with --out, in a bundle): the time line and the table
#     are written as the events are decoded, within the same bound, with one circle and one row
#     an event; and a capture of 20,000 events, streamed the same way, gives the page that its
#     document held whole gives (read from a pipe, which is never streamed);
#   - --html of a bundle of 20,000 captures: its memory does not grow with the captures, at most
#     2 MiB above a run on its first quarter.
#   - a capture of each other kind whose list grows with the buffer (progress records, logical
#     drives, arrays and their settings, controller and physical drive entries, iSNS records),
#     some 4 to 20 MB, in text, --json,
#     --jsonl --out and a bundle's text and --json, held to the same limit and the same checks.
#
# In a sanitized build (BUILD "sanitized") the sanitizer's own memory grows with what the tool
# allocates and frees: the events are written and checked, but held to no limit, and the
# other kinds' captures are an eighth of their size.
#
#   bounded_memory.sh TOOL ROOT PEAK_RSS [BUILD]
set -u
tool=$1 root=$2 peak=$3 build=${4:-plain}
cd "$root" || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
slack_kib=8192

# rss EXPECTED_STATUS ARGS...: the peak RSS in KiB of one run (standard output to $work/out).
rss() {
  local status=$1
  shift
  "$peak" "$tool" "$@" > "$work/out" 2> "$work/err"
  local actual=$?
  [ "$actual" -eq "$status" ] || fail "decod-dump $*: exit status $actual, expected $status: $(head -2 "$work/err")"
  sed -n 's/^peak_rss_kib //p' "$work/err" | tail -1
}

# peak_of KIND FORM CAPTURE: the peak RSS of decoding CAPTURE as KIND in FORM ("text", options,
# or "bundle OPTIONS" for the folder $work/bundle).
peak_of() {
  local kind=$1 form=$2 capture=$3
  local args=${form#bundle}
  args=${args#text}
  # shellcheck disable=SC2086 # the form is words
  if [ "${form%% *}" = bundle ]; then
    rss 0 $args "$work/bundle"
  else
    rss 0 --kind "$kind" $args "$capture"
  fi
}

# held NAME FORM VALUE LIMIT: a peak was measured, and is within the limit (any, when sanitized).
held() {
  [ -n "$3" ] || { fail "$1 $2: no peak RSS measured"; return; }
  [ "$build" = sanitized ] || [ "$3" -le "$4" ] || fail "$1 $2: peak RSS $3 KiB, above $4 KiB"
}

sample=samples/ctrl-info.bin
base=$(rss 0 --kind ctrl-info "$sample")
want=$(grep -v '^file:' "$work/out")

cp "$sample" "$work/sparse.bin"
truncate -s 1G "$work/sparse.bin"
sparse=$(rss 0 --kind ctrl-info "$work/sparse.bin")
[ "$(grep -v '^file:' "$work/out")" = "$want" ] || fail "the sparse file decodes differently"

cp "$sample" "$work/claims.bin"
printf '\xff\xff\xff\xff' | dd of="$work/claims.bin" bs=1 seek=36 conv=notrunc status=none
claims=$(rss 1 --kind ctrl-info "$work/claims.bin")
grep -q 'payload length 4294967295 runs beyond the file' "$work/err" || fail "the 4 GiB claim: $(head -1 "$work/err")"
piped=$("$peak" sh -c "cat '$work/claims.bin' | '$tool' --kind ctrl-info -" 2>&1 >/dev/null | sed -n 's/^peak_rss_kib //p')

xxd "$sample" > "$work/padded.hex"
yes '# a comment line that the hex reader skips, as long as a line of bytes would be' |
  head -c 48M >> "$work/padded.hex"
hex=$(rss 0 --kind ctrl-info "$work/padded.hex")
[ "$(grep -v '^\(file\|input\):' "$work/out")" = "$(printf '%s\n' "$want" | grep -v '^input:')" ] ||
  fail "the padded hex dump decodes differently"

# A short hex dump of the sample whose '*' run of zero lines reaches 0x3fffff00: the header
# declares the sample's small payload, so only that is kept while the run is read through. A run
# to 0x40000010 passes the 1 GiB limit and is refused before any of it is written.
size=$(wc -c < "$sample")
{ cat "$sample"; head -c $(( (16 - size % 16) % 16 + 32 )) /dev/zero; } > "$work/padded.bin"
hexdump -C "$work/padded.bin" | sed '$d' > "$work/run.hex"
[ "$(tail -1 "$work/run.hex")" = '*' ] || echo '*' >> "$work/run.hex"
cp "$work/run.hex" "$work/over.hex"
echo 3fffff00 >> "$work/run.hex"
echo 40000010 >> "$work/over.hex"
run=$(rss 0 --kind ctrl-info "$work/run.hex")
[ "$(grep -v '^\(file\|input\):' "$work/out")" = "$(printf '%s\n' "$want" | grep -v '^input:')" ] ||
  fail "the hex dump with a run to 0x3fffff00 decodes differently"
over=$(rss 1 --kind ctrl-info "$work/over.hex")
grep -q 'hex dump gives more than 1073741824 bytes' "$work/err" || fail "the run past the limit: $(head -1 "$work/err")"

echo "peak RSS in KiB: sample $base, 1 GiB sparse file $sparse, 4 GiB claim $claims (piped $piped), 48 MiB hex dump $hex, $(wc -c < "$work/run.hex")-byte dump with a run to 0x3fffff00 $run, run past the limit $over"
for pair in "sparse:$sparse" "claims:$claims" "piped:$piped" "hex:$hex" "run:$run" "over:$over"; do
  name=${pair%%:*} value=${pair#*:}
  [ -n "$value" ] || { fail "$name: no peak RSS measured"; continue; }
  [ "$value" -le $((base + slack_kib)) ] || fail "$name: peak RSS $value KiB, more than $slack_kib KiB above the sample's $base KiB"
done
# A bundle as a folder: the walk holds the folders on its way down and the MANIFEST of the folder
# it is in, not what it has passed. The output of a folder alone is the output of its MANIFESTs.
for n in 10000 40000; do
  /usr/bin/python3 "$root/bench/make_bundle.py" "$n" "$work/folder$n" "$root/samples" --folder-manifests
done
report="peak RSS in KiB of a folder of captures:"
for way in folder manifest; do
  for n in 10000 40000; do
    if [ "$way" = folder ]; then
      value=$(rss 0 -j 2 --jsonl --out "$work/$way$n.jsonl" "$work/folder$n")
    else
      value=$(rss 0 -j 2 --jsonl --out "$work/$way$n.jsonl" --manifest "$work/folder$n/MANIFEST")
    fi
    lines=$(wc -l < "$work/$way$n.jsonl")
    [ "$lines" -eq "$n" ] || fail "$way of $n captures: $lines lines written"
    eval "${way}_$n=\$value"
    report="$report $way $n $value,"
  done
  small=${way}_10000 large=${way}_40000
  [ -n "${!small}" ] && [ -n "${!large}" ] || { fail "$way: no peak RSS measured"; continue; }
  [ "$build" = sanitized ] || [ "${!large}" -le $((${!small} + 4096)) ] ||
    fail "$way: 40,000 captures peak at ${!large} KiB, more than 4 MiB above 10,000 at ${!small} KiB"
done
echo "${report%,}"
# The decoded documents are the same either way, named by the paths each way gives them.
cmp -s <(sed 's|^{"file":"[^"]*"||' "$work/folder40000.jsonl") <(sed 's|^{"file":"[^"]*"||' "$work/manifest40000.jsonl") ||
  fail "the folder decodes otherwise than its MANIFEST"
grep -q '"result":"failed"' "$work/folder40000.jsonl" && fail "a capture of the folder failed"
rm -rf "$work"/folder* "$work"/manifest*

# 400,000 events (50,000 in a sanitized build, which holds them to no limit and runs many times
# slower): the sample's 5 records doubled until there are enough, under the sample's header with the
# payload length set to 160 bytes an event (400,000: 64,000,000 bytes, 0x03D09000).
events=400000
[ "$build" = sanitized ] && events=50000
payload=$((events * 160))
dd if="$root/samples/events.bin" of="$work/records" bs=64 skip=1 status=none
for _ in $(seq 17); do cat "$work/records" "$work/records" > "$work/twice" && mv "$work/twice" "$work/records"; done
{ head -c 64 "$root/samples/events.bin"; head -c "$payload" "$work/records"; } > "$work/events.bin"
rm -f "$work/records"
# shellcheck disable=SC2059 # the format is the four bytes of the length, least significant first
printf "$(printf '\\x%02x' $((payload & 255)) $((payload >> 8 & 255)) $((payload >> 16 & 255)) $((payload >> 24)))" |
  dd of="$work/events.bin" bs=1 seek=36 conv=notrunc status=none
events_base=$(rss 0 --kind events samples/events.bin)
limit=$((events_base + (64 + payload) / 1024 + 16384))
mkdir "$work/bundle"
ln -s "$work/events.bin" "$work/bundle/events.bin"
printf 'events\n' > "$work/bundle/MANIFEST"
report="peak RSS in KiB of $events events (limit $limit):"
[ "$build" = sanitized ] && report="peak RSS in KiB of $events events (a sanitized build: no limit):"
html_forms=(--html "--html --out $work/o.html" "bundle --html")
for form in text --json --jsonl "--out $work/o.txt" "--json --out $work/o.json" "--jsonl --out $work/o.jsonl" \
  "bundle" "bundle --json" "bundle --jsonl --out $work/b.jsonl" ${html_forms[@]+"${html_forms[@]}"}; do
  value=$(peak_of events "$form" "$work/events.bin")
  report="$report $form $value,"
  case $form in
    --json) mv "$work/out" "$work/single.json" ;;
    text) mv "$work/out" "$work/single.txt" ;;
    bundle) mv "$work/out" "$work/bundle.txt" ;;
    --html) mv "$work/out" "$work/single.html" ;;
    "bundle --html") mv "$work/out" "$work/bundle.html" ;;
  esac
  held "$events events" "$form" "$value" "$limit"
done
echo "${report%,}"
python3 - "$events" "$work/single.json" "$work/o.jsonl" "$work/events.bin" "$work/b.jsonl" "$work/bundle/events.bin" <<'PY' || fail "the streamed JSON is not what a JSON writer makes of it"
import json, sys
events = int(sys.argv[1])
text = open(sys.argv[2]).read()
doc = json.loads(text)
assert len(doc["events"]) == events and doc["event_count"] == events, "not every event"
assert json.dumps(doc, indent=2) + "\n" == text, "--json differs"
for path, file in zip(sys.argv[3::2], sys.argv[4::2]):
    line = open(path).read()
    assert line.count("\n") == 1, path + ": not one line"
    got = json.loads(line)
    doc["file"] = file
    assert got["document"] == doc, path + ": another document"
    assert json.dumps(got, separators=(",", ":")) + "\n" == line, path + ": differs"
PY
{ echo "format version: 1"; sed "s|$work/events.bin|$work/bundle/events.bin|" "$work/single.txt"; echo "warnings: none"; } |
  cmp -s - <(sed '1{/^$/d}' "$work/bundle.txt") || fail "the bundle's text of $events events is not the single capture's"
# The page of the events: a circle on the time line and a row of the table for each, the line
# 40 + 150 units an event wide; the same bytes with --out and, but for the path, in a bundle.
[ "$(grep -o '<g class="event"><circle' "$work/single.html" | wc -l)" -eq "$events" ] || fail "--html: not a circle for each of the $events events"
[ "$(grep -o '<tr><td>' "$work/single.html" | wc -l)" -eq "$events" ] || fail "--html: not a table row for each of the $events events"
grep -q "<svg class=\"events\" [^>]* width=\"$((40 + 150 * events))\" " "$work/single.html" || fail "--html: the time line is not $((40 + 150 * events)) units wide"
cmp -s "$work/single.html" "$work/o.html" || fail "--html --out writes another page than --html"
cmp -s <(sed "s|$work/bundle/events.bin|$work/events.bin|g" "$work/bundle.html") "$work/single.html" ||
  fail "the bundle's page of $events events is not the single capture's"
rm -f "$work/single.html" "$work/o.html" "$work/bundle.html"
# 20,000 events (a payload of 3,200,000 bytes, 0x0030D400) are streamed from a file, and held whole
# from a pipe: the two pages differ only in the capture's name.
{ head -c 64 "$work/events.bin"; dd if="$work/events.bin" bs=64 skip=1 count=50000 status=none; } > "$work/e20k.bin"
printf '\x00\xd4\x30\x00' | dd of="$work/e20k.bin" bs=1 seek=36 conv=notrunc status=none
"$tool" --kind events --html "$work/e20k.bin" > "$work/streamed.html" || fail "20,000 events --html: exit status $?"
"$tool" --kind events --html - < "$work/e20k.bin" > "$work/whole.html" || fail "20,000 events --html from a pipe: exit status $?"
[ "$(grep -o '<tr><td>' "$work/whole.html" | wc -l)" -eq 20000 ] || fail "--html from a pipe: not a row for each of the 20,000 events"
cmp -s <(sed "s|$work/e20k.bin|-|g" "$work/streamed.html") "$work/whole.html" ||
  fail "the streamed page of 20,000 events is not the page of the whole document"

# The same for lists of other kinds past 1 MiB: logical drives, arrays, settings, progress and
# iSCSI records (flat), and entries grouped by controller or drive, each group a row whose cell is
# the table of its entries.
while read -r kind repeats options; do
  # shellcheck disable=SC2086 # the options are words
  python3 tests/inspector/big_capture.py "samples/$kind.bin" "$work/list.bin" "$repeats" $options ||
    { fail "$kind: cannot write the capture"; continue; }
  "$tool" --kind "$kind" --html "$work/list.bin" > "$work/streamed.html" || fail "$kind --html: exit status $?"
  "$tool" --kind "$kind" --html - < "$work/list.bin" > "$work/whole.html" || fail "$kind --html from a pipe: exit status $?"
  cmp -s <(sed "s|$work/list.bin|-|g" "$work/streamed.html") "$work/whole.html" ||
    fail "$kind: the streamed page of $(wc -c < "$work/list.bin") bytes is not the page of the whole document"
done <<'LISTS'
ld-info 6000 --number=200
ld-settings 6000 --number=115
array-info 4096 --number=186
da-settings 10000 --unit=112 --number=112
migration-progress 8192 --number=144
rc-progress 200000
iscsi-isns 8192 --head=8 --count-at=68 --number=312
ctrl-info 10000
ctrl-info 37500 --unit 36
pd-info 2500
LISTS

# A bundle's page keeps each capture's findings and line of contents, not its document: 20,000
# captures take no more than 2 MiB above their first 5,000, where documents held take some 7 KiB
# a capture. Only memory is measured here, so a sanitized build skips it.
if [ "$build" != sanitized ]; then
  /usr/bin/python3 bench/make_bundle.py 20000 "$work/many" samples > /dev/null || fail "make_bundle.py failed"
  head -5000 "$work/many/MANIFEST" > "$work/many/QUARTER"
  quarter=$(rss 0 --manifest "$work/many/QUARTER" --html -j 2 --out "$work/quarter.html")
  whole=$(rss 0 --manifest "$work/many/MANIFEST" --html -j 2 --out "$work/many.html")
  echo "peak RSS in KiB of --html of a bundle: 5,000 captures $quarter, 20,000 captures $whole"
  [ "$(grep -c '^<section class="capture"' "$work/many.html")" -eq 20000 ] || fail "the bundle's page has not 20,000 sections"
  [ "${whole:-0}" -le $((${quarter:-0} + 2048)) ] ||
    fail "--html of 20,000 captures: peak RSS ${whole:-?} KiB, more than 2 MiB above the ${quarter:-?} KiB of 5,000"
  rm -rf "$work/many"
fi

# The other kinds whose lists grow with the buffer, each from its sample's payload repeated
# (big_capture.py): KIND, repeats, big_capture options (comma-separated, - for none), records a
# repeat gives, where the records stand in the document (LIST, or LIST.INNER for entries grouped
# by owner) and a label. Migration, logical drives, arrays and array settings are numbered so
# that the locate reaches every record, within the 65,536 IDs; so are the iSNS records by port
# ID, after the buffer's 8-byte head with its u16 count (65,535 at most, 20 MB). The ctrl-info case "one owner"
# repeats the first entry alone: one controller with 150,000 entries; da-settings repeats its
# first record (of one list slot).
while read -r kind repeats options per list label; do
  name="$kind${label:+ ($label)}"
  options=${options//,/ }
  [ "$options" = - ] && options=
  [ "$build" = sanitized ] && repeats=$((repeats / 8))
  # shellcheck disable=SC2086 # the options are words
  python3 tests/inspector/big_capture.py "samples/$kind.bin" "$work/big.bin" "$repeats" $options ||
    { fail "$name: cannot write the capture"; continue; }
  size=$(wc -c < "$work/big.bin")
  kind_base=$(rss 0 --kind "$kind" "samples/$kind.bin")
  limit=$((kind_base + size / 1024 + 16384))
  rm -rf "$work/bundle" && mkdir "$work/bundle"
  ln -s "$work/big.bin" "$work/bundle/big.bin"
  printf '%s\t\tbig.bin\n' "$kind" > "$work/bundle/MANIFEST"
  report="peak RSS in KiB of $name, $size bytes, $((repeats * per)) records (limit $limit):"
  [ "$build" = sanitized ] && report="peak RSS in KiB of $name, $size bytes (a sanitized build: no limit):"
  for form in text --json "--jsonl --out $work/o.jsonl" bundle "bundle --json"; do
    value=$(peak_of "$kind" "$form" "$work/big.bin")
    report="$report $form $value,"
    case $form in
      text) mv "$work/out" "$work/single.txt" ;;
      --json) mv "$work/out" "$work/single.json" ;;
      bundle) mv "$work/out" "$work/bundle.txt" ;;
      bundle*) mv "$work/out" "$work/bundle.json" ;;
    esac
    held "$name" "$form" "$value" "$limit"
  done
  echo "${report%,}"
  grep -v '^peak_rss_kib' "$work/err" > "$work/warned" && fail "$name: warnings on a clean capture: $(head -1 "$work/warned")"
  python3 - "$work/single.json" "$work/o.jsonl" "$work/bundle.json" "$work/bundle/big.bin" \
    "$list" "$((repeats * per))" <<'PY' || fail "$name: the streamed JSON is not what a JSON writer makes of it"
import json, sys
single, line_path, bundle_path, bundle_file, where, records = sys.argv[1:]
text = open(single).read()
doc = json.loads(text)
assert json.dumps(doc, indent=2) + "\n" == text, "--json differs"
key, _, inner = where.partition(".")
found = sum(len(item[inner]) for item in doc[key]) if inner else len(doc[key])
assert found == int(records), "%d records, not %s" % (found, records)
line = open(line_path).read()
assert line.count("\n") == 1, "--jsonl: not one line"
got = json.loads(line)
assert got["document"] == doc, "--jsonl: another document"
assert json.dumps(got, separators=(",", ":")) + "\n" == line, "--jsonl differs"
text = open(bundle_path).read()
doc["file"] = bundle_file
assert json.dumps(doc, indent=2) + "\n" == text, "the bundle's --json differs"
PY
  { echo "format version: 1"; sed "s|$work/big.bin|$work/bundle/big.bin|" "$work/single.txt"; echo "warnings: none"; } |
    cmp -s - <(sed '1{/^$/d}' "$work/bundle.txt") || fail "$name: the bundle's text is not the single capture's"
done <<'KINDS'
rebuild-progress 150000 - 2 records
ldi-progress 200000 - 3 records
rc-progress 500000 - 1 records
synch-progress 250000 - 2 records
migration-progress 32768 --number=144 2 records
ld-info 21845 --number=200 3 logical_drives
ld-settings 21845 --number=115 3 logical_drives
da-settings 65536 --unit=112,--number=112 1 settings
array-info 32768 --number=186 2 arrays
ctrl-info 40000 - 5 controllers.entries
ctrl-info 150000 --unit=36 1 controllers.entries one owner
pd-info 10000 - 8 drives.entries
iscsi-isns 65535 --head=8,--count-at=68,--number=312 1 records
KINDS
[ "$failures" -eq 0 ] || exit 1
