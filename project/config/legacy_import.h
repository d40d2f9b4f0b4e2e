// The import of estimate files of older generations into a cached scenario
// (plImportExternalFile in pl_api.h), with the deck converters as a
// parameter so that each path of the import can be driven on its own.
//
// Every working file ("specs", "__specs.tmp", "std.tmp", "__std.tmp", the
// copy of a deck directory) lives in a temporary directory of the call, and
// a converter runs with that directory current, so the side files it writes
// ("COA.DAT", "PIPESPEC.DAT", "INDEXING.DAT") land there too. Only flat
// files ("*.dat") and the rewritten "STD.STD" reach the scenario, each
// replaced whole once the deck is converted; object files and lock files of
// a source are never copied in.
#pragma once

#include <functional>
#include <string>

namespace pl::decks {

// A converter of a legacy deck: input deck, output deck, units ("I-P" or
// "METRIC"; anything else and it writes nothing).
using DeckConverter = std::function<void(const std::string& input, const std::string& output, const std::string& units)>;

// The refresh of the components' stored cards after a standard basis was
// imported: the converted standard-basis deck, its format digit and units.
using CardRefresh = std::function<void(const std::string& std_deck, int format_digit, const std::string& units)>;

struct LegacyConverters {
  DeckConverter zp_to_specs;    // ZP decks (types 2 and 3)
  DeckConverter upgrade_specs;  // older specs decks (types 1, 4 and 5)
  CardRefresh refresh_cards;    // types 4 and 5
};

// The converters and the card refresh of this program.
LegacyConverters DefaultLegacyConverters();

// plImportExternalFile with the given converters.
int ImportExternalFile(const char* project, const char* scenario, int specs_type, const char* source,
                       const LegacyConverters& converters);

}  // namespace pl::decks
