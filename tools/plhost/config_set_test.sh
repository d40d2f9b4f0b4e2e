#!/usr/bin/env bash
# Writing configuration slots from the command line: the project remarks of
# a checked-out scenario become their "R" cards, wrapped at 77 columns; a
# new entry of an item set is added with its values; a user-defined unit
# written into its unit group is cross-referenced and shown; a change whose
# commit is refused leaves nothing. A scenario not
# checked out, a value without a slot and an entry of a class without item
# sets are refused.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
set_in() { run config set --project Road --scenario Case1 "$@"; }

run install >/dev/null
run project create-archived --project Road --scenario Case1 >/dev/null 2>&1
refused "a scenario not checked out" set_in --class 2251 "Remarks=ABC"
run scenario checkout --project Road --scenario Case1 >/dev/null 2>&1

remarks=$(set_in --class 2251 $'Remarks=ABC\n GHI')
expect 'set 1 value(s) of "Project Remarks" (2251)' "$remarks"
expect $'cards:\nRABC\nR GHI' "$remarks"

words=$(printf 'word %.0s' $(seq 1 30))
long=$(set_in --class 2251 "Remarks=${words% }")
while read -r card; do
  [[ $card == R* && ${#card} -le 77 ]] || { printf 'a remark card out of shape: "%s"\n' "$card" >&2; exit 1; }
done < <(sed -n '/^cards:$/,$p' <<<"$long" | tail -n +2)
expect 'Rword word' "$long"

entry=$(set_in --class 2303 --entry "Eng 9" "CsDescription=Home office")
expect 'set 1 value(s) of "Eng 9" in "Contract Scope Engineering Info"' "$entry"
expect '1 Eng 9' "$(run config item-set --project Road --scenario Case1 --class 2303)"

# The input units specification is only the cards of its unit groups: with
# none written it cannot be committed, and says how to write one.
status=0
units=$(set_in --class 2229 "Remarks=ABC" 2>&1) || status=$?
[[ $status -eq 1 ]] || fail "the input units without a unit group: exit $status, not refused" "$units"
expect 'none of its unit groups has cards' "$units"
show_units() { run config show --project Road --scenario Case1 --class 2229 --object "$1" 2>/dev/null; }
# The refused change is not kept: the object its first use would make is
# not there.
status=0
shown=$(run config show --project Road --scenario Case1 --class 2229 \
  --object "Standard Basis Input Units Specifications" 2>&1) || status=$?
[[ $status -eq 1 && $shown == *'no configuration object "Standard Basis Input Units Specifications"'* ]] ||
  fail "a change the commit refused was kept (exit $status)" "$shown"
shown=$(show_units "Standard Basis Units ID Cross Reference")
if grep -qF '12 value "BBL"' <<<"$shown"; then
  echo "BBL cross-referenced before it was defined" >&2
  exit 1
fi
# Nor is a unit group's whose commit is refused (a slot its template does
# not describe makes no card).
refused "a unit group without cards" set_in --class 2236 ZzProbe=777
kept=$(python3 - "$home/cache/projects/Road/Case1/STD.aee" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
print(db.execute("SELECT count(*) FROM facets WHERE name = 'ZzProbe'").fetchone()[0])
PY
)
[[ $kept == 0 ]] || fail "a unit group's value the commit refused was kept"

# A user-defined volume unit: the group is a slot of the units specification, its
# commit writes the unit cross references, the units specification's commit its
# cards; showing the cross-reference objects reflects the unit.
volume=$(set_in --class 2235 UmNewUnitVolume1=BBL UmVolumeConversion1=0.159 2>/dev/null)
expect 'set 2 value(s) of "Volume" in "Standard Basis Input Units Specifications" (2235)' "$volume"
expect 'BBL' "$(sed -n '/^cards:$/,$p' <<<"$volume")"
expect '12 value "BBL"' "$(show_units "Standard Basis Units ID Cross Reference")"
expect 'M3 value "BBL"' "$(show_units "Standard Basis Units Substituted")"
expect $'BBL[M3] value "0.159\nM3"' "$(show_units "Standard Basis Units Definitions")"
expect 'BBL' "$(set_in --class 2229 "Remarks=ABC" 2>/dev/null)"
refused "a missing object" show_units "No Such Object"

refused "a value without a slot" set_in --class 2251 "=ABC"
refused "an assignment without =" set_in --class 2251 "Remarks"
refused "an entry of a class without item sets" set_in --class 2251 --entry "E" "Remarks=ABC"
echo "config set done"
