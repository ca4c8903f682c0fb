#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Bundle runs and diffs of decod-dump against golden files:
# - the JSON Lines of every sample (read through samples/MANIFEST), the same on 1 and on 8 threads;
# - the summary of a bundle holding an undecodable capture and a file the manifest does not name,
#   which are reported and counted while the rest is decoded;
# - the diffs of the capture pairs of decod_make_pairs (text and JSON), and the diff exit statuses;
# - --out writes whole files and leaves no temporary file, and writes a device in place; the
#   progress bar never shows when standard error is no terminal.
#
# DECOD_NULL_DEVICE names the platform's null device (default /dev/null; NUL on Windows).
#
#   bundle.sh TOOL ROOT JSON_CHECK MAKE_PAIRS            compare
#   bundle.sh TOOL ROOT JSON_CHECK MAKE_PAIRS --update   rewrite the golden files (check them first!)
set -u
tool=$1 root=$2 json_check=$3 make_pairs=$4 update=${5:-}
cd "$root" || exit 1
golden=$root/tests/inspector/golden/bundle
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check() {
  local file=$1 actual=$2
  if [ "$update" = --update ]; then
    mkdir -p "$(dirname "$file")"
    printf '%s\n' "$actual" > "$file"
  elif ! diff -u "$file" <(printf '%s\n' "$actual") > "$work/diff" 2>&1; then
    fail "$file differs:"
    head -40 "$work/diff"
  fi
}

"$make_pairs" "$work/pairs" || fail "decod_make_pairs failed"

# ---- JSON Lines: one line per sample, in manifest order, whatever the thread count ------------
jsonl=$("$tool" --manifest samples/MANIFEST --jsonl -j 1) || fail "--jsonl -j 1: exit status $?"
check "$golden/samples.jsonl" "$jsonl"
threaded=$("$tool" --manifest samples/MANIFEST --jsonl -j 8) || fail "--jsonl -j 8: exit status $?"
[ "$threaded" = "$jsonl" ] || fail "--jsonl on 8 threads differs from 1 thread"
lines=0
while IFS= read -r line; do
  lines=$((lines + 1))
  printf '%s\n' "$line" | "$json_check" || fail "JSON Lines line $lines does not parse"
done <<< "$jsonl"
[ "$lines" -eq "$(grep -c $'^[a-z]' samples/MANIFEST)" ] || fail "$lines JSON lines for the manifest's samples"

# ---- reading: every way to the bytes gives the same document --------------------------------
# A capture is opened once and read with plain reads up to the size the open file gives; a pipe
# or a device has no size and is read to its end. Each route must give the document the plain
# file gives (its "file" member aside), and a folder or a missing file named as a capture must
# fail with its reason.
mkdir -p "$work/read"
# 500 events (80,000 bytes of payload, more than one 64 KiB chunk): the events sample's header
# with the payload length patched, and its five records a hundred times.
{
  head -c 36 samples/events.bin
  printf '\x80\x38\x01\x00'
  head -c 64 samples/events.bin | tail -c 24
  for _ in $(seq 100); do tail -c 800 samples/events.bin; done
} > "$work/read/events.bin"
{ cat "$work/read/events.bin"; head -c 100000 /dev/urandom; } > "$work/read/trailing.bin"
od -A x -t x1 "$work/read/events.bin" > "$work/read/events.hex"
document() { "$tool" --kind events --json "$@" | grep -v '^  "\(file\|input\)":'; }
reference=$(document "$work/read/events.bin")
case $reference in *'"event_count": 500,'*) ;; *) fail "the 500-event capture does not decode: $(printf '%s' "$reference" | head -c 300)" ;; esac
routes=("$work/read/trailing.bin" "$work/read/events.hex" "-")
# A FIFO has no size: it is read to its end (Windows programs under Wine cannot open one).
[ -n "${DECOD_NULL_DEVICE:-}" ] || { mkfifo "$work/read/fifo" && routes+=("$work/read/fifo"); }
for route in "${routes[@]}"; do
  case $route in
    -) actual=$(document - < "$work/read/events.bin") ;;
    */fifo) cat "$work/read/events.bin" > "$route" & actual=$(document "$route"); wait ;;
    *) actual=$(document "$route") ;;
  esac
  [ "$actual" = "$reference" ] || fail "the 500 events read from $route give another document"
done
mkdir "$work/read/folder.bin"
printf 'events\t\tfolder.bin\nevents\t\tmissing.bin\nevents\t\ttrailing.bin\n' > "$work/read/MANIFEST"
(cd "$work/read" && "$tool" --manifest MANIFEST --jsonl -j 2 > lines.jsonl)
[ $? -eq 1 ] || fail "a manifest naming a folder and a missing file does not exit 1"
grep -q '^{"file":"[^"]*folder.bin","kind":"events","result":"failed",.*"status":1,"error":"cannot read: Is a directory"}$' "$work/read/lines.jsonl" ||
  fail "a folder named as a capture: $(head -1 "$work/read/lines.jsonl")"
grep -q '^{"file":"[^"]*missing.bin","kind":"events","result":"failed",.*"status":1,"error":"cannot open: No such file or directory"}$' "$work/read/lines.jsonl" ||
  fail "a missing capture: $(sed -n 2p "$work/read/lines.jsonl")"
grep -q '"file":"[^"]*trailing.bin","kind":"events","result":"decoded"' "$work/read/lines.jsonl" ||
  fail "the capture after two failures is not decoded"

# ---- a bundle with bad files: reported, counted, the rest decoded ----------------------------
mkdir -p "$work/bundle/sub"
cp samples/*.bin "$work/bundle/"
mv "$work/bundle/events.bin" "$work/bundle/sub/"
head -c 40 samples/da-config.bin > "$work/bundle/short.bin"  # shorter than its header
cp "$work/pairs/drive-fails/new/da-config.bin" "$work/bundle/sub/failed.bin"  # drive 1 failed
printf 'not a capture\n' > "$work/bundle/notes.txt"
{ sed 's/^events\t$/events\t\tsub\/events.bin/' samples/MANIFEST; printf 'da-config\t\tshort.bin\nda-config\t\tsub/failed.bin\n'; } > "$work/bundle/MANIFEST"
(
  cd "$work/bundle" || exit 1
  summary=$("$tool" --manifest MANIFEST --summary -j 4 . 2> "$work/stderr")
  echo "status $?"
  printf '%s\n' "$summary"
  echo "stderr:"
  cat "$work/stderr"
) > "$work/summary.txt"
check "$golden/summary.txt" "$(cat "$work/summary.txt")"
# The same bundle as JSON Lines: every file has its line, failures included.
(cd "$work/bundle" && "$tool" --manifest MANIFEST --jsonl -j 8 . > "$work/bundle.jsonl")
[ $? -eq 1 ] || fail "a bundle with undecodable files does not exit 1"
(cd "$work/bundle" && "$tool" --manifest MANIFEST --jsonl -j 1 . > "$work/bundle1.jsonl")
cmp -s "$work/bundle.jsonl" "$work/bundle1.jsonl" || fail "the bad bundle's lines differ between 8 threads and 1"
[ "$(grep -c '"result":"decoded"' "$work/bundle.jsonl")" -eq 34 ] || fail "not all 34 good captures decoded in the bad bundle"
# The short file is a capture that fails; notes.txt, text that is no hex dump, is no capture: it
# is skipped and counted, not failed.
[ "$(grep -c '"result":"failed"' "$work/bundle.jsonl")" -eq 1 ] || fail "the short file is not the one failed line"
grep -q '"file":"short.bin".*"result":"failed"' "$work/bundle.jsonl" || fail "short.bin is not failed"
grep -q 'notes.txt' "$work/bundle.jsonl" && fail "notes.txt, no capture, has a line"
grep -qx 'skipped:          1 (not a capture)' "$work/summary.txt" || fail "notes.txt is not counted as skipped"

# ---- --guess over a folder: each capture decoded as the first kind --guess finds -------------
# The samples' captures and a file that is none; the enclosure needs --counts, which --guess
# cannot find, so no kind decodes it cleanly: it is reported and counted as a failure, and the
# file that is no capture is skipped.
mkdir -p "$work/guess/samples"
cp samples/*.bin "$work/guess/samples/"
printf 'not a capture\n' > "$work/guess/samples/notes.txt"
(
  cd "$work/guess" || exit 1
  "$tool" --guess --jsonl -j 4 samples > guess.jsonl 2> guess.stderr
  echo "jsonl status $?"
  echo "kinds guessed:"
  sed -n -e 's/^{"file":"\([^"]*\)","kind":"\([^"]*\)","result":"\([a-z]*\)".*/  \1 \2 \3/p' \
    -e 's/^{"file":"\([^"]*\)","kind":null,"result":"failed".*"error":\(.*\)}$/  \1 failed: \2/p' guess.jsonl
  echo "summary:"
  "$tool" --guess --summary -j 2 samples 2> /dev/null
  echo "summary status $?"
  echo "stderr:"
  cat guess.stderr
) > "$work/guess.txt"
check "$golden/guess.txt" "$(cat "$work/guess.txt")"
[ "$(wc -l < "$work/guess/guess.jsonl")" -eq 33 ] || fail "--guess --jsonl: not one line per capture of the folder"
# Where --guess finds the labelled kind, the line is the labelled run's line, byte for byte, but
# for the guess it reports. Named as in samples/, every capture but the enclosure (whose counts
# no guess finds) is guessed right by its name.
sed 's/,"guess":{[^}]*}//' "$work/guess/guess.jsonl" > "$work/guess/unguessed.jsonl"
same=$(grep -Fxc -f "$golden/samples.jsonl" "$work/guess/unguessed.jsonl")
right=$(grep -c '^{"file":"samples/\([a-z-]*\)\.bin","kind":"\1"' "$work/guess/guess.jsonl")
[ "$same" -eq "$right" ] && [ "$right" -eq 32 ] ||
  fail "--guess decodes $same captures as the labelled run does, of $right guessed right"
[ "$(grep -c '"guess":{"kind":"[a-z-]*","confidence":"name"}' "$work/guess/guess.jsonl")" -eq 32 ] ||
  fail "--guess does not report the name as what decided the 32 kinds"
# With the enclosure's counts, and with the folder's own MANIFEST beside the captures, the whole
# folder decodes: no failure, every kind right, the JSON sources, the script and the MANIFEST
# skipped as no captures.
cp samples/MANIFEST "$work/guess/samples/"
cp samples/*.json samples/pack.sh samples/ctrl-info.hex "$work/guess/samples/"
rm "$work/guess/samples/notes.txt"
(cd "$work/guess" && "$tool" --guess --counts 2,2,4,3,2 --summary --jsonl -j 4 samples > all.jsonl 2> all.txt) ||
  fail "--guess over the samples folder with its MANIFEST: exit status $?"
grep -qx 'skipped:          35 (not a capture)' "$work/guess/all.txt" || fail "the 33 JSON files, pack.sh and MANIFEST are not the 35 skipped"
grep -qx 'failures:         0' "$work/guess/all.txt" || fail "the samples folder has failures: $(grep -A3 failures: "$work/guess/all.txt")"
[ "$(grep -c '^{"file":"samples/\([a-z-]*\)\.\(bin\|hex\)","kind":"\1"' "$work/guess/all.jsonl")" -eq 34 ] ||
  fail "not every capture of the samples folder has its kind"
# Without --guess the MANIFEST is the folder's list of captures: its 33 are decoded, and the hex
# dump it does not list is skipped by name, not failed.
(cd "$work/guess" && "$tool" --summary samples > listed.txt 2>&1) ||
  fail "the samples folder without --kind: exit status $?"
for line in 'decoded:          33' 'failures:         0' 'skipped:          35 (not a capture)' \
  "unlisted:         1 (not in their folder's MANIFEST)" '  samples/ctrl-info.hex'; do
  grep -qxF "$line" "$work/guess/listed.txt" || fail "the samples folder without --kind: no '$line'"
done
# Without its MANIFEST, --guess (and the enclosure's counts) decodes every capture of the folder.
rm "$work/guess/samples/MANIFEST"
(cd "$work/guess" && "$tool" --guess --counts 2,2,4,3,2 --summary samples > unlisted.txt 2>&1) ||
  fail "--guess over the samples folder without its MANIFEST: exit status $?"
for line in 'decoded:          34' 'failures:         0' 'skipped:          34 (not a capture)'; do
  grep -qxF "$line" "$work/guess/unlisted.txt" || fail "the samples folder without its MANIFEST: no '$line'"
done
# One FILE with --guess and no bundle option still lists the candidate kinds.
"$tool" --guess samples/da-config.bin | grep -q '^da-config' || fail "--guess FILE no longer lists the kinds"

# Usage errors of bundle runs exit 2 before anything is decoded.
for usage in "--guess --manifest samples/MANIFEST samples" "--guess --kind ctrl-info --jsonl samples" \
  "--manifest samples/MANIFEST --stats-type 3" "--manifest $work/no-such-manifest" \
  "--kind ctrl-info --jsonl --html samples/ctrl-info.bin" "--kind ctrl-info -j 0 samples/ctrl-info.bin"; do
  # shellcheck disable=SC2086
  out=$("$tool" $usage 2>&1)
  status=$?
  [ $status -eq 2 ] || fail "'$usage': exit status $status, not 2: $out"
done
printf 'ctrl-info\t\tctrl-info.bin\nno-such-kind\t\tx.bin\n' > "$work/badkind.manifest"
out=$(cd samples && "$tool" --manifest "$work/badkind.manifest" --jsonl 2>&1)
[ $? -eq 2 ] || fail "a manifest line with an unknown kind: not exit 2"
case $out in *'line 2: unknown kind'*) ;; *) fail "the bad manifest line is not named: $out" ;; esac
case $out in *'"result"'*) fail "a bad manifest still decoded captures: $out" ;; esac
# A manifest that turns bad after the first pass checked it (a FIFO, written twice): the run
# stops at the bad line on any number of threads, the captures before it written in order, the
# line's error the one message, and --out leaves nothing behind.
if [ -z "${DECOD_NULL_DEVICE:-}" ]; then
  mkdir "$work/turns"
  for _ in $(seq 40); do
    grep $'^[a-z]' samples/MANIFEST | while IFS=$'\t' read -r kind options file; do
      printf '%s\t%s\t%s\n' "$kind" "$options" "$root/samples/${file:-$kind.bin}"
    done
  done > "$work/turns/good"
  { head -n 1000 "$work/turns/good"; printf 'no-such-kind\t\tx.bin\n'; tail -n +1001 "$work/turns/good"; } > "$work/turns/bad"
  "$tool" --manifest "$work/turns/good" --jsonl | head -n 1000 > "$work/turns/want"
  mkfifo "$work/turns/manifest"
  for j in 1 3 8; do
    for out in - "$work/turns/out.jsonl"; do
      "$tool" --manifest "$work/turns/manifest" --jsonl -j $j --out "$out" > "$work/turns/got" 2> "$work/turns/err" &
      pid=$!
      timeout 60 cat "$work/turns/good" > "$work/turns/manifest"
      # The second text is written once the first pass has closed the FIFO, so that it reaches
      # the run and not the end of the first pass.
      n=0
      while ls -l "/proc/$pid/fd" 2> /dev/null | grep -q "$work/turns/manifest" && [ $((n += 1)) -lt 1200 ]; do
        sleep 0.05
      done
      timeout 60 cat "$work/turns/bad" > "$work/turns/manifest"
      wait "$pid"
      status=$?
      [ $status -eq 2 ] || fail "a manifest turned bad, -j $j --out $out: exit status $status, not 2"
      [ "$(cat "$work/turns/err")" = "decod-dump: $work/turns/manifest line 1001: unknown kind 'no-such-kind'" ] ||
        fail "a manifest turned bad, -j $j: $(head -c 300 "$work/turns/err")"
      if [ "$out" = - ]; then
        cmp -s "$work/turns/got" "$work/turns/want" || fail "a manifest turned bad, -j $j: not the 1,000 captures before the bad line"
      else
        [ -z "$(ls -A "$work/turns" | grep 'out\.jsonl')" ] || fail "a manifest turned bad, -j $j: --out left a file"
      fi
    done
  done
fi

# ---- --out: written whole through a temporary file -------------------------------------------
"$tool" --manifest samples/MANIFEST --jsonl --out "$work/out.jsonl" || fail "--out: exit status $?"
[ "$(cat "$work/out.jsonl")" = "$jsonl" ] || fail "--out wrote other bytes than standard output"
[ -z "$(find "$work" -maxdepth 1 -name '.out.jsonl.*')" ] || fail "--out left a temporary file"
[ "$(stat -c %a "$work/out.jsonl")" = "$(umask -S >/dev/null; printf '%o' $((0666 & ~$(umask))))" ] ||
  fail "--out file mode $(stat -c %a "$work/out.jsonl") is not the one umask gives"
null=${DECOD_NULL_DEVICE:-/dev/null}
"$tool" --manifest samples/MANIFEST --jsonl --out "$null" || fail "--out $null: exit status $?"
[ -c /dev/null ] || fail "--out $null replaced the device"
printf 'old contents\n' > "$work/kept.html"
"$tool" --kind da-config --html --out "$work/missing/dir/x.html" samples/da-config.bin 2> /dev/null
[ $? -eq 4 ] || fail "--out into a missing folder does not exit 4 (the output cannot be written)"
"$tool" --kind da-config --html --out "$work/kept.html" samples/da-config.bin || fail "--html --out: exit status $?"
grep -q '</html>' "$work/kept.html" || fail "--html --out did not replace the file with a whole page"
# The page is made in two passes, which read each file twice: a capture from standard input is
# read once, and its section is the one a file of the same bytes gets (pipes and FIFOs:
# hostile_input.sh).
"$tool" --kind da-config --html - < samples/da-config.bin > "$work/stdin.html" || fail "--html -: exit status $?"
cmp -s <("$tool" --kind da-config --html samples/da-config.bin | sed 's|samples/da-config.bin|-|g') "$work/stdin.html" ||
  fail "--html: a capture from standard input is not shown as the same bytes from a file"

# ---- the progress bar: never when standard error is no terminal (progress_terminal.sh: on one)
"$tool" --manifest samples/MANIFEST --jsonl --out "$work/p.jsonl" 2> "$work/p.err" || fail "exit status $?"
[ ! -s "$work/p.err" ] || fail "progress or other output on a standard error that is no terminal: $(head -c 200 "$work/p.err")"

# ---- diffs of the capture pairs ----------------------------------------------------------------
cd "$work/pairs" || exit 1
for story in drive-fails rebuild-finishes spare-taken event-added; do
  text=$("$tool" diff "$story/old" "$story/new")
  status=$?
  [ $status -eq 1 ] || fail "$story: diff exit status $status, not 1"
  check "$golden/diff-$story.txt" "$text"
  json=$("$tool" diff --json "$story/old" "$story/new")
  printf '%s\n' "$json" | "$json_check" || fail "$story: diff --json does not parse"
  check "$golden/diff-$story.json" "$json"
  "$tool" --diff --html "$story/old" "$story/new" --out "$work/$story.html"
  [ $? -eq 1 ] || fail "$story: --diff --html exit status is not 1"
  grep -q 'class="changed"\|class="added"\|class="removed"' "$work/$story.html" || fail "$story: the HTML diff shows no change"
done
# Two files of one kind, and the statuses: same 0, usage 2, undecodable 3.
"$tool" diff --kind da-config drive-fails/old/da-config.bin drive-fails/new/da-config.bin > "$work/two.txt"
[ $? -eq 1 ] || fail "two files that differ: exit status not 1"
grep -q '^~ disk_arrays\[0\].drives\[id=1\].member_state_text: online -> failed$' "$work/two.txt" || fail "two files: the failed drive is not shown"
"$tool" diff --kind da-config drive-fails/old/da-config.bin rebuild-finishes/new/da-config.bin > "$work/same.txt"
[ $? -eq 0 ] || fail "two captures with the same contents: exit status not 0: $(cat "$work/same.txt")"
"$tool" diff drive-fails/old drive-fails/old > /dev/null || fail "a bundle against itself: exit status $?"
for usage in "diff" "diff drive-fails/old" "diff drive-fails/old/da-config.bin drive-fails/new/da-config.bin" \
  "diff drive-fails/old drive-fails/new/da-config.bin" "diff --kind nope a b"; do
  # shellcheck disable=SC2086
  "$tool" $usage > /dev/null 2>&1
  status=$?
  [ $status -eq 2 ] || fail "'$usage': exit status $status, not 2"
done
"$tool" diff --kind events event-added/old/events.bin drive-fails/new/da-config.bin > /dev/null 2> "$work/err"
[ $? -eq 3 ] || fail "an undecodable capture: exit status not 3"
grep -q 'da-config.bin' "$work/err" || fail "the undecodable capture is not named"
# Two folders without a MANIFEST: the captures are matched by their path and their kinds guessed;
# a note that is no capture on both sides is left out.
mkdir -p "$work/bare"
cp -r drive-fails/old drive-fails/new "$work/bare/"
cp spare-taken/old/spares.bin "$work/bare/old/"
cp spare-taken/old/spares.bin "$work/bare/new/"
rm "$work/bare/old/MANIFEST" "$work/bare/new/MANIFEST"
echo 'taken on the day the drive failed' | tee "$work/bare/old/README.txt" > "$work/bare/new/README.txt"
(cd "$work/bare" && "$tool" diff old new > bare.txt 2> bare.err)
[ $? -eq 1 ] || fail "two folders without a MANIFEST: diff exit status not 1"
grep -qx '5 changes in 2 captures' "$work/bare/bare.txt" || fail "two folders without a MANIFEST: $(tail -1 "$work/bare/bare.txt")"
grep -qx '~ disk_arrays\[0\].drives\[id=1\].member_state_text: online -> failed' "$work/bare/bare.txt" ||
  fail "two folders without a MANIFEST: the failed drive is not shown"
grep -q 'kind was guessed' "$work/bare/bare.err" || fail "two folders without a MANIFEST: the guess is not said"
grep -q 'README' "$work/bare/bare.txt" "$work/bare/bare.err" && fail "the README of both folders was compared"

if [ "$failures" -ne 0 ]; then
  echo "$failures bundle checks failed"
  exit 1
fi
echo "bundle, summary, progress and diff checks passed"
