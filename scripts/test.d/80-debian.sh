# SPDX-License-Identifier: MIT
# The Debian packages: built from a scratch copy of the tree with dpkg-buildpackage (which runs
# the fast tests and checks the exported symbols against debian/libdecod1.symbols), lintian-clean
# (no error, no warning), and then used from a scratch root they are extracted into: consumers
# in C (pkg-config) and C++ (find_package), decod-dump and decod-pack, and the Python package, by
# debian/tests/consumers. Nothing is installed on the machine.
deb_work="$ROOT/build/deb"
# One version everywhere: the project's, the top release of CHANGELOG.md, debian/changelog's.
deb_version=$(sed -n 's/^project(decod VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
deb_changes=$(sed -n 's/^## \[\([0-9][0-9.]*\)\].*/\1/p' "$ROOT/CHANGELOG.md" | head -n 1)
deb_package=$(dpkg-parsechangelog -l "$ROOT/debian/changelog" -S Version)
if [ "$deb_version" != "$deb_changes" ] || [ "$deb_version" != "$deb_package" ]; then
  echo "versions differ: CMakeLists.txt $deb_version, CHANGELOG.md $deb_changes," \
    "debian/changelog $deb_package" >&2
  exit 1
fi
rm -rf "$deb_work"
mkdir -p "$deb_work/src"
tar -C "$ROOT" --exclude=./build --exclude-vcs -cf - . | tar -C "$deb_work/src" -xf -
echo "-- dpkg-buildpackage (log: $deb_work/build.log)"
if ! (cd "$deb_work/src" && DEB_BUILD_OPTIONS="parallel=$JOBS" \
    dpkg-buildpackage -us -uc -b >"$deb_work/build.log" 2>&1); then
  tail -n 60 "$deb_work/build.log"
  echo "dpkg-buildpackage failed; the whole log is $deb_work/build.log" >&2
  exit 1
fi
grep -E '^(100% tests passed|[0-9]+% tests passed)' "$deb_work/build.log"
ls "$deb_work"/*.deb | sed 's|.*/|built |'

# The symbols check bites: a library that lost a listed function, or exports one the file does
# not list, or moved one to another node, fails dpkg-gensymbols as the package build runs it. A
# symbol counts as lost only in a version after the one that introduced it, so the lost case is
# checked as a later release (9.9.9) would be built.
deb_symbols="$deb_work/src/debian/libdecod1.symbols"
{ cat "$deb_symbols"; echo " decod_notExported@DECOD_1.0 1.0.0"; } >"$deb_work/symbols-lost"
deb_first=$(grep -m1 '^ decod_' "$deb_symbols")
grep -vxF -- "$deb_first" "$deb_symbols" >"$deb_work/symbols-new"
sed "s/^${deb_first%%@*}@DECOD_1\.0 /${deb_first%%@*}@DECOD_0.9 /" "$deb_symbols" >"$deb_work/symbols-moved"
# deb_refused CASE [OPTION]: dpkg-gensymbols fails with symbols-CASE as the symbols file.
deb_refused() {
  ! (cd "$deb_work/src" && dpkg-gensymbols -plibdecod1 -Pdebian/libdecod1 -c4 "${@:2}" \
    -I"$deb_work/symbols-$1" -O/dev/null >/dev/null 2>&1)
}
for deb_case in lost new moved; do
  deb_option=()
  [ "$deb_case" = lost ] && deb_option=(-v9.9.9)
  deb_refused "$deb_case" "${deb_option[@]}" ||
    { echo "dpkg-gensymbols accepted a library with a $deb_case symbol" >&2; exit 1; }
done
# ... and it accepts the file as it is.
cp "$deb_symbols" "$deb_work/symbols-same"
! deb_refused same -v9.9.9 || { echo "dpkg-gensymbols refused debian/libdecod1.symbols" >&2; exit 1; }
echo "dpkg-gensymbols refuses a lost, a new and a moved symbol"

echo "-- lintian"
# Info tags are shown, not judged.
deb_lintian=0
lintian --fail-on error,warning --display-info "$deb_work"/*.changes >"$deb_work/lintian.log" 2>&1 ||
  deb_lintian=$?
grep -v "running with root privileges" "$deb_work/lintian.log" || true
[ "$deb_lintian" -eq 0 ] || { echo "lintian found errors or warnings" >&2; exit 1; }
echo "lintian: no errors, no warnings"

echo "-- the packages in a scratch root"
deb_root="$deb_work/root"
mkdir -p "$deb_root"
for deb in "$deb_work"/*.deb; do dpkg-deb -x "$deb" "$deb_root"; done
(cd "$deb_work/src" && AUTOPKGTEST_TMP="$deb_work/consumers" DECOD_TEST_ROOT="$deb_root" \
  bash debian/tests/consumers)
