#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build tree into a scratch prefix: decod-dump must run from there against the
# installed library, and its man page must be installed; so must decod-pack and the schemas.
#   check_installed.sh BUILD_DIR CMAKE
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$2" --install "$1" --prefix "$work/prefix" > /dev/null
test -f "$work/prefix/share/man/man1/decod-dump.1" || { echo "FAIL: no man page installed"; exit 1; }
env -u LD_LIBRARY_PATH "$work/prefix/bin/decod-dump" --list-kinds | grep -q '^ctrl-info	' ||
  { echo "FAIL: the installed decod-dump does not run"; exit 1; }
test -f "$work/prefix/share/man/man1/decod-pack.1" || { echo "FAIL: no decod-pack man page installed"; exit 1; }
[ "$(ls "$work/prefix/share/decod/schemas" | grep -c '\.schema\.json$')" = 33 ] ||
  { echo "FAIL: the 33 JSON Schemas are not installed in share/decod/schemas"; exit 1; }
echo '{"records": [{}, {}]}' | env -u LD_LIBRARY_PATH "$work/prefix/bin/decod-pack" --kind iscsi-initiators |
  cmp -s - <(env -u LD_LIBRARY_PATH "$work/prefix/bin/decod-pack" --kind iscsi-initiators <<< '{"record_count": 2, "records": [{}, {}]}') ||
  { echo "FAIL: the installed decod-pack does not run"; exit 1; }
echo "decod-dump, decod-pack, their man pages and the schemas install and run"
