#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Bundle throughput of decod-dump: a bundle of generated captures of mixed kinds (the 33 samples
# in turn, each file a capture of its own, listed in one manifest) decoded to JSON Lines on one
# thread and on every core, and the peak memory as the bundle grows. Beside each run, the floor:
# the same files opened, measured, read and closed on as many threads and nothing decoded
# (decod-bundle-floor, built by the bench preset; left out when it is not built). Each time is
# the median of RUNS runs (default 1). Given a BASELINE decod-dump (an earlier build), its JSON
# Lines must have the tool's md5, and it is timed beside it.
#
#   bench/bundle.sh [CAPTURES] [TOOL] [FLOOR] [BASELINE]
#     (defaults: 100000, build/release/tools/decod-dump, build/bench/bench/decod-bundle-floor)
source "$(dirname "$0")/../scripts/lib/common.sh"
cd "$ROOT"
count=${1:-100000}
tool=${2:-$ROOT/build/release/tools/decod-dump}
floor=${3:-$ROOT/build/bench/bench/decod-bundle-floor}
[ -x "$floor" ] || floor=
baseline=${4:-}
runs=${RUNS:-1}
[ -x "$tool" ] || { echo "build decod-dump first: cmake --build --preset release" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# make COUNT DIR: COUNT captures in folders of 1,000, and DIR/MANIFEST naming each one's kind.
make_bundle() { /usr/bin/python3 "$ROOT/bench/make_bundle.py" "$1" "$2" "$ROOT/samples"; }

# run MANIFEST THREADS [TOOL]: seconds and peak resident kilobytes of one JSON Lines run, in
# $result. Called outside any $(...), so that a failing run stops the script with status 1.
run() {
  local out
  out=$( { /usr/bin/time -f '%e %M' "${3:-$tool}" --manifest "$1" --jsonl --no-progress -j "$2" > /dev/null; } 2>&1 ) ||
    { echo "decod-dump failed: $out" >&2; exit 1; }
  result=$(echo "$out" | tail -1)
}

# floor_time THREADS: the median seconds of RUNS runs of the floor, in $result; stops the script
# when the floor fails.
floor_time() {
  local times="" t
  for _ in $(seq "$runs"); do
    t=$("$floor" "$work/full/MANIFEST" "$1") || { echo "decod-bundle-floor failed" >&2; exit 1; }
    times+="$t"$'\n'
  done
  result=$(printf '%s' "$times" | median)
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# timed THREADS [TOOL]: the median seconds of RUNS runs, and the largest peak kilobytes, in
# $result.
timed() {
  local t m times="" peak=0
  for _ in $(seq "$runs"); do
    run "$work/full/MANIFEST" "$@"
    read -r t m <<< "$result"
    times+="$t"$'\n'
    [ "$m" -gt "$peak" ] && peak=$m
  done
  result="$(printf '%s' "$times" | median) $peak"
}

cores=$(nproc)
mkdir "$work/full"
make_bundle "$count" "$work/full"
bytes=$(du -sb --exclude=MANIFEST "$work/full" | cut -f1)
echo "bundle: $count captures, $((bytes / count)) bytes each on average; $cores cores; load $(cut -d' ' -f1-3 /proc/loadavg)"
cat "$work/full/MANIFEST" > /dev/null  # the page cache holds the bundle for every run
find "$work/full" -type f -exec cat {} + > /dev/null
if [ -n "$baseline" ]; then
  sum=$("$tool" --manifest "$work/full/MANIFEST" --jsonl --no-progress | md5sum | cut -d' ' -f1)
  base=$("$baseline" --manifest "$work/full/MANIFEST" --jsonl --no-progress | md5sum | cut -d' ' -f1)
  [ "$sum" = "$base" ] || { echo "the JSON Lines differ from the baseline's: $sum, $base" >&2; exit 1; }
  echo "JSON Lines md5 $sum, the baseline's the same; medians of $runs runs"
fi

printf 'threads  seconds  captures/s  per core  speed-up  of linear  peak MiB  floor s'
[ -n "$baseline" ] && printf '  baseline s  of linear'
echo
for j in 1 2 4 8 13 "$cores"; do
  [ "$j" -le "$cores" ] || continue
  [ "$j" -eq 13 ] && [ "$cores" -eq 13 ] && continue  # listed once
  timed "$j"
  read -r t m <<< "$result"
  [ "$j" -eq 1 ] && t1=$t
  f=-
  [ -n "$floor" ] && floor_time "$j" && f=$result
  # /usr/bin/time counts hundredths of a second: a shorter run counts as one.
  awk -v n="$count" -v t1="$t1" -v t="$t" -v j="$j" -v m="$m" -v f="$f" 'BEGIN {
    if (t1 <= 0) t1 = 0.01; if (t <= 0) t = 0.01
    printf "%7d  %7.2f  %10.0f  %8.0f  %8.2f  %8.0f %%  %8.1f  %7s", j, t, n / t, n / t / j, t1 / t, 100 * t1 / t / j, m / 1024, f }'
  if [ -n "$baseline" ]; then
    timed "$j" "$baseline"
    read -r b _ <<< "$result"
    [ "$j" -eq 1 ] && b1=$b
    awk -v b="$b" -v b1="$b1" -v j="$j" 'BEGIN { if (b <= 0) b = 0.01; if (b1 <= 0) b1 = 0.01
      printf "  %10.2f  %7.0f %%", b, 100 * b1 / b / j }'
  fi
  echo
done
# What the machine gives at this moment: the same bundle cut in one part per core, each decoded
# by its own single-threaded process, all at once. Threads cannot beat this ceiling.
split -n "l/$cores" -d -a 3 "$work/full/MANIFEST" "$work/full/part."
start=$(date +%s.%N)
pids=()
for part in "$work"/full/part.*; do
  "$tool" --manifest "$part" --jsonl --no-progress -j 1 > /dev/null &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid" || { echo "decod-dump failed on a part of the bundle" >&2; exit 1; }
done
end=$(date +%s.%N)
awk -v n="$count" -v s="$start" -v e="$end" -v t1="$t1" -v c="$cores" 'BEGIN {
  if (t1 <= 0) t1 = 0.01
  printf "ceiling: %d single-threaded processes at once: %.2f s, speed-up %.2f (%.0f %% of linear)\n", c, e - s, t1 / (e - s), 100 * t1 / (e - s) / c }'
rm -f "$work"/full/part.*
# Memory as the bundle grows: a quarter, half and all of it, on every core (the first lines of
# the bundle's manifest: no more files are written).
for part in 4 2 1; do
  n=$((count / part))
  head -n "$n" "$work/full/MANIFEST" > "$work/full/MANIFEST.$part"
  run "$work/full/MANIFEST.$part" "$cores"
  read -r t m <<< "$result"
  awk -v n="$n" -v m="$m" 'BEGIN { printf "%7d captures: peak %6.1f MiB\n", n, m / 1024 }'
done
