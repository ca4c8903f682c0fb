#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# decod-dump's memory follows the bytes a capture declares, not the size of the file: measured
# as the peak resident set size of the process, against a run on the small sample itself.
#   - a 1 GiB sparse file whose header declares a 124-byte payload;
#   - a small file whose header claims a 4 GiB payload (refused before any room is taken), from a
#     file and from a pipe;
#   - a hex dump of the sample followed by 48 MiB of comment lines (read in one streaming pass,
#     the text never held whole);
#   - a short hex dump whose '*' run reaches near the 1 GiB limit, and one whose run passes it.
#
#   bounded_memory.sh TOOL ROOT PEAK_RSS
set -u
tool=$1 root=$2 peak=$3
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
[ "$failures" -eq 0 ] || exit 1
