#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# decod-dump on bad input and bad usage: each case must exit with its status (1 input that
# cannot be read or decoded, 2 usage), print exactly one line on standard error that matches
# the expected text (and names the file where there is one), and print nothing on standard
# output. Also checks --help, --list-kinds and --version.
#
#   bad_input.sh TOOL ROOT
set -u
tool=$1 root=$2
cd "$root" || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
cases=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A buffer file: TOTAL bytes of zeros whose header claims a payload of LENGTH bytes.
buffer() {
  local path=$1 length=$2 total=$3
  head -c "$total" /dev/zero > "$path"
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((length & 255)) $((length >> 8 & 255)) $((length >> 16 & 255)) $((length >> 24 & 255)))" |
    dd of="$path" bs=1 seek=36 conv=notrunc status=none
}

# poke PATH OFFSET VALUE: writes a u16 into a file.
poke() {
  printf "$(printf '\\x%02x\\x%02x' $(($3 & 255)) $(($3 >> 8 & 255)))" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

# expect STATUS PATTERN ARGS...: the tool exits with STATUS and prints one line on standard
# error that matches the extended regular expression PATTERN.
expect() {
  local status=$1 pattern=$2
  shift 2
  cases=$((cases + 1))
  "$tool" "$@" > "$work/out" 2> "$work/err"
  local actual=$?
  local what="decod-dump $*"
  [ "$actual" -eq "$status" ] || fail "$what: exit status $actual, expected $status"
  [ "$(wc -l < "$work/err")" -eq 1 ] || fail "$what: $(wc -l < "$work/err") lines on standard error: $(cat "$work/err")"
  grep -Eq -- "^decod-dump: $pattern" "$work/err" || fail "$what: standard error '$(cat "$work/err")' does not match '$pattern'"
  [ ! -s "$work/out" ] || fail "$what: printed on standard output"
}

buffer "$work/short.bin" 0 40
buffer "$work/beyond.bin" 100 120
buffer "$work/events161.bin" 161 225
buffer "$work/chap100.bin" 100 164
buffer "$work/page2.bin" 6 70
poke "$work/page2.bin" 64 2
: > "$work/empty.bin"
head -c 63 samples/ctrl-info.bin > "$work/cut63.bin"
printf '00 01 02 zz\n' > "$work/badhex.txt"
printf '0000: 00 01 02 03\n0008: 04 05\n' > "$work/gap.hex"
printf '00 01 0\n' > "$work/odd.hex"
mkdir "$work/dir"
hexdump samples/ctrl-info.bin > "$work/words.hex"
printf '00000000  00 00 00 00\n*\n00000006\n' > "$work/run.hex"
printf '00000000  00 00 00 00\n*\n' > "$work/open.hex"
printf '  \n# nothing here\n' > "$work/nobytes.hex"

# Input that cannot be read or decoded: exit status 1, the file named.
expect 1 "$work/missing.bin: cannot open: No such file or directory$" --kind ctrl-info "$work/missing.bin"
# A folder is a bundle; one without a file in it is an error, not an empty success.
expect 1 "$work/dir: the folder holds no file$" --kind ctrl-info "$work/dir"
expect 1 "$work/empty.bin: file holds 0 bytes, fewer than the 64-byte buffer header$" --kind ctrl-info "$work/empty.bin"
expect 1 "$work/short.bin: file holds 40 bytes, fewer than the 64-byte buffer header$" --kind ctrl-info "$work/short.bin"
expect 1 "$work/cut63.bin: file holds 63 bytes, fewer than the 64-byte buffer header$" --kind ctrl-info "$work/cut63.bin"
expect 1 "$work/beyond.bin: payload length 100 runs beyond the file: 64 \+ 100 bytes needed, 120 read$" --kind ctrl-info "$work/beyond.bin"
expect 1 "standard input: payload length 100 runs beyond the file" --kind ctrl-info - < "$work/beyond.bin"
expect 1 "$work/events161.bin: decod_getBufferCountEventInfo returned DECOD_E_INVALID_BUFFER \(0x0406\)$" --kind events "$work/events161.bin"
expect 1 "$work/chap100.bin: decod_getChapNumOfRecords returned DECOD_E_INVALID_BUFFER \(0x0406\)$" --kind iscsi-chap "$work/chap100.bin"
expect 1 "samples/ctrl-info.bin: decod_getBufferCountRebuildProgress returned DECOD_E_INVALID_BUFFER \(0x0406\)$" --kind rebuild-progress samples/ctrl-info.bin
expect 1 "$work/page2.bin: decod_locateBufferPhyDrvSettingsPrecise returned DECOD_E_INVALID_PAGE \(0x8022\)$" --kind pd-settings "$work/page2.bin"
expect 1 "$work/badhex.txt: hex dump line 1: 'zz' is not hex byte pairs$" --kind ctrl-info "$work/badhex.txt"
expect 1 "$work/odd.hex: hex dump line 1: '0' is not hex byte pairs$" --kind ctrl-info "$work/odd.hex"
expect 1 "$work/gap.hex: hex dump line 2: offset '0008:' does not follow the bytes before it \(expected 0x4\)$" --kind ctrl-info "$work/gap.hex"
expect 1 "$work/words.hex: hex dump line 1: '[0-9a-f]{4}' is a 16-bit or wider word, .*hexdump -C" --kind ctrl-info "$work/words.hex"
expect 1 "$work/run.hex: hex dump line 3: '00000006' does not end a run of repeated lines$" --kind ctrl-info "$work/run.hex"
expect 1 "$work/open.hex: hex dump line 3: the dump ends in repeated lines without a closing offset$" --kind ctrl-info "$work/open.hex"
expect 1 "$work/nobytes.hex: hex dump holds no bytes$" --kind ctrl-info "$work/nobytes.hex"
expect 1 "samples/ctrl-info.bin: hex dump holds no bytes: its " --kind ctrl-info --in-hex samples/ctrl-info.bin
expect 1 "samples/ctrl-info.hex: payload length [0-9]+ runs beyond the file" --kind ctrl-info --in-binary samples/ctrl-info.hex

# Usage: exit status 2.
expect 2 "unknown kind 'nope' \(see --list-kinds\)$" --kind nope samples/ctrl-info.bin
expect 2 ".*--bogus" --kind ctrl-info --bogus samples/ctrl-info.bin
expect 2 ".*--kind" samples/ctrl-info.bin --kind
expect 2 "--kind is required \(see --list-kinds\)$" samples/ctrl-info.bin
expect 2 "a FILE to read is required \(- for standard input\)$" --kind ctrl-info
expect 2 ".*--in-(hex|binary)" --kind ctrl-info --in-hex --in-binary samples/ctrl-info.bin
expect 2 "--kind stats needs --stats-type 1..5$" --kind stats samples/stats.bin
expect 2 ".*--stats-type" --kind stats --stats-type 6 samples/stats.bin
expect 2 "--stats-type applies to --kind stats only$" --kind events --stats-type 2 samples/events.bin
expect 2 "--kind enclosure needs --counts F,P,L,T,V$" --kind enclosure samples/enclosure.bin
expect 2 "--counts '2,2,4,3' is not five numbers 0..255 separated by commas$" --kind enclosure --counts 2,2,4,3 samples/enclosure.bin
expect 2 "--counts '2,2,4,3,256' is not five numbers" --kind enclosure --counts 2,2,4,3,256 samples/enclosure.bin
expect 2 "--plan, --raid-level and --rounding-unit apply to --kind da-config only$" --kind spares --plan 10GB samples/spares.bin
expect 2 "--raid-level needs --plan$" --kind da-config --raid-level 5 samples/da-config.bin
# Size text is taken strictly, before the library's parser (which reads what it can) sees it.
while IFS='|' read -r option text why; do
  expect 2 "$option '$text': $why \(a size is a number" --kind da-config "$option" "$text" samples/da-config.bin
done <<'SIZES'
--plan|big|no number
--plan|.5GB|no number
--plan|-5GB|a size cannot be negative
--plan|100XB|unknown unit 'XB'
--plan|100G|unknown unit 'G'
--plan|100GiBs|trailing characters 's'
--plan|100GB |trailing characters ' '
--plan|1.234GB|more than two decimals
--plan|1.GB|no digits after the point
--plan|1.5|a byte count has no decimals
--plan|18446744073709551616|larger than 2\^64 - 1 bytes
--plan|16777216TB|larger than 2\^64 - 1 bytes
--plan|99999999999999999999999GB|larger than 2\^64 - 1 bytes
--rounding-unit|1MB2|trailing characters '2'
--rounding-unit|-1|a size cannot be negative
SIZES
expect 2 "--rounding-unit '2GiB': the rounding unit is 1 to 2147483647 bytes$" --kind da-config --rounding-unit 2GiB samples/da-config.bin
expect 2 "samples/da-config.bin: --raid-level 'RAID5': decod_getRAIDLevel returned DECOD_E_INVALID_PARAM \(0x0402\)$" --kind da-config --plan 10GB --raid-level RAID5 samples/da-config.bin

# Every spelling of one size plans the same logical drive: 100GiB is 100GB (powers of 1024 in
# both), and the plain byte count.
plan_of() { "$tool" --kind da-config --plan "$1" --raid-level 5 samples/da-config.bin 2>&1 | grep -v '^file:'; }
want=$(plan_of 100GB)
printf '%s\n' "$want" | grep -q 'plan' || fail "--plan 100GB printed no plan"
for text in 100GiB 100gb 107374182400 107374182400B 100.00GB; do
  [ "$(plan_of "$text")" = "$want" ] || fail "--plan $text plans differently from 100GB"
done
[ "$(plan_of 1.5TiB)" = "$(plan_of 1536GB)" ] || fail "--plan 1.5TiB plans differently from 1536GB"

# With --json a failure also prints the error document on standard output.
json_error() {
  local status=$1 expected=$2
  shift 2
  cases=$((cases + 1))
  "$tool" --json "$@" > "$work/out" 2> "$work/err"
  local actual=$?
  [ "$actual" -eq "$status" ] || fail "--json $*: exit status $actual, expected $status"
  [ "$(wc -l < "$work/err")" -eq 1 ] || fail "--json $*: not one line on standard error"
  diff -u <(printf '%s\n' "$expected") "$work/out" > "$work/diff" || { fail "--json $*: error document differs"; cat "$work/diff"; }
}
json_error 1 '{
  "format_version": 1,
  "error": {
    "file": "samples/ctrl-info.bin",
    "message": "samples/ctrl-info.bin: decod_getBufferCountEventInfo returned DECOD_E_INVALID_BUFFER (0x0406)",
    "function": "decod_getBufferCountEventInfo",
    "result": {
      "code": 1030,
      "name": "DECOD_E_INVALID_BUFFER"
    }
  }
}' --kind events samples/ctrl-info.bin
json_error 1 '{
  "format_version": 1,
  "error": {
    "file": "'"$work"'/words.hex",
    "message": "'"$work"'/words.hex: hex dump line 1: '"'"'27ce'"'"' is a 16-bit or wider word, in the byte order of the machine that printed it; dump the bytes with hexdump -C, od -A x -t x1 or xxd",
    "function": null,
    "result": null
  }
}' --kind ctrl-info "$work/words.hex"
json_error 2 '{
  "format_version": 1,
  "error": {
    "file": "samples/da-config.bin",
    "message": "--plan '"'"'1TB2'"'"': trailing characters '"'"'2'"'"' (a size is a number with at most two decimals and a unit KB, MB, GB or TB (or KiB, MiB, GiB, TiB), or a plain byte count)",
    "function": null,
    "result": null
  }
}' --kind da-config --plan 1TB2 samples/da-config.bin

# Warnings: a capture read as a kind whose layout it does not fit says so on standard error and
# in the JSON; --strict turns them into exit status 3, the document still printed.
"$tool" --kind ld-info samples/ctrl-info.bin > "$work/out" 2> "$work/err"
[ $? -eq 0 ] || fail "a warning without --strict must exit 0"
grep -q '^decod-dump: warning: ' "$work/err" || fail "no warning line for ctrl-info.bin read as ld-info"
"$tool" --kind ld-info --strict samples/ctrl-info.bin > "$work/out" 2> /dev/null
[ $? -eq 3 ] || fail "--strict with a warning must exit 3"
[ -s "$work/out" ] || fail "--strict printed no document"
"$tool" --kind ld-info --strict --json samples/ctrl-info.bin 2> /dev/null | grep -q '"warnings": \[$' || fail "the JSON holds no warnings"
"$tool" --kind ctrl-info --strict samples/ctrl-info.bin > /dev/null 2> "$work/err" || fail "--strict on a clean decode: exit status $?"
[ ! -s "$work/err" ] || fail "a clean decode printed on standard error: $(cat "$work/err")"

# --guess names the capture's own kind first, ahead of the kinds that accept almost anything.
for kind in ctrl-info iscsi-chap ld-info events; do
  first=$("$tool" --guess "samples/$kind.bin" | head -1 | cut -f1)
  [ "$first" = "$kind" ] || fail "--guess samples/$kind.bin lists $first first"
done
"$tool" --guess --json samples/iscsi-chap.bin | grep -q '"kind": "iscsi-chap"' || fail "--guess --json"
expect 2 "--guess tries every kind: give no --kind$" --guess --kind events samples/events.bin

# --help lists every option; --list-kinds lists every kind, in this order, with a description.
help=$("$tool" --help) || fail "--help: exit status $?"
for option in --kind --list-kinds --json --hex --in-hex --in-binary --stats-type --counts --rounding-unit --plan --raid-level --strict --guess --help --version; do
  printf '%s\n' "$help" | grep -q -- "$option" || fail "--help does not mention $option"
done
for status in 0 1 2 3; do
  printf '%s\n' "$help" | grep -Eq "^  $status  [a-z]" || fail "--help does not explain exit status $status"
done
[ "$(printf '%s\n' "$help" | grep -c '^  decod-dump ')" -ge 3 ] || fail "--help shows fewer than three examples"
printf '%s\n' "$help" | sed -n 's/^  \(decod-dump .*\)/\1/p' | grep -q -- '--guess' || fail "--help has no --guess example"
expected="ctrl-info ld-info ld-settings pd-info pd-settings da-config da-settings array-info transition spares
rebuild-progress ldi-progress rc-progress synch-progress migration-progress stats events iscsi-port-settings
iscsi-port-data iscsi-node-settings iscsi-port-stats iscsi-session-stats iscsi-slp iscsi-isns iscsi-sessions
iscsi-node-info iscsi-initiators iscsi-lmm iscsi-chap missing-pd fru network enclosure"
listed=$("$tool" --list-kinds) || fail "--list-kinds: exit status $?"
[ "$(printf '%s\n' "$listed" | cut -f1 | tr '\n' ' ')" = "$(echo $expected) " ] || fail "--list-kinds lists: $(printf '%s\n' "$listed" | cut -f1 | tr '\n' ' ')"
printf '%s\n' "$listed" | awk -F'\t' 'NF != 2 || $2 == "" { exit 1 }' || fail "--list-kinds: a line without a description"
"$tool" --version | grep -Eq '^decod-dump [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version"

if [ "$failures" -ne 0 ]; then
  echo "$failures of the bad-input checks failed"
  exit 1
fi
echo "$cases bad inputs rejected as expected"
