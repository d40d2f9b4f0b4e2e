#!/usr/bin/env bash
# The code of accounts of the sample scenario by category: the system's
# "PELORIN.COA" while the scenario has no "COA.DAT", the scenario's own once
# it has one, whatever ends its lines; a deck that is refused is said alone,
# and so is an unknown scenario.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
coa() { run config coa --project P1 --scenario BaseCase "$@"; }

run install >/dev/null
cached=$home/cache/projects/P1/BaseCase
rm -f "$cached"/[Cc][Oo][Aa].[Dd][Aa][Tt]

system=$(coa)
expect 'code of accounts "PELORIN.COA"' "$system"
expect 'equipment (EQ): 20' "$system"
expect '  110 PUMPS' "$system"
expect 'paint (PT): 10' "$system"
expect 'other accounts: 30' "$system"
expect 'allocations: 20' "$system"
expect '  100-129: material 110, labour 111' "$system"
expect 'reporting accounts: 10' "$system"
expect '  11 OTHER PROJECT COSTS: 30-39' "$system"

cp "$home/reference/coa/ALT.COA" "$cached/COA.DAT"
own=$(coa)
expect 'code of accounts "COA.DAT"' "$own"
expect 'equipment (EQ): 6' "$own"
expect 'allocations: 0' "$own"

# Lines ended by carriage returns alone read as lines.
tr '\n' '\r' <"$home/reference/coa/ALT.COA" >"$cached/COA.DAT"
[[ $(coa) == "$own" ]] || fail "a deck with carriage returns read otherwise:" "$(coa)"

# A deck that is refused is said alone, with its line and field; the
# system's accounts are not shown as if they were the scenario's.
sed '0,/^A1/s/^\(A1.\{7\}\).\{4\}/\1 10x/' "$home/reference/coa/ALT.COA" >"$cached/COA.DAT"
status=0
coa >"$home/out" 2>"$home/err" || status=$?
[[ $status -eq 1 ]] || fail "a refused deck was shown (exit $status):" "$(cat "$home/out")"
[[ ! -s $home/out ]] || fail "a refused deck printed:" "$(cat "$home/out")"
[[ $(cat "$home/err") == 'config coa: error: "'*'COA.DAT" is refused: line 1: AcCodeOfAccountNumber "10x" is no number' ]] ||
  fail "the refusal says:" "$(cat "$home/err")"

# A card whose code does not begin its line (a tab, DEL, a no-break space
# or a byte-order mark before it) would be passed over and lost: every
# reader of the deck refuses it naming the line, and neither the
# scenario's deck nor the library's is changed. The readers: the
# command that shows the deck, the apply of a library deck, and the loads of
# the cost indices and of a contractor set, which sort the deck's accounts.
run scenario checkout --project P1 --scenario BaseCase >/dev/null 2>&1
on=(--project P1 --scenario BaseCase)
readers=("config coa ${on[*]}" "config apply ${on[*]} --class 2220 --file X.COA"
  "config indices ${on[*]} material 140=101" "config conset ${on[*]} --set 1")
damages=($'5s/^/\t/' $'5s/^/\x7f/' $'5s/^/\xa0/' $'5s/^/\xef\xbb\xbf/')
said=('a tab (0x09) at column 1' 'byte 0x7F at column 1' 'byte 0xA0 at column 1'
  'a UTF-8 byte-order mark (0xEF 0xBB 0xBF) at column 1')
cp "$home/reference/coa/ALT.COA" "$cached/COA.DAT"
for reader in "${readers[@]}"; do
  for i in "${!damages[@]}"; do
    damaged=$cached/COA.DAT
    [[ $reader == *apply* ]] && damaged=$home/reference/coa/X.COA
    cp "$home/reference/coa/ALT.COA" "$cached/COA.DAT"
    sed "${damages[$i]}" "$home/reference/coa/ALT.COA" >"$damaged"
    cmp -s "$damaged" "$home/reference/coa/ALT.COA" && fail "the test could not damage the deck (${damages[$i]})"
    cp "$damaged" "$home/damaged"
    status=0
    run $reader >"$home/out" 2>&1 || status=$?
    [[ $status -eq 1 ]] || fail "$reader took a deck damaged by ${damages[$i]} (exit $status):" "$(cat "$home/out")"
    grep -qF "line 5: ${said[$i]}" "$home/out" || fail "$reader does not name the damaged line:" "$(cat "$home/out")"
    cmp -s "$home/damaged" "$damaged" || fail "$reader changed the damaged deck (${damages[$i]})"
    if [[ $damaged != "$cached/COA.DAT" ]]; then
      cmp -s "$home/reference/coa/ALT.COA" "$cached/COA.DAT" || fail "$reader changed the scenario's deck (${damages[$i]})"
    fi
  done
done
rm "$home/reference/coa/X.COA"
cp "$home/reference/coa/ALT.COA" "$cached/COA.DAT"
expect 'equipment (EQ): 6' "$(coa)"

refused "an unknown scenario" run config coa --project P1 --scenario Nowhere
echo "config coa done"
