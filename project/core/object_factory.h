// Objects made by class number, for the classes that derive from the object
// tree's own but belong to a part above it: the equipment-model and
// unit-cost library items (classes 9501 and 9001), and the configuration
// items (every class of theirs). Each such part registers its makers at
// start-up; the object tree asks here instead of naming those classes. A
// class without a maker is not made: the caller answers as for an object it
// could not open.
#pragma once

#include <memory>

class CplProjectConfig;
class CplProjectConfigItem;
class CplProjectObject;

namespace pl::core {

// A new object `name` of the maker's class beside `parent` (a library item
// beside its area, in the area's project and scenario), opened as the
// class's constructors open it (`create` 1 makes a missing object). The
// object is answered whether or not it is valid.
using ProjectObjectMaker = std::unique_ptr<CplProjectObject> (*)(const char* name, CplProjectObject& parent,
                                                                 int create);

// Registers the maker of `class_id`, replacing any registered before.
// REQUIRES: called during start-up, before objects are made.
void RegisterProjectObjectMaker(unsigned long class_id, ProjectObjectMaker maker);

// The maker registered for `class_id`, or null.
ProjectObjectMaker FindProjectObjectMaker(unsigned long class_id);

// A configuration item, held with the configuration's deleter so that the
// holder may be dropped where the item's class is not known.
using ConfigItemHolder = std::unique_ptr<CplProjectConfigItem, void (*)(CplProjectConfigItem*)>;

// A new item of `class_id` in the slot `slot_name` of `config`, validated
// with `validate`; an empty holder when the item is not valid.
using ConfigItemMaker = ConfigItemHolder (*)(unsigned long class_id, CplProjectConfig& config, const char* slot_name,
                                             int validate);

// Registers the maker of every configuration item class, replacing any
// registered before. REQUIRES: called during start-up.
void RegisterConfigItemMaker(ConfigItemMaker maker);

// The registered maker of configuration items, or null.
ConfigItemMaker FindConfigItemMaker();

}  // namespace pl::core
