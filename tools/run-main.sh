#!/usr/bin/env bash
# Installs what is missing, builds the module and runs the command-line host's
# demonstration on a default installation made in a temporary directory.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target plhost
exec build/tools/plhost/plhost demo "$@"
