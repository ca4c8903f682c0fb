#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints "NAME VALUE" (value in hex) for every enumerator of the public header decod.h, in the
# header's order: the names are read from its enum bodies, the values computed by the C compiler
# from the header itself. abi/constants-<release>.txt is this list for a release, and the ABI step
# compares the current header's values with each of them.
#   enum_values.sh CC INCLUDE_DIR...      (decod.h is read from the first folder)
set -euo pipefail
cc=$1
shift
header=$1/decod.h
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Comments out, then every identifier that opens an entry of an enum body.
names=$(/usr/bin/python3 - "$header" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
text = re.sub(r"//[^\n]*", " ", text)
for body in re.findall(r"\benum\b[^{;]*\{(.*?)\}", text, re.S):
    for entry in body.split(","):
        match = re.match(r"\s*(DECOD_[A-Z0-9_]+)\b", entry)
        if match:
            print(match.group(1))
PY
)
[ -n "$names" ] || { echo "no enumerators found in $header" >&2; exit 1; }
{
  echo '#include <stdio.h>'
  echo '#include "decod.h"'
  echo 'int main(void) {'
  for name in $names; do
    echo "  printf(\"%s 0x%llx\\n\", \"$name\", (unsigned long long)$name);"
  done
  echo '  return 0;'
  echo '}'
} >"$work/values.c"
includes=()
for dir in "$@"; do includes+=("-I$dir"); done
"$cc" -std=c99 "${includes[@]}" -o "$work/values" "$work/values.c"
"$work/values"
