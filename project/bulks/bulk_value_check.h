// The check a bulk's writers make before they write the values they are
// given: the bulk's cards, made in memory with the values set, read each
// value back (pl::decks::SetValuesMisread). A value that would not is
// refused, said on the module's text output, and nothing is written.
#pragma once

#include <optional>
#include <string>

#include "platform/export.h"
#include "platform/lists/str_list.h"

class CplInstallationBulk;
class CplInstallationBulkSet;

namespace pl::core {
class LinkedGrid;
}

namespace pl::bulks {

// What the cards of `bulk` (a single bulk or an entry of a set) would not
// read back of the values `names` = `values`; none when each reads back or
// the bulk has no template. `facets` is the third list of SaveData, when
// given.
PL_EXPORT std::optional<std::string> BulkValuesMisread(CplInstallationBulk& bulk, CStrList& names, CStrList& values,
                                                       CStrList* facets);
// The same for a new entry of `set`, made from nothing but those values.
PL_EXPORT std::optional<std::string> NewBulkEntryValuesMisread(CplInstallationBulkSet& set, CStrList& names,
                                                               CStrList& values, CStrList* facets);
// The same for the first `count` columns of `grid`, each a new entry of
// `set`: the first value misread.
std::optional<std::string> NewBulkEntriesValuesMisread(CplInstallationBulkSet& set, pl::core::LinkedGrid& grid,
                                                       int count);

}  // namespace pl::bulks
