#!/usr/bin/env bash
# The host's main road, the whole job, on the default installation laid out
# in a fresh temporary home: every step succeeds and the table shows what it
# made, and no box reports one of its own locks as another's; the component
# imported from the other project arrives with the
# simulator streams its block is connected to; no lock is left; the road's
# specs deck imported into a new scenario exports the same deck again; a
# second road over the same project starts over and succeeds again. "project create-archived", the small archived scenario the
# other host tests start from, shows its area and component and refuses a
# scenario that exists.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
output=$(run main-road --project Road --scenario Case1 2>"$home/road.err") ||
  fail "the main road failed:"$'\n'"$output"$'\n'"$(cat "$home/road.err")"
for step in 'initialise and log in' 'create from template' 'check out under lock' 'write data shares' \
            'load simulator A share' 'load simulator B share' 'map blocks' 'size from blocks' \
            'commit and read cards' 'import component' 'merge' 'cost engine' 'P&ID scan' 'scheduler' 'read errors back' \
            'read costs and results' 'export spreadsheets' 'export specification deck' 'archive compressed' \
            'archive as a tree' "make an older build's project" 'upgrade it' 'evaluate it' 'release every lock' \
            'terminate'; do
  expect "main-road step" "$output"
  grep -qE "^main-road step [0-9]+ $step: done in" <<<"$output" || fail "step \"$step\" not done:"$'\n'"$output"
done
# The summary table's result column starts at one place in every row, after
# a gap, however long a step's name.
columns=$(awk '/^  step  +result/ { table = 1 }
               table && /^  [^ ]/ { match($0, / (ok|FAILED|result) /); if (RSTART) print RSTART }
               /^  total / { exit }' <<<"$output" | sort -u)
[[ $(wc -l <<<"$columns") -eq 1 && -n $columns ]] || fail "the summary table's results are not in one column:" "$output"
# The blocks of both shares are unit operations of their flowsheet areas,
# each component linked to its block, which sizing takes as its parent.
expect '19 unit operation(s) in 3 flowsheet area(s) of Road, 10 component(s) in "Simulator A" linked to their blocks' \
  "$output"
expect '5 unit operation(s) in 1 flowsheet area(s) of Road-B, 2 component(s) in "Simulator B" linked to their blocks' \
  "$output"
grep -qE '^main-road step [0-9]+ size from blocks: done in [0-9.]+ s, [0-9]+ component\(s\) sized, 10 from their simulated block$' \
  <<<"$output" || fail "the sizing took no simulated block:"$'\n'"$output"
expect 'merged area "__AREA__Simulator B' "$output"
# The road works on its own checkouts: no step reports its own lock as another's.
for box in "Project in use" "Lock error encountered in caching project!"; do
  [[ $(cat "$home/road.err") != *"$box"* ]] || fail "the road showed \"$box\":" "$(grep -B2 -A2 "$box" "$home/road.err")"
done
expect 'stamp before: 1400' "$output"
expect 'stamp after: 4299' "$output"
expect 'costs: Total Direct Cost 1000 USD' "$output"
expect 'main road done' "$output"
# The main area, the flowsheet areas the simulator A load adds (H1, H2 and
# the miscellaneous one), and the areas of the mapped blocks.
grep -qE '^  objects: 6 area\(s\), [0-9]+ component\(s\), [0-9]+ stream\(s\)$' <<<"$output" ||
  fail "no objects line:"$'\n'"$output"
# The streams arrive with the simulator's results.
grep -qE '^main-road step [0-9]+ import component: done in [0-9.]+ s, DHT HORIZ DRUME-PRE with stream\(s\) RAW, FEED \(.*: TEMPERATURE 300, TOTAL MASS FLOW 20; .*: TEMPERATURE 360, TOTAL MASS FLOW 20\)$' \
  <<<"$output" || fail "the import step names no component with its streams and their values:"$'\n'"$output"
expect '  imported from Road-B/Case1: 1 component(s), 2 stream(s)' "$output"
# In the project the component stands on the streams of its simulated block.
report=$(run scenario stream-report --project Road --scenario Case1 --areas 2>/dev/null)
road_objects=$(run project list-objects --project Road --scenario Case1 2>/dev/null)
run scenario release --project Road --scenario Case1 >/dev/null
expect $'DHT HORIZ DRUME-PRE\t|00000000-0000-4000-8000-00000000000b |00000000-0000-4000-8000-00000000000c' "$report"
[[ -s $home/roads/Road/specs.txt && -s $home/roads/Road/F-A.vds && -s $home/roads/Road/F-B.vds ]] ||
  fail "the road's files are missing"
for project in Road Road-B Road-Old; do
  [[ ! -e $home/archive/$project/Case1/PROJECT.LCK ]] || fail "$project/Case1 was left locked"
done

# The road's specs deck comes back: imported with its project cards into a
# new scenario (a project made from the template project, whose directory
# the library copies), it exports the same deck, and so does that deck
# imported into another. The areas and the component it carries come back
# with their names, numbers and descriptions.
deck=$home/roads/Road/specs.txt
grep -q '^RCosted by the main road$' "$deck" || fail "the road's deck holds no project remark"
previous=$deck
for target in Again Third; do
  mkdir -p "$home/cache/projects/$target"
  copy_tree -r "$home/template_projects/US_IP/BaseCase" "$home/cache/projects/$target/"
  imported=$(run import specs --project $target --scenario BaseCase --deck "$previous" --project-cards 2>/dev/null) ||
    fail "the import of $previous into $target failed"
  expect "imported $previous" "$imported"
  run deck export-specs --project $target --scenario BaseCase --deck "$home/$target.txt" --deck-only >/dev/null 2>&1 ||
    fail "the export of $target failed"
  cmp -s "$deck" "$home/$target.txt" ||
    fail "$target exports another deck:" "$(diff "$deck" "$home/$target.txt")"
  previous=$home/$target.txt
done
carried() {  # the areas without their object names, and the component with cards
  sed -nE 's/^  area "[^"]*" (.*)$/area \1/p; /"DCP CENTRIF   P-101"/p' <<<"$1"
}
third=$(run project list-objects --project Third --scenario BaseCase 2>/dev/null)
[[ $(carried "$third") == "$(carried "$road_objects")" ]] ||
  fail "the areas and component come back as:" "$(carried "$third")" "and were:" "$(carried "$road_objects")"

again=$(run main-road --project Road --scenario Case1 2>/dev/null) || fail "a second road over Road failed"
expect '3 project(s) of an earlier road deleted' "$again"
expect 'main road done' "$again"

created=$(run project create-archived --project Small --scenario Case1)
expect 'created Small/Case1 in the archive with the area "Main Area" and the component "P-101"' "$created"
listed=$(run project list-objects --project Small --scenario Case1 2>/dev/null)
expect 'display name "Main Area"' "$listed"
expect 'description "Feed pump"' "$listed"
refused "a second create-archived of an existing scenario" run project create-archived --project Small --scenario Case1
echo "main road done"
