/*
 * Resolves links to configuration objects and moves an area's X-group cards into its index sets. A
 * link is followed by the holder's kind, then through the item set of the wanted class when that
 * set opens, otherwise directly by class. The card move goes slot by slot, opening each index set
 * on demand, and commits the sets before the source group is deleted. Objects that turn out
 * invalid are destroyed here and reach the caller as null.
 */
#include "project/config/objecttree_steps.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "platform/base/odb.h"
#include "platform/base/value_slot.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/config/area_config_item.h"
#include "project/config/area_item_set.h"
#include "project/config/project_config.h"
#include "project/core/class_ids.h"
#include "project/core/config_classes.h"
#include "project/core/model_tests.h"
#include "project/objecttree/area_index_sets.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/item_object.h"
#include "project/objecttree/object_files.h"
#include "project/objecttree/project_object.h"

namespace {

using pl::classes::kAreaClass;
using pl::objecttree::kManhourIndexSet;
using pl::objecttree::kMaterialIndexSet;

// Ownership passes to the caller only for a valid object; an invalid one is destroyed with the
// unique_ptr when this returns.
template <typename T>
CplObject* IfValid(std::unique_ptr<T> object) {
  return object && object->IsValid() ? object.release() : nullptr;
}

// One index set of an X-group run, opened on its first card.
struct IndexSetRun {
  std::unique_ptr<CplAreaConfigItemSet> set;
  // Entries in the set so far; the next card is named one higher.
  int count = 0;
};

}  // namespace

namespace pl::config {

CplObject* LinkedObjectOf(CplObject& holder, const char* name, unsigned long class_id, const char* entry) {
  if (pl::objecttree::IsEmpty(name) || pl::models::IsValidLinkClassId(class_id) == 0 ||
      pl::models::IsValidLinkClassId(holder.ClassId()) == 0) {
    return nullptr;
  }
  // Exactly one of config and area can be set: an area must be a CplItemObject and any other
  // holder a CplProjectConfig, or the link gives null.
  const bool from_area = holder.ClassId() == kAreaClass;
  auto* config = from_area ? nullptr : dynamic_cast<CplProjectConfig*>(&holder);
  auto* area = from_area ? dynamic_cast<CplItemObject*>(&holder) : nullptr;
  if (config == nullptr && area == nullptr) return nullptr;
  unsigned long set_class = 0;
  const bool set_entry = GetProjConfSetClassFromEntryClass(class_id, set_class) != 0;

  // An area is opened through its project, whose name and scenario come from the configuration
  // object, so a link from one area to another gives null.
  if (class_id == kAreaClass) {
    if (config == nullptr) return nullptr;
    CplProject project(holder.UserInstance(), config->ProjectName(), config->ScenarioName(), 0, nullptr, nullptr,
                       0);
    if (project.IsValid() == 0) return nullptr;
    return IfValid(std::make_unique<CplProjectObject>(name, kAreaClass, project, 0));
  }

  std::unique_ptr<CplProjectConfigItemSet> set;
  if (set_entry) {
    set = area != nullptr ? std::make_unique<CplProjectConfigItemSet>(holder.UserInstance(), set_class, nullptr,
                                                                      nullptr, nullptr, area->ProjectName(), nullptr,
                                                                      0, nullptr)
                          : std::make_unique<CplProjectConfigItemSet>(set_class, config, nullptr, 0);
    // Dropping an invalid set sends the code below to the branches that open the item without one.
    if (set->IsValid() == 0) set.reset();
  }
  std::unique_ptr<CplProjectConfigItem> target;
  if (set) {
    target = std::make_unique<CplProjectConfigItem>(set.get(), entry, 0);
  } else if (area != nullptr) {
    target = std::make_unique<CplProjectConfigItem>(holder.UserInstance(), class_id, nullptr, name, entry, nullptr,
                                                    nullptr, 0, nullptr);
  } else {
    target = std::make_unique<CplProjectConfigItem>(class_id, config, entry, 0);
  }
  return IfValid(std::move(target));
}

const char* SlotNameOfItem(CplObject& object) {
  auto* item = dynamic_cast<CplProjectConfigItem*>(&object);
  return item != nullptr ? item->SlotName() : nullptr;
}

int MoveAreaXGroupCards(CplProjectObject& area, const char* group, CplODB* file, bool& material_emptied,
                    bool& manhour_emptied) {
  if (group == nullptr || *group == '\0' || file == nullptr || file->IsValid() == 0) return 0;
  CStrList slots;
  if (file->GetSlots(group, slots, 0) == 0 || slots.GetLength() == 0) return 0;

  IndexSetRun runs[2];
  // Opens a set when its first readable card turns up, so a group without man-hour cards neither
  // opens nor empties the man-hour set.
  const auto open_run = [&](int which) -> IndexSetRun& {
    IndexSetRun& run = runs[which];
    if (run.set) return run;
    const unsigned long set_class = which == 0 ? kMaterialIndexSet : kManhourIndexSet;
    const auto open = [&](int validate) {
      return std::make_unique<CplAreaConfigItemSet>(area.UserInstance(), set_class, area.ObjectName(),
                                                    area.ProjectName(), area.ScenarioName(), validate, area.Path());
    };
    // The second try, with validate 1, is made only when the set does not open as it stands.
    run.set = open(0);
    if (run.set->IsValid() == 0) run.set = open(1);
    bool& set_emptied = which == 0 ? material_emptied : manhour_emptied;
    // The flag belongs to the caller and outlives this call: the first group empties the set, and
    // later groups sharing the flag add to it.
    if (run.set->IsValid() != 0 && !set_emptied) {
      run.set->DeleteAllEntries();
      set_emptied = true;
    }
    CStrList entries;
    // Numbering goes on from what the set holds: after emptying, the first card becomes "Item 1";
    // with three entries kept, it becomes "Item 4".
    if (run.set->IsValid() != 0 && run.set->GetEntries(entries) != 0) run.count = static_cast<int>(entries.GetLength());
    return run;
  };

  for (unsigned long i = 0; i < slots.GetLength(); ++i) {
    const CplString slot(slots.GetTextAt(i));
    if (slot.IsEmpty() != 0 || slot.IsBlank() != 0) continue;
    int which = -1;
    // Material is tested first, so a slot name containing both texts goes to the material set.
    if (slot.Find("Material Index") >= 0) {
      which = 0;
    } else if (slot.Find("Manhour Index") >= 0) {
      which = 1;
    } else {
      continue;
    }
    CplGenericSlot card(area.UserInstance(), file->DB(), group, slot.Text(), 0, 0);
    if (card.IsValid() == 0) continue;
    CStrList names;
    CStrList values;
    card.LoadAllSlots(names, values, 0, 0);
    IndexSetRun& run = open_run(which);
    if (run.set->IsValid() == 0) continue;
    char entry[32];
    std::snprintf(entry, sizeof entry, "Item %d", run.count + 1);
    // A refused name leaves count as it was, so the next card for this set tries the same number.
    if (run.set->AddEntry(entry) == 0) continue;
    const std::unique_ptr<CplProjectConfigItem> item(run.set->InstantiateEntry(entry));
    if (item == nullptr || item->IsValid() == 0) continue;
    item->UnLoadAllSlots(names, values, 0);
    item->Commit();
    ++run.count;
  }
  // A run without a set met no readable card of its kind and has nothing to commit.
  for (IndexSetRun& run : runs) {
    if (run.set && run.set->IsValid() != 0) run.set->Commit();
  }
  // The group is deleted only after the commits, since until then it is the stored source of the
  // cards.
  CStrList done;
  done.Append(group);
  file->DeleteObjects(done);
  return 1;
}

std::unique_ptr<CplObject> OpenAreaConfigObject(CplProjectObject& area, unsigned long class_id) {
  auto config = std::make_unique<CplAreaConfigItem>(area, class_id, 0);
  if (config->IsValid() == 0) return nullptr;
  return config;
}

}  // namespace pl::config
