#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Impossible disk array configurations: each fixture of tests/inspector/configs is a decod-pack
# source that packs, but says something no adapter could. decod-pack --check must name it (exit
# 3), decod-dump must warn of it (exit 3 under --strict) and list it among the findings of its
# summary, HTML page and JSON Lines. The sound fixture raises nothing.
#
#   config_checks.sh DUMP PACK ROOT
set -u
dump=$1 pack=$2 root=$3
cd "$root/tests/inspector/configs" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# fixture <TAB> warnings <TAB> a warning, worked out from the fixture (3 drives of 3,907,018,752
# configurable sectors; 1 GB = 1,953,125 sectors) <TAB> decod-dump's warning, where the decoded
# buffer tells another story ("=": the same)
cases=$(cat <<'TABLE'
overlap	1	logical_drives[1]: logical drive 1's extent of 195312500 sectors from sector 976562500 overlaps logical drive 0 (disk_arrays[0].logical_drives[0], 1171875000 sectors from sector 0)	=
past-drive	1	logical_drives[0]: logical drive 0's extent of 5859375000 sectors from sector 0 runs past the configurable size of drive 0 (3907018752 sectors), 1 (3907018752 sectors), 2 (3907018752 sectors)	=
configurable-above-physical	1	drives[1]: drive 1's configurable size (3907031216 sectors) is above its physical size (3907029168 sectors)	=
axles	2	logical_drives[0]: logical drive 0's 5 axle drive entries do not divide into 2 axles	=
axles	2	logical_drives[0]: logical drive 0 has 5 axle drive entries on an array of 3 drives	=
duplicate-ids	2	drives[2]: drive 1 is listed twice in the array (also disk_arrays[0].drives[1])	=
duplicate-ids	2	logical_drives[1]: logical drive 4 has the ID of disk_arrays[0].logical_drives[0]	=
member-state	1	drives[1]: drive 1 has member state 7, which is none of the states the library knows (shown as "failed")	=
two-arrays	1	disk_arrays[1].drives[0]: drive 2 is counted in two arrays (also disk_arrays[0].drives[2])	=
no-drives	1	disk_arrays[0]: the array has no drive	no record found in a payload of 56 bytes
TABLE
)
: > "$work/MANIFEST"
while IFS=$'\t' read -r name count text dumped; do
  [ "$dumped" = = ] && dumped=$text
  [ -e "$work/$name.bin" ] && continue
  "$pack" --kind da-config --out "$work/$name.bin" "$name.json" || fail "$name: does not pack"
  printf 'da-config\t\t%s.bin\n' "$name" >> "$work/MANIFEST"
  "$pack" --kind da-config --check "$name.json" > "$work/$name.check" 2> "$work/$name.check.err"
  status=$?
  [ $status -eq 3 ] || fail "$name: decod-pack --check exit status $status, not 3"
  grep -qx "$name.json: $count warnings\?" "$work/$name.check" || fail "$name: --check did not count $count warnings: $(cat "$work/$name.check")"
  [ -e "$work/$name.bin" ] && [ "$(ls "$work" | grep -c "^$name")" -eq 3 ] || fail "$name: --check wrote a file"
  "$dump" --kind da-config --strict "$work/$name.bin" > /dev/null 2> "$work/$name.dump.err"
  status=$?
  [ $status -eq 3 ] || fail "$name: decod-dump --strict exit status $status, not 3"
  [ "$(grep -c '^decod-dump: warning: ' "$work/$name.dump.err")" -eq "$count" ] || fail "$name: decod-dump does not give $count warnings"
done <<< "$cases"
while IFS=$'\t' read -r name count text dumped; do
  [ "$dumped" = = ] && dumped=$text
  grep -qF -- "$text" "$work/$name.check.err" || fail "$name: decod-pack --check does not say: $text"
  grep -qF -- "$dumped" "$work/$name.dump.err" || fail "$name: decod-dump does not warn: $dumped"
done <<< "$cases"

# The sound fixture: valid, and packed and decoded without a warning.
"$pack" --kind da-config --check sound.json > "$work/sound.check" 2>&1 || fail "sound: --check exit status $?"
grep -qx 'sound.json: valid' "$work/sound.check" || fail "sound: --check says $(cat "$work/sound.check")"
"$pack" --kind da-config sound.json | "$dump" --kind da-config --strict - > /dev/null || fail "sound: decod-dump --strict exit status $?"

# --check writes nothing and refuses what would write.
"$pack" --kind da-config --check --out "$work/x.bin" sound.json 2> /dev/null
[ $? -eq 2 ] || fail "--check with --out is not a usage error"
[ -e "$work/x.bin" ] && fail "--check --out wrote a file"
printf '{"disk_arrays": [{"drives": [{"member_state": "x"}]}]}' | "$pack" --kind da-config --check - > /dev/null 2>&1
[ $? -eq 1 ] || fail "--check of a document that cannot pack is not exit 1"

# Every warning is a finding of the bundle, in the summary, the HTML page and the JSON Lines.
(cd "$work" && "$dump" --manifest MANIFEST --summary > summary.txt && "$dump" --manifest MANIFEST --html --out page.html &&
  "$dump" --manifest MANIFEST --jsonl > lines.jsonl) || fail "the bundle of the fixtures: exit status $?"
while IFS=$'\t' read -r name count text dumped; do
  [ "$dumped" = = ] && dumped=$text
  grep -F -- "$name.bin: warnings: " "$work/summary.txt" | grep -qF -- "$dumped" || fail "$name: not a finding of the summary: $dumped"
  grep -F "\"file\":\"$name.bin\"" "$work/lines.jsonl" | grep -qF -- "$(printf '%s' "$dumped" | sed 's/"/\\"/g')" || fail "$name: not a problem of its JSON line"
done <<< "$cases"
[ "$(grep -c '^  warning ' "$work/summary.txt")" -eq 10 ] || fail "the summary does not list the 10 warnings of the fixtures"
# The overlap is drawn: red cross-hatch on each of the three drives, titled with both drives.
[ "$(grep -o '<rect class="overlap"[^>]*><title>Logical drives 0 and 1 overlap on drive [0-2]: 100000000000 bytes from byte 500000000000</title>' "$work/page.html" | wc -l)" -eq 3 ] ||
  fail "the overlap is not drawn on the three drives of overlap.bin"
grep -q 'fill="url(#overlap)"' "$work/page.html" || fail "no cross-hatch pattern in use"

if [ "$failures" -ne 0 ]; then
  echo "$failures configuration checks failed"
  exit 1
fi
echo "every impossible configuration is checked, warned of and listed as a finding"
