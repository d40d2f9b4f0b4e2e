#!/usr/bin/env bash
# scenario stream-report in a fresh home: a demo project's report with and
# without the per-area lines, written into the scenario's directory.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
run project create-demo --project Streams --components 2 >/dev/null

out=$(cd "$home" && run scenario stream-report --project Streams --scenario BaseCase)
expect "result 0" "$out"
expect " Project Name  | Streams " "$out"
expect " Scenario Name | BaseCase " "$out"
expect "====Unconnected Streams====" "$out"
[[ $out != *"========================"* ]] || fail "areas were listed without --areas: $out"
report=$(sed -n 's/^report //p' <<<"$out")
[[ $report == */Streams/BaseCase/StreamConnectivity.txt && -f $report ]] || fail "no report in the scenario: $out"
[[ ! -e $home/StreamConnectivity.txt ]] || fail "the report went to the current directory"

out=$(run scenario stream-report --project Streams --scenario BaseCase --areas)
expect "result 0" "$out"
expect "========================Area 1" "$out"
blanks=$(printf '%21s' '')
expect $'P-1\t|'"$blanks"$' |\nP-2\t|'"$blanks"$' |\n' "$out"

refused "a report of a missing scenario" run scenario stream-report --project Streams --scenario Nowhere
echo "the stream report lists the demo's components and unconnected streams"
