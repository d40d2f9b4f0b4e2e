#!/usr/bin/env bash
# plhost deck cards on a demo project: the area's deck is its ten area cards
# in order, the title card holding the area's title and placeholders for the
# cards without a field, also when no class is given; the component's deck
# holds its category card with the item type from column 21, also when no
# class is given. An unknown
# object fails; a missing object name is a usage error. The layer's echo of
# every deck goes to standard error, not into the printed deck.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
cards() { run deck cards --project Demo --scenario BaseCase "$@"; }

run install >/dev/null
run project create-demo --project Demo >/dev/null

area=$(cards --object "Area 1" --class 155 2>"$home/echo")
mapfile -t lines <<<"$area"
[[ ${#lines[@]} -eq 10 ]] || fail "the area deck has ${#lines[@]} cards, not 10:"$'\n'"$area"
[[ ${lines[0]} == U01TITLE* && ${lines[0]} == *"Area 1"* ]] || fail "the first card is not the title card: ${lines[0]}"
for number in 2 3 4 5 6 7 8 9 10; do
  card=${lines[number - 1]}
  [[ $card == U$(printf '%02d' "$number")* ]] || fail "card $number of the area deck is \"$card\""
done
grep -q '^The card is:$' "$home/echo" || fail "the deck was not echoed on standard error"
# An area is named by its display name, with or without its class.
unclassed=$(cards --object "Area 1" 2>/dev/null) || fail "the area named without a class writes no cards"
[[ $unclassed == "$area" ]] || fail "the area named without a class writes:"$'\n'"$unclassed"

component=$(cards --object "DCP CENTRIF   P-1" --class 1705 2>/dev/null)
category=$(grep '^DCP ' <<<"$component") || fail "no category card in:"$'\n'"$component"
[[ ${category:20:7} == CENTRIF ]] || fail "the item type is not at column 21: $category"
# Without --class the item is written as the class it has.
unclassed=$(cards --object "DCP CENTRIF   P-1" 2>/dev/null) || fail "the component named without a class writes no cards"
[[ $unclassed == "$component" ]] || fail "the component named without a class writes:"$'\n'"$unclassed"

exits 1 cards --object "No such area" --class 155
exits 1 cards --object "No such area"
exits 2 cards --class 155
echo "deck cards done"
