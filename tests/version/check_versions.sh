#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every place that states the release says the version project(VERSION) sets in CMakeLists.txt:
# both tools, the library loaded, the Python package, the top entry of debian/changelog and the
# latest release of CHANGELOG.md. Prints each with its version and fails naming those out of step.
#   check_versions.sh ROOT PROJECT_VERSION DECOD_DUMP DECOD_PACK PRINT_VERSION
set -u
root=$1 want=$2 dump=$3 pack=$4 print_version=$5

changelog=$(sed -n 's/^## \[\([0-9][^]]*\)\].*/\1/p' "$root/CHANGELOG.md" | head -n 1)
debian=$(sed -n '1s/^decod (\([^)-]*\)\(-[^)]*\)\?).*/\1/p' "$root/debian/changelog")
# The package's __version__ is read from its source, not by importing it: an import loads the
# library built, which in a sanitizer build cannot be loaded into a plain interpreter.
python=$(/usr/bin/python3 -c '
import ast, sys
tree = ast.parse(open(sys.argv[1], encoding="utf-8").read())
print(next(node.value.value for node in tree.body if isinstance(node, ast.Assign)
           and any(getattr(t, "id", None) == "__version__" for t in node.targets)))
' "$root/python/decod/__init__.py" 2>&1)

bad=0
check() {
  local what=$1 got=$2 mark=ok
  [ "$got" = "$want" ] || { mark="OUT OF STEP"; bad=1; }
  printf '%-44s %-12s %s\n' "$what" "$got" "$mark"
}
printf '%-44s %s\n' "project(VERSION) in CMakeLists.txt" "$want"
check "decod-dump --version" "$("$dump" --version 2>&1 | sed 's/^decod-dump //')"
check "decod-pack --version" "$("$pack" --version 2>&1 | sed 's/^decod-pack //')"
check "decod_getVersion() of the library built" "$("$print_version" 2>&1)"
check "decod.__version__ (python/decod/__init__.py)" "$python"
check "debian/changelog, top entry" "$debian"
check "CHANGELOG.md, latest release" "$changelog"
exit "$bad"
