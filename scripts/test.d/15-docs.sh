# SPDX-License-Identifier: MIT
# The reference: Doxygen over the header with every warning an error, undocumented functions and
# parameters included, through the build's `docs` target; then the man pages installed into a
# prefix, each looked up and rendered as a user would: a link page that resolves to nothing, or a
# page man cannot render, fails the step. The header's lines stay within 100 columns.
docs_step() {
  local tree="$ROOT/build/docs-check"
  local prefix="$tree/prefix"
  if awk 'length > 100 { printf "include/decod.h:%d: %d columns\n", NR, length; bad = 1 }
          END { exit bad }' "$ROOT/include/decod.h"; then :; else
    echo "header lines above 100 columns" >&2
    return 1
  fi
  rm -rf "$tree"
  # The tools are configured, not built: their man pages install with the reference.
  cmake -S "$ROOT" -B "$tree" -DDECOD_BUILD_DOCS=ON -DDECOD_BUILD_TESTS=OFF >/dev/null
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
  man_pages_resolve "$prefix/share/man" || return 1
  synopsis_one_form_a_line "$prefix/share/man" decod-dump || return 1
  synopsis_one_form_a_line "$prefix/share/man" decod-pack || return 1
  echo "docs: reference built, every installed man page resolves and renders ($prefix)"
}

# Every installed page, looked up by its name in its section: `man -w` finds a page in the tree,
# and rendering it prints text and no complaint (a `.so` link to a page that is not installed
# reads "can't resolve").
man_pages_resolve() {
  local manpath=$1 page name section found out err bad=0 count=0
  for page in "$manpath"/man1/*.1 "$manpath"/man3/*.3; do
    name=$(basename "$page") section=${name##*.} name=${name%.*}
    count=$((count + 1))
    if ! found=$(MANPATH="$manpath" man -w "$section" "$name" 2>&1) ||
      [ "${found#"$manpath"/}" = "$found" ]; then
      echo "man -w $section $name: '$found', not a page under $manpath" >&2
      bad=1
      continue
    fi
    err=$(MANPATH="$manpath" MANWIDTH=100 man -P cat "$section" "$name" 2>&1 >/dev/null)
    out=$(MANPATH="$manpath" MANWIDTH=100 man -P cat "$section" "$name" 2>/dev/null)
    if [ -n "$err" ] || [ -z "$out" ]; then
      echo "man $section $name: ${err:-renders to nothing}" >&2
      bad=1
    fi
  done
  [ "$count" -gt 400 ] || { echo "only $count man pages installed under $manpath" >&2; bad=1; }
  return "$bad"
}

# A tool's SYNOPSIS gives each form of the command a line of its own: rendered wide enough for
# the longest, every line begins with the command's name, and no line names it twice.
synopsis_one_form_a_line() {
  local manpath=$1 tool=$2 synopsis
  synopsis=$(MANPATH="$manpath" MANWIDTH=250 man -P cat 1 "$tool" 2>/dev/null |
    sed -n '/^SYNOPSIS/,/^[A-Z]/{/^ /p}')
  [ -n "$synopsis" ] || { echo "man 1 $tool: no SYNOPSIS" >&2; return 1; }
  if grep -v "^ *$tool\b" <<<"$synopsis" | grep -q . ||
    grep -Eq ".\b$tool( |\$).*\b$tool( |\$)" <<<"$synopsis"; then
    echo "man 1 $tool: the SYNOPSIS runs forms together:" >&2
    printf '%s\n' "$synopsis" >&2
    return 1
  fi
}
docs_step
