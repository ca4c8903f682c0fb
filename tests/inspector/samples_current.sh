#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# samples/ is what the generator writes: regenerate into a scratch folder and compare.
#   samples_current.sh GENERATOR SAMPLES_DIR
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$1" "$work" || exit 1
if ! diff -r "$work" "$2"; then
  echo "FAIL: samples/ differs from what the generator writes; run: cmake --build --preset release --target samples"
  exit 1
fi
echo "$(ls "$work" | wc -l) sample files are current"
