# SPDX-License-Identifier: MIT
# The libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer), each run from its
# corpus for a bounded time. Any finding fails the run: a crash, a broken property, a leak, a
# timeout or running out of memory; libFuzzer leaves the input as build/fuzz/run/<target>-*.
# DECOD_FUZZ_SECONDS is the time per target (default 30). decod-pack's documents are fuzzed at
# the sizes they have (up to 64 KiB: a 16 KiB buffer's hex is 32 KiB), so that what breaks only
# on a long text is within reach; the other targets keep libFuzzer's default.
ensure_packages "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
build_preset fuzz
fuzz_seconds=${DECOD_FUZZ_SECONDS:-30}
fuzz_work="$ROOT/build/fuzz/run"
rm -rf "$fuzz_work"
for fuzz_source in "$ROOT"/fuzz/*_fuzz.cpp; do
  fuzz_name=$(basename "$fuzz_source" _fuzz.cpp)
  # New inputs go to a scratch corpus; the checked-in one is only read.
  mkdir -p "$fuzz_work/$fuzz_name"
  fuzz_max_len=()
  [ "$fuzz_name" = pack_json ] && fuzz_max_len=(-max_len=65536)
  echo "-- fuzzing $fuzz_name for ${fuzz_seconds}s"
  if ! "$ROOT/build/fuzz/fuzz/decod_fuzz_$fuzz_name" -max_total_time="$fuzz_seconds" -timeout=10 \
      "${fuzz_max_len[@]}" \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$fuzz_work/$fuzz_name-" \
      "$fuzz_work/$fuzz_name" "$ROOT/fuzz/corpus/$fuzz_name" >"$fuzz_work/$fuzz_name.log" 2>&1; then
    tail -n 60 "$fuzz_work/$fuzz_name.log"
    echo "fuzz target $fuzz_name found a fault; the input is in $fuzz_work" >&2
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::average_exec_per_sec)' "$fuzz_work/$fuzz_name.log"
done

# The hex reader against the real dump tools, longer than the suite's fixed-seed run and with a
# new seed each time (printed, so that a failure can be run again):
# build/release/tests/decod_hex_property COUNT SEED. DECOD_HEX_PROPERTY_COUNT binaries (default
# 400, about 45 s on one core).
cmake --preset release >/dev/null
cmake --build --preset release --target decod_hex_property -j "$JOBS" >/dev/null
hex_seed=$(date +%s)
echo "-- hex reader property run, seed $hex_seed"
"$ROOT/build/release/tests/decod_hex_property" "${DECOD_HEX_PROPERTY_COUNT:-400}" "$hex_seed"
