#!/usr/bin/env bash
# A checkout is held only by the installation that took it, and only once
# its copy is whole. Two installations of one user on one computer share an
# archive, each archiving work of its own in turn:
#   - either one's checkout killed just before each of its steps
#     (PLHOST_STOP_AT_STEP) is no checkout: its lock-status does not call it
#     its own, its writers and its archive are refused naming the unfinished
#     checkout (or no one, before the lock was taken) and the archive stays
#     as it was; the other installation's writers are refused too. Run
#     again, the checkout completes: the latest archived work, its own alone;
#   - after one installation releases the other's stale lock and checks the
#     scenario out, only it calls the lock its own, and the other's writers
#     and archive are refused, naming the holder;
#   - while a command holds an installation's checkout (an archive saving
#     it, a checkout copying it: PLHOST_HOLD_AT_STEP), another command of the
#     same installation is refused as busy, not as someone else's.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
pid=
share_archive
trap '[[ -n $pid ]] && kill -9 "$pid" 2>/dev/null; rm -rf "$home" "$second"' EXIT
on=(--project P1 --scenario BaseCase)
archived=$home/archive/P1/BaseCase

peer_of() { [[ $1 == first ]] && echo other || echo first; }
remark() { "$1" config show "${on[@]}" --class 2251 2>&1 | sed -n 's/^Remarks value "\([^"]*\)".*/\1/p'; }
archive_digest() { scenario_digests "$archived" | cut -d' ' -f2; }

# work <installation> <remark>: checked out, the remark written, archived and released.
work() {
  "$1" scenario checkout "${on[@]}" >/dev/null 2>&1 || fail "$1: the checkout was refused"
  "$1" config set "${on[@]}" --class 2251 "Remarks=$2" >/dev/null 2>&1 || fail "$1: its config set was refused"
  "$1" scenario archive "${on[@]}" >/dev/null 2>&1 || fail "$1: its archive was refused"
}

# The steps of a checkout, counted on a scenario of its own (a counting run
# checks out whole).
first project create-archived --project COUNT --scenario BaseCase >/dev/null 2>&1
steps=$(PLHOST_STOP_AT_STEP=0 first scenario checkout --project COUNT --scenario BaseCase 2>&1 |
  sed -nE 's/^plhost: ([0-9]+) steps$/\1/p')
[[ $steps -ge 3 ]] || fail "a checkout of $steps steps"

work first V1
work other V2
latest=V2
for killer in first other; do
  peer=$(peer_of "$killer")
  for ((n = 1; n <= steps; n++)); do
    row="$killer's checkout killed at step $n of $steps"
    before=$(archive_digest)
    status=0
    PLHOST_STOP_AT_STEP=$n "$killer" scenario checkout "${on[@]}" >/dev/null 2>&1 || status=$?
    [[ $status -eq 137 ]] || fail "$row: exit $status"
    held=$("$killer" scenario lock-status "${on[@]}")
    [[ $held != *"(you"* ]] || fail "$row: its lock-status calls it its own" "$held"
    status=0
    out=$("$killer" config set "${on[@]}" --class 2251 "Remarks=KILLED" 2>&1) || status=$?
    [[ $status -eq 1 ]] || fail "$row: config set ended with $status, not refused" "$out"
    if [[ -e $archived/PROJECT.LCK ]]; then
      expect "a checkout of this installation that ended before its copy was whole" "$out"
      expect "ended before its copy was whole" "$held"
      status=0
      out=$("$peer" config set "${on[@]}" --class 2251 "Remarks=KILLED" 2>&1) || status=$?
      [[ $status -eq 1 ]] || fail "$row: the other installation's config set ended with $status, not refused" "$out"
      expect "a checkout of another installation" "$out"
    else
      expect "no one holds its lock" "$out"
    fi
    status=0
    out=$("$killer" scenario archive "${on[@]}" 2>&1) || status=$?
    [[ $status -eq 1 ]] || fail "$row: its archive ended with $status, not refused" "$out"
    [[ $(archive_digest) == "$before" ]] || fail "$row: the archive changed"

    "$killer" scenario checkout "${on[@]}" >/dev/null 2>&1 || fail "$row: run again, the checkout was refused"
    expect "(you;" "$("$killer" scenario lock-status "${on[@]}")"
    [[ $("$peer" scenario lock-status "${on[@]}") != *"(you"* ]] || fail "$row: $peer calls the checkout its own"
    [[ $(remark "$killer") == "$latest" ]] || fail "$row: run again, it holds \"$(remark "$killer")\", not \"$latest\""
    latest="$killer $n"
    "$killer" config set "${on[@]}" --class 2251 "Remarks=$latest" >/dev/null 2>&1 ||
      fail "$row: run again, its config set was refused"
    "$killer" scenario archive "${on[@]}" >/dev/null 2>&1 || fail "$row: run again, its archive was refused"
  done
done

# A stale lock released by another installation, which checks out.
first scenario checkout "${on[@]}" >/dev/null 2>&1 || fail "the first's checkout was refused"
other scenario release "${on[@]}" >/dev/null 2>&1 || fail "the first's stale lock was not released by the other"
other scenario checkout "${on[@]}" >/dev/null 2>&1 || fail "the other's checkout was refused"
expect "(you;" "$(other scenario lock-status "${on[@]}")"
[[ $(first scenario lock-status "${on[@]}") != *"(you"* ]] || fail "the first calls the other's checkout its own"
before=$(archive_digest)
for writer in "config set --class 2251 Remarks=OVER" "scenario archive"; do
  read -r -a words <<<"$writer"
  status=0
  out=$(first "${words[@]:0:2}" "${on[@]}" "${words[@]:2}" 2>&1) || status=$?
  [[ $status -eq 1 ]] || fail "the first's $writer over the other's ended with $status, not refused" "$out"
  expect "is not checked out by you: it is locked by" "$out"
  expect "a checkout of another installation" "$out"
done
[[ $(archive_digest) == "$before" ]] || fail "the first's refused writers changed the archive"
other scenario archive "${on[@]}" >/dev/null 2>&1 || fail "the other's archive was refused"

# Busy: a command of the first installation held while it holds the lock.
busy() {  # busy <what>: the first's config set refused as busy, then the held command let go
  local what=$1
  expect "(you; busy with another command of this installation)" "$(first scenario lock-status "${on[@]}")"
  local status=0
  out=$(first config set "${on[@]}" --class 2251 "Remarks=MEANWHILE" 2>&1) || status=$?
  [[ $status -eq 1 ]] || fail "$what: config set ended with $status, not refused" "$out"
  expect "P1/BaseCase is checked out by you and busy with another command of this installation" "$out"
  kill -CONT "$pid"
  wait "$pid" || fail "$what: let go, it failed" "$(cat "$home/held.out")"
  pid=
}
first scenario checkout "${on[@]}" >/dev/null 2>&1 || fail "the first's checkout was refused"
saves=$(PLHOST_STOP_AT_STEP=0 first scenario archive "${on[@]}" --keep-lock 2>&1 |
  sed -nE 's/^plhost: ([0-9]+) steps$/\1/p')
held_at "$saves" scenario archive "${on[@]}" --keep-lock || fail "the archive held at no step"
busy "an archive held while it saves"
first scenario release "${on[@]}" >/dev/null 2>&1 || fail "the first's release was refused"
held_at "$steps" scenario checkout "${on[@]}" || fail "the checkout held at no step"
busy "a checkout held while it copies"
expect "(you;" "$(first scenario lock-status "${on[@]}")"
echo "checkouts killed at each of $steps steps from both installations, taken over, and held busy"
