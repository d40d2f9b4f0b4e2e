#!/usr/bin/env bash
# Damaged object files are refused: a project file cut short (list-objects),
# a library with a page overwritten in the middle (library list) and a
# configuration file whose table of slots was dropped (config show), a
# relation file damaged inside or cut short (list-objects, cost run); each
# kind of file cut short beside a journal or log that holds nothing, or a
# link whose target is gone; a project or relation file missing, or a link
# whose target is gone, under each command that reads areas and components.
# Each command fails, names the file, and leaves its bytes as they were.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
run project create-demo --project Demo >/dev/null
run project list-objects --project Demo | grep -qF '1 area(s)' || { echo "the demo project does not list its area" >&2; exit 1; }

refused_naming() {  # refused_naming <file> <command...>
  local file=$1 status=0 errors
  shift
  cp "$file" "$home/before"
  errors=$(run "$@" 2>&1 >/dev/null) || status=$?
  if [[ $status -ne 1 ]]; then
    echo "$* on a damaged $file exited with $status, not 1" >&2
    exit 1
  fi
  grep -qF "$file" <<<"$errors" || { printf 'the error does not name %s:\n%s\n' "$file" "$errors" >&2; exit 1; }
  cmp -s "$file" "$home/before" || { echo "the damaged $file was changed" >&2; exit 1; }
}

run library import --eml "$home/library/eml/ip/SAMPLE.txt" "$home/LIB" >/dev/null
python3 - "$home/LIB.aee" <<'PY'
import random, sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
page = int.from_bytes(data[16:18], "big")
middle = len(data) // page // 2 * page
noise = random.Random(20261216)
data[middle:middle + 200] = bytes(noise.randrange(256) for _ in range(200))
open(path, "wb").write(data)
PY
refused_naming "$home/LIB.aee" library list "$home/LIB"

std="$home/cache/projects/Demo/BaseCase/STD.aee"
python3 -c 'import sqlite3, sys; db = sqlite3.connect(sys.argv[1]); db.execute("DROP TABLE slots"); db.commit()' "$std"
refused_naming "$std" config show --project Demo --scenario BaseCase --class 2205

# A relation file damaged where its relatives are read, or cut short: the
# components behind it are not passed by as none, neither in a listing nor
# in a cost run, which answers 0.
run project create-demo --project Related --components 8 >/dev/null
relations="$home/cache/projects/Related/BaseCase/PROJNAZ.aee"
cp "$relations" "$home/PROJNAZ.good"
printf '%s\n' "PROJECT RELATED" "AREA 1" "DCP CENTRIF P-1" >"$home/deck.txt"
for damage in slots-page cut; do
  cp "$home/PROJNAZ.good" "$relations"
  case $damage in
    slots-page) python3 - "$relations" <<'PY'
import random, sqlite3, sys
path = sys.argv[1]
# The last page of the table of slots, where the rows of relatives are.
page = sqlite3.connect("file:" + path + "?mode=ro", uri=True).execute(
    "SELECT max(pageno) FROM dbstat WHERE name = 'slots'").fetchone()[0]
data = bytearray(open(path, "rb").read())
size = int.from_bytes(data[16:18], "big")
noise = random.Random(20261217)
data[(page - 1) * size:(page - 1) * size + 200] = bytes(noise.randrange(256) for _ in range(200))
open(path, "wb").write(data)
PY
    ;;
    cut) truncate -s 100 "$relations" ;;
  esac
  refused_naming "$relations" project list-objects --project Related
  status=0
  out=$(run cost run --project Related --scenario BaseCase --deck "$home/deck.txt" 2>/dev/null) || status=$?
  [[ $status -eq 1 ]] || fail "a cost run past a $damage relation file: exit $status, not a failure" "$out"
  grep -q '^result 0$' <<<"$out" || fail "a cost run past a $damage relation file did not answer 0" "$out"
done

file="$home/cache/projects/Demo/BaseCase/proj.aee"
truncate -s 100 "$file"
refused_naming "$file" project list-objects --project Demo

# Every kind of object file, cut short by a byte with a journal or a log
# beside it that holds nothing, or a link whose target is gone: refused and
# named, never read as whole or as empty.
run project create-demo --project Kinds --components 2 >/dev/null
run library import --eml "$home/library/eml/ip/SAMPLE.txt" "$home/KINDLIB" >/dev/null
kinds_dir=$home/cache/projects/Kinds/BaseCase
copy_tree -a "$kinds_dir" "$home/Kinds.good"
cp "$home/KINDLIB.aee" "$home/KINDLIB.good"
kinds=("$kinds_dir/proj.aee|project list-objects --project Kinds"
  "$kinds_dir/PROJNAZ.aee|project list-objects --project Kinds"
  "$kinds_dir/STD.aee|config show --project Kinds --scenario BaseCase --class 2205"
  "$home/KINDLIB.aee|library list $home/KINDLIB")
refused_named() {  # refused_named <file> <damage> <command...>: exit 1, the file named
  local file=$1 damage=$2 status=0 errors
  shift 2
  errors=$(run "$@" 2>&1 >/dev/null) || status=$?
  [[ $status -eq 1 ]] || fail "$* with ${file##*/} ($damage) exited with $status, not 1" "$errors"
  grep -qF "$file" <<<"$errors" || fail "$* with ${file##*/} ($damage) does not name it" "$errors"
}
for kind in "${kinds[@]}"; do
  file=${kind%%|*}
  read -ra command <<<"${kind#*|}"
  for damage in journal wal link; do
    rm -rf "$kinds_dir" "$home"/KINDLIB.aee*
    copy_tree -a "$home/Kinds.good" "$kinds_dir"
    cp "$home/KINDLIB.good" "$home/KINDLIB.aee"
    case $damage in
      journal | wal) truncate -s -1 "$file" && head -c 512 /dev/zero >"$file-$damage" ;;
      link) rm "$file" && ln -s "$file.gone" "$file" ;;
    esac
    refused_named "$file" "$damage" "${command[@]}"
  done
done
# The project file, and the relation file once the project file lists an
# area, missing or a link whose target is gone, under each command that reads
# the areas and components: refused and named, never read as no areas or no
# components. A scenario made from a template, with no area, has no relation
# file yet and is read as it is.
readers=("project list-objects --project Kinds"
  "cost run --project Kinds --scenario BaseCase --deck $home/deck.txt"
  "cost evaluate --project Kinds --scenario BaseCase"
  "cost size-equipment --project Kinds --scenario BaseCase")
for reader in "${readers[@]}"; do
  read -ra command <<<"$reader"
  for name in proj PROJNAZ; do
    file=$kinds_dir/$name.aee
    for damage in missing link; do
      rm -rf "$kinds_dir"
      copy_tree -a "$home/Kinds.good" "$kinds_dir"
      rm "$file"
      [[ $damage == link ]] && ln -s "$file.gone" "$file"
      refused_named "$file" "$damage" "${command[@]}"
    done
  done
done
mkdir -p "$home/cache/projects/Fresh"
copy_tree -a "$home/template_projects/US_IP/BaseCase" "$home/cache/projects/Fresh/"
listed=$(run project list-objects --project Fresh) || fail "a scenario made from a template was refused" "$listed"
expect "0 area(s)" "$listed"
echo "damaged files refused"
