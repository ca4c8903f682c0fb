# SPDX-License-Identifier: MIT
# The ABI of libdecod.so.1 against the baseline of every release in abi/ (made with abidw from
# each release's build, see abi/README.md): the library alone is built with debug information and
# compared by abidiff. Any removed or changed function or variable, or any change abidiff calls
# incompatible, fails; added functions (a new version node) are listed and pass. The values of
# the header's enum constants (result codes, rooms, bounds, states) are compared with each
# release's list in abi/constants-<release>.txt: a constant removed or given another value fails.
cmake --preset abi >/dev/null
cmake --build --preset abi --target decod -j "$JOBS"
abi_lib="$ROOT/build/abi/libdecod.so.1"
abi_fail=0
for baseline in $(printf '%s\n' "$ROOT"/abi/libdecod.so.1-*.abi | sort -V); do
  release=${baseline##*/libdecod.so.1-}
  release=${release%.abi}
  abi_log="$ROOT/build/abi/abidiff-$release.log"
  abi_rc=0
  abidiff --no-show-locs "$baseline" "$abi_lib" >"$abi_log" 2>&1 || abi_rc=$?
  # abidiff's status is a bit set: 1 error, 2 usage error, 4 some change, 8 an incompatible change.
  if (( abi_rc & 11 )) || grep -Eq '[1-9][0-9]* (Removed|Changed)' "$abi_log"; then
    cat "$abi_log"
    echo "the ABI of libdecod.so.1 differs from $release in more than added functions (status $abi_rc)" >&2
    abi_fail=1
    continue
  fi
  # Added functions, with their declarations or, for symbols the linker folded into another
  # function's code, by symbol name alone. The first decod_ name of each added line is the
  # function (a parameter type may be named too).
  added=$(awk '/^  \[A\] / && match($0, /decod_[A-Za-z0-9_]+/) { print substr($0, RSTART, RLENGTH) }' \
    "$abi_log" | sort -u)
  echo "ABI of $release unchanged; added since: $(echo $added | wc -w) functions"
done
# The functions added since the latest release.
[ -z "${added:-}" ] || echo "$added" | sed 's/^/  + /'

# The enum constants: each release's list, held to the values the current header gives.
constants="$ROOT/build/abi/constants.txt"
"$ROOT/abi/enum_values.sh" "${CC:-cc}" "$ROOT/include" "$ROOT/build/abi/include" >"$constants"
for listed in "$ROOT"/abi/constants-*.txt; do
  release=${listed##*/constants-}
  release=${release%.txt}
  # Lines of the release's list that the current header does not give as they are.
  changed=$(grep -vxF -f "$constants" "$listed" || true)
  if [ -n "$changed" ]; then
    echo "enum constants of $release changed or removed (name and $release value; now:)" >&2
    while read -r name value; do
      now=$(awk -v n="$name" '$1 == n { print $2 }' "$constants")
      echo "  $name $value, now ${now:-not defined}" >&2
    done <<<"$changed"
    abi_fail=1
  else
    echo "enum constants of $release unchanged: $(wc -l <"$listed") values"
  fi
done
[ "$abi_fail" = 0 ] || exit 1
