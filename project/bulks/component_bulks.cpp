/*
 * Fills a component's installation bulks from cards or from another component's bulks. A single
 * class is handled as one bulk object, a multiple class as a set whose entries are added by name,
 * then instantiated and filled one at a time. Building parses card text by template; converting
 * passes the values through an in-memory copy while the two projects' units are loaded in turn;
 * merging moves the slots across without conversion. A source bulk that is not valid counts as
 * nothing to copy and leaves the target alone.
 */
#include "project/bulks/component_bulks.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/base/value_object.h"
#include "platform/lists/str_list.h"
#include "project/core/install_bulk_classes.h"
#include "project/bulks/installation_bulk.h"
#include "project/bulks/installation_bulk_set.h"
#include "project/decks/card_processors.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/nb_specs.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/upper_part_hooks.h"
#include "project/templates/cpl_template_list.h"

namespace pl::bulks {
namespace {

// Parses the cards into the bulk by its template; 1 when that succeeded.
int ParseInto(CplInstallationBulk& bulk, const CplString& cards) {
  // Without a template the cards cannot be laid out, so the bulk stays untouched. Only an answer
  // of exactly 1 from the card processor counts as success.
  CplTemplate* bulk_template = nullptr;
  if (CplTemplateList::GetATemplate(&bulk, &bulk_template) == 0 || bulk_template == nullptr) return 0;
  CStrList lines;
  lines.AddTextList(cards);
  return ProcessBulkCards(bulk_template, &lines, &bulk) == 1 ? 1 : 0;
}

// Converts the values of one bulk or entry into base units with the source
// project's units loaded and writes them into `target` with the
// destination's; the destination's units are left as they were found.
void CopyConverted(CplValueObject& source, CplValueObject* target, CplProject& source_project, CplProject& project,
                   CplGenericObjectInMemory& copy) {
  // The two projects' units are never loaded together here: the destination's are put away first,
  // and the source's are unloaded before the destination's come back. The starting state is
  // remembered so that the last line can restore it.
  const bool was_loaded = project.IsUnitsLoaded() != 0;
  if (was_loaded) project.UnloadUnits();
  source_project.LoadUnits(1);
  CStrList names;
  source.GetSlots(names, 0, 0);
  pl::objecttree::GetValuesInBaseUOM(&source, &source_project, names, &copy);
  source_project.UnloadUnits();
  project.LoadUnits(1);
  // The list is refilled from the copy, so that only slots which reached the copy are written to
  // the target.
  names.RemoveAll();
  copy.GetSlots(names, 0, 0);
  // The target may be null or invalid; the write is then skipped, but the units are still restored
  // below.
  if (target != nullptr && target->IsValid() != 0 &&
      pl::objecttree::SetValuesInUOM(target, &source_project, names, &copy) != 0) {
    target->Commit();
  }
  if (!was_loaded) project.UnloadUnits();
}

}  // namespace

void BuildBulksFromCards(CplProjectObject& component, unsigned long bulk_class, int kind, const CplString& cards) {
  // Any class that is not a single one is treated as a set from here on.
  if (IsSingleInstallBulkClass(bulk_class) != 0) {
    CplInstallationBulk bulk(bulk_class, component, 1);
    if (bulk.IsValid() != 0 && ParseInto(bulk, cards) != 0) bulk.Commit();
    return;
  }
  CplInstallationBulkSet set(bulk_class, component, 1);
  if (set.IsValid() == 0) return;
  CplNBSpecs specs(cards);
  // Old entries go first, so that a component which had five entries and now gets three card
  // groups does not keep the other two.
  set.DeleteAllEntries();
  const std::vector<std::string> entries = specs.GetAllSpecs(kind);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    char name[32];
    // The number follows the card group's position, not the count of entries added: if the second
    // of three cannot be added, Item-1 and Item-3 remain. With a 64-bit size the longest name
    // takes 5 + 20 characters and the terminator, which fits in 32.
    std::snprintf(name, sizeof name, "Item-%zu", i + 1);
    if (set.AddEntry(name) == 0) continue;
    const std::unique_ptr<CplInstallationBulk> entry(set.InstantiateEntry(name));
    if (entry != nullptr && entry->IsValid() != 0 && ParseInto(*entry, CplString(entries[i].c_str())) != 0) {
      entry->Commit();
    }
  }
  // The set is committed after its entries, each of which has already been committed on its own.
  set.Commit();
}

int CopyBulksConverted(CplProjectObject& target, CplProjectObject& source, unsigned long bulk_class, bool set,
                       CplProject& source_project, CplProject& project) {
  if (!set) {
    CplInstallationBulk from(bulk_class, &source, 0);
    if (from.IsValid() == 0) return 1;
    CplInstallationBulk to(bulk_class, &target, 1);
    CplGenericObjectInMemory copy(target.UserInstance(), to.FnWithPath().c_str());
    if (copy.IsValid() == 0) return 0;
    CopyConverted(from, &to, source_project, project, copy);
    return 1;
  }
  CplInstallationBulkSet from(bulk_class, &source, 0);
  if (from.IsValid() == 0) return 1;
  CplInstallationBulkSet to(bulk_class, &target, 1);
  CStrList entries;
  from.GetEntries(entries);
  for (const std::string& entry : entries.Texts()) {
    if (CplString(entry.c_str()).IsBlank() != 0) continue;
    const std::unique_ptr<CplValueObject> from_entry(from.InstantiateEntry(entry.c_str()));
    if (!from_entry || from_entry->IsValid() == 0) continue;
    // Made anew for each entry, so that slots of the previous entry cannot carry over into this
    // one.
    CplGenericObjectInMemory copy(target.UserInstance(), to.FnWithPath().c_str());
    if (copy.IsValid() == 0) return 0;
    std::unique_ptr<CplValueObject> to_entry;
    // When the entry cannot be added, the pointer stays null and CopyConverted writes nothing for
    // it.
    if (to.IsValid() != 0 && to.AddEntry(entry.c_str()) != 0) to_entry.reset(to.InstantiateEntry(entry.c_str()));
    CopyConverted(*from_entry, to_entry.get(), source_project, project, copy);
  }
  to.Commit();
  return 1;
}

void MergeBulks(CplProjectObject& target, CplProjectObject& source, unsigned long bulk_class, bool set) {
  if (!set) {
    CplInstallationBulk from(bulk_class, &source, 0);
    if (from.IsValid() == 0) return;
    CplInstallationBulk to(bulk_class, &target, 1);
    CStrList names;
    CStrList values;
    from.LoadAllSlots(names, values, 0, 0);
    // Commits only when the target took the slots.
    if (to.IsValid() != 0 && to.UnLoadAllSlots(names, values, 0) != 0) to.Commit();
    return;
  }
  CplInstallationBulkSet from(bulk_class, &source, 0);
  if (from.IsValid() == 0) return;
  CplInstallationBulkSet to(bulk_class, &target, 1);
  if (to.IsValid() == 0) return;
  // Both sets are reopened as plain value objects on the same file and object name, so the whole
  // object moves at once, facets included, without adding entries one by one.
  CplValueObject from_object(from.UserInstance(), from.FnWithPath().c_str(), from.ObjectName());
  CplValueObject to_object(to.UserInstance(), to.FnWithPath().c_str(), to.ObjectName());
  CStrList names;
  CStrList values;
  CStrList facets;
  from_object.LoadObject();
  from_object.LoadAllSlots(names, values, facets, 0, 0);
  to_object.LoadObject();
  to_object.UnLoadAllSlots(names, values, facets, 0, 0);
  to_object.UnLoadObject();
}

}  // namespace pl::bulks
