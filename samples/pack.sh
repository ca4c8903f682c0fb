#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Packs the sample sources samples/KIND.json into OUT/KIND.bin with decod-pack, and the hex dump
# form of ctrl-info as OUT/ctrl-info.hex. Each source is the document decod-dump --json --hex
# writes: the decoded fields show what the sample holds, the "hex" members its exact bytes.
#   pack.sh PACK OUT
set -eu
pack=$1 out=$2 here=$(dirname "$0")
while IFS=$'\t' read -r kind _; do
  case $kind in '' | '#'*) continue ;; esac
  "$pack" --kind "$kind" --force --out "$out/$kind.bin" "$here/$kind.json"
done < "$here/MANIFEST"
"$pack" --kind ctrl-info --hex --force --out "$out/ctrl-info.hex" "$here/ctrl-info.json"
