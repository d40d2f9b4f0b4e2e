#!/usr/bin/env bash
# The item sets of a checked-out scenario from the command line: engineering
# and procurement entries of two contractor sets are added, one is deleted,
# the sets are committed and listed; the committed deck holds each
# contractor set's engineering card before its procurement card, set by set;
# entries an earlier build left without a name or with names that differ
# only in case are listed and told apart; a scenario not checked out is
# refused.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
set_of() { run config item-set --project Road --scenario Case1 "$@"; }

run install >/dev/null
run project create-archived --project Road --scenario Case1 >/dev/null 2>&1
refused "a change of a scenario not checked out" set_of --class 2303 --add "Eng 1"
run scenario checkout --project Road --scenario Case1 >/dev/null 2>&1

expect 'no entries' "$(set_of --class 2303)"
for name in "Eng 1" "Eng 2" "Eng 3"; do set_of --class 2303 --add "$name" >/dev/null; done
set_of --class 2306 --add "Proc 1" >/dev/null
set_of --class 2306 --add "Proc 2" >/dev/null
deleted=$(set_of --class 2303 --delete "Eng 2")
expect 'deleted "Eng 2"' "$deleted"
# The freed number is taken again.
added=$(set_of --class 2303 --add "Eng 4")
expect '2 Eng 4' "$added"
expect '3 Eng 3' "$added"
expect '1 Eng 1' "$added"

# Contractor set 1 is Eng 1 with Proc 2, set 2 Eng 3 with Proc 1: the deck
# follows the sets, not the entry order; Eng 4 names no set and is left out.
entry() { run config set --project Road --scenario Case1 "$@" >/dev/null 2>&1; }
entry --class 2303 --entry "Eng 1" CsContractorSetNumber=1 CsIndirectsContractor=11
entry --class 2303 --entry "Eng 3" CsContractorSetNumber=2 CsIndirectsContractor=12
entry --class 2303 --entry "Eng 4" CsIndirectsContractor=14
entry --class 2306 --entry "Proc 1" CsContractorSetNumber=2 CsPaintContractor=22
entry --class 2306 --entry "Proc 2" CsContractorSetNumber=1 CsPaintContractor=21

committed=$(set_of --class 2306 --commit 2>/dev/null)
expect 'entries of "Contract Scope Procurement Info" (2306):' "$committed"
expect '1 Proc 1' "$committed"
expect '2 Proc 2' "$committed"
expect 'committed; deck:' "$committed"
deck=$(sed -n '/^committed; deck:$/,$p' <<<"$committed" | tail -n +2 | sed 's/ *$//')
wanted=$(printf '%s\n' 'CS ENG    1  1  1  1       11' 'CS PURCH  1  1  1  1  1  1  1  1 21' \
  'CS ENG    2  1  1  1       12' 'CS PURCH  2  1  1  1  1  1  1  1 22')
if [[ $deck != "$wanted" ]]; then
  printf 'the contractor-set deck is out of order:\n%s\n' "$deck" >&2
  exit 1
fi
listed=$(set_of --class 2300 --add "Index 1" --commit)
expect '1 Index 1' "$listed"
expect '(empty)' "$listed"

# Files an earlier build made: an entry listed without a name is shown as
# such, before and after the set changes; of names that differ only in case
# the exact one is taken, and one matching several but none exactly is
# refused, as a name taken but for case is for a new entry.
list_directly() {  # list_directly <object> <number> <name>: an entry written into the file as it stands
  python3 - "$home/cache/projects/Road/Case1/STD.aee" "$@" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
obj = db.execute("SELECT id FROM objects WHERE name = ?", (sys.argv[2],)).fetchone()[0]
slot = "__$$__CFG_ENTRY_" + sys.argv[3]
db.execute("INSERT INTO facets(object_id, slot, name, type, kind, value) "
           "VALUES(?, '__$$__CFG_ENTRIES_SLOTS_', ?, 1, 1, ?)", (obj, slot, sys.argv[4]))
db.execute("INSERT INTO slots(object_id, name, kind, value) VALUES(?, ?, 1, '')", (obj, slot))
db.commit()
PY
}
set_of --class 2355 --add "Loc 1" >/dev/null
list_directly "Location Index Info" 2 ""
expect $'1 Loc 1\n2 (no name)' "$(set_of --class 2355)"
expect $'2 (no name)\n3 Loc 3' "$(set_of --class 2355 --add "Loc 3")"
expect $'2 (no name)\n3 Loc 3' "$(set_of --class 2355 --delete "Loc 1")"
expect '2 (no name)' "$(set_of --class 2355 --commit)"

set_of --class 2300 --add "Item 1" >/dev/null
list_directly "Man Hour Index Info" 7 "ITEM 1"
refused "a name two entries have but for case" set_of --class 2300 --delete "item 1"
refused "a name an entry has but for case" set_of --class 2300 --add "iTEM 1"
deleted=$(set_of --class 2300 --delete "ITEM 1")
expect '2 Item 1' "$deleted"
[[ $deleted != *"7 ITEM 1"* ]] || fail "the exact name was not the entry deleted:" "$deleted"

refused "a class that holds no item set" set_of --class 2205
refused "an entry added twice" set_of --class 2303 --add "Eng 1"
echo "config item-set done"
