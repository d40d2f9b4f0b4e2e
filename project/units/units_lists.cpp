// Many slots of an object into base units in an in-memory object, and back
// from an in-memory object into another object in project units: the copies
// of components, streams, areas and bulks between projects.
#include "project/units/units_lists.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "project/core/class_ids.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"
#include "project/units/cost_slots.h"
#include "project/units/units_conversion.h"

namespace {

using pl::classes::kComponentClass;
using pl::classes::kNozzleClass;
using pl::classes::kPipelineAreaClass;
// Appended to a slot's name to keep the value as it stood before conversion. ReadIntoBase writes
// such slots and SetValuesInUOM clears them away again.
constexpr const char* kOriginalSuffix = "_Orig_Procurement_Value";

using TemplateFor = std::function<CplTemplate*(const std::string& slot)>;

bool IsBlank(const char* text) { return text == nullptr || CplString(text).IsBlank() != 0; }

// The template of an object as if it were of another class; owned by the list.
CplTemplate* TemplateOfClass(CplValueObject& object, unsigned long class_id) {
  // The lookup goes by the object's class id, so the id is swapped for the call and put back
  // before returning. Callers keep using the object under its own class, and the result stays null
  // when no template is found.
  const unsigned long own = object.ClassId();
  object.SetClassId(class_id);
  CplTemplate* found = nullptr;
  CplTemplateList::GetATemplate(&object, &found);
  object.SetClassId(own);
  return found;
}

// An object's own template, and for a component the nozzle slots' template.
TemplateFor ObjectTemplates(CplValueObject& object) {
  CplTemplate* own = nullptr;
  CplTemplateList::GetATemplate(&object, &own);
  // Null for anything but a component, which makes the function below fall through to the object's
  // own template for every slot.
  CplTemplate* nozzles = object.ClassId() == kComponentClass ? TemplateOfClass(object, kNozzleClass) : nullptr;
  // The two pointers are captured by value, so the function stays usable after this call returns.
  // The prefix must stand at the very start of the slot name, since rfind with position 0 matches
  // nowhere else.
  return [own, nozzles](const std::string& slot) {
    if (nozzles != nullptr && nozzles->IsValid() && slot.rfind("CpNozzle", 0) == 0) return nozzles;
    return own;
  };
}

// An area's slots take the first of its configuration templates that has them.
TemplateFor AreaTemplates(CplValueObject& area, bool module) {
  std::vector<CplTemplate*> templates;
  // The order is the priority: when two templates have the same slot, the class listed earlier
  // wins. The last class depends on the area, 2299 for a module and 2298 otherwise.
  for (unsigned long class_id : {2289UL, 2290UL, 2291UL, 2292UL, 2293UL, 2294UL, 2295UL, 2296UL, 2297UL,
                                 module ? 2299UL : 2298UL}) {
    if (CplTemplate* found = TemplateOfClass(area, class_id)) templates.push_back(found);
  }
  // The vector is copied into the function because the local one ends with this call. A slot that
  // no template has yields null, which callers pass on to the conversion.
  return [templates](const std::string& slot) -> CplTemplate* {
    for (CplTemplate* candidate : templates) {
      if (candidate->HasSlot(slot.c_str()) != 0) return candidate;
    }
    return nullptr;
  };
}

bool IsModule(CplValueObject& object) {
  CplSlot type;
  CplString text;
  // An area whose type cannot be read counts as no module.
  return object.GetValue("ArAreaType", type) != 0 && type.GetValue(text) != 0 && text.Compare("MODULE", 1) == 0;
}

// Returns 1 even when slots were skipped or nothing was read, so the result says nothing about
// single slots. A slot that is blank, unread or refused by the conversion is simply not written to
// the target.
int ReadIntoBase(CplValueObject& object, CplProject* project, const CStrList& names, CplGenericObjectInMemory& target,
                 const TemplateFor& template_for, bool inherit) {
  for (const std::string& name : names.Texts()) {
    if (IsBlank(name.c_str())) continue;
    CplSlot value;
    const int read = inherit ? object.GetValueWithInheritance(name.c_str(), value, nullptr)
                             : object.GetValue(name.c_str(), value);
    if (read == 0) continue;
    CplTemplate* slot_template = template_for(name);
    CplString project_units;
    // A bare number is taken to be in the project units its template gives for the slot, and gets
    // them attached before conversion. Numbers that already carry units keep them, and text is
    // left alone.
    if (value.IsNumber() && value.HasUnits() == 0 && slot_template != nullptr && slot_template->IsValid() &&
        slot_template->GetSlotUnits(name.c_str(), project_units) != 0 && project_units.IsBlank() == 0) {
      value.SetValue(value.Number(), project_units);
    }
    // Copied after the project units are attached and before the conversion changes the value, so
    // the kept original has its number together with its units.
    CplSlot original = value;
    int converted = 0;
    if (pl::project_units::GetValueInBaseUOM(slot_template, project, name.c_str(), value, converted) == 0) continue;
    target.SetValue(name.c_str(), value, 0);
    // For a slot "Length" that was converted, the target gets the base value under "Length" and
    // the earlier one under "Length_Orig_Procurement_Value".
    if (converted == 1) target.SetValue((name + kOriginalSuffix).c_str(), original, 0);
  }
  return 1;
}

// Gives empty text both for a slot that cannot be read and for one that holds none.
std::string TextOf(CplValueObject& object, const std::string& slot) {
  CplSlot value;
  CplString text;
  if (object.GetValue(slot.c_str(), value) == 0) return {};
  value.GetValue(text);
  return text.str();
}

// Blanks the entry of `name` in the operation's own copy of the names.
void Forget(std::vector<std::string>& names, const std::string& name) {
  // Entries are cleared, not erased, so the index of the running walk stays right; the walk then
  // passes over them as blank. Duplicates of the name are cleared too.
  for (std::string& entry : names) {
    if (entry == name) entry.clear();
  }
}

}  // namespace

int pl::project_units::GetValuesInBaseUOM(CplValueObject* object, CplProject* project, CStrList names,
                                  CplGenericObjectInMemory* target) {
  if (object == nullptr || target == nullptr || !object->IsValid() || !target->IsValid()) return 0;
  return ReadIntoBase(*object, project, names, *target, ObjectTemplates(*object), false);
}

int pl::project_units::GetValuesInBaseUOMWithInheritance(CplValueObject* object, CplProject* project, CStrList names,
                                                 CplGenericObjectInMemory* target) {
  if (object == nullptr || target == nullptr || !object->IsValid() || !target->IsValid()) return 0;
  return ReadIntoBase(*object, project, names, *target, ObjectTemplates(*object), true);
}

// Writes the slots one by one and drops companion slots (facet, unit, kept original) from the rest
// of the walk. The result is that of the last write, so an earlier failure can be hidden by a
// later success, and it is 0 when nothing was written.
int pl::project_units::SetValuesInUOM(CplValueObject* object, CplProject* project, CStrList names,
                              CplGenericObjectInMemory* source) {
  if (object == nullptr || source == nullptr || !object->IsValid() || !source->IsValid()) return 0;
  const TemplateFor template_for = ObjectTemplates(*object);
  // Forget changes this copy, while `names` stays whole for the membership test below.
  std::vector<std::string> walk = names.Texts();
  int result = 0;
  for (std::size_t i = 0; i < walk.size(); ++i) {
    // A copy, not a reference, because Forget may clear entries of `walk` while the name is still
    // needed.
    const std::string name = walk[i];
    if (IsBlank(name.c_str())) continue;
    CplSlot value;
    if (source->GetValue(name.c_str(), value) == 0) continue;
    int converted = 0;
    if (pl::project_units::GetValueInUOM(template_for(name), project, name.c_str(), value, converted) == 0) continue;
    result = object->SetValue(name.c_str(), value, 0);
    CplString facet_slot;
    // The facet slot is dropped only if it was asked for and has text in the source; its source
    // text is then not written by a later step.
    if (source->GetSlotFacetName(name.c_str(), facet_slot) != 0 && names.IsMember(facet_slot) != 0 &&
        !TextOf(*source, facet_slot.str()).empty()) {
      Forget(walk, facet_slot.str());
    }
    CplString unit_slot;
    // After a conversion the unit slot no longer fits the value just written. Deleting it covers a
    // list where it came earlier and was already copied, and forgetting it covers one where it
    // comes later.
    if (converted == 1 && pl::project_units::GetProcUnitSlot(object, name.c_str(), unit_slot) != 0 && unit_slot.IsEmpty() == 0) {
      object->DeleteAttribute(unit_slot);
      Forget(walk, unit_slot.str());
    }
    const std::string original_name = name + kOriginalSuffix;
    CplSlot original;
    if (source->GetValue(original_name.c_str(), original) != 0) {
      CplString original_unit_slot;
      // The unit slot goes only if it repeats the units of the kept original. With an original in
      // "FT", a unit slot reading "FT" is removed, but one reading "M" stays.
      if (original.HasUnits() != 0 && pl::project_units::GetProcUnitSlot(object, name.c_str(), original_unit_slot) != 0 &&
          original_unit_slot.IsEmpty() == 0 && TextOf(*source, original_unit_slot.str()) == original.Units()) {
        object->DeleteAttribute(original_unit_slot);
        Forget(walk, original_unit_slot.str());
      }
      // The kept original is not carried into the object, whichever side of its slot it stands on
      // in the list.
      object->DeleteAttribute(original_name.c_str());
      Forget(walk, original_name);
    }
  }
  return result;
}

int pl::project_units::GetAreaValuesInBaseUOM(CplValueObject* area, CplProject* project, CStrList names,
                                      CplGenericObjectInMemory* target) {
  if (area == nullptr || target == nullptr || !area->IsValid() || !target->IsValid()) return 0;
  // Pipeline areas use their own template, not the list of area configuration templates.
  if (area->ClassId() == kPipelineAreaClass) return pl::project_units::GetValuesInBaseUOM(area, project, names, target);
  return ReadIntoBase(*area, project, names, *target, AreaTemplates(*area, IsModule(*area)), false);
}

int pl::project_units::SetAreaValuesInUOM(CplValueObject* area, CplProject* project, CStrList names,
                                  CplGenericObjectInMemory* source) {
  if (area == nullptr || source == nullptr || !area->IsValid() || !source->IsValid()) return 0;
  if (area->ClassId() == kPipelineAreaClass) return pl::project_units::SetValuesInUOM(area, project, names, source);
  // Whether this is a module is read from the source, the side the values come from, while the
  // templates are looked up through the receiving area.
  const TemplateFor template_for = AreaTemplates(*area, IsModule(*source));
  int result = 0;
  for (const std::string& name : names.Texts()) {
    if (IsBlank(name.c_str())) continue;
    CplSlot value;
    if (source->GetValue(name.c_str(), value) == 0) continue;
    int converted = 0;
    // Unlike SetValuesInUOM, this leaves facet, unit and original slots as ordinary entries of the
    // list. Here too the result is that of the last write.
    if (pl::project_units::GetValueInUOM(template_for(name), project, name.c_str(), value, converted) != 0) {
      result = area->SetValue(name.c_str(), value, 0);
    }
  }
  return result;
}
