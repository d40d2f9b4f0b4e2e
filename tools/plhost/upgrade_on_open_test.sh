#!/usr/bin/env bash
# Files of older builds brought up to date as they are opened or applied, in
# a fresh home: the shipped libraries and an old library (made without a
# build stamp) opened and stamped with this build when the installation has
# its update information, the shipped ones then found stamped on the next
# opening; an old pipe-specification file without units applied to a
# checked-out scenario, which takes the project's units. A missing library
# and a scenario not checked out are refused.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
make_old_scenario=$2

run install >/dev/null
stamp=none
[[ -e $home/program/UpdateInfo.aee ]] && stamp=4299
for library in eml/ip/SAMPLEEML ucl/ip/SAMPLEUCL; do
  output=$(run library open "$home/library/$library")
  expect "stamp before: none" "$output"
  expect "stamp after: $stamp" "$output"
  expect "stamp before: $stamp" "$(run library open "$home/library/$library")"
done
expect "equipment model library" "$(run library open "$home/library/eml/ip/SAMPLEEML")"
expect "unit cost library" "$(run library open "$home/library/ucl/ip/SAMPLEUCL")"
refused "a missing library" run library open "$home/library/eml/ip/NOTHING"

# A library of a build before the library stamp, its entry's account under
# its old name.
"$make_old_scenario" "$home/library/eml/ip" library eml ip OLDEML A10001 CpCodeOfAccountOldPos=120
output=$(run library open "$home/library/eml/ip/OLDEML")
expect "stamp before: none" "$output"
expect "stamp after: $stamp" "$output"
expect "1 entries" "$(run library list "$home/library/eml/ip/OLDEML")"

# A pipe-specification file of build 1800, without units line.
"$make_old_scenario" "$home/reference/pid/ip" flat-file pipe-spec OLDSPEC.DAT 1800
echo '# old specifications' >>"$home/reference/pid/ip/OLDSPEC.DAT"
apply=(config apply --project P1 --scenario BaseCase --class 22011 --file OLDSPEC.DAT)
refused "applying to a scenario not checked out" run "${apply[@]}"
run scenario checkout --project P1 --scenario BaseCase >/dev/null 2>&1
expect 'applied "OLDSPEC.DAT" (22011) to P1/BaseCase' "$(run "${apply[@]}")"
specs=$(run config flat-file --project P1 --scenario BaseCase --file PIPESPEC.DAT)
expect '# old specifications' "$specs"
expect 'units: LM1 I-P' "$specs"
echo "upgrade on open done"
