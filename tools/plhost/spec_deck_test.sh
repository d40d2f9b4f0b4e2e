#!/usr/bin/env bash
# plhost deck export-specs and import specs in a fresh home: a demo project
# of three pumps written as a deck with its flat files beside it, the deck
# imported into a second demo project (whose "Area 1" and P-1 are taken, so
# the area and that pump arrive renamed) and listed; imported again with
# --update nothing new is made. A missing deck fails.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
run project create-demo --project Demo --components 3 >/dev/null 2>&1
run project create-demo --project Target --components 1 >/dev/null 2>&1
mkdir -p "$home/out"

exported=$(run deck export-specs --project Demo --scenario BaseCase --deck "$home/out/deck.txt" 2>/dev/null)
[[ $exported == "exported $home/out/deck.txt" ]] || fail "the export printed: $exported"
[[ -s "$home/out/deck.txt" ]] || fail "no deck written"
[[ -f "$home/out/COA.DAT" ]] || fail "the flat files were not copied beside the deck"
run deck export-specs --project Demo --scenario BaseCase --deck "$home/only/deck.txt" --deck-only >/dev/null 2>&1 &&
  fail "a deck into a missing directory was reported written"

imported=$(run import specs --project Target --scenario BaseCase --deck "$home/out/deck.txt" 2>/dev/null)
[[ $imported == "imported $home/out/deck.txt" ]] || fail "the import printed: $imported"
listed=$(run project list-objects --project Target --scenario BaseCase 2>/dev/null)
expect 'project Target, scenario BaseCase: 2 area(s)' "$listed"
expect 'display name "#1#Area 1"' "$listed"
for pump in "#1#P-1" P-2 P-3; do expect "component \"DCP CENTRIF   $pump\"" "$listed"; done
expect 'order 3, description "Feed pump"' "$listed"

run import specs --project Target --scenario BaseCase --deck "$home/out/deck.txt" --update >/dev/null 2>&1
again=$(run project list-objects --project Target --scenario BaseCase 2>/dev/null)
expect 'project Target, scenario BaseCase: 2 area(s)' "$again"

refused "a missing deck" run import specs --project Target --scenario BaseCase --deck "$home/none.txt"
echo "spec decks done"
