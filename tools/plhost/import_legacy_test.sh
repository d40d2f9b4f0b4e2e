#!/usr/bin/env bash
# Legacy imports into a checked-out scenario of a fresh installation: a ZP
# deck with its pipe specification file, and the scenario's own older
# standard basis through the installed converter.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
data=$2
# stamp <object file> <object>: its "Explosion Build Number".
stamp() {
  python3 - "$@" <<'PY'
import sqlite3, sys
path, obj = sys.argv[1:3]
db = sqlite3.connect(path)
row = db.execute("SELECT s.value FROM slots s JOIN objects o ON o.id = s.object_id "
                 "WHERE o.name = ? AND s.name = 'Explosion Build Number'", (obj,)).fetchone()
print(row[0] if row else "none")
PY
}
# status <command...>: the exit status of a command expected to fail.
status() { set +e; "$@" >/dev/null 2>&1; echo $?; set -e; }

run install >/dev/null
run scenario checkout --project P1 --scenario BaseCase >/dev/null
scenario="$home/cache/projects/P1/BaseCase"
before=$(stamp "$scenario/proj.aee" "Project File Information")

# A ZP deck: its code-of-accounts and pipe specification cards go into the
# scenario's files, and the project's build stamp is left one below the
# program's build (4299), so that the next explosion runs.
source="$home/legacy"
mkdir -p "$source"
cp "$data/job.zp" "$data/job.spc" "$source/"
expect "imported" "$(run import legacy --project P1 --scenario BaseCase --type 2 --source "$source/job.zp")"
grep -q "^A1       01      PROCESS" "$scenario/COA.DAT"
grep -q "CS150A01" "$scenario/PIPESPEC.DAT"
after=$(stamp "$scenario/proj.aee" "Project File Information")
[ "$after" -eq 4298 ] || { echo "stamp $before became $after" >&2; exit 1; }
for work in specs __specs.tmp; do [ ! -e "$scenario/$work" ] || { echo "left $work" >&2; exit 1; }; done

# A PL2000-generation directory: its "specs" deck is upgraded and imported,
# its flat files come along, its other files do not.
pl2000="$home/pl2000"
mkdir -p "$pl2000"
cp "$data/STD.deck" "$pl2000/specs"
echo "lock" >"$pl2000/PROJECT.LCK"
echo "extra" >"$pl2000/EXTRA.DAT"
rm -f "$scenario/COA.DAT"
expect "imported" "$(run import legacy --project P1 --scenario BaseCase --type 1 --source "$pl2000")"
grep -q "^A1       01      PROCESS" "$scenario/COA.DAT"
[ "$(cat "$scenario/EXTRA.DAT")" = extra ] || fail "the flat file EXTRA.DAT did not come along"
[ ! -e "$scenario/PROJECT.LCK" ] || fail "the source's lock came along"

# The scenario's older standard basis: converted by the installed Trisolm,
# upgraded, and written back re-encoded.
cp "$data/STD.STD" "$scenario/STD.STD"
expect "imported" "$(run import legacy --project P1 --scenario BaseCase --type 4)"
if cmp -s "$data/STD.STD" "$scenario/STD.STD"; then echo "STD.STD was not rewritten" >&2; exit 1; fi
for work in std.tmp __std.tmp; do [ ! -e "$scenario/$work" ] || { echo "left $work" >&2; exit 1; }; done

# A standard basis the converter cannot decode imports nothing; types
# outside 1 to 5 and a deck type without its source are refused.
cp "$data/STD.deck" "$scenario/STD.STD"
[ "$(status run import legacy --project P1 --scenario BaseCase --type 5)" = 1 ]
cmp -s "$data/STD.deck" "$scenario/STD.STD"
[ "$(status run import legacy --project P1 --scenario BaseCase --type 6)" = 2 ]
[ "$(status run import legacy --project P1 --scenario BaseCase --type 1)" = 1 ]
# The installed converter itself: the plain deck, or exit 2 and nothing
# written for another pass phrase or argument count.
trisolm="$home/program/Trisolm.exe"
phrase='7Grant?via#84swiTchover'
[ "$(status "$trisolm" wrong "$data/STD.STD" "$home/out.deck")" = 2 ]
[ "$(status "$trisolm" "$phrase" "$data/STD.STD")" = 2 ]
[ ! -e "$home/out.deck" ]
"$trisolm" "$phrase" "$data/STD.STD" "$home/out.deck"
cmp "$home/out.deck" "$data/STD.deck"
echo "import legacy: ok"
