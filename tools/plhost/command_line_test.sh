#!/usr/bin/env bash
# The host's command line: help at every level exits 0 and prints the usage,
# usage errors exit 2 and say what is wrong (a number option's value that is
# no number it can take among them), a failed command exits 1, and --home
# may follow the command.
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

# Every number option and positional goes through one checked reader: no
# NaN, infinity, trailing text, hexadecimal or number out of range, no
# fraction where a whole number is asked, no sign the number cannot mean;
# the refusal names the option and the value. Each row: the kind (real,
# real0 not negative, real+ above 0, whole, whole+ from 1, hex flags), the option and
# the command before it.
numbers=(
  "real+|--timeout|cost run --project P --scenario S --deck /d"
  "real+|--conversion-factor|project list"
  "real+|--factor|import component --project P --scenario S --from A/B"
  "real|PCT|library escalate L 2026 5"
  "real0|--size|library place --area A --name N --library L --ref-id R"
  "whole+|--area|deck info"
  "whole+|--component|deck info --area 1"
  "whole+|--components|project create-demo --project P"
  "whole|--class|config bulk --project P --scenario S --component C"
  "whole|--class|config apply --project P --scenario S --file F"
  "whole|--class|config item-set --project P --scenario S"
  "whole|--class|config show --project P --scenario S"
  "whole|--class|config set --project P --scenario S X=1"
  "whole|--class|deck cards --project P --scenario S"
  "whole|--type|deck export-item --project P --scenario S --item I --file F"
  "whole|--type|cost evaluate --project P --scenario S"
  "whole|--type|cost scan --project P --scenario S"
  "whole+|--type|import legacy --project P --scenario S"
  "whole+|--set|config conset --project P --scenario S"
  "whole|--group G|import component --project P --scenario S --from A/B"
  "hex|--flags|import component --project P --scenario S --from A/B"
)
for row in "${numbers[@]}"; do
  IFS='|' read -r kind name command <<<"$row"
  read -ra words <<<"$command"
  bad=(nan inf -inf NaN 1e999 12x 0x10 '1 2')
  case $kind in
    hex) bad=(nan inf -inf 12x 0x10 '1 2' ' 1f' +1f -1 100000000) ;;
    whole*) bad+=(1.5 1e3 -1 99999999999999999999) ;;
    real+) bad+=(0 -2) ;;
    real0) bad+=(-2) ;;
  esac
  [[ $kind == whole+ ]] && bad+=(0)
  # The least value each kind takes is taken: past the command line, the
  # command may fail for its own reasons, but not for the number.
  case $kind in
    real0 | whole | hex) least=0 ;;
    whole+) least=1 ;;
    *) least= ;;
  esac
  if [[ -n $least ]]; then
    read -ra before <<<"$name"
    [[ $name == --* && $name != *' '* ]] && given=("$name=$least") || given=("${before[@]}" "$least")
    output=$("$plhost" --home "$home" "${words[@]}" "${given[@]}" 2>&1)
    if grep -qF -- "${name%% *}: \"$least\"" <<<"$output"; then
      printf 'plhost %s %s: the least value refused:\n%s\n' "$command" "${given[*]}" "$output" >&2
      failures=$((failures + 1))
    fi
  fi
  for value in "${bad[@]}"; do
    if [[ $name == --* && $name != *' '* ]]; then
      expect 2 "$name: \"$value\"" --home "$home" "${words[@]}" "$name=$value"
    elif [[ $value != -* ]]; then
      # A positional, or the last of an option's values ("--group TITLE NUMBER").
      read -ra before <<<"$name"
      [[ $name == --* ]] || before=()
      expect 2 "${name%% *}: \"$value\"" --home "$home" "${words[@]}" "${before[@]}" "$value"
    fi
  done
done

if ((failures > 0)); then
  echo "$failures command line check(s) failed" >&2
  exit 1
fi
echo "command line checks done"
