#!/usr/bin/env bash
# The comparisons before a standard-basis change or a merge, and the import
# of exchanger-design results, on a fresh installation. No simulator import
# makes heat exchangers yet, so the test writes a "HEATX" and an "AIRCOOLER"
# block into the scenario's simulation case itself (python3's sqlite3 on the
# object file), with a result file of the design program beside the scenario.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
# put_text <object file> <object> <slot> <text>: writes a text slot.
put_text() {
  python3 - "$@" <<'PY'
import sqlite3, sys
path, obj, slot, text = sys.argv[1:5]
db = sqlite3.connect(path)
db.execute("INSERT INTO objects(name) VALUES(?) ON CONFLICT(name) DO NOTHING", (obj,))
oid = db.execute("SELECT id FROM objects WHERE name = ?", (obj,)).fetchone()[0]
db.execute("INSERT INTO slots(object_id, name, kind, value) VALUES(?, ?, 1, ?) "
           "ON CONFLICT(object_id, name) DO UPDATE SET kind = 1, value = excluded.value", (oid, slot, text))
db.commit()
PY
}
# put_facet <object file> <object> <slot> <facet> <text>: writes a text facet
# (the value of an item-set entry, whose slot is its entry slot).
put_facet() {
  python3 - "$@" <<'PY'
import sqlite3, sys
path, obj, slot, facet, text = sys.argv[1:6]
db = sqlite3.connect(path)
oid = db.execute("SELECT id FROM objects WHERE name = ?", (obj,)).fetchone()[0]
db.execute("INSERT INTO facets(object_id, slot, name, type, kind, value) VALUES(?, ?, ?, 1, 1, ?) "
           "ON CONFLICT(object_id, slot, name) DO UPDATE SET value = excluded.value", (oid, slot, facet, text))
db.commit()
PY
}

run install >/dev/null
scenario="$home/cache/projects/P1/BaseCase"
library="$home/reference/standard_basis/ip"

# compare-basis: the scenario's own standard basis as a library file agrees
# with it; a contract scope set numbered since makes its kind differ.
run project create-archived --project Road --scenario Case1 >/dev/null 2>&1
run scenario checkout --project Road --scenario Case1 >/dev/null 2>&1
road_std="$home/cache/projects/Road/Case1/STD.aee"
run config item-set --project Road --scenario Case1 --class 2306 --add "Proc 1" >/dev/null
put_facet "$road_std" "Contract Scope Procurement Info" "__\$\$__CFG_ENTRY_1" "CsContractorSetNumber" "3"
cp "$road_std" "$library/SAME.aee"
same=$(run config compare-basis --project Road --scenario Case1 --basis SAME)
expect 'contract scope sets 0' "$same"
expect 'engineering workforces 0' "$same"
run config item-set --project Road --scenario Case1 --class 2304 --add "Erect 1" >/dev/null
put_facet "$road_std" "Contract Scope Erection Info" "__\$\$__CFG_ENTRY_1" "CsContractorSetNumber" "4"
changed=$(run config compare-basis --project Road --scenario Case1 --basis same)
expect 'contractors 0' "$changed"
expect 'contract scope sets 1' "$changed"
refused "a standard-basis file outside the library" run config compare-basis --project Road --scenario Case1 \
  --basis ../ip/SAME

# compare-units: a copy of the scenario is compatible; while merging, a
# different currency is not, and a box says so.
mkdir -p "$home/other/Copy"
copy_tree -r "$scenario" "$home/other/Copy/Base"
expect 'compatible 1' "$(run config compare-units "$scenario" "$home/other/Copy/Base" --merge 2>&1)"
put_text "$home/other/Copy/Base/STD.aee" "Standard Basis Input File" "Currency Symbol" "EUR"
expect 'compatible 1' "$(run config compare-units "$scenario" "$home/other/Copy/Base" 2>&1)"
merged=$(run config compare-units "$scenario" "$home/other/Copy/Base" --merge 2>&1)
expect 'compatible 0' "$merged"
expect 'Currencies of current project and merging project are different.' "$merged"

# import hx: the blocks' slots hold the converted values. It writes only a
# scenario checked out.
run scenario checkout --project P1 --scenario BaseCase >/dev/null 2>&1
result="$home/cache/projects/P1/hx_result.xml"
cat >"$result" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<HTEdata>
  <application name="HXDS 3.1">
    <scalars type="results">
      <field name="TEMAType"><value>BEU</value></field>
      <field name="ShellID"><value>610</value><uom>mm</uom></field>
      <field name="tube length"><value>4.5</value><uom>m</uom></field>
      <field name="TubePasses"><value>2</value><uom>None</uom></field>
      <field name="FrontHead"><value>2</value></field>
      <field name="ShlCylMtl"><value>1</value></field>
      <field name="TubeMtl"><value>3</value></field>
    </scalars>
  </application>
</HTEdata>
XML
for block in E-101 AC-1; do
  put_text "$scenario/proc.aee" "$block" "__CLASS_ID__" "405"
  put_text "$scenario/proc.aee" "$block" "QXRProgram" "HXDS"
  put_text "$scenario/proc.aee" "$block" "QXRFileName" "$result"
done
put_text "$scenario/proc.aee" E-101 "ITEM MODEL" "HEATX"
put_text "$scenario/proc.aee" AC-1 "ITEM MODEL" "AIRCOOLER"
imported=$(run import hx --project P1 --scenario BaseCase)
for block in E-101 AC-1; do
  expect "$block: Shell Diameter = 0.61 | M" "$imported"
  expect "$block: Tube Length = 9 | M" "$imported"
  expect "$block: Number of Tube Passes = 2" "$imported"
  expect "$block: Front Head Type = B" "$imported"
  expect "$block: Shell Material = CS" "$imported"
  expect "$block: Tube Material = ADM" "$imported"
done
# Saved: a second run reads the same values back before importing again.
expect "E-101: Tube Length = 9 | M" "$(run import hx --project P1 --scenario BaseCase)"
if ls "$home/cache/projects/P1" | grep -v -e '^BaseCase$' -e '^hx_result.xml$' | grep -q .; then
  echo "the import left a file beside the result file" >&2
  exit 1
fi
echo "compare and import hx done"
