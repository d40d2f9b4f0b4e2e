// CplProject: merging areas and their components from another open project.
//
// The merge lists are process-wide: the target's area object names, area
// display names and component names (CplProject's), and the report group
// titles of the target and the numbers this merge gave to each source title
// (here). While the host has set the merge flag, the name generators test
// new names against them. Every refusal empties them, so that no later merge
// tests names against what a refused one left behind.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/lists/str_list.h"
#include "platform/lists/str_list_index.h"
#include "platform/ui/message_box.h"
#include "platform/ui/progress.h"
#include "project/config/area_config_item.h"
#include "project/core/class_ids.h"
#include "project/core/model_names.h"
#include "project/core/relation_types.h"
#include "project/decks/field_layout.h"
#include "project/objecttree/counters.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/model_key.h"
#include "project/objecttree/name_generators.h"
#include "project/objecttree/object_cache.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_object.h"
#include "project/session/import_work.h"
#include "project/session/merge_cards.h"
#include "project/templates/bound_template.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_info.h"
#include "project/templates/cpl_template_list.h"

namespace {

using pl::classes::kAreaClass;
using pl::classes::kComponentClass;
using pl::classes::kPipelineAreaClass;
using pl::relation_types::kChildrenRelation;

// The limit covers the target's areas and the incoming ones together, and exactly 300 still
// passes: 200 in the target plus 100 incoming are merged, plus 101 are refused.
constexpr unsigned long kMaxAreas = 300;
// Titles are counted per side, each side without its own repeats. A title found on both sides
// counts twice, as the merge gives the incoming one a '#' variant.
constexpr unsigned long kMaxReportGroups = 90;
constexpr std::size_t kMergeTextSize = 512;
// A number read for the 'Q' card.
constexpr std::size_t kCardNumberSize = 9;
using pl::objecttree::kModelKeyLength;
constexpr const char* kAreasLimitMessage = "Number of Areas exceed the limit of 300.Merging aborted";
constexpr const char* kGroupsLimitMessage = "Number of Report Groups exceed the limit of 90.Merging aborted";

// The report group titles of the target's areas, each once.
CStrList m_lReportGroupTitles;
// Each source report group title, with the number this merge gave it.
CStrList m_lReportGroupNumbers;

// Slots of a source area that must not reach its copy. MergeArea sets the new title, number and
// pipeline title before it writes the copied slots, so the source's values would replace them if
// left in.
const char* const kAreaMergeSlots[] = {
    "__pl__REFERENCE_NUMBER",          "type",
    "ArUnitSubstationIdentifier",      "ArUnitSubstationSubordinateNumber",
    "ArPrimaryControlCenterReference", "ArReportGroupTitle",
    "ArReportGroupNumber",             "ArPipelineTitle",
};
// Slots of a source component that must not reach its copy. MergeEquipment adds `Display Name` and
// `CpItemDescription` again, with values made from the copy's own object name.
const char* const kComponentMergeSlots[] = {
    "__pl__REFERENCE_NUMBER", "DIRECT COSTS",         "ITEM COSTS REPORT FILE",   "object name",
    "Display Name",           "CpItemDescription",    "type",                     "__pl_PID_Is_Attached",
    "__pl_Vol_Mod_Is_Attached", "__pl__INTERNAL_NUMBER",
};
// The area configuration classes whose templates card creation keeps in
// memory; the last one only for an area that is no area module.
constexpr unsigned long kAreaTemplateClasses[] = {2289, 2290, 2291, 2292, 2293, 2294, 2295, 2296, 2297};
constexpr unsigned long kNonModuleTemplateClass = 2298;

std::string ReadText(CplValueObject& object, const char* slot, std::size_t size = kMergeTextSize) {
  std::vector<char> text(size, '\0');
  if (object.GetValue(slot, text.data(), size) == 0) return {};
  return text.data();
}

bool Usable(const CplBase* object) { return object != nullptr && object->IsValid() != 0; }

void ClearMergeLists() {
  CplProject::m_nAreaList.RemoveAll();
  CplProject::m_nAreaDispNames.RemoveAll();
  CplProject::m_nEquipments.RemoveAll();
  m_lReportGroupTitles.RemoveAll();
  m_lReportGroupNumbers.RemoveAll();
}

// The merge refused by a limit: the message, and no list left filled.
void Refuse(const char* message) {
  MessageBoxA(nullptr, message, nullptr, MB_OK);
  ClearMergeLists();
}

void AppendOnce(CStrList& list, const std::string& text) {
  if (list.IsMember(text.c_str()) == 0) list.Append(text.c_str());
}

// The target's areas into the area-name lists and their titles into the
// title list.
void CollectTargetAreas(CplProject& target) {
  // This function owns the returned list and the objects made from its nodes. A node that gives no
  // object adds nothing, so the count checked against the limit covers the areas that could be
  // opened.
  std::unique_ptr<TList<CplObjectInfoNode>> children(target.GetRelatives(kChildrenRelation, 0));
  for (unsigned long i = 0; children && i < children->GetLength(); ++i) {
    const std::unique_ptr<CplProjectObject> area(children->ItemAt(i)->Instantiate(target, 0));
    if (!area) continue;
    CplProject::m_nAreaDispNames.Append(ReadText(*area, "Display Name").c_str());
    CplProject::m_nAreaList.Append(area->ObjectName());
    AppendOnce(m_lReportGroupTitles, ReadText(*area, "ArReportGroupTitle"));
  }
}

// `list` without the entries at `positions` (of the list as it stands),
// the others in their order with their numbers.
void RemovePositions(CStrList& list, const std::vector<bool>& positions) {
  // A new list is built and then assigned, since removing entries in place would shift the later
  // ones away from their `positions`. Entries past the end of `positions` are kept.
  CStrList kept;
  for (unsigned long i = 0; i < list.GetLength(); ++i) {
    if (i < positions.size() && positions[i]) continue;
    std::uint64_t data = 0;
    const char* text = list.GetTextAt(i, &data);
    kept.Append(text, data);
  }
  list = kept;
}

// Removes each slot named in `slots` (and its facet slot) from the lists,
// whose entries at one position belong together. One pass over the lists:
// an area names a slot for each of its components, all of them stripped.
void StripSlots(const CplValueObject& object, const std::vector<std::string>& slots, CStrList& names,
                CStrList& values, CStrList& facets) {
  std::unordered_set<std::string> gone(slots.begin(), slots.end());
  for (const std::string& slot : slots) {
    CplString facet_slot;
    if (object.GetSlotFacetName(slot.c_str(), facet_slot) != 0) gone.insert(facet_slot.str());
  }
  // The positions are worked out from `names` alone and then applied to all three lists. With
  // names a, b, c and b to go, the marks are 0, 1, 0 and each list loses its entry 1, so the rest
  // still match.
  std::vector<bool> positions(names.GetLength(), false);
  bool any = false;
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    positions[i] = gone.contains(names.GetTextAt(i));
    any = any || positions[i];
  }
  if (!any) return;
  for (CStrList* list : {&names, &values, &facets}) RemovePositions(*list, positions);
}

// Sets the entry's number of `title` in the report group numbers, adding it.
void RememberGroupNumber(const std::string& title, int number) {
  m_lReportGroupNumbers.Append(title.c_str(), static_cast<std::uint64_t>(number));
}

// The merge's progress step per area, in percent.
double ProgressStep(unsigned long areas) { return areas == 0 ? 100.0 : 100.0 / static_cast<double>(areas); }

}  // namespace

// Both limits are checked before the first area is created, so a refusal leaves the target's areas
// as they were. The source areas are gone through twice: once to sort them by report group number
// and collect their titles, once to merge them. The result is 1 even if single areas or components
// could not be merged.
int pl::session::ImportWork::MergeProject(CplProject& project, CplProject* source) {
  if (!Usable(source)) return 0;
  // CollectTargetAreas appends, so entries of an earlier merge would be counted and tested as
  // areas of this target.
  ClearMergeLists();
  CollectTargetAreas(project);
  // The list has no quick look-up setting of its own: membership tests are
  // made on it as it stands.
  project.GetEquipment(CplProject::m_nEquipments, nullptr, 1);

  std::unique_ptr<TList<CplObjectInfoNode>> children(source->GetRelatives(kChildrenRelation, 0));
  if (!children) {
    ClearMergeLists();
    return 0;
  }
  if (children->GetLength() + CplProject::m_nAreaList.GetLength() > kMaxAreas) {
    Refuse(kAreasLimitMessage);
    return 0;
  }
  const double step = ProgressStep(children->GetLength());

  // The source areas by report group number, each group in the source's order.
  std::map<double, std::vector<CplObjectInfoNode*>> groups;
  CStrList source_titles;
  for (unsigned long i = 0; i < children->GetLength(); ++i) {
    CplObjectInfoNode* child = children->ItemAt(i);
    // This object is dropped at the end of the turn. The map keeps the node, which `children`
    // owns, so that list has to live until the merge loop is done.
    const std::unique_ptr<CplProjectObject> area(child->Instantiate(*source, 0));
    double number = 0;
    if (area) {
      AppendOnce(source_titles, ReadText(*area, "ArReportGroupTitle"));
      char units[kMergeTextSize] = {};
      // An area whose number cannot be read, or that gives no object, goes to group 0 and so comes
      // ahead of the positively numbered groups.
      if (area->GetValue("ArReportGroupNumber", number, units) == 0) number = 0;
    }
    groups[number].push_back(child);
  }
  if (source_titles.GetLength() + m_lReportGroupTitles.GetLength() > kMaxReportGroups) {
    Refuse(kGroupsLimitMessage);
    return 0;
  }

  status_init("Merging Components");
  int counter = 0;
  bool template_data = true;
  // The map yields its keys in ascending order, which fixes the order in which new group numbers
  // are drawn: source group 2 gets its number before source group 5.
  for (const auto& [number, members] : groups) {
    for (CplObjectInfoNode* child : members) {
      const std::unique_ptr<CplProjectObject> area(child->Instantiate(*source, 0));
      if (area) {
        // The fraction is cut off: with three areas the step is 33.33 and the values are 33, 66
        // and 100.
        const int progress = static_cast<int>((counter + 1) * step);
        const std::string line = "Merging components for area " + ReadText(*area, "Display Name");
        status_write(progress, 3, line.c_str());
        // The templates are taken once, from the first area that is not a pipeline area; a merge
        // of pipeline areas alone leaves the project's template list as it was.
        if (template_data && area->ClassId() != kPipelineAreaClass) {
          project.SetAreaTemplateData(area.get());
          template_data = false;
        }
        project.MergeArea(area.get(), source, CplProject::m_nAreaList, CplProject::m_nEquipments, progress);
      }
      ++counter;
    }
  }
  ClearMergeLists();
  status_close();
  return 1;
}

// Unlike MergeProject, this takes the areas in the order of `areas`, without sorting by group
// number, and returns no result. The named areas are opened before the title limit is checked and
// stay open until the end.
void pl::session::ImportWork::MergeAreas(CplProject& project, CStrList& areas, CplProject* source) {
  m_lReportGroupNumbers.RemoveAll();
  m_lReportGroupTitles.RemoveAll();
  if (!Usable(source) || project.IsValid() == 0) return;
  CollectTargetAreas(project);
  CplProject::m_nEquipments.RemoveAll();
  project.GetEquipment(CplProject::m_nEquipments, nullptr, 1);
  if (areas.GetLength() + CplProject::m_nAreaList.GetLength() > kMaxAreas) {
    Refuse(kAreasLimitMessage);
    return;
  }

  std::vector<std::unique_ptr<CplProjectObject>> named;
  CStrList source_titles;
  for (const std::string& name : areas.Texts()) {
    auto area = std::make_unique<CplProjectObject>(name.c_str(), kAreaClass, *source, 0);
    // The name does not tell the class, so the pipeline class is tried when the plain one finds
    // nothing. If both fail, the invalid object still goes into `named` and counts as a progress
    // step.
    if (area->IsValid() == 0) area = std::make_unique<CplProjectObject>(name.c_str(), kPipelineAreaClass, *source, 0);
    if (area->IsValid() != 0) AppendOnce(source_titles, ReadText(*area, "ArReportGroupTitle"));
    named.push_back(std::move(area));
  }
  if (source_titles.GetLength() + m_lReportGroupTitles.GetLength() > kMaxReportGroups) {
    Refuse(kGroupsLimitMessage);
    return;
  }

  status_init("Merging Components");
  bool template_data = true;
  const auto count = static_cast<int>(named.size());
  for (int k = 0; k < count; ++k) {
    CplProjectObject& area = *named[static_cast<std::size_t>(k)];
    const int progress = (k + 1) * 100 / count;
    const std::string line = "Merging components for area " + ReadText(area, "Display Name");
    status_write(progress, 3, line.c_str());
    if (area.IsValid() == 0) continue;
    if (template_data && area.ClassId() != kPipelineAreaClass) {
      project.SetAreaTemplateData(&area);
      template_data = false;
    }
    project.MergeArea(&area, source, CplProject::m_nAreaList, CplProject::m_nEquipments, progress);
  }
  status_close();
  CplProject::m_nAreaList.RemoveAll();
  CplProject::m_nAreaDispNames.RemoveAll();
  m_lReportGroupNumbers.RemoveAll();
  m_lReportGroupTitles.RemoveAll();
}

// Works in a fixed order: free display name, new area, report group title and number, copied
// slots, commit, host notice, then the components. The two list parameters are not read; names are
// tested against and added to the process-wide lists. A component that fails does not change the
// result.
int pl::session::ImportWork::MergeArea(CplProject& project, CplProjectObject* source_area, CplProject* source,
                                       CStrList& /*unused_areas*/, CStrList& /*unused_components*/, int progress) {
  if (!Usable(source_area) || !Usable(source)) return 0;
  std::vector<char> name(kMergeTextSize, '\0');
  source_area->GetValue("Display Name", name.data(), kMergeTextSize);
  const std::string title = ReadText(*source_area, "ArReportGroupTitle");
  // `name` goes in as the taken name and comes back as the new one, hence the writable buffer:
  // 'Feed' turns into 'Feed#1' if the target shows a 'Feed' already. A free name skips the
  // generator.
  if (CplProject::m_nAreaDispNames.IsMember(name.data()) != 0 &&
      pl::objecttree::NamesGenerateNewAreaName(name.data(), &project, 1) == 0) {
    return 0;
  }

  const bool pipeline = source_area->ClassId() == kPipelineAreaClass;
  CplProjectObject area(name.data(), pipeline ? kPipelineAreaClass : kAreaClass, project, 1);
  if (area.IsValid() == 0) return 0;
  // The chosen name is the new area's display name, whatever internal name
  // it was given: its titles carry it and the commit lists it.
  const std::string display_name = name.data();
  area.SetValue("Display Name", display_name.c_str(), 0);
  if (pipeline) area.SetValue("ArPipelineTitle", display_name.c_str(), 0);

  std::string new_title = title;
  // The variant is not added to the target's titles. Two source areas titled 'T' therefore both
  // find 'T' taken and 'T#1' free, and stay together in one group. If the target has 'T' and
  // 'T#1', both get 'T#2'.
  if (m_lReportGroupTitles.IsMember(title.c_str()) != 0) {
    for (int n = 1;; ++n) {
      new_title = title + "#" + std::to_string(n);
      if (m_lReportGroupTitles.IsMember(new_title.c_str()) == 0) break;
    }
  }
  area.SetValue("ArReportGroupTitle", new_title.c_str(), 0);
  if (!pipeline) {
    std::uint64_t number = 0;
    // Looked up by the source title, not the variant, so that the second area of a title finds the
    // number the first one was given.
    const long at = m_lReportGroupNumbers.GetIndex(title.c_str());
    if (at >= 0) {
      m_lReportGroupNumbers.GetTextAt(static_cast<unsigned long>(at), &number);
    } else {
      const int next = pl::objecttree::GetNextReportGroupNumber(project.UserInstance(), project.ProjectName(),
                                                                project.ScenarioName(), 1);
      // The counter gave no number: no area is merged under group 0.
      if (next <= 0) return 0;
      RememberGroupNumber(title, next);
      number = static_cast<std::uint64_t>(next);
    }
    area.SetValue("ArReportGroupNumber", static_cast<double>(number), "", 0);
  }

  CStrList names;
  CStrList values;
  CStrList facets;
  source_area->LoadAllSlots(names, values, facets, 0, 0);
  std::vector<std::string> stripped(std::begin(kAreaMergeSlots), std::end(kAreaMergeSlots));
  CStrList components;
  // The source area's component names are slots of the area too. They are stripped because the
  // components are merged one by one below, perhaps under other names.
  source_area->GetEquipment(components, 1);
  for (const std::string& component : components.Texts()) stripped.push_back(component);
  StripSlots(*source_area, stripped, names, values, facets);
  area.UnLoadAllSlots(names, values, facets, 0, 0);

  // Set after the copied slots, because this slot is not among the stripped ones and the source's
  // value would otherwise replace it.
  if (!display_name.empty()) area.SetValue("ArAreaSubAreaTitle", display_name.c_str(), 0);
  area.Commit();
  CplProject::m_nAreaList.Append(area.ObjectName());
  CplProject::m_nAreaDispNames.Append(display_name.c_str());
  project.NotifyHost(area.ObjectName(), PL_API_CALLBACK_AREA);

  const std::string file = area.FnWithPath();
  // The entry is given the address of a local object, so it has to be removed before this method
  // ends. It stays locked while the components are merged and is unlocked ahead of the removal.
  cplObjectClassEntry* entry = cplObjectCache::Add(file.c_str(), area.ObjectName(), &area, area.ClassId(), false);
  if (entry != nullptr) entry->Lock();
  TList<CplObjectInfoNode> items;
  source_area->GetEquipment(&items, 0);
  for (unsigned long i = 0; i < items.GetLength(); ++i) {
    const char* component = items.ItemAt(i)->ObjectName();
    // A negative `progress` turns the component lines off; the lines for the areas are written by
    // the callers.
    if (progress >= 0) {
      const std::string line = std::string("Component ") + component;
      status_write(progress, 4, line.c_str());
    }
    project.MergeEquipment(component, &area, source_area, source, CplProject::m_nEquipments);
  }
  if (entry != nullptr) entry->Unlock();
  cplObjectCache::Remove(file.c_str(), area.ObjectName());
  return 1;
}

// The copy's name is made of the model key, which is kept, and a tail, which is changed if the
// name is taken. The slots are then copied, with name, description and card numbers replaced by
// the copy's own. Without a free name or a valid new object the component is left out and the
// result is 0.
int pl::session::ImportWork::MergeEquipment(CplProject& project, const char* component, CplProjectObject* area,
                                            CplProjectObject* source_area, CplProject* source, CStrList& components) {
  if (component == nullptr || !Usable(area) || !Usable(source_area) || !Usable(source)) return 0;
  CplProjectObject original(component, kComponentClass, *source_area, 0);
  if (original.IsValid() == 0) return 0;

  char model[kMergeTextSize] = {};
  pl::names::GetPELORINModel(original.ObjectName(), model);
  const std::string model_key = model;
  // A display name that does not begin with the model key ("P-1") names no
  // item: the object name does, so that no two copies share a name.
  std::string display_name = ReadText(original, "Display Name");
  if (display_name.compare(0, model_key.size(), model_key) != 0) display_name = original.ObjectName();
  const std::string tail = display_name.size() > kModelKeyLength ? display_name.substr(kModelKeyLength) : "";

  // Two spellings are tested, the whole display name and the model key joined straight to the
  // tail. They differ where the key is shorter than the fixed key length.
  bool collision = pl::lists::IsMemberIndexed(components, display_name);
  if (!collision && !model_key.empty() && !tail.empty()) {
    collision = pl::lists::IsMemberIndexed(components, model_key + tail);
  }
  std::string new_tail = tail;
  if (collision) {
    std::vector<char> unique(kMergeTextSize, '\0');
    // At most 511 characters are copied. `copy` adds no terminator, so the last byte of the
    // zero-filled buffer serves as one.
    display_name.copy(unique.data(), kMergeTextSize - 1);
    if (pl::objecttree::NamesGenerateNewCompName(project.FnWithPath().c_str(), "", unique.data(), 0, &project) == 0) {
      MessageBoxA(nullptr, "Could not create a unique object name for item.  Import failed.", "Import Failed", MB_OK);
      return 0;
    }
    const std::string made = unique.data();
    new_tail = made.size() > kModelKeyLength ? made.substr(kModelKeyLength) : "";
  }
  // The constructor takes tail and key apart, so the new name must be handed over without its key
  // part.
  CplProjectObject copy(new_tail.c_str(), original.ClassId(), model_key.c_str(), *area, 1);
  if (copy.IsValid() == 0) return 0;

  CStrList names;
  CStrList values;
  CStrList facets;
  original.LoadAllSlots(names, values, facets, 0, 0);
  StripSlots(original, std::vector<std::string>(std::begin(kComponentMergeSlots), std::end(kComponentMergeSlots)),
             names, values, facets);
  // Read back from the copy, because display name, description, host notice and component list all
  // have to use the name it really got.
  const std::string object_name = copy.ObjectName();
  names.Append("Display Name");
  values.Append(object_name.c_str());
  facets.Append("");
  const std::string description = object_name.size() > kModelKeyLength ? object_name.substr(kModelKeyLength) : "";
  names.Append("CpItemDescription");
  values.Append(description.c_str());
  facets.Append("");
  const long cards_at = names.GetIndex("cards");
  if (cards_at >= 0) {
    const auto index = static_cast<unsigned long>(cards_at);
    std::string cards = values.GetTextAt(index);
    pl::session::RenumberQCard(cards, ReadText(copy, "__pl__INTERNAL_NUMBER", kCardNumberSize),
                               ReadText(copy, "__pl__ORDER_NUMBER", kCardNumberSize),
                               ReadText(copy, "__pl__REFERENCE_NUMBER", kCardNumberSize));
    const pl::templates::BoundTemplate item_template(copy);
    const auto layout = item_template.Get() != nullptr
                            ? pl::decks::GetFieldLayout(*item_template.Get(), "CpItemDescription")
                            : std::nullopt;
    // `cardPos` counts from 1 and PlaceOnQCard from 0: position 6 with length 5 covers offsets 5
    // to 9. A field on another card, or a template without this field, leaves the description off
    // the card.
    if (layout && layout->cardNumber == 0 && layout->cardPos > 0 && layout->dataLength > 0) {
      pl::session::PlaceOnQCard(cards, static_cast<std::size_t>(layout->cardPos - 1),
                                static_cast<std::size_t>(layout->dataLength), description);
    }
    values.SetAt(index, cards.c_str());
  }
  copy.UnLoadAllSlots(names, values, facets, 0, 0);
  copy.GetBulkInfoforMerge(&original, source, &project);

  project.NotifyHost(object_name.c_str(), PL_API_CALLBACK_COMPONENT);
  // MergeArea passes this same list as `components`, so the next component is tested against the
  // name just given.
  pl::lists::AppendIndexed(CplProject::m_nEquipments, object_name.c_str());
  return 1;
}

// The vector is handed to the project before it is filled, and `templates` goes on pointing at it.
// An object that is no CplProjectObject thus leaves an empty list behind. The result is 1 in every
// case.
int pl::session::ImportWork::SetAreaTemplateData(CplProject& project, CplValueObject* area) {
  auto owned = std::make_unique<std::vector<CplTemplateInfo>>();
  std::vector<CplTemplateInfo>* templates = owned.get();
  project.SetMemObjList(owned.release());
  auto* project_area = dynamic_cast<CplProjectObject*>(area);
  if (project_area == nullptr) return 1;
  std::vector<unsigned long> classes(std::begin(kAreaTemplateClasses), std::end(kAreaTemplateClasses));
  if (project_area->IsAreaModule() == 0) classes.push_back(kNonModuleTemplateClass);
  for (const unsigned long class_id : classes) {
    CplAreaConfigItem item(*project_area, class_id, 0);
    CplTemplate* found = nullptr;
    // A class without a template adds nothing, so a position in the vector does not tell the
    // class.
    if (CplTemplateList::GetATemplate(&item, &found) != 0 && found != nullptr) templates->emplace_back(found);
  }
  return 1;
}
