#!/usr/bin/env bash
# Every command that sets a value refuses one its card cannot show whole,
# naming the slot, its width, its card and its columns, and leaves the
# scenario as it was: a text longer than its field, a number too wide for
# it, a decimal it cannot show and a number that runs into the number beside
# it. A value of exactly the field's width is taken and stands whole on the
# card.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
run project create-archived --project Road --scenario Case1 >/dev/null 2>&1
checkout=$(run scenario checkout --project Road --scenario Case1 2>/dev/null)
scenario=${checkout##* into }
run scenario checkout --project P1 --scenario BaseCase >/dev/null 2>&1
sample=$home/cache/projects/P1/BaseCase

set_in() { run config set --project Road --scenario Case1 "$@"; }
bulk() { run config bulk --project Road --scenario Case1 --component P-101 "$@"; }
conset() { run config conset --project P1 --scenario BaseCase --set 1 "$@"; }
# What both scenarios hold, byte for byte.
state() { scenario_bytes "$scenario" "$sample"; }

# A set refused leaves nothing, though its first use makes the object, the
# item set or the unit group it writes: and a unit group's is refused before
# the project's units are loaded again, so the design criteria stay of their
# older build and their update is not shown. Each row starts from the
# scenario as checked out.
pristine=$home/pristine
copy_tree -a "$scenario" "$pristine"
# what | slot and width said | the command's arguments
first_uses=(
  'an object'"'"'s text|GwWageRateBasis "ABCDEFGHI" does not fit its 8 columns|--class 2207 GwWageRateBasis=ABCDEFGHI'
  'a new entry'"'"'s number|CsBasicEngineering "1234" does not fit its 3 columns|--class 2303 --entry Eng9 CsBasicEngineering=1234'
  'a unit group'"'"'s text|UmNewUnitVolume1 "BBLXXXXXX" does not fit its 8 columns|--class 2235 UmNewUnitVolume1=BBLXXXXXX UmVolumeConversion1=0.159'
  'a unit group'"'"'s number|UmVolumeConversion1 "1234567" does not fit its 6 columns|--class 2235 UmNewUnitVolume1=BBL UmVolumeConversion1=1234567'
)
for row in "${first_uses[@]}"; do
  IFS='|' read -r what said arguments <<<"$row"
  rm -rf "$scenario"
  copy_tree -a "$pristine" "$scenario"
  before=$(state)
  status=0
  # shellcheck disable=SC2086
  set_in $arguments >"$home/out" 2>&1 || status=$?
  [[ $status -eq 1 ]] || fail "set took $what its card cannot show, on first use (exit $status):" "$(cat "$home/out")"
  grep -qF "$said" "$home/out" || fail "set named no field for $what, on first use:" "$(cat "$home/out")"
  if grep -qF 'Updating design criteria file' "$home/out"; then
    fail "set refused $what yet updated the design criteria:" "$(cat "$home/out")"
  fi
  [[ $(state) == "$before" ]] || fail "set changed the scenario for $what it refused on first use:" "$(diff <(echo "$before") <(state))"
done
# Taken, a unit group's set brings the design criteria up to this build, and
# says so.
expect 'Updating design criteria file' \
  "$(set_in --class 2235 UmNewUnitVolume1=BBL UmVolumeConversion1=0.159 2>&1)"

# Exactly the width of each field is taken whole (which also makes the
# objects that a first use makes).
expect 'W1 GENRL  1234567890ABCDEFGH' "$(set_in --class 2207 GwBaseWageRate=1234567890 GwWageRateBasis=ABCDEFGH 2>/dev/null)"
expect 'CS ENG     123' "$(set_in --class 2303 --entry Eng9 CsBasicEngineering=123 2>/dev/null)"
expect 'M2 8  BBLXXXXX123456' \
  "$(set_in --class 2235 UmNewUnitVolume1=BBLXXXXX UmVolumeConversion1=123456 2>/dev/null)"
expect 'NB32 CSXYZLONGM 123456' \
  "$(bulk --class 7135 --entry Line12 CpPipeMaterial=CSXYZLONGM CpPipingLineNumber=123456 2>/dev/null)"
expect 'NB4  ABCD A        123456' \
  "$(bulk --class 7155 CpCivilRequirement=ABCD CpCivilVolumetricModel=A CpCivilPileSize=123456 2>/dev/null)"
# A project card's title fills its 60 columns.
title=NORTH-SHORE-PLANT-WITH-ITS-TANK-FARM-AND-ITS-OWN-JETTY-00001
expect "T 1   $title" "$(set_in --class 2326 "Project Title=$title" 2>/dev/null)"
# A contract of an exception stands right after the range's last account:
# two digits and the blank before them are the widest it shows.
expect 'PURCH 310-310 contract 12' "$(conset purch 310=12 2>/dev/null)"
# command | what | slot and width said | the command's arguments (a text
# cut to its field is cut to other than the value its card holds, so that a
# card rebuilt before the refusal shows)
refusals=(
  'set_in|a text cut to another|GwWageRateBasis "ZYXWVUTSR" does not fit its 8 columns|--class 2207 GwWageRateBasis=ZYXWVUTSR'
  'set_in|a unit group'"'"'s text cut to another|UmNewUnitVolume1 "ZZZXXXXXX" does not fit its 8 columns|--class 2235 UmNewUnitVolume1=ZZZXXXXXX UmVolumeConversion1=0.159'
  'bulk|a bulk entry'"'"'s text cut to another|CpPipeMaterial "ZZXYZLONGMATERIALNAME" does not fit its 10 columns|--class 7135 --entry Line12 CpPipeMaterial=ZZXYZLONGMATERIALNAME'
  'bulk|a bulk entry'"'"'s number cut to another|CpPipingLineNumber "987654321" does not fit its 6 columns|--class 7135 --entry Line12 CpPipingLineNumber=987654321'
  'set_in|a text|GwWageRateBasis "ABCDEFGHI" does not fit its 8 columns|--class 2207 GwWageRateBasis=ABCDEFGHI'
  'set_in|a number|GwBaseWageRate "12345678901" does not fit its 10 columns|--class 2207 GwBaseWageRate=12345678901'
  'set_in|an entry'"'"'s number|CsBasicEngineering "1234" does not fit its 3 columns|--class 2303 --entry Eng9 CsBasicEngineering=1234'
  'set_in|a unit group'"'"'s text|UmNewUnitVolume1 "BBLXXXXXX" does not fit its 8 columns|--class 2235 UmNewUnitVolume1=BBLXXXXXX UmVolumeConversion1=0.159'
  'set_in|a unit group'"'"'s number|UmVolumeConversion1 "1234567" does not fit its 6 columns|--class 2235 UmNewUnitVolume1=BBL UmVolumeConversion1=1234567'
  'bulk|a bulk entry'"'"'s text|CpPipeMaterial "CSXYZLONGMATERIALNAME" does not fit its 10 columns|--class 7135 --entry Line12 CpPipeMaterial=CSXYZLONGMATERIALNAME'
  'bulk|a bulk entry'"'"'s number|CpPipingLineNumber "123456789" does not fit its 6 columns|--class 7135 --entry Line12 CpPipingLineNumber=123456789'
  'bulk|a single bulk'"'"'s text|CpCivilRequirement "WXYZE" does not fit its 4 columns|--class 7155 CpCivilRequirement=WXYZE CpCivilVolumetricModel=A'
  'bulk|a single bulk'"'"'s number|CpCivilPileSize "1234567" does not fit its 6 columns|--class 7155 CpCivilRequirement=A CpCivilPileSize=1234567'
  'conset|a contract|CsContractorNumber "1234" does not fit its 3 columns|purch 310=1234'
  'set_in|an object'"'"'s decimal its field cannot show|GwBaseWageRate "12.34567891" does not fit its 10 columns (card "W1 GENRL", columns 11 to 20: it would read back as "12.345679")|--class 2207 GwBaseWageRate=12.34567891'
  'set_in|a unit group'"'"'s decimal its field cannot show|UmVolumeConversion1 "1.23456" does not fit its 6 columns (card "M2", columns 15 to 20: it would read back as "1.2346")|--class 2235 UmNewUnitVolume1=BBL UmVolumeConversion1=1.23456'
  'bulk|a bulk entry'"'"'s decimal its field cannot show|CpPipingLineNumber "1.23456" does not fit its 6 columns (card "NB32", columns 17 to 22: it would read back as "1.2345")|--class 7135 --entry Line12 CpPipingLineNumber=1.23456'
  'conset|a contract that runs into its account|CsContractorNumber "123" does not fit its 3 columns (card "CSX", columns 22 to 24: it would run into the "310" before it)|purch 310=123'
)
for row in "${refusals[@]}"; do
  IFS='|' read -r command what said arguments <<<"$row"
  before=$(state)
  status=0
  # shellcheck disable=SC2086
  $command $arguments >"$home/out" 2>&1 || status=$?
  [[ $status -eq 1 ]] || fail "$command took $what its card cannot show (exit $status):" "$(cat "$home/out")"
  grep -qF "$said" "$home/out" || fail "$command named no field for $what:" "$(cat "$home/out")"
  [[ $(state) == "$before" ]] || fail "$command changed the scenario for $what it refused:" "$(diff <(echo "$before") <(state))"
done

# A project title one character too long (a slot whose name holds a blank,
# so outside the table's words).
before=$(state)
status=0
set_in --class 2326 "Project Title=${title}2" >"$home/out" 2>&1 || status=$?
[[ $status -eq 1 ]] || fail "set took a project title one character too long (exit $status):" "$(cat "$home/out")"
expect "Project Title \"${title}2\" does not fit its 60 columns (card \"T 1\", columns 7 to 66" "$(cat "$home/out")"
[[ $(state) == "$before" ]] || fail "set changed the scenario for a project title it refused"

echo "set value width done"
