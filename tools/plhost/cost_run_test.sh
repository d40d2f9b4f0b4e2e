#!/usr/bin/env bash
# cost run on the installed stand-in engine: derived results cost every
# component of a demo project from its cards, with a message for the project,
# its area and each component in the report, whichever line ends its deck
# has; a deck that is no text is refused; a change to one component's cards
# changes its cost and no other; an error count beyond an int, a damaged cost file or a number of the engine's
# files that is no finite number fails the run (exit 1), leaving every cost
# as it was; a hung engine is stopped at --timeout and the run answers 0
# promptly, and goes with a host killed while it runs; a time-out too long to
# count is refused.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
run project create-demo --project Costs --components 3 >/dev/null
deck=$home/deck.txt
printf '%s\n' "PROJECT COSTS DEMO DECK" "AREA 1" "DCP CENTRIF P-1" "DCP CENTRIF P-2" "DCP CENTRIF P-3" >"$deck"

out=$(run cost run --project Costs --scenario BaseCase --deck "$deck")
grep -q '^result 1$' <<<"$out" || { printf 'the derived run did not succeed:\n%s\n' "$out" >&2; exit 1; }
grep -q '^counts 0 0 0$' <<<"$out" || { printf 'unexpected counts:\n%s\n' "$out" >&2; exit 1; }
costed=$(grep -c '^component ".*": DIRECT COSTS "[0-9][0-9]* .*"$' <<<"$out" || true)
[[ $costed -eq 3 ]] || { printf 'costed %s components, not 3:\n%s\n' "$costed" "$out" >&2; exit 1; }
# A component's direct cost: 1500 per reference number and the sum of its cards' bytes, modulo 1000.
direct_cost() {  # direct_cost <reference number> <cards>
  local sum=0 byte
  for byte in $(printf '%s' "$2" | od -An -tu1); do sum=$((sum + byte)); done
  echo $(( 1500 * $1 + sum % 1000 ))
}
costs_of() { grep -o 'P-[0-9]": DIRECT COSTS "[0-9]*' <<<"$1"; }
p2=$(direct_cost 2 "DCP CENTRIF P-2")
grep -q "P-2\": DIRECT COSTS \"$p2 " <<<"$out" || { printf 'P-2 lacks its derived cost %s:\n%s\n' "$p2" "$out" >&2; exit 1; }
before=$(costs_of "$out")
# The deck's lines ended by carriage returns and line feeds, by carriage
# returns alone, by both kinds mixed or without a last line end are the same
# cards, which cost the same.
for ending in crlf cr mixed unended; do
  case $ending in
    crlf) sed 's/$/\r/' "$deck" ;;
    cr) tr '\n' '\r' <"$deck" ;;
    mixed) printf '%s\r\n%s\r%s\n%s\r\n%s' "PROJECT COSTS DEMO DECK" "AREA 1" "DCP CENTRIF P-1" "DCP CENTRIF P-2" "DCP CENTRIF P-3" ;;
    unended) head -c -1 "$deck" ;;
  esac >"$home/deck-$ending.txt"
  out=$(run cost run --project Costs --scenario BaseCase --deck "$home/deck-$ending.txt")
  [[ $(costs_of "$out") == "$before" ]] || fail "a deck with $ending line ends costs differently:" "$before" "$out"
done
# A deck that is no text is refused with its line and column before the
# engine runs: a NUL would end its card in the card file, a byte-order mark
# would stand before a card, a tab or another byte that is no card text
# would move the fields after it.
for damage in nul bom later-bom del tab a0; do
  case $damage in
    nul) sed 's/^DCP CENTRIF P-2$/DCP CEN\x00TRIF P-2/' "$deck"; where='line 4: byte 0x00 at column 8' ;;
    bom) printf '\xEF\xBB\xBF'; cat "$deck"; where='line 1: the bytes 0xEF 0xBB 0xBF at column 1' ;;
    later-bom) sed 's/^DCP CENTRIF P-2$/\xEF\xBB\xBFDCP CENTRIF P-2/' "$deck"
      where='line 4: the bytes 0xEF 0xBB 0xBF at column 1' ;;
    del) sed 's/^DCP CENTRIF P-2$/DCP CEN\x7FTRIF P-2/' "$deck"; where='line 4: byte 0x7F at column 8' ;;
    tab) sed 's/^DCP CENTRIF P-2$/DCP\tCENTRIF P-2/' "$deck"; where='line 4: byte 0x09 at column 4' ;;
    a0) sed 's/^DCP CENTRIF P-2$/DCP\xA0CENTRIF P-2/' "$deck"; where='line 4: byte 0xA0 at column 4' ;;
  esac >"$home/deck-$damage.txt"
  status=0
  out=$(run cost run --project Costs --scenario BaseCase --deck "$home/deck-$damage.txt" 2>&1) || status=$?
  [[ $status -eq 1 && $out == *"deck-$damage.txt is refused: $where"* && $out != *"result "* ]] ||
    fail "a deck with a $damage was costed (exit $status):" "$out"
done
sed -i 's/^DCP CENTRIF P-2$/DCP CENTRIF 2 P-2/' "$deck"
out=$(run cost run --project Costs --scenario BaseCase --deck "$deck")
p2=$(direct_cost 2 "DCP CENTRIF 2 P-2")
grep -q "P-2\": DIRECT COSTS \"$p2 " <<<"$out" || { printf 'a changed card left P-2 without %s:\n%s\n' "$p2" "$out" >&2; exit 1; }
after=$(costs_of "$out")
[[ $(grep -v 'P-2' <<<"$before") == $(grep -v 'P-2' <<<"$after") && $before != "$after" ]] ||
  fail "a change to P-2's card changed other costs, or none:" "$before" "$after"
report=$home/cache/projects/Costs/BaseCase/HOSTRUN.MG1
for heading in 'Project Level Messages' 'Area Name: Area1' 'Component Item Description: P-3'; do
  grep -qF "$heading" "$report" || { printf 'the message report lacks "%s":\n' "$heading" >&2; cat "$report" >&2; exit 1; }
done
grep -q $'^PLCOST.EXE\t' "$home/working/calls.log" || { echo "the engine's call was not logged" >&2; exit 1; }

# A long time-out is kept whole, one no count of milliseconds holds is
# refused before anything runs, named as the number reads (not in hundreds
# of digits).
for timeout in 1e10 1e300 1e16 1.7976931348623157e308; do
  status=0
  out=$(run cost run --project Costs --scenario BaseCase --deck "$deck" --timeout "$timeout" 2>&1) || status=$?
  case $timeout in
    1e10) [[ $status -eq 0 ]] && grep -q '^result 1$' <<<"$out" || fail "a time-out of $timeout s stopped the run" "$out" ;;
    *) [[ $status -eq 1 && $out == *"out of range"* && $out != *result* ]] || fail "a time-out of $timeout s was taken" "$out" ;;
  esac
  shown=${timeout/e/e+}
  [[ $timeout == 1e10 || $out == *"the time-out of $shown s is out of range"* ]] ||
    fail "a time-out of $timeout s was not named as $shown" "$out"
done

for mode in bad-counts damaged-costs; do
  printf 'fixture=\nmode=%s\n' "$mode" >"$home/working/standin.ini"
  status=0
  out=$(run cost run --project Costs --scenario BaseCase --deck "$deck" 2>&1) || status=$?
  grep -q '^result 0$' <<<"$out" || { printf 'a run in mode %s did not answer 0:\n%s\n' "$mode" "$out" >&2; exit 1; }
  [[ $status -eq 1 ]] || fail "a failed run in mode $mode exited $status" "$out"
  grep -q "P-2\": DIRECT COSTS \"$p2 " <<<"$out" || { printf 'mode %s lost the costs:\n%s\n' "$mode" "$out" >&2; exit 1; }
done
grep -q 'eqp_cost.tmp' <<<"$out" || { printf 'the damaged cost file was not named:\n%s\n' "$out" >&2; exit 1; }

# A number of the engine's files that is no finite number, or no number, fails
# the run naming the file and the value: never a cost "inf", never 0 errors.
for file in counts costs weights; do
  case $file in counts) named=HOSTRUN.err ;; costs) named=eqp_cost.tmp ;; weights) named=eqp_wt.tmp ;; esac
  for value in inf nan abc 1e999 '12 USD'; do
    printf 'fixture=\nmode=bad-number\nfile=%s\nvalue=%s\n' "$file" "$value" >"$home/working/standin.ini"
    status=0
    out=$(run cost run --project Costs --scenario BaseCase --deck "$deck" 2>&1) || status=$?
    [[ $status -eq 1 ]] && grep -q '^result 0$' <<<"$out" || fail "$value in the $file file was taken (exit $status)" "$out"
    [[ $out == *"$named"*"\"$value\""* ]] || fail "$value in the $file file was not named with its file" "$out"
    grep -q "P-2\": DIRECT COSTS \"$p2 " <<<"$out" || fail "$value in the $file file changed the costs" "$out"
  done
done

printf 'fixture=\nmode=hang\n' >"$home/working/standin.ini"
start=$(date +%s)
status=0
out=$(run cost run --project Costs --scenario BaseCase --deck "$deck" --timeout 2) || status=$?
elapsed=$(( $(date +%s) - start ))
grep -q '^result 0$' <<<"$out" || { printf 'a hung run did not answer 0:\n%s\n' "$out" >&2; exit 1; }
[[ $status -eq 1 ]] || fail "a stopped run exited $status" "$out"
(( elapsed < 30 )) || { echo "a hung run took ${elapsed}s to stop" >&2; exit 1; }
if pgrep -f "$home/working/PLCOST.EXE" >/dev/null; then
  echo "the hung engine is still running" >&2
  exit 1
fi

# A host killed while the engine hangs takes the engine along, whether the
# engine runs in the host's process group or, with a time-out, in a group of
# its own. The waits poll with bash's own reads of a pipe no one writes.
mkfifo "$home/pause"
exec {pause}<>"$home/pause"
engines() { pgrep -f "^$home/working/PLCOST.EXE" || true; }
for timeout in none 600; do
  rm -f "$home/working/calls.log"
  options=()
  [[ $timeout == none ]] || options=(--timeout "$timeout")
  (exec "$plhost" --home "$home" cost run --project Costs --scenario BaseCase --deck "$deck" "${options[@]}") \
    >/dev/null 2>&1 &
  host=$!
  log=""
  for ((i = 0; i < 3000; i++)); do  # a minute at most
    IFS= read -r -d '' log 2>/dev/null <"$home/working/calls.log" || true
    [[ $log == PLCOST.EXE* ]] && break
    kill -0 "$host" 2>/dev/null || fail "the host ended before its engine started (time-out $timeout)"
    read -rt 0.02 -u "$pause" || true
  done
  [[ -n $(engines) ]] || fail "the hung engine is not running (time-out $timeout)" "$log"
  kill -KILL "$host"
  wait "$host" 2>/dev/null || true
  for ((i = 0; i < 500; i++)); do  # ten seconds at most
    [[ -z $(engines) ]] && break
    read -rt 0.02 -u "$pause" || true
  done
  left=$(engines)
  if [[ -n $left ]]; then
    kill -KILL $left
    fail "the engine outlived its killed host (time-out $timeout)"
  fi
done
echo "cost runs on the stand-in engine costed every component and stopped a hung one"
