#!/usr/bin/env bash
# import specs held just before each of its steps that change the disk for
# good (the host's PLHOST_HOLD_AT_STEP) while its deck is replaced by another
# or removed, then let go on: the import reads the one version of the deck it
# began with, so the scenario takes every item of that version and none of
# another. Killed just before each step, or refused at a card part-way, the
# import leaves the scenario as it was, or (killed) imported whole.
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
copy_tree -r "$home/cache/projects/T/BaseCase" "$home/before"


steps=0
for n in $(seq 1 40); do
  for change in replaced removed; do
    rm -rf "$home/cache/projects/T/BaseCase"
    copy_tree -r "$home/before" "$home/cache/projects/T/BaseCase"
    cp "$home/a.txt" "$home/live.txt"
    held_at "$n" import specs --project T --scenario BaseCase --deck "$home/live.txt" || break 2
    if [[ $change == replaced ]]; then
      cp "$home/b.txt" "$home/live.tmp" && mv "$home/live.tmp" "$home/live.txt"
    else
      rm "$home/live.txt"
    fi
    kill -CONT "$pid"
    status=0
    wait "$pid" || status=$?
    pid=
    [[ $status -eq 0 ]] || fail "held at step $n with the deck $change: exit $status" "$(<"$home/held.out")"
    listed=$(run project list-objects --project T 2>/dev/null)
    from_a=$(grep -c 'description "Deck A pump"' <<<"$listed" || true)
    from_b=$(grep -c 'description "Deck B pump"' <<<"$listed" || true)
    [[ $from_a -eq 12 && $from_b -eq 0 ]] ||
      fail "held at step $n with the deck $change: $from_a pumps of deck A and $from_b of deck B" "$listed"
  done
  steps=$n
done
[[ $steps -ge 2 ]] || fail "the import took fewer steps than expected: $steps"

before=$(dump_scenario "$home/before")

# A card refused in the third area: nothing of the deck stays.
sed '0,/^DCP .*A3-2$/s//DCP                 CENTRIF             1.2.3          A3-2/' "$home/a.txt" >"$home/refused.txt"
rm -rf "$home/cache/projects/T/BaseCase"
copy_tree -r "$home/before" "$home/cache/projects/T/BaseCase"
status=0
out=$(run import specs --project T --scenario BaseCase --deck "$home/refused.txt" 2>&1) || status=$?
[[ $status -eq 1 ]] || fail "a deck with a refused card: exit $status, not refused" "$out"
expect "The deck is not imported." "$out"
[[ $(dump_scenario "$home/cache/projects/T/BaseCase") == "$before" ]] || fail "a refused import changed the scenario"

# Killed just before each step: the scenario as it was, or with the whole deck.
for n in $(seq 1 "$steps"); do
  rm -rf "$home/cache/projects/T/BaseCase"
  copy_tree -r "$home/before" "$home/cache/projects/T/BaseCase"
  status=0
  PLHOST_STOP_AT_STEP=$n run import specs --project T --scenario BaseCase --deck "$home/a.txt" >/dev/null 2>&1 ||
    status=$?
  [[ $status -eq 137 ]] || fail "the import stopped at step $n ended with $status"
  listed=$(run project list-objects --project T 2>/dev/null)
  from_a=$(grep -c 'description "Deck A pump"' <<<"$listed" || true)
  if [[ $from_a -eq 0 ]]; then
    [[ $(dump_scenario "$home/cache/projects/T/BaseCase") == "$before" ]] || fail "killed at step $n, the scenario changed"
  elif [[ $from_a -ne 12 ]]; then
    fail "killed at step $n, $from_a of the deck's 12 pumps were imported" "$listed"
  fi
done
echo "import specs held or killed at each of its $steps steps, and refused part-way: whole or not at all"
