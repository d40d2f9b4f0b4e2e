#!/usr/bin/env bash
# The simulator import on a fresh installation: the F-A share made by the
# host, loaded into the scenario (which the load checks out), and what the
# load printed and the scenario's "proc" afterwards compared with their
# golden, the temporary home written as HOME (PL_UPDATE_GOLDEN=1 rewrites
# it). A share that is not there fails.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
golden=$2

run install >/dev/null
run import make-share F-A "$home/F-A.vds" >/dev/null
refused "a share made over an existing file" run import make-share F-A "$home/F-A.vds"
refused "an unknown share" run import make-share F-Z "$home/F-Z.vds"

loaded=$(run import simulation --project P1 --scenario BaseCase --file "$home/F-A.vds" --simulator A)
dump=$(run import dump-proc --project P1 --scenario BaseCase)
actual="$loaded
$dump"
actual=${actual//$home/HOME}
if [[ ${PL_UPDATE_GOLDEN:-} == 1 ]]; then
  printf '%s\n' "$actual" >"$golden"
else
  diff -u "$golden" <(printf '%s\n' "$actual") || fail "the import differs from $golden"
fi

refused "a missing data share" run import simulation --project P1 --scenario BaseCase --file "$home/none.vds" \
  --simulator B
refused "an unknown simulator" run import simulation --project P1 --scenario BaseCase --file "$home/F-A.vds" \
  --simulator C
