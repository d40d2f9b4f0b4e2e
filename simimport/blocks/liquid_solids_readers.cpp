// Readers of the liquid-solid separation blocks: solids washer, cross-flow
// filter, hydrocyclone, liquid-liquid decanter, centrifuge, counter-current
// decanter train and drum or disc filter.
#include <strings.h>

#include <array>
#include <memory>
#include <string>

#include "records/process/VcpCCD.h"
#include "records/process/VcpDecanter.h"
#include "records/process/VcpSolidsWasher.h"
#include "simimport/blocks/liquid_solids_tables.h"
#include "simimport/blocks/series_object.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/flowsheet/liquid_solids_blocks.h"
#include "simimport/flowsheet/subflowsheet_name.h"
#include "simimport/open/CplFlowsheet.h"
#include "simimport/open/array_entries.h"

namespace pl::simimport {
namespace {

using F = SlotForm;

// An unset filter type leaves no slot, while a stored empty one is written as empty text; that is
// what the condition on the last row decides. The tests read that condition through back(), so a
// row added after FILTER TYPE breaks them.
const ReaderRow<VcpCrossFlowFilter> kCrossFlowFilterRows[] = {
    {"FILTER AREA", &VcpCrossFlowFilter::FilterArea, F::kNumber, "m2"},
    {"MODULE AREA", &VcpCrossFlowFilter::ModuleArea, F::kNumber, "m2"},
    {"CIRCULATION FLOW", &VcpCrossFlowFilter::CirculationFlow, F::kNumber, "m3/s"},
    {"FILTRATION RATE", &VcpCrossFlowFilter::FiltrationRate, F::kNumber, "m/s"},
    {"PRESSURE DROP", &VcpCrossFlowFilter::PressureDrop, F::kNumber, "Pa"},
    {"NUMBER OF MODULES", &VcpCrossFlowFilter::ModuleCount, F::kInteger},
    {"EQUILIBRIUM TIME", &VcpCrossFlowFilter::EquilibriumTime, F::kNumber, "s"},
    {"FILTER TYPE", &VcpCrossFlowFilter::FilterType, RowCondition::kTextHoldsValue},
};

// One property, FlowPerCyclone, feeds both the capacity slot and the flow rate per cyclone slot,
// so a stored flow appears twice with the same number.
const ReaderRow<VcpHydrocyclone> kHydrocycloneRows[] = {
    {"CAPACITY (SIM)", &VcpHydrocyclone::FlowPerCyclone, F::kNumber, "m3/s"},
    {"VOLUMETRIC FLOW RATE / CYCLONE", &VcpHydrocyclone::FlowPerCyclone, F::kNumber, "m3/s"},
    {"CYLINDER LENGTH (SIM)", &VcpHydrocyclone::CylinderLength, F::kNumber, "m"},
    {"DIAMETER (SIM)", &VcpHydrocyclone::Diameter, F::kNumber, "m"},
    {"INLET DIAMETER (SIM)", &VcpHydrocyclone::InletDiameter, F::kNumber, "m"},
    {"INLET DIAMETER RATIO", &VcpHydrocyclone::InletDiameterRatio, F::kNumber},
    {"INLET LIQUID VELOCITY (SIM)", &VcpHydrocyclone::InletLiquidVelocity, F::kNumber, "m/s"},
    {"NUMBER OF CYCLONE", &VcpHydrocyclone::CycloneCount, F::kInteger},
    {"OVERFLOW DIAMETER (SIM)", &VcpHydrocyclone::OverflowDiameter, F::kNumber, "m"},
    {"PRESSURE DROP", &VcpHydrocyclone::PressureDrop, F::kNumber, "Pa"},
    {"UNDERFLOW DIAMETER (SIM)", &VcpHydrocyclone::UnderflowDiameter, F::kNumber, "m"},
};

// These rows apply whatever the centrifuge type is. The dimensions that depend on the type are
// written by CplSimTromsel::ReadData after this table.
const ReaderRow<VcpTromsel> kCentrifugeRows[] = {
    {"DRIVER SPEED", &VcpTromsel::DriverSpeed, F::kNumber, "rps"},
    {"INSIDE LENGTH", &VcpTromsel::InsideLength, F::kNumber, "m"},
    {"INSIDE RADIUS", &VcpTromsel::InsideRadius, F::kNumber, "m"},
    {"MOISTURE CONTENT", &VcpTromsel::MoistureContent, F::kNumber},
    {"PARTICLE DIAMETER, AVG.", &VcpTromsel::ParticleDiameter, F::kNumber, "m"},
};

// Type, drum and disc dimensions are left out because CplSimFilter::ReadData has to choose among
// them; everything here is written for any filter type.
const ReaderRow<VcpFilter> kFilterRows[] = {
    {"AVERAGE POROSITY", &VcpFilter::AveragePorosity, F::kNumber},
    {"CAKE COMPRESSIBILITY", &VcpFilter::CakeCompressibility, F::kNumber},
    {"CAKE THICKNESS", &VcpFilter::CakeThickness, F::kNumber, "m"},
    {"FILTRATE VOLUMETRIC FLOW RATE", &VcpFilter::FiltrateFlow, F::kNumber, "m3/s"},
    {"FILTRATION RESISTANCE", &VcpFilter::FiltrationResistance, F::kNumber},
    {"MASS FRAC. OF SLOIDS IN CAKE", &VcpFilter::CakeSolidsFraction, F::kNumber},
    {"MAXIMUM PRESSURE DROP (SIM)", &VcpFilter::MaximumPressureDrop, F::kNumber, "Pa"},
    {"PARTICLE DIAMETER, AVG.", &VcpFilter::ParticleDiameter, F::kNumber, "m"},
    {"RATE (SIM)", &VcpFilter::Rate, F::kNumber, "kg/s"},
    {"SOLID DENSITY, AVG.", &VcpFilter::SolidDensity, F::kNumber, "kg/m3"},
    {"UNIT PRESSURE CAKE RESISTANCE", &VcpFilter::CakeResistance, F::kNumber, "1/sqm"},
    {"FILTER AREA", &VcpFilter::FilterArea, F::kNumber, "m2"},
};

// The stage quantities of a counter-current decanter train, one object each.
struct StageQuantity {
  // Serves both as the slot on the train's block and as the tail of the side object's name.
  const char* slot;
  // Getter called on each stage record, so one loop can serve every quantity.
  const VcpReal& (VcpDecanter::*member)() const;
  const char* units;
};
// The position in this table is also the index into the array of side objects in
// CplSimCCD::ReadData, which is sized from it. A new row therefore gets its own object without
// further changes.
const StageQuantity kStageQuantities[] = {
    {"FEED FLOW", &VcpDecanter::FeedFlow, "kg/s"},
    {"OVERFLOW FLOW", &VcpDecanter::OverflowFlow, "kg/s"},
    {"OVERFLOW PRODUCT", &VcpDecanter::OverflowProduct, "kg/s"},
    {"UNDERFLOW FLOW", &VcpDecanter::UnderflowFlow, "kg/s"},
    {"UNDERFLOW PRODUCT", &VcpDecanter::UnderflowProduct, "kg/s"},
    {"TEMPERATURE", &VcpDecanter::SplitterTemperature, "K"},
};

// The first of the two properties that holds a value; missing when neither does.
double FirstPresent(double first, double second) { return Present(first) ? first : second; }

}  // namespace

// The tables have internal linkage, and these accessors are how the tests reach them. The spans
// point into arrays with static storage, so they stay valid after the call.
std::span<const ReaderRow<VcpCrossFlowFilter>> CrossFlowFilterRows() { return kCrossFlowFilterRows; }
std::span<const ReaderRow<VcpHydrocyclone>> HydrocycloneRows() { return kHydrocycloneRows; }
std::span<const ReaderRow<VcpTromsel>> CentrifugeRows() { return kCentrifugeRows; }
std::span<const ReaderRow<VcpFilter>> FilterRows() { return kFilterRows; }

}  // namespace pl::simimport

using pl::simimport::EqualsNoCase;
using pl::simimport::FirstPresent;
using pl::simimport::Present;
using pl::simimport::RecordAs;
using pl::simimport::TextValue;
using pl::simimport::WriteRows;

// A record of another type ends the read before the base class runs, so neither common nor washer
// slots are written. The other readers here begin with the same check.
void CplSimAmblen::ReadData() {
  std::optional<VcpSolidsWasher> washer = RecordAs<VcpSolidsWasher>(*this);
  if (!washer) return;
  CplSimBlock::ReadData();
  SetValue("DUTY (SIM)", static_cast<double>(washer->Duty()), "J/s", 0);
}

void CplSimCrossFlowFilter::ReadData() {
  std::optional<VcpCrossFlowFilter> filter = RecordAs<VcpCrossFlowFilter>(*this);
  if (!filter) return;
  CplSimBlock::ReadData();
  WriteRows(*this, *filter, pl::simimport::CrossFlowFilterRows());
}

void CplSimHydrocyclone::ReadData() {
  std::optional<VcpHydrocyclone> cyclone = RecordAs<VcpHydrocyclone>(*this);
  if (!cyclone) return;
  CplSimBlock::ReadData();
  WriteRows(*this, *cyclone, pl::simimport::HydrocycloneRows());
}

// The liquid exits are identified only by their position in m_ProductStreams, so the order of that
// list decides which is first and which is second. Streams from the third on are ignored.
void CplSimDecanter::ReadData() {
  std::optional<VcpDecanter> decanter = RecordAs<VcpDecanter>(*this);
  if (!decanter) return;
  CplSimBlock::ReadData();
  if (!m_ProductStreams.empty()) {
    // The temporary string lives until the end of the full statement, so the pointer from c_str()
    // is still valid while SetValue runs. An unnamed stream passes empty text.
    SetValue("FIRST LIQUID EXIT STREAM", TextValue(m_ProductStreams[0]->StreamName()).value_or("").c_str(), 0);
  }
  if (m_ProductStreams.size() > 1) {
    SetValue("SECOND LIQUID EXIT STREAM", TextValue(m_ProductStreams[1]->StreamName()).value_or("").c_str(), 0);
  }
  SetValue("OPERATING TEMP.", static_cast<double>(decanter->SplitterTemperature()), "K", 0);
  SetValue("OPERATING PRESS.", static_cast<double>(decanter->OperatingPressure()), "Pa", 0);
  SetValue("MOLAR RATIO 1ST LIQ. / TOT. LIQ.", static_cast<double>(decanter->FirstLiquidMolarRatio()), nullptr, 0);
  SetValue("DUTY (SIM)", static_cast<double>(decanter->Duty()), "J/s", 0);
}

// Writes the table first, then the type, then the dimensions that belong to that type. Without a
// stored type the read ends after the table, even if the record holds drum or disc dimensions.
void CplSimTromsel::ReadData() {
  std::optional<VcpTromsel> centrifuge = RecordAs<VcpTromsel>(*this);
  if (!centrifuge) return;
  CplSimBlock::ReadData();
  WriteRows(*this, *centrifuge, pl::simimport::CentrifugeRows());
  const std::optional<std::string> type = TextValue(centrifuge->CentrifugeType());
  if (!type) return;
  SetValue("CENTRIFUGE TYPE", type->c_str(), 0);
  // The comparison ignores case but the slot keeps the stored spelling: 'disc' is written as such
  // and still selects the disc radius. A type that is neither of the two gets no dimensions.
  if (EqualsNoCase(type, "DECANTER")) {
    SetValue("DRUM DIAMETER", static_cast<double>(centrifuge->DrumDiameter()), "m", 0);
    SetValue("DRUM CYLINDER LENGTH", static_cast<double>(centrifuge->DrumCylinderLength()), "m", 0);
  } else if (EqualsNoCase(type, "DISC")) {
    SetValue("DISC RADIUS", static_cast<double>(centrifuge->DiscRadius()), "m", 0);
  }
}

// Turns the array of stage records into one side object per quantity, each holding that quantity
// for all stages, and then writes the totals of the train on the block itself.
void CplSimCCD::ReadData() {
  std::optional<VcpCCD> train = RecordAs<VcpCCD>(*this);
  if (!train) return;
  CplSimBlock::ReadData();
  std::string block_name = TextValue(train->BlockName()).value_or("");
  const CplFlowsheet* flowsheet = ParentFS();
  // Inside a subflowsheet the block name is qualified in place with the parent block, and the side
  // objects take their names from the result, so this must come before they are opened. In the
  // tests CCD1 becomes CCD1_@. Without an owner case the simulator type is PL_SIMULATOR_NONE.
  if (flowsheet != nullptr && flowsheet->ParentBlock() != nullptr) {
    const CplSimulationCase* owner = flowsheet->OwnerCase();
    MakeSubflowsheetName(block_name, flowsheet->ParentBlock(),
                         owner != nullptr ? owner->SimulatorType() : PL_SIMULATOR_NONE);
  }
  // The loop is bounded by the entries actually held in the array and not by StageCount, which is
  // only reported below. A single value stored where the array belongs counts as no stages.
  const int stages = pl::simimport::EntriesOf(train->Stages());
  if (stages > 0) {
    std::array<std::unique_ptr<CplSimulationOp>, std::size(pl::simimport::kStageQuantities)> objects;
    for (size_t q = 0; q < objects.size(); ++q) {
      const char* slot = pl::simimport::kStageQuantities[q].slot;
      // Each object is opened before any stage is read, so a quantity that no stage holds still
      // gets its slot and an empty object.
      objects[q] = pl::simimport::OpenSeriesObject(*this, slot, block_name + " STAGE - " + slot);
    }
    for (int i = 0; i < stages; ++i) {
      // Each stage record is fetched once and spread over all the objects. Locations count from 0
      // while the written entries count from 1, so location 0 becomes entry 1.
      const VcpDecanter stage = train->Stages().ValueAtLocation(i);
      for (size_t q = 0; q < objects.size(); ++q) {
        const auto& quantity = pl::simimport::kStageQuantities[q];
        // The parentheses around the member access are required, since a call binds tighter than
        // the .* operator.
        pl::simimport::WriteSeriesEntry(*objects[q], i, (stage.*quantity.member)(), quantity.units);
      }
    }
  }
  SetValue("TOP STAGE FEED FLOW", static_cast<double>(train->TopStageFeedFlow()), "kg/s", 0);
  SetValue("BOTTOM STAGE FEED FLOW", static_cast<double>(train->BottomStageFeedFlow()), "kg/s", 0);
  SetValue("TOTAL STAGE DUTY", static_cast<double>(train->Duty()), "J/s", 0);
  SetValue("NUMBER OF STAGES", static_cast<int>(train->StageCount()), nullptr, 0);
  SetValue("OPERATING PRESS.", static_cast<double>(train->OperatingPressure()), "Pa", 0);
  SetValue("OPERATING TEMP.", static_cast<double>(train->OperatingTemperature()), "K", 0);
}

// Follows the same order as the centrifuge: table, type, then dimensions by type. A filter without
// a type stops after the table.
void CplSimFilter::ReadData() {
  std::optional<VcpFilter> filter = RecordAs<VcpFilter>(*this);
  if (!filter) return;
  CplSimBlock::ReadData();
  WriteRows(*this, *filter, pl::simimport::FilterRows());
  const std::optional<std::string> type = TextValue(filter->FilterType());
  if (!type) return;
  SetValue("FILTER TYPE", type->c_str(), 0);
  if (EqualsNoCase(type, "DRUM")) {
    // The main property wins when both are set: a length of 3 with an alternate of 9 gives 3 m.
    // The alternate is used only when the main one is missing.
    SetValue("DRUM DIAMETER", FirstPresent(filter->DrumDiameter(), filter->DrumDiameterAlternate()), "m", 0);
    SetValue("DRUM LENGTH", FirstPresent(filter->DrumLength(), filter->DrumLengthAlternate()), "m", 0);
  } else if (EqualsNoCase(type, "DISC")) {
    const double radius = filter->DiscRadius();
    // The record holds a radius but the slot wants a diameter, so 0.5 m becomes 1 m. The check
    // comes before the doubling because a missing value is also a double and must not enter the
    // arithmetic.
    if (Present(radius)) SetValue("DISK DIAMETER", 2.0 * radius, "m", 0);
    SetValue("NUMBER OF DISKS", static_cast<int>(filter->DiskCount()), nullptr, 0);
  }
}
