#!/usr/bin/env bash
# The command block of the README's section on the host, run as a reader
# would: in order, in one shell, from a stand-in for the clone's top folder
# (its build/ is this build), with a fresh home as ~. Every command must
# succeed; the first that fails is named with its output.
#   readme_commands_test.sh <plhost> <source root> <build folder>
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"
source_root=$2
build=$3

block=$(python3 - "$source_root/README.md" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
section = text.split("\n## The command-line host\n", 1)[1].split("\n## ", 1)[0]
found = re.search(r"^```sh\n(.*?)^```$", section, re.S | re.M)
if not found:
    sys.exit("no command block in the host's section")
print(found.group(1), end="")
PY
)

# The clone as the block expects it: the sources it copies from, and build/.
clone=$home/clone
mkdir -p "$clone"
# A build/ of the sources' own (the users' build) stays out of it.
for entry in "$source_root"/*; do
  [[ ${entry##*/} == build ]] || ln -s "$entry" "$clone/${entry##*/}"
done
ln -s "$build" "$clone/build"
mkdir "$home/user"

# One command per entry: a line ending in a backslash goes on in the next.
commands=()
command=
while IFS= read -r line; do
  command+=$line
  if [[ $command == *\\ ]]; then
    command=${command%\\}
    continue
  fi
  [[ $command =~ ^[[:space:]]*(#|$) ]] || commands+=("$command")
  command=
done <<<"$block"
[[ ${#commands[@]} -ge 30 ]] || fail "the block has only ${#commands[@]} commands"

# Each command is run in this shell, so a cd or a variable holds for the next.
cd "$clone"
export HOME=$home/user
for command in "${commands[@]}"; do
  status=0
  eval "$command" >"$home/out" 2>&1 </dev/null || status=$?
  [[ $status -eq 0 ]] || fail "the README's command failed (exit $status): $command" "$(cat "$home/out")"
done
echo "README commands done (${#commands[@]})"
