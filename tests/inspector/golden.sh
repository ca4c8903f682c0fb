#!/usr/bin/env bash
# Golden-output test of decod-dump: every sample of samples/MANIFEST, read as its kind, prints
# exactly tests/inspector/golden/KIND.txt, and with --json exactly KIND.json, which must parse.
# The hex dump of a sample and the same bytes on standard input decode as the file does.
#
#   golden.sh TOOL ROOT JSON_CHECK            compare
#   golden.sh TOOL ROOT JSON_CHECK --update   rewrite the golden files (check them by eye first!)
set -u
tool=$1 root=$2 json_check=$3 update=${4:-}
cd "$root" || exit 1
golden=tests/inspector/golden
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Compares what a command printed with a golden file (or rewrites the file).
check() {
  local file=$1 actual=$2
  if [ "$update" = --update ]; then
    printf '%s\n' "$actual" > "$file"
  elif ! diff -u "$file" <(printf '%s\n' "$actual") > /tmp/decod-golden-diff.$$ 2>&1; then
    fail "$file differs:"
    head -40 /tmp/decod-golden-diff.$$
  fi
  rm -f /tmp/decod-golden-diff.$$
}

samples=0
while IFS=$'\t' read -r kind options; do
  case $kind in '' | '#'*) continue ;; esac
  samples=$((samples + 1))
  # shellcheck disable=SC2086
  text=$("$tool" --kind "$kind" $options "samples/$kind.bin" 2>&1) || fail "$kind: exit status $? in text form"
  check "$golden/$kind.txt" "$text"
  # shellcheck disable=SC2086
  json=$("$tool" --kind "$kind" $options --json "samples/$kind.bin" 2>&1) || fail "$kind: exit status $? in JSON form"
  printf '%s\n' "$json" | "$json_check" || fail "$kind: --json output does not parse"
  check "$golden/$kind.json" "$json"
  # --hex adds bytes but leaves every other line as it was.
  # shellcheck disable=SC2086
  hexed=$("$tool" --kind "$kind" $options --hex "samples/$kind.bin" 2>&1) || fail "$kind: exit status $? with --hex"
  [ "$(printf '%s\n' "$hexed" | grep -v '^ *[0-9a-f]\{8\}  ' | grep -v '^ *\(- \)\?hex:$')" = "$text" ] ||
    fail "$kind: --hex changes more than the hex lines"
  printf '%s\n' "$hexed" | grep -q '^ *[0-9a-f]\{8\}  [0-9a-f][0-9a-f] ' || fail "$kind: --hex printed no bytes"
done < samples/MANIFEST
[ "$samples" -gt 0 ] || fail "no samples in samples/MANIFEST"

# The same buffer as a hex dump (read by detection and by --in-hex) and from standard input.
binary=$("$tool" --kind ctrl-info samples/ctrl-info.bin | grep -v '^\(file\|input\):')
for way in detect forced; do
  flag=; [ $way = forced ] && flag=--in-hex
  hexdump=$("$tool" --kind ctrl-info $flag samples/ctrl-info.hex) || fail "ctrl-info.hex ($way): exit status $?"
  printf '%s\n' "$hexdump" | grep -qx 'input: hex' || fail "ctrl-info.hex ($way) was not read as a hex dump"
  [ "$(printf '%s\n' "$hexdump" | grep -v '^\(file\|input\):')" = "$binary" ] || fail "ctrl-info.hex ($way) decodes differently"
done
piped=$("$tool" --kind ctrl-info - < samples/ctrl-info.bin | grep -v '^\(file\|input\):')
[ "$piped" = "$binary" ] || fail "standard input decodes differently"
piped=$("$tool" --kind ctrl-info - < samples/ctrl-info.hex | grep -v '^\(file\|input\):')
[ "$piped" = "$binary" ] || fail "a hex dump on standard input decodes differently"

if [ "$failures" -ne 0 ]; then
  echo "$failures golden checks failed"
  exit 1
fi
echo "$samples samples match their golden text and JSON"
