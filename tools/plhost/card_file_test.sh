#!/usr/bin/env bash
# The installation's sample standard-basis deck imported into a fresh
# scenario fills every set of its card groups, and imported again gives the
# same sets; a project last exploded by another build explodes again, then
# is up to date.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
# stamp <object file> [value]: prints, or sets, the project's "Explosion Build Number".
stamp() {
  python3 - "$@" <<'PY'
import sqlite3, sys
path = sys.argv[1]
db = sqlite3.connect(path)
where = ("FROM slots WHERE name = 'Explosion Build Number' AND object_id = "
         "(SELECT id FROM objects WHERE name = 'Project File Information')")
if len(sys.argv) > 2:
    db.execute("UPDATE slots SET value = ? " + where.replace("FROM slots ", ""), (sys.argv[2],))
    db.commit()
row = db.execute("SELECT value " + where).fetchone()
print(row[0] if row else "none")
PY
}

run install >/dev/null
run scenario checkout --project P1 --scenario BaseCase >/dev/null
deck="$home/reference/standard_basis/ip/SAMPLE.TXT"
first=$(run import std --project P1 --scenario BaseCase --deck "$deck" 2>/dev/null)
# The indirects group, before the contract groups, makes the prime contractor.
for expected in "Contract Description Info: 3" "Contract Scope Exceptions Info: 2" "Wage Rate Info: 6" \
                "Wage Name Info: 5" "Power Unit Info: 3" "Process PLC Centers Info: 1" "Equipment Rental Info: 3" \
                "Drawing Count Info: 2" "Material Index Info: 4" "Panel Board Info: 3"; do
  grep -qxF "$expected" <<<"$first" || fail "missing \"$expected\" in:" "$first"
done
[ "$(wc -l <<<"$first")" -eq 27 ] || fail "not every set was filled:" "$first"
! grep -q ': 0$' <<<"$first" || fail "an empty set:" "$first"
again=$(run import std --project P1 --scenario BaseCase --deck "$deck" 2>/dev/null)
# Every set is made anew but the panel boards, which the import adds to.
[ "$(grep -v '^Panel Board Info' <<<"$again")" = "$(grep -v '^Panel Board Info' <<<"$first")" ] ||
  fail "imported again:" "$again" "first:" "$first"
grep -qxF "Panel Board Info: 6" <<<"$again" || fail "panel boards after a second import:" "$again"

project="$home/cache/projects/P1/BaseCase/proj.aee"
[ "$(stamp "$project" 4000)" = 4000 ]
[ "$(run deck explode --project P1 --scenario BaseCase 2>/dev/null)" = exploded ]
[ "$(stamp "$project")" != 4000 ] || fail "the project was not stamped"
[ "$(run deck explode --project P1 --scenario BaseCase 2>/dev/null)" = "up to date" ]

status=0
run import std --project P1 --scenario BaseCase --deck "$home/none.txt" >/dev/null 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "a missing deck answered $status"
