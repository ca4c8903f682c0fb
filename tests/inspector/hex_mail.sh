#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Hex dumps as they arrive in mail: each form of the table below, made from the controller sample
# with the real tools, decodes through decod-dump to the same JSON as the binary capture (its
# "file" and "input" members aside). Text inside a dump that is none of these is still an error
# that names its line.
#
#   hex_mail.sh TOOL ROOT
set -u
tool=$1 root=$2
cd "$root" || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
sample=samples/ctrl-info.bin

# The document without the members that tell where the bytes came from.
doc() { "$tool" --kind ctrl-info --json "$1" 2>"$work/err" |
  python3 -c 'import json, sys; d = json.load(sys.stdin); d.pop("file", None); d.pop("input", None); print(json.dumps(d, sort_keys=True))'; }
want=$(doc "$sample")
[ -n "$want" ] || { echo "FAIL: the binary sample does not decode"; exit 1; }

nbsp=$(printf '\302\240')
mail_before='Hi all,

the controller of the failing box gave this (dump below):
'
mail_after='
Regards,
--
Support'
# name ;; how the text is made from the sample
forms=(
  "quote '> ';;hexdump -C $sample | sed 's/^/> /'"
  "quote '> > ';;xxd $sample | sed 's/^/> > /'"
  "quote '| ';;od -A x -t x1 $sample | sed 's/^/| /'"
  "quote '>' without blank;;hexdump -C $sample | sed 's/^/>/'"
  "mail text before and after;;{ printf '%s\n' \"\$mail_before\"; hexdump -C $sample; printf '%s\n' \"\$mail_after\"; }"
  "quoted mail around a quoted dump;;{ printf '%s\n' \"\$mail_before\"; xxd $sample; printf '%s\n' \"\$mail_after\"; } | sed 's/^/> /'"
  "UTF-8 byte order mark;;{ printf '\357\273\277'; hexdump -C $sample; }"
  "no-break spaces;;hexdump -C $sample | sed \"s/  / \$nbsp/g\""
  "tabs;;od -A x -t x1 $sample | sed 's/ /\t/g'"
  "CRLF ends of line;;xxd $sample | sed 's/\$/\r/'"
  "UTF-16LE with BOM;;{ printf '\377\376'; hexdump -C $sample | iconv -f UTF-8 -t UTF-16LE; }"
  "UTF-16BE with BOM;;{ printf '\376\377'; xxd $sample | iconv -f UTF-8 -t UTF-16BE; }"
  "od -A x -t x1z;;od -A x -t x1z $sample"
  "0x list without blanks;;od -A n -t x1 -v $sample | sed 's/ \([0-9a-f][0-9a-f]\)/0x\1,/g'"
)
for row in "${forms[@]}"; do
  name=${row%%;;*} make=${row#*;;}
  eval "$make" > "$work/mail.txt"
  got=$(doc "$work/mail.txt")
  [ "$got" = "$want" ] || fail "$name: decodes differently: $(head -c 300 "$work/err")"
done

# Text inside the dump stays an error on its own line; so does a dump line after the mail text.
hexdump -C "$sample" | sed '3a\
this line does not belong here' > "$work/inside.txt"
"$tool" --kind ctrl-info "$work/inside.txt" > /dev/null 2> "$work/err" && fail "text inside a dump is read"
grep -q 'hex dump line 4: ' "$work/err" || fail "text inside a dump: $(head -1 "$work/err")"
{ hexdump -C "$sample"; printf 'Regards\n'; hexdump -C "$sample" | head -1; } > "$work/after.txt"
"$tool" --kind ctrl-info "$work/after.txt" > /dev/null 2> "$work/err" && fail "a dump line after the mail text is read"
# A quote prefix that changes inside the dump.
hexdump -C "$sample" | sed 's/^/> /; 2s/^> /> > /' > "$work/quotes.txt"
"$tool" --kind ctrl-info "$work/quotes.txt" > /dev/null 2> "$work/err" && fail "a changing quote prefix is read"
grep -q 'hex dump line 2: ' "$work/err" || fail "a changing quote prefix: $(head -1 "$work/err")"

if [ "$failures" -ne 0 ]; then
  echo "$failures of ${#forms[@]} mail forms and 3 faults failed"
  exit 1
fi
echo "${#forms[@]} mail forms decode as the binary capture; 3 faults inside a dump are refused"
