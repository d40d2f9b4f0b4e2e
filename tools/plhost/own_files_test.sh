#!/usr/bin/env bash
# What is the user's stays the user's. At an object file's name, anything
# but a whole object file (a FIFO, a directory, a link, a file cut short by
# a byte or a page) is refused by the command that reads it, naming it; a
# library file that is no file of its configuration class is not applied,
# and the scenario's file and recorded name stay as they were; an output a
# caller names over an object file, a data share, an archive or a file of
# the project cache or archive is not written.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
run project create-demo --project Demo --components 4 >/dev/null
scenario=$home/cache/projects/Demo/BaseCase
printf '%s\n' "PROJECT DEMO" "AREA 1" "DCP CENTRIF P-1" >"$home/deck.txt"

# refused_naming <file> <reason> <command...>: exit status 1, the file and
# the reason in the errors, no "applied" or "exported" said.
refused_naming() {
  local file=$1 reason=$2 status=0 output
  shift 2
  output=$(run "$@" 2>&1) || status=$?
  [[ $status -eq 1 ]] || fail "$* with $file: exit $status, not 1" "$output"
  expect "$file" "$output"
  expect "$reason" "$output"
  if grep -qE '^(applied|exported) ' <<<"$output"; then fail "$* with $file said it succeeded" "$output"; fi
  return 0
}

sum_of() { [[ -e $1 ]] && md5sum <"$1" || echo absent; }

# lay <kind> <good copy> <path>: puts at the path what the kind stands for.
lay() {
  local kind=$1 good=$2 path=$3
  rm -rf "$path"
  case $kind in
    fifo) mkfifo "$path" ;;
    directory) mkdir "$path" ;;
    link) cp "$good" "$home/linked-target.aee" && ln -s "$home/linked-target.aee" "$path" ;;
    short-byte) cp "$good" "$path" && truncate -s -1 "$path" ;;
    short-page) cp "$good" "$path" && truncate -s -4096 "$path" ;;
  esac
}

declare -A reasons=([fifo]="is not a regular file" [directory]="is not a regular file" [link]="is a link"
  [short-byte]="is damaged" [short-page]="is damaged")
cp "$scenario/proj.aee" "$home/proj.good"
cp "$scenario/PROJNAZ.aee" "$home/PROJNAZ.good"
for kind in fifo directory link short-byte short-page; do
  lay "$kind" "$home/proj.good" "$scenario/proj.aee"
  refused_naming "$scenario/proj.aee" "${reasons[$kind]}" project list-objects --project Demo
  rm -rf "$scenario/proj.aee"
  cp "$home/proj.good" "$scenario/proj.aee"

  lay "$kind" "$home/PROJNAZ.good" "$scenario/PROJNAZ.aee"
  status=0
  output=$(run cost run --project Demo --scenario BaseCase --deck "$home/deck.txt" 2>&1) || status=$?
  [[ $status -eq 1 ]] || fail "a cost run past a $kind PROJNAZ.aee: exit $status, not a failure" "$output"
  expect "result 0" "$output"
  expect "${reasons[$kind]}" "$output"
  rm -rf "$scenario/PROJNAZ.aee"
  cp "$home/PROJNAZ.good" "$scenario/PROJNAZ.aee"
done
cmp -s "$home/linked-target.aee" "$home/PROJNAZ.good" || fail "a link's target was written through"

# Libraries: written through a link, or read cut short.
library=$home/library/ucl/ip/SAMPLEUCL.aee
cp "$library" "$home/target.aee"
ln -s "$home/target.aee" "$home/LINKED.aee"
refused_naming "$home/LINKED.aee" "is a link" library escalate "$home/LINKED" 2030-01-01 110
cmp -s "$home/target.aee" "$library" || fail "a library was written through a link"
cp "$home/library/eml/ip/SAMPLEEML.aee" "$home/eml-target.aee"
ln -s "$home/eml-target.aee" "$home/EMLLINK.aee"
refused_naming "$home/EMLLINK.aee" "is a link" library import --eml "$home/library/eml/ip/SAMPLE.txt" "$home/EMLLINK"
cmp -s "$home/eml-target.aee" "$home/library/eml/ip/SAMPLEEML.aee" || fail "a library was written through a link"
lay short-byte "$library" "$home/CUT.aee"
refused_naming "$home/CUT.aee" "is damaged" library list "$home/CUT"

# Library files of another kind applied to a checked-out scenario.
run scenario checkout --project P1 --scenario BaseCase >/dev/null 2>&1
p1=$home/cache/projects/P1/BaseCase
reference=$home/reference
head -c 8192 /dev/urandom >"$home/random"
other_kind() {  # other_kind <class>: a text of another class's flat file
  [[ $1 == 22010 ]] && cat "$reference/indirects/INDIRECT.DAT" || cat "$reference/currency/CURRENCY.DAT"
}
# class, library directory, the scenario's file, the object file of another class
object_classes=("2105 design/ip DESIGN.aee ZYRUNTUN.aee" "2205 standard_basis/ip STD.aee DESIGN.aee"
  "2305 operating_costs/ip OP.aee STD.aee" "2505 units/ip ZYRUNTUN.aee DESIGN.aee")
flat_classes=("22004 indirects INDIRECT.DAT" "22005 civil CIVMATMH.DAT" "22010 currency CURRENCY.DAT")
slots_of() { python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT group_concat(name || value, char(10)) FROM slots").fetchone()[0])' "$p1/projinfo.aee"; }
applied_refused() {  # applied_refused <class> <library file> <scenario file> <reason>
  local before info
  before=$(sum_of "$p1/$3")
  info=$(slots_of)
  refused_naming "$(basename "$2")" "$4" config apply --project P1 --scenario BaseCase --class "$1" --file "$(basename "$2" .aee)"
  [[ $(sum_of "$p1/$3") == "$before" ]] || fail "class $1: $3 changed by $(basename "$2")"
  [[ $(slots_of) == "$info" ]] || fail "class $1: the name of $(basename "$2") was recorded"
}
for entry in "${object_classes[@]}"; do
  read -r class dir file other <<<"$entry"
  mkdir -p "$reference/$dir"
  echo "Standard basis of a text" >"$reference/$dir/TXTF.aee"
  : >"$reference/$dir/EMPTY.aee"
  cp "$home/random" "$reference/$dir/RANDOM.aee"
  cp "$p1/$other" "$reference/$dir/OTHER.aee"
  applied_refused "$class" TXTF.aee "$file" "is not an object file"
  applied_refused "$class" EMPTY.aee "$file" "is not an object file"
  applied_refused "$class" RANDOM.aee "$file" "is not an object file"
  applied_refused "$class" OTHER.aee "$file" "no file of class $class"
done
for entry in "${flat_classes[@]}"; do
  read -r class dir file <<<"$entry"
  other_kind "$class" >"$reference/$dir/OTHER.DAT"
  : >"$reference/$dir/EMPTY.DAT"
  cp "$home/random" "$reference/$dir/RANDOM.DAT"
  cp "$p1/STD.aee" "$reference/$dir/OBJECT.DAT"
  for bad in OTHER EMPTY RANDOM OBJECT; do
    applied_refused "$class" "$bad.DAT" "$file" "no file of class $class"
  done
done
cp "$p1/STD.aee" "$reference/standard_basis/ip/GOOD.aee"
expect 'applied "GOOD" (2205)' "$(run config apply --project P1 --scenario BaseCase --class 2205 --file GOOD 2>/dev/null)"
expect 'applied "CURRENCY.DAT" (22010)' \
  "$(run config apply --project P1 --scenario BaseCase --class 22010 --file CURRENCY.DAT 2>/dev/null)"

# Outputs over the user's files: every writer a caller names a file for,
# over every kind of the user's files.
run deck export-specs --project Demo --scenario BaseCase --deck "$home/specs.txt" --deck-only >/dev/null
cp "$scenario/proj.aee" "$home/share.vds"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1], "w").writestr("proj.aee", "x")' "$home/scenario.pzp"
mkdir -p "$home/archive/Demo/BaseCase"
echo "archived" >"$home/archive/Demo/BaseCase/notes.txt"
declare -A target_reasons=(["$scenario/proj.aee"]="an object file" ["$home/share.vds"]="a data share"
  ["$home/scenario.pzp"]="an archive"
  ["$home/cache/projects/P1/BaseCase/PIPESPEC.DAT"]="the project cache"
  ["$home/archive/Demo/BaseCase/notes.txt"]="the project archive")
for target in "${!target_reasons[@]}"; do
  before=$(sum_of "$target")
  refused_naming "$target" "${target_reasons[$target]}" \
    deck export-specs --project Demo --scenario BaseCase --deck "$target" --deck-only
  refused_naming "$target" "${target_reasons[$target]}" \
    deck export-item --project Demo --scenario BaseCase --item "Area 1" --file "$target"
  refused_naming "$target" "${target_reasons[$target]}" deck convert fix "$home/specs.txt" "$target"
  [[ $(sum_of "$target") == "$before" ]] || fail "$target was written over"
done
expect "1 area(s)" "$(run project list-objects --project Demo)"
echo "own files kept"
