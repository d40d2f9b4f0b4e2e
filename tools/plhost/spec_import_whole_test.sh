#!/usr/bin/env bash
# import specs held just before each of its steps that change the disk for
# good (the host's PLHOST_HOLD_AT_STEP) while its deck is replaced by another
# or removed, then let go on: the import reads the one version of the deck it
# began with, so the scenario takes every item of that version and none of
# another.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
pid=
trap '[[ -n $pid ]] && kill -9 "$pid" 2>/dev/null; rm -rf "$home"' EXIT

# deck <letter>: four areas of three pumps, each named and described after
# the deck.
deck() {
  for a in 1 2 3 4; do
    printf '%-9s%s\n' U01 "Area $1$a"
    for n in 1 2 3; do
      printf 'Q%73s%s\n' '' "Deck $1 pump"
      printf '%-20s%-35s%s\n' DCP CENTRIF "$1$a-$n"
    done
  done
}

run install >/dev/null
run project create-demo --project T --components 1 >/dev/null 2>&1
deck A >"$home/a.txt"
deck B >"$home/b.txt"
cp -r "$home/cache/projects/T/BaseCase" "$home/before"

# held_at <n>: the import of the live deck held just before its n-th step;
# 0 with the held host's pid in `pid`, or 1 when the host ended before.
held_at() {
  local state
  PLHOST_HOLD_AT_STEP=$1 "$plhost" --home "$home" import specs --project T --scenario BaseCase \
    --deck "$home/live.txt" >"$home/out.txt" 2>&1 &
  pid=$!
  for _ in $(seq 1 6000); do
    state=$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null) || state=
    case $state in
      T) return 0 ;;
      '' | Z)
        wait "$pid" || true
        pid=
        return 1
        ;;
    esac
    sleep 0.01
  done
  fail "the import neither held at step $1 nor ended within a minute"
}

steps=0
for n in $(seq 1 40); do
  for change in replaced removed; do
    rm -rf "$home/cache/projects/T/BaseCase"
    cp -r "$home/before" "$home/cache/projects/T/BaseCase"
    cp "$home/a.txt" "$home/live.txt"
    held_at "$n" || break 2
    if [[ $change == replaced ]]; then
      cp "$home/b.txt" "$home/live.tmp" && mv "$home/live.tmp" "$home/live.txt"
    else
      rm "$home/live.txt"
    fi
    kill -CONT "$pid"
    status=0
    wait "$pid" || status=$?
    pid=
    [[ $status -eq 0 ]] || fail "held at step $n with the deck $change: exit $status" "$(<"$home/out.txt")"
    listed=$(run project list-objects --project T 2>/dev/null)
    from_a=$(grep -c 'description "Deck A pump"' <<<"$listed" || true)
    from_b=$(grep -c 'description "Deck B pump"' <<<"$listed" || true)
    [[ $from_a -eq 12 && $from_b -eq 0 ]] ||
      fail "held at step $n with the deck $change: $from_a pumps of deck A and $from_b of deck B" "$listed"
  done
  steps=$n
done
[[ $steps -ge 2 ]] || fail "the import took fewer steps than expected: $steps"
echo "import specs held at each of its $steps steps with its deck replaced or removed: one version read"
