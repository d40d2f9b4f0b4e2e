#!/usr/bin/env bash
# The unit cost library through the library commands in a fresh home: the
# shipped sample text imported into a new library of either unit system (a
# second import takes nothing), listed, escalated by material and labour
# percentages, and an entry placed in a checked-out scenario as a unit cost
# item whose deck ends with the entry's K cards. A text without its header
# and a missing library are refused.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
for system in ip met; do
  metric=()
  [[ $system == met ]] && metric=(--metric)
  output=$(run library import --ucl "${metric[@]}" "$home/library/ucl/$system/SAMPLE.txt" "$home/UCL$system")
  expect "UCL$system: 25 entries taken, 0 already there, 0 refused" "$output"
  refused "a second import" run library import --ucl "${metric[@]}" "$home/library/ucl/$system/SAMPLE.txt" \
    "$home/UCL$system"
  output=$(run library list "${metric[@]}" "$home/UCL$system")
  expect "unit cost library (9000), date 2026-01-15, cost basis USD, 25 entries" "$output"
  expect "C10001  CONCRETE PAVING 6 IN      CONC   01/15/26  REGIONAL PRICE BOOK" "$output"
done
output=$(run library list SAMPLEUCL)
expect "25 entries" "$output"

output=$(run library escalate "$home/UCLip" 2027-01-01 110 50)
expect "escalated by 110% (material) and 50% (labour), dated 2027-01-01" "$output"
output=$(run library list "$home/UCLip")
expect "date 2027-01-01" "$output"

run project create-archived --project Road --scenario Case1 >/dev/null 2>&1
run scenario checkout --project Road --scenario Case1 >/dev/null 2>&1
output=$(run library place --project Road --scenario Case1 --area "Main Area" --name PAVE-1 --library "$home/UCLip" \
  --ref-id C10001 2>/dev/null)
expect "LIB           PAVE-1" "$output"
# Material 12.5 and labour 18.0 escalated by 110% and 50%.
expect "K1  C10001 300   13.75      9" "$output"
expect "K2* 01/15/26" "$output"
expect "K3* REGIONAL PRICE BOOK" "$output"

refused "a text without its header" run library import --ucl "$home/library/eml/ip/SAMPLE.txt" "$home/BAD"
refused "a missing library" run library list "$home/NONE"
# Both kinds at once are a usage error.
exits 2 run library import --eml --ucl "$home/library/ucl/ip/SAMPLE.txt" "$home/BOTH"
echo "library ucl commands: ok"
