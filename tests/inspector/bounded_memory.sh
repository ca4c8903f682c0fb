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
#   - a capture of 400,000 events (64 MB) in every output form that streams its records (text,
#     --json, --jsonl, with and without --out, alone and in a bundle): the capture itself and at
#     most 16 MiB more, where a document held whole takes some 1.3 KB an event. The JSON written
#     is held to what a JSON writer makes of the same document, and the bundle's text to the
#     single capture's.
#
# In a sanitized build (BUILD "sanitized") the sanitizer's own memory grows with what the tool
# allocates and frees: the 400,000 events are written and checked, but held to no limit.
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
  args=${form#bundle}
  args=${args#text}
  # shellcheck disable=SC2086 # the form is words
  if [ "${form%% *}" = bundle ]; then
    value=$(rss 0 $args "$work/bundle")
  else
    value=$(rss 0 --kind events $args "$work/events.bin")
  fi
  report="$report $form $value,"
  case $form in
    --json) mv "$work/out" "$work/single.json" ;;
    text) mv "$work/out" "$work/single.txt" ;;
    bundle) mv "$work/out" "$work/bundle.txt" ;;
  esac
  [ -n "$value" ] || { fail "400,000 events $form: no peak RSS measured"; continue; }
  [ "$build" = sanitized ] || [ "$value" -le "$limit" ] ||
    fail "400,000 events $form: peak RSS $value KiB, above $limit KiB"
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
[ "$failures" -eq 0 ] || exit 1
