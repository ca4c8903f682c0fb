# SPDX-License-Identifier: MIT
# The Windows build (mingw-w64 cross build: DLL, import and static library, tools, tests) with
# its tests run under Wine: the unit tests, the C-header test, the DLL's export table, the fuzz
# corpus replays and the golden and bad-input tests of the tools. Wine runs headless in a scratch
# prefix of its own (build/mingw/wineprefix), made afresh here; one persistent wineserver serves
# the whole step and is stopped at its end. Every test the native release build runs must run here
# too, bar those listed in native_only below.
ensure_packages mingw-w64 g++-mingw-w64-x86-64-posix wine wine64
(
  export WINEPREFIX="$ROOT/build/mingw/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
  trap 'wineserver -k 2>/dev/null || true' EXIT
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  # The persistent server first (started later, it would wait for the running one), then the
  # prefix's one slow start.
  wineserver -p </dev/null >/dev/null 2>&1
  wine wineboot --init >/dev/null 2>&1
  test_preset mingw
)
# Native only, not defined in the cross build: package.consume and inspector.installed install the
# native tree and build against it; inspector.html_browser renders in the host's Chromium;
# inspector.bounded_memory reads the tool's peak memory through Linux's wait4(); inspector.schemas
# runs the host's Python (the documents' layout does not depend on the platform);
# inspector.progress_terminal reads the bar off a pseudo-terminal, where Wine's console wraps every
# character the program writes in escape sequences of its own; docs.* and version.everywhere
# read the host's tree and run the native tools; layouts.* check the catalogue's generated files
# with the host's Python; hex_property.real_tools and inspector.hex_mail make their dumps with the
# host's xxd, hexdump, od and iconv; inspector.hostile_input needs /dev/full, FIFOs, signals and
# special files, which Wine does not give a Windows program; fuzz.replay.bundle builds its folder
# trees with links and FIFOs, and inspector.output_signals holds signals with a thread's signal
# mask and sends them from a forked child, none of which Windows has.
native_only='^(docs\.[a-z]+|version\.everywhere|layouts\.[a-z]+|hex_property\.real_tools|inspector\.hex_mail|inspector\.hostile_input|fuzz\.replay\.bundle|inspector\.output_signals|package\.consume|inspector\.installed|inspector\.html_browser|inspector\.bounded_memory|inspector\.schemas|inspector\.progress_terminal)$'
listed() { ctest --preset "$1" -N | sed -n 's/^ *Test *#[0-9]*: //p' | sort; }
if ! diff <(listed release | grep -Ev "$native_only") <(listed mingw); then
  echo "the Windows build does not run the same tests as the native one" >&2
  exit 1
fi
echo "Windows build: the native build's $(listed mingw | wc -l) tests all ran (any skip is listed above, with its reason)"
