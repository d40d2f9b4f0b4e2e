#!/usr/bin/env bash
# The flat files of the sample scenario shown through their configuration
# objects: version, remarks, units card and each entry with its card.
# Committing a file writes it back; a second commit changes nothing. A file
# name no flat-file class uses, a commit of a scenario not checked out and a
# file that is no flat file are refused.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
flat() { run config flat-file --project P1 --scenario BaseCase "$@"; }

run install >/dev/null
cached=$home/cache/projects/P1/BaseCase

specs=$(flat --file pipespec.dat)
expect 'flat file "pipespec.dat" (22011)' "$specs"
expect 'version: 4299' "$specs"
expect '# Custom piping specifications of the sample plant' "$specs"
expect 'entries: 10' "$specs"
expect 'units: LM1 I-P' "$specs"
expect 'Item 1: | A1A     A106B      150       285       100    .063 Carbon steel utility' "$specs"

currency=$(flat --file CURRENCY.DAT)
expect 'flat file "CURRENCY.DAT" (22010)' "$currency"
expect 'entries: 8' "$currency"

refused "a file of no flat-file class" flat --file NOTHING.DAT
refused "a scenario not checked out" flat --file PIPESPEC.DAT --commit

run scenario checkout --project P1 --scenario BaseCase >/dev/null 2>&1
for file in PIPESPEC.DAT CURRENCY.DAT; do
  expect committed "$(flat --file "$file" --commit)"
  cp "$cached/$file" "$home/first"
  expect committed "$(flat --file "$file" --commit)"
  if ! cmp -s "$home/first" "$cached/$file"; then
    echo "the second commit of $file changed it:" >&2
    diff "$home/first" "$cached/$file" >&2 || true
    exit 1
  fi
done
# A binary pipe-specification file is refused with its line and left as it was
# (no line end in it, a carriage return being one too, so the line is the first).
head -c 8192 /dev/urandom | tr '\n\r' '\0\0' >"$cached/PIPESPEC.DAT"
cp "$cached/PIPESPEC.DAT" "$home/binary"
for commit in "" --commit; do
  status=0
  flat --file PIPESPEC.DAT $commit >"$home/out" 2>&1 || status=$?
  [[ $status -eq 1 ]] || fail "a binary PIPESPEC.DAT was taken ($commit, exit $status):"$'\n'"$(cat "$home/out")"
  grep -q 'PIPESPEC.DAT, line 1: byte 0x' "$home/out" || fail "the refusal names no line: $(cat "$home/out")"
  grep -q 'error: "PIPESPEC.DAT" is no flat file: line 1: byte 0x' "$home/out" ||
    fail "the error gives no reason: $(cat "$home/out")"
  cmp -s "$home/binary" "$cached/PIPESPEC.DAT" || fail "the binary PIPESPEC.DAT was written over ($commit)"
done
# A currency rate beyond a double is refused with its line, and the file left as it was.
sed -i 's/^\(CUR USD JPY *\)147\.5 /\11e999 /' "$cached/CURRENCY.DAT"
grep -q 'JPY *1e999 ' "$cached/CURRENCY.DAT" || fail "the test could not place the rate 1e999"
cp "$cached/CURRENCY.DAT" "$home/huge"
status=0
flat --file CURRENCY.DAT --commit >"$home/out" 2>&1 || status=$?
[[ $status -eq 1 ]] || fail "a rate of 1e999 was taken (exit $status):"$'\n'"$(cat "$home/out")"
grep -q 'CURRENCY.DAT, line [0-9]*: GpUsrCurrencyConversionRate "1e999" is a number out of range' "$home/out" ||
  fail "the refusal names no line: $(cat "$home/out")"
cmp -s "$home/huge" "$cached/CURRENCY.DAT" || fail "the refused CURRENCY.DAT was written over"
# A file whose lines end in carriage returns alone reads as the same lines
# and is written back whole; the text of another kind of file is refused.
cp "$home/first" "$cached/CURRENCY.DAT"
tr '\n' '\r' <"$home/first" >"$cached/PIPESPEC.DAT"
expect 'entries: 8' "$(flat --file CURRENCY.DAT)"
status=0
flat --file PIPESPEC.DAT --commit >"$home/out" 2>&1 || status=$?
[[ $status -eq 1 ]] || fail "the currency text was taken as PIPESPEC.DAT (exit $status):" "$(cat "$home/out")"
grep -q '"PIPESPEC.DAT" is no flat file: line 2 is no line of this kind' "$home/out" ||
  fail "the error gives no reason: $(cat "$home/out")"
cmp -s "$cached/PIPESPEC.DAT" <(tr '\n' '\r' <"$home/first") || fail "the currency text was written over as PIPESPEC.DAT"
tr '\n' '\r' <"$home/first" >"$cached/CURRENCY.DAT"
expect 'entries: 8' "$(flat --file CURRENCY.DAT --commit)"
cmp -s "$home/first" "$cached/CURRENCY.DAT" || fail "CURRENCY.DAT with carriage returns came back otherwise"
# The steel file's text as PIPESPEC.DAT is refused at the first text its
# writer would move, and left as it was.
steel=$(dirname "$0")/../installation/data/reference/steel/ip/STLMAT.DAT
cp "$steel" "$cached/PIPESPEC.DAT"
status=0
flat --file PIPESPEC.DAT --commit >"$home/out" 2>&1 || status=$?
[[ $status -eq 1 ]] || fail "the steel text was taken as PIPESPEC.DAT (exit $status):" "$(cat "$home/out")"
grep -q '"PIPESPEC.DAT" is no flat file: line 5: column 59: GpCustomPipeSpecDescription "1.1 .*" begins after' \
  "$home/out" || fail "the error gives no reason: $(cat "$home/out")"
cmp -s "$steel" "$cached/PIPESPEC.DAT" || fail "the steel text was written over as PIPESPEC.DAT"
# A specification line with a blank before its bar is one the load passes
# over: show names it, and the commit, which would lose it, is refused and
# leaves the file as it was.
sed 's/^| A1B /  | A1B /' "$(dirname "$0")/../installation/data/reference/pid/ip/PIPESPEC.DAT" >"$cached/PIPESPEC.DAT"
grep -q '^ *| A1B ' "$cached/PIPESPEC.DAT" || fail "the test could not place the blank before A1B"
cp "$cached/PIPESPEC.DAT" "$home/blank"
shown=$(flat --file PIPESPEC.DAT 2>&1)
expect 'PIPESPEC.DAT, line 8 begins with a blank, which begins no line of this kind of file' "$shown"
status=0
flat --file PIPESPEC.DAT --commit >"$home/out" 2>&1 || status=$?
[[ $status -eq 1 ]] || fail "a commit dropped the line before A1B (exit $status):"$'\n'"$(cat "$home/out")"
grep -q 'line 8 begins with a blank.*The file is not written' "$home/out" ||
  fail "the refusal names no line: $(cat "$home/out")"
cmp -s "$home/blank" "$cached/PIPESPEC.DAT" || fail "PIPESPEC.DAT with a blank before A1B was written over"
# An indexing file's second code-of-accounts or calibration line, or one
# without its marker, would not be written back: the commit is refused and
# the file left as it was.
index=$(dirname "$0")/../installation/data/reference/index/INDEXING.DAT
for head in 'COA FILE:OTHER.COA' 'CALIBRATION LEVEL:2' 'CO OTHER.COA'; do
  case $head in
    CO\ *) why='line 1 is a code-of-accounts line "CO" without its marker' ;;
    COA*) why='line 9 repeats the code-of-accounts line "CO" of line 1' ;;
    *) why='line 9 repeats the calibration line "CA" of line 2' ;;
  esac
  if [[ $head == "CO "* ]]; then
    { echo "$head"; tail -n +2 "$index"; } >"$cached/INDEXING.DAT"
  else
    { cat "$index"; echo "$head"; } >"$cached/INDEXING.DAT"
  fi
  cp "$cached/INDEXING.DAT" "$home/index"
  status=0
  flat --file INDEXING.DAT --commit >"$home/out" 2>&1 || status=$?
  [[ $status -eq 1 ]] || fail "a commit dropped \"$head\" (exit $status):"$'\n'"$(cat "$home/out")"
  grep -qF "$why" "$home/out" || fail "the refusal names no line: $(cat "$home/out")"
  cmp -s "$home/index" "$cached/INDEXING.DAT" || fail "INDEXING.DAT with \"$head\" was written over"
done
# An indexing file's comment lines are kept through a commit, wherever they
# stand (first, among the cards, last, alone), in their order, and a second
# commit changes nothing. Each row: the sed script that places them.
comment_rows=('1i # Indices of the sample plant' '4a # steel and civil, revised' '$a #VERSION_NUM4299\n# end'
  '1,$c # no index yet')
others() { { grep -v '^#' || true; } | sort; }  # the lines that are no comments, in order of text
for placed in "${comment_rows[@]}"; do
  sed "$placed" "$index" >"$cached/INDEXING.DAT"
  grep '^#' "$cached/INDEXING.DAT" >"$home/comments" || fail "the test could not place a comment ($placed)"
  expect committed "$(flat --file INDEXING.DAT --commit 2>&1)"
  grep '^#' "$cached/INDEXING.DAT" | cmp -s - "$home/comments" ||
    fail "the commit did not keep the comments ($placed):" "$(cat "$cached/INDEXING.DAT")"
  others <"$cached/INDEXING.DAT" | cmp -s - <(sed "$placed" "$index" | others) ||
    fail "the commit changed the other lines ($placed):" "$(cat "$cached/INDEXING.DAT")"
  cp "$cached/INDEXING.DAT" "$home/first"
  expect committed "$(flat --file INDEXING.DAT --commit 2>&1)"
  cmp -s "$home/first" "$cached/INDEXING.DAT" || fail "a second commit changed INDEXING.DAT ($placed)"
done
cp "$index" "$cached/INDEXING.DAT"
flat --file INDEXING.DAT --commit >"$home/out" 2>&1 || fail "the shipped INDEXING.DAT was refused: $(cat "$home/out")"
echo "config flat-file done"
