#!/usr/bin/env bash
# An upgrade of an older project killed (SIGKILL) just before each of the
# host's steps (PLHOST_STOP_AT_STEP), then another command on the scenario
# (archive, checkout, cost run or upgrade, in turn): the killed upgrade left
# the scenario as it was before it, or upgraded whole, so that command finds
# what it finds after no upgrade or after a whole one, and the upgrade after
# it archives what one clean upgrade archives, object for object.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
make_old_scenario=$2

# old_project <name>: an archived project as build 1400 left it, without
# a currency list, copied from the one made first; no copy of it is cached.
old_project() {
  if [[ ! -d $home/old ]]; then
    run project create-archived --project OLD --scenario BaseCase >/dev/null 2>&1
    local scenario=$home/archive/OLD/BaseCase
    "$make_old_scenario" "$scenario" stamp-project 1400
    "$make_old_scenario" "$scenario" no-project-counters
    "$make_old_scenario" "$scenario" scenario-files OVRWB.XLS AEM.xls
    rm -f "$scenario/CURRENCY.DAT"
    copy_tree -r "$scenario" "$home/old"
    rm -rf "$home/cache/projects/OLD"
  fi
  run project create-archived --project "$1" --scenario BaseCase >/dev/null 2>&1
  rm -rf "$home/archive/$1/BaseCase" "$home/cache/projects/$1"
  copy_tree -r "$home/old" "$home/archive/$1/BaseCase"
}


deck=$home/deck.txt
costs() { grep -E '^(result|counts|component)' <<<"$1" || true; }

# refused_when <what> <exit status> [<output>]: "refused" for a refusal (1),
# nothing for success (0); any other end fails the test.
refused_when() {
  case $2 in
    0) ;;
    1) echo refused ;;
    *) fail "$1: exit $2, neither done nor refused" "${3:-}" ;;
  esac
}

# next <command> <project>: the command run on the project's scenario; what
# it leaves to compare: the archive, the cached scenario or the costs, or,
# when it is refused, "refused" and the archive.
next() {
  local project=$2 out= status=0
  case $1 in
    archive)
      run scenario archive --project "$project" --scenario BaseCase --tree >/dev/null 2>&1 || status=$?
      refused_when "archive of $project" "$status"
      dump_scenario "$home/archive/$project/BaseCase"
      ;;
    checkout)
      run scenario checkout --project "$project" --scenario BaseCase >/dev/null 2>&1 || status=$?
      refused_when "checkout of $project" "$status"
      if [[ $status -eq 0 ]]; then
        dump_scenario "$home/cache/projects/$project/BaseCase"
        run scenario release --project "$project" --scenario BaseCase >/dev/null 2>&1 || fail "release after checkout"
      else
        dump_scenario "$home/archive/$project/BaseCase"
      fi
      ;;
    cost)
      run scenario checkout --project "$project" --scenario BaseCase >/dev/null 2>&1 || status=$?
      if [[ $status -eq 0 ]]; then
        out=$(run cost run --project "$project" --scenario BaseCase --deck "$deck" 2>&1) || status=$?
      fi
      refused_when "checkout and cost run of $project" "$status" "$out"
      if [[ $status -eq 0 ]]; then
        costs "$out"
        run scenario release --project "$project" --scenario BaseCase >/dev/null 2>&1 || fail "release after costs"
      else
        dump_scenario "$home/archive/$project/BaseCase"
      fi
      ;;
    upgrade)
      out=$(run upgrade project --project "$project" --scenario BaseCase 2>&1) || status=$?
      refused_when "upgrade of $project" "$status" "$out"
      [[ $status -ne 0 ]] || expect "stamp after: 4299" "$out"
      dump_scenario "$home/archive/$project/BaseCase"
      ;;
  esac
}

run install >/dev/null
printf '%s\n' "PROJECT DECK" "AREA 1" "DCP CENTRIF P-101" >"$deck"
commands=(archive checkout cost upgrade)
declare -A expected
for command in "${commands[@]}"; do
  old_project "CLEAN$command"
  # An archive saves a scenario checked out.
  if [[ $command == archive ]]; then
    run scenario checkout --project "CLEAN$command" --scenario BaseCase >/dev/null 2>&1
  fi
  expected[$command]=$(next "$command" "CLEAN$command")
done
[[ ${expected[archive]} == "$(dump_scenario "$home/old")" ]] || fail "an archive without changes changed the scenario"
clean=${expected[upgrade]}
expect "Currency File" "$clean"
# What each command finds in a scenario the upgrade changed whole before it
# was killed (the stage put in place, not yet archived).
declare -A upgraded
upgraded[upgrade]=$clean
upgraded[archive]=$clean
upgraded[checkout]=$(next checkout CLEANupgrade)
upgraded[cost]=$(next cost CLEANupgrade)

old_project COUNT
steps=$(PLHOST_STOP_AT_STEP=0 run upgrade project --project COUNT --scenario BaseCase 2>&1 |
  sed -nE 's/^plhost: ([0-9]+) steps$/\1/p')
[[ $steps -gt 10 ]] || fail "unexpected step count: $steps"

# A lock file the killed host left once its checkout was whole (recorded in
# the session file) refuses a checkout, naming its holder ("Project in use"),
# until it is released; one it left before (not recorded) is a checkout that
# did not complete, which lock-status names and the next checkout completes.
# An archive or an upgrade may be refused meanwhile, and must leave the
# archive as it was. Then the scenario is let go as a user would, and
# upgraded.
refused_old=$(printf 'refused\n%s' "$(dump_scenario "$home/old")")
refused_new=$(printf 'refused\n%s' "$clean")
for step in $(seq 1 "$steps"); do
  command=${commands[$((step % 4))]}
  project=K$step
  old_project "$project"
  status=0
  PLHOST_STOP_AT_STEP=$step run upgrade project --project "$project" --scenario BaseCase >/dev/null 2>&1 ||
    status=$?
  [[ $status -eq 137 ]] || fail "the upgrade stopped at step $step of $steps ended with $status"
  locked=no
  [[ -e $home/archive/$project/BaseCase/PROJECT.LCK ]] && locked=yes
  recorded=no
  if [[ $locked == yes ]] && grep -qxF -- "$(<"$home/archive/$project/BaseCase/PROJECT.LCK")" \
    "$home/cache/projects/SESSION.LCK" 2>/dev/null; then
    recorded=yes
  fi
  if [[ $locked == yes && $recorded == no ]]; then
    expect "ended before its copy was whole" "$(run scenario lock-status --project "$project" --scenario BaseCase)"
  fi
  if [[ $recorded == yes && ($command == checkout || $command == cost) ]]; then
    status=0
    out=$(run scenario checkout --project "$project" --scenario BaseCase 2>&1) || status=$?
    [[ $status -eq 1 ]] ||
      fail "killed at step $step of $steps, its lock left, then checkout: exit $status, not refused" "$out"
    expect "Project in use" "$out"
    run scenario release --project "$project" --scenario BaseCase >/dev/null 2>&1 ||
      fail "killed at step $step of $steps, then release of its lock: refused"
  fi
  found=$(next "$command" "$project")
  if [[ $found == "$refused_old" || $found == "$refused_new" ]]; then
    [[ $command == archive || ($locked == yes && $command == upgrade) ]] ||
      fail "killed at step $step of $steps, then $command: refused"
  elif [[ $found != "${expected[$command]}" && $found != "${upgraded[$command]}" ]]; then
    fail "killed at step $step of $steps, then $command: neither as without the upgrade nor as after it" \
      "$(diff <(echo "${expected[$command]}") <(echo "$found") || true)"
  fi
  [[ $command == upgrade && $found != refused* ]] && continue
  # Released, or refused for want of a lock to release.
  status=0
  run scenario release --project "$project" --scenario BaseCase >/dev/null 2>&1 || status=$?
  [[ $status -le 1 ]] || fail "killed at step $step, then $command, then release: exit $status"
  out=$(run upgrade project --project "$project" --scenario BaseCase 2>&1) ||
    fail "killed at step $step, then $command: the upgrade failed" "$out"
  after=$(dump_scenario "$home/archive/$project/BaseCase")
  [[ $after == "$clean" ]] ||
    fail "killed at step $step of $steps, then $command and upgraded: not the clean upgrade" \
      "$(diff <(echo "$clean") <(echo "$after") || true)"
done
echo "upgrade killed at each of $steps steps, then archived, checked out, costed or upgraded: as if never run"
