// The installation-bulk parts of a volumetric-model file: built from its
// "N" cards, asked about, cleared of their costs, and copied to and from a
// component's bulks (base units in the flat file, the project's units in
// the component).
#include <memory>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/bulks/installation_bulk.h"
#include "project/bulks/installation_bulk_in_memory.h"
#include "project/bulks/installation_bulk_set.h"
#include "project/bulks/installation_bulk_set_in_memory.h"
#include "project/decks/card_processors.h"
#include "project/decks/flat_card_placement.h"
#include "project/decks/flat_file_lines.h"
#include "project/decks/number_field_watch.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/internal/bulk_types.h"
#include "project/flatfiles/internal/card_kind.h"
#include "project/flatfiles/project_units_hooks.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/nb_specs.h"
#include "project/objecttree/project_object.h"
#include "project/templates/cpl_template.h"

namespace {

using pl::flatfiles::BulkType;
using pl::flatfiles::kBulkTypes;

bool IsValidPart(CplValueObject* part) { return part != nullptr && part->IsValid() != 0; }

bool IsBlank(const std::string& text) { return pl::flatfiles::IsBlankLine(text); }

// Returns the names as a copy, so a caller can go through them while it changes the entries of the
// set.
std::vector<std::string> EntriesOf(CplInstallationBulkSetInMemory& set) {
  CStrList names;
  set.GetEntries(names);
  return names.Texts();
}

// The null check comes first, so a part that was not built counts as one without entries.
bool HasEntries(CplInstallationBulkSetInMemory* set) { return IsValidPart(set) && !EntriesOf(*set).empty(); }

// Parses the cards into the object by its template and commits it when the
// parse took; without a template the object stays as built. Each card,
// numbered from 1 as the bulk reader numbers them, is held to its fields'
// columns (flat_card_placement.h).
void ParseBulkCards(CplInstallationBulkInMemory& object, const CplString& cards) {
  const pl::flatfiles::BoundTemplate bound(object);
  if (bound.Get() == nullptr) return;
  const std::vector<std::string> split = pl::flatfiles::SplitLines(cards.str());
  CStrList lines = pl::flatfiles::ToList(split);
  // The object is committed only when the parse answers nonzero, but the column check below runs
  // either way.
  if (ProcessBulkCards(bound.Get(), &lines, &object) != 0) object.Commit();
  // The check of columns is skipped unless fields are being noted at the time, since its only
  // result is a note.
  if (!pl::decks::IsNotingFields()) return;
  CStrList slots;
  bound.Get()->GetSlots(slots, 0, 0);
  for (std::size_t i = 0; i < split.size(); ++i) {
    CStrList card;
    card.Append(split[i].c_str());
    // Each card is checked alone against the fields of its own card number: the first line, at
    // index 0, against those of card 1, the second against those of card 2.
    pl::decks::NoteMisplacedValues(card, pl::decks::FlatCardFields(*bound.Get(), slots, static_cast<int>(i) + 1));
  }
}

struct SlotValues {
  CStrList names;
  CStrList values;
};

// The slots of a component's bulk or entry, in base units through the
// scratch object; false when the conversion or the read back failed.
bool ReadInBaseUnits(CplValueObject& source, CplProject& project, CplGenericObjectInMemory& scratch,
                     SlotValues& out) {
  // Values go from the source into the scratch object, converted to base units on the way, and are
  // then read back from it. The names in `out` are therefore those the scratch object holds, not
  // the list asked for here.
  CStrList names;
  source.GetSlots(names, 0, 0);
  if (pl::flatfiles::GetValuesInBaseUOM(&source, &project, names, &scratch) == 0) return false;
  return scratch.LoadAllSlots(out.names, out.values, 0, 0) != 0;
}

// The slots of a flat-file part or entry (in base units) written into a
// component's bulk or entry in the project's units; the conversion's
// answer.
int WriteInProjectUnits(CplValueObject& source, CplValueObject& target, CplProject& project,
                        CplGenericObjectInMemory& scratch) {
  SlotValues read;
  // The scratch object carries the values as they stand in the file, and the conversion takes them
  // from there into the target. When the load fails the scratch object is left unfilled, and the
  // conversion is still called.
  if (source.LoadAllSlots(read.names, read.values, 0, 0) != 0) scratch.UnLoadAllSlots(read.names, read.values, 0);
  return pl::flatfiles::SetValuesInUOM(&target, &project, read.names, &scratch);
}

bool IsValidInput(CplProjectObject* component, CplProject* project) {
  return component != nullptr && component->IsValid() != 0 && project != nullptr && project->IsValid() != 0;
}

// Every instrument loop loses its costs (the slots the template gives a
// currency unit) and their currency-unit slots; nothing without a template.
void ClearLoopCosts(CplInstallationBulkSetInMemory& loops) {
  const pl::flatfiles::BoundTemplate bound(loops);
  CplTemplate* loop_template = bound.Get();
  if (loop_template == nullptr) return;
  CStrList slots;
  loop_template->GetSlots(slots, 0, 0);
  CStrList costs;
  for (const std::string& slot : slots.Texts()) {
    // The template decides which slots are costs, so the list is built once and used for each
    // entry of the set.
    if (IsBlank(slot) || loop_template->HasCurrencyUnit(slot.c_str()) == 0) continue;
    costs.Append(slot.c_str());
    CplString unit_slot;
    // Without this a currency unit would stay behind for a cost that is gone; a cost without a
    // unit slot adds only itself.
    if (pl::flatfiles::GetProcUnitSlot(&loops, slot.c_str(), unit_slot) != 0) costs.Append(unit_slot.Text());
  }
  for (const std::string& name : EntriesOf(loops)) {
    const std::unique_ptr<CplInstallationBulkInMemory> entry(loops.InstantiateEntry(name.c_str()));
    if (!IsValidPart(entry.get())) continue;
    entry->DeleteAttribute(costs);
    // Each entry is committed after its slots are deleted, and the set once after the last entry.
    entry->Commit();
  }
  loops.Commit();
}

}  // namespace

// Sorts the cards by bulk type and builds a part for each type that has some; types without cards
// are passed over and their parts left alone. Empty input answers 0, any other 1, whatever came of
// the single parts.
int CplFlatFile::NBsToObjects(CplString cards) {
  if (cards.IsEmpty() != 0) return 0;
  CplNBSpecs specs(cards.Text());
  for (const BulkType& type : kBulkTypes) {
    CplString of_type;
    specs.GetNBSpecs(of_type, type.type, 0);
    if (of_type.IsEmpty() == 0) CreateBulkObjFromNB(of_type, type.type, 0);
  }
  return 1;
}

int CplFlatFile::CreateBulkObjFromNB(CplString cards, int type, int /*unused*/) {
  const BulkType* found = nullptr;
  for (const BulkType& row : kBulkTypes) {
    // The search does not stop at a match, so if a type stood in two rows the later one would be
    // used.
    if (row.type == type) found = &row;
  }
  if (found == nullptr) return 0;
  CplInstallationBulkInMemory* part = MakeBulkPart(found->partClass);
  if (!IsValidPart(part)) return 0;
  // A bulk that is no set takes all its cards into one object, and the answer is 1 even when the
  // parse took nothing.
  if (!found->isSet) {
    ParseBulkCards(*part, cards);
    return 1;
  }
  auto& set = static_cast<CplInstallationBulkSetInMemory&>(*part);
  // Entries of an earlier build go first, as the names below start again at "Item-1" and would
  // meet the old ones. Three cards of the type give "Item-1", "Item-2" and "Item-3", in the order
  // of the cards.
  set.DeleteAllEntries();
  CplNBSpecs specs(cards.Text());
  const int count = specs.GetNumber(type);
  for (int i = 0; i < count; ++i) {
    CplString card;
    specs.GetSpecAt(i, type, card);
    const std::string name = "Item-" + std::to_string(i + 1);
    set.AddEntry(name.c_str());
    const std::unique_ptr<CplInstallationBulkInMemory> entry(set.InstantiateEntry(name.c_str()));
    if (IsValidPart(entry.get())) ParseBulkCards(*entry, card);
  }
  set.Commit();
  return 1;
}

// Takes either the part's class or the flat file's class for the same bulk. A single bulk counts
// as present once its part is valid, while a set needs at least one entry, so a set that was built
// but is empty answers 0.
int CplFlatFile::HasBulkSpecs(unsigned long class_id) {
  for (const BulkType& type : kBulkTypes) {
    if (class_id != type.partClass && class_id != type.flatFileClass) continue;
    CplInstallationBulkInMemory* part = BulkPart(type.partClass);
    if (!type.isSet) return IsValidPart(part) ? 1 : 0;
    return HasEntries(static_cast<CplInstallationBulkSetInMemory*>(part)) ? 1 : 0;
  }
  return 0;
}

// The two sets are treated differently: instrument loops keep their entries and lose only the cost
// slots, while the other set loses its entries altogether. The answer is 1 even when there was
// nothing to clear.
int CplFlatFile::ClearNBCostFields() {
  if (HasEntries(m_bulkSet7335.get())) ClearLoopCosts(*m_bulkSet7335);
  if (HasEntries(m_bulkSet7305.get())) m_bulkSet7305->DeleteAllEntries();
  return 1;
}

int CplFlatFile::CopyBulksFromComp(CplProjectObject* component, CplProject* project) {
  if (!IsValidInput(component, project)) return 0;
  const std::string file = FnWithPath();
  for (const BulkType& type : kBulkTypes) {
    CplInstallationBulkInMemory* part = BulkPart(type.partClass);
    if (!type.isSet) {
      CplInstallationBulk bulk(type.componentClass, component, 0);
      // A component without this bulk leaves the part as it was, and the copy goes on with the
      // next type.
      if (bulk.IsValid() == 0) continue;
      CplGenericObjectInMemory scratch(UserInstance(), file.c_str());
      // Ends the whole copy with 0, though types handled before this one stay copied. In the sets
      // below the same failure only skips the entry.
      if (scratch.IsValid() == 0) return 0;
      SlotValues values;
      if (ReadInBaseUnits(bulk, *project, scratch, values) && IsValidPart(part)) {
        part->UnLoadAllSlots(values.names, values.values, 1);
      }
      continue;
    }
    CplInstallationBulkSet bulks(type.componentClass, component, 0);
    if (bulks.IsValid() == 0) continue;
    auto* set = static_cast<CplInstallationBulkSetInMemory*>(part);
    // Emptied before the copy, so that entries the component no longer has do not stay in the
    // part.
    if (IsValidPart(set)) set->DeleteAllEntries();
    CStrList names;
    bulks.GetEntries(names);
    for (const std::string& name : names.Texts()) {
      if (IsBlank(name)) continue;
      const std::unique_ptr<CplInstallationBulk> entry(bulks.InstantiateEntry(name.c_str()));
      if (!IsValidPart(entry.get())) continue;
      // Made new for each entry, so slots of one entry cannot turn up among the values of the
      // next.
      CplGenericObjectInMemory scratch(UserInstance(), file.c_str());
      SlotValues values;
      if (scratch.IsValid() == 0 || !ReadInBaseUnits(*entry, *project, scratch, values) || !IsValidPart(set)) {
        continue;
      }
      // The entry is added only after its values were read, so a failed read leaves no empty entry
      // in the set.
      set->AddEntry(name.c_str());
      const std::unique_ptr<CplInstallationBulkInMemory> copy(set->InstantiateEntry(name.c_str()));
      if (IsValidPart(copy.get()) && copy->UnLoadAllSlots(values.names, values.values, 1) != 0) copy->Commit();
    }
    if (set != nullptr) set->Commit();
  }
  return 1;
}

int CplFlatFile::CopyBulksToComp(CplProjectObject* component, CplProject* project) {
  if (!IsValidInput(component, project)) return 0;
  const std::string file = FnWithPath();
  for (const BulkType& type : kBulkTypes) {
    CplInstallationBulkInMemory* part = BulkPart(type.partClass);
    // Without a part the component's own bulk of this type is not touched.
    if (!IsValidPart(part)) continue;
    if (!type.isSet) {
      CplInstallationBulk bulk(type.partClass, component, 1);
      CplGenericObjectInMemory scratch(UserInstance(), file.c_str());
      if (scratch.IsValid() == 0) return 0;
      // Committed only when the conversion answers nonzero.
      if (WriteInProjectUnits(*part, bulk, *project, scratch) != 0) bulk.Commit();
      continue;
    }
    auto& set = static_cast<CplInstallationBulkSetInMemory&>(*part);
    CplInstallationBulkSet bulks(type.partClass, component, 1);
    // The part replaces what the component had, so a valid part with no entries leaves the
    // component's set empty.
    if (bulks.IsValid() != 0) bulks.DeleteAllEntries();
    for (const std::string& name : EntriesOf(set)) {
      if (IsBlank(name)) continue;
      const std::unique_ptr<CplInstallationBulkInMemory> entry(set.InstantiateEntry(name.c_str()));
      if (!IsValidPart(entry.get())) continue;
      CplGenericObjectInMemory scratch(UserInstance(), file.c_str());
      if (scratch.IsValid() == 0 || bulks.IsValid() == 0) continue;
      bulks.AddEntry(name.c_str());
      const std::unique_ptr<CplInstallationBulk> copy(bulks.InstantiateEntry(name.c_str()));
      if (!IsValidPart(copy.get())) continue;
      if (WriteInProjectUnits(*entry, *copy, *project, scratch) != 0) copy->Commit();
    }
    bulks.Commit();
  }
  return 1;
}
