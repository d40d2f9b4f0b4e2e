#!/usr/bin/env bash
# Installs what is missing, builds everything with GCC in build-gcc/ and runs
# all tests. With --sanitize everything is built in build-asan/ (clang) and
# the tests labelled "sanitized" (every test binary and the host's end-to-end
# scripts) run again under ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=gcc
selection=()
if [[ "${1:-}" == "--sanitize" ]]; then
  preset=asan
  selection=(-L sanitized)
fi
tools/setup/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
# Twice as many tests as cores: the host's scripts spend much of their time
# waiting on their hosts' writes to reach the disk.
ctest --preset "$preset" -j "$(($(nproc) * 2))" "${selection[@]}"
