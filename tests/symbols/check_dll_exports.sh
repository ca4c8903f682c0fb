#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the export table of the Windows DLL: it must export exactly the functions listed in the
# *.txt files of this folder, every export must be one the export map (cmake/decod.map) makes
# global, and no object of the library may call an allocator, since the library never allocates.
# (The allocator is looked for in the library's own objects, the static library: every DLL also
# carries the C runtime's start-up code, whose exit-handler list imports malloc and free.)
#
#   check_dll_exports.sh OBJDUMP NM DLL STATIC_LIBRARY SYMBOL_DIR EXPORT_MAP
set -euo pipefail
objdump=$1 nm=$2 dll=$3 archive=$4 dir=$5 map=$6
want=$(cat "$dir"/*.txt | sed -e 's/#.*//' -e 's/[[:space:]]//g' | grep -v '^$' | sort)
dups=$(echo "$want" | uniq -d)
if [ -n "$dups" ]; then echo "listed twice: $dups"; exit 1; fi
table=$("$objdump" -p "$dll")
# The name table of the export directory: "[ordinal] name" lines after "[Ordinal/Name Pointer]".
have=$(printf '%s\n' "$table" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
  sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\][[:space:]]*\([^[:space:]]*\)$/\1/p' | sort -u)
[ -n "$have" ] || { echo "no export table found in $dll"; exit 1; }
status=0
missing=$(comm -23 <(echo "$want") <(echo "$have"))
extra=$(comm -13 <(echo "$want") <(echo "$have"))
if [ -n "$missing" ]; then echo "listed but not exported:"; echo "$missing"; status=1; fi
if [ -n "$extra" ]; then echo "exported but not listed:"; echo "$extra"; status=1; fi
# The map's global patterns (names or wildcards) of every version node.
patterns=$(sed -e 's#/\*.*\*/##' -e 's/#.*//' "$map" | tr -s ' \t\n' ' ' |
  grep -o 'global:[^}]*' | sed -e 's/global://' -e 's/local:.*//' | tr ';' '\n' |
  sed 's/[[:space:]]//g' | grep -v '^$' || true)
[ -n "$patterns" ] || { echo "no global names found in $map"; exit 1; }
while read -r name; do
  matched=0
  while read -r pattern; do
    # shellcheck disable=SC2053
    if [[ $name == $pattern ]]; then matched=1; break; fi
  done <<< "$patterns"
  [ $matched -eq 1 ] || { echo "exported but not global in $(basename "$map"): $name"; status=1; }
done <<< "$have"
while read -r pattern; do
  case $pattern in *[*?[]*) continue ;; esac
  echo "$have" | grep -qx -- "$pattern" || { echo "global in $(basename "$map") but not exported: $pattern"; status=1; }
done <<< "$patterns"
calls=$("$nm" --undefined-only "$archive" | awk '$1 == "U" {print $2}' | sed 's/^__imp_//' | sort -u)
[ -n "$calls" ] || { echo "no undefined symbols read from $archive"; exit 1; }
alloc=$(echo "$calls" | grep -E '^(malloc|calloc|realloc|free|_aligned_malloc|_aligned_free|_Znwy|_Znay|_ZdlPv|_ZdaPv|_ZdlPvy|_ZdaPvy|_ZnwyRKSt9nothrow_t|_ZnayRKSt9nothrow_t)$' || true)
if [ -n "$alloc" ]; then echo "the library calls an allocator:"; echo "$alloc"; status=1; fi
if [ $status -eq 0 ]; then
  echo "$(basename "$dll") exports $(echo "$want" | wc -l) decod_ functions, all global in $(basename "$map"); no allocator called"
fi
exit $status
