// CplEMLObject: the item filled from its library entry, labelled for the
// user interface, committed and updated from its cards.
#include "project/libraries/eml_object.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/slot.h"
#include "platform/ui/conversion_dialog.h"
#include "platform/ui/message_box.h"
#include "platform/util/float_text.h"
#include "platform/util/string_lib.h"
#include "project/config/config_object.h"
#include "project/core/class_ids.h"
#include "project/decks/object_cards.h"
#include "project/libraries/eml_library.h"
#include "project/libraries/internal/item_facets.h"
#include "project/libraries/internal/item_name_check.h"
#include "project/libraries/internal/library_layout.h"
#include "project/libraries/internal/pair_values.h"
#include "project/objecttree/cpl_project.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace {

// The card that names an equipment-model item.
constexpr const char* kEmlNamingCard = "Y";

using pl::classes::kEmlItemClass;
using pl::libraries::kCostCurvePoints;
using pl::libraries::SetIntegerFacet;
using pl::libraries::SetListFacet;
using pl::libraries::SetNumberFacet;
using pl::libraries::SetTextFacet;

constexpr unsigned long kCurrencyBasisClass = 2205;
// Which of the two lists applies is settled in ProcessLibData by the item's template.
constexpr long kIpUnitNumbers = 1002;
constexpr long kMetricUnitNumbers = 1003;
// Both lengths leave out the closing null, so the buffers given to GetCategoryCode and
// GetItemTypeCode need at least 5 and 11 bytes.
constexpr std::size_t kCategoryLength = 4;
constexpr std::size_t kItemTypeLength = 10;

// The slot's value when it has one.
std::optional<CplSlot> ValueOf(CplValueObject& item, const char* slot) {
  // A slot that cannot be read and a slot holding an invalid value give the same empty answer, so
  // the callers need one test for both.
  CplSlot value;
  if (item.GetValue(slot, value) == 0 || value.IsValid() == 0) return std::nullopt;
  return value;
}

// A slot holding a number gives nothing here instead of being formatted: a unit stored as position
// 4 must not end up as the label "4".
std::optional<std::string> TextOf(CplValueObject& item, const char* slot) {
  const auto value = ValueOf(item, slot);
  if (!value || value->IsText() == 0) return std::nullopt;
  return std::string(value->Text());
}

// A unit position held by the item: a whole number within the list.
std::optional<unsigned long> PositionIn(const CplSlot& value, const CStrList& list) {
  const auto number = pl::libraries::NumberOf(value);
  // The range is checked on the floating value, before the cast, because converting a negative or
  // too large double to an unsigned type is undefined. With five entries 4.0 is taken and 5.0 is
  // not; an empty list takes no position.
  if (!number || *number < 0 || *number >= static_cast<double>(list.GetLength())) return std::nullopt;
  return static_cast<unsigned long>(*number);
}

// Removes the first entry named `name` from the parallel lists.
void RemovePair(CStrList& names, CStrList& values, CStrList& facets, const char* name) {
  // The three lists are matched by index, so the same index leaves each of them; removing it from
  // one alone would pair later names with the wrong values.
  const long at = names.GetIndex(name);
  if (at < 0) return;
  const auto index = static_cast<unsigned long>(at);
  names.RemoveAt(index);
  values.RemoveAt(index);
  facets.RemoveAt(index);
}

// The project's currency symbol, or nothing when the project or its
// standard basis does not open.
std::string ProjectCurrencyOfItem(const CplProjectObject& item) {
  // Opens the project from the names the item carries and reads the symbol off its standard basis.
  // An empty string stands for a failure at whichever step, and GetDataFromLib then asks for no
  // conversion.
  CplProject project(item.UserInstance(), item.ProjectName(), item.ScenarioName(), 0, nullptr, nullptr, 0);
  if (project.IsValid() == 0) return {};
  CplProjectConfig basis(project, kCurrencyBasisClass, "", 0);
  if (basis.IsValid() == 0) return {};
  CplSlot symbol;
  CplString text;
  if (basis.GetValue("Currency Symbol", symbol) == 0 || symbol.GetValue(text) == 0) return {};
  return text.str();
}

}  // namespace

// A name its "Y" card would cut makes nothing and leaves the item invalid;
// an item stored under such a name still opens.
CplEMLObject::CplEMLObject(const char* name, CplProjectObject& parent, int create)
    : CplLibraryObject(
          name, kEmlItemClass, parent,
          pl::libraries::CreateUnlessNameMisread(kEmlNamingCard, pl::libraries::CardNameOf(name, false), create)) {
  // The base class is already constructed when this runs, so a refused name can be shown through
  // the validity flag alone; callers test IsValid() after construction. Both helpers must be given
  // the same card name and create value to agree on the refusal.
  if (pl::libraries::NameRefused(kEmlNamingCard, pl::libraries::CardNameOf(name, false), create)) SetValid(0);
}

// Differs from the constructor above in handing the model to the base class and in passing true to
// CardNameOf.
CplEMLObject::CplEMLObject(const char* name, const char* model, CplProjectObject& parent, int create)
    : CplLibraryObject(
          name, kEmlItemClass, model, parent,
          pl::libraries::CreateUnlessNameMisread(kEmlNamingCard, pl::libraries::CardNameOf(name, true), create)) {
  if (pl::libraries::NameRefused(kEmlNamingCard, pl::libraries::CardNameOf(name, true), create)) SetValid(0);
}

CplEMLObject::~CplEMLObject() = default;

int CplEMLObject::GetDataFromLib(CplEMLLibrary* library, CplString ref_id) {
  if (library == nullptr || library->IsValid() == 0 || ref_id.IsEmpty() != 0) return 0;
  // The library has one current entry. A different one is emptied before the slot is renamed and
  // loaded, and the library then stays on the requested identifier, so this call changes the
  // library's state too.
  if (CplString(library->SlotName()).Compare(ref_id, 1) != 0) library->EmptySlot();
  library->SetSlotName(ref_id);
  if (library->loadSlot() == 0) return 0;
  CStrList names;
  CStrList values;
  CStrList facets;
  if (library->LoadAllSlots(names, values, facets, 0, 0) == 0) return 0;
  // What is left in the lists is written over the item's slots of the same names, so these pairs
  // go out first; the item keeps its own description.
  RemovePair(names, values, facets, "__CLASS_ID__");
  RemovePair(names, values, facets, "CpItemDescription");

  const std::string symbol = ProjectCurrencyOfItem(*this);
  CplString basis;
  library->GetLibCostBasis(basis);
  // The question is put when both currencies are known and differ, as with a project in USD and a
  // library in EUR. Otherwise "Cost Conversion" is not set here.
  if (!symbol.empty() && basis.IsEmpty() == 0 && basis.Compare(symbol.c_str(), 0) != 0) {
    double factor = -1;
    // The dialog is shown -1 as its preset. A zero answer means the user declined: no factor is
    // stored and the entry is still copied.
    if (plapig_EML_Specify_Conversion(symbol.c_str(), basis, factor) != 0) {
      // Costs are divided by the factor, so zero, a negative or a non-finite one cannot be used.
      // The preset -1 confirmed unchanged ends here as well and becomes 1, with the message.
      if (!std::isfinite(factor) || factor <= 0) {
        m_printf("The cost conversion factor %s is not a number above zero: 1 is used.\nIn .GetDataFromLib.",
                 compiler_float_to_string(factor).c_str());
        factor = 1;
      }
      SetValue("Cost Conversion", factor, "", 0);
    }
  }
  // The slots must be filled before ProcessLibData, which reads the pairs back from the item and
  // not from these lists. Its answer is not passed on: 1 below says that the pairs were copied,
  // not that the labelling went to its end.
  UnLoadAllSlots(names, values, facets, 0, 0);
  ProcessLibData();
  return 1;
}

// The unit may be held as a name such as "GPM" or as a position in the template's unit list.
// Either way the "Units" label is set when a name is known, and the position, once found, picks
// the unit number.
void CplEMLObject::LabelQuantity(const char* parameter, const char* unit, const char* unit_number,
                                 const char* value_slot, CplTemplate& item_template, CStrList& unit_numbers) {
  if (const auto name = TextOf(*this, parameter)) SetTextFacet(*this, value_slot, "Display Name", *name);
  const auto unit_value = ValueOf(*this, unit);
  if (!unit_value) return;
  CStrList units;
  CStrList descriptions;
  const bool listed = item_template.GetSlotScrollLists(unit_number, units, descriptions) != 0;
  std::optional<unsigned long> position;
  // A text that does not read as a number is the unit's name and is used as the label even when
  // the template does not list it; it then gets no unit number. A numeric text such as "4" goes to
  // the branch below.
  if (unit_value->IsText() != 0 && pl::libraries::NumberOfText(unit_value->Text()) == std::nullopt) {
    SetTextFacet(*this, value_slot, "Units", unit_value->Text());
    const long found = listed ? units.GetIndex(unit_value->Text()) : -1;
    if (found >= 0) position = static_cast<unsigned long>(found);
  } else if (listed) {
    position = PositionIn(*unit_value, units);
    if (position) SetTextFacet(*this, value_slot, "Units", units.GetTextAt(*position));
  }
  // The unit list and the unit number list are matched by position but come from different calls,
  // so the position is checked against this second length too. Position 3 in a list of three
  // numbers stores nothing.
  if (position && *position < unit_numbers.GetLength()) SetValue(unit_number, unit_numbers.GetTextAt(*position), 0);
}

// Works on the slots already in the item, in the order materials, quantities, cost curve. An early
// return leaves the labels set up to that point in place.
int CplEMLObject::ProcessLibData() {
  std::vector<std::string> materials;
  // The item's own material is read first and so heads the list: "CS" with the alternatives "SS"
  // and "AL" is offered as CS, SS, AL.
  for (const char* slot : {"CpMaterial", "CpAlternateMaterialA", "CpAlternateMaterialB"}) {
    if (const auto material = TextOf(*this, slot)) materials.push_back(*material);
  }
  if (!materials.empty()) {
    // Counted before the vector is moved away, after which its size can no longer be relied on.
    // One material leaves no choice and is made read-only.
    const bool alternatives = materials.size() >= 2;
    SetListFacet(*this, "CpMaterial", "Scroll Val", std::move(materials));
    if (alternatives) {
      SetTextFacet(*this, "CpMaterial", "Control", "Scroll List");
    } else {
      SetIntegerFacet(*this, "CpMaterial", "Read Only", 1, PL_FACET_BOOL);
    }
  }

  CplTemplate* item_template = nullptr;
  if (CplTemplateList::GetATemplate(this, &item_template) == 0 || item_template == nullptr) return 0;
  CStrList unit_numbers;
  CStrList unit_number_texts;
  item_template->GetScrollListsByPointer(item_template->IsIP() != 0 ? kIpUnitNumbers : kMetricUnitNumbers, unit_numbers,
                                         unit_number_texts);

  if (ValueOf(*this, "CpPrimarySizingParameter")) {
    LabelQuantity("CpPrimarySizingParameter", "CpPrimarySizeUnitOfMeasure", "CpPrimarySizeUnitOfMeasureNumber",
                  "CpPrimarySizingParameterValue", *item_template, unit_numbers);
    // Emptied so that a size entered for an earlier entry is not read against this one's curve.
    // Set the size after this method, not before it.
    SetValue("CpPrimarySizingParameterValue", "", 0);
  }
  constexpr struct {
    const char* parameter;
    const char* unit;
    const char* unit_number;
    const char* value_slot;
  } kDescriptive[] = {
      {"CpDescriptiveParameterA", "CpUnitOfMeasureA", "CpUnitOfMeasureNumberA", "CpDescriptiveParameterAValue"},
      {"CpDescriptiveParameterB", "CpUnitOfMeasureB", "CpUnitOfMeasureNumberB", "CpDescriptiveParameterBValue"},
  };
  for (const auto& quantity : kDescriptive) {
    if (const auto parameter = ValueOf(*this, quantity.parameter)) {
      CplString text;
      parameter->GetValue(text);
      // The parameter can be present but blank. Its value slot is then hidden yet still labelled
      // and reset; without the parameter the slot is made uneditable as well.
      if (text.IsBlank() != 0) SetIntegerFacet(*this, quantity.value_slot, "Hidden", 1, PL_FACET_BOOL);
      LabelQuantity(quantity.parameter, quantity.unit, quantity.unit_number, quantity.value_slot, *item_template,
                    unit_numbers);
      SetValue(quantity.value_slot, " ", 0);
    } else {
      SetIntegerFacet(*this, quantity.value_slot, "Editable", 0, PL_FACET_BOOL);
      SetIntegerFacet(*this, quantity.value_slot, "Hidden", 1, PL_FACET_BOOL);
    }
  }

  double sizes[kCostCurvePoints];
  // A point that is missing or unreadable comes back as -1, which is why the code below treats a
  // negative size as no point.
  LoadSizeArray(sizes, kCostCurvePoints);
  pl::libraries::EMLCurveTypes type = pl::libraries::EML_DISCRETE;
  // Without a recognised curve type the labels above still count as success, but neither a list of
  // sizes nor a size range is set.
  if (GetCurveType(type) == 0) return 1;
  if (type == pl::libraries::EML_DISCRETE) {
    std::vector<std::string> offered;
    for (const double size : sizes) {
      if (size < 0) continue;
      // The largest double takes 309 digits before the point in this form, so with the point, six
      // decimals and the closing null the text needs 317 bytes.
      char text[400];
      std::snprintf(text, sizeof text, "%f", size);
      // The list offers six decimals: a size they show as zero would be
      // taken as zero, so no size is offered.
      if (FixedFormShowsAsZero(size, 6)) {
        m_printf(
            "The size %s of the discrete cost curve would be offered as %s; the sizes are not offered.\n"
            "In .ProcessLibData.\n",
            compiler_float_to_string(size).c_str(), text);
        // The offered sizes are stored after the loop, so leaving here drops those gathered so far
        // and no partial list is set.
        return 0;
      }
      offered.emplace_back(text);
    }
    if (!offered.empty()) {
      SetTextFacet(*this, "CpPrimarySizingParameterValue", "Control", "Scroll List", 1);
      SetListFacet(*this, "CpPrimarySizingParameterValue", "Scroll Val", std::move(offered));
    }
    return 1;
  }
  const double smallest = GetArrayMin(sizes, kCostCurvePoints);
  const double largest = GetArrayMax(sizes, kCostCurvePoints);
  // A negative result means no usable point, and the limit stays unset. A curve from 0 to 30 gets
  // Min 0 and Max 30 but no "Slot Type", which needs a smallest size above zero.
  if (smallest >= 0) {
    SetNumberFacet(*this, "CpPrimarySizingParameterValue", "Min", smallest);
    if (smallest > 0) SetIntegerFacet(*this, "CpPrimarySizingParameterValue", "Slot Type", 2, PL_FACET_INT);
  }
  if (largest >= 0) SetNumberFacet(*this, "CpPrimarySizingParameterValue", "Max", largest);
  return 1;
}

// Takes the names and units from the pairs again, since these may have changed after the item was
// labelled, and then saves. The answer is that of saveEC.
int CplEMLObject::Commit() {
  if (IsValid() == 0) return 0;
  if (const auto name = TextOf(*this, "CpPrimarySizingParameter")) {
    SetTextFacet(*this, "CpPrimarySizingParameterValue", "Display Name", *name);
  }
  // A unit held as a number is not text and is passed over, so a "Units" label found earlier
  // through the template's list stays.
  if (const auto unit = TextOf(*this, "CpPrimarySizeUnitOfMeasure")) {
    SetTextFacet(*this, "CpPrimarySizingParameterValue", "Units", *unit);
  }
  if (const auto name = TextOf(*this, "CpDescriptiveParameterA")) {
    SetTextFacet(*this, "CpDescriptiveParameterAValue", "Display Name", *name);
  }
  if (const auto name = TextOf(*this, "CpDescriptiveParameterB")) {
    SetTextFacet(*this, "CpDescriptiveParameterBValue", "Display Name", *name);
  }
  DoConnectedPIDProcessing(0);
  return saveEC();
}

int CplEMLObject::updViaC(const char* cards) {
  CplTemplate* item_template = nullptr;
  CplTemplateList::GetATemplate(this, &item_template);
  const int updated = CplProjectObject::updViaC(cards);
  // The cards have been applied by now, so a 0 for want of a template can come from an item that
  // has changed; what is skipped is the labelling.
  if (item_template == nullptr || item_template->IsValid() == 0) return 0;
  constexpr struct {
    const char* parameter;
    const char* unit;
    const char* value_slot;
  } kQuantities[] = {
      {"CpPrimarySizingParameter", "CpPrimarySizeUnitOfMeasure", "CpPrimarySizingParameterValue"},
      {"CpDescriptiveParameterA", "CpUnitOfMeasureA", "CpDescriptiveParameterAValue"},
      {"CpDescriptiveParameterB", "CpUnitOfMeasureB", "CpDescriptiveParameterBValue"},
  };
  for (const auto& quantity : kQuantities) {
    if (!ValueOf(*this, quantity.parameter)) {
      // Compares addresses, not characters, which works because both pointers come from this
      // table. The first row is thereby exempt: the primary size is not hidden when its parameter
      // is missing.
      if (quantity.value_slot != kQuantities[0].value_slot) {
        SetIntegerFacet(*this, quantity.value_slot, "Hidden", 1, PL_FACET_BOOL);
      }
      continue;
    }
    if (const auto name = TextOf(*this, quantity.parameter)) {
      SetTextFacet(*this, quantity.value_slot, "Display Name", *name);
    }
    const auto unit = ValueOf(*this, quantity.unit);
    CStrList units;
    CStrList descriptions;
    // A missing unit or list ends the work for this quantity alone; its display name is already
    // set and the next row still follows.
    if (!unit || item_template->GetSlotScrollLists(quantity.unit, units, descriptions) == 0) continue;
    if (const auto position = PositionIn(*unit, units)) {
      SetTextFacet(*this, quantity.value_slot, "Units", units.GetTextAt(*position));
    }
  }
  return updated;
}

int CplEMLObject::ExplodeCards() {
  char* stored = pl::decks::GetObjectCards(FnWithPath().c_str(), ObjectName());
  // An item without stored cards is updated from an empty text, so its value slots are still
  // labelled. The string belongs to this method and is freed once the update has read it.
  const int updated = updViaC(stored != nullptr ? stored : "");
  CplStringLib::Free(stored);
  if (updated != 0) explodeNBs();
  return updated;
}

int CplEMLObject::GetCategoryCode(char* code) {
  if (code == nullptr) return 0;
  std::string category = TextOf(*this, "CpEquipmentClass").value_or("Y   ");
  // Cuts a long class, "PUMPS" to "PUMP", and leaves a short one such as "PKG" unpadded. The copy
  // below includes the closing null.
  category.resize(std::min(category.size(), kCategoryLength));
  std::memcpy(code, category.c_str(), category.size() + 1);
  return 1;
}

int CplEMLObject::GetItemTypeCode(char* code) {
  if (code == nullptr) return 0;
  const char* model = Model();
  const std::string key = model != nullptr ? model : "";
  // A key of "Y" and 13 blanks gives ten blanks. The length test keeps substr from throwing on a
  // shorter key; four characters or fewer give an empty code.
  const std::string type = key.size() > kCategoryLength ? key.substr(kCategoryLength, kItemTypeLength) : "";
  std::memcpy(code, type.c_str(), type.size() + 1);
  return 1;
}

int CplEMLObject::SaveData(unsigned long kind, CStrList& names, CStrList& values, CStrList& facets,
                           CStrList* /*unused*/) {
  return kind == 1 ? UnLoadAllSlots(names, values, facets, 0, 0) : 0;
}

int CplEMLObject::GetData(unsigned long& kind, CStrList& names, CStrList& values, CStrList& facets,
                          CStrList* /*unused*/) {
  // The kind is set before the slots are read, so it is 1 even when loading fails.
  kind = 1;
  return LoadAllSlots(names, values, facets, 0, 0);
}
