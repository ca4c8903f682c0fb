#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The hex dump reader beside xxd -r on the same dump: an xxd dump of an event buffer of 200,000
# records (32 MB of bytes, about 136 MB of text). Prints, for each reader, the best of three runs:
# seconds, MB of text per second and peak RSS; and decod-dump's own run on the dump (reading
# and decoding every event to JSON) for the whole picture; then the reader's time over xxd -r's.
#
#   bench/hex_dump.sh [RECORDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
records=${1:-200000}
jobs=${JOBS:-4}
log="$root/build/bench-hex-build.log"
mkdir -p "$root/build"
if ! { cmake --preset bench && cmake --build --preset bench --target decod-hex-read decod-dump -j "$jobs"; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
reader="$root/build/bench/bench/decod-hex-read"
tool="$root/build/bench/tools/decod-dump"
command -v xxd >/dev/null || { echo "xxd is needed: apt-get install xxd" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

payload=$((records * 160))
{
  head -c 36 /dev/zero
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((payload & 255)) $((payload >> 8 & 255)) $((payload >> 16 & 255)) $((payload >> 24 & 255)))"
  head -c 24 /dev/zero
  head -c "$payload" /dev/urandom
} > "$work/events.bin"
xxd "$work/events.bin" > "$work/events.hex"
mb=$(awk -v n="$(stat -c %s "$work/events.hex")" 'BEGIN { printf "%.1f", n / 1e6 }')
echo "dump: $records events, $(stat -c %s "$work/events.bin") bytes, $mb MB of xxd text"

# best RUN... : the lowest elapsed seconds of three runs, with that run's peak RSS.
best() {
  local best_s="" best_kb=""
  for _ in 1 2 3; do
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" > /dev/null
    read -r s kb < "$work/time"
    if [ -z "$best_s" ] || awk -v a="$s" -v b="$best_s" 'BEGIN { exit !(a < b) }'; then
      best_s=$s best_kb=$kb
    fi
  done
  awk -v s="$best_s" -v kb="$best_kb" -v mb="$mb" \
    'BEGIN { printf "%6.2f s  %7.1f MB/s  %7.1f MB peak RSS", s, (s > 0 ? mb / s : 0), kb / 1024 }'
}
xxd_line=$(best xxd -r "$work/events.hex")
reader_line=$(best "$reader" "$work/events.hex")
printf '%-34s %s\n' "xxd -r" "$xxd_line"
printf '%-34s %s\n' "decod_readHexDump (decod-hex-read)" "$reader_line"
# The reader may take at most 1.5 times xxd -r's time.
awk -v x="${xxd_line%% s*}" -v r="${reader_line%% s*}" \
  'BEGIN { printf "%-34s %.2f (at most 1.50)\n", "reader time / xxd -r time", (x > 0 ? r / x : 0) }' 
printf '%-34s %s\n' "decod-dump --kind events --json" "$(best "$tool" --kind events --json "$work/events.hex")"
