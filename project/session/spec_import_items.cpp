/*
 * Turns the cards of one item of a deck's area into a committed project object: a component, an
 * equipment-model item or a unit-cost item, chosen by the start of the code. In update mode 1,
 * Import first exchanges the deck's name for that of an item the area already holds, then refuses
 * a name that belongs to another area. In mode 0 a name already in use is renumbered instead, and
 * the item is relabelled after its cards are read. The name lists and the list of own items must
 * be filled before the first Import, because the look-ups are indexed once and used up as cards
 * are met.
 */
#include "project/objecttree/model_key.h"
#include "project/session/spec_import_items.h"

#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/base/slot.h"
#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "platform/lists/cpl_string.h"
#include "platform/util/file_functions.h"
#include "platform/lists/tlist.h"
#include "platform/ui/text_output.h"
#include "project/core/class_ids.h"
#include "project/core/relation_types.h"
#include "project/decks/card_texts.h"
#include "project/decks/item_read_back.h"
#include "project/libraries/eml_object.h"
#include "project/libraries/ucl_object.h"
#include "project/objecttree/attachments.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/session/spec_import_names.h"
#include "project/session/user_attribute_slots.h"
#include "project/templates/bound_template.h"
#include "project/templates/cpl_template.h"

namespace pl::session {
namespace {

using pl::classes::kComponentClass;
using pl::classes::kEmlItemClass;
using pl::classes::kUclItemClass;

using pl::objecttree::kModelKeyLength;
// A library item's model key is its kind's, whatever its card's code adds:
// an equipment model item's code carries its equipment class after the "Y".
constexpr const char* kUnitCostModel = "LIB           ";
// Unlike kUnitCostModel this carries no trailing blanks, so Import pads it before joining it to a
// name.
constexpr const char* kEquipmentModel = "Y";
// The internal number names the item's P&ID file with ".xml" in 29 characters.
constexpr std::size_t kInternalNumberSize = 29 - 4;
constexpr const char* kPidAttached = "__pl_PID_Is_Attached";
constexpr const char* kVolumetricModelAttached = "__pl_Vol_Mod_Is_Attached";
constexpr std::size_t kAreaTitleSize = 512;
using pl::relation_types::kChildrenRelation;

// An object name is the model key followed directly by the item's name, so a short code is filled
// with blanks to put the name at position kModelKeyLength. A longer code is left whole, not cut.
std::string Padded(const std::string& code) {
  std::string padded = code;
  if (padded.size() < kModelKeyLength) padded.resize(kModelKeyLength, ' ');
  return padded;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) { return pl::fs::EqualsIgnoreCase(a, b); }

// Gives at least one line even for an empty text, so front() on the result is valid. "A\nB\n"
// gives "A", "B" and an empty last line. The views point into `text`, which must outlive them, and
// a '\r' stays at the end of its line.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (true) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Counts '\r' as blank, so an empty line of a deck with CR LF line ends is blank too.
bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

// Whether the component's second card holds '?' in the column its template
// gives "CpNumberItems" (a number of items left open in the deck).
bool NumberOfItemsOpen(CplProjectObject& component, const std::string& cards) {
  const pl::templates::BoundTemplate bound(component);
  const std::vector<std::string_view> lines = Lines(cards);
  if (bound.Get() == nullptr || lines.size() < 2) return false;
  CplString position;
  if (bound.Get()->GetSlotAttribute("CpNumberItems", "Card Pos", position) == 0) return false;
  // The template counts columns from 1: "5" reads second[4]. A position that is no number gives 0,
  // which the test below turns down, as it does a column past the end of a short card.
  const long column = std::strtol(position.Text(), nullptr, 10);
  const std::string_view second = lines[1];
  return !IsBlank(second) && column >= 1 && static_cast<std::size_t>(column) <= second.size() &&
         second[static_cast<std::size_t>(column) - 1] == '?';
}

void DeleteWhenAttached(CplProjectObject& item) {
  if (pl::objecttree::IsPIDAttached(&item) != 0) item.DeleteAttribute(kPidAttached);
  if (pl::objecttree::IsVolModAttached(&item) != 0) item.DeleteAttribute(kVolumetricModelAttached);
}

// "__pl_PID_Is_Attached" as the project directory says: set when it holds
// the P&ID file named by the component's internal number, else taken off.
void MarkAttachedPid(CplProject& project, CplProjectObject& component) {
  // Zeroed first, so that a component without an internal number leaves an empty text rather than
  // stray characters.
  char number[kInternalNumberSize] = {};
  component.GetValue("__pl__INTERNAL_NUMBER", number, sizeof number);
  const std::string file = std::string(number) + ".xml";
  // An empty number would otherwise look for a file called just ".xml".
  if (number[0] != '\0' && pl::fs::IsValidName(file) &&
      ffile_exists(pl::fs::Join(project.Path(), file).c_str()) != 0) {
    component.SetValue(kPidAttached, "1", 0);
  } else if (pl::objecttree::IsPIDAttached(&component) != 0) {
    component.DeleteAttribute(kPidAttached);
  }
}

}  // namespace

// `project` and `area` are kept as references and must outlive this object. The names are not
// indexed here, since the caller fills the two lists only after construction.
AreaItemsImport::AreaItemsImport(CplProject& project, CplProjectObject& area, int update_mode, bool keep_deck_names,
                                 const std::string& user_attributes)
    : project_(project), area_(area), update_mode_(update_mode), keep_deck_names_(keep_deck_names),
      user_attributes_(user_attributes) {}

void AreaItemsImport::Import(const std::string& cards, const std::string& name, const std::string& code, int order) {
  // MetName strikes off an item it meets by exported name, so it is called just once per card.
  const std::string working = update_mode_ == 1 ? MetName(name, code) : name;
  const std::string order_text = std::to_string(order);
  // Cleared for each card, so a refusal as foreign leaves NotMade() false and the caller goes on
  // with the next card.
  not_made_ = false;
  if (code.starts_with("LIB")) {
    if (!RefusedAsForeign(kUclItemClass, kUnitCostModel + working, cards)) {
      ImportUnitCostItem(cards, name, working, order_text);
    }
  } else if (code.starts_with("Y")) {
    if (!RefusedAsForeign(kEmlItemClass, Padded(kEquipmentModel) + working, cards)) {
      ImportEquipmentModelItem(cards, name, working, code, order_text);
    }
  } else if (!RefusedAsForeign(kComponentClass, Padded(code) + working, cards)) {
    ImportComponent(cards, name, working, code, order_text);
  }
}

void AreaItemsImport::ListOwnItems() {
  const std::unique_ptr<TList<CplObjectInfoNode>> children(area_.GetRelatives(kChildrenRelation, 0));
  if (!children) return;
  for (unsigned long i = 0; i < children->GetLength(); ++i) {
    const char* object = children->ItemAt(i)->ObjectName();
    // A std::string cannot be built from a null pointer, hence the test.
    if (object != nullptr) own_items_.insert(object);
  }
}

void AreaItemsImport::IndexNames() {
  names_indexed_ = true;
  // emplace keeps the first position when two items share a display name.
  for (unsigned long i = 0; i < user_names_.GetLength(); ++i) user_name_at_.emplace(user_names_.GetTextAt(i), i);
  for (unsigned long i = 0; i < object_names_.GetLength(); ++i) {
    const std::string_view object = object_names_.GetTextAt(i);
    const std::string_view name = object.size() > kModelKeyLength ? object.substr(kModelKeyLength) : std::string_view();
    // Positions are added in list order, which is the order MetName hands them out: "P-1" and
    // "#2#P-1" both stand under "P-1".
    by_exported_name_[std::string(pl::decks::WithoutTakenNameNumber(name))].push_back(i);
  }
}

std::string AreaItemsImport::MetName(const std::string& name, const std::string& code) {
  if (!names_indexed_) IndexNames();
  const auto met = [&](std::string_view object) {
    const bool same_model = SameIgnoringCase(object.substr(0, kModelKeyLength), Padded(code));
    // Buildings are matched on their first four characters alone, so a card whose code differs
    // from the held item's after "BLDG" still meets it.
    const bool same_building = code.starts_with("BLDG") && object.size() >= 4 &&
                               SameIgnoringCase(object.substr(0, 4), std::string_view(code).substr(0, 4));
    return !object.empty() && (same_model || same_building);
  };
  const auto name_of = [](std::string_view object) {
    return std::string(object.size() > kModelKeyLength ? object.substr(kModelKeyLength) : std::string_view());
  };
  if (const auto shown = user_name_at_.find(name); shown != user_name_at_.end()) {
    // The two lists run in parallel: the position of a display name is also that of its object
    // name. When that object is of another model, the deck's name is returned without trying the
    // exported names.
    const char* found = object_names_.GetTextAt(shown->second);
    const std::string object = found != nullptr ? found : "";
    return met(object) ? name_of(object) : name;
  }
  const auto exported = by_exported_name_.find(name);
  if (exported == by_exported_name_.end()) return name;
  std::list<unsigned long>& candidates = exported->second;
  for (auto at = candidates.begin(); at != candidates.end(); ++at) {
    const std::string object = object_names_.GetTextAt(*at);
    // A candidate of another model stays in the list for a later card. The set also passes over an
    // object name that was listed twice and already met.
    if (!met(object) || met_by_exported_name_.contains(object)) continue;
    // Erasing ends the use of the iterator, so the loop must return here. `object` is a copy and
    // stays valid.
    candidates.erase(at);
    met_by_exported_name_.insert(object);
    return name_of(object);
  }
  return name;
}

bool AreaItemsImport::RefusedAsForeign(unsigned long class_id, const std::string& object,
                                       const std::string& cards) const {
  // The project is searched only for a name the area does not hold itself. A name found nowhere is
  // not foreign, and the item goes on to be made.
  if (update_mode_ != 1 || own_items_.contains(object) || !ProjectHoldsItem(area_, class_id, object)) return false;
  const std::string first_card(Lines(cards).front());
  char area[kAreaTitleSize] = {};
  area_.GetValue("Display Name", area, sizeof area);
  pl::ui::WriteText("The card \"" + first_card + "\" of area '" + area + "' names " + object.substr(kModelKeyLength) +
                    ", an item of another area; it is not updated.\n");
  return true;
}

void AreaItemsImport::ImportComponent(const std::string& cards, const std::string& deck_name, std::string name,
                                      const std::string& code, const std::string& order) {
  // `name` may be changed by the call, while `deck_name` keeps what the card said for Rename.
  const bool renumbered = update_mode_ == 0 && GetUniqueImportItemName(name, kComponentClass, area_, code) != 0;
  CplProjectObject component(name.c_str(), kComponentClass, code.c_str(), area_, 1);
  if (component.IsValid() == 0) {
    not_made_ = true;
    return;
  }
  const bool open_count = code.starts_with("C") && NumberOfItemsOpen(component, cards);
  component.updViaC(cards.c_str());
  component.explodeNBs();
  // Follows updViaC, so that the names from the cards do not replace the renumbered ones.
  if (renumbered) Rename(component, deck_name, name, code);
  // Written after the cards and explodeNBs, so that the open count is what the commit stores.
  if (open_count) component.SetValue("CpNumberItems", "?", 0);
  component.SetValue("__pl__ORDER_NUMBER", order.c_str(), 0);
  MarkAttachedPid(project_, component);
  TakeUserAttributes(component);
  // Comes after the user attributes, so a mark brought in by them or by the cards is removed as
  // well.
  if (pl::objecttree::IsVolModAttached(&component) != 0) component.DeleteAttribute(kVolumetricModelAttached);
  component.Commit();
}

void AreaItemsImport::ImportEquipmentModelItem(const std::string& cards, const std::string& deck_name,
                                               std::string name, const std::string& code, const std::string& order) {
  const bool renumbered =
      update_mode_ == 0 && GetUniqueImportItemName(name, kEmlItemClass, area_, kEquipmentModel) != 0;
  CplEMLObject item(name.c_str(), kEquipmentModel, area_, 1);
  if (item.IsValid() == 0) {
    not_made_ = true;
    return;
  }
  item.updViaC(cards.c_str());
  item.explodeNBs();
  // The item is made under the bare "Y" key, so the class in the rest of the code would be lost
  // unless stored in its own slot.
  const std::string equipment_class = pl::decks::EquipmentClassOfCode(code);
  if (!equipment_class.empty()) item.SetValue("CpEquipmentClass", equipment_class.c_str(), 0);
  if (renumbered) Rename(item, deck_name, name, kEquipmentModel);
  // Library items just lose both marks; the project directory is not consulted as it is for a
  // component.
  DeleteWhenAttached(item);
  item.SetValue("__pl__ORDER_NUMBER", order.c_str(), 0);
  item.Commit();
}

void AreaItemsImport::ImportUnitCostItem(const std::string& cards, const std::string& deck_name, std::string name,
                                         const std::string& order) {
  const std::string code = "LIB";
  const bool renumbered = update_mode_ == 0 && GetUniqueImportItemName(name, kUclItemClass, area_, code) != 0;
  CplUCLObject item(name.c_str(), kUnitCostModel, area_, 1);
  if (item.IsValid() == 0) {
    not_made_ = true;
    return;
  }
  item.updViaC(cards.c_str());
  if (renumbered) Rename(item, deck_name, name, code);
  item.SetValue("__pl__ORDER_NUMBER", order.c_str(), 0);
  item.Commit();
}

void AreaItemsImport::Rename(CplProjectObject& item, const std::string& deck_name, const std::string& name,
                             const std::string& code) const {
  // With deck name "P-1" renumbered to "#2#P-1", the display name is the padded code and "#2#P-1".
  // The description is "P-1" when deck names are kept, else "#2#P-1".
  item.SetValue("Display Name", (Padded(code) + name).c_str(), 0);
  item.SetValue("CpItemDescription", (keep_deck_names_ ? deck_name : name).c_str(), 0);
}

void AreaItemsImport::TakeUserAttributes(CplProjectObject& component) const {
  // The attributes are looked up under the component's own object name; when the file has no such
  // object, the component stays as its cards left it.
  CplGenericObject source(1, user_attributes_.c_str(), component.ObjectName(), 0, nullptr, 0);
  if (source.IsValid() == 0) return;
  // Only the slots the user template names: a foreign file must not reach
  // the component's identity, numbers or connections.
  for (const std::string& slot : UserAttributeSlots(component)) {
    if (IsBlank(slot)) continue;
    CplSlot value;
    // A slot that is absent or invalid in the source leaves the component's present value alone.
    if (source.GetValue(slot.c_str(), value) == 0 || value.IsValid() == 0) continue;
    component.SetValue(slot.c_str(), value, 0);
  }
}

}  // namespace pl::session
