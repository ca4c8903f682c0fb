#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# decod-pack against decod-dump: every sample and the hand-written documents of
# tests/inspector/pack/ survive a round trip, byte for byte where the document carries its
# bytes (--json --hex) and dump for dump where it carries only fields, also through --hex output;
# contradictions, bad values and usage are refused with the JSON path and the right exit status;
# --out is atomic and replaces a file only with --force.
#   pack_round_trip.sh DUMP PACK ROOT
set -u
dump=$1 pack=$2 root=$3
cd "$root" || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
fields() { grep -v '^ *"file":'; }  # the one member that names where the bytes came from

# $1 kind, $2 dump options, $3 buffer: the three round trips.
round_trips() {
  local kind=$1 options=$2 buffer=$3 name=$4
  # shellcheck disable=SC2086
  "$dump" --kind "$kind" $options --json --hex "$buffer" > "$work/hex.json" || { fail "$name: dump --hex"; return; }
  "$pack" --kind "$kind" "$work/hex.json" > "$work/hex.bin" || { fail "$name: pack of dump --json --hex"; return; }
  cmp -s "$work/hex.bin" "$buffer" || fail "$name: pack(dump --json --hex) differs from the buffer"
  "$pack" --kind "$kind" --hex "$work/hex.json" > "$work/hex.txt" || fail "$name: pack --hex"
  # shellcheck disable=SC2086
  "$dump" --kind "$kind" $options --json --hex "$work/hex.txt" | grep -v '"input":' | fields > "$work/via-text.json"
  grep -v '"input":' "$work/hex.json" | fields | cmp -s - "$work/via-text.json" ||
    fail "$name: the hexdump -C output decodes differently"
  # shellcheck disable=SC2086
  "$dump" --kind "$kind" $options --json "$buffer" | fields > "$work/fields.json"
  "$pack" --kind "$kind" "$work/fields.json" > "$work/fields.bin" || { fail "$name: pack of dump --json"; return; }
  # shellcheck disable=SC2086
  "$dump" --kind "$kind" $options --json "$work/fields.bin" | fields | cmp -s - "$work/fields.json" ||
    fail "$name: dump(pack(dump)) differs from dump"
}

samples=0
while IFS=$'\t' read -r kind options; do
  case $kind in '' | '#'*) continue ;; esac
  samples=$((samples + 1))
  round_trips "$kind" "$options" "samples/$kind.bin" "samples/$kind.bin"
done < samples/MANIFEST

# Hand-written documents: packed, then round-tripped like a capture.
for doc in tests/inspector/pack/*.json; do
  kind=$(sed -n 's/^ *"kind": "\([a-z-]*\)".*/\1/p' "$doc" | head -1)
  "$pack" --kind "$kind" "$doc" > "$work/made.bin" || { fail "$doc does not pack"; continue; }
  round_trips "$kind" "" "$work/made.bin" "$doc"
done
# What docs/test-teams.md promises of the four-drive example.
"$pack" --kind da-config tests/inspector/pack/four-drives.json | "$dump" --kind da-config - > "$work/four.txt"
for want in 'drive count: 4' 'logical drive count: 2' 'member state text: rebuilding' 'text: OK, Rebuilding' \
  'extent size: 200GB'; do
  grep -q "$want" "$work/four.txt" || fail "four-drives.json: the dump shows no '$want'"
done

# Refusals: kind, document (a JSON text), exit status, the start of the message.
refused() {
  local kind=$1 doc=$2 status=$3 message=$4 got
  got=$(printf '%s' "$doc" | "$pack" --kind "$kind" - 2>&1 > /dev/null)
  local rc=$?
  [ "$rc" = "$status" ] || fail "$kind $doc: exit status $rc, not $status"
  case $got in *"$message"*) ;; *) fail "$kind $doc: message '$got' lacks '$message'" ;; esac
}
refused ld-info '{"record_count": 3, "logical_drives": [{"id": 0}, {"id": 1}, {"id": 2}, {"id": 3}]}' 1 \
  'standard input: record_count: 3 contradicts the records, which decod_getBufferCountLogDrvInfo counts as 4'
refused iscsi-initiators '{"record_count": 3, "records": [{}, {}, {}, {}]}' 1 'record_count: 3 contradicts the records given, which make it 4'
refused da-config '{"disk_arrays": [{"drives": [{}], "logical_drives": [{"id": 0}, {"id": 1, "extent_size": "lots"}]}]}' 1 \
  'disk_arrays[0].logical_drives[1].extent_size: "lots" is not a size'
refused da-config '{"disk_arrays": [{"drives": [{"id": 65536}]}]}' 1 'disk_arrays[0].drives[0].id: 65536 is not a whole number from 0 to 65535'
refused da-config '{"disk_arrays": [{"drives": [{"physical_size": {"sectors": 2, "bytes": 1000}}]}]}' 1 \
  'disk_arrays[0].drives[0].physical_size.bytes: 1000 is not sectors x 512'
# Size texts follow the rules of decod-dump's size options; a sector count and a byte count given
# together must agree without passing 2^64 - 1 bytes.
while IFS='|' read -r size message; do
  refused da-config "{\"disk_arrays\": [{\"drives\": [{\"physical_size\": $size}]}]}" 1 \
    "disk_arrays[0].drives[0].physical_size$message"
done <<'SIZES'
"1.999TB"|: "1.999TB" is not a size: more than two decimals
"-5GB"|: "-5GB" is not a size: a size cannot be negative
"12 GB"|: "12 GB" is not a size: unknown unit ' GB'
"100GB!"|: "100GB!" is not a size: trailing characters '!'
{"text": "1.5"}|: "1.5" is not a size: a byte count has no decimals
{"sectors": 36028797018963968, "bytes": 0}|.bytes: 0 is not sectors x 512 (past 2^64 - 1)
SIZES
refused spares '{"spares": [{"spare_type": 2, "array_ids": [1, -1]}]}' 1 'spares[0].array_ids[1]: -1 is below the minimum 0'
refused ctrl-info '{"controllers": [{"controller": 0, "entries": [{"key": 1, "offset": 70}]}]}' 1 \
  'controllers[0].entries[0].offset: 70 contradicts the entries before it, which make it 64'
refused ctrl-info '{"controllers": [{"entries": []}]}' 1 'controllers[0].controller: is required'
# A record's raw bytes longer than the record would spill into the next one or past the payload.
long_hex=$(printf '00%.0s' $(seq 1 264))  # 264 bytes: the next record's first bytes too
refused events "{\"events\": [{\"hex\": \"$long_hex\"}, {}]}" 1 'events[0].hex: holds 264 bytes, more than the record'"'"'s length of'
refused iscsi-initiators "{\"records\": [{\"hex\": \"${long_hex}00\"}]}" 1 'records[0].hex: holds 265 bytes, more than the record'"'"'s length of 264'
refused da-settings "{\"settings\": [{\"hex\": \"$long_hex\"}]}" 1 'settings[0].hex: holds 264 bytes, more than the record'"'"'s length of 112'
refused events '{"kind": "fru"}' 1 'kind: "fru" is not the kind asked for (events)'
refused events '{"events": [' 1 'standard input: not JSON'
refused events '{"events": [], "x": 2E500}' 1 'standard input: not JSON: [json.exception.out_of_range.406] number overflow'
refused events '[]' 1 'document: is not a JSON object'
# The first drive entry stands after the list slots at record offset 52, 4 bytes each, one at least.
refused da-config '{"disk_arrays": [{"drives": [{"record_offset": 54}]}]}' 1 \
  'disk_arrays[0].drives[0].record_offset: 54 is not 52 + 4 x list slots (at least 56)'
refused da-config '{"disk_arrays": [{"drives": [{"record_offset": 52}]}]}' 1 \
  'disk_arrays[0].drives[0].record_offset: 52 is not 52 + 4 x list slots (at least 56)'
refused enclosure '{"element_counts": {"fans": 2}, "fans": [{"status": 0}]}' 1 'element_counts.fans: 2 contradicts the elements listed'
refused enclosure '{"fans": [{"speed_rpm": 1234}]}' 1 'fans[0].speed_rpm: 1234 is no fan speed code'\''s speed'
refused stats '{"stats_type": 9}' 1 'stats_type: is not a statistics type 1 to 5'
refused da-config '{"disk_arrays": [{"drives": [{"member_state_text": "resting"}]}]}' 1 \
  'disk_arrays[0].drives[0].member_state_text: "resting" is not a member state (online, rebuilding or failed)'
refused da-config '{"disk_arrays": [{"drives": [{"member_state": 1, "member_state_text": "failed"}]}]}' 1 \
  'disk_arrays[0].drives[0].member_state_text: "failed" contradicts member_state 1, which is "online"'

# Documents that do not fit their kind's schema (checked inside decod-pack, schemas built in):
# kind, document, the message after "standard input: ".
while IFS='|' read -r kind doc message; do
  refused "$kind" "$doc" 1 "standard input: $message"
done <<'SCHEMA'
spares|{"spares": [{"spare_type": 2, "array_ids": [1, -1]}]}|spares[0].array_ids[1]: -1 is below the minimum 0
events|{"events": [{"hex": "0g"}]}|events[0].hex: "0g" does not match "^([0-9a-fA-F]{2})*$"
events|{"evnts": []}|evnts: is not a member of this kind's document
da-config|{"disk_arrays": [{"drivs": [{}]}]}|disk_arrays[0].drivs: is not a member of this kind's document
da-config|{"disk_arrays": [{"drives": [{"id": 1, "colour": "red"}]}]}|disk_arrays[0].drives[0].colour: is not a member of this kind's document
events|{"format_version": "1"}|format_version: "1" is not of type integer
events|{"format_version": 0}|format_version: 0 is below the minimum 1
events|{"input": "xml"}|input: "xml" is not one of ["binary","hex"]
spares|{"spares": [], "spare_count_result": {"code": 1}}|spare_count_result.name: is required
events|{"kind": "events", "warnings": {}}|warnings: {} is not of type array
da-config|{"disk_arrays": [{"logical_drives": [{"id": 0, "extent_size": {"sectors": 8, "txt": "a"}}]}]}|disk_arrays[0].logical_drives[0].extent_size: {"sectors":8,"txt":"a"} fits none of the forms allowed here
SCHEMA

# A member state given by its text alone is the state the library parses it into; a failed
# member's number stands beside the text "failed".
printf '%s' '{"disk_arrays": [{"flags": 16, "drives": [{"member_state_text": "Rebuilding"}, {"member_state": 4, "member_state_text": "failed"}]}]}' |
  "$pack" --kind da-config - > "$work/member.bin" || fail "member_state_text refused"
"$dump" --kind da-config --json "$work/member.bin" > "$work/member.json"
grep -c '"member_state": 8,' "$work/member.json" | grep -qx 1 || fail "member_state_text rebuilding did not pack as 8"
grep -c '"member_state": 4,' "$work/member.json" | grep -qx 1 || fail "member_state 4 beside \"failed\" was not kept"
grep -q '"text": "Degraded, Rebuilding"' "$work/member.json" || fail "the packed member states do not give Degraded, Rebuilding"

# Usage errors are found before any input is read: with standard input closed, a read would fail
# as input (status 1), so 2 there says the check came first. Each refusal carries the tool's
# message; a status without one comes from around the tool (an emulator that did not run it).
for usage in "--kind" "--kind nonesuch" "--force --kind events" "--kind events --bogus" ""; do
  for stdin in pipe closed; do
    # shellcheck disable=SC2086
    if [ $stdin = pipe ]; then
      echo '{}' | "$pack" $usage - > /dev/null 2> "$work/usage.err"
    else
      "$pack" $usage - > /dev/null 2> "$work/usage.err" <&-
    fi
    rc=$?
    [ "$rc" = 2 ] && grep -q '^decod-pack: ' "$work/usage.err" ||
      fail "decod-pack $usage (standard input $stdin): exit status $rc, not 2 (usage): $(cat "$work/usage.err")"
  done
done
# The same closed input, with a usage that is sound, is the input's fault: the case above tells
# the two apart.
"$pack" --kind events - > /dev/null 2> "$work/usage.err" <&-
rc=$?
[ "$rc" = 1 ] && grep -q 'standard input: cannot read' "$work/usage.err" ||
  fail "decod-pack --kind events - with standard input closed: exit status $rc: $(cat "$work/usage.err")"

# A counted iSCSI buffer of no records keeps room for one, without which the library reads no
# count at all: each reads back as a count of 0. (Node settings always hold their one record.)
for kind in iscsi-port-settings iscsi-port-data iscsi-slp iscsi-isns iscsi-sessions \
  iscsi-node-info iscsi-initiators iscsi-lmm iscsi-chap; do
  printf '%s' '{"records": []}' | "$pack" --kind "$kind" - > "$work/empty.bin" || { fail "$kind: no records refused"; continue; }
  "$dump" --kind "$kind" --json "$work/empty.bin" 2> "$work/empty.err" | grep -q '"record_count": 0,' ||
    fail "$kind: a buffer of no records does not read as a count of 0"
  # Its own count explains the payload without records: that is no doubt to warn of.
  [ ! -s "$work/empty.err" ] || fail "$kind: an empty buffer warns: $(cat "$work/empty.err")"
  "$dump" --kind "$kind" --strict "$work/empty.bin" > /dev/null 2>&1 || fail "$kind: --strict refuses an empty buffer"
done

# --keep-inconsistent writes the lying count, and the dump shows it.
printf '%s' '{"record_count": 3, "records": [{}, {}, {}, {}]}' |
  "$pack" --kind iscsi-initiators --keep-inconsistent - > "$work/lying.bin" || fail "--keep-inconsistent refused"
"$dump" --kind iscsi-initiators "$work/lying.bin" | grep -qx 'record count: 3' || fail "--keep-inconsistent did not keep the count 3"

# --keep-inconsistent writes the long raw bytes as given: the buffer grows to hold them.
printf '%s' "{\"events\": [{\"hex\": \"$long_hex\"}]}" |
  "$pack" --kind events --keep-inconsistent - > "$work/spill.bin" || fail "--keep-inconsistent refused long raw bytes"
[ "$(wc -c < "$work/spill.bin")" -ge $((64 + 264)) ] || fail "--keep-inconsistent cut the long raw bytes"

# --out: written whole, an existing file kept without --force, no partial file on failure.
out="$work/out/buffer.bin"
mkdir -p "$work/out"
"$pack" --kind fru --out "$out" <<< '{}' || fail "--out failed"
[ "$(wc -c < "$out")" = 320 ] || fail "--out wrote $(wc -c < "$out") bytes, not 320"
printf 'keep' > "$out"
"$pack" --kind fru --out "$out" <<< '{}' 2> "$work/err"
[ $? = 1 ] && grep -q 'exists (--force replaces it)' "$work/err" || fail "--out replaced a file without --force"
[ "$(cat "$out")" = keep ] || fail "--out without --force changed the existing file"
"$pack" --kind fru --out "$out" --force <<< '{}' || fail "--out --force failed"
[ "$(wc -c < "$out")" = 320 ] || fail "--out --force did not replace the file"
"$pack" --kind fru --out "$work/out/bad.bin" <<< '{"fru_info": {"signature": "Q"}}' 2> /dev/null
[ ! -e "$work/out/bad.bin" ] || fail "a failed run left a file at --out"
[ "$(ls -A "$work/out")" = buffer.bin ] || fail "temporary files were left beside --out: $(ls -A "$work/out")"

if [ "$failures" -ne 0 ]; then
  echo "$failures decod-pack checks failed"
  exit 1
fi
echo "$samples samples and $(ls tests/inspector/pack/*.json | wc -l) documents round-trip; refusals and --out behave"
