// Readers of the dry-solids and gas-solid separation blocks: screen,
// crusher, dryer, gas cyclone, fabric filter, electrostatic precipitator and
// venturi scrubber.
#include <strings.h>

#include <array>

#include "records/process/VcpScreen.h"
#include "records/process/VcpScreenDeck.h"
#include "simimport/blocks/dry_solids_tables.h"
#include "simimport/flowsheet/dry_solids_blocks.h"
#include "simimport/open/array_entries.h"

namespace pl::simimport {
namespace {

using F = SlotForm;

// Each row pairs a slot name with the record property that fills it, the form it is written in and
// its unit. A row without a unit is a plain number or count. The slots are written in row order,
// so moving a row changes the order of the output.
const ReaderRow<VcpCrusher> kCrusherRows[] = {
    {">80% INLET DIAMETER", &VcpCrusher::InletDiameter80, F::kNumber, "m"},
    {">80% OUTLET DIAMETER", &VcpCrusher::OutletDiameter80, F::kNumber, "m"},
    {"DRIVER POWER (SIM)", &VcpCrusher::DriverPower, F::kNumber, "W"},
};

const ReaderRow<VcpDryer> kDryerRows[] = {
    {"Tray Area", &VcpDryer::TrayArea, F::kNumber, "m2"},
    {"Evaporation Rate", &VcpDryer::EvaporationRate, F::kNumber, "kg/s"},
};

// The cyclone count is written in integer form, while the gas turns stay a real number and may
// have a fractional part.
const ReaderRow<VcpGasCyclone> kGasCycloneRows[] = {
    {"CONE LENGTH (SIM)", &VcpGasCyclone::ConeLength, F::kNumber, "m"},
    {"CYLINDER LENGTH (SIM)", &VcpGasCyclone::CylinderLength, F::kNumber, "m"},
    {"DIAMETER (SIM)", &VcpGasCyclone::Diameter, F::kNumber, "m"},
    {"EFFICIENCY OF CYCLONE (SIM)", &VcpGasCyclone::Efficiency, F::kNumber},
    {"HEIGHT OF GAS INLET (SIM)", &VcpGasCyclone::GasInletHeight, F::kNumber, "m"},
    {"NUMBER OF CYCLONE", &VcpGasCyclone::CycloneCount, F::kInteger},
    {"NUMBER OF GAS TURNS", &VcpGasCyclone::GasTurns, F::kNumber},
    {"OUTLET DIAMETER (SIM)", &VcpGasCyclone::OutletDiameter, F::kNumber, "m"},
    {"OUTLET LENGTH (SIM)", &VcpGasCyclone::OutletLength, F::kNumber, "m"},
    {"VORTEX LENGTH", &VcpGasCyclone::VortexLength, F::kNumber, "m"},
    {"WIDTH OF GAS INLET (SIM)", &VcpGasCyclone::GasInletWidth, F::kNumber, "m"},
};

const ReaderRow<VcpFabricFilter> kFabricFilterRows[] = {
    {"FILTER AREA", &VcpFabricFilter::FilterArea, F::kNumber, "m2"},
    {"FILTER TIME (SIM)", &VcpFabricFilter::FilterTime, F::kNumber, "s"},
    {"FLOOR AREA REQUIRED", &VcpFabricFilter::FloorArea, F::kNumber, "m2"},
    {"GAS VELOCITY (SIM)", &VcpFabricFilter::GasVelocity, F::kNumber, "m/s"},
    {"NUMBER BAGS PER CELL", &VcpFabricFilter::BagsPerCell, F::kInteger},
    {"NUMBER OF CELLS", &VcpFabricFilter::CellCount, F::kInteger},
    {"NUMBER OF CELLS BEING CLEANED", &VcpFabricFilter::CellsBeingCleaned, F::kInteger},
    {"OVERALL EFFICIENCY (SIM)", &VcpFabricFilter::OverallEfficiency, F::kNumber},
};

using Esp = VcpElectrostaticPrecipitator;
// The precipitator's rows are split in two because the overall efficiency is computed, not copied,
// and its slot belongs between the two groups. Merging the tables would move that slot.
const ReaderRow<Esp> kPrecipitatorRowsBeforeEfficiency[] = {
    {"CORONA VOLTAGE", &Esp::CoronaVoltage, F::kNumber, "Volt"},
    {"GAS VELOCITY", &Esp::GasVelocity, F::kNumber, "m/s"},
    {"MAXIMUM PLATE LENGTH (SIM)", &Esp::PlateLength, F::kNumber, "m"},
    {"NUMBER OF PLATES", &Esp::PlateCount, F::kInteger},
};
const ReaderRow<Esp> kPrecipitatorRowsAfterEfficiency[] = {
    {"PLATE HEIGHT", &Esp::PlateHeight, F::kNumber, "m"},
    {"PLATE LENGTH", &Esp::PlateLength, F::kNumber, "m"},
    {"POWER", &Esp::Power, F::kNumber, "J/s"},
    {"PRESSURE DROP", &Esp::PressureDrop, F::kNumber, "Pa"},
    {"TOTAL WIDTH", &Esp::TotalWidth, F::kNumber, "m"},
};

const ReaderRow<VcpVenturiScrubber> kVenturiScrubberRows[] = {
    {"DIAMETER", &VcpVenturiScrubber::Diameter, F::kNumber, "m"},
    {"GAS VELOCITY", &VcpVenturiScrubber::GasVelocity, F::kNumber, "m/s"},
    {"LENGTH", &VcpVenturiScrubber::Length, F::kNumber, "m"},
    {"OVERALL EFFICIENCY", &VcpVenturiScrubber::OverallEfficiency, F::kNumber},
    {"PRESSURE DROP", &VcpVenturiScrubber::PressureDrop, F::kNumber, "Pa"},
    {"SAUTER MEAN DROP DIAMETER", &VcpVenturiScrubber::SauterMeanDropDiameter, F::kNumber, "m"},
};

}  // namespace

// These functions let code outside the unnamed namespace, such as the tests, reach the tables. The
// spans view arrays with static storage, so they stay valid after the call returns.
std::span<const ReaderRow<VcpCrusher>> CrusherRows() { return kCrusherRows; }
std::span<const ReaderRow<VcpDryer>> DryerRows() { return kDryerRows; }
std::span<const ReaderRow<VcpGasCyclone>> GasCycloneRows() { return kGasCycloneRows; }
std::span<const ReaderRow<VcpFabricFilter>> FabricFilterRows() { return kFabricFilterRows; }
std::span<const ReaderRow<Esp>> PrecipitatorRowsBeforeEfficiency() { return kPrecipitatorRowsBeforeEfficiency; }
std::span<const ReaderRow<Esp>> PrecipitatorRowsAfterEfficiency() { return kPrecipitatorRowsAfterEfficiency; }
std::span<const ReaderRow<VcpVenturiScrubber>> VenturiScrubberRows() { return kVenturiScrubberRows; }

}  // namespace pl::simimport

using pl::simimport::EqualsNoCase;
using pl::simimport::Present;
using pl::simimport::RecordAs;
using pl::simimport::TextValue;
using pl::simimport::WriteRows;

// Like the other readers here, it leaves before the base class runs when the object holds no
// record of the expected type, so such an object gets no slots at all. Otherwise the base reads
// the connections first and the block's own slots follow.
void CplSimScreen::ReadData() {
  std::optional<VcpScreen> screen = RecordAs<VcpScreen>(*this);
  if (!screen) return;
  CplSimBlock::ReadData();
  const int decks = pl::simimport::EntriesOf(screen->Decks());
  if (decks > 0) {
    // Only the first deck supplies the opening, however many there are. Its main size is preferred
    // and the alternate is used when that is missing.
    const VcpScreenDeck deck = screen->Decks().ValueAtLocation(0);
    const double opening = deck.OpeningSize();
    SetValue("SCREEN OPENING SIZE", Present(opening) ? opening : static_cast<double>(deck.OpeningSizeAlternate()),
             "m", 0);
  }
  // A screen without decks gets no count slot, rather than one holding 0.
  if (decks != 0) SetValue("NUMBER OF DECKS", decks, nullptr, 0);
  SetValue("SEPARATION EFFICIENCY", static_cast<double>(screen->SeparationEfficiency()), nullptr, 0);
}

void CplSimCrusher::ReadData() {
  std::optional<VcpCrusher> crusher = RecordAs<VcpCrusher>(*this);
  if (!crusher) return;
  CplSimBlock::ReadData();
  // The rows are written before the type is looked at, so a crusher without a type still gets its
  // diameters and driver power.
  WriteRows(*this, *crusher, pl::simimport::CrusherRows());
  const std::optional<std::string> type = TextValue(crusher->CrusherType());
  if (!type) return;
  SetValue("CRUSHER TYPE", type->c_str(), 0);
  // The mill diameter applies to these two types alone, in whatever case they are spelled. For
  // another type a diameter held by the record is ignored.
  if (EqualsNoCase(type, "BALL-MILL") || EqualsNoCase(type, "ROD-MILL")) {
    SetValue("MILL DIAMETER", static_cast<double>(crusher->MillDiameter()), "m", 0);
  }
}

void CplSimDryer::ReadData() {
  std::optional<VcpDryer> dryer = RecordAs<VcpDryer>(*this);
  if (!dryer) return;
  CplSimBlock::ReadData();
  const std::optional<std::string> type = TextValue(dryer->DryerType());
  if (type) SetValue("DRYER TYPE", type->c_str(), 0);
  // A missing type does not equal "SPRAY", so a dryer of unknown type still gets its tray length.
  // The tray area in the rows below is written for spray dryers too.
  if (!EqualsNoCase(type, "SPRAY")) SetValue("Tray Length", static_cast<double>(dryer->TrayLength()), "m", 0);
  WriteRows(*this, *dryer, pl::simimport::DryerRows());
}

void CplSimCyclone::ReadData() {
  std::optional<VcpGasCyclone> cyclone = RecordAs<VcpGasCyclone>(*this);
  if (!cyclone) return;
  CplSimBlock::ReadData();
  WriteRows(*this, *cyclone, pl::simimport::GasCycloneRows());
}

void CplSimFabFilter::ReadData() {
  std::optional<VcpFabricFilter> filter = RecordAs<VcpFabricFilter>(*this);
  if (!filter) return;
  CplSimBlock::ReadData();
  WriteRows(*this, *filter, pl::simimport::FabricFilterRows());
}

void CplSimESP::ReadData() {
  std::optional<VcpElectrostaticPrecipitator> esp = RecordAs<VcpElectrostaticPrecipitator>(*this);
  if (!esp) return;
  CplSimBlock::ReadData();
  WriteRows(*this, *esp, pl::simimport::PrecipitatorRowsBeforeEfficiency());
  const double efficiency = esp->Efficiency();
  // The record holds a fraction and the slot takes a percentage without a unit: 0.985 becomes
  // 98.5. A missing value has to be caught before the multiplication, which would otherwise work
  // on the marker for missing.
  if (Present(efficiency)) SetComputed("OVERALL EFFICIENCY", 100.0 * efficiency, nullptr);
  WriteRows(*this, *esp, pl::simimport::PrecipitatorRowsAfterEfficiency());
  const double volume = esp->VolumeFactor();
  // The slot holds the inverse of the stored factor, so 4 gives 0.25. Zero is ruled out along with
  // a missing value because it has no inverse.
  if (Present(volume) && volume != 0.0) SetComputed("VOLUME RATIO", 1.0 / volume, "m/s");
}

// Despite the class name, the record expected here is a venturi scrubber, and any other kind
// leaves the object untouched.
void CplSimNurvane::ReadData() {
  std::optional<VcpVenturiScrubber> scrubber = RecordAs<VcpVenturiScrubber>(*this);
  if (!scrubber) return;
  CplSimBlock::ReadData();
  WriteRows(*this, *scrubber, pl::simimport::VenturiScrubberRows());
}
