#!/usr/bin/env bash
# The host's command line: help at every level exits 0 and prints the usage,
# usage errors exit 2 and say what is wrong, a failed command exits 1, and
# --home may follow the command.
set -uo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
empty=$(mktemp -d)
trap 'rm -rf "$home" "$empty"' EXIT
failures=0

# expect <status> <text on stdout and stderr> <arguments...>
expect() {
  local status=$1 text=$2 output actual
  shift 2
  output=$("$plhost" "$@" 2>&1)
  actual=$?
  if [[ $actual -ne $status ]] || ! grep -qF -- "$text" <<<"$output"; then
    printf 'plhost %s: exit %d (expected %d), output (expected "%s"):\n%s\n' "$*" "$actual" "$status" "$text" \
      "$output" >&2
    failures=$((failures + 1))
  fi
}

expect 0 'Usage: plhost' --help
expect 0 'archive' --help
expect 0 'Usage: plhost archive pack' archive pack --help
expect 0 '--scenario' archive pack --help
expect 0 'Usage: plhost upgrade project' upgrade project --help
expect 0 'item-set' config --help
expect 2 'Usage: plhost' 
expect 2 'Usage: plhost project' project
expect 2 'Usage: plhost upgrade' upgrade
expect 2 '--class' config item-set --project P --scenario S
expect 2 'frobnicate' frobnicate
expect 2 '--scenario' scenario checkout --project P
expect 2 '--project' project list-objects
expect 2 'DIRECTORY' archive unpack
expect 2 '--tree' scenario release --project P --scenario S --tree
expect 1 'no scenario ready to open' --home "$home" archive unpack "$empty"
expect 0 'installation laid out' install --home "$home"
expect 1 'error' install --home "$home"
expect 0 'archived projects' project list --home "$home"
expect 0 'is not locked' scenario lock-status --project=P1 --scenario=BaseCase --home "$home"

# From a directory removed meanwhile, a relative path has no place, as an
# option, a positional, or a path where a bare name would do: it is refused
# before the command runs, nothing is written; an absolute path still works.
gone=$(mktemp -d)
cd "$gone" && rmdir "$gone"
for arguments in "deck export-specs --project P1 --scenario BaseCase --deck lost-specs.txt" \
  "import specs --project P1 --scenario BaseCase --deck lost-specs.txt" "archive unpack lost" \
  "library list sub/lost"; do
  read -ra words <<<"$arguments"
  expect 2 'the current directory is gone' --home "$home" "${words[@]}"
done
expect 2 'the current directory is gone' --home lost-home project list
expect 0 'archived projects' --home "$home" project list
cd /
if [[ -n $(find "$home" -name 'lost*') ]]; then
  echo "a relative path from a removed directory was written:" $(find "$home" -name 'lost*') >&2
  failures=$((failures + 1))
fi

if ((failures > 0)); then
  echo "$failures command line check(s) failed" >&2
  exit 1
fi
echo "command line checks done"
