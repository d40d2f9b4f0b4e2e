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
# before each of its steps, from the scenario as it stands. The scenario as
# each kill left it and as each run after it left it are kept, and all of
# them read at the end in one go.
whole_at_every_step() {
  local what=$1 n=1 k dir sum status runs=$home/runs
  local -A digest
  shift
  rm -rf "$saved" "$runs"
  mkdir -p "$runs/killed" "$runs/again"
  copy_tree -a "$scenario" "$saved"
  run "$@" >/dev/null 2>&1 || fail "$what: the clean run failed"
  copy_tree -a "$scenario" "$runs/clean"
  while :; do
    rm -rf "$scenario"
    copy_tree -a "$saved" "$scenario"
    status=0
    PLHOST_STOP_AT_STEP=$n run "$@" >/dev/null 2>&1 || status=$?
    [[ $status -ne 0 ]] || break
    [[ $status -eq 137 ]] || fail "$what: stopped at step $n, the command ended with $status, not killed"
    copy_tree -a "$scenario" "$runs/killed/$n"
    run config show --project P1 --scenario BaseCase --class 2251 >/dev/null 2>&1 ||
      fail "$what: killed at step $n, the scenario does not open"
    run "$@" >/dev/null 2>&1 || fail "$what: run again after a kill at step $n, it failed"
    copy_tree -a "$scenario" "$runs/again/$n"
    n=$((n + 1))
  done
  [[ $n -gt 1 ]] || fail "$what: killed at no step"
  while read -r dir sum; do digest[$dir]=$sum; done < <(scenario_digests "$saved" "$runs"/{clean,killed/*,again/*})
  [[ ${digest[$runs/clean]} != "${digest[$saved]}" ]] || fail "$what: the clean run changed nothing"
  for ((k = 1; k < n; k++)); do
    sum=${digest[$runs/killed/$k]}
    [[ $sum == "${digest[$saved]}" || $sum == "${digest[$runs/clean]}" ]] ||
      fail "$what: killed at step $k, the scenario is neither as before nor as after" \
        "$(diff <(dump_scenario "$runs/clean") <(dump_scenario "$runs/killed/$k") | head -20)"
    [[ ${digest[$runs/again/$k]} == "${digest[$runs/clean]}" ]] ||
      fail "$what: run again after a kill at step $k, not the clean run's result" \
        "$(diff <(dump_scenario "$runs/clean") <(dump_scenario "$runs/again/$k") | head -20)"
  done
}

whole_at_every_step "the material index set" config indices --project P1 --scenario BaseCase material \
  100=111 110=112 120=113
whole_at_every_step "the contractor set" config conset --project P1 --scenario BaseCase --set 1 purch 310=7 320=5

# A library file of each class below that differs from the scenario's own:
# the scenario's file with one value changed.
library=$home/reference
library_copy() {  # library_copy <scenario's object file> <library file> <object> <slot> <value>
  mkdir -p "$(dirname "$2")"
  python3 - "$@" <<'PY'
import sqlite3, sys
source, target, name, slot, value = sys.argv[1:]
with sqlite3.connect(target) as copy:
    sqlite3.connect(f"file:{source}?mode=ro", uri=True).backup(copy)
    copy.execute("INSERT INTO slots(object_id, name, kind, value) SELECT id, ?, 1, ? FROM objects WHERE name = ? "
                 "ON CONFLICT(object_id, name) DO UPDATE SET value = excluded.value", (slot, value, name))
copy.close()
PY
}
library_copy "$scenario/STD.aee" "$library/standard_basis/ip/OTHER.aee" "Standard Basis Input File" "Project Title" \
  "Other plant"
library_copy "$scenario/ZYRUNTUN.aee" "$library/units/ip/OTHER.aee" "definitions object name" Remarks "Other units"

# A library file applied: the class's file and the name recorded for it in
# the project's information change together.
applies=("2205 OTHER" "2505 OTHER" "22004 INDIRECT.DAT")
for entry in "${applies[@]}"; do
  read -r class file <<<"$entry"
  whole_at_every_step "the library file $file of class $class" config apply --project P1 --scenario BaseCase \
    --class "$class" --file "$file"
done

# The same applies with a commit, a rename or a write failing (as a failing
# disk fails it) at each of those the clean run makes: a failure is answered
# as one and leaves the scenario as it was; a success leaves it as the clean
# run does.
answered_at_every_failure() {
  local what=$1 kind count n status counts steps renames writes expected
  shift
  rm -rf "$saved"
  copy_tree -a "$scenario" "$saved"
  counts=$(PLHOST_STOP_AT_STEP=0 run "$@" 2>&1 | sed -nE 's/^plhost: ([0-9]+) steps$/\1/p; s/^plhost: ([0-9]+) renames, ([0-9]+) writes$/\1 \2/p')
  read -r -d '' steps renames writes <<<"$counts" || true
  [[ -n $steps && -n $writes ]] || fail "$what: no counts" "$counts"
  local clean=$home/failed-clean
  rm -rf "$clean" && copy_tree -a "$scenario" "$clean"
  for kind in COMMIT RENAME WRITE; do
    case $kind in COMMIT) count=$steps ;; RENAME) count=$renames ;; WRITE) count=$writes ;; esac
    for ((n = 1; n <= count; n++)); do
      rm -rf "$scenario" && copy_tree -a "$saved" "$scenario"
      status=0
      env "PLHOST_FAIL_AT_$kind=$n" "$plhost" --home "$home" "$@" >"$home/failed.out" 2>&1 || status=$?
      [[ $status -le 1 ]] || fail "$what: $kind $n failing, the command ended with $status, not a failure" \
        "$(cat "$home/failed.out")"
      expected=$clean
      [[ $status -eq 0 ]] || expected=$saved
      [[ $(scenario_digests "$scenario" | cut -d' ' -f2) == $(scenario_digests "$expected" | cut -d' ' -f2) ]] ||
        fail "$what: $kind $n failing, exit $status, and the scenario is not as the answer says" \
          "$(diff <(dump_scenario "$expected") <(dump_scenario "$scenario") | head -20)" "$(cat "$home/failed.out")"
      [[ $status -eq 0 ]] || ! grep -q '^applied' "$home/failed.out" || fail "$what: $kind $n failing, said applied"
    done
  done
}
for entry in "2205 OTHER" "24026 INDEXING.DAT"; do
  read -r class file <<<"$entry"
  answered_at_every_failure "the library file $file of class $class" config apply --project P1 --scenario BaseCase \
    --class "$class" --file "$file"
done

echo "config killed done"
