#!/usr/bin/env bash
# Configuration writes of many steps killed (SIGKILL) just before each of
# their steps (PLHOST_STOP_AT_STEP): the scenario is left as before the
# command or as one clean run leaves it, never between; run again, the
# command leaves what one clean run leaves.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"


run install >/dev/null
checkout=$(run scenario checkout --project P1 --scenario BaseCase 2>/dev/null)
scenario=${checkout##* into }
[[ -d $scenario ]] || fail "no checked-out scenario" "$checkout"
saved="$home/saved"

# whole_at_every_step <what> <host arguments...>: the command killed just
# before each of its steps, from the scenario as it stands.
whole_at_every_step() {
  local what=$1 before after n=1 left
  shift
  rm -rf "$saved"
  cp -a "$scenario" "$saved"
  before=$(dump_scenario "$scenario")
  run "$@" >/dev/null 2>&1 || fail "$what: the clean run failed"
  after=$(dump_scenario "$scenario")
  [[ $after != "$before" ]] || fail "$what: the clean run changed nothing"
  while :; do
    rm -rf "$scenario"
    cp -a "$saved" "$scenario"
    if PLHOST_STOP_AT_STEP=$n run "$@" >/dev/null 2>&1; then break; fi
    left=$(dump_scenario "$scenario")
    [[ $left == "$before" || $left == "$after" ]] ||
      fail "$what: killed at step $n, the scenario is neither as before nor as after" \
        "$(diff <(echo "$after") <(echo "$left") | head -20)"
    run "$@" >/dev/null 2>&1 || fail "$what: run again after a kill at step $n, it failed"
    [[ $(dump_scenario "$scenario") == "$after" ]] || fail "$what: run again after a kill at step $n, not the clean run's result"
    n=$((n + 1))
  done
  [[ $n -gt 1 ]] || fail "$what: killed at no step"
}

whole_at_every_step "the material index set" config indices --project P1 --scenario BaseCase material \
  100=111 110=112 120=113
whole_at_every_step "the contractor set" config conset --project P1 --scenario BaseCase --set 1 purch 310=7 320=5
echo "config killed done"
