#!/usr/bin/env bash
# Writing configuration slots from the command line: the project remarks of
# a checked-out scenario become their "R" cards, wrapped at 77 columns; a
# new entry of an item set is added with its values. A scenario not
# checked out, a value without a slot and an entry of a class without item
# sets are refused.
set -euo pipefail
plhost=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
run() { "$plhost" --home "$home" "$@"; }
set_in() { run config set --project Road --scenario Case1 "$@"; }
expect() {  # expect <text> <output>
  if ! grep -qF -- "$1" <<<"$2"; then
    printf 'missing: %s\nin:\n%s\n' "$1" "$2" >&2
    exit 1
  fi
}
refused() {  # refused <what> <command...>
  local what=$1
  shift
  if "$@" >/dev/null 2>&1; then
    echo "$what" >&2
    exit 1
  fi
}

run install >/dev/null
run main-road --project Road --scenario Case1 >/dev/null 2>&1
refused "a scenario not checked out was changed" set_in --class 2251 "Remarks=ABC"
run scenario checkout --project Road --scenario Case1 >/dev/null 2>&1

remarks=$(set_in --class 2251 $'Remarks=ABC\n GHI')
expect 'set 1 value(s) of "Project Remarks" (2251)' "$remarks"
expect $'cards:\nRABC\nR GHI' "$remarks"

words=$(printf 'word %.0s' $(seq 1 30))
long=$(set_in --class 2251 "Remarks=${words% }")
while read -r card; do
  [[ $card == R* && ${#card} -le 77 ]] || { printf 'a remark card out of shape: "%s"\n' "$card" >&2; exit 1; }
done < <(sed -n '/^cards:$/,$p' <<<"$long" | tail -n +2)
expect 'Rword word' "$long"

entry=$(set_in --class 2303 --entry "Eng 9" "CsDescription=Home office")
expect 'set 1 value(s) of "Eng 9" in "Contract Scope Engineering Info"' "$entry"
expect '1 Eng 9' "$(run config item-set --project Road --scenario Case1 --class 2303)"

refused "a value without a slot was written" set_in --class 2251 "=ABC"
refused "an assignment without = was written" set_in --class 2251 "Remarks"
refused "an entry of a class without item sets was written" set_in --class 2251 --entry "E" "Remarks=ABC"
echo "config set done"
