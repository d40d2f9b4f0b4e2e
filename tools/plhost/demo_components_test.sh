#!/usr/bin/env bash
# create-demo --components N makes a project whose area lists exactly the N
# pumps P-1 .. P-N, each once, and a count out of range is refused.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
run project create-demo --project Many --components 25 >/dev/null
listing=$(run project list-objects --project Many)
count=$(grep -c '^    component "' <<<"$listing" || true)
[[ $count -eq 25 ]] || { printf 'listed %s components, not 25:\n%s\n' "$count" "$listing" >&2; exit 1; }
pumps=$(grep -c 'model "DCP CENTRIF *".*description "Feed pump"' <<<"$listing" || true)
[[ $pumps -eq 25 ]] || { printf 'only %s of the components are whole pumps:\n%s\n' "$pumps" "$listing" >&2; exit 1; }
names=$(grep -o '^    component "[^"]*"' <<<"$listing" | sort -u | wc -l)
[[ $names -eq 25 ]] || { echo "the components do not have 25 distinct names" >&2; exit 1; }
exits 2 run project create-demo --project None --components 0  # a demo project of no components is a usage error
echo "demo project of many components listed"
