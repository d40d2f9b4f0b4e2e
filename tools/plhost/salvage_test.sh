#!/usr/bin/env bash
# The start-up salvage in a fresh temporary home: a checkout that a host left
# unreleased (as a crash leaves it) is saved as a new project with --yes; a
# second one is dropped with --no; a third is saved into archive files when
# archives are compressed; with no session left over nothing happens.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
run scenario checkout --project P1 --scenario BaseCase >/dev/null 2>&1
printf 'unsaved work\n' >"$home/cache/projects/P1/BaseCase/notes.dat"
[[ -f "$home/cache/projects/SESSION.LCK" ]] || { echo "the checkout left no session file" >&2; exit 1; }

salvaged=$(run project salvage --project P1 --yes 2>&1)
expect "was not properly closed by" "$salvaged"
expect "New Project 'P1.1' created and saved" "$salvaged"
expect "salvage check done" "$salvaged"
[[ "$(cat "$home/archive/P1.1/BaseCase/notes.dat")" == "unsaved work" ]] || { echo "the work was not salvaged" >&2; exit 1; }
[[ ! -e "$home/cache/projects/P1/BaseCase" ]] || { echo "the salvaged cache copy stayed" >&2; exit 1; }
[[ ! -e "$home/cache/projects/SESSION.LCK" ]] || { echo "the session file stayed" >&2; exit 1; }
expect 'is not locked' "$(run scenario lock-status --project P1 --scenario BaseCase)"
expect 'is not locked' "$(run scenario lock-status --project P1.1 --scenario BaseCase)"

run scenario checkout --project P1 --scenario BaseCase >/dev/null 2>&1
dropped=$(run project salvage --project P1 --no 2>&1)
expect "was not properly closed by" "$dropped"
if grep -qF "created and saved" <<<"$dropped"; then echo "--no salvaged" >&2; exit 1; fi
[[ ! -e "$home/cache/projects/P1/BaseCase" && ! -e "$home/archive/P1.2" ]] || { echo "--no kept the work" >&2; exit 1; }
expect 'is not locked' "$(run scenario lock-status --project P1 --scenario BaseCase)"

# Archived compressed, the salvaged work goes into the archive files.
sed -i 's/"ArchiveInCompressionMode"=number:0/"ArchiveInCompressionMode"=number:1/' "$home/settings.txt"
run scenario checkout --project P1 --scenario BaseCase >/dev/null 2>&1
expect "New Project 'P1.2' created and saved" "$(run project salvage --project P1 --yes 2>&1)"
for file in BaseCase.pzp BaseCase.szp; do
  [[ -f "$home/archive/P1.2/BaseCase/$file" ]] || { echo "no $file in the salvaged archive" >&2; exit 1; }
done

quiet=$(run project salvage --project P1 2>&1)
[[ "$quiet" == "salvage check done: no session is left over" ]] || { printf 'unexpected:\n%s\n' "$quiet" >&2; exit 1; }
exits 2 run project salvage --project P1 --yes --no  # --yes with --no is a usage error
echo "salvage done"
