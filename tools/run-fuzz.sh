#!/usr/bin/env bash
# Runs each libFuzzer target briefly: the card-piece layout, the scrambled
# text-file decoder, the text form of object files, the text deck reader,
# code-of-accounts entries and decks, cost index files, the library field and number routines, the
# exchanger-design result-file readers, the card-line readers, item decks, project-level decks grouped, the deck converters, the scans of legacy decks, the texts
# the cost-engine tasks read from other programs and sessions, flat files of
# every kind, and the equipment model and unit cost library imports and
# unit cost decks, data-share files, the simulator import of data shares
# damaged record by record, cost results files, object files,
# scenario archives, older projects' combined insulation files and drawing
# points.
# An entry is "binary-path max_len [seed-directory]": a target whose input
# is structured text starts from the seeds, copied into a scratch corpus.
# The targets are part of the sanitizer build (build-asan/, clang), which
# `tools/run-tests.sh --sanitize` makes; this builds whatever is missing of it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup/install-deps.sh
targets=(
  "platform/objstore/object_text_fuzz 4096"
  "project/flatfiles/scrtext_fuzz 4096"
  "project/flatfiles/text_deck_fuzz 4096"
  "project/decks/card_pieces_fuzz 20000"
  "project/decks/card_line_matching_fuzz 1024"
  "project/decks/item_deck_fuzz 4096"
  "project/decks/deck_convert_fuzz 8192"
  "project/decks/card_groups_fuzz 4096"
  "project/decks/legacy_deck_scans_fuzz 4096"
  "project/objecttree/card_completion_fuzz 4096"
  "project/accounts/coa_entry_fuzz 4096"
  "project/accounts/coa_deck_fuzz 4096"
  "project/flatfiles/index_file_fuzz 4096"
  "project/libraries/number_field_fuzz 4096"
  "project/costengine/hx_results_fuzz 8192 project/costengine/fuzz_seeds/hx_results"
  "project/costengine/work_file_texts_fuzz 4096"
  "project/flatfiles/flat_file_fuzz 8192"
  "project/libraries/eml_import_fuzz 8192"
  "project/libraries/ucl_import_fuzz 4096"
  "project/libraries/ucl_deck_fuzz 2048"
  "platform/vdb/vds_file_fuzz 4096"
  "simimport/open/share_import_fuzz 257 simimport/open/fuzz_seeds/share_import"
  "platform/services/cpl_result_fuzz 4096"
  "platform/objstore/object_file_fuzz 4096"
  "platform/archive/unpack_fuzz 8192"
  "project/upgrade/insulation_split_fuzz 4096"
  "platform/util/point_fuzz 256"
)
names=()
for entry in "${targets[@]}"; do
  read -r path _ <<<"$entry"
  names+=("${path##*/}")
done
cmake --preset asan >/dev/null
cmake --build --preset asan --target "${names[@]}"
source=$PWD
build=$PWD/build-asan
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# One target per core at a time, each writing to its own log, shown once it ends.
fuzz() {  # fuzz <entry>
  local path max_len seeds corpus=()
  read -r path max_len seeds <<<"$1"
  if [[ -n "$seeds" ]]; then
    corpus=("$work/corpus-${path##*/}")
    cp -r "$source/$seeds" "${corpus[0]}"
  fi
  "$build/$path" -max_total_time=10 -max_len="$max_len" "${corpus[@]}" >"$work/${path##*/}.log" 2>&1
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
