// Unique names for new components, areas and streams of a project. A name is
// tried as it is, then with the variant numbers 1 to 9998; when all are
// taken the generator fails and leaves the name as it was, rather than
// handing out a name that is already in use.
#include "project/objecttree/model_key.h"
#include "project/objecttree/name_generators.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "platform/lists/str_list_index.h"
#include "platform/lists/tlist.h"
#include "project/core/area_display_names.h"
#include "project/core/buffers.h"
#include "project/core/class_ids.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/line_base.h"
#include "project/objecttree/name_variants.h"
#include "project/objecttree/object_files.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/valid_project.h"

namespace pl::facade {

// Number 0 asks for the name without a variant, and kLastNameVariant itself is still tried. With
// "A" and "A#1" taken, suffix variants give "A#2". Nothing is returned once the last number is
// taken too.
std::optional<std::string> FirstFreeName(const std::function<std::string(int)>& candidate,
                                         const std::function<bool(const std::string&)>& taken) {
  for (int number = 0; number <= kLastNameVariant; ++number) {
    std::string name = candidate(number);
    if (!taken(name)) return name;
  }
  return std::nullopt;
}

// The number goes in front: "V-1" with 2 becomes "#2#V-1". An existing prefix is not parsed, so
// "#1#V-1" with 1 becomes "#1##1#V-1".
std::string ComponentVariant(const std::string& name, int number) {
  return number == 0 ? name : "#" + std::to_string(number) + "#" + name;
}

// Areas and streams carry the number at the end: "Feed" with 3 becomes "Feed#3".
std::string SuffixVariant(const std::string& name, int number) {
  return number == 0 ? name : name + "#" + std::to_string(number);
}

}  // namespace pl::facade

namespace {

using pl::facade::kNameBufferSize;
using pl::objecttree::kModelKeyLength;

using pl::classes::kAreaClass;
using pl::classes::kPipelineAreaClass;

using pl::objecttree::IsEmpty;
using pl::objecttree::IsValidProject;

// The name part of a component's object name: from its 15th character on.
std::string NamePart(const char* object_name) {
  // A name no longer than the model key has no name part, and the list builder skips such an item.
  const std::size_t length = std::strlen(object_name);
  return length > kModelKeyLength ? std::string(object_name + kModelKeyLength) : std::string();
}

// The items of one area object.
void AppendItems(CplProjectObject& area, TList<CplObjectInfoNode>& items, int sorted) {
  area.GetEquipment(&items, sorted);
}

}  // namespace

namespace pl::objecttree {

int GetComponentNameLists(const char* file, const char* area, CStrList& names, CStrList& display_names,
                          CplProject* project) {
  if (IsEmpty(file) || !IsValidProject(project)) return 0;
  TList<CplObjectInfoNode> items;
  if (!IsEmpty(area)) {
    // The caller gives only a name, not the kind of area, so the plain area class is tried first
    // and the pipeline class second. The call fails when neither gives a valid object.
    auto area_object = std::make_unique<CplProjectObject>(area, kAreaClass, *project, 0);
    if (!area_object->IsValid())
      area_object = std::make_unique<CplProjectObject>(area, kPipelineAreaClass, *project, 0);
    if (!area_object->IsValid()) return 0;
    AppendItems(*area_object, items, 0);
  } else {
    TList<CplObjectInfoNode> areas;
    // Without an area name the items of the whole project are gathered, and an area that cannot be
    // opened is passed over.
    project->GetAreas(&areas, 1);
    for (unsigned long i = 0; i < areas.GetLength(); ++i) {
      std::unique_ptr<CplProjectObject> area_object(areas.ItemAt(i)->Instantiate(*project, 0));
      if (area_object) AppendItems(*area_object, items, 1);
    }
  }
  // Finding no items returns 0 like a bad argument does, with both name lists untouched.
  if (items.GetLength() == 0) return 0;

  for (unsigned long i = 0; i < items.GetLength(); ++i) {
    std::unique_ptr<CplProjectObject> item(items.ItemAt(i)->Instantiate(*project, 0));
    if (!item) continue;
    char display[kNameBufferSize] = {};
    if (item->GetValue("Display Name", display, sizeof display) == 0) display[0] = '\0';
    const std::string part = NamePart(item->ObjectName());
    // Skipping before either append keeps the two lists parallel: entry i of both belongs to the
    // same item.
    if (part.empty()) continue;
    names.Append(part.c_str());
    // An item without a readable display name is listed under its name part, so the display list
    // has no gaps.
    display_names.Append(display[0] != '\0' ? display : part.c_str());
  }
  return 1;
}

namespace {

// Writes into `name` its model key followed by the first of its name part
// and the variants "#n#" of it that `taken` (key, variant) does not hold; 0,
// leaving the name, when every variant is taken.
int GenerateComponentName(char* name, const std::function<bool(const std::string&, const std::string&)>& taken) {
  // The result is written back over `name` with a limit of kNameBufferSize, so the caller's buffer
  // must have that size.
  const std::string whole(pl::facade::BoundedText(name, kNameBufferSize));
  // Text no longer than the key is taken as a bare name part with an empty key. Variants change
  // only the part after the key, and the key is put back in front of the result.
  const bool has_key = whole.size() > kModelKeyLength;
  const std::string key = has_key ? whole.substr(0, kModelKeyLength) : std::string();
  const std::string rest = has_key ? whole.substr(kModelKeyLength) : whole;
  const std::optional<std::string> free =
      pl::facade::FirstFreeName([&](int number) { return pl::facade::ComponentVariant(rest, number); },
                                [&](const std::string& candidate) { return taken(key, candidate); });
  if (!free) return 0;
  return pl::facade::CopyOut(key + *free, name, kNameBufferSize) ? 1 : 0;
}

}  // namespace

int NamesGenerateNewCompName(const char* file, const char* area, char* name, int display, CplProject* project) {
  if (IsEmpty(file) || IsEmpty(name) || !IsValidProject(project)) return 0;
  // During a merge the full name, key included, is compared with the static equipment list, and
  // neither the area nor `display` plays a role. Otherwise only name parts or display names are
  // compared, so a part used under a different model key counts as taken.
  if (CplProject::GetMergeParameter() != 0) {
    return GenerateComponentName(name, [](const std::string& key, const std::string& candidate) {
      return pl::lists::IsMemberIndexed(CplProject::m_nEquipments, key + candidate);
    });
  }
  CStrList names;
  CStrList display_names;
  if (GetComponentNameLists(file, area, names, display_names, project) == 0) return 0;
  return NamesGenerateNewCompNameAmong(name, display != 0 ? display_names : names);
}

// The key is ignored in the test, so `taken` must hold names without it, as GetComponentNameLists
// produces them. The key still returns in the name written back.
int NamesGenerateNewCompNameAmong(char* name, const CStrList& taken) {
  if (IsEmpty(name)) return 0;
  return GenerateComponentName(name, [&taken](const std::string&, const std::string& candidate) {
    return pl::lists::IsMemberIndexed(taken, candidate);
  });
}

int NamesGenerateNewAreaName(char* name, CplProject* project, int display) {
  if (IsEmpty(name) || !IsValidProject(project)) return 0;
  const std::string base(pl::facade::BoundedText(name, kNameBufferSize));
  std::function<bool(const std::string&)> taken;
  // Both branches only choose the set of names to test against; `display` selects display or
  // internal names in each. The lambdas keep a reference or pointer to that set, so it has to stay
  // in place until the search below ends.
  if (CplProject::GetMergeParameter() != 0) {
    const CStrList& names = display != 0 ? CplProject::m_nAreaDispNames : CplProject::m_nAreaList;
    taken = [&names](const std::string& name) { return names.IsMember(name.c_str()) != 0; };
  } else {
    const pl::core::AreaDisplayNames* areas = pl::core::CurrentAreaDisplayNames(project->FnWithPath());
    // Without display names for this project's path uniqueness cannot be checked, so the call
    // fails and leaves the name as it was.
    if (areas == nullptr) return 0;
    taken = [areas, display](const std::string& name) {
      return display != 0 ? areas->HasDisplayName(name) : areas->HasInternalName(name);
    };
  }
  // Every variant is made from the original text, so numbers do not pile up: after "Area#1" comes
  // "Area#2", not "Area#1#2".
  const auto free =
      pl::facade::FirstFreeName([&](int number) { return pl::facade::SuffixVariant(base, number); }, taken);
  if (!free) return 0;
  return pl::facade::CopyOut(*free, name, kNameBufferSize) ? 1 : 0;
}

// A valid project without streams still returns 1 with nothing added, so a first stream can keep
// the name it was given.
int GetStreamLineNames(CplProject* project, CStrList& names) {
  if (!IsValidProject(project)) return 0;
  std::unique_ptr<TList<CplObjectInfoNode>> streams(project->GetStreams(0));
  for (unsigned long i = 0; streams && i < streams->GetLength(); ++i) {
    std::unique_ptr<CplStream> stream(streams->ItemAt(i)->InstantiateStream(*project, 0));
    char line_name[kNameBufferSize] = {};
    // A stream that cannot be opened or gives no line name adds nothing and does not stop the
    // others.
    if (stream && stream->GetLineName(line_name) != 0) names.Append(line_name);
  }
  return 1;
}

int NamesGenerateNewStreamName(char* name, CplProject* project) {
  CStrList stream_names;
  // The null test comes first so that the streams are not opened for a call that cannot give a
  // result.
  if (name == nullptr || GetStreamLineNames(project, stream_names) == 0) return 0;
  return NamesGenerateNewStreamNameAmong(name, stream_names);
}

// An empty name is accepted here, unlike for components and areas: if the empty text is taken, the
// first variant is "#1". When every variant is taken the buffer keeps its old text.
int NamesGenerateNewStreamNameAmong(char* name, const CStrList& taken) {
  if (name == nullptr) return 0;
  const std::string base(pl::facade::BoundedText(name, kNameBufferSize));
  const auto free =
      pl::facade::FirstFreeName([&](int number) { return pl::facade::SuffixVariant(base, number); },
                                [&](const std::string& c) { return pl::lists::IsMemberIndexed(taken, c); });
  if (!free) return 0;
  return pl::facade::CopyOut(*free, name, kNameBufferSize) ? 1 : 0;
}

}  // namespace pl::objecttree
