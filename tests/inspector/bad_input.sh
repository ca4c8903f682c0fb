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
expect 1 "$work/gap.hex: hex dump line 2: offset 0x8 does not follow the bytes before it \(expected 0x4\)$" --kind ctrl-info "$work/gap.hex"
expect 1 "samples/ctrl-info.bin: hex dump line 1: " --kind ctrl-info --in-hex samples/ctrl-info.bin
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
expect 2 "--plan and --raid-level apply to --kind da-config only$" --kind spares --plan 10GB samples/spares.bin
expect 2 "--raid-level needs --plan$" --kind da-config --raid-level 5 samples/da-config.bin
expect 2 "samples/da-config.bin: --plan 'big': decod_getSize returned DECOD_E_INVALID_PARAM \(0x0402\)$" --kind da-config --plan big samples/da-config.bin
expect 2 "samples/da-config.bin: --plan '.5GB': decod_getSize returned DECOD_E_INVALID_SIZE \(0x8012\)$" --kind da-config --plan .5GB samples/da-config.bin
expect 2 "samples/da-config.bin: --raid-level 'RAID5': decod_getRAIDLevel returned DECOD_E_INVALID_PARAM \(0x0402\)$" --kind da-config --plan 10GB --raid-level RAID5 samples/da-config.bin

# --help lists every option; --list-kinds lists every kind, in this order, with a description.
help=$("$tool" --help) || fail "--help: exit status $?"
for option in --kind --list-kinds --json --hex --in-hex --in-binary --stats-type --counts --rounding-unit --plan --raid-level --help --version; do
  printf '%s\n' "$help" | grep -q -- "$option" || fail "--help does not mention $option"
done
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
