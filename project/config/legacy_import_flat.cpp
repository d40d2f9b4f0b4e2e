// The flat entry of the legacy import and the converters it uses.
#include "project/api/pl_api.h"
#include "project/config/legacy_import.h"
#include "project/decks/component_card_refresh.h"
#include "project/decks/convert/deck_converters.h"

namespace pl::decks {
namespace {

// A converter of deck_converters.h with the side files in the current
// directory, which the import makes its working directory for the run.
DeckConverter InCurrentDirectory(int (*convert)(std::string_view, std::string_view, std::string&, std::string_view)) {
  return [convert](const std::string& input, const std::string& output, const std::string& units) {
    std::string units_text = units;
    convert(input, output, units_text, ".");
  };
}

}  // namespace

LegacyConverters DefaultLegacyConverters() {
  return {InCurrentDirectory(convertZPtoT), InCurrentDirectory(convertANOVR),
          [](const std::string& std_deck, int format_digit, const std::string& units) {
            RefreshComponentCards(std_deck, format_digit, units);
          }};
}

}  // namespace pl::decks

int plImportExternalFile(const char* project, const char* scenario, int specs_type, const char* source) {
  return pl::decks::ImportExternalFile(project, scenario, specs_type, source, pl::decks::DefaultLegacyConverters());
}
