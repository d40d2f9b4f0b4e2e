#!/usr/bin/env bash
# Each command that writes a user cost library, killed (SIGKILL) just before
# each of its steps (PLHOST_STOP_AT_STEP) and then run again, leaves what one
# clean run leaves: the library holds every entry once, with its values as a
# clean run gives them, and nothing else is left in its directory. With
# PL_KILL_EVERY=n only every n-th step from the first. An import held while
# another makes the same library keeps its work, and then fails whole.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
eml=$home/library/eml/ip/SAMPLE.txt
ucl=$home/library/ucl/ip/SAMPLE.txt
# A part of each text: the header and the first records.
head -n 41 "$eml" >"$home/eml-part.txt"
head -n 11 "$ucl" >"$home/ucl-part.txt"

# Each row: a name, the library made before the command (none, an import of
# a text, or a shipped library of an earlier build), and the command's
# words, LIB standing for the library.
rows=(
  "eml new|none|library import --eml $eml LIB"
  "ucl new|none|library import --ucl $ucl LIB"
  "eml added|--eml $home/eml-part.txt|library import --eml $eml LIB"
  "ucl added|--ucl $home/ucl-part.txt|library import --ucl $ucl LIB"
  "eml escalate|--eml $eml|library escalate LIB 2027-01-01 110"
  "ucl escalate|--ucl $ucl|library escalate LIB 2027-01-01 110 105"
  "eml update|SAMPLEEML|library open LIB.aee"
  "ucl update|SAMPLEUCL|library open LIB.aee"
)

# prepare <directory>: the row's library before the command.
prepare() {
  mkdir -p "$1"
  case $before in
    none) ;;
    SAMPLEEML) cp "$home/library/eml/ip/SAMPLEEML.aee" "$1/LIB.aee" ;;
    SAMPLEUCL) cp "$home/library/ucl/ip/SAMPLEUCL.aee" "$1/LIB.aee" ;;
    *) run library import $before "$1/LIB" >/dev/null ;;
  esac
}

command_in() {  # command_in <directory>: the row's command, on the library there
  local words=${command//LIB/$1/LIB}
  run $words
}

# What a directory holds: its names and, for each object file, its rows.
contents() {
  python3 - "$1" <<'PY'
import pathlib, sqlite3, sys
for path in sorted(pathlib.Path(sys.argv[1]).iterdir()):
    print(path.name)
    if path.suffix == ".aee":
        db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
        for (table,) in db.execute("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"):
            for row in sorted(db.execute(f'SELECT * FROM "{table}"'), key=repr):
                print(f"  {table} {row!r}")
        db.close()
PY
}

for row in "${rows[@]}"; do
  IFS='|' read -r name before command <<<"$row"
  tag=${name// /-}
  clean_dir=$home/runs/$tag/clean/ip
  prepare "$clean_dir"
  prepared=$(contents "$clean_dir")
  steps=$(PLHOST_STOP_AT_STEP=0 command_in "$clean_dir" 2>&1 | sed -nE 's/^plhost: ([0-9]+) steps$/\1/p')
  [[ $steps -ge 1 ]] || fail "$name: the command took no step"
  clean=$(contents "$clean_dir")
  [[ $clean != "$prepared" ]] || fail "$name: the command changed nothing"
  for ((step = 1; step <= steps; step += ${PL_KILL_EVERY:-1})); do
    dir=$home/runs/$tag/$step/ip
    prepare "$dir"
    status=0
    PLHOST_STOP_AT_STEP=$step command_in "$dir" >/dev/null 2>&1 || status=$?
    [[ $status -eq 137 ]] || fail "$name: stopped at step $step of $steps, the command ended with $status"
    output=$(command_in "$dir" 2>&1) || fail "$name: run again after the kill at step $step, it failed" "$output"
    after=$(contents "$dir")
    [[ $after == "$clean" ]] ||
      fail "$name: killed at step $step of $steps and run again, the library differs from a clean run's:" \
        "$(diff <(echo "$clean") <(echo "$after") || true)"
  done
  echo "$name: killed at each of $steps step(s), then run again: as a clean run"
  [[ $name == "eml new" ]] && clean_eml_new=$clean
done

# Import A is held before its first step, its library half made beside the
# name; import B of the same new library runs whole meanwhile and must not
# take A's work for a killed import's. A then finds the name taken and fails.
dir=$home/runs/race/ip
mkdir -p "$dir"
held_at 1 library import --eml "$eml" "$dir/LIB" || fail "the import ended before its first step"
run library import --eml "$eml" "$dir/LIB" >/dev/null || fail "the second import failed"
[[ -n $(find "$dir" -name '.~LIB.*.aee') ]] || fail "the second import removed the held import's work file"
kill -CONT "$pid"
status=0
wait "$pid" || status=$?
pid=
[[ $status -eq 1 ]] ||
  fail "the held import, the library made meanwhile: exit $status, not refused" "$(cat "$home/held.out")"
expect "another file took its name meanwhile" "$(cat "$home/held.out")"
after=$(contents "$dir")
[[ $after == "$clean_eml_new" ]] ||
  fail "after two imports at once, the library differs from a clean run's:" \
    "$(diff <(echo "$clean_eml_new") <(echo "$after") || true)"
echo "two imports at once: the second's library, the first refused whole"
