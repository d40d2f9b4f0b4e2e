#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each briefly:
# the card-piece layout, the scrambled text-file decoder, the text form of
# object files, the text deck reader, code-of-accounts entries, the
# library field and number routines and the texts the cost-engine tasks read
# from other programs and sessions.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup/install-deps.sh
build=$PWD/build-fuzz
cmake -S . -B "$build" -G Ninja -DPL_BUILD_TESTS=OFF -DPL_BUILD_BENCHMARKS=OFF -DPL_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target card_pieces_fuzz scrtext_fuzz object_text_fuzz text_deck_fuzz coa_entry_fuzz \
  number_field_fuzz work_file_texts_fuzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$build"/project/decks/card_pieces_fuzz -max_total_time=10 -max_len=20000
"$build"/project/flatfiles/scrtext_fuzz -max_total_time=10 -max_len=4096
"$build"/platform/objstore/object_text_fuzz -max_total_time=10 -max_len=4096
"$build"/project/accounts/coa_entry_fuzz -max_total_time=10 -max_len=4096
"$build"/project/libraries/number_field_fuzz -max_total_time=10 -max_len=4096
"$build"/project/flatfiles/text_deck_fuzz -max_total_time=10 -max_len=4096
"$build"/project/costengine/work_file_texts_fuzz -max_total_time=10 -max_len=4096
