#!/usr/bin/env bash
# cost size-equipment and cost collect-errors in a fresh home: two named
# components are sized and listed in "Sized Equipments", and a name the
# scenario lacks is refused by its name; after a cost run of
# the stand-in engine in fail mode the component's errors are listed, its
# warnings not.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
run project create-demo --project Sized --components 3 >/dev/null

out=$(run cost size-equipment --project Sized --scenario BaseCase "DCP CENTRIF   P-1" "DCP CENTRIF   P-3")
grep -q '^result 1$' <<<"$out" || fail "the sizing did not succeed" "$out"
[[ $(grep -c '^sized ' <<<"$out") -eq 2 ]] || fail "not two components listed as sized" "$out"
grep -q '^sized "DCP CENTRIF   P-3"$' <<<"$out" || fail "P-3 is not listed as sized" "$out"
if grep -q 'P-2' <<<"$out"; then fail "P-2 was not asked for" "$out"; fi
status=0
out=$(run cost size-equipment --project Sized --scenario BaseCase "DCP CENTRIF   P-3" "DCP CENTRIF   P-9" 2>&1) ||
  status=$?
[[ $status -eq 1 ]] || fail "an unknown component: exit $status" "$out"
expect 'the scenario has no component "DCP CENTRIF   P-9"' "$out"

# The stand-in in fail mode gives a fatal project message and, from this
# fixture, an error of P-2 and a warning of P-1.
mkdir -p "$home/working/fixtures/errors"
printf '%s\n' \
  ' >ERROR       101 2      P-2          PUMP HEAD FAR ABOVE THE RANGE' \
  ' +                                    NO PUMP FITS' \
  ' >WARN        102 1      P-1          PUMP SPEED ABOVE THE USUAL RANGE' >"$home/working/fixtures/errors/run.MSG"
printf 'fixture=errors\nmode=fail\n' >"$home/working/standin.ini"
deck=$home/deck.txt
printf '%s\n' "PROJECT SIZED DEMO DECK" "AREA 1" "DCP CENTRIF P-1" "DCP CENTRIF P-2" >"$deck"
status=0
out=$(run cost run --project Sized --scenario BaseCase --deck "$deck" 2>/dev/null) || status=$?
grep -q '^result 0$' <<<"$out" && [[ $status -eq 1 ]] || fail "the failing run did not answer 0 and exit 1" "$out"

out=$(run cost collect-errors --project Sized --scenario BaseCase)
grep -q '^component "DCP CENTRIF   P-2": 1 error(s)$' <<<"$out" || fail "P-2's error is not counted" "$out"
grep -q "^  ERROR> '101 2    ' PUMP HEAD FAR ABOVE THE RANGE$" <<<"$out" || fail "P-2's error is not listed" "$out"
grep -q '^  NO PUMP FITS$' <<<"$out" || fail "the error's continuation is not listed" "$out"
grep -q '^component "DCP CENTRIF   P-1": 0 error(s)$' <<<"$out" || fail "a warning was collected" "$out"
grep -q '^component "DCP CENTRIF   P-3": 0 error(s)$' <<<"$out" || fail "P-3 is not listed" "$out"
echo "two components were sized and the failing run's errors were listed"
