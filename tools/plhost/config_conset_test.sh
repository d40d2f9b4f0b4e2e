#!/usr/bin/env bash
# A contractor set from the command line: set 1 of the sample scenario is
# shown with its category defaults spread over the accounts and its two
# exceptions; a contract set on one account of a checked-out scenario is
# committed as an exception and read back. The installation exception that
# covers the whole instrumentation category becomes that category's default.
# Changes to
# a scenario not checked out, unknown accounts and sets, and malformed
# arguments are refused.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
conset() { run config conset --project P1 --scenario BaseCase "$@"; }

run install >/dev/null
shown=$(conset --set 1 2>&1)
expect 'Engineering: 1, 2' "$shown"
expect 'Purchase materials: 3, 1, 2' "$shown"
expect $'  CsEquipmentContractor: 3, 1\n    Pumps (100): 3\n    Compressors (110): 3\n    Heat exchangers (120): 1' "$shown"
expect $'exceptions:\n  Item 1: PURCH 100-110 contract 3\n  Item 2: INSTL 600-620 contract 2' "$shown"

exits 1 conset --set 1 purch 310=7  # a scenario not checked out was changed
run scenario checkout --project P1 --scenario BaseCase >/dev/null 2>&1
committed=$(conset --set 1 purch 310=7 2>&1)
expect 'committed 1 contract(s)' "$committed"
expect '    Piping below ground (310): 7' "$committed"
read_back=$(conset --set 1 2>&1)
expect '    Piping below ground (310): 7' "$read_back"
expect '    Valves (320): 2' "$read_back"
expect 'PURCH 100-110 contract 3' "$read_back"
expect 'PURCH 310-310 contract 7' "$read_back"
expect $'  CsInstrumentationContractor: 2\n    Field instruments (600): 2' "$read_back"
if [[ $(grep -c ' contract [0-9]' <<<"$read_back") != 2 ]]; then
  printf 'not two exceptions:\n%s\n' "$read_back" >&2
  exit 1
fi

# A contract is a contractor number, 1 or more: any other value is refused
# with its account and why, in either scope, and the scenario stays as it was.
# scope | contract | why
bad_contracts=(
  'purch|ABCDEF|"ABCDEF" is no number'
  'erect|ABCDEF|"ABCDEF" is no number'
  'purch|-5|a contractor number is 1 or more'
  'erect|0|a contractor number is 1 or more'
  'purch|12345678901234567890|is a number out of range'
  'erect|2147483648|a contractor number is at most 2147483647'
  'purch|1.5|"1.5" is no whole number'
  'erect||it is blank'
)
scenario=$home/cache/projects/P1/BaseCase
for row in "${bad_contracts[@]}"; do
  IFS='|' read -r scope contract why <<<"$row"
  before=$(scenario_bytes "$scenario")
  status=0
  conset --set 1 "$scope" "310=$contract" >"$home/out" 2>&1 || status=$?
  [[ $status -eq 1 ]] || fail "$scope contract \"$contract\" was taken (exit $status):" "$(cat "$home/out")"
  expect "the contract \"$contract\" of account 310 is refused: " "$(cat "$home/out")"
  expect "$why" "$(cat "$home/out")"
  [[ $(scenario_bytes "$scenario") == "$before" ]] || fail "$scope contract \"$contract\" changed the scenario"
done

exits 1 conset --set 1 erect 999=4  # an account outside the code of accounts was taken
exits 1 conset --set 1 erect x=4  # an assignment without an account was taken
exits 1 conset --set 9  # a set that does not exist was loaded
exits 2 conset --set 1 purch  # a scope without contracts was taken
exits 2 conset --set 1 engineering 310=7  # a scope other than purch or erect was taken
exits 2 conset purch 310=7  # a set number was not asked for
echo "config conset done"
