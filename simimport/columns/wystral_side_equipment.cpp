/*
 * Writes what hangs on the side of a column, namely pump-arounds, side heaters and coolers, and
 * decanters, as objects of their own beside the column. Each reader walks a keyed array, takes the
 * number or label from the key's ending, and skips entries whose key or data do not fit. Values go
 * to an object per item, while their units go to an object named once per kind of equipment. The
 * names of accepted items are gathered and set as a list on the column. GetUtilityUnits is the
 * shared lookup from a utility name to its units text.
 */
#include <strings.h>

#include <cstdlib>
#include <string>

#include "platform/com/com_error.h"
#include "platform/lists/str_list.h"
#include "records/process/VcpColumn.h"
#include "records/process/VcpColumnStage.h"
#include "records/process/VcpConnection.h"
#include "records/process/VcpSideDecanter.h"
#include "records/process/VcpSideHeater.h"
#include "records/process/VcpSidePumparound.h"
#include "records/process/VcpStream.h"
#include "records/process/VcpTopRecord.h"
#include "records/process/VcpUtility.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/columns/column_objects.h"
#include "simimport/flowsheet/column_blocks.h"

namespace {

using pl::simimport::columns::ColumnName;
using pl::simimport::EntryCount;
using pl::simimport::columns::Joined;
using pl::simimport::columns::KeySuffix;
using pl::simimport::columns::MakeObject;
using pl::simimport::columns::Present;
using pl::simimport::columns::TextOf;
using pl::simimport::columns::UnitsOrNone;
using pl::simimport::columns::UtilityId;

// The stage number a side heater's or decanter's key ends in; 0 when none.
int StageOf(const std::string& suffix) { return static_cast<int>(std::strtol(suffix.c_str(), nullptr, 10)); }

// The stage's duty less the duty of the first pump-around drawn from it.
double SideDuty(VcpColumn& column, VcpColumnStage& stage, int number) {
  // With a stage duty of 500 and a pump-around of 800 drawn from that stage, the result is -300,
  // which ReadHeatersAndCoolers then treats as a cooler.
  double duty = stage.Duty();
  VcpArray<VString, VcpSidePumparound>& pumparounds = column.Pumparounds();
  for (int i = 0; i < EntryCount(pumparounds.Length()); ++i) {
    VcpSidePumparound pumparound = pumparounds.ValueAtLocation(i);
    // The record is tested before its source stage is read. A missing source stage does not equal
    // a real stage number, so such an entry is passed over.
    if (pumparound.Record() == nullptr || pumparound.SourceStage() != number) continue;
    const double drawn = pumparound.Duty();
    if (Present(duty) && Present(drawn)) duty -= drawn;
    // Stands outside the test above, so the first match ends the search even when its duty is
    // missing and nothing was subtracted.
    break;
  }
  return duty;
}

// A side heater given by its heat capacity: always a cooler object, listed
// nowhere.
void WriteHeatCapacityForm(const CplSimulationOp& column, const std::string& column_name, const std::string& suffix,
                           VcpSideHeater& heater) {
  // The suffix goes into the name and the location as text. This form therefore needs no stage to
  // exist, and it gets no range check from its caller.
  const std::string name = Joined(Joined(column_name, "COOLER AT STAGE"), suffix);
  std::unique_ptr<CplSimulationOp> object = MakeObject(column, name);
  // The name is the same one the duty form uses for coolers, so both forms refer to one units
  // object per column.
  std::unique_ptr<CplSimulationOp> units = MakeObject(column, Joined(column_name, "COOLER UNITS"));
  object->SetValue("STAGE LOCATION", suffix.c_str(), 0);
  object->SetValue("object name", name.c_str(), 0);
  object->SetValue("AV. HEAT CAP.", static_cast<double>(heater.AverageHeatCapacity()), nullptr, 0);
  units->SetValue("HEAT CAP. UNITS", "J/kmol-K", 0);
  object->SetValue("COEF*AREA (UA)", static_cast<double>(heater.HeatTransferUA()), nullptr, 0);
  units->SetValue("UA UNITS", "W/K", 0);
  object->SetValue("FLOW RATE", static_cast<double>(heater.HeaterFlowRate()), "kgmole/s", 0);
  // The phase is the one text among these values and is written only when the record has it.
  if (const std::optional<std::string> phase = TextOf(heater.HeaterPhase())) {
    object->SetValue("PHASE", phase->c_str(), 0);
  }
  object->SetValue("PRESSURE", static_cast<double>(heater.HeaterPressure()), nullptr, 0);
  units->SetValue("PRESSURE UNITS", "Pa", 0);
  object->SetValue("TEMPERATURE", static_cast<double>(heater.HeaterTemperature()), nullptr, 0);
  units->SetValue("TEMPERATURE UNITS", "K", 0);
}

// The two liquid products of a decanter: the stage's outlet streams named
// WAT-RICH and EST-RICH (any case) each carry the stage's inlet flow.
void WriteDecanterProducts(CplSimulationOp& decanter, VcpColumnStage& stage) {
  const double inlet = stage.TotalInletMassFlow();
  // Both product slots would take this flow, so without it there is no reason to look at the
  // outlets.
  if (!Present(inlet)) return;
  VcpArray<VcpNoId, VcpConnection>& outlets = stage.OutletConnections();
  for (int i = 0; i < EntryCount(outlets.Length()); ++i) {
    VcpConnection connection = outlets.ValueAtLocation(i);
    VcpStream stream = connection.CarriedStream();
    // A nameless stream becomes an empty text, which matches neither product name.
    const std::string name = TextOf(stream.StreamName()).value_or("");
    if (strcasecmp(name.c_str(), "WAT-RICH") == 0) decanter.SetValue("LIQUID1 PRODUCT FLOW", inlet, nullptr, 0);
    if (strcasecmp(name.c_str(), "EST-RICH") == 0) decanter.SetValue("LIQUID2 PRODUCT FLOW", inlet, nullptr, 0);
  }
}

// A value of the decanter's stage with its units under the same slot name.
void WriteWithUnits(CplSimulationOp& object, CplSimulationOp& units, const char* slot, double value,
                    const char* unit_text) {
  // Checked before either write, so a missing value does not leave a units text behind without a
  // number.
  if (!Present(value)) return;
  object.SetValue(slot, value, nullptr, 0);
  units.SetValue(slot, unit_text, 0);
}

}  // namespace

// Looks the utility up in the top record of the open case. Electricity, in any case, gives J/s and
// any other type, even an absent one, gives kg/s. Whenever the lookup fails, units is left as it
// was; callers that pass the same string again thus keep the previous text, and must clear it
// themselves if that is not wanted.
void CplSimWystral::GetUtilityUnits(const char* name, std::string& units) {
  IVdbTop* top = CplSimulationCase::m_VdbTop;
  if (top == nullptr || name == nullptr) return;
  try {
    VcpTopRecord record = VcpTopRecord::Create(top);
    if (record.Record() == nullptr || EntryCount(record.Utilities().Length()) == 0) return;
    VcpUtility utility = record.Utilities().ValueAt(VString(name));
    if (utility.Record() == nullptr) return;
    const std::string type = TextOf(utility.TypeText()).value_or("");
    units = strcasecmp(type.c_str(), "Electricity") == 0 ? "J/s" : "kg/s";
  } catch (const _com_error&) {
    // A share whose top record cannot be read has no utilities to tell.
  }
}

// Makes one object per pump-around and lists the names on the column. An entry needs a record, a
// key that KeySuffix accepts and a source stage; all three are checked before any object is made,
// so a rejected entry leaves no trace.
void CplSimWystral::ReadPumpArounds() {
  auto* column = dynamic_cast<VcpColumn*>(GetVcpRecord());
  if (column == nullptr) return;
  const std::string column_name = ColumnName(*this, *column);
  const std::string units_name = Joined(column_name, "PUMPAROUND UNITS");
  const std::string main_column = Joined(column_name, "MAIN COLUMN");
  CStrList names;
  VcpArray<VString, VcpSidePumparound>& pumparounds = column->Pumparounds();
  for (int i = 0; i < EntryCount(pumparounds.Length()); ++i) {
    VcpSidePumparound pumparound = pumparounds.ValueAtLocation(i);
    VString key = pumparounds.IDAtLocation(i);
    if (pumparound.Record() == nullptr) continue;
    // The match on the key minds case: "Pumparound 1" gives the suffix 1, while "pumparound 2" is
    // skipped.
    const std::optional<std::string> suffix = KeySuffix(key.CValue(), "Pumparound");
    if (!suffix) continue;
    const int source = pumparound.SourceStage();
    if (source == VcpInteger::missing) continue;

    const std::string name = Joined(Joined(column_name, "PUMPAROUNDS"), *suffix);
    std::unique_ptr<CplSimulationOp> object = MakeObject(*this, name);
    object->SetValue("SOURCE STAGE", source, nullptr, 0);
    object->SetValue("__UNITOP_GUID", pumparound.Guid(), 0);
    // Made inside the loop under one fixed name, so a column without accepted pump-arounds gets no
    // units object.
    std::unique_ptr<CplSimulationOp> units = MakeObject(*this, units_name);
    object->SetValue("DUTY", static_cast<double>(pumparound.Duty()), nullptr, 0);
    units->SetValue("DUTY UNITS", "J/s", 0);
    names.Append(name.c_str());
    // An empty slot under the object's own name marks the pump-around on the column, in addition
    // to the list set at the end.
    SetValue(name.c_str(), "", 0);
    object->SetValue("COLUMN STAGE INFO LOCATION OBJECT", main_column.c_str(), 0);
    units->SetValue("COLUMN STAGE INFO LOCATION OBJECT", main_column.c_str(), 0);
    object->SetValue("object name", name.c_str(), 0);
    SetValue("PUMPAROUND UNITS", units_name.c_str(), 0);
    units->SetValue("object name", units_name.c_str(), 0);
    object->SetValue("DESTINATION STAGE", static_cast<int>(pumparound.DestinationStage()), nullptr, 0);

    // Starts empty for each pump-around, so units cannot carry over from one to the next, though
    // they do between the utilities of the same one.
    std::string usage_units;
    VcpArray<VString, double>& usages = pumparound.UtilityUsage();
    for (int u = 0; u < EntryCount(usages.Length()); ++u) {
      VString utility = usages.IDAtLocation(u);
      const std::string utility_name = utility.CValue() != nullptr ? utility.CValue() : "";
      GetUtilityUnits(utility_name.c_str(), usage_units);
      // There is one pair of slots for all utilities, so the last one stays: Steam at 1.5 followed
      // by Power at 2.5 leaves Power, 2.5 and J/s.
      object->SetValue("UTILITY ID", UtilityId(utility_name).c_str(), 0);
      object->SetValue("UTILITY USAGE", usages.ValueAtLocation(u), UnitsOrNone(usage_units), 0);
    }
    units->SetValue("UTILITY USAGE UNITS", usage_units.c_str(), 0);

    object->SetValue("MOLAR FLOW", static_cast<double>(pumparound.PumparoundMolarFlow()), nullptr, 0);
    units->SetValue("FLOW UNITS", "kgmole/s", 0);
    object->SetValue("PRESSURE", static_cast<double>(pumparound.PumparoundPressure()), nullptr, 0);
    units->SetValue("PRESSURE UNITS", "Pa", 0);
    object->SetValue("TEMPERATURE", static_cast<double>(pumparound.PumparoundTemperature()), nullptr, 0);
    units->SetValue("TEMPERATURE UNITS", "K", 0);
    object->SetValue("VAPOR FRACTION", static_cast<double>(pumparound.PumparoundVapourFraction()), nullptr, 0);
  }
  // Set even when no pump-around was accepted; the slot then holds an empty list.
  SetValue("PUMPAROUNDS", names, 0);
}

// Sorts the side heaters into heaters and coolers by the sign of their net duty. ReadData does not
// call this, so it has to be called separately to get these objects.
void CplSimWystral::ReadHeatersAndCoolers() {
  auto* column = dynamic_cast<VcpColumn*>(GetVcpRecord());
  if (column == nullptr) return;
  const std::string column_name = ColumnName(*this, *column);
  CStrList heaters;
  CStrList coolers;
  VcpArray<VString, VcpSideHeater>& side_heaters = column->SideHeaters();
  for (int i = 0; i < EntryCount(side_heaters.Length()); ++i) {
    VcpSideHeater heater = side_heaters.ValueAtLocation(i);
    VString key = side_heaters.IDAtLocation(i);
    const std::optional<std::string> suffix = KeySuffix(key.CValue(), "Side Heater");
    if (!suffix) continue;
    // Tested ahead of the stage number and the duty, because the heat-capacity form depends on
    // neither.
    if (Present(heater.AverageHeatCapacity())) {
      WriteHeatCapacityForm(*this, column_name, *suffix, heater);
      continue;
    }
    const int number = StageOf(*suffix);
    // The first and last stages are left out: with 10 stages the numbers 2 to 9 pass. The test
    // compares a stage key with a count, so it relies on stages keyed from 1 upwards without gaps.
    if (number <= 1 || number >= EntryCount(column->Stages().Length())) continue;
    VcpColumnStage stage = column->Stages().ValueAt(number);
    const double duty = SideDuty(*column, stage, number);
    // Without a stage duty there is no sign to choose by, and the entry is dropped.
    if (!Present(duty)) continue;

    // A duty of exactly zero counts as a cooler.
    const bool is_heater = duty > 0;
    const std::string name = Joined(Joined(column_name, is_heater ? "HEATER AT STAGE" : "COOLER AT STAGE"), *suffix);
    const std::string units_name = Joined(column_name, is_heater ? "HEATER UNITS" : "COOLER UNITS");
    std::unique_ptr<CplSimulationOp> object = MakeObject(*this, name);
    std::unique_ptr<CplSimulationOp> units = MakeObject(*this, units_name);
    object->SetValue("DUTY", duty, nullptr, 0);
    units->SetValue("DUTY UNITS", "J/s", 0);
    SetValue(name.c_str(), "", 0);
    object->SetValue("object name", name.c_str(), 0);
    object->SetValue("STAGE LOCATION", suffix->c_str(), 0);
    object->SetValue("__UNITOP_GUID", heater.Guid(), 0);
    (is_heater ? heaters : coolers).Append(name.c_str());
    units->SetValue("object name", units_name.c_str(), 0);
    SetValue(is_heater ? "SIDE HEATER UNITS" : "SIDE COOLER UNITS", units_name.c_str(), 0);
  }
  // Unlike the pump-around and decanter lists, these slots are set only when there is something to
  // list.
  if (coolers.GetLength() != 0) SetValue("INTERSTAGE COOLERS", coolers, 0);
  if (heaters.GetLength() != 0) SetValue("INTERSTAGE HEATERS", heaters, 0);
}

// Makes one object per decanter that is present on an existing stage, with values taken partly
// from the decanter and partly from its stage.
void CplSimWystral::ReadDecanters() {
  auto* column = dynamic_cast<VcpColumn*>(GetVcpRecord());
  if (column == nullptr) return;
  const std::string column_name = ColumnName(*this, *column);
  const std::string units_name = column_name + " - DECANTER UNITS";
  CStrList names;
  VcpArray<VString, VcpSideDecanter>& decanters = column->SideDecanters();
  for (int i = 0; i < EntryCount(decanters.Length()); ++i) {
    VcpSideDecanter decanter = decanters.ValueAtLocation(i);
    VString key = decanters.IDAtLocation(i);
    const std::optional<std::string> suffix = KeySuffix(key.CValue(), "Decanter");
    if (!suffix) continue;
    const int number = StageOf(*suffix);
    // The first and last stages are allowed here, unlike for side heaters. A key such as "Decanter
    // 3" on a column of two stages is skipped before the stage is looked up.
    if (number < 1 || number > EntryCount(column->Stages().Length())) continue;
    VcpColumnStage stage = column->Stages().ValueAt(number);
    const double quantity = decanter.PresenceQuantity();
    const double duty = decanter.Duty();
    // A quantity of zero or less means the decanter is not there, whatever its duty says; a
    // missing quantity or duty drops it as well.
    if (!Present(quantity) || quantity <= 0 || !Present(duty)) continue;

    // Built from the parsed number, the label serves twice: as an empty slot on the column and as
    // the ending of the object name, as in "COL - DECANTER AT STAGE - 3".
    const std::string label = "DECANTER AT STAGE - " + std::to_string(number);
    SetValue(label.c_str(), "", 0);
    const std::string name = Joined(column_name, label);
    std::unique_ptr<CplSimulationOp> object = MakeObject(*this, name);
    std::unique_ptr<CplSimulationOp> units = MakeObject(*this, units_name);
    object->SetValue("DUTY", duty, nullptr, 0);
    // The units object repeats the slot names of the values, so a value and its units are found
    // under the same name in the two objects.
    units->SetValue("DUTY", "J/s", 0);
    WriteDecanterProducts(*object, stage);
    // These two units are written whether or not a matching product stream was found.
    units->SetValue("LIQUID1 PRODUCT FLOW", "kg/s", 0);
    units->SetValue("LIQUID2 PRODUCT FLOW", "kg/s", 0);
    WriteWithUnits(*object, *units, "PRESSURE", stage.StagePressure(), "Pa");
    object->SetValue("STAGE LOCATION", number, nullptr, 0);
    WriteWithUnits(*object, *units, "TEMPERATURE", stage.StageTemperature(), "K");
    WriteWithUnits(*object, *units, "TOTAL FLOW OUT", stage.TotalOutletMassFlow(), "kg/s");
    WriteWithUnits(*object, *units, "TOTAL INLET FLOW RATE", stage.TotalInletMassFlow(), "kg/s");

    object->SetValue("ITEM MODEL", "WYSTRAL", 0);
    units->SetValue("ITEM MODEL", "WYSTRAL", 0);
    object->SetValue("object name", name.c_str(), 0);
    units->SetValue("object name", units_name.c_str(), 0);
    SetValue("SIDE DECANTER UNITS", units_name.c_str(), 0);
    names.Append(name.c_str());
    object->SetValue("__UNITOP_GUID", decanter.Guid(), 0);
  }
  // Like the pump-around list, this is set even when empty.
  SetValue("SIDE DECANTERS", names, 0);
}
