# SPDX-License-Identifier: MIT
# The Windows build (mingw-w64 cross build: DLL, import and static library, tools, tests) with
# its tests run under Wine: the unit tests, the C-header test, the DLL's export table, the fuzz
# corpus replays and the golden and bad-input tests of the tools. Wine runs headless in a scratch
# prefix of its own (build/mingw/wineprefix), made afresh here; one persistent wineserver serves
# the whole step and is stopped at its end.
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
