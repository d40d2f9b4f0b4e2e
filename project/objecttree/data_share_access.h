// Inside the object tree: the steps the data-share operations of a component
// share. Every record wrapper made here is a short-lived local; nothing of
// the data share is kept between calls. A failure the data share reports
// while a record is opened reaches the caller as _com_error; the component's
// operations catch it at their boundary (Guarded) and treat it as no record.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/com/com_error.h"
#include "records/econ/VcpProjectEquipment.h"
#include "records/process/VcpFlowsheet.h"
#include "records/process/VcpTopRecord.h"
#include "records/process/VcpUoBlock.h"
#include "simimport/case/CplSimulationCase.h"

class CplProjectObject;

namespace pl::objecttree::datashare {

// The slots of a component that link it to the data share.
inline constexpr const char* kEquipmentGuidSlot = "EQUIPMENT GUID";
inline constexpr const char* kFlowsheetGuidSlot = "__FLOWSHEET_GUID";
inline constexpr const char* kUserTagSlot = "CpUserTag";
inline constexpr const char* kRemarksSlot = "CpRemarks1";
inline constexpr const char* kSizingErrorsSlot = "Sizing Error(s)";
inline constexpr const char* kEvaluationErrorsSlot = "Evaluation Error(s)";
inline constexpr const char* kEconomicsFlowsheet = "Economics";
// The answer of a reflection call that gave nothing.
inline constexpr int kNoAnswer = 99999999;

// The open data share's top; null when none is open.
inline IVdbTop* Top() { return CplSimulationCase::GetVdbTop(); }

inline bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// The narrow text of a record text ("" for the null string).
inline std::string Narrow(VString text) {
  const char* narrow = text.CValue();
  return narrow != nullptr ? narrow : "";
}

// A real of a record; an unset one counts as 0, never as the missing value.
inline double RealOrZero(const VcpReal& real) { return real.isNull() ? 0.0 : static_cast<double>(real); }

// Runs one operation of a component, treating a failure of the data share
// as no record: nothing further is written and nothing escapes.
template <typename Operation>
void Guarded(Operation&& operation) {
  try {
    operation();
  } catch (const _com_error&) {
  }
}

// The creator of the economic record class of an item key; null for no key
// or a key without creator.
CplSimulationCase::EconCreator CreatorOf(const char* model);

// The component's record as an object of its economic class, through the
// creator of its item key; null when the key has none or no record comes back.
std::unique_ptr<VcpProjectEquipment> OpenThroughRegistry(const char* model, const std::string& guid);

// The record's owning flowsheet's owning block, viewed as a unit-operation
// block (no type test); a wrapper without record when a link is missing.
VcpUoBlock OwningBlock(VcpBlock& record);

// The data share's top record; none when the top gives none.
std::optional<VcpTopRecord> TopRecord(IVdbTop* top);

// Whether the record's array holds `key`.
bool Holds(VcpArray<VString, double>& array, const char* key);

// The number of entries to walk by location: 0 for a missing or negative length.
template <typename Value>
int Entries(VcpArray<VString, Value>& array) {
  const int length = array.Length();
  return length < 0 || length == kNoAnswer ? 0 : length;
}

}  // namespace pl::objecttree::datashare
