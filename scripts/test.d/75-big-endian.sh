# SPDX-License-Identifier: MIT
# The big-endian build (s390x cross build) with its tests run under qemu-user: the unit tests,
# the C-header test, the fuzz corpus replays and the tools' golden tests. Every test the native
# release build runs must run here too (bar those listed in native_only below) and pass with the
# same results, which shows that the readers and writers do not depend on the host's byte order.
# (The native list is the release build's, made by 10-release.sh.)
ensure_packages qemu-user g++-s390x-linux-gnu libc6-dev-s390x-cross
build_preset s390x
ctest --preset s390x -j "$JOBS" | tee "$ROOT/build/s390x/ctest.log"
# Native only, not defined in the cross build: symbols.exports reads the native library's ELF
# symbols with the host's tools; package.consume and inspector.installed install the native tree
# and build against it; inspector.html_browser renders in the host's Chromium;
# inspector.bounded_memory reads the tool's peak memory through wait4(), which would measure the
# emulator; inspector.schemas runs the host's Python (the documents' layout does not depend on the
# byte order); docs.* and version.everywhere
# read the host's tree and run the native tools; layouts.* check the catalogue's generated files
# with the host's Python; hex_property.real_tools and inspector.hex_mail make their dumps with the
# host's xxd, hexdump, od and iconv; inspector.hostile_input measures the tools' memory and signals,
# which the emulator's own process would blur.
native_only='^(docs\.[a-z]+|version\.everywhere|layouts\.[a-z]+|hex_property\.real_tools|inspector\.hex_mail|inspector\.hostile_input|symbols\.exports|package\.consume|inspector\.installed|inspector\.html_browser|inspector\.bounded_memory|inspector\.schemas)$'
listed() { ctest --preset "$1" -N | sed -n 's/^ *Test *#[0-9]*: //p' | sort; }
if ! diff <(listed release | grep -Ev "$native_only") <(listed s390x) >"$ROOT/build/s390x/tests-differ.txt"; then
  cat "$ROOT/build/s390x/tests-differ.txt"
  echo "the big-endian build does not run the same tests as the native one" >&2
  exit 1
fi
skipped=$(grep -c '\*\*\*Skipped' "$ROOT/build/s390x/ctest.log" || true)
[ "$skipped" -eq 0 ] || { echo "big-endian build: $skipped tests skipped" >&2; exit 1; }
echo "big-endian build: the native build's $(listed s390x | wc -l) tests all ran and passed"
