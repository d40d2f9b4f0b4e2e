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
# The waits below poll often, with bash's own reads: a process started per
# poll would cost more than the roads it waits for. A read that times out on
# a pipe no one writes pauses without a process.
mkfifo "$home/pause"
exec {pause}<>"$home/pause"
# await_step <pid> <output file> <step>: until the road announces the step.
await_step() {
  local output
  while true; do
    output=""
    IFS= read -r -d '' output 2>/dev/null <"$2" || true  # the road may not have made it yet
    [[ $output == *"main-road: $3 ..."* ]] && return
    if ! kill -0 "$1" 2>/dev/null; then
      # It may have announced the step and ended between the read and the test.
      IFS= read -r -d '' output 2>/dev/null <"$2" || true
      [[ $output == *"main-road: $3 ..."* ]] && return
      fail "the road ended before \"$3\":"$'\n'"$output"
    fi
    read -rt 0.02 -u "$pause" || true
  done
}

# Two projects at once; while they run, a second road of one of them is
# refused at once, naming its lock, and the first's scenario stays whole.
(road Left) >"$home/left.out" 2>&1 &
left=$!
(road Right) >"$home/right.out" 2>&1 &
right=$!
await_step "$left" "$home/left.out" "create from template"
status=0
second=$(road Left 2>&1) || status=$?
[[ $status -eq 1 ]] || fail "a second road of Left beside the first: exit $status, not refused" "$second"
expect "another main road of this project is running (it holds $home/roads/Left.lock)" "$second"
wait "$left" || fail "the road of Left failed beside another:"$'\n'"$(cat "$home/left.out")"
wait "$right" || fail "the road of Right failed beside another:"$'\n'"$(cat "$home/right.out")"
for project in Left Right; do
  listed=$(run project list-objects --project "$project" --scenario Case1 2>/dev/null)
  expect 'display name "Simulator A"' "$listed"
  expect 'display name "Simulator B"' "$listed"
done

# Killed at each step, then run again. With PL_KILL_EVERY=n (the sanitizer
# build's run, where a road costs several times as much) only at every n-th
# step from the first.
steps=$(grep -oE '^main-road step [0-9]+ [^:]+' "$home/left.out" | sed -E 's/^main-road step [0-9]+ //')
[[ $(wc -l <<<"$steps") -ge 20 ]] || fail "the road ran too few steps:"$'\n'"$steps"
steps=$(awk -v every="${PL_KILL_EVERY:-1}" '(NR - 1) % every == 0' <<<"$steps")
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
