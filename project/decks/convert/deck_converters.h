// The deck converters: a deck of the older ZP layout into a specs deck
// (convertZPtoT), a specs deck of an older build up to the current card
// layouts (convertANOVR), and the zero-filling of one-digit fields of decks
// of the same generation (fixPL2import).
//
// Decks are read as bytes (card rules in deck_cards.h). The converted deck
// and the side files are written whole at the end of a run, each replacing
// its file atomically, the deck first and the side files only once the deck
// is in place: a run that fails before then leaves every file as it was. The side files ("COA.DAT", "PIPESPEC.DAT", "INDEXING.DAT") go into
// `side_directory`, the directory of the scenario the deck is for; nothing
// is read or written in the current directory. A side file is only written
// when a card for it arrives; when it cannot be created at that point, its
// cards stay in the deck (code-of-accounts and index cards) or are dropped
// (pipe specification cards).
//
// `units` is "I-P" or "METRIC"; the deck's own header card replaces it. Any
// other units text, an input that cannot be read or an output that cannot
// be created leave every file as it was. So does a refused deck, said with
// its name, line and reason through the text output: a line that can be no
// card (one that begins with no card code), or a number a rewrite writes
// with one decimal whose text would show a value other than zero as zero
// or not fit its field; `units` then stays as it was given. Each answers 0.
#pragma once

#include <string>
#include <string_view>

#include "platform/export.h"

namespace pl::decks {

PL_EXPORT int convertZPtoT(std::string_view input, std::string_view output, std::string& units,
                           std::string_view side_directory);

// Besides the side files above, a code-of-accounts file that the deck names
// (a plain file name, looked for in the input deck's directory) is copied
// to "COA.DAT"; the insulation schedules look for "INSSPC.DAT" in
// `side_directory`.
PL_EXPORT int convertANOVR(std::string_view input, std::string_view output, std::string& units,
                           std::string_view side_directory);

// Every line of the input as a card of 319 columns with its line feed; "PD",
// "PC" and "U07" cards get a leading zero in their two-column numbers.
PL_EXPORT int fixPL2import(std::string_view input, std::string_view output);

}  // namespace pl::decks
