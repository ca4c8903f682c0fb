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
  # --guess lists the kinds that decode the sample cleanly, its own kind among them.
  guessed=$("$tool" --guess "samples/$kind.bin" 2>&1) || true
  check "$golden/guess/$kind.txt" "$guessed"
done < samples/MANIFEST
[ "$samples" -gt 0 ] || fail "no samples in samples/MANIFEST"

# Warnings: samples read as kinds they are not, in both forms (standard error included).
for pair in ctrl-info:ld-info spares:da-settings da-config:spares pd-info:ld-info fru:missing-pd; do
  sample=${pair%%:*} kind=${pair#*:}
  text=$("$tool" --kind "$kind" "samples/$sample.bin" 2>&1)
  check "$golden/warnings/$sample-as-$kind.txt" "$text"
  json=$("$tool" --kind "$kind" --json "samples/$sample.bin" 2>/dev/null)
  printf '%s\n' "$json" | "$json_check" || fail "$sample as $kind: --json output does not parse"
  check "$golden/warnings/$sample-as-$kind.json" "$json"
done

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

# The hex dump forms of logs and mails, made with od: hexdump-style offsets (with "*" for
# repeated lines), plain byte pairs, a C list of 0x.. bytes, and xxd's grouped form with
# its character column. A buffer with runs of zero bytes makes od repeat lines.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{ head -c 36 /dev/zero; printf '\x00\x01\x00\x00'; head -c 24 /dev/zero; printf '\x01'; head -c 255 /dev/zero; } > "$work/zeros.bin"
for sample in samples/ctrl-info.bin "$work/zeros.bin"; do
  kind=ctrl-info; [ "$sample" = samples/ctrl-info.bin ] || kind=iscsi-session-stats
  want=$("$tool" --kind $kind "$sample" 2>/dev/null | grep -v '^\(file\|input\):')
  od -A x -t x1 "$sample" > "$work/od.txt"
  od -A n -t x1 -v "$sample" > "$work/pairs.txt"
  sed 's/\([0-9a-f][0-9a-f]\)/0x\1,/g' "$work/pairs.txt" > "$work/clist.txt"
  xxd "$sample" > "$work/xxd.txt"
  for form in od pairs clist xxd; do
    got=$("$tool" --kind $kind "$work/$form.txt" 2>"$work/err" | grep -v '^\(file\|input\):')
    [ "$got" = "$want" ] || fail "$sample as a hex dump in $form form decodes differently: $got"
  done
done
grep -q '^\*$' "$work/od.txt" || fail "the od dump of zeros.bin repeats no line"

if [ "$failures" -ne 0 ]; then
  echo "$failures golden checks failed"
  exit 1
fi
if [ "$update" = --update ]; then
  echo "rewrote the golden text and JSON of $samples samples: check every changed value by hand"
else
  echo "$samples samples match their golden text and JSON"
fi
