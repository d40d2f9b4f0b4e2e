#!/usr/bin/env bash
# A cached scenario's object file missing, or a link whose target is gone, is
# refused by name by every command that reads the scenario, before it reads
# anything: never read as empty, nor made again empty. The scenario holds
# every kind of object file (a demo project on streams, a simulation loaded
# into it). A file the scenario does not have yet by design (a connection
# file before the first connection, "ovrproc") may be missing, and a
# scenario made from its template, with only the files every scenario has,
# is read as it is.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
run import make-share F-A "$home/F-A.vds" >/dev/null
run project create-demo --project Full --components 2 --streams >/dev/null 2>&1
run import simulation --project Full --scenario BaseCase --file "$home/F-A.vds" --simulator A >/dev/null 2>&1
scenario=$home/cache/projects/Full/BaseCase
printf '%s\n' "PROJECT FULL" "AREA 1" "DCP CENTRIF P-1" >"$home/deck.txt"
printf 'PCOST\n%-9s%s\n' U01 Named >"$home/specs.txt"

# Every file a scenario must have once it holds what this one holds.
# The installation-bulk files are set up at the scenario's first opening.
bulk_files=(PROJNBG PROJNBM PROJNBP PROJNBI PROJNBD)
needed=(proj projinfo STD DESIGN ZYRUNTUN PROJNAZ PROJNCN ovrproj ovrprojAZ proc procAZ "${bulk_files[@]}")
# Files a scenario may lack by design: refused only as a link to nothing.
optional=(ovrprojCN procCN ovrproc PROJNBL)
for name in "${needed[@]}" "${optional[@]:0:2}"; do
  [[ -f $scenario/$name.aee ]] || fail "the fixture scenario has no $name.aee"
done

# Every command that reads a cached scenario, with what it needs besides.
on="--project Full --scenario BaseCase"
commands=("project list-objects $on"
  "scenario archive $on"
  "scenario renumber $on --components"
  "scenario stream-report $on"
  "scenario merge $on --from Full/BaseCase"
  "config compare-basis $on --basis STD"
  "config item-set $on --class 2300"
  "config show $on --class 2205"
  "config bulk $on --component P-1 --class 7135"
  "config flat-file $on --file PIPESPEC.DAT"
  "config apply $on --class 2205 --file STD"
  "config indices $on material"
  "config coa $on"
  "config conset $on --set 1"
  "config set $on --class 2251 Remarks=X"
  "cost run $on --deck $home/deck.txt"
  "cost evaluate $on"
  "cost evaluate-item $on --item P-1"
  "cost size $on --component P-1"
  "cost size-equipment $on"
  "cost collect-errors $on"
  "cost scan $on"
  "cost schedule $on"
  "deck cards $on --object Area_1"
  "deck explode $on"
  "deck export-item $on --item P-1 --file $home/item.txt"
  "deck export-specs $on --deck $home/out.txt"
  "deck export-specs $on --deck-only --deck $home/out.txt"
  "import hx $on"
  "import legacy $on --type 4"
  "import component $on --from Full/BaseCase"
  "import std $on --deck $home/specs.txt"
  "import specs $on --deck $home/specs.txt"
  "import dump-proc $on"
  "import simulation $on --file $home/F-A.vds --simulator A"
  "library place --project Full --area Area_1 --name X --library $home/none --ref-id A")

# damage <name> <missing|link>: the file put aside, a link to nothing in its
# place for "link"; restore <name> puts it back.
mkdir "$home/aside"
damage() {
  [[ ! -e $scenario/$1.aee ]] || mv "$scenario/$1.aee" "$home/aside/"
  [[ $2 == link ]] && ln -s "$scenario/$1.gone" "$scenario/$1.aee"
  return 0
}
restore() {
  rm -f "$scenario/$1.aee"
  [[ ! -e $home/aside/$1.aee ]] || mv "$home/aside/$1.aee" "$scenario/"
}

refused_named() {  # refused_named <file> <damage> <command...>: exit 1, the file named, nothing made
  local file=$1 how=$2 status=0 errors
  shift 2
  errors=$(run "$@" 2>&1 >/dev/null) || status=$?
  [[ $status -eq 1 ]] || fail "$* with ${file##*/} ($how) exited with $status, not 1" "$errors"
  grep -qF "$file" <<<"$errors" || fail "$* with ${file##*/} ($how) does not name it" "$errors"
  [[ ! -e $home/out.txt && ! -e $home/item.txt ]] || fail "$* with ${file##*/} ($how) wrote its output" "$errors"
}

# Each command under each file, missing and a link to nothing in turn, so
# that every command meets every file and every file both kinds of damage.
row=0
for command in "${commands[@]}"; do
  read -ra words <<<"$command"
  for name in "${needed[@]}" "${optional[@]}"; do
    how=missing
    if [[ " ${optional[*]} " == *" $name "* ]] || ((row % 2 == 1)); then how=link; fi
    row=$((row + 1))
    damage "$name" "$how"
    refused_named "$scenario/$name.aee" "$how" "${words[@]}"
    restore "$name"
  done
  # With an even number of files, the next command starts on the other kind.
  if (((${#needed[@]} + ${#optional[@]}) % 2 == 0)); then row=$((row + 1)); fi
done

# A scenario with areas has had its bulk files set up: all of them missing
# at once are refused too, and none is made again empty.
for name in "${bulk_files[@]}"; do damage "$name" missing; done
refused_named "$scenario/PROJNB" missing config bulk $on --component P-1 --class 7105
for name in "${bulk_files[@]}"; do
  [[ ! -e $scenario/$name.aee ]] || fail "a refused command made $name.aee again"
  restore "$name"
done

# Files a scenario may lack by design: missing, the scenario is read.
for name in "${optional[@]}"; do
  damage "$name" missing
  out=$(run import dump-proc $on 2>&1) || fail "dump-proc refused a scenario without $name.aee" "$out"
  restore "$name"
done
mkdir -p "$home/cache/projects/Fresh"
copy_tree -a "$home/template_projects/US_IP/BaseCase" "$home/cache/projects/Fresh/"
out=$(run scenario stream-report --project Fresh --scenario BaseCase 2>&1) ||
  fail "a scenario made from its template was refused" "$out"
# Its first opening set up its bulk files; one killed after the first of
# them leaves that one alone, and the scenario is read as it is.
fresh=$home/cache/projects/Fresh/BaseCase
[[ -f $fresh/PROJNBG.aee && -f $fresh/PROJNBD.aee ]] || fail "the first opening set up no bulk files"
for name in "${bulk_files[@]:1}"; do rm "$fresh/$name.aee"; done
out=$(run scenario stream-report --project Fresh --scenario BaseCase 2>&1) ||
  fail "a scenario whose first opening was killed among its bulk files was refused" "$out"
echo "a scenario's missing object files are refused by name"
