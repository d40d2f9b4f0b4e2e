#!/usr/bin/env bash
# Import from another project in a fresh home: two demo projects, the first
# with its pumps in a row on streams; a pump imported with its streams and
# reconnected, under a free name, then one whose stream names are taken; an
# item the source lacks is refused by its name.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
run project create-demo --project A --components 2 --streams >/dev/null
run project create-demo --project B >/dev/null

# P-1 is taken in B: the pump arrives numbered, its two streams with it.
out=$(run import component --project B --scenario BaseCase --from A/BaseCase --item "DCP CENTRIF   P-1" \
  --area "Area 1" --flags 18)
expect 'component "DCP CENTRIF   #1#P-1"' "$out"
expect 'stream "FEED"' "$out"
expect 'stream "S-1"' "$out"
expect imported "$out"

# S-1 is B's now: the second pump's feed arrives as S-1#1.
out=$(run import component --project B --scenario BaseCase --from A/BaseCase --item "DCP CENTRIF   P-2" \
  --area "Area 1" --flags 18)
expect 'component "DCP CENTRIF   P-2"' "$out"
expect 'stream "S-1#1"' "$out"
expect 'stream "S-2"' "$out"

# The rename dialog answers a taken name first, then a free one.
out=$(run import component --project B --scenario BaseCase --from A/BaseCase --item "DCP CENTRIF   P-1" \
  --area "Area 1" --flags 40 --rename P-2 --rename FEED-PUMP 2>&1)
expect 'Name Not Unique' "$out"
expect 'component "DCP CENTRIF   FEED-PUMP"' "$out"

listing=$(run project list-objects --project B)
for name in "DCP CENTRIF   P-1" "DCP CENTRIF   #1#P-1" "DCP CENTRIF   P-2" "DCP CENTRIF   FEED-PUMP"; do
  expect "component \"$name\"" "$listing"
done

refused "a source without its scenario" run import component --project B --scenario BaseCase --from A
refused "a missing source project" run import component --project B --scenario BaseCase --from NONE/BaseCase \
  --area "Area 1" --item "DCP CENTRIF   P-1"
status=0
out=$(run import component --project B --scenario BaseCase --from A/BaseCase --item "DCP CENTRIF   P-9" \
  --area "Area 1" 2>&1) || status=$?
[[ $status -eq 1 ]] || fail "an item the source lacks: exit $status" "$out"
expect 'A/BaseCase has no item "DCP CENTRIF   P-9" to import' "$out"
# Flags that are no number are a usage error.
exits 2 run import component --project B --scenario BaseCase --from A/BaseCase --flags xyz
echo "components imported from another project"
