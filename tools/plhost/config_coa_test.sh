#!/usr/bin/env bash
# The code of accounts of the sample scenario by category: the system's
# "PELORIN.COA" while the scenario has no "COA.DAT", the scenario's own once
# it has one, whatever ends its lines; a deck that is refused is said alone,
# and so is an unknown scenario.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
coa() { run config coa --project P1 --scenario BaseCase "$@"; }

run install >/dev/null
cached=$home/cache/projects/P1/BaseCase
rm -f "$cached"/[Cc][Oo][Aa].[Dd][Aa][Tt]

system=$(coa)
expect 'code of accounts "PELORIN.COA"' "$system"
expect 'equipment (EQ): 20' "$system"
expect '  110 PUMPS' "$system"
expect 'paint (PT): 10' "$system"
expect 'other accounts: 30' "$system"
expect 'allocations: 20' "$system"
expect '  100-129: material 110, labour 111' "$system"
expect 'reporting accounts: 10' "$system"
expect '  11 OTHER PROJECT COSTS: 30-39' "$system"

cp "$home/reference/coa/ALT.COA" "$cached/COA.DAT"
own=$(coa)
expect 'code of accounts "COA.DAT"' "$own"
expect 'equipment (EQ): 6' "$own"
expect 'allocations: 0' "$own"

# Lines ended by carriage returns alone read as lines.
tr '\n' '\r' <"$home/reference/coa/ALT.COA" >"$cached/COA.DAT"
[[ $(coa) == "$own" ]] || fail "a deck with carriage returns read otherwise:" "$(coa)"

# A deck that is refused is said alone, with its line and field; the
# system's accounts are not shown as if they were the scenario's.
sed '0,/^A1/s/^\(A1.\{7\}\).\{4\}/\1 10x/' "$home/reference/coa/ALT.COA" >"$cached/COA.DAT"
status=0
coa >"$home/out" 2>"$home/err" || status=$?
[[ $status -eq 1 ]] || fail "a refused deck was shown (exit $status):" "$(cat "$home/out")"
[[ ! -s $home/out ]] || fail "a refused deck printed:" "$(cat "$home/out")"
[[ $(cat "$home/err") == 'config coa: error: "'*'COA.DAT" is refused: line 1: AcCodeOfAccountNumber "10x" is no number' ]] ||
  fail "the refusal says:" "$(cat "$home/err")"

refused "an unknown scenario" run config coa --project P1 --scenario Nowhere
echo "config coa done"
