#!/usr/bin/env bash
# The tests' copy of a tree (copy_tree of host_test_lib.sh) refuses every
# source no test means to copy before cp runs, and copies a link in a source
# as a link. cp is a stand-in that fails loudly while the refusals run, so a
# helper that lets one through fails fast, having copied nothing.
#   copy_tree_test.sh <plhost>
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

mkdir -p "$home/tree/sub" "$home/outside"
echo kept >"$home/outside/secret"
echo deck >"$home/tree/sub/specs"
ln -s "$home/outside" "$home/tree/out"
ln -s / "$home/top"
empty=

refusals=(
  "an empty source|$empty|$home/copy"
  "the root|/|$home/copy"
  "the root through a link|$home/top|$home/copy"
  "the root through ..|$home/../../../../../..|$home/copy"
  "/proc|/proc|$home/copy"
  "a tree in /sys|/sys/kernel|$home/copy"
  "/usr|/usr|$home/copy"
  "/etc|/etc|$home/copy"
  "/var|/var|$home/copy"
  "/bin, a link into /usr on many systems|/bin|$home/copy"
  "/lib, a link into /usr on many systems|/lib|$home/copy"
  "/sbin, a link into /usr on many systems|/sbin|$home/copy"
  "a source holding the target|$home|$home/copy"
  "a source holding the target deeper|$home/tree|$home/tree/sub/copy"
  "the target itself|$home/tree|$home/tree"
  "an empty target|$home/tree|$empty"
)
for row in "${refusals[@]}"; do
  IFS='|' read -r what source target <<<"$row"
  status=0
  out=$(
    cp() { echo "cp reached"; return 99; }
    copy_tree -a "$source" "$target" 2>&1
  ) || status=$?
  [[ $status -eq 1 && $out == *"copy_tree: "* ]] || fail "$what: not refused (exit $status)" "$out"
done
[[ ! -e $home/copy && ! -e $home/tree/sub/copy ]] || fail "a refused copy wrote its target"

# A link in the source stays a link; nothing of what it leads to is copied.
for option in -r -a; do
  copy_tree "$option" "$home/tree" "$home/copy$option"
  [[ -L $home/copy$option/out && $(readlink "$home/copy$option/out") == "$home/outside" ]] ||
    fail "cp $option: the link was not copied as a link"
  [[ $(cat "$home/copy$option/sub/specs") == deck ]] || fail "cp $option: the tree was not copied"
done
echo "copy_tree: ok"
