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

# The sample deck changed at one card so that a value of it would be lost or
# read as another, or the card passed over: refused with the card's line and
# columns, and nothing of it imported.
scenario=$home/cache/projects/P1/BaseCase
copy_tree -r "$scenario" "$home/before"
equipment='G EQUIP     10.0    CS'
index='X2 MATL  100  199   1.05  200  299   1.10  300  399   0.95'
rows=(
  "$equipment|G EQUIP    X10.0    CS|line 21: EsDesignAllowance \"X10.0\" at columns 12-16 is no number"
  "$equipment|G EQUIP     10.05   CS|line 21: EsDesignAllowance \"10.05\" at columns 13-17 runs past its field"
  "$equipment|G EQUIP    "$'\x7F'"10.0    CS|line 21: byte 0x7F at column 12 is no text of a deck"
  "$equipment|G EQUIP    "$'\xA0'"10.0    CS|line 21: byte 0xA0 at column 12 is no text of a deck"
  "$equipment|G EQUIP    "$'\x80'"10.0    CS|line 21: byte 0x80 at column 12 is no text of a deck"
  "$equipment|G EQUIP    "$'\xEF\xBB\xBF'"10.0    CS|line 21: the bytes 0xEF 0xBB 0xBF at column 12 are a UTF-8 byte-order mark"
  "$equipment|G EQUIP  7  10.0    CS|line 21: column 10: \"7\" stands between the card's code and its first field"
  "$index|X2 MATL  100  199X  1.05  200  299   1.10  300  399   0.95|line 16: IxMaterialAccountIndex \"X  1.05\" at columns 18-24 is no number"
  "$index|"$'\t'"$index|line 16: byte 0x09 at column 1 is no text of a deck"
  "$index|"$'\x7F'"$index|line 16: byte 0x7F at column 1 is no text of a deck"
  "$index|"$'\xA0'"$index|line 16: byte 0xA0 at column 1 is no text of a deck"
  "$index|"$'\xEF\xBB\xBF'"$index|line 16: the bytes 0xEF 0xBB 0xBF at column 1 are a UTF-8 byte-order mark"
  "X2 MATL  400  499   1.02|X2 MATL  400  499   1.025|line 17: IxMaterialAccountIndex \"1.025\" at columns 21-25 runs past its field into IxMaterialFromCodeOfAccount at column 25"
  "X4 LOCN  100  999   1.00|X4 LOCN  1000       1.00|line 20: IxLocationFromCodeOfAccount \"1000\" at columns 10-13 runs past its field into IxLocationToCodeOfAccount at column 13"
  "G ELEC1     60|G ELEC7     60|line 30: columns 1-7: \"G ELEC7\" is the code of no kind of card (An odd -G- card found."
  "PD       LINE    1     69000|PD       XINE    1     69000|line 63: columns 1-10: \"PD       X\" is the code of no kind of card"
  "$equipment|  $equipment|line 21: columns 1-2: blanks stand before the card's code \"G EQUIP\""
  "$equipment|g EQUIP     10.0    CS|line 21: column 1: the card's code \"g EQUIP\" begins in lower case"
)
for row in "${rows[@]}"; do
  IFS='|' read -r card changed said <<<"$row"
  python3 - "$deck" "$home/changed.txt" "$card" "$changed" <<'PY'
import os, sys
text = open(sys.argv[1], "rb").read()
card, changed = (os.fsencode(arg) for arg in sys.argv[3:5])
assert text.count(b"\n" + card + b"\n") == 1, card
open(sys.argv[2], "wb").write(text.replace(b"\n" + card + b"\n", b"\n" + changed + b"\n"))
PY
  status=0
  out=$(run import std --project P1 --scenario BaseCase --deck "$home/changed.txt" 2>&1) || status=$?
  [[ $status -eq 1 ]] || fail "\"$changed\" was imported (exit $status)" "$out"
  expect "Deck $home/changed.txt, $said" "$out"
  expect "The deck is not imported." "$out"
  diff -r "$home/before" "$scenario" >/dev/null || fail "the refused deck with \"$changed\" changed the scenario" "$out"
done
