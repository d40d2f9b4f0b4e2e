#!/usr/bin/env bash
# A project whose project file is damaged is refused by list-objects: the
# command fails, names the file, and leaves its bytes as they were.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
run project create-demo --project Demo >/dev/null
run project list-objects --project Demo | grep -qF '1 area(s)' || { echo "the demo project does not list its area" >&2; exit 1; }

file="$home/cache/projects/Demo/BaseCase/proj.aee"
truncate -s 100 "$file"
cp "$file" "$home/before"
status=0
errors=$(run project list-objects --project Demo 2>&1 >/dev/null) || status=$?
if [[ $status -ne 1 ]]; then
  echo "list-objects on a damaged project file exited with $status, not 1" >&2
  exit 1
fi
grep -qF "$file" <<<"$errors" || { printf 'the error does not name %s:\n%s\n' "$file" "$errors" >&2; exit 1; }
cmp -s "$file" "$home/before" || { echo "the damaged project file was changed" >&2; exit 1; }
echo "damaged project refused"
