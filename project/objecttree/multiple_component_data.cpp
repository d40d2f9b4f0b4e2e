// The table of a spreadsheet set: each object's slots with the facets of
// its template, one entry per object, and the way back.
#include <cstdint>
#include <memory>
#include <string>

#include "project/core/class_ids.h"
#include "project/core/class_tests.h"
#include "project/core/config_classes.h"
#include "project/core/cpl_gui_lib.h"
#include "project/objecttree/multiple_component.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/upper_part_hooks.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace {

using pl::classes::kAreaTitleAsReadClass;
using pl::classes::kAreaTitleClass;
constexpr std::size_t kTitleSize = 2048;
constexpr std::size_t kReportGroupSize = 260;
constexpr const char* kReferenceNumber = "__pl__REFERENCE_NUMBER";
// Areas of this report group are left out of a titled table.
constexpr const char* kHiddenReportGroup = "91";

// Reads and writes of the area title set run as the first area set with a
// configuration class of its own.
class ClassSwitch {
 public:
  // The switch happens only when the object carries the class `from`, so for any other set both
  // constructor and destructor leave the class id alone. Restoring in the destructor covers every
  // return path of the method that holds the switch.
  ClassSwitch(CplValueObject& object, unsigned long from, unsigned long to) : object_(object), from_(from) {
    switched_ = object.ClassId() == from;
    if (switched_) object.SetClassId(to);
  }
  ~ClassSwitch() {
    if (switched_) object_.SetClassId(from_);
  }
  ClassSwitch(const ClassSwitch&) = delete;
  ClassSwitch& operator=(const ClassSwitch&) = delete;

 private:
  CplValueObject& object_;
  unsigned long from_;
  bool switched_ = false;
};

// The linked list comes from CplGUILib and has to be given back through it, so the owning pointer
// calls the library's own delete function instead of `delete`.
struct LinkedListDeleter {
  void operator()(CStrList* linked) const { CplGUILib::DeleteLinkedGUIList(linked); }
};
using LinkedList = std::unique_ptr<CStrList, LinkedListDeleter>;

LinkedList Linked(CStrList& names, CStrList& values, CStrList& facets) {
  CStrList* created = nullptr;
  CplGUILib::CreateLinkedGUILists(names, values, facets, &created);
  return LinkedList(created);
}

// A slot's text, or `fallback` when it cannot be read.
std::string TextOr(CplProjectObject& object, const char* slot, std::size_t size, const char* fallback) {
  std::string text(size, '\0');
  if (object.GetValue(slot, text.data(), text.size()) == 0) return fallback;
  // The buffer is cut at its first null character, so the result has the length of the text and
  // not of the buffer.
  text.resize(text.find('\0'));
  return text;
}

// The row's "MuObjectName", or nothing.
const char* TargetName(CStrList& names, CStrList& values) {
  // Names and values run in parallel: the index found among the names is the index of the value.
  const long at = names.GetIndex("MuObjectName");
  return at < 0 ? nullptr : values.GetTextAt(static_cast<unsigned long>(at));
}

// Calls `save(object, names, values, facets)` for each of the first `count`
// rows of the table whose "MuObjectName" names one of the set's objects.
template <typename Save>
void ForEachNamedRow(const CplMultipleComponent& set, unsigned long count, CStrList& names, CStrList& values,
                     CStrList& facets, Save save) {
  // The three lists are linked once for the whole table, not once per row, and the link is
  // released when the loop is done.
  const LinkedList linked = Linked(names, values, facets);
  for (unsigned long i = 0; i < count; ++i) {
    CStrList row_names;
    CStrList row_values;
    CStrList row_facets;
    // A return of 0 skips the number. Gaps are normal, because the reading side numbers entries by
    // object position and leaves invalid objects out: with three objects and the second invalid,
    // it adds entries 0 and 2.
    if (CplGUILib::GetEntryFromLinkedGUIList(static_cast<int>(i), linked.get(), row_names, row_values, row_facets) ==
        0) {
      continue;
    }
    long position = -1;
    // The object is found by the name in the row and not by the entry number, so a row may stand
    // at another position than its object. A row that names no object of the set is passed over.
    CplProjectObject* object = set.FindObjByObjectName(TargetName(row_names, row_values), position);
    if (object != nullptr) save(*object, row_names, row_values, row_facets);
  }
}

}  // namespace

// One template serves every object with the same key, so it is bound again on each lookup. The
// binding holds only until the next lookup of that key: use the result before asking for another.
// A null key is treated as the empty string, as it is when the entry is stored.
CplTemplate* CplMultipleComponent::HeldTemplateFor(const char* key, CplValueObject& object) {
  const long at = m_models.GetIndex(key != nullptr ? key : "");
  if (at < 0) return nullptr;
  CplTemplate* held = GetTplAt(static_cast<unsigned long>(at));
  if (held != nullptr) held->SetValObject(&object);
  return held;
}

// A key that is already in the cache is never fetched again. A failed fetch is not recorded, so
// the next object with that key tries once more. The cache entry holds the template's address as a
// number beside the key, without owning the template.
CplTemplate* CplMultipleComponent::TemplateFor(const char* key, CplValueObject& object) {
  if (m_models.GetIndex(key != nullptr ? key : "") >= 0) return HeldTemplateFor(key, object);
  CplTemplate* found = nullptr;
  if (CplTemplateList::GetATemplate(&object, &found) == 0 || found == nullptr) return nullptr;
  m_models.Append(key != nullptr ? key : "", reinterpret_cast<std::uintptr_t>(found));
  return found;
}

namespace {

// This set's own attributes and those of an object's template, made ready
// to become facets.
bool PreparedAttributes(CplMultipleComponent& set, CplTemplate* object_template, CStrList& names,
                        CStrList& attributes) {
  // Without a template or its attribute lists there is nothing to apply, and the callers then
  // leave the row as it is.
  if (object_template == nullptr || object_template->GetAttribLists(names, attributes) == 0) return false;
  CStrList base_names;
  CStrList base_attributes;
  CplTemplate* own = nullptr;
  // When the set has no template of its own, both base lists stay empty and the preparation goes
  // on with them. For the area title set this lookup runs while ClassSwitch has the other class id
  // in place.
  if (CplTemplateList::GetATemplate(&set, &own) != 0 && own != nullptr) {
    own->GetAttribLists(base_names, base_attributes);
  }
  // Marking and title removal work on attributes, so the conversion to facets has to come last.
  // Reading and writing share this sequence, which lets a write take out the same facets that the
  // read put in.
  CplGUILib::MarkMissingSlotsNonEditable(base_names, base_attributes, names, attributes);
  CplGUILib::RemoveTitleInfoFromAttribLists(names, attributes);
  CplGUILib::ConvertAttribsToFacets(names, attributes, 1);
  return true;
}

}  // namespace

void CplMultipleComponent::AddTemplateFacets(CplTemplate* object_template, CStrList& names, CStrList& values,
                                             CStrList& facets) {
  CStrList attribute_names;
  CStrList attributes;
  if (!PreparedAttributes(*this, object_template, attribute_names, attributes)) return;
  CplGUILib::CombineFacetsToListFacets(names, values, facets, attribute_names, attributes, 1);
}

void CplMultipleComponent::RemoveTemplateFacets(CplTemplate* object_template, CStrList& names, CStrList& values,
                                                CStrList& facets) {
  CStrList attribute_names;
  CStrList attributes;
  if (!PreparedAttributes(*this, object_template, attribute_names, attributes)) return;
  CplGUILib::RemoveFacetsFromListFacets(names, values, facets, attribute_names, attributes, 1);
}

int CplMultipleComponent::GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& facets,
                                  CStrList* titles) {
  // A class id that is not a component class takes the area path, even one outside the range of
  // the sets. Such a set holds no objects, so reading gives a count of 0 and writing is refused.
  if (pl::classes::IsMultipleComponentUICompClass(ClassId()) != 0) {
    return getCompData(count, names, values, facets, titles);
  }
  return getAreaData(count, names, values, facets, titles);
}

int CplMultipleComponent::SaveData(unsigned long count, CStrList& names, CStrList& values, CStrList& facets,
                                   CStrList* unused) {
  if (pl::classes::IsMultipleComponentUICompClass(ClassId()) != 0) {
    return saveCompData(count, names, values, facets, unused);
  }
  return saveAreaData(count, names, values, facets, unused);
}

int CplMultipleComponent::getCompData(unsigned long& count, CStrList& names, CStrList& values, CStrList& facets,
                                      CStrList* titles) {
  count = 0;
  if (!m_objects) return 1;
  // The count includes invalid objects although the loop gives them neither row nor title. Saving
  // compares against this same length, so a host hands the count back unchanged.
  count = m_objects->GetLength();
  for (unsigned long i = 0; i < m_objects->GetLength(); ++i) {
    CplProjectObject* object = GetObjAt(i);
    if (object == nullptr || object->IsValid() == 0) continue;
    // A space stands in for a number that cannot be read, which keeps one title for each row
    // added.
    if (titles != nullptr) titles->Append(TextOr(*object, kReferenceNumber, kTitleSize, " ").c_str());
    // This lookup also fills the cache that saveCompData relies on, since writing does not fetch
    // templates.
    CplTemplate* object_template = TemplateFor(object->Model(), *object);
    CStrList row_names;
    CStrList row_values;
    CStrList row_facets;
    unsigned long one = 0;
    // The object's own slots come first, then its context data, and the template facets are laid
    // over both. saveCompData undoes these steps in reverse order.
    object->GetData(one, row_names, row_values, row_facets, nullptr);
    object->GetContextData(one, row_names, row_values, row_facets, nullptr);
    AddTemplateFacets(object_template, row_names, row_values, row_facets);
    CplGUILib::AddEntryToGUILists(static_cast<int>(i), row_names, row_values, row_facets, names, values, facets);
  }
  return 1;
}

int CplMultipleComponent::getAreaData(unsigned long& count, CStrList& names, CStrList& values, CStrList& facets,
                                      CStrList* titles) {
  // The switch must stand before the configuration class is looked up, because that lookup reads
  // ClassId().
  const ClassSwitch as_read(*this, kAreaTitleClass, kAreaTitleAsReadClass);
  count = 0;
  if (!m_objects) return 1;
  unsigned long config_class = 0;
  pl::config::GetAreaConfClassFromMultiClass(ClassId(), config_class);
  unsigned long titled = 0;
  for (unsigned long i = 0; i < m_objects->GetLength(); ++i) {
    CplProjectObject* area = GetObjAt(i);
    if (area == nullptr || area->IsValid() == 0) continue;
    if (titles != nullptr) {
      const std::string group = TextOr(*area, "ArReportGroupNumber", kReportGroupSize, "");
      // Leaving here skips the title, the count and the row together, so the three stay in step. A
      // group that cannot be read becomes an empty text and does not hide the area.
      if (CplString(group.c_str()).Compare(kHiddenReportGroup, 1) == 0) continue;
      titles->Append(TextOr(*area, "ArAreaSubAreaTitle", kTitleSize, " ").c_str());
      ++titled;
    }
    CStrList row_names;
    CStrList row_values;
    CStrList row_facets;
    unsigned long one = 0;
    area->GetData(one, row_names, row_values, row_facets, nullptr);
    area->GetContextData(one, row_names, row_values, row_facets, nullptr);
    // The facets come from the template of the area's configuration object, not of the area.
    // `config` goes out of scope after this block while the template stays cached, so a later use
    // has to go through TemplateFor or HeldTemplateFor to be bound again.
    if (const auto config = pl::objecttree::OpenAreaConfig(*area, config_class)) {
      AddTemplateFacets(TemplateFor(config->ObjectName(), *config), row_names, row_values, row_facets);
    }
    CplGUILib::AddEntryToGUILists(static_cast<int>(i), row_names, row_values, row_facets, names, values, facets);
  }
  // A titled table counts the rows it added; an untitled one counts all objects held. With two
  // areas, one of them in the hidden group, the titled count is 1, which saveAreaData refuses
  // because it expects 2. Read without titles when the table is to be written back.
  count = titles != nullptr ? titled : m_objects->GetLength();
  return 1;
}

int CplMultipleComponent::saveCompData(unsigned long count, CStrList& names, CStrList& values, CStrList& facets,
                                       CStrList*) {
  // An empty set accepts a count of 0 and returns 1; a set without an object list returns 0 for
  // any count. Beyond this check, a row that matches no object does not change the result.
  if (!m_objects || count != m_objects->GetLength()) return 0;
  ForEachNamedRow(*this, count, names, values, facets,
                  [&](CplProjectObject& target, CStrList& row_names, CStrList& row_values, CStrList& row_facets) {
                    // Template facets and context rows are added for display, so both are taken
                    // out before the object stores the row.
                    RemoveTemplateFacets(HeldTemplateFor(target.Model(), target), row_names, row_values, row_facets);
                    target.RemoveContextData(1, row_names, row_values, row_facets, nullptr);
                    target.SaveData(1, row_names, row_values, row_facets, nullptr);
                  });
  return 1;
}

int CplMultipleComponent::saveAreaData(unsigned long count, CStrList& names, CStrList& values, CStrList& facets,
                                       CStrList*) {
  if (!m_objects || count != m_objects->GetLength()) return 0;
  // The same switch as in getAreaData is needed here, so that the configuration class and the
  // set's own template match those used for reading.
  const ClassSwitch as_read(*this, kAreaTitleClass, kAreaTitleAsReadClass);
  unsigned long config_class = 0;
  pl::config::GetAreaConfClassFromMultiClass(ClassId(), config_class);
  ForEachNamedRow(*this, count, names, values, facets,
                  [&](CplProjectObject& area, CStrList& row_names, CStrList& row_values, CStrList& row_facets) {
                    area.RemoveContextData(1, row_names, row_values, row_facets, nullptr);
                    if (const auto config = pl::objecttree::OpenAreaConfig(area, config_class)) {
                      // If the table was not read first, no template is held and the facets remain
                      // in the row.
                      RemoveTemplateFacets(HeldTemplateFor(config->ObjectName(), *config), row_names, row_values,
                                           row_facets);
                    }
                    area.SaveData(1, row_names, row_values, row_facets, nullptr);
                  });
  return 1;
}
