#!/usr/bin/env bash
# Names that hold no regular file: a pipe, a directory, links to the zero and
# null devices, and (for root) a device node of its own. A file the scenario
# holds ("COA.DAT", "PIPESPEC.DAT") and a deck or text named by the caller,
# read or written, are refused at once with a failure that says why, and the
# node stays as it was; a regular file at the same names works.
set -euo pipefail
source "$(dirname "$0")/host_test_lib.sh" "$1"

run install >/dev/null
run project create-demo --project Demo --components 2 >/dev/null 2>&1
run scenario checkout --project P1 --scenario BaseCase >/dev/null 2>&1
scenario=$home/cache/projects/Demo/BaseCase
coa=(config coa --project Demo --scenario BaseCase)
export_specs=(deck export-specs --project Demo --scenario BaseCase --deck-only --deck)
import_specs=(import specs --project Demo --scenario BaseCase --deck)
pipespec=$home/cache/projects/P1/BaseCase/PIPESPEC.DAT
flat_file=(config flat-file --project P1 --scenario BaseCase --file PIPESPEC.DAT)
deck_info=(deck info)
deck_convert=(deck convert zp)
library_import=(library import --eml)
declare -A after_node=([import_specs]="" [deck_info]="" [deck_convert]="$home/converted" [library_import]="$home/LIB")

make_node() {  # make_node <kind> <path>
  case $1 in
    fifo) mkfifo "$2" ;;
    directory) mkdir "$2" ;;
    zero-link) ln -s /dev/zero "$2" ;;
    null-link) ln -s /dev/null "$2" ;;
    device) mknod "$2" c 1 3 ;;
  esac
}
node_kinds=(fifo directory zero-link null-link)
[[ $(id -u) -eq 0 ]] && node_kinds+=(device)

stamp() { stat -c '%F %i' "$1"; }
refused_at_once() {  # refused_at_once <what> <plhost arguments...>: refused (exit 1) within 20 s
  local what=$1 status=0
  shift
  timeout 20 "$plhost" --home "$home" "$@" >"$home/out" 2>&1 || status=$?
  [[ $status -ne 124 ]] || fail "$what hung"
  [[ $status -ne 0 ]] || fail "$what was accepted"
  [[ $status -eq 1 ]] || fail "$what ended with $status, not refused" "$(tail -3 "$home/out")"
}
said_why() {  # said_why <what> <node>: the last refusal says that the node is no regular file
  grep -q "error: .*'$2' is not a regular file" "$home/out" || fail "$1 gave no reason:" "$(tail -3 "$home/out")"
}

for kind in "${node_kinds[@]}"; do
  make_node "$kind" "$scenario/COA.DAT"
  before=$(stamp "$scenario/COA.DAT")
  refused_at_once "a COA.DAT that is a $kind" "${coa[@]}"
  said_why "a COA.DAT that is a $kind" "$scenario/COA.DAT"
  [[ $(stamp "$scenario/COA.DAT") == "$before" ]] || fail "COA.DAT, a $kind, was changed"
  rm -rf "$scenario/COA.DAT"

  mv "$pipespec" "$home/pipespec-saved"
  make_node "$kind" "$pipespec"
  before=$(stamp "$pipespec")
  for commit in "" --commit; do
    refused_at_once "a PIPESPEC.DAT that is a $kind" "${flat_file[@]}" $commit
    said_why "a PIPESPEC.DAT that is a $kind" "$pipespec"
  done
  [[ $(stamp "$pipespec") == "$before" ]] || fail "PIPESPEC.DAT, a $kind, was changed"
  rm -rf "$pipespec"
  mv "$home/pipespec-saved" "$pipespec"

  node=$home/deck-$kind
  make_node "$kind" "$node"
  before=$(stamp "$node")
  refused_at_once "a deck written to a $kind" "${export_specs[@]}" "$node"
  for reader in import_specs deck_info deck_convert library_import; do
    declare -n command=$reader
    refused_at_once "$reader of a $kind" "${command[@]}" "$node" ${after_node[$reader]:+"${after_node[$reader]}"}
    said_why "$reader of a $kind" "$node"
    unset -n command
  done
  [[ $(stamp "$node") == "$before" ]] || fail "the $kind was replaced: $(stamp "$node")"
done

run "${export_specs[@]}" "$home/deck.txt" >/dev/null
run "${import_specs[@]}" "$home/deck.txt" >/dev/null
run "${coa[@]}" >/dev/null
run "${flat_file[@]}" --commit >/dev/null
run "${deck_info[@]}" "$home/deck.txt" >/dev/null
echo "special files done"
