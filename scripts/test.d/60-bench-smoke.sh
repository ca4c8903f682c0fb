# SPDX-License-Identifier: MIT
# The benchmark program keeps building and running: every benchmark once, for a moment, each
# checking its walk's result before timing it (decod-bench exits non-zero on a wrong result).
# No timing is judged here; scripts/bench measures.
cmake --preset bench >/dev/null
cmake --build --preset bench --target decod-bench -j "$JOBS"
bench_log="$ROOT/build/bench/smoke.log"
if ! "$ROOT/build/bench/bench/decod-bench" --benchmark_min_time=0.000001 >"$bench_log" 2>&1; then
  cat "$bench_log"
  echo "decod-bench smoke run failed" >&2
  exit 1
fi
echo "decod-bench: $(grep -c 'per_record=' "$bench_log") benchmarks ran once, results checked"
