#!/usr/bin/env bash
# The commands that read a scenario beside the one they write (the source of
# an import or a merge, the units of a scenario compared) release only a
# lock they took. Each is run by the first of two installations sharing an
# archive on P1: checked out by the first, checked out by the second, held by
# no one, and held by no one with no copy in the first's cache. The lock
# file and both session files are left as they were (a lock the reading
# took goes again), and the holder's checkout works on: its unarchived
# remark is there, its lock-status calls it its own, and its archive is
# taken. A source held by the second installation and missing from the
# first's cache is refused, naming the holder; a source that does not exist
# is named; neither changes anything.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
share_archive
on=(--project P1 --scenario BaseCase)

first project create-demo --project Q --components 1 >/dev/null 2>&1
lock=$home/archive/P1/BaseCase/PROJECT.LCK
cached=$home/cache/projects/P1/BaseCase

# The lock file and each installation's session file, as they stand.
locks() {
  local file
  for file in "$lock" "$home/cache/projects/SESSION.LCK" "$second/cache/projects/SESSION.LCK"; do
    printf '%s: %s\n' "$file" "$(cat "$file" 2>/dev/null || echo none)"
  done
}

# read_p1 <reader>: the first installation's command reading P1.
read_p1() {
  case $1 in
    import)
      first import component --project Q --scenario BaseCase --from P1/BaseCase --item "DCP CENTRIF   P-101" \
        --area "Area 1"
      ;;
    merge) first scenario merge --project Q --scenario BaseCase --from P1/BaseCase ;;
    compare-units) first config compare-units "$cached" "$home/cache/projects/Q/BaseCase" --merge ;;
  esac
}

# hold <holder>: P1 checked out by that installation, with a remark not yet
# archived; by no one; or by no one and missing from the first's cache.
hold() {
  case $1 in
    first | other)
      "$1" scenario checkout "${on[@]}" >/dev/null 2>&1 || fail "$1 could not check P1 out"
      "$1" config set "${on[@]}" --class 2251 "Remarks=UNARCHIVED WORK" >/dev/null 2>&1 ||
        fail "$1 could not write its checkout"
      ;;
    uncached) rm -rf "${cached:?}" ;;
  esac
}

# works_on <holder> <row>: the holder's checkout is whole and its own alone;
# its archive then releases it.
works_on() {
  local holder=$1 row=$2 peer=first
  [[ $holder == first ]] && peer=other
  expect 'Remarks value "UNARCHIVED WORK"' "$("$holder" config show "${on[@]}" --class 2251 2>&1)"
  expect "(you;" "$("$holder" scenario lock-status "${on[@]}")"
  [[ $("$peer" scenario lock-status "${on[@]}") != *"(you"* ]] || fail "$row: $peer calls the checkout its own"
  "$holder" scenario archive "${on[@]}" >/dev/null 2>&1 || fail "$row: the holder's archive was refused"
}

for reader in import merge compare-units; do
  for holder in first other none uncached; do
    [[ $reader == compare-units && $holder == uncached ]] && continue
    row="$reader with P1 held by $holder"
    hold "$holder"
    before=$(locks)
    out=$(read_p1 "$reader" 2>&1) || fail "$row: failed" "$out"
    [[ $(locks) == "$before" ]] || fail "$row: the locks changed" "$before" "$(locks)"
    case $holder in
      first | other) works_on "$holder" "$row" ;;
      uncached) [[ -d $cached ]] || fail "$row: no copy was read" ;;
    esac
  done
done

# Held by the second installation and not in the first's cache: nothing to
# read without taking the lock.
hold other
rm -rf "${cached:?}"
before=$(locks)
for reader in import merge; do
  status=0
  out=$(read_p1 "$reader" 2>&1) || status=$?
  [[ $status -eq 1 ]] || fail "$reader of P1 held elsewhere and not cached: exit $status" "$out"
  expect "P1/BaseCase is not in this installation's cache, and it is locked by" "$out"
  [[ $(locks) == "$before" && ! -e $cached ]] || fail "$reader of P1 held elsewhere and not cached: changed" "$out"
done
works_on other "the refused readers"

# A source that does not exist.
target=$(scenario_digests "$home/cache/projects/Q/BaseCase" | cut -d' ' -f2)
before=$(locks)
for row in "import NOPE/BaseCase|no project \"NOPE\"" "import P1/NOPE|the project \"P1\" has no scenario \"NOPE\"" \
  "merge NOPE/BaseCase|no project \"NOPE\"" "merge P1/NOPE|the project \"P1\" has no scenario \"NOPE\""; do
  IFS='|' read -r words reason <<<"$row"
  read -r reader from <<<"$words"
  if [[ $reader == import ]]; then
    command=(import component --item "DCP CENTRIF   P-101" --area "Area 1")
  else
    command=(scenario merge)
  fi
  status=0
  out=$(first "${command[@]}" --project Q --scenario BaseCase --from "$from" 2>&1) || status=$?
  [[ $status -eq 1 ]] || fail "$reader from $from: exit $status" "$out"
  expect "$from does not exist: $reason in the cache or the archive" "$out"
  [[ $(scenario_digests "$home/cache/projects/Q/BaseCase" | cut -d' ' -f2) == "$target" && $(locks) == "$before" ]] ||
    fail "$reader from $from: refused after changing Q or a lock"
  [[ ! -e $home/archive/${from%/*}/${from#*/} ]] || fail "$reader from $from: made the source in the archive"
done
echo "source locks checks done"
