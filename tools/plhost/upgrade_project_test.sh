#!/usr/bin/env bash
# The upgrade commands in a fresh home: archived projects written as older
# builds left them (U0 unstamped, U1 stamped 1400 with old report, database
# and workbook files, U2 stamped 4300 by a newer build) are checked out,
# brought to this build and archived again; a library standard basis is
# upgraded outside any project.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
make_old_scenario=$2
present() { [[ -e $1 ]] || { echo "missing: $1" >&2; exit 1; }; }
absent() { [[ ! -e $1 ]] || { echo "still there: $1" >&2; exit 1; }; }

run install >/dev/null
for project in U0 U1 U2; do
  run project create-archived --project "$project" --scenario BaseCase >/dev/null 2>&1
done
old() { "$make_old_scenario" "$home/archive/$1/BaseCase" "${@:2}"; }
old U0 stamp-project none
old U0 no-project-counters
old U0 file-info-counters NextNewAreaOrderNumber=5 NextNewInternalComponentNumber=9
old U1 stamp-project 1400
old U1 no-project-counters
old U1 scenario-files STD.STD Reports.mdb old.log OVRWB.XLS AEM.xls
old U2 stamp-project 4300

output=$(run upgrade project --project U0 --scenario BaseCase 2>&1)
expect "stamp before: none" "$output"
expect "stamp after: 4299" "$output"
expect "NextNewAreaInternalNumber: 2" "$output"
expect "NextNewAreaOrderNumber: 2" "$output"
expect "NextNewReportGroupNumber: 2" "$output"  # the renumbered area has group 1
expect "released U0/BaseCase" "$output"

output=$(run upgrade project --project U1 --scenario BaseCase 2>&1)
expect "stamp before: 1400" "$output"
expect "stamp after: 4299" "$output"
scenario=$home/archive/U1/BaseCase
present "$scenario/OVRWB_1400.BAK"
present "$scenario/AEM.BAK"
present "$scenario/SPECS.xls"
absent "$scenario/OVRWB.XLS"
absent "$scenario/STD.STD"
absent "$scenario/Reports.mdb"
absent "$scenario/old.log"
cmp -s "$scenario/AEM.xls" "$home/reference/pls/AEM.XLS" || { echo "AEM.xls is not the reference workbook" >&2; exit 1; }

output=$(run upgrade project --project U2 --scenario BaseCase 2>&1)
expect "Project Warning" "$output"
expect "stamp before: 4300" "$output"
expect "stamp after: 4299" "$output"

# Once upgraded, a project is taken as it is.
output=$(run upgrade project --project U1 --scenario BaseCase 2>&1)
expect "stamp before: 4299" "$output"
present "$scenario/OVRWB_1400.BAK"

# An upgrade that cannot finish (no "UpdateInfo" in the installation) fails
# and leaves the archived scenario as it was.
run project create-archived --project U3 --scenario BaseCase >/dev/null 2>&1
old U3 stamp-project 1400
old U3 scenario-files STD.STD Reports.mdb old.log OVRWB.XLS
archived=$home/archive/U3/BaseCase
before=$(cd "$archived" && find . -type f -exec sha1sum {} + | sort)
update_info=$(find "$home" -iname 'UpdateInfo.aee' | head -n 1)
[[ -n $update_info ]] || fail "the installation has no UpdateInfo"
mv "$update_info" "$home/UpdateInfo.aside"
refused "a failed upgrade" run upgrade project --project U3 --scenario BaseCase
mv "$home/UpdateInfo.aside" "$update_info"
[[ $(cd "$archived" && find . -type f -exec sha1sum {} + | sort) == "$before" ]] ||
  fail "a failed upgrade changed the archive"
output=$(run scenario lock-status --project U3 --scenario BaseCase 2>&1)
expect "U3/BaseCase is not locked" "$output"

cp "$home/template_projects/US_IP/BaseCase/STD.aee" "$home/LIBSTD.aee"
output=$(run upgrade std "$home/LIBSTD")
expect "stamp before: 4298" "$output"
expect "stamp after: 4299" "$output"
refused "a missing standard basis" run upgrade std "$home/NOSUCH"
echo "upgrade commands done"
