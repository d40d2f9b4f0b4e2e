#!/usr/bin/env bash
# scenario renumber in a fresh home: a demo project whose numbers have gaps
# (written into its project file with python3's sqlite3, as an edit or an
# import would leave them) gets consecutive numbers, the components' in
# their order, as list-objects shows; a scenario not in the cache, or no
# choice of what to renumber, is refused.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
run project create-demo --project Numbered --components 3 >/dev/null 2>&1
python3 - "$home/cache/projects/Numbered/BaseCase/proj.aee" <<'PY'
import sqlite3, sys
numbers = {
    "__AREA__Area 1 ": {"ArReportGroupNumber": "4", "ArAreaReferenceNumber": "3", "__pl__REFERENCE_NUMBER": "6"},
    "DCP CENTRIF   P-1": {"__pl__ORDER_NUMBER": "30", "__pl__REFERENCE_NUMBER": "7"},
    "DCP CENTRIF   P-2": {"__pl__ORDER_NUMBER": "10", "__pl__REFERENCE_NUMBER": "8"},
    "DCP CENTRIF   P-3": {"__pl__ORDER_NUMBER": "20", "__pl__REFERENCE_NUMBER": "9"},
}
db = sqlite3.connect(sys.argv[1])
for name, slots in numbers.items():
    for slot, value in slots.items():
        changed = db.execute("UPDATE slots SET value = ? WHERE name = ? AND object_id = "
                             "(SELECT id FROM objects WHERE name = ?)", (value, slot, name)).rowcount
        assert changed == 1, (name, slot)
db.commit()
PY
expect 'report group 4, area reference 3, reference 6)' "$(run project list-objects --project Numbered)"

refused 'a renumbering of nothing' run scenario renumber --project Numbered --scenario BaseCase
refused 'a renumbering of a scenario not in the cache' run scenario renumber --project Elsewhere --scenario BaseCase --areas

expect 'renumbered the components of Numbered/BaseCase' \
  "$(run scenario renumber --project Numbered --scenario BaseCase --components 2>/dev/null)"
after=$(run project list-objects --project Numbered)
expect 'report group 4, area reference 3, reference 6)' "$after"
expect 'P-2" (class 1705, model "DCP CENTRIF   ", reference 1, order 10,' "$after"
expect 'P-3" (class 1705, model "DCP CENTRIF   ", reference 2, order 20,' "$after"
expect 'P-1" (class 1705, model "DCP CENTRIF   ", reference 3, order 30,' "$after"

expect 'renumbered the areas and components of Numbered/BaseCase' \
  "$(run scenario renumber --project Numbered --scenario BaseCase --areas --components 2>/dev/null)"
expect 'report group 1, area reference 1, reference 1)' "$(run project list-objects --project Numbered)"
echo "scenario renumbered"
