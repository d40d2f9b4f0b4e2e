#!/usr/bin/env bash
# Installs what is missing, builds everything with GCC in build-gcc/ and runs
# all tests. With --sanitize the same is done in build-asan/ (clang) under
# ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=gcc
if [[ "${1:-}" == "--sanitize" ]]; then
  preset=asan
fi
tools/setup/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
