#!/usr/bin/env bash
# plhost deck info on the fixture text specification deck: the counts and
# the project part, an area, a component; a part that does not exist, a
# missing deck and a damaged one (binary bytes, a NUL in a card) fail, the
# damaged one naming its line; a component without its area is a usage error.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
deck=$2
run() { "$plhost" --home "$home" deck info "$@"; }
# same <expected output> <arguments...>
same() {
  local expected=$1 actual
  shift
  actual=$(run "$@")
  if [[ "$actual" != "$expected" ]]; then
    printf 'plhost deck info %s:\n%s\nexpected:\n%s\n' "$*" "$actual" "$expected" >&2
    exit 1
  fi
}
# status <expected exit status> <arguments...>
status() {
  local expected=$1 actual=0
  shift
  run "$@" >/dev/null 2>&1 || actual=$?
  if [[ $actual -ne $expected ]]; then
    printf 'plhost deck info %s: exit %d, expected %d\n' "$*" "$actual" "$expected" >&2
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
M2 METRIC" "$deck"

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

status 1 "$deck" --area 1 --component 3
status 1 "$deck" --area 9
status 1 "$home/missing.txt"
status 2 "$deck" --component 1
status 2 "$deck" --area 0
head -c 65536 /dev/urandom >"$home/random.txt"
status 1 "$home/random.txt"
printf 'U01 A\nQ PUMP\0 CUT\n' >"$home/cut.txt"
status 1 "$home/cut.txt"
said=$(run "$home/cut.txt" 2>&1) || true
[[ $said == *"cut.txt, line 2: byte 0x00 at column 7 is no text"* ]] || { echo "the refusal says: $said" >&2; exit 1; }
