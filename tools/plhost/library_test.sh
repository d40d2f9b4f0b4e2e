#!/usr/bin/env bash
# The user cost library commands in a fresh home: the shipped equipment model
# sample text imported again into a new library of either unit system,
# listed, escalated, and an entry placed in a checked-out scenario with its
# cost read off the curve; a library whose cost basis is not the project's
# currency converts only with --conversion-factor. The unit system of an
# import agrees with a directory that names one. A text without its header,
# a missing library, a date over 10 characters and an import into a file
# that is no library of its kind are refused.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
# A listing writes nothing, not even to a library of an earlier build.
sample="$home/library/eml/ip/SAMPLEEML.aee"
before=$(sha1sum <"$sample"; stat -c %y "$sample")
run library list SAMPLEEML >/dev/null
[[ "$(sha1sum <"$sample"; stat -c %y "$sample")" == "$before" ]] || { echo "the listing wrote to $sample" >&2; exit 1; }
for system in ip met; do
  metric=()
  [[ $system == met ]] && metric=(--metric)
  output=$(run library import --eml "${metric[@]}" "$home/library/eml/$system/SAMPLE.txt" "$home/NEW$system")
  expect "NEW$system: 8 entries" "$output"
  output=$(run library list "${metric[@]}" "$home/NEW$system")
  expect "equipment model library (9500), date 2026-01-15, cost basis USD, 8 entries" "$output"
  expect "E50001  VENDOR FILTER PACKAGE     FIL  CARTRIDGE" "$output"
done
output=$(run library list SAMPLEEML)
expect "8 entries" "$output"

run library escalate "$home/NEWip" 2027-01-01 110 >/dev/null
output=$(run library list "$home/NEWip")
expect "date 2027-01-01" "$output"

run project create-archived --project Road --scenario Case1 >/dev/null 2>&1
run scenario checkout --project Road --scenario Case1 >/dev/null 2>&1
place() { run library place --project Road --scenario Case1 --area "Main Area" "$@" 2>/dev/null; }
# 1500 FT2 lies between 1000 (61000) and 2000 (98000): 79500, escalated by a tenth.
output=$(place --name AC-1 --library "$home/NEWip" --ref-id A10001 --size 1500)
expect "Y             AC-1" "$output"
# The category card names the item where an import reads its name.
expect "YEXC      LINEAR              FORCED    CS   161       AC-1" "$output"
expect "2EXC      87450     295       12750" "$output"
# A size beyond the entry's curve is named as the number reads, not cut to six digits.
status=0
output=$(run library place --project Road --scenario Case1 --area "Main Area" --name AC-5 --library "$home/NEWip" \
  --ref-id A10001 --size 1.7976931348623157e308 2>&1) || status=$?
[[ $status -eq 1 ]] || fail "a size beyond the curve: exit $status" "$output"
expect "the size 1.7976931348623157e+308 is not on the entry's curve" "$output"

sed '1s/USD/EUR/' "$home/library/eml/ip/SAMPLE.txt" >"$home/euro.txt"
run library import --eml "$home/euro.txt" "$home/EURO" >/dev/null
output=$(place --name AC-2 --library "$home/EURO" --ref-id A10001 --size 1500)
expect "2EXC      79500" "$output"
output=$(place --name AC-3 --library "$home/EURO" --ref-id A10001 --size 1500 --conversion-factor 2)
expect "2EXC      39750" "$output"

# The unit system comes from a directory that names one, which the flag must
# not contradict (exit 2); a bare name goes to the flag's library directory.
mkdir -p "$home/libs/met" "$home/libs/ip"
output=$(run library import --eml --metric "$home/library/eml/met/SAMPLE.txt" "$home/libs/met/DIRMET")
expect "DIRMET: 8 entries" "$output"
output=$(run library list --metric "$home/libs/met/DIRMET")
expect "8 entries" "$output"
for contradiction in "--metric:ip" "--eml:met"; do
  status=0
  run library import --eml "${contradiction%%:*}" "$home/library/eml/ip/SAMPLE.txt" \
    "$home/libs/${contradiction##*:}/WRONG" >/dev/null 2>&1 || status=$?
  if [[ $status -ne 2 ]]; then
    echo "a flag against the directory ($contradiction) gave $status, not 2" >&2
    exit 1
  fi
done
[[ ! -e "$home/libs/ip/WRONG.aee" && ! -e "$home/libs/met/WRONG.aee" ]] || { echo "a refused import wrote" >&2; exit 1; }
output=$(run library import --eml --metric "$home/library/eml/met/SAMPLE.txt" BAREMET)
expect "BAREMET: 8 entries" "$output"
[[ -n $(find "$home/library/eml" -ipath '*met/BAREMET.aee') ]] || { echo "BAREMET is not among the metric libraries" >&2; exit 1; }

# A library named with its file's extension is that file.
expect "WITHEXT: 8 entries" "$(run library import --eml "$home/library/eml/ip/SAMPLE.txt" "$home/WITHEXT.aee")"
[[ -f "$home/WITHEXT.aee" && ! -e "$home/WITHEXT.aee.aee" ]] || { echo "WITHEXT.aee was not the library's file" >&2; exit 1; }
expect "8 entries" "$(run library list "$home/WITHEXT.AEE")"
expect "equipment model library" "$(run library open "$home/WITHEXT.aee")"

# A library is written only over a library of its own kind: an import into
# a library of the other kind, or into an object file that holds no library,
# is refused naming the file, which stays byte for byte, and nothing is left
# beside it. Each row: the import's flag and text, the file at the target's
# name, and what the refusal says it is.
mkdir -p "$home/kinds/ip"
kinds=(
  "--eml|$home/library/eml/ip/SAMPLE.txt|$home/library/ucl/ip/SAMPLEUCL.aee|it is a unit-cost library"
  "--ucl|$home/library/ucl/ip/SAMPLE.txt|$home/library/eml/ip/SAMPLEEML.aee|it is an equipment-model library"
  "--eml|$home/library/eml/ip/SAMPLE.txt|$home/template_projects/US_IP/BaseCase/projinfo.aee|holds no library"
  "--ucl|$home/library/ucl/ip/SAMPLE.txt|$home/template_projects/US_IP/BaseCase/projinfo.aee|holds no library"
)
for row in "${kinds[@]}"; do
  IFS='|' read -r flag text target said <<<"$row"
  cp "$target" "$home/kinds/ip/TARGET.aee"
  status=0
  run library import "$flag" "$text" "$home/kinds/ip/TARGET" >"$home/out" 2>&1 || status=$?
  [[ $status -eq 1 ]] || fail "library import $flag into ${target##*/} was not refused (exit $status):" "$(cat "$home/out")"
  grep -qF "kinds/ip/TARGET.aee' is not written as " "$home/out" || fail "the refusal names no file:" "$(cat "$home/out")"
  expect "$said" "$(cat "$home/out")"
  cmp -s "$target" "$home/kinds/ip/TARGET.aee" || fail "library import $flag changed ${target##*/}"
  [[ $(ls -A "$home/kinds/ip") == TARGET.aee ]] || fail "library import $flag left files:" "$(ls -A "$home/kinds/ip")"
done

refused "a text without its header" run library import --eml "$home/library/eml/ip/SAMPLEEML.aee" "$home/BAD"
refused "a missing library" run library list "$home/NOSUCH"
refused "a date over 10 characters" run library escalate "$home/NEWip" 2027-01-01-X 110
refused "a missing entry" place --name AC-4 --library "$home/NEWip" --ref-id Z99999
echo "library commands done"
