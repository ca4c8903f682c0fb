# SPDX-License-Identifier: MIT
# The benchmark program keeps building and running: every benchmark once, for a moment, each
# checking its walk's result before timing it (decod-bench exits non-zero on a wrong result).
# No timing is judged here; scripts/bench measures.
cmake --preset bench >/dev/null
cmake --build --preset bench --target decod-bench decod-bundle-floor -j "$JOBS"
bench_log="$ROOT/build/bench/smoke.log"
if ! "$ROOT/build/bench/bench/decod-bench" --benchmark_min_time=0.000001 >"$bench_log" 2>&1; then
  cat "$bench_log"
  echo "decod-bench smoke run failed" >&2
  exit 1
fi
echo "decod-bench: $(grep -c 'per_record=' "$bench_log") benchmarks ran once, results checked"

# The bundle benchmark of decod-dump keeps running: a bundle of 300 captures instead of 100,000
# (the release build of the first step is there), with its floor.
bundle_log="$ROOT/build/bench/bundle-smoke.log"
if ! "$ROOT/bench/bundle.sh" 300 "$ROOT/build/release/tools/decod-dump" >"$bundle_log" 2>&1; then
  cat "$bundle_log"
  echo "bench/bundle.sh smoke run failed" >&2
  exit 1
fi
echo "bench/bundle.sh: a bundle of 300 captures decoded on 1 to $(nproc) threads"
