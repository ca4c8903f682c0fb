#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build tree into a scratch prefix: decod-dump must run from there against the
# installed library, and its man page must be installed.
#   check_installed.sh BUILD_DIR CMAKE
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$2" --install "$1" --prefix "$work/prefix" > /dev/null
test -f "$work/prefix/share/man/man1/decod-dump.1" || { echo "FAIL: no man page installed"; exit 1; }
env -u LD_LIBRARY_PATH "$work/prefix/bin/decod-dump" --list-kinds | grep -q '^ctrl-info	' ||
  { echo "FAIL: the installed decod-dump does not run"; exit 1; }
echo "decod-dump and its man page install and run"
