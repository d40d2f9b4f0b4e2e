#!/usr/bin/env bash
# plhost deck export-item on a demo project whose pumps are given decks: the
# area with its three pumps,
# numbered by their reference numbers, and one pump with its area, each
# written into a new specification file (the work files removed); scrambled
# and plain files differ, the plain one holding the cards as text. An
# unknown item fails, a type other than 4 or 6 is a usage error.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
export_item() { run deck export-item --project Demo --scenario BaseCase "$@"; }

run install >/dev/null
run project create-demo --project Demo --components 3 >/dev/null 2>&1
scenario="$home/cache/projects/Demo/BaseCase"

area=$(export_item --item "Area 1" --file "$home/area.spc" --plain 2>/dev/null)
mapfile -t lines <<<"$area"
[[ ${#lines[@]} -eq 4 ]] || fail "the area export printed:"$'\n'"$area"
for number in 1 2 3; do
  [[ ${lines[number - 1]} == "item $number DCP CENTRIF   P-$number: "* ]] || fail "line $number: ${lines[number - 1]}"
done
[[ ${lines[3]} == "exported $home/area.spc" ]] || fail "last line: ${lines[3]}"
[[ -s "$home/area.spc" ]] || fail "no area file"

pump=$(export_item --item "DCP CENTRIF   P-2" --file "$home/pump.spc" --type 6 2>/dev/null)
[[ $(head -1 <<<"$pump") == "item 2 DCP CENTRIF   P-2: "* ]] || fail "the pump export printed:"$'\n'"$pump"
[[ -s "$home/pump.spc" ]] || fail "no pump file"
export_item --item "DCP CENTRIF   P-2" --file "$home/pump_plain.spc" --type 6 --plain >/dev/null 2>&1
cmp -s "$home/pump.spc" "$home/pump_plain.spc" && fail "the scrambled file is the plain one"
grep -q '^DCP .* P-2$' "$home/pump_plain.spc" ||
  fail "the plain file holds no model card of P-2" "$(head -c 400 "$home/pump_plain.spc" | cat -v)"

if compgen -G "$scenario/SPEC*" >/dev/null; then fail "work files left:" "$scenario"/SPEC*; fi

exits 1 export_item --item "No such item" --file "$home/none.spc"
exits 2 export_item --item "Area 1" --file "$home/none.spc" --type 5
exits 2 export_item --item "Area 1"
echo "deck export-item done"
