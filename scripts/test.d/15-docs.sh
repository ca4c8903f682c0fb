# SPDX-License-Identifier: MIT
# The reference: Doxygen over the header with every warning an error, undocumented functions and
# parameters included, through the build's `docs` target; then the man pages installed into a
# prefix, looked up as a user would. The header's lines stay within 100 columns.
docs_step() {
  local tree="$ROOT/build/docs-check"
  local prefix="$tree/prefix"
  if awk 'length > 100 { printf "include/decod.h:%d: %d columns\n", NR, length; bad = 1 }
          END { exit bad }' "$ROOT/include/decod.h"; then :; else
    echo "header lines above 100 columns" >&2
    return 1
  fi
  rm -rf "$tree"
  cmake -S "$ROOT" -B "$tree" -DDECOD_BUILD_DOCS=ON -DDECOD_BUILD_TESTS=OFF \
    -DDECOD_BUILD_TOOLS=OFF >/dev/null
  # The Doxyfile already makes warnings errors; the step says so itself too, so that a change to
  # the Doxyfile cannot switch the check off.
  grep -Eq '^WARN_AS_ERROR +=  *FAIL_ON_WARNINGS' "$ROOT/docs/Doxyfile"
  grep -Eq '^WARN_NO_PARAMDOC +=  *YES' "$ROOT/docs/Doxyfile"
  grep -Eq '^WARN_IF_UNDOCUMENTED +=  *YES' "$ROOT/docs/Doxyfile"
  cmake --build "$tree" --target docs
  cmake --install "$tree" --component docs --prefix "$prefix" >/dev/null
  local page
  page=$(MANPATH="$prefix/share/man" man -w 3 decod_getStringSize)
  # The function's page is a link to its family's page.
  case "$page" in
    "$prefix"/share/man/man3/*) ;;
    *) echo "man 3 decod_getStringSize found $page, not the installed page" >&2; return 1 ;;
  esac
  local text
  text=$(MANPATH="$prefix/share/man" MANWIDTH=100 man -P cat 3 decod_getStringSize 2>/dev/null)
  grep -q 'Room: DECOD_ROOM_SIZE' <<<"$text"
  echo "docs: reference built, man 3 decod_getStringSize found in $prefix"
}
docs_step
