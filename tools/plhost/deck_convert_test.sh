#!/usr/bin/env bash
# plhost deck convert on the converters' fixture decks: a ZP deck (whichever
# line ends it has) and an older specs deck convert into their golden decks
# with their side files beside the output, an older deck is zero-filled; a missing input or output
# directory fails, an unknown kind or units text is a usage error; a byte
# that is no card text anywhere in a deck refuses it.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work" "$home"' EXIT
convert() { "$plhost" --home "$work/home" deck convert "$@"; }
# golden <written file> <golden file>: the same lines, trailing blanks aside.
golden() {
  diff <(sed 's/ *$//' "$1") "$2" >/dev/null || fail "$1 differs from $2"
}

mkdir "$work/zp" "$work/old"
[[ $(convert zp "$data/zp_deck.spc" "$work/zp/specs" --units METRIC) == "units: I-P" ]] || fail "zp: units"
golden "$work/zp/specs" "$data/zp_deck.expected"
golden "$work/zp/COA.DAT" "$data/zp_deck.COA.DAT.expected"
golden "$work/zp/PIPESPEC.DAT" "$data/zp_deck.PIPESPEC.DAT.expected"

# The deck (its lines ended by carriage returns and line feeds) with line
# feeds alone, carriage returns alone, or without a last line end converts
# the same.
tr -d '\r' <"$data/zp_deck.spc" >"$work/lf.spc"
for ending in lf cr unended; do
  mkdir "$work/$ending"
  case $ending in
    lf) cat "$work/lf.spc" ;;
    cr) tr '\n' '\r' <"$work/lf.spc" ;;
    unended) head -c -1 "$work/lf.spc" ;;
  esac >"$work/$ending/deck.spc"
  [[ $(convert zp "$work/$ending/deck.spc" "$work/$ending/specs" --units METRIC) == "units: I-P" ]] || fail "zp, $ending: units"
  golden "$work/$ending/specs" "$data/zp_deck.expected"
  golden "$work/$ending/COA.DAT" "$data/zp_deck.COA.DAT.expected"
  golden "$work/$ending/PIPESPEC.DAT" "$data/zp_deck.PIPESPEC.DAT.expected"
done

[[ $(convert anovr "$data/anovr_build0.spc" "$work/old/specs") == "units: I-P" ]] || fail "anovr: units"
golden "$work/old/specs" "$data/anovr_build0.expected"
golden "$work/old/INDEXING.DAT" "$data/anovr_build0.INDEXING.DAT.expected"

# Converting in place replaces the deck.
convert fix "$work/old/specs" "$work/old/specs"
[[ $(head -c 319 "$work/old/specs" | sed 's/ *$//') == "T 2   US"*"I-P" ]] || fail "fix: first card"
[[ $(awk 'length($0) != 319' "$work/old/specs" | wc -l) -eq 0 ]] || fail "fix: cards of 319 columns"

# A deck with a byte-order mark, or one that is empty, is refused with its reason.
{ printf '\xEF\xBB\xBF'; cat "$data/zp_deck.spc"; } >"$work/marked.spc"
: >"$work/empty.spc"
for deck in marked empty; do
  status=0
  said=$(convert zp "$work/$deck.spc" "$work/out" 2>&1) || status=$?
  [[ $status -eq 1 && $said == *"the deck $work/$deck.spc is refused: "* ]] || fail "zp, $deck: exit $status" "$said"
done
# Every converter refuses a byte that is no card text anywhere in its deck
# (here at the start of line 2) with its line and column, and writes nothing.
for kind in zp anovr fix; do
  case $kind in
    zp) input=$data/zp_deck.spc ;;
    anovr) input=$data/anovr_build0.spc ;;
    fix) input=$data/anovr_build0.expected ;;
  esac
  for damage in bom del tab nul a0; do
    case $damage in
      bom) put='\xEF\xBB\xBF' where='line 2: the bytes 0xEF 0xBB 0xBF at column 1' ;;
      del) put='\x7F' where='line 2: byte 0x7F at column 1' ;;
      tab) put='\t' where='line 2: byte 0x09 at column 1' ;;
      nul) put='\x00' where='line 2: byte 0x00 at column 1' ;;
      a0) put='\xA0' where='line 2: byte 0xA0 at column 1' ;;
    esac
    sed "2s/^/$put/" "$input" >"$work/$damage.spc"
    status=0
    said=$(convert "$kind" "$work/$damage.spc" "$work/out" 2>&1) || status=$?
    [[ $status -eq 1 && $said == *"the deck $work/$damage.spc is refused: $where"* ]] ||
      fail "$kind, $damage: exit $status" "$said"
  done
done
# Every converter refuses a plain text file, a line that begins with no
# card code, and a rewritten number that would show as zero, naming the
# line; it writes nothing.
printf 'HELLO WORLD\n' >"$work/hello.spc"
printf 'T 1\nBC                  CONCRETE\n1C%49s0.1\n' '' >"$work/zero.spc"
for kind in zp anovr fix; do
  case $kind in
    zp) input=$data/zp_deck.spc ;;
    *) input=$data/anovr_build0.spc ;;
  esac
  sed '2s/^/HELLO WORLD\n/' "$input" >"$work/unknown.spc"
  { [[ $kind == zp ]] && printf "ZP1%68sI-P\n" ""; cat "$work/zero.spc"; } >"$work/zero-$kind.spc"
  for deck in hello unknown "zero-$kind"; do
    [[ $deck == zero-fix ]] && continue  # it rewrites no number
    case $deck in
      hello) where='line 1: no card begins with "H"' ;;
      unknown) where='line 2: no card begins with "H"' ;;
      zero-zp) where='line 4: the concrete quantity "0.1" in columns 51 to 60' ;;
      zero-anovr) where='line 3: the concrete quantity "0.1" in columns 51 to 60' ;;
    esac
    status=0
    said=$(convert "$kind" "$work/$deck.spc" "$work/out" 2>&1) || status=$?
    [[ $status -eq 1 && $said == *"the deck $work/$deck.spc is refused: $where"* ]] ||
      fail "$kind, $deck: exit $status" "$said"
    [[ ! -e "$work/out" && ! -e "$work/COA.DAT" ]] || fail "$kind, $deck: a refused deck wrote a file"
  done
done
exits 1 convert zp "$work/missing.spc" "$work/out"
exits 1 convert anovr "$data/anovr_build0.spc" "$work/missing/out"
exits 2 convert upgrade "$data/anovr_build0.spc" "$work/out"
exits 2 convert zp "$data/zp_deck.spc" "$work/out" --units SI
exits 2 convert zp "$data/zp_deck.spc"
[[ ! -e "$work/out" ]] || fail "a refused command wrote its output"
