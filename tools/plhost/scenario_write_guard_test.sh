#!/usr/bin/env bash
# Commands that write a scenario while a simulator load of it is held (the
# host's PLHOST_HOLD_AT_STEP) in the middle of its copy of the scenario: each
# is refused, saying why, before it writes anything there, and the load then leaves what a load alone leaves,
# so no change answered as made is lost when the copy takes the scenario's
# place. Held at its last step, after that exchange and while it still
# writes "proc", the load refuses a second load, saying why; a change made
# then is kept, or refused saying why.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
pid=
trap '[[ -n $pid ]] && kill -9 "$pid" 2>/dev/null; rm -rf "$home"' EXIT
project_dir=$home/cache/projects/P1
scenario=$project_dir/BaseCase
on=(--project P1 --scenario BaseCase)

load() {  # load <share> <simulator>: the host's simulator load of the scenario
  run import simulation "${on[@]}" --file "$home/$1.vds" --simulator "$2"
}

# The scenario as the next process reads it: each object file's rows, every
# other file's bytes.
dump() {
  python3 - "$scenario" <<'PY'
import hashlib, pathlib, sqlite3, sys
for path in sorted(pathlib.Path(sys.argv[1]).iterdir(), key=lambda p: p.name.lower()):
    if path.name.endswith(("-wal", "-shm", "-journal")):
        continue
    if path.suffix != ".aee":
        print("file", path.name, hashlib.sha256(path.read_bytes()).hexdigest())
        continue
    db = sqlite3.connect(str(path))
    print("object file", path.name)
    for table in ("objects", "slots", "facets"):
        for row in db.execute(f"SELECT * FROM {table} ORDER BY id"):
            print(" ", table, row)
    db.close()
PY
}

restore() {
  rm -rf "$project_dir"
  mkdir -p "$project_dir"
  copy_tree -a "$home/saved" "$scenario"
}

# held_load <n>: a load of F-R-B started and held just before its n-th step;
# its pid in `pid`.
held_load() {
  held_at "$1" import simulation "${on[@]}" --file "$home/F-R-B.vds" --simulator B ||
    fail "the load ended before its step $1" "$(cat "$home/held.out")"
}

let_go() {
  kill -CONT "$pid"
  wait "$pid" || fail "the held load failed" "$(cat "$home/held.out")"
  pid=
}

run install >/dev/null
run import make-share F-A "$home/F-A.vds" >/dev/null
run import make-share F-R-B "$home/F-R-B.vds" >/dev/null
load F-A A >/dev/null 2>&1
run deck export-specs "${on[@]}" --deck "$home/specs.txt" --deck-only >/dev/null 2>&1
run library import --eml "$home/library/eml/ip/SAMPLE.txt" "$home/MYLIB" >/dev/null 2>&1
run project create-demo --project Q --components 1 >/dev/null 2>&1
printf '%s\n' "PROJECT P1 DECK" "AREA 1" "DCP CENTRIF P-101" >"$home/deck.txt"
copy_tree -a "$scenario" "$home/saved"

steps=$(PLHOST_STOP_AT_STEP=1000000 "$plhost" --home "$home" import simulation "${on[@]}" \
  --file "$home/F-R-B.vds" --simulator B 2>&1 | sed -n 's/.*plhost: \([0-9]*\) steps$/\1/p')
[[ $steps -ge 4 ]] || fail "the load took ${steps:-no} steps"
alone=$(dump)
restore

# Each writer's command and options after its scenario's, as words: the
# words of one writer are kept apart by a unit separator, which no path has.
writers=()
writer() { writers+=("$(printf '%s\x1f' "$@")"); }
writer config set --class 2251 Remarks=DURING
writer config set --class 2303 --entry During CsDescription=1
writer config item-set --class 2303 --add Added --commit
writer config bulk --component P-101 --class 7135 --entry Line-12 CpPipingLineNumber=12
writer config flat-file --file PIPESPEC.DAT --commit
writer config apply --class 22011 --file PIPESPEC.DAT
writer config indices material 110=105
writer config conset --set 1 purch 310=7
writer import specs --deck "$home/specs.txt"
writer import std --deck "$home/reference/standard_basis/ip/SAMPLE.TXT"
writer import component --from Q/BaseCase --item "DCP CENTRIF   P-1" --area "Area 1"
writer import simulation --file "$home/F-A.vds" --simulator A
writer scenario merge --from Q/BaseCase
writer scenario renumber --areas --components
writer scenario stream-report
writer scenario archive
writer deck explode
writer library place --area "Area 1" --name AC-1 --library "$home/MYLIB" --ref-id A10001 --size 1500
writer cost run --deck "$home/deck.txt"
writer cost evaluate
writer cost scan
writer cost schedule
writer cost size-equipment

# Held amid its copy: every writer refused with the reason, before it
# writes anything in the scenario's directory (not even a file it removes
# again, which would change the directory's time).
held_load $((steps / 2))
for writer in "${writers[@]}"; do
  IFS=$'\x1f' read -r -a words <<<"$writer"
  status=0
  before=$(ls -la --time-style=full-iso "$scenario")
  out=$(run "${words[@]:0:2}" "${on[@]}" "${words[@]:2}" 2>&1) || status=$?
  [[ $status -eq 1 ]] || fail "${words[*]}: exit $status while a load held the scenario, not refused" "$out"
  [[ $out =~ (held|being\ changed)\ by\ another\ process ]] || fail "${words[*]}: refused without the reason" "$out"
  [[ $(ls -la --time-style=full-iso "$scenario") == "$before" ]] ||
    fail "${words[*]}: refused after writing in the scenario" "$(diff <(echo "$before") <(ls -la --time-style=full-iso "$scenario"))"
done
let_go
[[ $(dump) == "$alone" ]] || fail "the load held while others wrote differs from a load alone"

# Held at its last step, after the exchange: a second load is refused with
# the reason; a change the load leaves room for is kept.
restore
held_load "$steps"
status=0
out=$(load F-A A 2>&1) || status=$?
[[ $status -eq 1 ]] || fail "a second load: exit $status" "$out"
expect "being changed by another process" "$out"
status=0
out=$(run config set "${on[@]}" --class 2251 "Remarks=LATE" 2>&1) || status=$?
let_go
case $status in
  0) expect 'Remarks value "LATE"' "$(run config show "${on[@]}" --class 2251 2>/dev/null)" ;;
  1)
    [[ $out =~ (held|being\ changed)\ by\ another\ process ]] ||
      fail "a change after the exchange: refused without the reason" "$out"
    ;;
  *) fail "a change after the exchange: exit $status, neither kept nor refused" "$out" ;;
esac
echo "scenario write guard done"
