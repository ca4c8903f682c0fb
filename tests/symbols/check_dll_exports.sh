#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the export table of the Windows DLL: it must export exactly the functions the export map
# (cmake/decod.map) lists by name in its version nodes, and no object of the library may call an
# allocator, since the library never allocates. (The allocator is looked for in the library's own
# objects, the static library: every DLL also carries the C runtime's start-up code, whose
# exit-handler list imports malloc and free.)
#
#   check_dll_exports.sh OBJDUMP NM DLL STATIC_LIBRARY EXPORT_MAP
set -euo pipefail
objdump=$1 nm=$2 dll=$3 archive=$4 map=$5
# The global names of every version node: comments dropped, what lies between "global:" and
# "local:" or the node's end.
want=$(tr -s ' \t\n' ' ' <"$map" | sed 's#/\*[^*]*\*\+\([^/*][^*]*\*\+\)*/##g' | grep -o 'global:[^}]*' |
  sed -e 's/global://' -e 's/local:.*//' | tr ';' '\n' | sed 's/[[:space:]]//g' | grep -v '^$' |
  sort || true)
[ -n "$want" ] || { echo "no global names found in $map"; exit 1; }
wild=$(echo "$want" | grep '[*?[]' || true)
if [ -n "$wild" ]; then echo "the map lists patterns, not names:"; echo "$wild"; exit 1; fi
dups=$(echo "$want" | uniq -d)
if [ -n "$dups" ]; then echo "listed twice in $(basename "$map"): $dups"; exit 1; fi
table=$("$objdump" -p "$dll")
# The name table of the export directory: "[ordinal] name" lines after "[Ordinal/Name Pointer]".
have=$(printf '%s\n' "$table" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
  sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\][[:space:]]*\([^[:space:]]*\)$/\1/p' | sort -u)
[ -n "$have" ] || { echo "no export table found in $dll"; exit 1; }
status=0
missing=$(comm -23 <(echo "$want") <(echo "$have"))
extra=$(comm -13 <(echo "$want") <(echo "$have"))
if [ -n "$missing" ]; then echo "listed in $(basename "$map") but not exported:"; echo "$missing"; status=1; fi
if [ -n "$extra" ]; then echo "exported but not listed in $(basename "$map"):"; echo "$extra"; status=1; fi
calls=$("$nm" --undefined-only "$archive" | awk '$1 == "U" {print $2}' | sed 's/^__imp_//' | sort -u)
[ -n "$calls" ] || { echo "no undefined symbols read from $archive"; exit 1; }
alloc=$(echo "$calls" | grep -E '^(malloc|calloc|realloc|free|_aligned_malloc|_aligned_free|_Znwy|_Znay|_ZdlPv|_ZdaPv|_ZdlPvy|_ZdaPvy|_ZnwyRKSt9nothrow_t|_ZnayRKSt9nothrow_t)$' || true)
if [ -n "$alloc" ]; then echo "the library calls an allocator:"; echo "$alloc"; status=1; fi
if [ $status -eq 0 ]; then
  echo "$(basename "$dll") exports $(echo "$want" | wc -l) decod_ functions, exactly those $(basename "$map") lists; no allocator called"
fi
exit $status
