#!/usr/bin/env bash
# Installs what is missing, builds the module and runs the command-line
# host's main road, the whole job, on the default installation laid out in a
# fresh temporary home: log in; create projects from a template and check
# them out; load the simulator A and B data shares F-A and F-B and map their
# blocks to components; commit and read cards; import a component and merge
# another project; run the cost engine, the P&ID scan and the scheduler; read
# the errors and costs back; export the spreadsheets and the specs
# deck; archive compressed and as a tree; upgrade and evaluate a project an
# older build made; release every lock and terminate. It prints each step
# with its time, then a table, and exits 0 only when every step succeeded.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target plhost
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
build/tools/plhost/plhost --home "$home" install
build/tools/plhost/plhost --home "$home" main-road "$@"
