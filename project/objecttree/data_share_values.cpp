// CplProjectObject: exchanging values, flags and links between a component
// and its economic item record in the open data share. A record's variables
// name the component's slots they stand for (their cost-model names); values
// cross in the record's units on its side and in the slot's units on the
// component's.
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/com/variant.h"
#include "platform/lists/text_compare.h"
#include "platform/units/units_calls.h"
#include "project/core/buffers.h"
#include "project/objecttree/data_share_access.h"
#include "project/objecttree/object_files.h"
#include "project/objecttree/project_object.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace ds = pl::objecttree::datashare;

namespace {

bool SameNoCase(std::string_view a, std::string_view b) { return pl::lists::CompareNoCase(a, b) == 0; }

// The units library's text of a data-share unit code; "" for code 0 or a
// code the map does not hold.
std::string RecordUnit(int unit_code) {
  // A call that got no answer counts as no unit too, so Convert later refuses it and the number
  // stays as it was.
  if (unit_code == 0 || unit_code == ds::kNoAnswer) return "";
  const auto found = CplSimulationCase::m_siunitmap.find(unit_code);
  if (found == CplSimulationCase::m_siunitmap.end()) return "";
  // One character less than the buffer size leaves room for the terminating zero when the text is
  // held in a buffer of that size.
  return found->second.substr(0, pl::units::kUnitTextBufferSize - 1);
}

// `value` from one unit into another in place; left as it is when either is
// empty or they do not convert.
bool Convert(const std::string& from, const std::string& to, double& value) {
  // False is an ordinary result here: ReadFromDataShareRecord uses it to decide which unit to
  // state with the number.
  if (from.empty() || to.empty()) return false;
  char work[pl::units::kUnitTextBufferSize] = {};
  return units_adjust(from.c_str(), to.c_str(), &value, work, "", "b") != 0;
}

// One variable of a record as the reflection methods describe it.
struct Variable {
  VString guid;
  std::string slot;
  std::string unit;
};

// The GUID has to be fetched first, because the slot name and the unit are looked up by GUID and
// not by location.
Variable Describe(VcpBase& record, int location) {
  Variable variable;
  variable.guid = record.GuidAtLocation(location);
  variable.slot = ds::Narrow(record.EconVariableName(variable.guid));
  variable.unit = RecordUnit(record.UnitRow(variable.guid));
  return variable;
}

// Both kinds count as nothing stored, which lets SetValuesToDataShareRecord skip clearing a
// variable that is already empty.
bool IsEmptyValue(const VARIANT& value) { return value.vt == VT_EMPTY || value.vt == VT_NULL; }

// Writes one VARIANT made from `value` to the variable and frees it.
template <typename Value>
void Write(VcpBaseRecord& record, VString& guid, Value value) {
  pl::com::ScopedVariant variant;
  // The variant has to outlive the SetValue call below; its destructor frees it when the function
  // returns.
  VcpVariableBase::ValueToVariant(value, *variant.Get());
  record.SetValue(guid.CValue(), *variant.Get());
}

void Clear(VcpBaseRecord& record, VString& guid) {
  const pl::com::ScopedVariant empty;
  record.SetValue(guid.CValue(), *empty.Get());
}

// An integer variable takes the number truncated towards zero; a number
// that no integer can hold is not written.
void WriteNumber(VcpBaseRecord& record, VString& guid, const std::string& type, double number) {
  if (SameNoCase(type, "i")) {
    // Truncating before the range test turns 3.9 into 3 and -3.9 into -3, and lets 2147483647.5
    // through as 2147483647.
    const double whole = std::trunc(number);
    // NaN compares false with both limits, so the range tests alone would let it pass; casting it
    // or an out-of-range number to int is undefined behaviour.
    if (!std::isfinite(whole) || whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
      return;
    }
    Write(record, guid, static_cast<int>(whole));
  } else {
    Write(record, guid, number);
  }
}

// The whole type text has to match, ignoring case; a variable of any other type is written as
// text.
bool IsNumberType(const std::string& type) { return SameNoCase(type, "i") || SameNoCase(type, "r"); }

}  // namespace

// Copies the record's variables into the component's slots, finding the record by the GUID kept in
// one of those slots. Nothing is read when the share is not open, the GUID is empty or the record
// cannot be opened.
void CplProjectObject::ReadFromDataShareRecord() {
  if (ds::Top() == nullptr) return;
  const std::string guid = ReadText(ds::kEquipmentGuidSlot).value_or("");
  CplTemplate* slot_template = nullptr;
  // The template is optional in this direction: without one, numbers are still set, only with no
  // unit stated.
  CplTemplateList::GetATemplate(this, &slot_template);
  if (guid.empty()) return;
  ds::Guarded([&] {
    const std::unique_ptr<VcpProjectEquipment> record = ds::OpenThroughRegistry(Model(), guid);
    if (!record) return;
    const int count = record->NumberOfVariables();
    if (count == ds::kNoAnswer) return;
    for (int location = 0; location < count; ++location) {
      Variable variable = Describe(*record, location);
      // A variable without a slot name has nowhere to go, and the component's remarks are never
      // overwritten from the record.
      if (variable.slot.empty() || SameNoCase(variable.slot, ds::kRemarksSlot)) continue;
      pl::com::ScopedVariant value;
      *value.Receive() = record->ValueAtLocation(location);
      const VARIANT& raw = *value.Get();
      const char* slot = variable.slot.c_str();
      // Only these numeric types and text are carried over. An empty variable matches neither
      // branch, so the slot keeps the value it had.
      if (raw.vt == VT_I4 || raw.vt == VT_I2 || raw.vt == VT_R8) {
        double number = raw.vt == VT_R8 ? raw.dblVal : raw.vt == VT_I4 ? raw.lVal : raw.iVal;
        CplString base;
        // A unit is stated only when the record names one and the template knows the slot's base
        // unit; otherwise the bare number is set.
        if (!variable.unit.empty() && slot_template != nullptr && slot_template->GetSlotBaseUnits(slot, base) != 0) {
          // A value whose unit does not convert keeps its own unit.
          const bool converted = Convert(variable.unit, base.str(), number);
          // For example, 2 in metres for a slot based in millimetres is set as 2000 with the
          // slot's unit, but as 2 with the record's unit if the conversion is refused.
          SetValue(slot, number, converted ? base.str().c_str() : variable.unit.c_str(), 0);
        } else {
          SetValue(slot, number, nullptr, 0);
        }
      } else if (raw.vt == VT_BSTR) {
        SetValue(slot, ds::Narrow(VString(&raw)).c_str(), 0);
      }
    }
  });
}

// The opposite of ReadFromDataShareRecord, with stricter conditions: the record must have a
// flowsheet, that flowsheet an owning block, and the component a template. If one is missing,
// neither values nor status are written.
void CplProjectObject::SetValuesToDataShareRecord() {
  if (ds::Top() == nullptr) return;
  const std::string guid = ReadText(ds::kEquipmentGuidSlot).value_or("");
  if (guid.empty()) return;
  ds::Guarded([&] {
    const std::unique_ptr<VcpProjectEquipment> record = ds::OpenThroughRegistry(Model(), guid);
    if (!record) return;
    VcpFlowsheet flowsheet = record->OwningFlowsheet();
    if (flowsheet.Record() == nullptr) return;
    VcpBlock owner = flowsheet.OwningBlock();
    if (owner.Record() == nullptr) return;
    CplTemplate* slot_template = nullptr;
    if (CplTemplateList::GetATemplate(this, &slot_template) == 0 || slot_template == nullptr) return;
    const int count = record->NumberOfVariables();
    if (count == ds::kNoAnswer) return;

    bool sizing_error = false;
    for (int location = 0; location < count; ++location) {
      Variable variable = Describe(*record, location);
      const std::string type = ds::Narrow(record->VariableTypeAtLocation(location)).substr(0, 4);
      // The record's evaluation errors are left as they stand, neither overwritten nor cleared.
      if (variable.slot.empty() || SameNoCase(variable.slot, ds::kEvaluationErrorsSlot)) continue;
      CplSlot value;
      // A slot that is missing or invalid empties its variable, so that an old value does not
      // linger in the record. The current value is read first to avoid writing to a variable that
      // is already empty.
      if (GetValue(variable.slot.c_str(), value) == 0 || value.IsValid() == 0) {
        pl::com::ScopedVariant current;
        *current.Receive() = record->ValueAtLocation(location);
        if (!IsEmptyValue(*current.Get())) Clear(*record, variable.guid);
        continue;
      }
      // Reached only when the slot holds a valid value, since the other cases have already moved
      // on to the next variable.
      if (SameNoCase(variable.slot, ds::kSizingErrorsSlot)) sizing_error = true;

      // A list that carries units is handled through its single Number() here; a list without
      // units reaches the last branch and is written as text.
      if (value.IsNumber() != 0 || (value.IsList() != 0 && value.HasUnits() != 0)) {
        double number = value.Number();
        if (value.HasUnits() != 0) Convert(value.Units(), variable.unit, number);
        if (IsNumberType(type)) {
          WriteNumber(*record, variable.guid, type, number);
        } else if (value.IsNumber() != 0) {
          // A text variable gets the slot's own text, not the converted number, cut to 511
          // characters.
          CplString text;
          value.GetValue(text);
          Write(*record, variable.guid, text.str().substr(0, 511).c_str());
        }
      } else if (value.IsText() != 0) {
        const std::string text = value.Text();
        // A question mark stands for no value, so the variable is emptied instead of receiving the
        // character.
        if (SameNoCase(text, "?")) {
          Clear(*record, variable.guid);
        } else if (IsNumberType(type)) {
          // Only the leading number counts: "12.5 abc" gives 12.5, which is then converted from
          // the slot's units.
          double number = std::strtod(text.c_str(), nullptr);
          Convert(value.Units(), variable.unit, number);
          WriteNumber(*record, variable.guid, type, number);
        } else {
          Write(*record, variable.guid, text.c_str());
        }
      } else if (value.IsList() != 0) {
        // The entries become one text with a line break between them, so "a" and "b" are written
        // as two lines.
        const std::string joined = value.List().GetTextList('\n');
        Write(*record, variable.guid, joined.c_str());
      }
    }
    // The status waits for the end of the loop because the sizing errors variable may sit at any
    // location.
    record->Status() = sizing_error ? "Error" : "Ok";
  });
}

void CplProjectObject::SetValueToDatashareRecord(const char* slot, const char* value) {
  // Only the user tag can be set this way; other slots are ignored. The null tests come first
  // because SameNoCase builds a string_view, which must not be made from a null pointer.
  if (ds::Top() == nullptr || value == nullptr || slot == nullptr || !SameNoCase(slot, ds::kUserTagSlot)) return;
  const std::string guid = ReadText(ds::kEquipmentGuidSlot).value_or("");
  if (guid.empty()) return;
  ds::Guarded([&] {
    const std::unique_ptr<VcpProjectEquipment> record = ds::OpenThroughRegistry(Model(), guid);
    if (record) record->UserTag() = value;
  });
}

// Replaces the component's record with a new one under the same block. Everything needed from the
// old record, its flowsheet and its block is read before DeleteRecord, and each check that can
// stop the work early without loss stands before that call.
void CplProjectObject::UpdateDatasharerecords() {
  IVdbTop* top = ds::Top();
  if (top == nullptr) return;
  const std::string guid = ReadText(ds::kEquipmentGuidSlot).value_or("");
  if (guid.empty()) return;
  ds::Guarded([&] {
    // Declared outside the inner scope so that the flowsheet stays usable after the old record's
    // wrapper is gone, which happens before DeleteRecord.
    std::optional<VcpFlowsheet> flowsheet;
    {
      VcpProjectEquipment record(top, guid.c_str());
      if (record.Record() == nullptr) return;
      CplTemplate* slot_template = nullptr;
      // Checked before deleting because SetValuesToDataShareRecord needs the template too; without
      // it the new record would get no values.
      if (CplTemplateList::GetATemplate(this, &slot_template) == 0 || slot_template == nullptr) return;
      flowsheet.emplace(static_cast<VcpFlowsheet>(record.OwningFlowsheet()));
    }
    const std::string type = ds::Narrow(flowsheet->FlowsheetType());
    VcpBlock owner = flowsheet->OwningBlock();
    VcpUoBlock block(owner);
    std::string block_guid = block.Guid();
    if (ds::IsBlank(block_guid)) return;
    const std::string name = ds::Narrow(block.BlockName());
    if (name.empty()) return;
    // Both flags are saved here and put back at the end, so the steps in between cannot leave them
    // changed.
    const bool mapped = block.MapFlag();
    const bool sized = block.SizedFlag();

    DeleteRecord();
    SetUnitOp(name.c_str());
    AddRecordToVeloraDataShare(block_guid.data());
    // Has to follow the adding of the record, as it finds its target through the GUID slot.
    SetValuesToDataShareRecord();

    // The slot is read again because the GUID fetched at the start names the deleted record.
    const std::string new_guid = ReadText(ds::kEquipmentGuidSlot).value_or("");
    const std::unique_ptr<VcpProjectEquipment> record = ds::OpenThroughRegistry(Model(), new_guid);
    if (!record) return;
    VcpFlowsheet economics = record->OwningFlowsheet();
    economics.FlowsheetType() = type.c_str();
    // MappingFlag and MapFlag are separate properties: the first is set to true regardless, the
    // second gets back its saved value.
    block.MappingFlag() = true;
    block.MapFlag() = mapped;
    block.SizedFlag() = sized;
  });
}

// Marks the owning block as sized only if the caller asks for it and no sizing error text is
// present. A flag of 1 with a non-empty error text therefore stores false, while 0 stores false
// without looking at the errors.
void CplProjectObject::SetDatashareSizeflag(int flag) {
  IVdbTop* top = ds::Top();
  if (top == nullptr) return;
  const std::string guid = ReadText(ds::kEquipmentGuidSlot).value_or("");
  bool in_effect = flag != 0;
  if (in_effect) {
    CplSlot errors;
    CplString text;
    int inherited = 0;
    // Inherited error text counts as well as the component's own.
    if (GetValueWithInheritance(ds::kSizingErrorsSlot, errors, &inherited) != 0 && errors.GetValue(text) != 0 &&
        !text.str().empty()) {
      in_effect = false;
    }
  }
  if (guid.empty()) return;
  ds::Guarded([&] {
    VcpProjectEquipment record(top, guid.c_str());
    VcpUoBlock block = ds::OwningBlock(record);
    if (block.Record() == nullptr) return;
    block.SizedFlag() = in_effect;
    // Cleared whichever way the sized flag goes, so a call to SetDatashareEvalflag has to come
    // after this one for its result to last.
    block.EvaluationFlag() = false;
  });
}

// Sets two things together: the evaluation flag on the owning block, and the status of the
// component's own record.
void CplProjectObject::SetDatashareEvalflag(int flag) {
  IVdbTop* top = ds::Top();
  if (top == nullptr) return;
  const std::string guid = ReadText(ds::kEquipmentGuidSlot).value_or("");
  if (guid.empty()) return;
  ds::Guarded([&] {
    VcpProjectEquipment record(top, guid.c_str());
    VcpUoBlock block = ds::OwningBlock(record);
    if (block.Record() == nullptr) return;
    block.EvaluationFlag() = flag != 0;
    record.Status() = flag != 0 ? "Ok" : "Error";
  });
}

// Answers 0 when the share is not open, but 1 when there is no GUID, no owning block or no stored
// flag. With the share open, only a stored false makes the component inactive.
int CplProjectObject::IsActive() {
  IVdbTop* top = ds::Top();
  if (top == nullptr) return 0;
  int active = 1;
  const std::string guid = ReadText(ds::kEquipmentGuidSlot).value_or("");
  if (guid.empty()) return active;
  ds::Guarded([&] {
    VcpProjectEquipment record(top, guid.c_str());
    VcpUoBlock block = ds::OwningBlock(record);
    // The null test keeps an unset flag from being read as false.
    if (block.Record() != nullptr && !block.ActiveFlag().isNull()) active = block.ActiveFlag() ? 1 : 0;
  });
  return active;
}

// Compares the flowsheet GUID remembered in the component's slot with that of the flowsheet now
// owning the block. It returns 1 only when both were obtained and differ in more than letter case;
// a failed lookup counts as unchanged.
int CplProjectObject::HasTopologyChanged() {
  IVdbTop* top = ds::Top();
  if (top == nullptr) return 0;
  const std::string guid = ReadText(ds::kEquipmentGuidSlot).value_or("");
  const std::string flowsheet_guid = ReadText(ds::kFlowsheetGuidSlot).value_or("");
  if (ds::IsBlank(flowsheet_guid) || guid.empty()) return 0;
  int changed = 0;
  ds::Guarded([&] {
    VcpProjectEquipment record(top, guid.c_str());
    if (record.Record() == nullptr) return;
    VcpUoBlock block = ds::OwningBlock(record);
    if (block.Record() == nullptr) return;
    const VcpFlowsheet now = block.OwningFlowsheet();
    if (!SameNoCase(now.Guid(), flowsheet_guid)) changed = 1;
  });
  return changed;
}

// The buffer must hold kNameBufferSize characters. It is left untouched when nothing is found, so
// callers should initialise it.
void CplProjectObject::GetParentUnitOpName(char* name) {
  IVdbTop* top = ds::Top();
  if (top == nullptr || name == nullptr) return;
  const std::string guid = ReadText(ds::kEquipmentGuidSlot).value_or("");
  if (guid.empty()) return;
  ds::Guarded([&] {
    VcpProjectEquipment record(top, guid.c_str());
    VcpUoBlock block = ds::OwningBlock(record);
    if (block.Record() == nullptr) return;
    const std::string block_guid = block.Guid();
    const std::string process_file = pl::objecttree::JoinDir(Path(), "proc");
    CplGenericObject blocks(UserInstance(), process_file.c_str(), "simulator blocks");
    CplSlot value;
    CplString text;
    // The process file's "simulator blocks" object is searched with the block's GUID as the slot
    // name; a blank entry counts as not found.
    if (blocks.IsValid() != 0 && blocks.GetValue(block_guid.c_str(), value) != 0 && value.GetValue(text) != 0 &&
        !ds::IsBlank(text.str())) {
      pl::facade::CopyOut(text.str(), name, pl::facade::kNameBufferSize);
      return;
    }
    // Without a name, the GUID itself serves, provided the process file has an object under it.
    const CplGenericObject block_object(UserInstance(), process_file.c_str(), block_guid.c_str());
    if (block_object.IsValid() != 0) pl::facade::CopyOut(block_guid, name, pl::facade::kNameBufferSize);
  });
}

// Gives the owning block's GUID as the id, without consulting the process file. As with
// GetParentUnitOpName, the buffer needs kNameBufferSize characters and stays untouched on failure.
void CplProjectObject::GetParentUnitOpId(char* id) {
  IVdbTop* top = ds::Top();
  if (top == nullptr || id == nullptr) return;
  const std::string guid = ReadText(ds::kEquipmentGuidSlot).value_or("");
  if (guid.empty()) return;
  ds::Guarded([&] {
    VcpProjectEquipment record(top, guid.c_str());
    VcpUoBlock block = ds::OwningBlock(record);
    if (block.Record() != nullptr) pl::facade::CopyOut(block.Guid(), id, pl::facade::kNameBufferSize);
  });
}

void CplProjectObject::SetDataShareFlowsheetType(const char* type) {
  IVdbTop* top = ds::Top();
  if (top == nullptr || IsValid() == 0) return;
  const std::string guid = ReadText(ds::kEquipmentGuidSlot).value_or("");
  if (guid.empty()) return;
  ds::Guarded([&] {
    // Opened as a VcpBlock with the component's own GUID, since only the owning flowsheet is
    // wanted from it.
    VcpBlock record(top, guid.c_str());
    VcpFlowsheet flowsheet = record.OwningFlowsheet();
    if (flowsheet.Record() != nullptr) flowsheet.FlowsheetType() = type;
  });
}
