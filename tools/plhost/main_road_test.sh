#!/usr/bin/env bash
# Runs the host's main road end to end on the default installation laid out
# in a fresh temporary home: the reopened scenario must show the area and the
# component, and a second run must refuse the scenario that now exists.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

"$plhost" --home "$home" install >/dev/null
output=$("$plhost" --home "$home" main-road --project Road --scenario Case1)
printf '%s\n' "$output"
for expected in 'project Road, scenario Case1: 1 area(s)' 'area "Main Area"' 'component "P-101"' \
                'description "Feed pump"' 'main road done'; do
  if ! grep -qF "$expected" <<<"$output"; then
    echo "missing from the main road's output: $expected" >&2
    exit 1
  fi
done
if [[ -e "$home/archive/Road/Case1/PROJECT.LCK" ]]; then
  echo "the scenario was left locked" >&2
  exit 1
fi
if "$plhost" --home "$home" main-road --project Road --scenario Case1 >/dev/null 2>&1; then
  echo "a second main road over an existing scenario did not fail" >&2
  exit 1
fi
