/*
 * Asks a flat file's parts for a value their cards could not hold, and passes on the text the part
 * gives.
 */
#include "project/flatfiles/internal/field_widths.h"

#include "project/bulks/installation_bulk_in_memory.h"
#include "project/config/config_in_memory.h"

namespace pl::flatfiles {

std::optional<std::string> ValueTooWideIn(std::initializer_list<CplProjectConfigItemSetInMemory*> sets) {
  for (CplProjectConfigItemSetInMemory* set : sets) {
    if (set == nullptr) continue;
    // Sets are asked in the order given, and the first misfit ends the search.
    if (auto too_wide = set->UnfitEntry()) return too_wide;
  }
  return std::nullopt;
}

std::optional<std::string> ValueTooWideIn(CplInstallationBulkInMemory& part, std::string_view code) {
  auto too_wide = part.UnfitCards();
  if (!too_wide) return std::nullopt;
  return std::string(code) + " cards, " + *too_wide;
}

}  // namespace pl::flatfiles
