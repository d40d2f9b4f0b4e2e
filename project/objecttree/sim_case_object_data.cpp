// CplSimCaseObject::GetData: an object's slots as the user interface shows
// them: numbered slots of a class-406 object two-digit, the units of numbers
// as facets, and an edit button on a slot whose value names a sub-object of
// the file.
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/facet.h"
#include "platform/base/generic_object.h"
#include "platform/base/odb.h"
#include "platform/base/slot.h"
#include "project/core/class_ids.h"
#include "project/objecttree/sim_case.h"

namespace {

constexpr unsigned long kTwoDigitClass = 406;

bool IsBlank(const char* text) { return text == nullptr || std::string_view(text).find_first_not_of(" \t\r\n") == std::string_view::npos; }

// "1" to "9" become "01" to "09"; any other name stays.
std::optional<std::string> TwoDigitName(std::string_view name) {
  if (name.size() != 1 || name[0] < '1' || name[0] > '9') return std::nullopt;
  return std::string("0") + name[0];
}

bool IsHidden(CplValueObject& object, const char* slot) {
  CplFacet hidden;
  double value = 0;
  return object.GetFacet(slot, "Hidden", hidden) != 0 && hidden.GetValue(value) != 0 && value != 0;
}

// Whether a slot's value names a sub-object of the object: it differs from
// the object's name and contains it, or else it contains the object's
// display name and a "-".
bool NamesSubObject(std::string_view value, std::string_view object, std::string_view display) {
  if (value != object && value.find(object) != std::string_view::npos) return true;
  return !display.empty() && value.find(display) != std::string_view::npos && value.find('-') != std::string_view::npos;
}

void SetTextFacet(CplValueObject& object, const char* slot, const char* name, const char* text) {
  CplFacet facet(name, PL_FACET_TEXT);
  facet.SetValue(text, 0);
  object.SetFacet(slot, name, facet, 0);
}

void AddEditButton(CplValueObject& object, const char* slot) {
  CplFacet editable("Editable", PL_FACET_BOOL);
  editable.SetValue(1, PL_FACET_BOOL);
  object.SetFacet(slot, "Editable", editable, 0);
  SetTextFacet(object, slot, "Control", "Bitmap Button");
  SetTextFacet(object, slot, "Button Proc", "plapiui:EditSubSimObj");
}

}  // namespace

int CplSimCaseObject::GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& facets,
                              CStrList* /*titles*/) {
  const std::string file = FnWithPath();
  CplODB db(UserInstance(), file.c_str(), 0);
  CplSlot display_slot;
  CplString display;
  if (GetValue("Display Name", display_slot) != 0) display_slot.GetValue(display);
  const bool opened_here = db.IsValid() != 0 && db.IsOpen() == 0 && db.Open(1) != 0;

  CStrList slot_names;
  CStrList slot_values;
  CStrList slot_facets;
  LoadAllSlots(slot_names, slot_values, slot_facets, 0, 0);
  if (ClassId() == kTwoDigitClass) {
    for (unsigned long i = 0; i < slot_names.GetLength(); ++i) {
      if (const auto renamed = TwoDigitName(slot_names.GetTextAt(i)); renamed) slot_names.SetAt(i, renamed->c_str());
    }
  }

  int answer = 0;
  CplGenericObjectInMemory shown(UserInstance(), file.c_str());
  if (shown.IsValid() != 0) {
    shown.UnLoadAllSlots(slot_names, slot_values, slot_facets, 1, 0);
    shown.DeleteAttribute(pl::classes::kClassIdSlot);
    for (unsigned long i = 0; i < slot_names.GetLength(); ++i) {
      const char* name = slot_names.GetTextAt(i);
      if (IsBlank(name) || IsHidden(shown, name)) continue;
      CplSlot slot;
      slot.SetValue(slot_values.GetTextAt(i), PL_SLOT_TYPE_ANY);
      if (slot.IsValid() == 0) continue;
      if (slot.HasUnits() != 0) {
        SetTextFacet(shown, name, "Units", slot.Units());
      } else if (slot.IsList() == 0) {
        const std::string_view value = slot_values.GetTextAt(i);
        if (NamesSubObject(value, ObjectName(), display.str()) && db.ObjectExists(std::string(value).c_str()) != 0) {
          AddEditButton(shown, name);
        }
      }
    }
    answer = shown.LoadAllSlots(names, values, facets, ClassId() == kTwoDigitClass ? 1 : 0, 0);
  }
  count = 1;
  if (opened_here) db.Close(0);
  return answer;
}
