#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Bundle throughput of decod-dump: a bundle of generated captures of mixed kinds (the 33 samples
# in turn, each file a capture of its own, listed in one manifest) decoded to JSON Lines on 1, 2,
# 4, 8 and all threads, beside the floor of the same files (bench/bundle_floor.c: open, fstat,
# read and close on as many threads, each with a file table of its own, and with the process's
# one table), and the peak memory as the bundle grows. Each time is the median of RUNS runs.
# Given a BASELINE decod-dump, it is timed too, and both tools' JSON Lines must have one md5.
#
#   bench/bundle.sh [CAPTURES] [TOOL] [BASELINE]   (defaults: 100000, build/release/tools/decod-dump)
#   RUNS=3 by default; TMPDIR picks where the bundle is made.
source "$(dirname "$0")/../scripts/lib/common.sh"
cd "$ROOT"
count=${1:-100000}
tool=${2:-$ROOT/build/release/tools/decod-dump}
baseline=${3:-}
runs=${RUNS:-3}
[ -x "$tool" ] || { echo "build decod-dump first: cmake --build --preset release" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -pthread "$ROOT/bench/bundle_floor.c" -o "$work/floor" || exit 1

# make COUNT DIR: COUNT captures in folders of 1,000, and DIR/MANIFEST naming each one's kind.
make_bundle() {
  /usr/bin/python3 - "$1" "$2" "$ROOT/samples" <<'PY'
import os, sys
count, out, samples = int(sys.argv[1]), sys.argv[2], sys.argv[3]
kinds = []
for line in open(os.path.join(samples, "MANIFEST")):
    if line.strip() and not line.startswith("#"):
        kind, _, options = line.rstrip("\n").partition("\t")
        kinds.append((kind, options, open(os.path.join(samples, kind + ".bin"), "rb").read()))
with open(os.path.join(out, "MANIFEST"), "w") as manifest:
    for i in range(count):
        kind, options, data = kinds[i % len(kinds)]
        folder = os.path.join(out, "%03d" % (i // 1000))
        if i % 1000 == 0:
            os.makedirs(folder)
        name = "%03d/%06d-%s.bin" % (i // 1000, i, kind)
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
        manifest.write("%s\t%s\t%s\n" % (kind, options, name))
PY
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# run TOOL MANIFEST THREADS: seconds and peak resident kilobytes of one JSON Lines run.
run() {
  local out start end
  start=$(date +%s.%N)
  out=$( { /usr/bin/time -f '%M' "$1" --manifest "$2" --jsonl --no-progress -j "$3" > /dev/null; } 2>&1 ) ||
    { echo "decod-dump failed: $out" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" -v m="$(echo "$out" | tail -1)" 'BEGIN { printf "%.3f %d\n", e - s, m }'
}

# timed TOOL THREADS: the median seconds and the largest peak kilobytes of RUNS runs.
timed() {
  local t m times="" peak=0
  for _ in $(seq "$runs"); do
    read -r t m <<< "$(run "$1" "$work/full/MANIFEST" "$2")"
    times+="$t"$'\n'
    [ "$m" -gt "$peak" ] && peak=$m
  done
  echo "$(printf '%s' "$times" | median) $peak"
}

# floor THREADS [shared]: the median seconds of RUNS floor runs.
floor() {
  for _ in $(seq "$runs"); do (cd "$work/full" && "$work/floor" files "$@") | cut -d' ' -f1; done | median
}

cores=$(nproc)
top=${THREADS_MAX:-$((cores > 13 ? 13 : cores))}
mkdir "$work/full"
make_bundle "$count" "$work/full"
cut -f3 "$work/full/MANIFEST" > "$work/full/files"
bytes=$(du -sb --exclude=MANIFEST --exclude=files "$work/full" | cut -f1)
echo "bundle: $count captures, $((bytes / count)) bytes each on average; $cores cores; load $(cut -d' ' -f1-3 /proc/loadavg); medians of $runs runs"
find "$work/full" -type f -exec cat {} + > /dev/null  # the page cache holds the bundle for every run

# The output first: the same bytes on one thread and on many, and from the baseline.
sum=$("$tool" --manifest "$work/full/MANIFEST" --jsonl --no-progress -j "$top" | md5sum | cut -d' ' -f1)
echo "JSON Lines md5 on $top threads: $sum"
if [ -n "$baseline" ]; then
  base=$("$baseline" --manifest "$work/full/MANIFEST" --jsonl --no-progress -j "$top" | md5sum | cut -d' ' -f1)
  [ "$base" = "$sum" ] || { echo "the JSON Lines differ from the baseline's ($base)" >&2; exit 1; }
  echo "baseline JSON Lines md5:    $base (the same)"
fi

printf 'threads  seconds  captures/s  speed-up  of linear  peak MiB  floor s  floor x  shared floor s'
[ -n "$baseline" ] && printf '  baseline s  of linear'
echo
for j in $(printf '%s\n' 1 2 4 8 "$top" | awk -v top="$top" '$1 <= top && !seen[$1]++'); do
  read -r t m <<< "$(timed "$tool" "$j")"
  f=$(floor "$j")
  fs=$(floor "$j" shared)
  [ "$j" -eq 1 ] && t1=$t
  awk -v n="$count" -v t1="$t1" -v t="$t" -v j="$j" -v m="$m" -v f="$f" -v fs="$fs" 'BEGIN {
    printf "%7d  %7.3f  %10.0f  %8.2f  %7.0f %%  %8.1f  %7.3f  %7.1f  %14.3f", j, t, n / t, t1 / t, 100 * t1 / t / j, m / 1024, f, t / f, fs }'
  if [ -n "$baseline" ]; then
    read -r b _ <<< "$(timed "$baseline" "$j")"
    [ "$j" -eq 1 ] && b1=$b
    awk -v b="$b" -v b1="$b1" -v j="$j" 'BEGIN { printf "  %10.3f  %7.0f %%", b, 100 * b1 / b / j }'
  fi
  echo
done
# What the machine gives at this moment: the same bundle cut in one part per thread, each decoded
# by its own single-threaded process, all at once. Threads cannot beat this ceiling.
split -n "l/$top" -d -a 3 "$work/full/MANIFEST" "$work/full/part."
start=$(date +%s.%N)
for part in "$work"/full/part.*; do
  "$tool" --manifest "$part" --jsonl --no-progress -j 1 > /dev/null &
done
wait
end=$(date +%s.%N)
awk -v n="$count" -v s="$start" -v e="$end" -v t1="$t1" -v c="$top" 'BEGIN {
  if (t1 <= 0) t1 = 0.01
  printf "ceiling: %d single-threaded processes at once: %.2f s, speed-up %.2f (%.0f %% of linear)\n", c, e - s, t1 / (e - s), 100 * t1 / (e - s) / c }'
rm -f "$work"/full/part.*
# Memory as the bundle grows: a quarter, half and all of it, on the most threads.
for part in 4 2 1; do
  n=$((count / part))
  head -n "$n" "$work/full/MANIFEST" > "$work/full/MANIFEST.$part"
  read -r _ m <<< "$(run "$tool" "$work/full/MANIFEST.$part" "$top")"
  awk -v n="$n" -v m="$m" 'BEGIN { printf "%7d captures: peak %6.1f MiB\n", n, m / 1024 }'
done
