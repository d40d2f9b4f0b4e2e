// Inside the upgrade: the unit substations of a standard basis older than
// build 3403, one entry each, rebuilt as three entries per substation
// ("Item 1", "Item 2", ... with "PdUnitSubstationColumnNumber" 1, 2, 3):
// column 1 holds the data, completed with the primary voltage, transformer
// tapping and distribution system defaults, columns 2 and 3 only the
// identifying numbers. Part of CreateSTDLinksFromRaw (std_links.h).
#pragma once

#include <functional>
#include <memory>

#include "project/upgrade/basis_links.h"

namespace pl::upgrade {

// Binds the unit-substation set of the basis anew, made when missing.
std::unique_ptr<CplProjectConfigItemSet> BindNewUnitSubstationSet(BasisLinks& basis);
using NewSetBinder = std::function<std::unique_ptr<CplProjectConfigItemSet>(BasisLinks& basis)>;

// REQUIRES: `old_set` is the valid unit-substation set (2319) of the basis,
// bound with the scenario name. Each substation's values are copied, then
// the old set is deleted (nothing is changed when it cannot be) and the new
// one bound by `bind_new_set`; when that gives no valid set, the old set is
// written back as it was.
void RebuildUnitSubstations(BasisLinks& basis, CplProjectConfigItemSet& old_set,
                            const NewSetBinder& bind_new_set = BindNewUnitSubstationSet);

}  // namespace pl::upgrade
