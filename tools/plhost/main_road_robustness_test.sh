#!/usr/bin/env bash
# The main road under stress in one home: two roads of different projects at
# once both succeed; a second road of a project whose road runs is refused at
# once, naming the lock, and the first's scenario stays whole; a road killed
# (SIGKILL) as each of its steps starts is run again, each time recovering
# from the kill before (stale locks taken over, the earlier files never read),
# until a last road finishes.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
# The host itself, not a shell around it, so that $! is the road's process.
road() { exec "$plhost" --home "$home" main-road --project "$1" --scenario Case1; }
# await_step <pid> <output file> <step>: until the road announces the step.
await_step() {
  until grep -qF "main-road: $3 ..." "$2"; do
    kill -0 "$1" 2>/dev/null || fail "the road ended before \"$3\":"$'\n'"$(cat "$2")"
    sleep 0.02
  done
}

# Two projects at once.
(road Left) >"$home/left.out" 2>&1 &
left=$!
(road Right) >"$home/right.out" 2>&1 &
right=$!
wait "$left" || fail "the road of Left failed beside another:"$'\n'"$(cat "$home/left.out")"
wait "$right" || fail "the road of Right failed beside another:"$'\n'"$(cat "$home/right.out")"
for project in Left Right; do
  listed=$(run project list-objects --project "$project" --scenario Case1 2>/dev/null)
  expect 'display name "Simulator A"' "$listed"
done

# The same project twice: the second is refused while the first runs.
(road Left) >"$home/first.out" 2>&1 &
first=$!
await_step "$first" "$home/first.out" "create from template"
if second=$(road Left 2>&1); then fail "a second road of Left ran beside the first"; fi
expect "another main road of this project is running (it holds $home/roads/Left.lock)" "$second"
wait "$first" || fail "the first road of Left failed:"$'\n'"$(cat "$home/first.out")"
listed=$(run project list-objects --project Left --scenario Case1 2>/dev/null)
expect 'display name "Simulator A"' "$listed"
expect 'display name "Simulator B"' "$listed"

# Killed at each step, then run again.
steps=$(grep -oE '^main-road step [0-9]+ [^:]+' "$home/first.out" | sed -E 's/^main-road step [0-9]+ //')
[[ $(wc -l <<<"$steps") -ge 20 ]] || fail "the road ran too few steps:"$'\n'"$steps"
while IFS= read -r step; do
  (road Killed) >"$home/killed.out" 2>&1 &
  pid=$!
  await_step "$pid" "$home/killed.out" "$step"
  kill -KILL "$pid" 2>/dev/null || true  # the last steps may end the road first
  wait "$pid" 2>/dev/null || true
done <<<"$steps"
output=$(road Killed 2>"$home/last.err") || fail "the road did not recover from the kills:"$'\n'"$output"$'\n'"$(cat "$home/last.err")"
expect 'main road done' "$output"
for project in Killed Killed-B Killed-Old; do
  [[ ! -e $home/archive/$project/Case1/PROJECT.LCK ]] || fail "$project/Case1 was left locked"
done
echo "main road robustness done"
