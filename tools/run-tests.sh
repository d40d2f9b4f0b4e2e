#!/usr/bin/env bash
# Installs what is missing, builds everything with GCC in build-gcc/ and runs
# all tests. With --sanitize the library, host, tools and tests (no
# benchmarks) are built in build-asan/ (clang) and the tests labelled
# "sanitized" run under ASan and UBSan: every test binary, the host's scripts
# over its main paths, and each fuzz target over its seeds and a fixed set of
# inputs made from them.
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
# The tests' temporary folders go to memory when the machine has a tmpfs at
# /dev/shm (unless TMPDIR names a place): they copy, sync and remove many
# small files, which on a disk costs as much system time as the tests spend
# themselves. Like /tmp, anyone may make folders in it: a test runs the
# module as another user.
if [[ -z ${TMPDIR:-} ]] && [[ $(stat -f -c %T /dev/shm 2>/dev/null) == tmpfs ]]; then
  TMPDIR=$(mktemp -d -p /dev/shm pl-tests.XXXXXX)
  chmod 1777 "$TMPDIR"
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT
fi
# Twice as many tests as cores: the host's scripts spend much of their time
# waiting on the processes they start (and, without the tmpfs, on their
# writes reaching the disk).
ctest --preset "$preset" -j "$(($(nproc) * 2))" "${selection[@]}"
