#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that three lists of the exported functions agree: the declarations of the public header
# (DECOD_API ... decod_name(), the version script (each name in its node) and the dynamic symbol
# table of the built library (each name with the version node it is bound to). A function in the
# header but not in the map, a map entry nothing defines, a wildcard in the map, or a symbol bound
# to another node than the map gives all fail. The library must also import no allocator.
set -euo pipefail
lib=$1
header=$2
map=$3

declared=$(grep -o 'DECOD_API[^(]*\bdecod_[A-Za-z0-9_]*(' "$header" | grep -o 'decod_[A-Za-z0-9_]*' | sort)
# "name node" for every name listed in a node of the map.
mapped=$(sed -e 's|/\*.*\*/||' "$map" | awk '
  /^[A-Za-z0-9_.]+[[:space:]]*\{/ { node = $1; sub(/\{.*/, "", node); next }
  /^[[:space:]]*decod_[A-Za-z0-9_]*;/ { name = $1; sub(/;.*/, "", name); print name, node }' | sort)
exported=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[TWDBRVi]$/ && $3 ~ /^decod_/ {print $3}' |
  sed -e 's/@@*/ /' | sort)

status=0
report() { # title, lines
  if [ -n "$2" ]; then echo "$1:"; echo "$2"; status=1; fi
}
report "listed twice in the map" "$(echo "$mapped" | awk '{print $1}' | uniq -d)"
report "a wildcard among the exported names of the map" \
  "$(sed -e 's|/\*.*\*/||' "$map" | grep -E '^[[:space:]]*[^[:space:]]*\*[^[:space:]]*;' | grep -v '^[[:space:]]*\*;' || true)"
report "declared twice in the header" "$(echo "$declared" | uniq -d)"
map_names=$(echo "$mapped" | awk '{print $1}' | sort -u)
report "declared in the header but not in the map" "$(comm -23 <(echo "$declared") <(echo "$map_names"))"
report "in the map but not declared in the header" "$(comm -13 <(echo "$declared") <(echo "$map_names"))"
report "in the map but not exported (or bound to another node)" "$(comm -23 <(echo "$mapped") <(echo "$exported"))"
report "exported but not in the map (or bound to another node)" "$(comm -13 <(echo "$mapped") <(echo "$exported"))"

imports=$(nm -D --undefined-only "$lib" | awk '{print $NF}' | sed 's/@.*//')
alloc=$(echo "$imports" | grep -E '^(malloc|calloc|realloc|free|aligned_alloc|posix_memalign|memalign|valloc|_Znwm|_Znam|_ZdlPv|_ZdaPv|_ZdlPvm|_ZdaPvm|_ZnwmRKSt9nothrow_t|_ZnamRKSt9nothrow_t|_ZnwmSt11align_val_t|_ZdlPvSt11align_val_t)$' || true)
report "imports an allocator" "$alloc"
if [ $status -eq 0 ]; then
  echo "header, map and library agree:" \
    "$(echo "$mapped" | awk '{print $2}' | sort | uniq -c | awk '{printf "%s%s %s", sep, $1, $2; sep=", "}');" \
    "no allocator imported"
fi
exit $status
