#!/usr/bin/env bash
# Cost indices from the command line: three neighbouring equipment accounts
# set to 105 are committed as one range entry, which a second run reads back;
# clearing one of them splits the range. Values for a scenario not checked
# out, an unknown account, an unknown kind and values or accounts that are
# no number are refused.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
indices() { run config indices --project Road --scenario Case1 "$@" 2>/dev/null; }

run install >/dev/null
run project create-archived --project Road --scenario Case1 >/dev/null 2>&1
refused "values for a scenario not checked out" indices material 210=105
checkout=$(run scenario checkout --project Road --scenario Case1 2>/dev/null)
scenario=${checkout##* into }
printf '%s\n' 'A1 DEFIN  210 EQ FANS' 'A1 DEFIN  220 EQ BLOWERS' 'A1 DEFIN  230 EQ FILTERS' \
  'A1 DEFIN  240 EQ DRYERS' 'A1 DEFIN  310 P  PIPING' >"$scenario/COA.DAT"

output=$(indices material)
expect 'CsEquipmentContractor: 100.00' "$output"
expect 'no entries' "$output"

indices material 210=105 220=105 230=105 >/dev/null
output=$(indices material)
expect 'CsEquipmentContractor: 105.00, 100.00' "$output"
expect 'All: 105.00, 100.00' "$output"
expect $'entries:\nItem 1 210-230 105.00' "$output"
if grep -q 'Item 2' <<<"$output"; then
  echo "one range was written as more" >&2
  exit 1
fi

output=$(indices material 220=)
expect $'Item 1 210-210 105.00\nItem 2 230-230 105.00' "$output"

# The man-hour set is a set of its own.
output=$(indices manhour)
expect 'no entries' "$output"

refused "an unknown account" indices material 999=1
refused "a value without its account" indices material =1
exits 2 indices labour  # an unknown kind is a usage error
# A value is a finite number or none, an account a whole number: no other
# text is taken in part.
for value in nan inf -inf 1e999 12abc 0x10 '1 2' x; do
  refused "the value \"$value\"" indices material "210=$value"
done
# A value its seven-column card field cannot show whole is refused, not cut:
# far or one digit too wide, or too small to show; the widest that fits is
# taken.
for value in 1e99 12345678 1e-9; do
  refused "the value \"$value\"" indices material "210=$value"
done
# Each value reads back from its card as it was set, or is refused naming
# the card and its columns before anything is written: the scenario's files
# stay byte for byte as they were. The index stands right after the range's
# last account, so seven characters run into it ("X2 MATL  210  2101000.25"):
# six and the blank before them are the widest it shows.
# value | what the refusal says (none: taken, and the entry it makes)
rows=(
  '999999||Item 1 210-210 999999.00'
  '9999.5||Item 1 210-210 9999.50'
  '9999999|(card "X2 MATL", columns 18 to 24: it would run into the "210" before it)|'
  '1000.25|IxMaterialAccountIndex "1000.25" does not fit its 7 columns (card "X2 MATL", columns 18 to 24: it would run into the "210" before it)|'
  '123456.7|(card "X2 MATL", columns 18 to 24: it would read back as "123456")|'
  '1234567.8|(card "X2 MATL", columns 18 to 24: it would read back as "1234567")|'
  '12345.678|would be kept as 12345.68: an index keeps 2 decimals|'
  '1.055|would be kept as 1.05: an index keeps 2 decimals|'
)
for row in "${rows[@]}"; do
  IFS='|' read -r value said entry <<<"$row"
  before=$(scenario_bytes "$scenario")
  status=0
  output=$(run config indices --project Road --scenario Case1 material "210=$value" 2>&1) || status=$?
  if [[ -n $entry ]]; then
    [[ $status -eq 0 ]] || fail "the index $value was refused (exit $status):" "$output"
    expect "$entry" "$output"
    continue
  fi
  [[ $status -eq 1 ]] || fail "the index $value was taken (exit $status):" "$output"
  expect "$said" "$output"
  [[ $(scenario_bytes "$scenario") == "$before" ]] || fail "the refused index $value changed the scenario's files:" \
    "$(diff <(echo "$before") <(scenario_bytes "$scenario"))"
done
expect 'Item 1 210-210 9999.50' "$(indices material)"
indices material 210=999999 >/dev/null
# The set keeps two decimals: a value other than zero they would show as
# zero is refused, and the set kept; the smallest they keep, and zero, are
# taken.
for value in 0.004 0.0049 -0.004; do
  refused "the value \"$value\"" indices material "210=$value"
done
expect 'Item 1 210-210 999999.00' "$(indices material)"
status=0
output=$(run config indices --project Road --scenario Case1 material 210=0.004 2>&1) || status=$?
[[ $status -eq 1 ]] || fail "the value 0.004: exit $status" "$output"
expect 'would be kept as 0: an index keeps 2 decimals' "$output"
expect 'Item 1 210-210 0.01' "$(indices material 210=0.01)"
expect 'Item 1 210-210 0.00' "$(indices material 210=0)"
indices material 210=105 >/dev/null
for account in 21e1 0x10 210.0 210abc; do
  refused "the account \"$account\"" indices material "$account=105"
done
expect $'Item 1 210-210 105.00\nItem 2 230-230 105.00' "$(indices material)"
echo "config indices done"
