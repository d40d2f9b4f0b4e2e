#!/usr/bin/env bash
# Two installations of one user on one computer sharing an archive: each
# command that writes a scenario acts only on a checkout of its own
# installation. While the first holds P1/BaseCase, the second's every writer
# is refused, naming the holder, and leaves the archive and its own cached
# copy as they were; its lock-status does not call the lock its own; the
# first then writes and archives its work. A checkout whose lock went away
# (released) is no checkout either: the writers that do not check a
# scenario out themselves are refused. Commands on a project or scenario
# that does not exist say so, naming it.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
share_archive
testdata=$(dirname "$0")/testdata
on=(--project P1 --scenario BaseCase)

# The second installation's files for the writers, and a cached copy of P1
# of its own, checked out and released before the first takes it.
other scenario checkout "${on[@]}" >/dev/null 2>&1
other deck export-specs "${on[@]}" --deck "$second/specs.txt" --deck-only >/dev/null 2>&1
other import make-share F-A "$second/F-A.vds" >/dev/null
other library import --eml "$second/library/eml/ip/SAMPLE.txt" "$second/MYLIB" >/dev/null 2>&1
other project create-demo --project Q --components 1 >/dev/null 2>&1
cp "$testdata"/legacy/job.* "$second/"
printf '%s\n' "PROJECT P1 DECK" "AREA 1" "DCP CENTRIF P-101" >"$second/deck.txt"
other scenario release "${on[@]}" >/dev/null
first scenario checkout "${on[@]}" >/dev/null 2>&1

# Each writer's command and options after its scenario's, as words kept
# apart by a unit separator; "takes" marks the writers that check the
# scenario out themselves when no one holds it.
writers=()
writer() { writers+=("$(printf '%s\x1f' "$@")"); }
writer config set --class 2251 "Remarks=WORK OF H2"
writer config set --class 2303 --entry Other CsDescription=1
writer config item-set --class 2303 --add Added --commit
writer config bulk --component P-101 --class 7135 --entry Line-12 CpPipingLineNumber=12
writer config flat-file --file PIPESPEC.DAT --commit
writer config apply --class 22011 --file PIPESPEC.DAT
writer config indices material 110=105
writer config conset --set 1 purch 310=7
writer import specs --deck "$second/specs.txt"
writer import std --deck "$second/reference/standard_basis/ip/SAMPLE.TXT"
writer import component --from Q/BaseCase --item "DCP CENTRIF   P-1" --area "Area 1"
writer import legacy --type 2 --source "$second/job.zp"
writer import hx
writer scenario renumber --areas --components
writer scenario archive --tree
writer deck explode
writer library place --area "Area 1" --name AC-1 --library "$second/MYLIB" --ref-id A10001 --size 1500
writer takes import simulation --file "$second/F-A.vds" --simulator A
writer takes scenario merge --from Q/BaseCase
writer takes scenario stream-report
writer takes cost run --deck "$second/deck.txt"
writer takes cost evaluate
writer takes cost scan
writer takes cost schedule
writer takes cost size-equipment
writer takes cost size --component "DCP CENTRIF   P-101"
writer takes cost evaluate-item --item "DCP CENTRIF   P-101"

# listing <directories>: their entries with sizes and times, which a write changes.
listing() { ls -la --time-style=full-iso "$@"; }

# refused_all <run> <reason pattern> <scenario directories> [--all]: each
# writer run by <run> on P1 fails with the reason and leaves the directories
# as they were; without --all, the writers that take the scenario are left out.
refused_all() {
  local by=$1 reason=$2 dirs=$3 all=${4:-} writer words status out before listed
  before=$(scenario_digests $dirs)
  for writer in "${writers[@]}"; do
    IFS=$'\x1f' read -r -a words <<<"$writer"
    if [[ ${words[0]} == takes ]]; then
      [[ -n $all ]] || continue
      words=("${words[@]:1}")
    fi
    status=0
    listed=$(listing $dirs)
    out=$("$by" "${words[@]:0:2}" "${on[@]}" "${words[@]:2}" 2>&1) || status=$?
    [[ $status -eq 1 ]] || fail "$by ${words[*]}: exit $status, expected a refusal" "$out"
    [[ $out =~ P1/BaseCase\ is\ not\ checked\ out\ by\ you:\ $reason ]] ||
      fail "$by ${words[*]}: refused without naming the holder" "$out"
    [[ $(listing $dirs) == "$listed" ]] || fail "$by ${words[*]}: refused after writing the scenario"
  done
  [[ $(scenario_digests $dirs) == "$before" ]] || fail "$by: a refused writer changed the scenario"
}

archived=$home/archive/P1/BaseCase
refused_all other "it is locked by [^ ]+ on computer [^ ]+ since .*, a checkout of another installation" \
  "$archived $second/cache/projects/P1/BaseCase" --all

# Only the installation that checked the scenario out is told it is its own.
status=$(other scenario lock-status "${on[@]}")
[[ $status == *"is locked by"* && $status != *"(you"* ]] || fail "the second installation's lock-status" "$status"
expect "(you;" "$(first scenario lock-status "${on[@]}")"

# The first installation's work reaches the archive.
first config set "${on[@]}" --class 2251 "Remarks=WORK OF H1" >/dev/null 2>&1 || fail "the holder's config set failed"
first scenario archive "${on[@]}" --tree --keep-lock >/dev/null 2>&1 || fail "the holder's archive was refused"
expect 'Remarks value "WORK OF H1"' "$(first config show "${on[@]}" --class 2251 2>&1)"

# P1's lock let go: with it goes the checkout.
first scenario release "${on[@]}" >/dev/null 2>&1 || fail "the holder's release was refused"
expect "is not locked" "$(first scenario lock-status "${on[@]}")"
refused_all first 'no one holds its lock' "$archived $home/cache/projects/P1/BaseCase"

# A project or a scenario that does not exist is named, by every command on
# one: "@" stands for the project and scenario options.
named=(
  "config show @ --class 2211" "config set @ --class 2251 Remarks=X" "config item-set @ --class 2303"
  "config coa @" "config compare-basis @ --basis SAMPLE" "deck cards @ --object A" "deck explode @"
  "deck export-specs @ --deck $second/out.txt" "deck export-item @ --item A --file $second/out.spc"
  "import std @ --deck $second/specs.txt" "import specs @ --deck $second/specs.txt" "import hx @"
  "import component @ --from Q/BaseCase" "import legacy @ --type 4" "import dump-proc @"
  "import simulation @ --file $second/F-A.vds" "scenario checkout @" "scenario archive @" "scenario release @"
  "scenario lock-status @" "scenario renumber @ --areas" "scenario stream-report @" "scenario merge @ --from Q/BaseCase"
  "cost run @ --deck $second/deck.txt" "cost evaluate @" "cost scan @" "cost schedule @" "cost size-equipment @"
  "cost collect-errors @" "cost size @ --component C" "cost evaluate-item @ --item I" "upgrade project @"
  "project list-objects @" "scenario open @"
  "library place @ --area A --name N --library $second/MYLIB --ref-id R"
)
for row in "${named[@]}"; do
  read -r -a words <<<"$row"
  for missing in "NOPE BaseCase|no project \"NOPE\"" "P1 NOPE|the project \"P1\" has no scenario \"NOPE\""; do
    IFS='|' read -r names reason <<<"$missing"
    read -r project scenario <<<"$names"
    args=()
    for word in "${words[@]}"; do
      [[ $word == @ ]] && args+=(--project "$project" --scenario "$scenario") || args+=("$word")
    done
    status=0
    out=$(other "${args[@]}" 2>&1) || status=$?
    [[ $status -eq 1 ]] || fail "${args[*]}: exit $status" "$out"
    expect "$reason in the cache or the archive" "$out"
  done
done
echo "installations checks done"
