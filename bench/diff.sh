#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How `decod-dump diff` grows with the bundle: two identical bundles of N generated captures
# (the samples in turn, listed in each folder's MANIFEST) compared for N and 2N files, beside the
# time to decode one of them to JSON Lines on one thread (a diff decodes both, on one thread).
# Each MANIFEST is read once and records are matched through a map, so the diff of 2N files
# should take about twice the diff of N, and about twice one decode.
#
#   bench/diff.sh [FILES] [TOOL]     (defaults: 5000, build/release/tools/decod-dump)
source "$(dirname "$0")/../scripts/lib/common.sh"
cd "$ROOT"
count=${1:-5000}
tool=${2:-$ROOT/build/release/tools/decod-dump}
[ -x "$tool" ] || { echo "build decod-dump first: cmake --build --preset release" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# make COUNT DIR: COUNT captures in folders of 1,000, and DIR/MANIFEST naming each one's kind.
make_bundle() { /usr/bin/python3 "$ROOT/bench/make_bundle.py" "$1" "$2" "$ROOT/samples"; }

seconds() {  # COMMAND...: wall seconds of one run (status 0 or 1 accepted: 1 is "changed")
  /usr/bin/time -o "$work/time" -f '%e' "$@" > /dev/null 2>&1
  tail -1 "$work/time"
}

echo "files  diff seconds  decode seconds (one side, 1 thread)  diff per 1,000 files"
for n in "$count" $((count * 2)); do
  make_bundle "$n" "$work/old-$n"
  cp -r "$work/old-$n" "$work/new-$n"
  find "$work/old-$n" "$work/new-$n" -type f -exec cat {} + > /dev/null
  d=$(seconds "$tool" diff "$work/old-$n" "$work/new-$n")
  "$tool" diff "$work/old-$n" "$work/new-$n" > /dev/null || { echo "diff of identical bundles: exit $?" >&2; exit 1; }
  j=$(seconds "$tool" --manifest "$work/old-$n/MANIFEST" --jsonl --no-progress -j 1)
  printf '%5d  %12s  %35s  %20s\n' "$n" "$d" "$j" "$(awk -v d="$d" -v n="$n" 'BEGIN { printf "%.3f", d * 1000 / n }')"
  rm -rf "$work/old-$n" "$work/new-$n"
done
