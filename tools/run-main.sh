#!/usr/bin/env bash
# Installs what is missing, builds the module and runs the command-line
# host's main road on the default installation laid out in a fresh temporary
# home: initialise, log in, create a project scenario, add an area and a
# component, save, close, terminate, and open it again from the archive.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target plhost
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
build/tools/plhost/plhost --home "$home" install
build/tools/plhost/plhost --home "$home" main-road "$@"
