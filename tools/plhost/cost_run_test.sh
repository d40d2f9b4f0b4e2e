#!/usr/bin/env bash
# cost run on the installed stand-in engine: derived results cost every
# component of a demo project from its cards, with a message for the project,
# its area and each component in the report; a change to one component's
# cards changes its cost and no other; an error count beyond an int or a damaged cost
# file fails the run (exit 1), the latter leaving every cost as it was; a hung engine
# is stopped at --timeout and the run answers 0 promptly; a time-out too
# long to count is refused.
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
# refused before anything runs.
for timeout in 1e10 1e300 1e16; do
  status=0
  out=$(run cost run --project Costs --scenario BaseCase --deck "$deck" --timeout "$timeout" 2>&1) || status=$?
  case $timeout in
    1e10) [[ $status -eq 0 ]] && grep -q '^result 1$' <<<"$out" || fail "a time-out of $timeout s stopped the run" "$out" ;;
    *) [[ $status -eq 1 && $out == *"out of range"* && $out != *result* ]] || fail "a time-out of $timeout s was taken" "$out" ;;
  esac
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
echo "cost runs on the stand-in engine costed every component and stopped a hung one"
