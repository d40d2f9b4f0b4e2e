#!/usr/bin/env bash
# Configuration commands held just before each of their steps that change
# the disk for good (commits and renames: the host's PLHOST_HOLD_AT_STEP),
# then killed there or continued after another command ran: an entry being
# added is there whole or not at all, whatever the kill point; a bulk whose
# cards cannot be rebuilt leaves no entry when killed anywhere, and takes
# nothing away of a bulk another command wrote meanwhile.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
pid=
other=
trap '[[ -n $pid ]] && kill -9 "$pid" 2>/dev/null; [[ -n $other ]] && kill -9 "$other" 2>/dev/null; rm -rf "$home"' EXIT
scenario="$home/cache/projects/Road/Case1"
set_of() { run config item-set --project Road --scenario Case1 "$@"; }
bulk() { run config bulk --project Road --scenario Case1 --component P-101 "$@"; }

killed() {
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
}

# count <file> <sql>: a count read from an object file of the scenario as
# last committed.
count() {
  python3 - "$scenario/$1.aee" "$2" <<'PY'
import sqlite3, sys
print(sqlite3.connect(sys.argv[1]).execute(sys.argv[2]).fetchone()[0])
PY
}

run install >/dev/null
run project create-archived --project Road --scenario Case1 >/dev/null 2>&1
run scenario checkout --project Road --scenario Case1 >/dev/null 2>&1

# An add killed before any of its steps: listed and writable, or not listed
# and added anew.
for case in "2300 MhIndex" "2303 CsDescription"; do
  read -r class slot <<<"$case"
  n=1
  while held_at "$n" config item-set --project Road --scenario Case1 --class "$class" --add "Killed $n"; do
    killed
    if [[ $(set_of --class "$class") == *" Killed $n"* ]]; then
      run config set --project Road --scenario Case1 --class "$class" --entry "Killed $n" "$slot=1" >/dev/null 2>&1 ||
        fail "class $class: an add killed at step $n left an entry that cannot be written"
    else
      set_of --class "$class" --add "Killed $n" >/dev/null 2>&1 ||
        fail "class $class: an add killed at step $n left a name that cannot be added"
    fi
    n=$((n + 1))
  done
  [[ $n -gt 1 ]] || fail "class $class: an add held at no step"
done

bulk --class 7135 --entry "Line 12" CpPipingLineNumber=12 >/dev/null
bulk --class 7105 ZzRound=0 >/dev/null
drop_templates B-4 B-6

# A piping line whose cards cannot be rebuilt, killed before any step,
# leaves no entry.
n=1
while held_at "$n" config bulk --project Road --scenario Case1 --component P-101 --class 7135 --entry "Line 99" \
  CpPipingLineNumber=99; do
  killed
  n=$((n + 1))
done
[[ $n -gt 1 ]] || fail "a piping line whose cards cannot be rebuilt held at no step"
left=$(count PROJNBP "SELECT count(*) FROM facets WHERE slot = '__\$\$__NB_ENTRIES_SLOTS_' AND value = 'Line 99'")
[[ $left == 0 ]] || fail "a refused piping line killed at one of its steps was kept"

# A civil bulk refused while another command writes a bulk of the same
# component (in the same object) takes none of that command's writes away.
# The other runs while the refused one is held; where the held one has the
# file's write transaction, the other waits for its end, so it is given two
# seconds (less than the store waits for a file another process writes) to
# end before the held one goes on.
n=1
while held_at "$n" config bulk --project Road --scenario Case1 --component P-101 --class 7155 \
  CpCivilRequirement=B; do
  bulk --class 7105 "ZzRound=$n" >/dev/null 2>&1 &
  other=$!
  for _ in {1..20}; do
    read -r _ _ state _ 2>/dev/null <"/proc/$other/stat" || break
    [[ $state != Z ]] || break
    sleep 0.1
  done
  kill -CONT "$pid"
  status=0
  wait "$pid" || status=$?
  pid=
  [[ $status -eq 1 ]] || fail "a civil bulk without its template held at step $n: exit $status, not refused" \
    "$(cat "$home/held.out")"
  wait "$other" || fail "a bulk written while another was held at step $n failed"
  other=
  kept=$(count PROJNBG "SELECT count(*) FROM facets WHERE name = 'ZzRound' AND number = $n")
  [[ $kept == 1 ]] || fail "a bulk written while another was held at step $n was lost"
  n=$((n + 1))
done
[[ $n -gt 1 ]] || fail "a civil bulk without its template held at no step"
refused "a civil bulk without its template" bulk --class 7155 CpCivilRequirement=B
echo "config stopped done"
