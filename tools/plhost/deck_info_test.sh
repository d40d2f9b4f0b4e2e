#!/usr/bin/env bash
# plhost deck info on the fixture text specification deck: the counts and
# the project part, an area, a component; a part that does not exist, a
# missing deck and a damaged one (binary bytes, a NUL in a card) fail, the
# damaged one naming its line; a component without its area is a usage error.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
deck=$2
info() { run deck info "$@"; }
# same <expected output> <arguments...>
same() {
  local expected=$1 actual
  shift
  actual=$(info "$@")
  if [[ "$actual" != "$expected" ]]; then
    printf 'plhost deck info %s:\n%s\nexpected:\n%s\n' "$*" "$actual" "$expected" >&2
    exit 1
  fi
}

counts='areas: 3
area 1: 1 components
area 2: 0 components
area 3: 1 components'

same "$counts
project part:
T1 FIXTURE PROJECT
M1 IP
R PROJECT NOTE
I1 INDIRECTS
M2 METRIC
R AREA ONE NOTE" "$deck"

same "$counts
area 3:
U01 AREA THREE
U02 DATA THREE
U03 DATA THREE
U10 END THREE" "$deck" --area 3

same "$counts
component 1 of area 1:
R PUMP NOTE
Q PUMP" "$deck" --area 1 --component 1

exits 1 info "$deck" --area 1 --component 3
exits 1 info "$deck" --area 9
exits 1 info "$home/missing.txt"
exits 2 info "$deck" --component 1
exits 2 info "$deck" --area 0
head -c 65536 /dev/urandom >"$home/random.txt"
exits 1 info "$home/random.txt"
printf 'U01 A\nQ PUMP\0 CUT\n' >"$home/cut.txt"
status=0
said=$(info "$home/cut.txt" 2>&1) || status=$?
[[ $status -eq 1 && $said == *"cut.txt, line 2: byte 0x00 at column 7 is no text"* ]] ||
  fail "a deck with a NUL in a card: exit $status, the refusal says: $said"
