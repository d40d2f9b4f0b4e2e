#!/usr/bin/env bash
# The session commands end to end in a fresh temporary home: a scenario made
# by the main road is checked out, changed, archived compressed and released,
# and its archive files, taken to an empty directory as onto another
# machine, unpack into a scenario that is ready to open.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
fresh=$(mktemp -d)
trap 'rm -rf "$home" "$fresh"' EXIT

run install >/dev/null
run project create-archived --project Road --scenario Case1 >/dev/null 2>&1
# This user archives compressed.
sed -i 's/"ArchiveInCompressionMode"=number:0/"ArchiveInCompressionMode"=number:1/' "$home/settings.txt"

expect 'Road' "$(run project list)"
run scenario checkout --project Road --scenario Case1 >/dev/null 2>&1
expect 'is locked by' "$(run scenario lock-status --project Road --scenario Case1)"
expect 'Case1 (checked out by you)' "$(run project list --project Road)"
refused "a second checkout of a locked scenario" run scenario checkout --project Road --scenario Case1

printf 'changed\n' >"$home/cache/projects/Road/Case1/notes.dat"
archived=$(run scenario archive --project Road --scenario Case1 2>/dev/null)
expect 'compressed' "$archived"
expect 'released Road/Case1' "$archived"
expect 'is not locked' "$(run scenario lock-status --project Road --scenario Case1)"
for file in Case1.pzp Case1.szp; do
  [[ -f "$home/archive/Road/Case1/$file" ]] || { echo "no $file in the archive" >&2; exit 1; }
done
refused "an archive of a scenario not checked out" run scenario archive --project Road --scenario Case1

cp "$home/archive/Road/Case1/Case1.pzp" "$home/archive/Road/Case1/Case1.szp" "$fresh/"
progress=$(run archive unpack "$fresh" --scenario Case1 2>&1 >/dev/null)
expect 'Unpacking' "$progress"
[[ "$(cat "$fresh/notes.dat")" == changed ]] || { echo "the change did not travel" >&2; exit 1; }
[[ -f "$fresh/_\$project.aee" && -f "$fresh/proj.aee" ]] || { echo "the unpacked scenario is not whole" >&2; exit 1; }

# Of two archive files of other names, the one named is unpacked, under the
# scenario's name; without a name, none is.
several=$fresh/several
mkdir -p "$several"
cp "$home/archive/Road/Case1/Case1.pzp" "$several/Old.pzp"
cp "$home/archive/Road/Case1/Case1.pzp" "$several/Other.pzp"
refused "an unpack without a choice of two archives" run archive unpack "$several" --scenario Case1
run --archive-choice Other.pzp archive unpack "$several" --scenario Case1 >/dev/null 2>&1
[[ -f "$several/_\$project.aee" && -f "$several/Case1.pzp" && -f "$several/Old.pzp" ]] ||
  { echo "the archive chosen was not unpacked under the scenario's name" >&2; exit 1; }
echo "session commands done"
