#!/usr/bin/env bash
# Two demo projects merge: the source's area arrives under a free name with
# its pumps, each told to the host; a merge into or from one's own checkout
# shows no box; the project dialog answers what --choose
# names and is cancelled without it; a data share saved by vds-demo, which
# holds no flowsheet, is refused as a scenario's simulation.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
run project create-demo --project A --components 2 >/dev/null 2>&1
run project create-demo --project B --components 2 >/dev/null 2>&1

merged=$(run scenario merge --project A --scenario BaseCase --from B/BaseCase 2>/dev/null)
expect 'merged area "__AREA__Area 1#1 "' "$merged"
# The target has pumps of those names: the copies are made unique.
expect 'merged component "DCP CENTRIF   #1#P-1"' "$merged"
expect 'merged component "DCP CENTRIF   #1#P-2"' "$merged"
listing=$(run project list-objects --project A 2>/dev/null)
expect 'area "__AREA__Area 1#1 " (class 155, display name "Area 1#1", report group 2' "$listing"
count=$(grep -c '^    component "DCP CENTRIF   \(#1#\)\?P-[12]"' <<<"$listing" || true)
[[ $count -eq 4 ]] || fail "the merged project lists $count pumps, not 4: $listing"
refused "a merge from no scenario" run scenario merge --project A --scenario BaseCase --from B
# The merged pumps' decks hold the descriptions the merge gave them, so the
# scenario's deck is written and reads back as the scenario is.
run deck export-specs --project A --scenario BaseCase --deck "$home/merged.txt" --deck-only >/dev/null 2>&1 ||
  fail "the merged scenario's deck was not written"
expect "#1#P-1" "$(<"$home/merged.txt")"
# Read back as an update, each card meets the pump of its own area: the
# merged pumps' cards name them as they were named in B.
before=$(run project list-objects --project A 2>/dev/null)
run import specs --project A --scenario BaseCase --deck "$home/merged.txt" --update >/dev/null 2>&1 ||
  fail "the merged scenario's deck was not read back as an update"
after=$(run project list-objects --project A 2>/dev/null)
for pump in P-1 P-2; do
  line=$(grep "component \"DCP CENTRIF   $pump\"" <<<"$after")
  [[ $line == "$(grep "component \"DCP CENTRIF   $pump\"" <<<"$before")" ]] ||
    fail "Area 1's $pump took another area's cards: $line"
  expect "description \"#1#$pump\")" "$(grep "component \"DCP CENTRIF   #1#$pump\"" <<<"$after")"
done

# Into one's own checkout, and from it: the scenario is in the cache
# already, and no box reports the installation's own lock as another's.
run scenario checkout --project P1 --scenario BaseCase >/dev/null 2>&1
for merge in "P1/BaseCase A/BaseCase" "A/BaseCase P1/BaseCase"; do
  read -r into from <<<"$merge"
  out=$(run scenario merge --project "${into%/*}" --scenario BaseCase --from "$from" 2>&1) ||
    fail "the merge of $from into $into failed" "$out"
  expect "merged $from into $into" "$out"
  [[ $out != *"[message box]"* ]] || fail "the merge of $from into $into showed a box" "$out"
done
run scenario archive --project P1 --scenario BaseCase >/dev/null 2>&1 || fail "P1 is no longer checked out"

opened=$(run scenario open --choose P1/BaseCase 2>/dev/null)
expect "opened P1/BaseCase" "$opened"
refused "an open without a choice" run scenario open

# The demo share holds records but no main flowsheet: nothing a load imports.
run vds-demo "$home/demo.vds" >/dev/null
status=0
refusal=$(run import simulation --project A --scenario BaseCase --file "$home/demo.vds" 2>&1) || status=$?
[[ $status -eq 1 ]] || fail "a data share without a main flowsheet: exit $status, not refused" "$refusal"
expect "The data share $home/demo.vds holds no main flowsheet." "$refusal"
echo "two demo projects merged, the project dialog answered, a data share without a flowsheet refused"
