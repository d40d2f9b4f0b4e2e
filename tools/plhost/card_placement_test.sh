#!/usr/bin/env bash
# The specs deck and the code-of-accounts deck, each with a value that
# begins in the blank column before its field or runs on into the one after
# it, stands wholly between two fields, or with its account field left
# blank: refused with line, field and columns, and nothing of it is taken;
# the same deck with the value in its field is read.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
run project create-demo --project T --components 1 >/dev/null 2>&1
cached=$home/cache/projects/T/BaseCase
copy_tree -r "$cached" "$home/before"

# deck <DCP card>: one area with one pump of that card.
deck() {
  printf '%-9s%s\n' U01 "Area 1"
  printf 'Q%73s%s\n' '' "Placed pump"
  printf '%s\n' "$1"
}
# dcp <column> <value>: the pump's card with the value written from that
# column; the quantity's field is columns 41-45.
dcp() {
  local base
  base=$(printf '%-20s%-35s%s' DCP CENTRIF P-9)
  printf '%s' "${base:0:$(($1 - 1))}$2${base:$(($1 - 1 + ${#2}))}"
}
deck "$(dcp 42 1500)" >"$home/good.txt"
out=$(run import specs --project T --scenario BaseCase --deck "$home/good.txt" 2>&1) || fail "a sound deck was refused" "$out"
rm -rf "$cached" && copy_tree -r "$home/before" "$cached"
for case in "38|1500|columns 38-41 begins" "39|1500|columns 39-42 begins" "40|1500|columns 40-43 begins" \
  "43|15000|columns 43-47 runs past"; do
  IFS='|' read -r column value said <<<"$case"
  deck "$(dcp "$column" "$value")" >"$home/bad.txt"
  status=0
  out=$(run import specs --project T --scenario BaseCase --deck "$home/bad.txt" 2>&1) || status=$?
  [[ $status -eq 1 ]] || fail "a quantity at column $column: exit $status, not refused" "$out"
  expect "line 3: CpQuantity \"$value\" at $said" "$out"
  expect "The deck is not imported." "$out"
done
# The name, the item type or a number begun in a column no field reads, or
# a number wholly in the gap before the quantity: refused the same.
for case in "55|XP-9|\"XP-9\" at columns 55-58 begins before its field at column 56" \
  "20|XCENTRIF|\"XCENTRIF\" at columns 20-27 begins before its field at column 21" \
  "37|1500|column 37: \"1500\" stands between fields, where none reads it" \
  "40|-1500|CpQuantity \"-1500\" at columns 40-44 begins before its field"; do
  IFS='|' read -r column value said <<<"$case"
  deck "$(dcp "$column" "$value")" >"$home/bad.txt"
  status=0
  out=$(run import specs --project T --scenario BaseCase --deck "$home/bad.txt" 2>&1) || status=$?
  [[ $status -eq 1 ]] || fail "\"$value\" at column $column: exit $status, not refused" "$out"
  expect "line 3: $said" "$out"
  expect "The deck is not imported." "$out"
done

# An area card's value between its fields, or begun before one, is refused
# the same; the area's report group title and numbers the deck's writers
# put on its first card are read whole.
area_deck() {
  printf '%s\n' "$1"
  printf 'Q%73s%s\n' '' "Placed pump"
  dcp 42 1500
  printf '\n'
}
area=$(printf '%-9s%-32s' U01TITLE "Area 1")
area_deck "$(printf '%-42s%-27s%-3s%-6s%s' "$area" "Main Area" 1 1 3)" >"$home/good.txt"
out=$(run import specs --project T --scenario BaseCase --deck "$home/good.txt" 2>&1) || fail "an area card as written was refused" "$out"
rm -rf "$cached" && copy_tree -r "$home/before" "$cached"
for case in "68|X|column 68: \"X\" stands between fields, where none reads it" \
  "72|X1|ArAreaLevel \"X1\" at columns 72-73 begins before its field"; do
  IFS='|' read -r column value said <<<"$case"
  area_deck "$(printf "%-$((column - 1))s%s" "$area" "$value")" >"$home/bad.txt"
  status=0
  out=$(run import specs --project T --scenario BaseCase --deck "$home/bad.txt" 2>&1) || status=$?
  [[ $status -eq 1 ]] || fail "\"$value\" at column $column of an area card: exit $status, not refused" "$out"
  expect "line 1: $said" "$out"
done
area_deck "$area"$'\n'"$(printf '%-39s%s' U03PIPE X10)" >"$home/bad.txt"
status=0
out=$(run import specs --project T --scenario BaseCase --deck "$home/bad.txt" 2>&1) || status=$?
[[ $status -eq 1 ]] || fail "\"X10\" at column 40 of an area card: exit $status, not refused" "$out"
expect "line 2: ArPipingElevation \"X10\" at columns 40-42 begins before its field" "$out"

coa() { run config coa --project T --scenario BaseCase 2>&1; }
for case in "A1 DEFIN2160  EQ Extra pumps|AcCodeOfAccountNumber \"DEFIN2160\" at columns 4-12 begins before its field" \
  "A1XDEFIN5160  EQ Extra pumps|AcCodeOfAccountNumber \"XDEFIN5160\" at columns 3-12 begins before its field at column 10" \
  "A1 DEFIN      EQ Pumps|AcCodeOfAccountNumber is blank"; do
  IFS='|' read -r card said <<<"$case"
  printf '%s\n%s\n' "A1 DEFIN  300 P  PIPING" "$card" >"$cached/COA.DAT"
  status=0
  out=$(coa) || status=$?
  [[ $status -eq 1 ]] || fail "the card \"$card\": exit $status, not refused" "$out"
  expect "line 2: $said" "$out"
done
rm -f "$cached/COA.DAT"
# A library deck of the same card is no code of accounts to apply.
run scenario checkout --project P1 --scenario BaseCase >/dev/null 2>&1
p1=$home/cache/projects/P1/BaseCase
copy_tree -r "$p1" "$home/p1-before"
printf '%s\n%s\n' "A1 DEFIN  300 P  PIPING" "A1XDEFIN5160  EQ Extra pumps" >"$home/reference/coa/RUNIN.COA"
status=0
out=$(run config apply --project P1 --scenario BaseCase --class 2220 --file RUNIN.COA 2>&1) || status=$?
[[ $status -eq 1 ]] || fail "a library deck with a value run into its field: exit $status, not refused" "$out"
expect "line 2: AcCodeOfAccountNumber \"XDEFIN5160\" at columns 3-12 begins before its field" "$out"
diff -r "$home/p1-before" "$p1" >/dev/null || fail "the refused library deck changed the scenario" "$out"

echo "the decks refuse a value outside its field with its line, field and columns"
