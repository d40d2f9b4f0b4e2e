#!/usr/bin/env bash
# cost evaluate-item, deck export-item and cost size in a fresh home: one
# pump of a demo project is costed alone by the stand-in engine, its cards
# exported, then it is sized and sized again.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
run project create-demo --project Single --components 3 >/dev/null

out=$(run cost evaluate-item --project Single --scenario BaseCase --item "DCP CENTRIF   P-2")
grep -q '^result 1$' <<<"$out" || fail "the item evaluation did not succeed" "$out"
grep -q '^counts 0 0 0$' <<<"$out" || fail "unexpected counts" "$out"
grep -q '^item "DCP CENTRIF   P-2": DIRECT COSTS "[0-9][0-9]* .*"$' <<<"$out" || fail "P-2 was not costed" "$out"
[[ $(grep -c $'^PLCOST.EXE\t' "$home/working/calls.log") -eq 1 ]] || fail "not one engine run" "$(cat "$home/working/calls.log")"
scenario=$(find "$home" -type d -path '*Single/BaseCase' | head -n 1)
if ls "$scenario" | grep -q '^SPEC.*\.TMP$'; then fail "a card file was left behind" "$(ls "$scenario")"; fi

out=$(run deck export-item --project Single --scenario BaseCase --item "DCP CENTRIF   P-2" --file "$home/p2.spc")
[[ $(head -1 <<<"$out") == "item 2 DCP CENTRIF   P-2: "* ]] || fail "the pump's cards were not exported" "$out"
[[ -s "$home/p2.spc" ]] || fail "no card file" "$out"

status=0
out=$(run cost evaluate-item --project Single --scenario BaseCase --item "DCP CENTRIF   P-9" 2>&1) || status=$?
[[ $status -eq 1 ]] || fail "an unknown item: exit $status" "$out"
grep -q 'no component "DCP CENTRIF   P-9"' <<<"$out" || fail "an unknown item was not refused" "$out"

out=$(run cost size --project Single --scenario BaseCase --component "DCP CENTRIF   P-1")
grep -q '^result 1$' <<<"$out" || fail "the sizing did not succeed" "$out"
grep -q '^component "DCP CENTRIF   P-1": Sizing Note(s) "Sized from [0-9]* input value(s)"$' <<<"$out" \
  || fail "the sizing note is missing" "$out"
ls "$scenario" | grep -q '^ZYR10000' || fail "the work file is not in the scenario directory" "$(ls "$scenario")"

out=$(run cost size --project Single --scenario BaseCase --component "DCP CENTRIF   P-1" --resize)
grep -q '^result 1$' <<<"$out" || fail "the re-sizing did not succeed" "$out"
echo "one component was costed alone, sized and sized again"
