#!/usr/bin/env bash
# plhost deck export-specs and import specs in a fresh home: a demo project
# of three pumps written as a plain deck with its flat file beside it; the
# deck imported into a second demo project, whose "Area 1" and "P-1" are
# taken, so the area and that pump arrive renamed and the other pumps as they
# were; a deck naming its pumps imported, the taken P-1 renamed; imported
# again with --update, nothing new is made. A deck into a missing
# directory, a missing deck and a damaged one fail, and so does a deck with
# a byte that is no card text.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
run project create-demo --project Demo --components 3 >/dev/null 2>&1
run project create-demo --project Target --components 1 >/dev/null 2>&1
printf 'LM1 I-P\n' >"$home/cache/projects/Demo/BaseCase/PIPESPEC.DAT"
mkdir -p "$home/out"

exported=$(run deck export-specs --project Demo --scenario BaseCase --deck "$home/out/deck.txt" 2>/dev/null)
[[ $exported == "exported $home/out/deck.txt" ]] || fail "the export printed: $exported"
[[ $(head -c 5 "$home/out/deck.txt") == "PCOST" ]] || fail "the deck is not plain text"
grep -q '^U01TITLE Area 1' "$home/out/deck.txt" || fail "no area card in the deck"
cmp -s "$home/out/PIPESPEC.DAT" "$home/cache/projects/Demo/BaseCase/PIPESPEC.DAT" ||
  fail "the flat file was not copied beside the deck"
refused "a deck into a missing directory" \
  run deck export-specs --project Demo --scenario BaseCase --deck "$home/none/deck.txt" --deck-only

imported=$(run import specs --project Target --scenario BaseCase --deck "$home/out/deck.txt" 2>/dev/null)
[[ $imported == "imported $home/out/deck.txt" ]] || fail "the import printed: $imported"
listed=$(run project list-objects --project Target --scenario BaseCase 2>/dev/null)
expect 'project Target, scenario BaseCase: 2 area(s)' "$listed"
expect 'display name "#1#Area 1"' "$listed"
# The pumps come with their area under their own names (P-1 is taken) and values.
demo=$(run project list-objects --project Demo --scenario BaseCase 2>/dev/null)
expect 'component "DCP CENTRIF   #1#P-1" (class 1705, model "DCP CENTRIF   "' "$listed"
for pump in P-2 P-3; do
  line=$(grep "component \"DCP CENTRIF   $pump\"" <<<"$demo") || fail "the demo has no $pump"
  expect "${line#*reference [0-9]*, }" "$listed"
done

{
  printf '%-9s%s\n' U01 Named
  for pump in P-1 P-5; do
    printf 'Q%73s%s\n' '' 'Named pump'
    printf '%-20s%-35s%s\n' DCP CENTRIF "$pump"
  done
} >"$home/named.txt"
run import specs --project Target --scenario BaseCase --deck "$home/named.txt" >/dev/null 2>&1
listed=$(run project list-objects --project Target --scenario BaseCase 2>/dev/null)
expect 'project Target, scenario BaseCase: 3 area(s)' "$listed"
expect 'component "DCP CENTRIF   #2#P-1" (class 1705, model "DCP CENTRIF   ", reference' "$listed"
expect 'order 2, description "Named pump"' "$listed"
expect 'component "DCP CENTRIF   P-5"' "$listed"

run import specs --project Target --scenario BaseCase --deck "$home/named.txt" --update >/dev/null 2>&1
again=$(run project list-objects --project Target --scenario BaseCase 2>/dev/null)
expect 'project Target, scenario BaseCase: 3 area(s)' "$again"
[[ $again != *'#3#P-1'* ]] || fail "the update renamed a pump:"$'\n'"$again"

# A deck whose lines end in carriage returns alone reads as the same cards.
tr '\n' '\r' <"$home/named.txt" >"$home/named-cr.txt"
run import specs --project Target --scenario BaseCase --deck "$home/named-cr.txt" --update >/dev/null 2>&1
again=$(run project list-objects --project Target --scenario BaseCase 2>/dev/null)
expect 'project Target, scenario BaseCase: 3 area(s)' "$again"
[[ $again != *$'\r'* ]] || fail "a carriage return reached a name:"$'\n'"$again"

# A numeric field that holds no number it keeps refuses the deck, with its
# line and field.
for value in 1e999 inf nan -inf 0x1F 10x ABC 1.5 1e3; do
  sed "s/^\(DCP  *CENTRIF  *\)?/\1$value/" "$home/out/deck.txt" >"$home/bad.txt"
  status=0
  run import specs --project Target --scenario BaseCase --deck "$home/bad.txt" >"$home/said" 2>&1 || status=$?
  [[ $status -eq 1 ]] || fail "a quantity of $value was imported (exit $status)"
  grep -q "Deck $home/bad.txt, line 18: CpQuantity \"$value\" is .*The deck is not imported." "$home/said" ||
    fail "the refusal of $value says:" "$(cat "$home/said")"
done

refused "a missing deck" run import specs --project Target --scenario BaseCase --deck "$home/none.txt"
head -c 65536 /dev/urandom >"$home/random.txt"
refused "a deck of random bytes" run import specs --project Target --scenario BaseCase --deck "$home/random.txt"
tr '\n' '\0' <"$home/named.txt" >"$home/cut.txt"
refused "a deck cut by NUL bytes" run import specs --project Target --scenario BaseCase --deck "$home/cut.txt"
# A byte that is no card text anywhere in the deck refuses it with its line
# and column.
for damage in bom del tab nul a0; do
  case $damage in
    bom) put='\xEF\xBB\xBF' where='line 3: the bytes 0xEF 0xBB 0xBF at column 1' ;;
    del) put='\x7F' where='line 3: byte 0x7F at column 1' ;;
    tab) put='\t' where='line 3: byte 0x09 at column 1' ;;
    nul) put='\x00' where='line 3: byte 0x00 at column 1' ;;
    a0) put='\xA0' where='line 3: byte 0xA0 at column 1' ;;
  esac
  sed "3s/^/$put/" "$home/out/deck.txt" >"$home/$damage.txt"
  status=0
  said=$(run import specs --project Target --scenario BaseCase --deck "$home/$damage.txt" 2>&1) || status=$?
  [[ $status -eq 1 ]] || fail "a deck with a $damage: exit $status, not refused" "$said"
  expect "Deck $home/$damage.txt, $where" "$said"
done
echo "spec decks done"
