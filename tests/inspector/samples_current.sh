#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# samples/ holds what its JSON sources pack to: pack them into a scratch folder and compare.
#   samples_current.sh PACK SAMPLES_DIR
set -u
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$2/pack.sh" "$1" "$work" || exit 1
for made in "$work"/*; do
  if ! cmp "$made" "$2/$(basename "$made")"; then
    echo "FAIL: samples/ differs from what its sources pack to; run: cmake --build --preset release --target samples"
    exit 1
  fi
done
echo "$(ls "$work" | wc -l) sample files are what their sources pack to"
