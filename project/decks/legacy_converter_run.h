// Running the installation's deck converter "Trisolm.exe" (SourceDir) on a
// scrambled standard-basis card file. The program is only ever taken from
// the installation: without a registered SourceDir nothing runs, never a
// program of that name in the current (scenario) directory.
#pragma once

#include <string>

#include "platform/status.h"

namespace pl::decks {

// The pass phrase the converter expects as its first argument.
inline constexpr const char* kConverterPassPhrase = "7Grant?via#84swiTchover";

// Converts `card_file` into the plain deck `deck`. A file at `deck` is
// removed first, so what the caller finds there is this run's. Ok only when
// the converter exited with 0 and the deck holds a "T 1" and a "T 2" card;
// otherwise the failure names the program or the deck.
Status RunDeckConverter(const std::string& card_file, const std::string& deck);

}  // namespace pl::decks
