#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# decod-dump and decod-pack as a hostile or unlucky user meets them: documents nested 100,000
# deep, /dev/zero and /dev/urandom as input, headers that declare 4 GiB, file names and input that
# are not UTF-8, outputs that cannot be written (/dev/full), --out at devices, FIFOs and "-",
# signals in the middle of a write, bundles holding FIFOs and broken links, and the faults of the
# diff and JSON Lines a mutation run left alive. Each case must end with its exit status and a
# message holding the fragment, crash on nothing (a signal would show as status 128+N), and leave
# no temporary file behind.
#
#   hostile_input.sh DUMP PACK ROOT [PEAK_RSS]
#
# With PEAK_RSS (tests/inspector/peak_rss.c) the memory cases are measured too: at most 256 MiB.
set -u
dump=$(realpath "$1") pack=$(realpath "$2") root=$(realpath "$3") peak=${4:+$(realpath "$4")}
samples=$root/samples
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
cases=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
live=$$
export dump pack samples work live

# ---- fixtures ---------------------------------------------------------------------------------
# A header of zeros whose payload length field (offset 36) holds LENGTH, then TAIL zero bytes.
header() {
  local length=$1 tail=$2
  head -c 36 /dev/zero
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((length & 255)) $((length >> 8 & 255)) \
    $((length >> 16 & 255)) $((length >> 24 & 255)))"
  head -c $((24 + tail)) /dev/zero
}
header 4294967295 100 > claims4g.bin
/usr/bin/python3 - "$samples/da-config.json" <<'EOF'
import json, sys
open("deep.json", "w").write("[" * 100000 + "]" * 100000)
open("deep-object.json", "w").write('{"a":' * 100000 + "1" + "}" * 100000)
# A whole 16 KiB events buffer as one hex member: 32,768 hex digits.
open("big-hex.json", "w").write(json.dumps({"kind": "events", "hex": "00" * 16384}))
open("long-doc.json", "w").write(json.dumps({"kind": "events", "warnings": ["x" * 300]}))
# A disk array configuration document without its kind, packed as events: the schema names the
# first member events lack, where the encoder would have said its payload length contradicts.
doc = json.load(open(sys.argv[1]))
doc.pop("kind")
doc.pop("hex", None)
open("nokind-da-config.json", "w").write(json.dumps(doc))
open("bad-utf8.json", "wb").write(b'{"kind": "events", "file": "\xff"}')
EOF
# A disk array settings buffer whose payload ends one byte before its last record does, and one
# whose payload runs one byte past it: records 64..175 and 176..295, a payload of 232 bytes.
/usr/bin/python3 - "$samples/da-settings.json" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
doc.pop("hex", None)
doc.pop("buffer_size", None)
for name, payload in (("overshoot", 231), ("gap", 233)):
    doc["payload_length"] = payload
    open("settings-%s.json" % name, "w").write(json.dumps(doc))
PY
printf '{"kind": "events"}\0' > nul.json
printf '{"kind": "events"}\r\n' > crlf.json
cp "$samples/events.bin" "$(printf 'ev\xff.bin')"
mkdir names && cp "$samples/events.bin" names/'q"u\o.bin' && cp "$samples/events.bin" "names/$(printf 'n\xfe.bin')"
mkdir -p hexes && xxd "$samples/events.bin" > hexes/events.txt
# A dump line, then a line of bytes that are not UTF-8, which the message quotes.
printf '00000000  41 42 43 44\n\377\376\200 garbage \303\050 here\n' > junk.bin
# A bundle holding what is no capture: a FIFO, a link to nothing, a loop of links.
mkdir odd && cp "$samples/events.bin" odd/a.bin && mkfifo odd/pipe &&
  ln -s nowhere odd/dangling && ln -s loop2 odd/loop1 && ln -s loop1 odd/loop2
# A bundle whose links lead back to a folder it lies in: followed, its capture would come out
# once per level, down to the system's limit of links in a path.
mkdir -p loops/sub && cp "$samples/events.bin" loops/a.bin && ln -s . loops/here && ln -s .. loops/sub/up
# Two bundles, a capture on one side only.
mkdir -p old new && cp "$samples/events.bin" old/a.bin && cp "$samples/events.bin" new/a.bin &&
  cp "$samples/events.bin" old/gone.bin
printf 'events\t\ta.bin\nevents\t\tgone.bin\n' | tee old/MANIFEST > new/MANIFEST
mkfifo fifo
mkdir adir empty-folder && cp "$samples/events.bin" adir/a.bin
printf '00000000  00 01\0zz 03\n' > nul-in-line.txt
# A temporary a killed run left (its process number is past any the system gives) and one of
# the running shell, which is alive and must be kept.
touch .stale.bin.999999999.AbCdEf ".stale.bin.$$.AbCdEf"

# ---- the cases --------------------------------------------------------------------------------
# STATUS|FRAGMENT|COMMAND: COMMAND runs in bash in the work folder; its standard output and error
# together must hold FRAGMENT. Each line is one fault that was found; the comment above a group
# names it.
while IFS='|' read -r status fragment command; do
  case $status in '' | '#'*) continue ;; esac
  cases=$((cases + 1))
  timeout 60 bash -c "$command" > out.txt 2>&1
  actual=$?
  [ "$actual" = "$status" ] || fail "$command: exit status $actual, expected $status: $(head -c 300 out.txt)"
  grep -qF -- "$fragment" out.txt || fail "$command: the output lacks '$fragment': $(head -c 300 out.txt)"
  left=$(find . -name '.*.*.??????' ! -name '.stale.bin.*' | head -3)
  [ -z "$left" ] || fail "$command: left $left behind"
done <<'CASES'
# decod-pack: the stack, the float cast, memory without bound.
1|deep.json: not JSON: lists and objects nest more than 256 deep|"$pack" --kind events deep.json
1|not JSON: lists and objects nest more than 256 deep|"$pack" --kind events deep-object.json
0|bytes=16384|"$pack" --kind events big-hex.json | wc -c | sed 's/^/bytes=/'
0|00004000|"$pack" --kind events --hex big-hex.json | tail -2
1|format_version: 1e+92 is not a layout this build reads (it reads 1)|echo '{"format_version": 1e92}' | "$pack" --kind events
1|format_version: 2 is not a layout this build reads (it reads 1)|echo '{"format_version": 2}' | "$pack" --kind events
0|packed|echo '{"format_version": 1.0}' | "$pack" --kind events > /dev/null && echo packed
1|/dev/zero: the document is larger than 67108864 bytes (--max-input sets the limit)|"$pack" --kind events /dev/zero
1|the document is larger than 100 bytes|"$pack" --kind events --max-input 100 long-doc.json
0|packed|"$pack" --kind events --max-input 1KiB long-doc.json > /dev/null && echo packed
2|--max-input 'lots': not a size|"$pack" --kind events --max-input lots long-doc.json
2|--max-input '8GiB': the limit is 64 bytes to 4GiB|"$pack" --kind events --max-input 8GiB long-doc.json
1|buffer_size: places bytes beyond the largest buffer (67108864 bytes)|echo '{"buffer_size": 4294967295}' | "$pack" --kind events
1|buffer_size: places bytes beyond the largest buffer (67108864 bytes)|echo '{"buffer_size": 4294967295}' | "$pack" --kind events --hex
1|payload_length: places bytes beyond the largest buffer (4294967295 bytes)|echo '{"payload_length": 4294967295}' | "$pack" --kind events --keep-inconsistent --max-input 4GiB
# decod-pack: strict documents, the fault named before the encoder's contradictions.
1|nokind-da-config.json: array_count: is not a member of this kind's document|"$pack" --kind events nokind-da-config.json
1|the key "kind" is given twice in one object|echo '{"kind": "events", "kind": "spares"}' | "$pack" --kind events
1|the key "a" is given twice in one object|echo '{"events": [{"a": 1, "a": 1}]}' | "$pack" --kind events
1|nul.json: not JSON: a NUL byte at byte 18|"$pack" --kind events nul.json
0|packed|"$pack" --kind events crlf.json > /dev/null && echo packed
1|bad-utf8.json: not JSON: [json.exception.parse_error.101]|"$pack" --kind events bad-utf8.json
1|no\xffne.json: cannot open: No such file or directory|"$pack" --kind events "$(printf 'no\xffne.json')"
1|adir: cannot read: Is a directory|"$pack" --kind events adir
1|deep.json: not JSON, and no t.bin|"$pack" --kind events --out t.bin deep.json; s=$?; test ! -e t.bin && echo "deep.json: not JSON, and no t.bin"; exit $s
# decod-pack: failed writes exit 4 with the reason.
4|decod-pack: cannot write the output: No space left on device|"$pack" --kind events big-hex.json > /dev/full
4|decod-pack: /dev/full: cannot write: No space left on device|"$pack" --kind events --out /dev/full big-hex.json
4|cannot create a temporary file beside it: No such file or directory|"$pack" --kind events --out missing/x.bin big-hex.json
1|x.bin: exists (--force replaces it)|: > x.bin && "$pack" --kind events --out x.bin big-hex.json
# --out at a device, a FIFO, "-": written in place, never renamed over.
0|device kept|"$pack" --kind events --out /dev/null --force big-hex.json && test -c /dev/null && echo device kept
0|fifo kept 16384|{ wc -c < fifo > fifo.count & } ; "$pack" --kind events --out fifo --force big-hex.json; wait; test -p fifo && echo "fifo kept $(cat fifo.count)"
0|no file named -|"$pack" --kind events --out - long-doc.json | cmp - <("$pack" --kind events long-doc.json) && test ! -e - && echo no file named -
0|no file named -|"$dump" --kind events --jsonl --out - names > /dev/null && test ! -e - && echo no file named -
# --html reads each capture twice (its findings first, then its section): a capture from a pipe
# or a FIFO is read once, and still drawn.
0|<h3 id="c0-a0">Disk array 0 |"$dump" --kind da-config --html <(cat "$samples/da-config.bin")
0|<h3 id="c0-a0">Disk array 0 |{ cat "$samples/da-config.bin" > fifo & } ; "$dump" --kind da-config --html fifo
# Temporaries: removed on SIGTERM and SIGINT, and a stale one (its process gone) by the next run.
143|a temporary while reading, terminated|exec 3<> fifo; "$pack" --kind events --out sig.bin < fifo & until ls -a | grep -q '^\.sig\.bin\.' || [ $((n += 1)) -gt 200 ]; do sleep 0.05; done; sleep 0.1; ls -a | grep -q '^\.sig\.bin\.' && echo -n "a temporary while reading, "; kill -TERM $!; wait $!; s=$?; echo terminated; exit $s
130|a temporary while reading, interrupted|set -m; exec 3<> fifo; "$pack" --kind events --out sig.bin < fifo & until ls -a | grep -q '^\.sig\.bin\.' || [ $((n += 1)) -gt 200 ]; do sleep 0.05; done; sleep 0.1; t=; ls -a | grep -q '^\.sig\.bin\.' && t="a temporary while reading, "; kill -INT $!; wait $!; s=$?; echo "${t}interrupted"; exit $s
0|stale removed, live kept|"$pack" --kind events --out stale.bin big-hex.json && test ! -e .stale.bin.999999999.AbCdEf && test -e ".stale.bin.$live.AbCdEf" && echo stale removed, live kept
# decod-dump: file names and quoted input that are not UTF-8.
0|"file":"ev\u00ff.bin"|"$dump" --kind events --jsonl "$(printf 'ev\xff.bin')" | cut -c1-40
1|"file": "no\u00ffne.bin"|"$dump" --kind events --json "$(printf 'no\xffne.bin')"
1|decod-dump: no\xffne.bin: cannot open: No such file or directory|"$dump" --kind events --json "$(printf 'no\xffne.bin')"
1|"message": "junk.bin: hex dump line 2: offset '\\xff\\xfe\\x80'|"$dump" --kind events --json --in-hex junk.bin
0|one JSON document|"$dump" --kind events --json --in-hex junk.bin 2> /dev/null | /usr/bin/python3 -c 'import json,sys; json.load(sys.stdin); print("one JSON document")'
0|2 lines|"$dump" --kind events --jsonl names | /usr/bin/python3 -c 'import json,sys; print(sum(1 for l in sys.stdin if json.loads(l)), "lines")'
0|names/n\u00fe.bin|"$dump" --kind events --jsonl names | grep -o 'names/n[^"]*' 
# JSON Lines escapes the file name: a quote and a backslash come back as they were.
0|names/q"u\o.bin|"$dump" --kind events --jsonl names | /usr/bin/python3 -c 'import json,sys; [print(json.loads(l)["file"]) for l in sys.stdin]'
# A NUL in a hex line does not cut the message short.
1|nul-in-line.txt: hex dump line 1: '01\x00zz' is not hex byte pairs|"$dump" --kind events --in-hex nul-in-line.txt
# Every failure is one line on standard error and, with --json, one error document.
1|1 error document, 1 line|"$dump" --kind events --json --in-hex nul-in-line.txt 2> err.txt | /usr/bin/python3 -c 'import json,sys; d=json.load(sys.stdin); assert "error" in d; print("1 error document,", end=" ")'; s=${PIPESTATUS[0]}; echo "$(wc -l < err.txt) line"; exit $s
# A bundle's folder that holds nothing (as one that cannot be read) is a fault of the input.
1|{"file":"empty-folder","kind":null,"result":"failed","problems":[{"severity":"failed","record":null,"text":"not decoded: the folder holds no file"}],"status":1,"error":"the folder holds no file"}|"$dump" --kind events --jsonl empty-folder
# decod-dump: failed writes exit 4 (diff too, whose 1 means "changed").
4|decod-dump: cannot write the output: No space left on device|"$dump" --kind events "$samples/events.bin" > /dev/full
4|decod-dump: cannot write the output: No space left on device|"$dump" --kind events --json "$samples/events.bin" > /dev/full
4|decod-dump: cannot write the output: No space left on device|"$dump" --kind events --jsonl names > /dev/full
4|decod-dump: /dev/full: cannot write: No space left on device|"$dump" --kind events --jsonl --out /dev/full names
4|decod-dump: cannot write the output: No space left on device|"$dump" diff --kind events old/a.bin new/a.bin > /dev/full
4|decod-dump: /dev/full: cannot write: No space left on device|"$dump" diff old new --out /dev/full
# decod-dump: bundles honour --in-binary and --in-hex.
1|runs beyond the file|"$dump" --kind events --in-binary --jsonl hexes
0|"result":"decoded"|"$dump" --kind events --in-hex --jsonl hexes
1|hold no dump line|"$dump" --kind events --in-hex --jsonl old
# decod-dump: what a bundle cannot read is reported with its reason and counted.
1|odd/pipe: skipped: a FIFO, not a file|"$dump" --kind events --summary odd
1|odd/dangling: skipped: a link to nothing|"$dump" --kind events --summary odd
1|odd/loop1: skipped: a loop of links|"$dump" --kind events --summary odd
1|failures:         4|"$dump" --kind events --summary odd
1|loops/here: skipped: a link to a folder it lies in|"$dump" --kind events --summary loops
1|loops/sub/up: skipped: a link to a folder it lies in|"$dump" --kind events --summary loops
1|decoded:          1|"$dump" --kind events --summary loops
1|failures:         2|"$dump" --kind events --summary loops
1|{"file":"odd/pipe","kind":null,"result":"failed","problems":[{"severity":"failed","record":null,"text":"not decoded: skipped: a FIFO, not a file"}],"status":1,"error":"skipped: a FIFO, not a file"}|"$dump" --kind events --jsonl odd
# decod-dump: the binary path keeps to what the header declares, within bounds.
1|claims4g.bin: payload length 4294967295 runs beyond the file: 64 + 4294967295 bytes needed, 164 read|"$dump" --kind events claims4g.bin
1|payload length 4294967295 is more than the 67108864 bytes read from a pipe or a device|"$dump" --kind events --in-binary - < claims4g.bin
1|standard input: payload length 4294967295 is more than the 67108864 bytes|cat claims4g.bin | "$dump" --kind events -
# decod-dump: a record one byte past the payload, and one byte of payload past the last record.
3|warning: a record at offset 176 ends at 295, beyond the payload end 294|"$pack" --kind da-settings --keep-inconsistent settings-overshoot.json | "$dump" --kind da-settings --strict -
3|warning: payload bytes 296..296 (1 byte) follow the last record|"$pack" --kind da-settings --keep-inconsistent settings-gap.json | "$dump" --kind da-settings --strict -
# diff: a capture on one side only is a change (exit 1), in text and in JSON.
1|only in old: old/gone.bin|"$dump" diff old new
1|"only_in_old": [|"$dump" diff --json old new
0|0 changes in 1 capture|"$dump" diff --kind events old/a.bin new/a.bin
CASES

# The memory cases, measured: each stays under 256 MiB.
if [ -n "$peak" ]; then
  while IFS='|' read -r status command; do
    case $status in '' | '#'*) continue ;; esac
    cases=$((cases + 1))
    kib=$(bash -c "\"$peak\" $command" 2>&1 > /dev/null | sed -n 's/^peak_rss_kib //p' | tail -1)
    [ -n "$kib" ] && [ "$kib" -le 262144 ] || fail "$command: peak RSS ${kib:-?} KiB, above 256 MiB"
  done <<'MEMORY'
1|"$pack" --kind events /dev/zero
1|"$pack" --kind events deep.json
1|"$pack" --kind events --hex <<< '{"buffer_size": 4294967295}'
1|"$pack" --kind events --keep-inconsistent <<< '{"payload_length": 4294967295}'
0|"$pack" --kind events --hex <<< '{"buffer_size": 67108864}'
1|"$dump" --kind events --in-binary /dev/urandom
1|"$dump" --kind events --in-binary - < claims4g.bin
MEMORY
fi

echo "$cases hostile-input cases, $failures failed"
[ "$failures" -eq 0 ]
