// Readers of the heat exchangers: shell-and-tube, plate, LNG, air cooler,
// heat-flux exchanger and fired heater.
#include <strings.h>

#include <string>

#include "platform/lists/str_list.h"
#include "records/process/VcpConnection.h"
#include "records/process/VcpPlate.h"
#include "records/simb/VcpDynamicFiredHeater.h"
#include "simimport/blocks/exchanger_tables.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/flowsheet/exchanger_blocks.h"
#include "simimport/open/CplFlowsheet.h"

namespace pl::simimport {
namespace {

using F = SlotForm;
using Hx = VcpHeatExchanger;

// Written for PL_SIMULATOR_A only. The correction factor also goes to "CORRECTION FACTOR (SIM)",
// which ReadData writes for every simulator, so one property feeds two slots. A row without a unit
// passes null.
const ReaderRow<Hx> kExchangerRows[] = {
    {"TEMPERATURE CORRECTION FACTOR", &Hx::CorrectionFactor, F::kNumber},
    {"TOTAL NUMBER TUBES", &Hx::TubeCount, F::kInteger},
    {"SURFACE AREA (sim)", &Hx::SurfaceArea, F::kNumber, "m2"},
    {"FLOW DIRECTION (SIM)", &Hx::FlowDirection},
};

// The condition keeps an empty property from writing an empty slot. Text rows without it do write
// one, such as "TUBE MATERIAL = ''".
const ReaderRow<Hx> kExchangerRatingRows[] = {
    {"QXRFileName", &Hx::RatingFileName, RowCondition::kTextHoldsValue},
    {"QXRProgram", &Hx::RatingProgram, RowCondition::kTextHoldsValue},
};

// Written only when the record does not name both a rating file and a rating program. "TOTAL
// NUMBER TUBES" appears in kExchangerRows too and reads the same property, so the repeat does not
// change the value.
const ReaderRow<Hx> kExchangerGeometryRows[] = {
    {"UA", &Hx::UA, F::kNumber, "W/K"},
    {"NUMBER OF TUBE PASSES", &Hx::TubePasses, F::kInteger},
    {"TEMA TYPE", &Hx::TemaType},
    {"EXCHANGER ORIENTATION", &Hx::Orientation},
    {"SHELL NUMBER SEALING STRIP PAIRS", &Hx::SealingStripPairs, F::kInteger},
    {"SHELL INSIDE DIAMETER", &Hx::ShellInsideDiameter, F::kNumber, "m"},
    {"SHELL TO BUNDLE CLEARANCE", &Hx::ShellBundleClearance, F::kNumber, "m"},
    {"NUMBER SHELLS IN SERIES", &Hx::ShellsInSeries, F::kInteger},
    {"NUMBER SHELLS IN PARALLEL", &Hx::ShellsInParallel, F::kInteger},
    {"TUBE TYPE", &Hx::TubeType},
    {"TOTAL NUMBER TUBES", &Hx::TubeCount, F::kInteger},
    {"TUBE LENGTH", &Hx::TubeLength, F::kNumber, "m"},
    {"TUBE PATTERN", &Hx::TubePattern},
    {"TUBE PITCH", &Hx::TubePitch, F::kNumber, "m"},
    {"TUBE MATERIAL", &Hx::TubeMaterial},
    {"TUBE ACTUAL INNER DIAMETER", &Hx::TubeInnerDiameter, F::kNumber, "m"},
    {"TUBE ACTUAL OUTER DIAMETER", &Hx::TubeOuterDiameter, F::kNumber, "m"},
    {"TUBE NOMINAL OUTER DIAMETER", &Hx::TubeNominalOuterDiameter, RowCondition::kTextHoldsValue},
    {"TUBE NOMINAL BIRMINGHAM WIRE GAUGE", &Hx::TubeWireGauge, F::kInteger},
};

// The two counts carry an empty unit, which is not the same as the null of a row without one; the
// table test checks the difference.
const ReaderRow<VcpLng> kLngCoreRows[] = {
    {"CORE LENGTH", &VcpLng::CoreLength, F::kNumber, "m"},
    {"CORE WIDTH", &VcpLng::CoreWidth, F::kNumber, "m"},
    {"NUMBER OF EXCHANGERS IN PARALLEL", &VcpLng::ExchangersInParallel, F::kInteger, ""},
    {"NUMBER OF EXCHANGERS PER UNIT", &VcpLng::ExchangersPerUnit, F::kInteger, ""},
    {"CORE DEPTH", &VcpLng::CoreDepth, F::kNumber, "m"},
};

// The second LMTD row overwrites the first whenever its property holds a value.
const ReaderRow<VcpAirCooler> kAirCoolerRows[] = {
    {"DUTY (sim)", &VcpAirCooler::CoolerDuty, F::kNumber, "J/s"},
    {"CORRECTION FACTOR (SIM)", &VcpAirCooler::CorrectionFactor, F::kNumber},
    {"PRESSURE DROP (SIM)", &VcpAirCooler::PressureDrop, F::kNumber, "Pa"},
    {"AIR INLET TEMP (SIM)", &VcpAirCooler::AirInletTemperature, F::kNumber, "K"},
    {"AIR OUTLET TEMP (SIM)", &VcpAirCooler::AirOutletTemperature, F::kNumber, "K"},
    {"LMTD (Corrected)", &VcpAirCooler::CorrectedLmtd, F::kNumber, "K"},
    {"LMTD (Corrected)", &VcpAirCooler::CorrectedLmtdAlternate, F::kNumber, "K"},
    {"NUMBER OF FANS (SIM)", &VcpAirCooler::FanCount, F::kInteger},
    {"UA (SIM)", &VcpAirCooler::CoolerUA, F::kNumber, "kJ/C-s"},
    {"TOTAL VOL. AIR FLOW (SIM)", &VcpAirCooler::AirVolumeFlow, F::kNumber, "m3/s"},
    {"TOTAL MASS AIR FLOW (SIM)", &VcpAirCooler::AirMassFlow, F::kNumber, "kg/s"},
};

// The plate materials the estimate knows, by the simulator's name.
constexpr struct {
  const char* simulator;
  const char* estimate;
} kPlateMaterials[] = {
    {"SS - 304", "SS304"},   {"SS - 304L", "304L"}, {"SS - 316", "SS316"},
    {"SS - 316L", "316L"},   {"Hastelloy", "HAST"}, {"Titanium", "TI35A"},
};

// The three slots of one stream end: the stream's record identifier, its
// temperature and its pressure.
struct StreamSlots {
  const char* stream;
  const char* temperature;
  const char* pressure;
};

// The stream is identified by its record identifier, not by its name. A property without a value
// leaves its slot out, so an end with no pressure gets two slots instead of three.
void WriteStreamSlots(CplSimulationOp& block, const StreamSlots& slots, VcpStream& stream) {
  block.SetValue(slots.stream, stream.Guid(), 0);
  block.SetValue(slots.temperature, static_cast<double>(stream.Temperature()), "K", 0);
  block.SetValue(slots.pressure, static_cast<double>(stream.Pressure()), "Pa", 0);
}

// The port name of a connection that has a record; none otherwise.
std::optional<std::string> PortOf(VcpConnection connection) {
  // No record and no port name are kept apart: the first gives no value, the second an empty text.
  // The empty text equals none of the port names the readers look for, so such a stream is passed
  // over.
  if (connection.Record() == nullptr) return std::nullopt;
  return TextValue(connection.PortName()).value_or("");
}

// Climbs from the block to its flowsheet and on to the case. A block that lacks either link gets
// PL_SIMULATOR_NONE, which sends CplSimHeatEx::ReadData down the branch for simulators other than
// PL_SIMULATOR_A.
PL_SIMULATOR_TYPE CaseSimulatorType(const CplSimulationOp& block) {
  const CplFlowsheet* flowsheet = block.ParentFS();
  const CplSimulationCase* owner = flowsheet != nullptr ? flowsheet->OwnerCase() : nullptr;
  return owner != nullptr ? owner->SimulatorType() : PL_SIMULATOR_NONE;
}

}  // namespace

// The spans point at arrays with static storage, so callers may keep them as long as they like.
std::span<const ReaderRow<Hx>> ExchangerRows() { return kExchangerRows; }
std::span<const ReaderRow<Hx>> ExchangerRatingRows() { return kExchangerRatingRows; }
std::span<const ReaderRow<Hx>> ExchangerGeometryRows() { return kExchangerGeometryRows; }
std::span<const ReaderRow<VcpLng>> LngCoreRows() { return kLngCoreRows; }
std::span<const ReaderRow<VcpAirCooler>> AirCoolerRows() { return kAirCoolerRows; }

}  // namespace pl::simimport

namespace ps = pl::simimport;

// Adds nothing to the base reader except the check that there is a record to read.
void CplSimZandrik::ReadData() {
  if (GetVcpRecord() == nullptr) return;
  CplSimBlock::ReadData();
}

// Writes in three stages: values common to all simulators, then stream ends and tables by
// simulator, then the DEDOVURO rating if the design object asks for it. Without a fitting record
// it returns before the base reader runs, so nothing is written.
void CplSimHeatEx::ReadData() {
  std::optional<VcpHeatExchanger> exchanger = ps::RecordAs<VcpHeatExchanger>(*this);
  if (!exchanger) return;
  CplSimBlock::ReadData();
  SetValue("DUTY (sim)", static_cast<double>(exchanger->Duty()), "J/s", 0);
  SetValue("LMTD (Corrected)", static_cast<double>(exchanger->CorrectedLmtd()), "K", 0);
  SetValue("CORRECTION FACTOR (SIM)", static_cast<double>(exchanger->CorrectionFactor()), nullptr, 0);

  // Other simulators hold the shell and tube ends as references on the exchanger itself. For
  // PL_SIMULATOR_A the ends are hot and cold instead, and are told apart by the port each stream
  // is connected to.
  if (ps::CaseSimulatorType(*this) != PL_SIMULATOR_A) {
    const struct {
      VcpReference<VcpStream>& (VcpHeatExchanger::*end)();
      ps::StreamSlots slots;
    } ends[] = {
        {&VcpHeatExchanger::ShellInlet, {"SHELL INLET STREAM", "SHELL INLET TEMPERATURE", "SHELL INLET PRESSURE"}},
        {&VcpHeatExchanger::ShellExit, {"SHELL EXIT STREAM", "SHELL EXIT TEMPERATURE", "SHELL EXIT PRESSURE"}},
        {&VcpHeatExchanger::TubeInlet, {"TUBE INLET STREAM", "TUBE INLET TEMPERATURE", "TUBE INLET PRESSURE"}},
        {&VcpHeatExchanger::TubeExit, {"TUBE EXIT STREAM", "TUBE EXIT TEMPERATURE", "TUBE EXIT PRESSURE"}},
    };
    for (const auto& end : ends) {
      VcpStream stream = ((*exchanger).*end.end)();
      // An end that was never set yields a stream without a record, and its three slots are
      // skipped.
      if (stream.Record() != nullptr) ps::WriteStreamSlots(*this, end.slots, stream);
    }
  } else {
    for (const std::unique_ptr<VcpStream>& stream : m_FeedStreams) {
      // A feed is judged by the connection it runs to, a product by the one it comes from, so that
      // both give the port on this block. Case is ignored, and a stream on some other port, such
      // as "Feed", writes nothing.
      const std::optional<std::string> port = ps::PortOf(stream->ToConnection());
      if (ps::EqualsNoCase(port, "C(IN)")) {
        ps::WriteStreamSlots(*this, {"COLD INLET STREAM", "COLD INLET TEMPERATURE", "COLD INLET PRESSURE"}, *stream);
      } else if (ps::EqualsNoCase(port, "H(IN)")) {
        ps::WriteStreamSlots(*this, {"HOT INLET STREAM", "HOT INLET TEMPERATURE", "HOT INLET PRESSURE"}, *stream);
      }
    }
    for (const std::unique_ptr<VcpStream>& stream : m_ProductStreams) {
      const std::optional<std::string> port = ps::PortOf(stream->FromConnection());
      if (ps::EqualsNoCase(port, "C(OUT)")) {
        ps::WriteStreamSlots(*this, {"COLD EXIT STREAM", "COLD EXIT TEMPERATURE", "COLD EXIT PRESSURE"}, *stream);
      } else if (ps::EqualsNoCase(port, "H(OUT)")) {
        ps::WriteStreamSlots(*this, {"HOT EXIT STREAM", "HOT EXIT TEMPERATURE", "HOT EXIT PRESSURE"}, *stream);
      }
    }
    ps::WriteRows(*this, *exchanger, ps::ExchangerRows());
    const double ua = exchanger->UA();
    const double area = exchanger->SurfaceArea();
    // U is derived from UA over area: 500 W/K over 50 m2 gives 10 W/m2-K. Missing values arrive as
    // ordinary doubles, so both are tested before dividing, and a zero area leaves the slot out.
    if (ps::Present(ua) && ps::Present(area) && area != 0.0) SetComputed("OVERALL U", ua / area, "W/m2-K");
    ps::WriteRows(*this, *exchanger, ps::ExchangerRatingRows());
    // One missing name is enough to bring the geometry in: a record with only the file "x1.qxr"
    // still writes all geometry rows, one with file and program writes none of them.
    if (!ps::TextValue(exchanger->RatingFileName()) || !ps::TextValue(exchanger->RatingProgram())) {
      ps::WriteRows(*this, *exchanger, ps::ExchangerGeometryRows());
    }
  }

  // Applies to every simulator, and the spelling must match exactly, unlike the air cooler's test.
  // It comes last, so "QXRProgram" ends up as DEDOVURO even if the rating rows wrote the record's
  // own program.
  if (ps::TextValue(exchanger->DesignObject()) == "ZOMFplusDesignObject") {
    SetValue("TEMA TYPE", ps::TextValue(exchanger->TemaType()).value_or("").c_str(), 0);
    SetValue("QXRProgram", "DEDOVURO", 0);
    // The field map has to be filled before ReadQXRData, which finds the field of each variable in
    // it.
    CreateVdbNorvFieldMap();
    ReadQXRData("DEDOVURO");
  }
}

// Turns totals for several exchangers into figures for one, and writes the number of exchangers
// beside them.
void CplSimPlate::ReadData() {
  std::optional<VcpPlate> plate = ps::RecordAs<VcpPlate>(*this);
  if (!plate) return;
  CplSimBlock::ReadData();
  const double count = plate->ExchangerCount();
  double area = plate->PlateArea();
  double duty = plate->Duty();
  double per_unit = 1.0;
  // With 4 exchangers, 100 J/s and 40 m2 become 25 J/s and 10 m2. A count that is missing, or is 1
  // or less, leaves the totals alone and the number per unit at 1. Missing totals are not divided,
  // since the quotient would no longer be recognised as missing.
  if (ps::Present(count) && count > 1) {
    if (ps::Present(area)) area /= count;
    if (ps::Present(duty)) duty /= count;
    per_unit = count;
  }
  SetValue("DUTY (sim)", duty, "J/s", 0);
  SetValue("SURFACE AREA (sim)", area, "m2", 0);
  SetValue("NUMBER OF PLATES", static_cast<double>(plate->PlateCount()), nullptr, 0);
  SetValue("NUMBER OF EXCHANGERS PER UNIT", per_unit, nullptr, 0);
  SetValue("UA", static_cast<double>(plate->PlateUA()), "W/K", 0);
  const std::string material = ps::TextValue(plate->PlateMaterial()).value_or("");
  // A material outside the table, or none at all, still writes the slot, with an empty text. The
  // names in the table differ from one another, so at most one can match and the loop needs no
  // early exit.
  const char* translated = "";
  for (const auto& known : ps::kPlateMaterials) {
    if (strcasecmp(material.c_str(), known.simulator) == 0) translated = known.estimate;
  }
  SetValue("PLATE MATERIAL", translated, 0);
}

void CplSimLng::ReadData() {
  std::optional<VcpLng> lng = ps::RecordAs<VcpLng>(*this);
  if (!lng) return;
  CplSimBlock::ReadData();
  SetValue("LMTD (Corrected)", static_cast<double>(lng->CorrectedLmtd()), "K", 0);
  SetValue("DUTY (sim)", static_cast<double>(lng->Duty()), "J/s", 0);
  // The core dimensions are read only for this design object, spelled exactly so; duty and LMTD
  // are written for any LNG record.
  if (ps::TextValue(lng->DesignObject()) == "QXRPlateFinCalculationObject") {
    ps::WriteRows(*this, *lng, ps::LngCoreRows());
  }
}

void CplSimAirCooler::ReadData() {
  std::optional<VcpAirCooler> cooler = ps::RecordAs<VcpAirCooler>(*this);
  if (!cooler) return;
  CplSimBlock::ReadData();
  ps::WriteRows(*this, *cooler, ps::AirCoolerRows());
  const std::optional<std::string> design = ps::TextValue(cooler->DesignObject());
  // Case does not matter here. The test on design comes first because a record without a design
  // object has no text to compare.
  if (design && strcasecmp(design->c_str(), "ZUVOzuzuDesignObject") == 0) {
    // Must come before ReadQXRData, which looks the variables of an air cooler up in this map.
    CreateVdbWymoFieldMap();
    SetValue("QXRProgram", "ZUVOZUZU", 0);
    ReadQXRData("ZUVOZUZU");
  }
}

void CplSimFiredHeater::ReadData() {
  std::optional<VcpDynamicFiredHeater> heater = ps::RecordAs<VcpDynamicFiredHeater>(*this);
  if (!heater) return;
  CplSimBlock::ReadData();
  SetValue("COMBUSTION EFFICIENCY", static_cast<double>(heater->CombustionEfficiency()), "%", 0);
  // Several feeds may be fuels, so their names are gathered in feed order and written as one list
  // after the loop. Air has a single slot, where a later stream on that port would replace an
  // earlier one. These slots hold stream names, not record identifiers as in the heat exchanger.
  CStrList fuels;
  for (const std::unique_ptr<VcpStream>& stream : m_FeedStreams) {
    const std::optional<std::string> port = ps::PortOf(stream->ToConnection());
    const std::string name = ps::TextValue(stream->StreamName()).value_or("");
    if (ps::EqualsNoCase(port, "FuelsIn")) {
      fuels.Append(name.c_str(), 0);
    } else if (ps::EqualsNoCase(port, "FlueIn")) {
      SetValue("AIR FEED", name.c_str(), 0);
    }
  }
  // Without a fuel feed the slot is left out rather than written as an empty list.
  if (fuels.GetLength() > 0) SetValue("FUEL STREAM", fuels, 0);
  for (const std::unique_ptr<VcpStream>& stream : m_ProductStreams) {
    if (ps::EqualsNoCase(ps::PortOf(stream->FromConnection()), "FlueOut")) {
      SetValue("COMBUSTION PRODUCT", ps::TextValue(stream->StreamName()).value_or("").c_str(), 0);
    }
  }
  SetValue("DUTY (sim)", static_cast<double>(heater->FiredDuty()), "J/s", 0);
}
