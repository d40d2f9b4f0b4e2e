#!/usr/bin/env bash
# A placement of either kind of library entry is one change of the scenario:
# refused, it leaves the scenario as it was. A cost its card cannot show
# whole (it would stand there as nines and be costed so) is refused naming
# the field, as is an entry the library lacks; an entry whose costs fit is
# placed, an item of its area.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
run library import --eml "$home/library/eml/ip/SAMPLE.txt" "$home/EML" >/dev/null
run library import --ucl "$home/library/ucl/ip/SAMPLE.txt" "$home/UCL" >/dev/null
cp "$home/EML.aee" "$home/EMLHUGE.aee"
cp "$home/UCL.aee" "$home/UCLHUGE.aee"
run library escalate "$home/EMLHUGE" 2027-01-01 100000000 >/dev/null
run library escalate "$home/UCLHUGE" 2027-01-01 100000000000 100000000000 >/dev/null
run project create-archived --project Road --scenario Case1 >/dev/null 2>&1
run scenario checkout --project Road --scenario Case1 >/dev/null 2>&1
cache="$home/cache/projects/Road/Case1"

place() { run library place --project Road --scenario Case1 --area "Main Area" "$@"; }
# kind | library | entry and size | the refusal's words (none: placed)
# An item placed is one of its kind's class among the area's components.
declare -A item_class=([eml]=9501 [ucl]=9001)
rows=(
  "eml|EMLHUGE|--ref-id A10001 --size 1500|CpEquipmentCost 7.95e+10 does not fit its 10 columns"
  "eml|EML|--ref-id Z99999|no entry \"Z99999\""
  "ucl|UCLHUGE|--ref-id C10001|does not fit its"
  "ucl|UCL|--ref-id Z99999|no entry \"Z99999\""
  "eml|EML|--ref-id A10001 --size 1500|"
  "ucl|UCL|--ref-id C10001|"
)
n=0
for row in "${rows[@]}"; do
  IFS='|' read -r kind library entry refusal <<<"$row"
  n=$((n + 1))
  before=$(scenario_digests "$cache")
  status=0
  # shellcheck disable=SC2086
  output=$(place --name "$kind-$n" --library "$home/$library" $entry 2>&1) || status=$?
  if [[ -z $refusal ]]; then
    [[ $status -eq 0 ]] || fail "$row: exit $status" "$output"
    [[ "$(scenario_digests "$cache")" != "$before" ]] || fail "$row: nothing was placed"
    listed=$(run project list-objects --project Road --scenario Case1)
    in_area=$(awk '/^  area / { on = /^  area "__AREA__Main Area "/; next } on' <<<"$listed")
    grep -qE "^    component \"[A-Z]+ +$kind-$n\" \(class ${item_class[$kind]}," <<<"$in_area" ||
      fail "$row: the item is not among the components of its area" "$listed"
    continue
  fi
  [[ $status -eq 1 ]] || fail "$row: exit $status, expected 1" "$output"
  [[ "$output" == *"$refusal"* ]] || fail "$row: the refusal does not say \"$refusal\"" "$output"
  [[ "$(scenario_digests "$cache")" == "$before" ]] || fail "$row: the refused placement changed the scenario"
done
# The new item's name is its key on its naming card: a name one character
# longer than its columns (24 on a unit-cost item's "LIB" card, 25 on an
# equipment model item's "Y" card) is refused before anything is written,
# the scenario's files byte for byte as they were; a name that fills them
# is placed and reads back whole.
# kind | library and entry | name | the refusal's words (none: placed)
names=(
  "ucl|UCL --ref-id C10001|PAVE-SOUTH-WEST-SECTION-000000002|the name \"PAVE-SOUTH-WEST-SECTION-000000002\" does not fit its 24 columns (card \"LIB\", columns 57 to 80: it would read back as \"PAVE-SOUTH-WEST-SECTION-\")"
  "ucl|UCL --ref-id C10001|PAVE-SOUTH-WEST-SECTION-0|does not fit its 24 columns"
  "eml|EML --ref-id A10001|EXCHANGER-NORTH-SECTION-01|the name \"EXCHANGER-NORTH-SECTION-01\" does not fit its 25 columns (card \"Y\", columns 56 to 80"
  "ucl|UCL --ref-id C10001|PAVE-SOUTH-WEST-SECTION-|"
  "eml|EML --ref-id A10001|EXCHANGER-NORTH-SECTION-1|"
)
for row in "${names[@]}"; do
  IFS='|' read -r kind entry name refusal <<<"$row"
  read -r library entry <<<"$entry"
  before=$(scenario_bytes "$cache")
  status=0
  # shellcheck disable=SC2086
  output=$(place --name "$name" --library "$home/$library" $entry 2>&1) || status=$?
  if [[ -z $refusal ]]; then
    [[ $status -eq 0 ]] || fail "$kind name $name: exit $status" "$output"
    # On the naming card, from the first of its name columns (57 on "LIB",
    # 56 on "Y").
    first=$([[ $kind == ucl ]] && echo 57 || echo 56)
    grep -qE "^.{$((first - 1))}$name\$" <<<"$output" || fail "$kind name $name: not whole on its card" "$output"
    continue
  fi
  [[ $status -eq 1 ]] || fail "$kind name $name: exit $status, expected 1" "$output"
  expect "$refusal" "$output"
  [[ $(scenario_bytes "$cache") == "$before" ]] || fail "$kind name $name: the refusal changed the scenario's files" \
    "$(diff <(echo "$before") <(scenario_bytes "$cache"))"
done
echo "library placements: ok"
