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
#   - a capture of 400,000 events (64 MB) in every output form that streams its records (text,
#     --json, --jsonl, with and without --out, alone and in a bundle): the capture itself and at
#     most 16 MiB more, where a document held whole takes some 1.3 KB an event. The JSON written
#     is held to what a JSON writer makes of the same document, and the bundle's text to the
#     single capture's;
#   - a capture of each other kind whose list grows with the buffer (progress records, logical
#     drives, arrays and their settings, controller and physical drive entries, iSNS records),
#     some 4 to 20 MB, in text, --json,
#     --jsonl --out and a bundle's text and --json, held to the same limit and the same checks.
#
# In a sanitized build (BUILD "sanitized") the sanitizer's own memory grows with what the tool
# allocates and frees: the 400,000 events are written and checked, but held to no limit, and the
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
# 400,000 events: the sample's 5 records doubled until there are enough, under the sample's
# header with the payload length set to 400,000 * 160 bytes (0x03D09000).
dd if="$root/samples/events.bin" of="$work/records" bs=64 skip=1 status=none
for _ in $(seq 17); do cat "$work/records" "$work/records" > "$work/twice" && mv "$work/twice" "$work/records"; done
{ head -c 64 "$root/samples/events.bin"; head -c 64000000 "$work/records"; } > "$work/events.bin"
rm -f "$work/records"
printf '\x00\x90\xd0\x03' | dd of="$work/events.bin" bs=1 seek=36 conv=notrunc status=none
events_base=$(rss 0 --kind events samples/events.bin)
limit=$((events_base + 64000064 / 1024 + 16384))
mkdir "$work/bundle"
ln -s "$work/events.bin" "$work/bundle/events.bin"
printf 'events\n' > "$work/bundle/MANIFEST"
report="peak RSS in KiB of 400,000 events (limit $limit):"
[ "$build" = sanitized ] && report="peak RSS in KiB of 400,000 events (a sanitized build: no limit):"
for form in text --json --jsonl "--out $work/o.txt" "--json --out $work/o.json" "--jsonl --out $work/o.jsonl" \
  "bundle" "bundle --json" "bundle --jsonl --out $work/b.jsonl"; do
  value=$(peak_of events "$form" "$work/events.bin")
  report="$report $form $value,"
  case $form in
    --json) mv "$work/out" "$work/single.json" ;;
    text) mv "$work/out" "$work/single.txt" ;;
    bundle) mv "$work/out" "$work/bundle.txt" ;;
  esac
  held "400,000 events" "$form" "$value" "$limit"
done
echo "${report%,}"
python3 - "$work/single.json" "$work/o.jsonl" "$work/events.bin" "$work/b.jsonl" "$work/bundle/events.bin" <<'PY' || fail "the streamed JSON is not what a JSON writer makes of it"
import json, sys
text = open(sys.argv[1]).read()
doc = json.loads(text)
assert len(doc["events"]) == 400000 and doc["event_count"] == 400000, "not every event"
assert json.dumps(doc, indent=2) + "\n" == text, "--json differs"
for path, file in zip(sys.argv[2::2], sys.argv[3::2]):
    line = open(path).read()
    assert line.count("\n") == 1, path + ": not one line"
    got = json.loads(line)
    doc["file"] = file
    assert got["document"] == doc, path + ": another document"
    assert json.dumps(got, separators=(",", ":")) + "\n" == line, path + ": differs"
PY
{ echo "format version: 1"; sed "s|$work/events.bin|$work/bundle/events.bin|" "$work/single.txt"; echo "warnings: none"; } |
  cmp -s - <(sed '1{/^$/d}' "$work/bundle.txt") || fail "the bundle's text of 400,000 events is not the single capture's"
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
