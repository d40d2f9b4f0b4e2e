#!/usr/bin/env bash
# The simulator import on a fresh installation: each named share made by the
# host, loaded into the scenario (which the load checks out), and what the
# load printed and the scenario's "proc" afterwards compared with its golden,
# the temporary home written as HOME (PL_UPDATE_GOLDEN=1 rewrites them). A
# share that is not there, cannot be read or is named while another load
# holds the scenario fails and leaves the scenario as the last load left it;
# a relative share is the caller's.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
golden=$2

run install >/dev/null
run import make-share F-A "$home/F-A.vds" >/dev/null
refused "a share made over an existing file" run import make-share F-A "$home/F-A.vds"
refused "an unknown share" run import make-share F-Z "$home/F-Z.vds"

# import_and_compare SHARE SIMULATOR GOLDEN
import_and_compare() {
  local loaded dump actual
  loaded=$(run import simulation --project P1 --scenario BaseCase --file "$home/$1.vds" --simulator "$2")
  dump=$(run import dump-proc --project P1 --scenario BaseCase)
  actual="$loaded
$dump"
  actual=${actual//$home/HOME}
  if [[ ${PL_UPDATE_GOLDEN:-} == 1 ]]; then
    printf '%s\n' "$actual" >"$3"
  else
    diff -u "$3" <(printf '%s\n' "$actual") || fail "the import differs from $3"
  fi
}

import_and_compare F-A A "$golden"
# The other shares, with their simulators, beside the first golden.
for share in F-B:B F-R-A:A F-R-B:B F-W:A F-J:A; do
  run import make-share "${share%:*}" "$home/${share%:*}.vds" >/dev/null
  import_and_compare "${share%:*}" "${share#*:}" "$(dirname "$golden")/${share%:*}.load.golden"
done

# A missing share is named as the file the user gave stands for it; for
# simulator B the case file of its name, tried next, is named as such.
for row in "none.xml B The data share $home/none.vds cannot be opened, nor the case file $home/none.tlx." \
  "none.vds A The data share $home/none.vds cannot be opened."; do
  read -r file simulator why <<<"$row"
  status=0
  out=$(run import simulation --project P1 --scenario BaseCase --file "$home/$file" --simulator "$simulator" 2>&1) ||
    status=$?
  [[ $status -eq 1 ]] || fail "a missing $file: exit $status" "$out"
  expect "$why" "$out"
done
# A load into the scenario this user has checked out takes no lock of it
# again, so it shows no lock error.
run scenario archive --project P1 --scenario BaseCase >/dev/null 2>&1
run scenario checkout --project P1 --scenario BaseCase >/dev/null 2>&1
out=$(run import simulation --project P1 --scenario BaseCase --file "$home/F-A.vds" --simulator A 2>&1)
[[ $out != *"Lock error"* && $out != *"is locked"* ]] || fail "a load into one's own checkout showed lock errors" "$out"
# An unknown simulator is a usage error.
exits 2 run import simulation --project P1 --scenario BaseCase --file "$home/F-A.vds" --simulator C

before=$(run import dump-proc --project P1 --scenario BaseCase)
# refused_load WHY SHARE [PREFIX...]: the load of SHARE (run after PREFIX)
# fails at once, names WHY, and the scenario keeps what it had.
refused_load() {
  local why=$1 share=$2 status=0 refusal
  shift 2
  refusal=$(timeout 60 "$@" "$plhost" --home "$home" import simulation --project P1 --scenario BaseCase \
    --file "$share" --simulator A 2>&1) || status=$?
  [[ $status -eq 1 ]] || fail "the load of $share: exit $status (expected 1)"
  expect "$why" "$refusal"
  [[ $(run import dump-proc --project P1 --scenario BaseCase) == "$before" ]] || fail "the load of $share changed proc"
}
mkfifo "$home/fifo.vds"
refused_load "$home/fifo.vds" "$home/fifo.vds"
: >"$home/empty.vds"
refused_load "$home/empty.vds" "$home/empty.vds"
head -c 3000 "$home/F-A.vds" >"$home/cut.vds"
refused_load "$home/cut.vds" "$home/cut.vds"
# Another process holding the scenario's directory, as a load does, or as
# one that writes the scenario in place does.
refused_load "by another process" "$home/F-A.vds" flock "$home/cache/projects/P1/BaseCase"
refused_load "being changed by another process" "$home/F-A.vds" flock -s "$home/cache/projects/P1/BaseCase"

loaded=$(cd "$home" && run import simulation --project P1 --scenario BaseCase --file F-A.vds --simulator A)
expect "loaded $home/F-A.vds into P1/BaseCase (input file $home/F-A.vds)" "$loaded"
