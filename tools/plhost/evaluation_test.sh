#!/usr/bin/env bash
# cost evaluate, cost scan and cost schedule in a fresh home: the sample
# project the installation lays out is costed as it stands, from its cards,
# and an area without its cards or its numbers is named with what it lacks; a demo
# project is evaluated whole by the stand-in engine, its results read back
# and the scenario archived; then scanned and scheduled; an evaluation or a
# scan the engine fails exits 1.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null

out=$(run cost evaluate --project P1 --scenario BaseCase 2>&1)
grep -q '^project Total Direct Cost "[1-9][0-9]*" USD$' <<<"$out" || fail "the sample project was not costed" "$out"
grep -q '^component "DCP CENTRIF   P-101": DIRECT COSTS "[1-9][0-9]* USD"$' <<<"$out" ||
  fail "the sample's P-101 was not costed" "$out"
# The engine costs the cards it is given. P-101 costed alone costs what the
# engine makes of its exported plain deck, which is more than the 1500 a
# reference number that a run reading no card gives; a bulk added to its
# cards changes its cost, alone and in the whole project.
item="DCP CENTRIF   P-101"
direct_cost() {  # direct_cost <output>: the item's direct cost, or fail
  local cost
  cost=$(sed -n "s/^\(item\|component\) \"$item\": DIRECT COSTS \"\([0-9]*\) USD\"$/\2/p" <<<"$1")
  [[ -n $cost ]] || fail "no direct cost of $item" "$1"
  echo "$cost"
}
whole=$(direct_cost "$out")
out=$(run deck export-item --project P1 --scenario BaseCase --item "$item" --file "$home/p101.spc" --plain)
reference=$(sed -n "s/^item \([0-9]*\) $item: .*/\1/p" <<<"$out")
[[ -n $reference ]] || fail "no reference number of $item" "$out"
grep -q '^DCP .* P-101$' "$home/p101.spc" || fail "the plain export holds no model card of $item" "$(head -c 400 "$home/p101.spc" | cat -v)"
alone=$(direct_cost "$(run cost evaluate-item --project P1 --scenario BaseCase --item "$item")")
from_deck=$(direct_cost "$(run cost run --project P1 --scenario BaseCase --deck "$home/p101.spc" --mode ITEM)")
[[ $alone == "$from_deck" ]] || fail "$item costs $alone alone but $from_deck from its exported deck"
((alone != 1500 * reference)) || fail "$item costs $alone: its cards were not read"
run config bulk --project P1 --scenario BaseCase --component P-101 --class 7155 CpCivilRequirement=A \
  CpCivilVolumetricModel=A >/dev/null
with_bulk=$(direct_cost "$(run cost evaluate-item --project P1 --scenario BaseCase --item "$item")")
((with_bulk != alone)) || fail "a bulk added to $item left its cost alone at $alone"
whole_with_bulk=$(direct_cost "$(run cost evaluate --project P1 --scenario BaseCase)")
((whole_with_bulk != whole)) || fail "a bulk added to $item left its cost in the project at $whole"

# strip <slot...>: the sample's area loses these slots.
strip() {
  python3 - "$home/cache/projects/P1/BaseCase/proj.aee" "$@" <<'PY'
import sqlite3, sys
with sqlite3.connect(sys.argv[1]) as db:
    area = db.execute("SELECT id FROM objects WHERE name = '__AREA__Area 1 '").fetchone()[0]
    db.executemany("DELETE FROM slots WHERE object_id = ? AND name = ?", [(area, s) for s in sys.argv[2:]])
PY
}
# (A missing report group number is written "1" by the sorted listing of the
# areas before the deck is made.) The evaluation goes on without what the
# area lacks, saying so.
cases=("ArAreaReferenceNumber|area \"Area 1\" has no area reference number"
  "cards|area \"Area 1\" and its items are left out of the deck: the area holds no cards")
for case in "${cases[@]}"; do
  strip "${case%%|*}"
  status=0
  out=$(run cost evaluate --project P1 --scenario BaseCase 2>&1) || status=$?
  [[ $status -eq 0 ]] || fail "an area without its ${case%%|*}: exit $status" "$out"
  expect "${case#*|}" "$out"
done
run project create-demo --project Whole --components 3 >/dev/null

out=$(run cost evaluate --project Whole --scenario BaseCase --run EVAL1.tmp)
grep -q '^result 1$' <<<"$out" || fail "the evaluation did not succeed" "$out"
grep -q '^counts 0 0 0$' <<<"$out" || fail "unexpected counts" "$out"
grep -q '^project Total Direct Cost "[1-9][0-9]*" USD$' <<<"$out" || fail "no project result" "$out"
[[ $(grep -c '^component ".*": DIRECT COSTS "[0-9][0-9]* .*"$' <<<"$out") -eq 3 ]] || fail "not every component costed" "$out"
grep -q '^archived Whole/BaseCase$' <<<"$out" || fail "the scenario was not archived" "$out"
scenario=$(find "$home" -type d -path '*cache*Whole/BaseCase' | head -n 1)
for file in ZPROJID UPROJID LocFlag CST_RSLT.IDB EXECSUM.TXT TEMP_PRJ.TMP; do
  [[ -e "$scenario/$file" ]] || fail "the evaluation left no $file" "$(ls "$scenario")"
done
if ls "$scenario" | grep -q '^SPEC.*\.\(TMP\|ENC\)$'; then fail "a deck was left behind" "$(ls "$scenario")"; fi
[[ $(grep -c $'^PLCOST.EXE\t' "$home/working/calls.log") -ge 1 ]] || fail "the engine did not run" "$(cat "$home/working/calls.log")"

out=$(run cost scan --project Whole --scenario BaseCase)
grep -q '^result 1$' <<<"$out" || fail "the scan did not succeed" "$out"
grep -q $'\tSCAN\t' "$home/working/calls.log" || fail "no scan run" "$(cat "$home/working/calls.log")"

out=$(run cost schedule --project Whole --scenario BaseCase)
grep -q '^result 1$' <<<"$out" || fail "the schedule did not succeed" "$out"
[[ -s "$scenario/SPANIN" && -s "$scenario/SPANRAW" ]] || fail "no schedule files" "$(ls "$scenario")"

status=0
out=$(run cost evaluate --project Whole --scenario BaseCase --type 2 2>&1) || status=$?
[[ $status -eq 2 && $out == *"--type: 2 not in"* ]] || fail "a refused specs type was not named (exit $status)" "$out"
# A run the engine fails prints its answer and exits 1, whatever ran it.
printf 'fixture=\nmode=fail\n' >"$home/working/standin.ini"
for command in evaluate scan; do
  status=0
  out=$(run cost "$command" --project Whole --scenario BaseCase 2>&1) || status=$?
  grep -q '^result 0$' <<<"$out" && [[ $status -eq 1 ]] || fail "a failed $command exited $status" "$out"
done
echo "a demo project was evaluated, scanned and scheduled"
