#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# decod-dump's progress bar on a terminal (standard error under script(1)): drawn with the file
# count and the rate, and not drawn with --no-progress.
#
#   progress_terminal.sh TOOL ROOT
set -u
tool=$1 root=$2
cd "$root" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if command -v script > /dev/null; then
  script -qec "$tool --manifest samples/MANIFEST --jsonl --out $work/tty.jsonl -j 2" /dev/null > "$work/tty.txt" 2>&1 ||
    fail "under a terminal: exit status $?"
  grep -q '33/33 files' "$work/tty.txt" || fail "no progress bar on a terminal: $(head -c 300 "$work/tty.txt")"
  grep -q 'files/s' "$work/tty.txt" || fail "the progress bar shows no rate"
  script -qec "$tool --no-progress --manifest samples/MANIFEST --jsonl --out $work/tty.jsonl" /dev/null > "$work/tty2.txt" 2>&1
  ! grep -q 'files/s' "$work/tty2.txt" || fail "--no-progress still draws the bar"
else
  fail "script(1) is missing (package bsdutils)"
fi
[ $failures -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "the progress bar shows on a terminal only when asked for"
