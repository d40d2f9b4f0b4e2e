#!/usr/bin/env bash
# make_old_scenario: each writer makes its file in the scenario directory and
# exits 0; a wrong call exits 2, a writer that fails 1.
set -uo pipefail
tool=$1
scenario=$(mktemp -d)
trap 'rm -rf "$scenario"' EXIT
failures=0

# expect <status> <arguments...>
expect() {
  local status=$1 actual
  shift
  "$tool" "$@" >/dev/null 2>&1
  actual=$?
  if [[ $actual -ne $status ]]; then
    printf 'make_old_scenario %s: exit %d (expected %d)\n' "$*" "$actual" "$status" >&2
    failures=$((failures + 1))
  fi
}

# expect_file <name>: the writer left the object file in the scenario.
expect_file() {
  if [[ ! -f "$scenario/$1.aee" ]]; then
    printf 'no %s.aee in the scenario\n' "$1" >&2
    failures=$((failures + 1))
  fi
}

expect 2
expect 2 "$scenario"
expect 2 "$scenario" no-such-writer
expect 2 "$scenario" stamp-project 22x
expect 2 "$scenario" project-info "no equals sign"
expect 2 "$scenario" flat-file pipe-spec OLD.DAT
expect 2 "$scenario" flat-file nothing OLD.DAT 1800
expect 2 "$scenario" flat-file pipe-spec ../OLD.DAT 1800
expect 1 "$scenario" component "EAD AIR DRYER A-1" "CpGasFlowrate=300"
expect 1 "$scenario" area "__AREA__Absent" "ArVesselWindDesignRequired=NONE"

expect 0 "$scenario" stamp-project 2200
expect_file proj
expect 0 "$scenario" stamp-project none
expect 0 "$scenario" design-older-layout 1802 "FLASH CONFIG RECIR HX DELTAT=5@DEG F" "DESIGN CODE=ASME"
expect_file DESIGN
expect 0 "$scenario" schedule none
expect_file SCHD
expect 0 "$scenario" project-info "Input File Format=Velorax"
expect_file projinfo

# expect_text <file> <text>: the writer's flat file holds the line.
expect_text() {
  if ! grep -qxF -- "$2" "$scenario/$1" 2>/dev/null; then
    printf '%s lacks the line: %s\n' "$1" "$2" >&2
    failures=$((failures + 1))
  fi
}

expect 0 "$scenario" flat-file pipe-spec OLDSPEC.DAT 1800
expect_text OLDSPEC.DAT '#VERSION_NUM1800'
expect 0 "$scenario" flat-file steel STLMAT.DAT none 15
expect_text STLMAT.DAT 'LM1 I-P'
[[ $(grep -c '^|' "$scenario/STLMAT.DAT") -eq 15 ]] || { echo "STLMAT.DAT: not 15 items" >&2; failures=$((failures + 1)); }
expect 0 "$scenario" combined-insulation METRIC CS
expect_text INSSPC.DAT '|O|METRIC'

expect 2 "$scenario" bulk 7125 "DCP CENTRIF   P-1" "NB1 ADJUSTMENT"
expect 2 "$scenario" library xml ip OLDLIB A10001
expect 2 "$scenario" library eml ip ../OLDLIB A10001
expect 0 "$scenario" bulk 7105 "DCP CENTRIF   P-1" "NB1 ADJUSTMENT" CpInstallationOption=Y
expect_file PROJNBG
expect 0 "$scenario" library ucl met OLDUCL U10001 CpCodeOfAccountOldPos=120
expect_file OLDUCL

exit $((failures > 0))
