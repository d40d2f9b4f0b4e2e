// CplUCLObject: construction, the item's deck, its values and its entries.
#include "project/libraries/ucl_object.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/util/string_lib.h"
#include "project/core/class_ids.h"
#include "project/core/cpl_gui_lib.h"
#include "project/decks/create_cards.h"
#include "project/decks/object_cards.h"
#include "project/libraries/internal/item_name_check.h"
#include "project/libraries/internal/ucl_entry_names.h"
#include "project/libraries/ucl_entry_set.h"
#include "project/templates/cpl_template_list.h"

namespace {

using pl::classes::kUclItemClass;

constexpr const char* kModel = "LIB ";
// The card that names a unit-cost item.
constexpr const char* kUclNamingCard = "LIB";
// The item's own cards: a "Q" card, the "LIB" card and its remarks.
constexpr int kItemCardsSize = 6144;

// Takes over a text handed out as a copy: it is copied into a string and freed here, so the caller
// must not use the pointer again. Null becomes an empty text.
std::string Taken(char* copy) {
  std::string text = copy != nullptr ? copy : "";
  CplStringLib::Free(copy);
  return text;
}

}  // namespace

// A name its "LIB" card would cut makes nothing and leaves the item invalid;
// an item stored under such a name still opens.
CplUCLObject::CplUCLObject(const char* name, CplProjectObject& parent, int create)
    : CplLibraryObject(
          name, kUclItemClass, parent,
          pl::libraries::CreateUnlessNameMisread(kUclNamingCard, pl::libraries::CardNameOf(name, false), create)) {
  // Runs once the base is built, since it sets the model and the area name on the finished base
  // object.
  TakeParent(parent);
  // Asks with the caller's `create`, not with the value passed to the base, which may already have
  // been changed because of the name.
  if (pl::libraries::NameRefused(kUclNamingCard, pl::libraries::CardNameOf(name, false), create)) SetValid(0);
}

CplUCLObject::CplUCLObject(const char* name, const char* model, CplProjectObject& parent, int create)
    : CplLibraryObject(
          name, kUclItemClass, model, parent,
          pl::libraries::CreateUnlessNameMisread(kUclNamingCard, pl::libraries::CardNameOf(name, true), create)) {
  TakeParent(parent);
  if (pl::libraries::NameRefused(kUclNamingCard, pl::libraries::CardNameOf(name, true), create)) SetValid(0);
}

CplUCLObject::~CplUCLObject() = default;

// Called from the constructors, where the virtual SetAreaName resolves to this class's own
// version; an override in a derived class is not reached.
void CplUCLObject::TakeParent(CplProjectObject& parent) {
  SetModel(kModel);
  m_areaName.clear();
  SetAreaName(parent.ObjectName());
}

// ---- the deck -----------------------------------------------------------------

int CplUCLObject::writeEC() {
  CplTemplate* slot_template = nullptr;
  if (CplTemplateList::GetATemplate(this, &slot_template) == 0 || slot_template == nullptr) return 0;
  char cards[kItemCardsSize] = {};
  // Both early exits come before anything is stored, so without a template or cards the stored
  // deck stays as it was.
  if (CreateCards(this, slot_template, cards, kItemCardsSize) == 0) return 0;
  return pl::decks::SetObjectCards(FnWithPath().c_str(), ObjectName(), cards);
}

int CplUCLObject::Commit() {
  if (IsValid() == 0) return 0;
  {
    // The entry set goes first, because the entries' cards read below date from its last commit.
    // An item whose set is not valid skips this and still commits its own cards. The block ends
    // the set's life before the item's cards are written.
    CplUCLEntrySet set(*this, 0);
    if (set.IsValid() != 0) set.Commit();
  }
  writeEC();
  const std::string file = FnWithPath();
  const std::string entry_cards = Taken(pl::decks::GetObjectKCards(file.c_str(), ObjectName()));
  const std::string own_cards = Taken(pl::decks::GetObjectCards(file.c_str(), ObjectName()));
  if (own_cards.empty()) return 0;
  // The line feed is added even without entry cards. The deck then ends in it, and Lines, which
  // updViaC uses, counts no further line there, so no entry is read back.
  return pl::decks::SetObjectCards(file.c_str(), ObjectName(), (own_cards + "\n" + entry_cards).c_str());
}

// ---- values and codes ------------------------------------------------------------

int CplUCLObject::SaveData(unsigned long count, CStrList& names, CStrList& values, CStrList& facets,
                           CStrList* /*titles*/) {
  // An item has exactly one column of values; GetData reports the same count.
  if (count != 1) return 0;
  return UnLoadAllSlots(names, values, facets, 0, 0);
}

int CplUCLObject::GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& facets,
                          CStrList* /*titles*/) {
  count = 1;
  return LoadAllSlots(names, values, facets, 0, 0);
}

int CplUCLObject::GetCategoryCode(char* code) {
  if (code == nullptr) return 0;
  // Copies the terminating null as well, so the caller's buffer needs at least five characters.
  std::memcpy(code, kModel, std::strlen(kModel) + 1);
  return 1;
}

int CplUCLObject::GetItemTypeCode(char* code) {
  if (code == nullptr) return 0;
  const char* model = Model();
  const std::string whole = model != nullptr ? model : "";
  // Skips the four characters of "LIB ": a model "LIB PIPE" gives "PIPE", and "LIB " alone gives
  // an empty text. The buffer needs up to 11 characters with the null.
  const std::string type = whole.size() > 4 ? whole.substr(4, 10) : "";
  std::memcpy(code, type.c_str(), type.size() + 1);
  return 1;
}

// ---- entries --------------------------------------------------------------------

int CplUCLObject::AddEntry(CStrList names, CStrList values, CStrList facets) {
  if (names.GetLength() == 0) return 0;
  CplUCLEntrySet set(*this, 1);
  CStrList entries;
  if (set.IsValid() == 0 || set.GetEntries(entries) == 0) return 0;
  // The free name is looked for among the entries already in the set, so the list must be read
  // first; an empty name means that none was free.
  const std::string name = pl::libraries::FreeEntryName(entries);
  if (name.empty() || set.AddEntry(name.c_str()) == 0) return 0;
  // The instantiated entry belongs to this method and is deleted on each way out.
  const std::unique_ptr<CplUCLEntry> entry(set.InstantiateEntry(name.c_str()));
  if (!entry || entry->IsValid() == 0) return 0;
  if (entry->UnLoadAllSlots(names, values, facets, 0, 0) == 0) return 0;
  // Must stand between loading the pairs and the commit: it works on the pairs just written, and
  // what it changes is stored by the Commit that follows.
  entry->ProcessLibData();
  entry->Commit();
  return 1;
}

int CplUCLObject::AddEntry(int count, CStrList names, CStrList values, CStrList facets) {
  CStrList* linked = nullptr;
  CplGUILib::CreateLinkedGUILists(names, values, facets, &linked);
  int result = 1;
  for (int i = 0; i < count; ++i) {
    CStrList entry_names;
    CStrList entry_values;
    CStrList entry_facets;
    // A column that cannot be read is passed over and leaves `result` alone: with three columns of
    // which the second is unreadable, the answer is that of the third.
    if (CplGUILib::GetEntryFromLinkedGUIList(i, linked, entry_names, entry_values, entry_facets) == 0) continue;
    result = AddEntry(entry_names, entry_values, entry_facets);
    // Leaves the loop and not the method, so that the linked lists are still freed below. Entries
    // added before the failure stay.
    if (result == 0) break;
  }
  CplGUILib::DeleteLinkedGUIList(linked);
  return result;
}
