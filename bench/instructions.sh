#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Instructions per record of each walk at its smallest and largest record count, counted by
# valgrind's callgrind: the check that a walk is linear whatever the caches do to its time.
# Needs valgrind and a built build/bench (scripts/bench builds it). Each line: the benchmark, the
# library function timed, the instructions it ran per record at both counts, and their ratio.
# Run after scripts/bench: bench/instructions.sh [name-filter]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/bench/bench/decod-bench"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
command -v valgrind >/dev/null || { echo "valgrind is needed: apt-get install valgrind" >&2; exit 1; }
[ -x "$bin" ] || { echo "build decod-bench first (scripts/bench)" >&2; exit 1; }

# benchmark, library function, smallest and largest record count
walks=(
  "ctrl_info.count decod_getBufferCountCtrlInfo 1000 100000"
  "ctrl_info.locate decod_locateBufferCtrlInfo 1000 100000"
  "phydrv_info.count decod_getBufferCountPhyDrvInfo 1000 100000"
  "phydrv_info.locate decod_locateBufferPhyDrvInfo 1000 100000"
  "logdrv_info.locate_last decod_locateBufferLogDrvInfo 1000 100000"
  "logdrv_settings.locate_last decod_locateBufferLogDrvSettings 1000 100000"
  "diskarray_cfg.count decod_getBufferCountDiskArrayCfg 1000 100000"
  "diskarray_cfg.locate_next_last decod_locateBufferNextDiskArrayCfg 1000 100000"
  "spare_info.count decod_getBufferCountSpareInfo 1000 100000"
  "spare_info.locate_of_array decod_locateBufferNextSpareInfoOfArray 1000 100000"
  "array_ids.list decod_getBufferCountArrayIDs 1000 65535"
  "array_info.locate_last decod_locateBufferNextArrayInfo 1000 100000"
  "migration_prog.locate_last decod_locateBufferMigrationProg 1000 100000"
  "iscsi.node_info.locate_last decod_locateNodeInfoData 1000 100000"
  "iscsi.lmm.locate_last decod_locateBufferLMMEntry 1000 65535"
)

# Instructions the function ran, inclusive, over the run of one benchmark at one count. With a
# tiny minimum time each benchmark calls it twice: once to check the result, once timed.
instructions() {
  local name=$1 fn=$2 n=$3 file="$out/$1.$3"
  valgrind --tool=callgrind --callgrind-out-file="$file" "$bin" --benchmark_min_time=0.000001 \
    --benchmark_filter="^$name/$n\$" >/dev/null 2>&1
  callgrind_annotate --inclusive=yes --threshold=100 "$file" 2>/dev/null |
    awk -v fn=":$fn " '!done && index($0, fn) { gsub(",", "", $1); print $1; done = 1 }'
}

printf '%-32s %-42s %12s %12s %7s\n' benchmark function "Ir/rec first" "Ir/rec last" ratio
for walk in "${walks[@]}"; do
  read -r name fn first last <<<"$walk"
  [ -n "${1:-}" ] && [[ $name != *$1* ]] && continue
  a=$(instructions "$name" "$fn" "$first")
  b=$(instructions "$name" "$fn" "$last")
  if [ -z "$a" ] || [ -z "$b" ]; then
    printf '%-32s %-42s %s\n' "$name" "$fn" "not run (no such benchmark or function)"
    continue
  fi
  awk -v name="$name" -v fn="$fn" -v a="$a" -v b="$b" -v fa="$first" -v fb="$last" 'BEGIN {
    x = a / 2 / fa; y = b / 2 / fb
    printf "%-32s %-42s %12.2f %12.2f %7.3f\n", name, fn, x, y, y / x }'
done
