# SPDX-License-Identifier: MIT
# The ABI of libdecod.so.1 against the 1.0.0 baseline in abi/ (made with abidw from the 1.0.0
# build, see abi/README.md): the library alone is built with debug information and compared by
# abidiff. Any removed or changed function or variable, or any change abidiff calls incompatible,
# fails; added functions (a new version node) are listed and pass.
cmake --preset abi >/dev/null
cmake --build --preset abi --target decod -j "$JOBS"
abi_lib="$ROOT/build/abi/libdecod.so.1"
abi_log="$ROOT/build/abi/abidiff.log"
abi_rc=0
abidiff --no-show-locs "$ROOT/abi/libdecod.so.1-1.0.0.abi" "$abi_lib" >"$abi_log" 2>&1 || abi_rc=$?
# abidiff's status is a bit set: 1 error, 2 usage error, 4 some change, 8 an incompatible change.
if (( abi_rc & 11 )) || grep -Eq '[1-9][0-9]* (Removed|Changed)' "$abi_log"; then
  cat "$abi_log"
  echo "the ABI of libdecod.so.1 differs from 1.0.0 in more than added functions (status $abi_rc)" >&2
  exit 1
fi
# Added functions, with their declarations or, for symbols the linker folded into another
# function's code, by symbol name alone.
# The first decod_ name of each added line is the function (a parameter type may be named too).
added=$(awk '/^  \[A\] / && match($0, /decod_[A-Za-z0-9_]+/) { print substr($0, RSTART, RLENGTH) }' \
  "$abi_log" | sort -u)
echo "ABI of 1.0.0 unchanged; added since: $(echo $added | wc -w) functions"
echo "$added" | sed 's/^/  + /'
