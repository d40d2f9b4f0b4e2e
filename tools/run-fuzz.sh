#!/usr/bin/env bash
# Runs each libFuzzer target for 10 seconds (or -max_total_time=N): every
# target the build lists in build-fuzz/fuzz_targets.txt (a clang build under
# AddressSanitizer and UndefinedBehaviorSanitizer, made here), each with its
# longest input and, for a target whose input is structured text, its seeds
# copied into a scratch corpus. CI runs the same targets over their seeds and
# inputs made from them as tests of the sanitizer build (build-asan/, the
# tests labelled "fuzz"); this searches further.
set -euo pipefail
cd "$(dirname "$0")/.."
time_limit=${1:--max_total_time=10}
tools/setup/install-deps.sh
cmake --preset fuzz >/dev/null
build=$PWD/build-fuzz
mapfile -t targets <"$build/fuzz_targets.txt"
((${#targets[@]} > 0)) || { echo "no fuzz target in $build/fuzz_targets.txt" >&2; exit 1; }
names=()
for entry in "${targets[@]}"; do
  read -r path _ <<<"$entry"
  names+=("${path##*/}")
done
cmake --build --preset fuzz --target "${names[@]}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# One target per core at a time, each writing to its own log, shown once it ends.
fuzz() {  # fuzz <entry>
  local path max_len seeds corpus=()
  read -r path max_len seeds <<<"$1"
  if [[ -n "$seeds" ]]; then
    corpus=("$work/corpus-${path##*/}")
    cp -r -P -- "${seeds:?}" "${corpus[0]:?}"
  fi
  "$build/$path" "$time_limit" -max_len="$max_len" "${corpus[@]}" >"$work/${path##*/}.log" 2>&1
}
show() {  # show <entry> <status>
  local path
  read -r path _ <<<"$1"
  cat "$work/${path##*/}.log"
  if [[ $2 -ne 0 ]]; then
    echo "${path##*/} failed (exit $2)" >&2
    failed=1
  fi
}
slots=$(nproc)
failed=0
declare -A running=()
for entry in "${targets[@]}"; do
  while ((${#running[@]} >= slots)); do
    status=0
    wait -n -p done "${!running[@]}" || status=$?
    show "${running[$done]}" "$status"
    unset "running[$done]"
  done
  fuzz "$entry" &
  running[$!]=$entry
done
while ((${#running[@]} > 0)); do
  status=0
  wait -n -p done "${!running[@]}" || status=$?
  show "${running[$done]}" "$status"
  unset "running[$done]"
done
exit "$failed"
