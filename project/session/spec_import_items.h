// Inside the project sessions: the items of one area of a deck import, each
// a component, an equipment-model library item ("Y" codes) or a unit-cost
// library item ("LIB" codes) made or updated from its cards.
#pragma once

#include <list>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/lists/str_list.h"

class CplProject;
class CplProjectObject;

namespace pl::session {

class AreaItemsImport {
 public:
  // The items go under `area`. `update_mode` as ImportSpecs takes it;
  // `user_attributes` is the object file the deck's user attributes were
  // read into.
  AreaItemsImport(CplProject& project, CplProjectObject& area, int update_mode, bool keep_deck_names,
                  const std::string& user_attributes);

  // The component names of the area (update mode 1), met by display name.
  // REQUIRES: filled before the first Import, and not changed after it.
  CStrList& user_names() { return user_names_; }
  CStrList& object_names() { return object_names_; }

  // Update mode 1: the object names of every item the area holds, of any
  // class. A deck's item is met only among them: an item of another area
  // that bears the working name is refused rather than updated.
  void ListOwnItems();

  // The item whose cards are `cards`, read from the deck as `name` with the
  // code `code`, given the order number `order`; nothing when it cannot be
  // made.
  void Import(const std::string& cards, const std::string& name, const std::string& code, int order);
  // Whether the last Import's item could not be made.
  bool NotMade() const { return not_made_; }

 private:
  // The name of an item the area holds that the deck's `name` and `code`
  // stand for (update mode 1), else `name`. An item is met by its display
  // name, else by the name the deck export gives it: its own, without the
  // number an import or merge put before it to keep it apart ("#2#P-1" is
  // exported as "P-1"); each such item is met once, in deck order. The
  // names are indexed at the first call, so that each card costs a look-up
  // rather than a search of the area's names.
  std::string MetName(const std::string& name, const std::string& code);
  void IndexNames();
  // Update mode 1: whether the object `object` (model key and name) of
  // `class_id` is an item of another area, which the deck's cards must not
  // update; says so, with the item's first card.
  bool RefusedAsForeign(unsigned long class_id, const std::string& object, const std::string& cards) const;
  void ImportComponent(const std::string& cards, const std::string& deck_name, std::string name,
                       const std::string& code, const std::string& order);
  void ImportEquipmentModelItem(const std::string& cards, const std::string& deck_name, std::string name,
                                const std::string& code, const std::string& order);
  void ImportUnitCostItem(const std::string& cards, const std::string& deck_name, std::string name,
                          const std::string& order);
  // The display name and description of an item renamed to `name`.
  void Rename(CplProjectObject& item, const std::string& deck_name, const std::string& name,
              const std::string& code) const;
  // Copies the user attributes the component's user template names.
  void TakeUserAttributes(CplProjectObject& component) const;

  CplProject& project_;
  CplProjectObject& area_;
  const int update_mode_;
  const bool keep_deck_names_;
  const std::string user_attributes_;
  CStrList user_names_;
  CStrList object_names_;
  std::set<std::string> own_items_;
  bool names_indexed_ = false;
  bool not_made_ = false;
  // The position of each user name's first entry.
  std::unordered_map<std::string, unsigned long> user_name_at_;
  // The positions of the object names by the name the deck export gives
  // each, those met by it taken out.
  std::unordered_map<std::string, std::list<unsigned long>> by_exported_name_;
  std::set<std::string> met_by_exported_name_;
};

}  // namespace pl::session
