// Which slot holds the cost of an item and which its currency unit, the
// "Units" facet of a cost slot, evaluated summation costs, and the names of
// the older insulation schedule tables.
#include "project/units/cost_slots.h"

#include <string>

#include "platform/base/facet.h"
#include "platform/base/generic_object.h"
#include "project/core/class_tests.h"
#include "project/core/install_bulk_classes.h"
#include "project/core/model_names.h"
#include "project/templates/cpl_template.h"

namespace {

constexpr const char* kQuotedCost = "CpQuotedCost";
constexpr const char* kMaterialCurrencyUnit = "CpMaterialCurrencyUnit";

// The cost slot and currency-unit slot pairs of the instrument bulks.
struct CostPair {
  const char* cost;
  const char* unit;
};
// Read in both directions: GetCostSlot looks up the cost by its unit slot, GetProcUnitSlot the
// unit by its cost slot. Each name must therefore stay unique within its column.
constexpr CostPair kInstrumentPairs[] = {
    {"CpControlValveCost", "CpMaterialCurrencyUnitCV"},
    {"CpControlValveCostCV2", "CpMaterialCurrencyUnitCV2"},
    {"CpTotalSensorCost", "CpMaterialCurrencyUnitSensor"},
};

bool IsValidObject(CplValueObject* object) { return object != nullptr && object->IsValid(); }

// Class 9002 is handled as a component although it is tested apart from the project component
// classes.
bool IsComponentLike(unsigned long id) { return pl::classes::IsProjectComponentClass(id) || id == 9002; }
bool IsAdditionBulk(unsigned long id) { return id == 7115 || id == 7305; }
bool IsInstrumentBulk(unsigned long id) { return id == 7175 || id == 7335; }
bool IsOtherBulk(unsigned long id) {
  return pl::bulks::IsInstallBulkClass(id) || pl::bulks::IsInstallBulkSetClass(id);
}

// The cost slot of a component by the first letter of its model key.
const char* ComponentCostSlot(CplValueObject& object) {
  char category[256] = {};
  // An object name that cannot be split into codes falls back to the quoted cost, as does a letter
  // without a case below.
  if (pl::names::ExtractCodesAndName(object.ObjectName(), category, nullptr, nullptr) == 0) return kQuotedCost;
  // Only the first letter counts, and only in upper case: a category starting with "L" shares the
  // per-unit cost with "C", while "l" would give the quoted cost.
  switch (category[0]) {
    case 'C':
    case 'L': return "CpMaterialCostPerUnit";
    case 'S': return "CpMaterialCost";
    case 'Y': return "CpEquipmentCost";
    default: return kQuotedCost;
  }
}

}  // namespace

// Chooses the cost slot by the object's class. The unit slot matters only for instrument bulks,
// which have several costs told apart by their currency unit. An answer of 0 leaves `cost_slot` as
// the caller passed it.
int pl::project_units::GetCostSlot(CplValueObject* object, CplString unit_slot, CplString& cost_slot) {
  if (!IsValidObject(object)) return 0;
  const unsigned long id = object->ClassId();
  if (IsComponentLike(id)) {
    cost_slot = ComponentCostSlot(*object);
  } else if (IsAdditionBulk(id)) {
    cost_slot = "CpAdditionMaterialCost";
  } else if (IsInstrumentBulk(id)) {
    for (const CostPair& pair : kInstrumentPairs) {
      if (unit_slot.Compare(pair.unit, 0) == 0) {
        cost_slot = pair.cost;
        return 1;
      }
    }
    return 0;
  } else if (IsOtherBulk(id) || id == 2221) {
    // These classes have no single cost slot to name, so they must be caught before the final
    // branch hands out the quoted cost.
    return 0;
  } else {
    cost_slot = kQuotedCost;
  }
  return 1;
}

// Goes the other way from GetCostSlot, from cost slot to currency-unit slot. The cost slot is
// compared only for instrument bulks; other classes get their answer from the class alone,
// whatever cost slot is passed.
int pl::project_units::GetProcUnitSlot(CplValueObject* object, CplString cost_slot, CplString& unit_slot) {
  if (!IsValidObject(object)) return 0;
  const unsigned long id = object->ClassId();
  if (IsInstrumentBulk(id)) {
    for (const CostPair& pair : kInstrumentPairs) {
      if (cost_slot.Compare(pair.cost, 0) == 0) {
        unit_slot = pair.unit;
        return 1;
      }
    }
    return 0;
  }
  if (id == 2221) {
    unit_slot = "AcMaterialCurrencyUnit";
  } else if (!IsComponentLike(id) && !IsAdditionBulk(id) && IsOtherBulk(id)) {
    // Components and addition bulks are excluded first, so an id that also passes IsOtherBulk
    // still gets the common unit slot.
    return 0;
  } else {
    unit_slot = kMaterialCurrencyUnit;
  }
  return 1;
}

// Copies the currency unit onto the cost slot as its "Units" facet. The object's own unit slot is
// preferred, and the template's units for the cost slot are the fallback.
int pl::project_units::SetProcCurrFacetInfo(CplValueObject* object, const char* unit_slot, const char* cost_slot,
                                    CplTemplate* slot_template) {
  if (!IsValidObject(object) || unit_slot == nullptr || cost_slot == nullptr) return 0;
  CplSlot value;
  CplString units;
  if (object->GetValue(unit_slot, value) == 0 || value.GetValue(units) == 0 || units.IsBlank()) {
    // A blank value is cleared, so that without a usable template the test below sees an empty
    // text and sets no facet.
    units.Empty();
    if (slot_template != nullptr && slot_template->IsValid()) slot_template->GetSlotUnits(cost_slot, units);
  }
  if (!units.IsEmpty()) {
    CplFacet facet("Units", PL_FACET_TEXT);
    facet.SetValue(units.Text(), 0);
    object->SetFacet(cost_slot, "Units", facet, 0);
  }
  // The answer is 1 even when no units were found; 0 is kept for an unusable object or a null slot
  // name.
  return 1;
}

int pl::project_units::GetSummationCosts(unsigned long user_instance, char* file, char* slot, double* value, char* units) {
  if (file == nullptr || slot == nullptr || value == nullptr) return 0;
  CplGenericObject costs(user_instance, file, "Evaluated Costs");
  if (!costs.IsValid()) return 0;
  CplSlot read;
  // A value that is not a number counts as missing, and `*value` is left alone.
  if (costs.GetValue(slot, read) == 0 || !read.IsNumber()) return 0;
  // Without units the number is returned as stored. With units, the conversion's own answer
  // becomes the result, so a failed conversion is passed on to the caller.
  if (units == nullptr || *units == '\0') {
    *value = read.Number();
    return 1;
  }
  return read.GetValueInUnits(units, *value);
}

int pl::project_units::GetOldInsTable(char letter, CplString& table) {
  switch (letter) {
    case 'C': table = "ColdSched"; break;
    case 'H': table = "HeavySched"; break;
    case 'L': table = "LightSched"; break;
    case 'M': table = "MedSched"; break;
    // Any other letter, lower case included, leaves `table` unchanged and still answers 1, so the
    // return value does not tell whether a name was found.
    default: break;
  }
  return 1;
}
