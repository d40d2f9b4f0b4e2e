#include "project/bulks/bulk_value_check.h"

#include "platform/base/generic_object.h"
#include "project/bulks/installation_bulk.h"
#include "project/bulks/installation_bulk_set.h"
#include "project/core/install_bulk_classes.h"
#include "project/core/linked_grid.h"
#include "project/decks/set_value_cards.h"
#include "project/templates/cpl_template_list.h"

namespace pl::bulks {
namespace {

// The template the bulk's cards are laid out by (as its commit finds it).
CplTemplate* BulkTemplateOf(CplValueObject& bulk) {
  // Null when there is no current template list; both callers then skip the check.
  CplTemplateList* list = CplTemplateList::Current();
  return list != nullptr ? list->Fetch(&bulk) : nullptr;
}

}  // namespace

std::optional<std::string> BulkValuesMisread(CplInstallationBulk& bulk, CStrList& names, CStrList& values,
                                             CStrList* facets) {
  // An empty answer also covers what cannot be checked, here a class that is no bulk class or an
  // invalid bulk, so it does not prove that the values were tried.
  if (IsInstallBulkClass(bulk.ClassId()) == 0 || bulk.IsValid() == 0) return std::nullopt;
  CplTemplate* slot_template = BulkTemplateOf(bulk);
  if (slot_template == nullptr) return std::nullopt;
  return pl::decks::SetValuesMisread(bulk, bulk.ClassId(), slot_template, names, values, facets);
}

std::optional<std::string> NewBulkEntryValuesMisread(CplInstallationBulkSet& set, CStrList& names, CStrList& values,
                                                     CStrList* facets) {
  // The set's class must first be turned into its entries' class, as the template and the cards
  // belong to the entry: set class 7305, for example, has entries of class 7115.
  unsigned long entry_class = 0;
  if (set.IsValid() == 0 || GetInstallBulkSetEntryClass(set.ClassId(), entry_class) == 0 ||
      IsInstallBulkClass(entry_class) == 0) {
    return std::nullopt;
  }
  // An entry of the set's file, of the set's kind, holding nothing yet.
  CplGenericObjectInMemory entry(set.UserInstance(), set.FnWithPath().c_str());
  // Must precede the template lookup, which is given nothing but the object.
  entry.SetClassId(entry_class);
  entry.SetObjectName(set.ObjectName());
  CplTemplate* slot_template = BulkTemplateOf(entry);
  if (slot_template == nullptr) return std::nullopt;
  return pl::decks::SetValuesMisread(entry, entry_class, slot_template, names, values, facets);
}

std::optional<std::string> NewBulkEntriesValuesMisread(CplInstallationBulkSet& set, pl::core::LinkedGrid& grid,
                                                       int count) {
  for (int i = 0; i < count; ++i) {
    pl::core::LinkedGrid::Column column;
    // A column the grid cannot deliver is passed over, not reported as misread.
    if (!grid.Get(static_cast<unsigned long>(i), column)) continue;
    if (auto misread = NewBulkEntryValuesMisread(set, column.names, column.values, &column.third)) return misread;
  }
  return std::nullopt;
}

}  // namespace pl::bulks
