// CplProjectObject: the object's slots as the user interface's three
// parallel lists (names, values, facets), with the context entries that say
// which item the values belong to.
#include <string>

#include "project/core/class_ids.h"
#include "project/objecttree/project_object.h"

namespace {

using pl::classes::kAreaClass;
using pl::classes::kPipelineAreaClass;
using pl::classes::kUclItemClass;
using pl::classes::kEmlItemClass;
// RemoveContextData takes out just these names. A name added in GetContextData needs its entry
// here too, or it stays in the lists.
constexpr const char* kContextNames[] = {"MuObjectName", "MuReportGroup", "MuParentArea", "MuCompModel"};

// Appends to all three lists at once, so one index serves them all. A name already present keeps
// its value, and a null value is stored as an empty text.
void AddContext(CStrList& names, CStrList& values, CStrList& facets, const char* name, const char* value) {
  if (names.IsMember(name) != 0) return;
  names.Append(name);
  values.Append(value != nullptr ? value : "");
  facets.Append(" ");
}

}  // namespace

// Takes the values of exactly one item. The result is that of UnLoadAllSlots, whatever the second
// write of the description gives.
int CplProjectObject::SaveData(unsigned long count, CStrList& names, CStrList& values, CStrList& facets,
                               CStrList* /*titles*/) {
  if (count != 1) return 0;
  if (ClassId() == kUclItemClass || ClassId() == kEmlItemClass) return UnLoadAllSlots(names, values, facets, 0, 0);
  const int written = UnLoadAllSlots(names, values, facets, 0, 0);
  if (names.IsMember("CpItemDescription") != 0) {
    CplSlot description;
    if (GetValue("CpItemDescription", description) != 0) SetValue("CpItemDescription", description, 0);
  }
  return written;
}

// Sets the count to 1, the only count SaveData accepts.
int CplProjectObject::GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& facets,
                              CStrList* /*titles*/) {
  count = 1;
  return LoadAllSlots(names, values, facets, 0, 0);
}

// Areas and pipeline areas get their report group, if they have one, and return early; other items
// get their parent area, if found, and their model.
int CplProjectObject::GetContextData(unsigned long& /*count*/, CStrList& names, CStrList& values, CStrList& facets,
                                     CStrList* /*titles*/) {
  AddContext(names, values, facets, "MuObjectName", ObjectName());
  if (ClassId() == kAreaClass || ClassId() == kPipelineAreaClass) {
    if (const auto group = ReadText("ArReportGroupTitle"); group) {
      AddContext(names, values, facets, "MuReportGroup", group->c_str());
    }
    return 1;
  }
  if (char area[512] = {}; GetParentAreaName(area) != 0) AddContext(names, values, facets, "MuParentArea", area);
  AddContext(names, values, facets, "MuCompModel", Model());
  return 1;
}

// The index is looked up anew for each name, because a removal shifts the entries behind it. It is
// valid for values and facets only while the three lists are parallel. Names that are absent are
// passed over.
int CplProjectObject::RemoveContextData(unsigned long /*count*/, CStrList& names, CStrList& values,
                                        CStrList& facets, CStrList* /*titles*/) {
  for (const char* name : kContextNames) {
    const long index = names.GetIndex(name);
    if (index < 0) continue;
    const auto at = static_cast<unsigned long>(index);
    names.RemoveAt(at);
    values.RemoveAt(at);
    facets.RemoveAt(at);
  }
  return 1;
}
