#!/usr/bin/env bash
# An upgrade of an older project killed (SIGKILL) just before steps spread
# over the host's whole run (PLHOST_STOP_AT_STEP), its cached work then
# salvaged as a new project and that project upgraded: the archived result
# is the clean upgrade's, object for object, with no temporary file left.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
make_old_scenario=$2

# old_project <name>: an archived project as build 1400 left it, without
# a currency list.
old_project() {
  run project create-archived --project "$1" --scenario BaseCase >/dev/null 2>&1
  local scenario=$home/archive/$1/BaseCase
  "$make_old_scenario" "$scenario" stamp-project 1400
  "$make_old_scenario" "$scenario" no-project-counters
  "$make_old_scenario" "$scenario" scenario-files OVRWB.XLS AEM.xls
  rm -f "$scenario/CURRENCY.DAT"
}


run install >/dev/null
old_project CLEAN
run upgrade project --project CLEAN --scenario BaseCase >/dev/null 2>&1 || fail "the clean upgrade failed"
clean=$(dump_scenario "$home/archive/CLEAN/BaseCase")
expect "Currency File" "$clean"

# count <command...>: the steps the host takes for the command.
count() { PLHOST_STOP_AT_STEP=0 run "$@" 2>&1 | sed -nE 's/^plhost: ([0-9]+) steps$/\1/p'; }
old_project COUNT
checkout=$(count scenario checkout --project COUNT --scenario BaseCase)
run scenario release --project COUNT --scenario BaseCase >/dev/null 2>&1
steps=$(count upgrade project --project COUNT --scenario BaseCase)
[[ $checkout -gt 0 && $steps -gt $((checkout + 20)) ]] || fail "unexpected step counts: $checkout, $steps"

# Of the steps after the checkout, the upgrade's and the save's: the first,
# one amid them and the last (the library's test stops the upgrade at each).
for step in $((checkout + 1)) $(((checkout + steps) / 2)) "$steps"; do
  project=K$step
  old_project "$project"
  status=0
  PLHOST_STOP_AT_STEP=$step run upgrade project --project "$project" --scenario BaseCase >/dev/null 2>&1 ||
    status=$?
  [[ $status -eq 137 ]] || fail "the upgrade stopped at step $step of $steps ended with $status"
  run project salvage --project "$project" --yes >/dev/null 2>&1 || fail "the salvage after step $step failed"
  project=$project.1
  output=$(run upgrade project --project "$project" --scenario BaseCase 2>&1) ||
    fail "the upgrade after the kill at step $step failed" "$output"
  expect "stamp after: 4299" "$output"
  scenario=$home/archive/$project/BaseCase
  after=$(dump_scenario "$scenario")
  [[ $after == "$clean" ]] ||
    fail "killed at step $step of $steps, salvaged and upgraded again, $project differs:" \
      "$(diff <(echo "$clean") <(echo "$after") || true)"
  leftovers=$(find "$home/cache" -name '.~*')
  [[ -z $leftovers ]] || fail "left in the cache after the kill at step $step:" "$leftovers"
done
echo "upgrade killed done"
