#!/usr/bin/env bash
# Installation bulks of a component from the command line: three piping
# lines given as 12, 3 and 7 list in the order they were added, their set is
# committed after each, and a civil bulk is written; two loops adding at once
# keep every entry; a bulk whose cards cannot be rebuilt changes nothing, nor
# does one whose values the bulk file cannot write, which is refused naming
# the values and the file; a scenario not checked out, a class that is no
# bulk and an entry without a name are refused.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
bulk() { run config bulk --project Road --scenario Case1 --component P-101 "$@"; }

run install >/dev/null
run project create-archived --project Road --scenario Case1 >/dev/null 2>&1
refused "a scenario not checked out" bulk --class 7135 --entry "Line 12" CpPipingLineNumber=12
run scenario checkout --project Road --scenario Case1 >/dev/null 2>&1

for line in 12 3 7; do
  output=$(bulk --class 7135 --entry "Line $line" CpPipingLineNumber=$line CpPipeMaterial=CS)
done
expect 'entries of "DCP CENTRIF   P-101" (7315):' "$output"
expect $'1 Line 12\n2 Line 3\n3 Line 7' "$output"
expect 'bulk cards:' "$output"

# A value written again stays one entry.
output=$(bulk --class 7135 --entry "line 3" CpPipeMaterial=SS)
expect $'1 Line 12\n2 Line 3\n3 Line 7' "$output"

output=$(bulk --class 7155 CpCivilRequirement=A CpCivilVolumetricModel=A)
expect 'bulk cards:' "$output"

# Two loops adding entries at once, each add a command of its own, keep
# every entry.
adds() { for i in $(seq 1 15); do bulk --class 7135 --entry "$1 $i" CpPipingLineNumber=$i >/dev/null || return 1; done; }
adds Left &
left=$!
adds Right &
right=$!
wait "$left" || fail "an add of the left loop failed"
wait "$right" || fail "an add of the right loop failed"
output=$(bulk --class 7135 --entry "Line 12" CpPipeMaterial=CS)
kept=$(grep -cE '^[0-9]+ (Left|Right) [0-9]+$' <<<"$output" || true)
[[ $kept -eq 30 ]] || fail "two loops of 15 adds kept $kept entries:" "$output"

# Without their templates the library keeps values it cannot lay out in
# cards; the command refuses them and leaves the bulks as they were.
copy_tree -r "$home/templates" "$home/templates.kept"
drop_templates B-4 B-6
refused "a bulk whose cards cannot be rebuilt" bulk --class 7155 CpCivilRequirement=B
refused "an entry whose cards cannot be rebuilt" bulk --class 7135 --entry "Line 99" CpPipingLineNumber=99
rm -rf "$home/templates" && mv "$home/templates.kept" "$home/templates"
output=$(bulk --class 7135 --entry "Line 12" CpPipeMaterial=CS)
[[ $output != *"Line 99"* ]] || fail "a refused entry was kept:" "$output"

# A value its bulk file cannot write (as a failing disk fails a write): the
# file named, with what it could not take; nothing is changed, not even the
# entry the command added. Each row: the file, the value it refuses, what is
# named, the arguments; the set's entry list, which the command writes again
# whole, holds the name of the entry "Line88".
scenario=$home/cache/projects/Road/Case1
bulk --class 7135 --entry Line88 CpPipingLineNumber=88 >/dev/null
unwritable() {  # unwritable <object file> <value>|--no-more: the file refuses to write the value, or no more
  python3 - "$@" <<'PY'
import sqlite3, sys
with sqlite3.connect(sys.argv[1]) as db:
    if sys.argv[2] == "--no-more":
        db.execute("DROP TRIGGER unwritable")
    else:
        value = sys.argv[2].replace("'", "''")
        db.execute(f"CREATE TRIGGER unwritable BEFORE INSERT ON facets WHEN NEW.value = '{value}' "
                   "BEGIN SELECT RAISE(ABORT, 'the disk fails'); END")
PY
}
unwritten=(
  'PROJNBP|UNWRITABLE|the values of the entry "Line77"|--class 7135 --entry Line77 CpPipingLineNumber=77 CpPipeMaterial=UNWRITABLE'
  'PROJNBG|DISK|the values of the bulk of class 7155|--class 7155 CpCivilRequirement=DISK'
  'PROJNBP|Line88|the entry list and the joined cards of the bulk set|--class 7135 --entry Line88 CpPipeMaterial=SS'
)
for row in "${unwritten[@]}"; do
  IFS='|' read -r file value what arguments <<<"$row"
  read -ra words <<<"$arguments"
  unwritable "$scenario/$file.aee" "$value"
  before=$(scenario_digests "$scenario")
  status=0
  output=$(bulk "${words[@]}" 2>&1) || status=$?
  [[ $status -eq 1 ]] || fail "$what unwritten: exit $status, not refused" "$output"
  expect "config bulk: error: $what could not be written" "$output"
  expect "$scenario/$file.aee" "$output"
  expect "; nothing was changed" "$output"
  [[ $(scenario_digests "$scenario") == "$before" ]] || fail "$what unwritten: the scenario changed"
  unwritable "$scenario/$file.aee" --no-more
done

refused "a class that is no bulk" bulk --class 2303 --entry "X" A=1
refused "a multiple bulk without an entry" bulk --class 7135 CpPipingLineNumber=1
refused "a value without a slot" bulk --class 7155 =A
refused "an unknown component" run config bulk --project Road --scenario Case1 --component P-999 --class 7155 A=1
echo "config bulk done"
