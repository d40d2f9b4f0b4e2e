#!/usr/bin/env bash
# Every command that writes a file the caller names, over every kind of
# target: the user's files (a scenario's object file, the lock and session
# files, an archive, a library, any file of another scenario's folder in the
# cache or the archive, also new there for what writes files beside its
# output or is kept outside any project) and the installation's own files
# (its settings, reference data, templates and template projects) are
# refused, naming the target and why, and left as they were, with the
# scenario the writer reads; a hard link to a scenario's file is replaced,
# never written through; a new file is written.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
run project create-demo --project Demo --components 2 >/dev/null 2>&1
run scenario checkout --project P1 --scenario BaseCase >/dev/null 2>&1
cache=$home/cache/projects
template=$home/template_projects/US_IP/BaseCase
demo=$cache/Demo/BaseCase
archived=$home/archive/P1/BaseCase
out=$home/out
mkdir -p "$out"
# Another scenario's flat files and a library kept in its folder, which
# P1's export and the library commands could reach.
cp "$cache/P1/BaseCase/PIPESPEC.DAT" "$cache/P1/BaseCase/COA.DAT" "$demo/"
cp "$home/library/ucl/ip/SAMPLEUCL.aee" "$demo/USERLIB.aee"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1], "w").writestr("proj.aee", "x")' "$out/BaseCase.pzp"
printf '%s\n' "PROJECT DEMO" "AREA 1" "DCP CENTRIF P-1" >"$home/deck.txt"
mkdir -p "$home/saved"
copy_tree -a "$demo" "$home/saved/demo"
copy_tree -a "$archived" "$home/saved/archived"
copy_tree -a "$cache/SESSION.LCK" "$out/BaseCase.pzp" "$home/library/ucl/ip/SAMPLEUCL.aee" "$home/saved/"

# The kinds of target, in the order of the outcome columns below.
kinds=(proj project-lck session-lck archive library cache-file archive-file cache-library
  cache-basis cache-new archive-new linked-flat linked-object new
  settings install-coa install-units template-basis template-new)
declare -A targets=(
  [proj]=$demo/proj.aee
  [project-lck]=$archived/PROJECT.LCK
  [session-lck]=$cache/SESSION.LCK
  [archive]=$out/BaseCase.pzp
  [library]=$home/library/ucl/ip/SAMPLEUCL.aee
  [cache-file]=$demo/PIPESPEC.DAT
  [archive-file]=$archived/PIPESPEC.DAT
  [cache-library]=$demo/USERLIB.aee
  [cache-basis]=$demo/STD.aee
  [cache-new]=$demo/output.txt
  [archive-new]=$archived/output.txt
  [linked-flat]=$out/linked.txt
  [linked-object]=$out/linked.aee
  [new]=$out/new.txt
  [settings]=$home/settings.txt
  [install-coa]=$home/reference/coa/ALT.COA
  [install-units]=$home/templates/units.txt
  [template-basis]=$template/STD.aee
  [template-new]=$template/output.txt
)

# write_<writer> <target>: the command, its arguments in an array.
write_vds_demo() { run vds-demo "$1"; }
write_specs_deck() { run deck export-specs --project P1 --scenario BaseCase --deck "$1" --deck-only; }
write_specs_flat() { run deck export-specs --project P1 --scenario BaseCase --deck "$1"; }
write_item() { run deck export-item --project P1 --scenario BaseCase --item "Area 1" --file "$1"; }
write_convert() { run deck convert fix "$home/deck.txt" "$1"; }
write_import() { run library import --eml "$home/library/eml/ip/SAMPLE.txt" "$1"; }
write_escalate() { run library escalate "$1" 2030-01-01 110; }
write_basis() { run upgrade std "$1"; }

# Each writer's outcome over each kind: R refused, W written. A library is
# the object file of the name without ".aee" (a name of another extension
# gets one); escalating and upgrading need what they change to be there. The
# import writes an equipment-model library, which the unit-cost library is
# not.
writers=(
  "vds_demo       R R R R R R R R R W W W R W  R R R R R"
  "specs_deck     R R R R R R R R R W W W R W  R R R R R"
  "specs_flat     R R R R R R R R R R R W R W  R R R R R"
  "item           R R R R R R R R R W W W R W  R R R R R"
  "convert        R R R R R R R R R W W W R W  R R R R R"
  "import         R R R W R R R R R R R W R W  W R R R R"
  "escalate       R R R R W R R R R R R R R R  R R R R R"
  "basis          R R R R R R R R R R R R R R  R R R R R"
)

# The folders of the scenarios, the library and the other name of each link,
# as the next process reads them.
snapshot() {
  find "$demo" "$archived" "$cache/SESSION.LCK" "$out/BaseCase.pzp" "$home/settings.txt" "$home/reference" \
    "$home/templates" "$home/template_projects" -type f ! -name '*-journal' ! -name '*-wal' \
    ! -name '*-shm' -printf '%p %s %T@\n' | sort
  md5sum <"$home/library/ucl/ip/SAMPLEUCL.aee"
}

# reset: every target as it was at first, so that each row stands alone.
reset() {
  rm -rf "$demo" "$archived" "$out"/linked.* "$out"/new.* "$out/BaseCase.pzp.aee"
  copy_tree -a "$home/saved/demo" "$demo"
  copy_tree -a "$home/saved/archived" "$archived"
  copy_tree -a "$home/saved/SESSION.LCK" "$cache/"
  copy_tree -a "$home/saved/BaseCase.pzp" "$out/"
  copy_tree -a "$home/saved/SAMPLEUCL.aee" "$home/library/ucl/ip/"
  ln "$demo/COA.DAT" "$out/linked.txt"
  ln "$demo/proj.aee" "$out/linked.aee"
}

for entry in "${writers[@]}"; do
  read -r -a outcomes <<<"$entry"
  writer=${outcomes[0]}
  outcomes=("${outcomes[@]:1}")
  for i in "${!kinds[@]}"; do
    kind=${kinds[i]}
    target=${targets[$kind]}
    reset
    before=$(snapshot)
    p1_before=$(find "$cache/P1/BaseCase" -type f -printf '%p %s %T@\n' | sort)
    status=0
    output=$("write_$writer" "$target" 2>&1) || status=$?
    # What a written row may change: the library or the new file in a
    # scenario's folder it was given.
    if [[ ${outcomes[i]} == W ]]; then
      copy_tree -a "$home/saved/SAMPLEUCL.aee" "$home/library/ucl/ip/"
      rm -f "$demo/output.txt" "$archived/output.txt" "$home/settings.txt.aee"
    fi
    case ${outcomes[i]} in
      R)
        [[ $status -eq 1 ]] || fail "$writer over $kind ($target): exit $status, not refused" "$output"
        expect "$(basename "${target%.aee}")" "$output"
        # The writers that export a scenario say why, and change nothing of it.
        if [[ $writer == item || $writer == specs_* ]]; then
          expect "is not written: it is" "$output"
          [[ $(find "$cache/P1/BaseCase" -type f -printf '%p %s %T@\n' | sort) == "$p1_before" ]] ||
            fail "$writer over $kind ($target) changed the scenario it exports"
        fi
        ;;
      W) [[ $status -eq 0 ]] || fail "$writer over $kind ($target): exit $status, not written" "$output" ;;
    esac
    [[ $(snapshot) == "$before" ]] ||
      fail "$writer over $kind ($target) changed the user's files" "$(diff <(echo "$before") <(snapshot))"
  done
done
# vds-demo replaces its target whole: with every write past the first block
# failing (as on a full disk), the user's file stays as it was.
reset
echo "the user's notes" >"$out/notes.txt"
status=0
output=$(
  ulimit -f 1
  trap '' XFSZ
  run vds-demo "$out/notes.txt" 2>&1
) || status=$?
[[ $status -eq 1 ]] || fail "vds-demo with writes failing: exit $status" "$output"
[[ $(cat "$out/notes.txt") == "the user's notes" ]] || fail "vds-demo with writes failing lost the user's file"
[[ -z $(find "$out" -name '.vds-demo*') ]] || fail "vds-demo left its work beside the target" "$(ls -A "$out")"
echo "output targets done"
