// Readers of the reactors other than the plug-flow reactor.
#include <string>

#include "records/process/VcpBatchReactor.h"
#include "records/process/VcpCSTReactor.h"
#include "records/process/VcpComponent.h"
#include "records/process/VcpPhase.h"
#include "records/process/VcpReactor.h"
#include "records/sima/VcpFmUmbrask.h"
#include "records/sima/VcpFmVennquel.h"
#include "records/simb/VcpEquilibriumReactor.h"
#include "records/simb/VcpGibbsReactor.h"
#include "simimport/blocks/block_values.h"
#include "simimport/blocks/reactor_values.h"
#include "simimport/blocks/reader_rows.h"
#include "simimport/flowsheet/reactor_blocks.h"

using pl::simimport::EnergyStreamDuty;
using pl::simimport::EntryCount;
using pl::simimport::FirstOf;
using pl::simimport::Present;
using pl::simimport::SideObjectName;
using pl::simimport::SimulatorOf;
using pl::simimport::TextValue;

namespace {

// The block's own duty, else that of its first energy stream.
double BlockOrEnergyDuty(const VcpReactor& reactor, const CplSimBlock::StreamList& energy_streams) {
  const double duty = reactor.Duty();
  // Only the missing real counts as absent, so a stored duty of 0 is still used and the energy
  // streams are not asked.
  return Present(duty) ? duty : EnergyStreamDuty(energy_streams);
}

}  // namespace

// Uses the record only to decide whether to run: the conditions come from the feed and product
// lists and the duty from the energy streams alone. Without a record it returns before the base
// reader, so the call writes nothing.
void CplSimKineticReactor::ReadData() {
  if (GetVcpRecord() == nullptr) return;
  CplSimBlock::ReadData();
  pl::simimport::WriteLiquidProductExit(*this, m_FeedStreams, m_ProductStreams);
  SetValue("DUTY (SIM)", EnergyStreamDuty(m_EnergyStreams), "J/s", 0);
}

// Writes the same slots from the same sources as CplSimKineticReactor::ReadData, so a change meant
// for both has to be made twice.
void CplSimConvReactor::ReadData() {
  if (GetVcpRecord() == nullptr) return;
  CplSimBlock::ReadData();
  pl::simimport::WriteLiquidProductExit(*this, m_FeedStreams, m_ProductStreams);
  SetValue("DUTY (SIM)", EnergyStreamDuty(m_EnergyStreams), "J/s", 0);
}

// Takes the conditions from the record under PL_SIMULATOR_A and from the streams otherwise, so
// under that type the block gets no EXIT or INLET slots here, even when it has feeds.
void CplSimEquilibriumReactor::ReadData() {
  // The cast gives null both for a missing record and for one of another class, so one check
  // covers both.
  auto* reactor = dynamic_cast<VcpEquilibriumReactor*>(GetVcpRecord());
  if (reactor == nullptr) return;
  CplSimBlock::ReadData();

  if (SimulatorOf(*this) == PL_SIMULATOR_A) {
    const double temperature = reactor->ReactorTemperature();
    const double pressure = reactor->OperatingPressure();
    SetValue("OPERATING TEMP.", temperature, "K", 0);
    SetValue("OPERATING PRESS.", pressure, "Pa", 0);
    SetValue("SPECIFIED TEMPERATURE", temperature, "K", 0);
    SetValue("SPECIFIED PRESSURE", pressure, "Pa", 0);
    const int count = EntryCount(reactor->EquilibriumConstants().Length());
    if (count > 0) {
      // The side object is named after the block, as in 'EQ-1 - EQUILIBRIUM CONSTANTS'. The slot
      // and the table must use this same string, since the slot's text is what leads to the table.
      const std::string name =
          SideObjectName(pl::simimport::QualifiedBlockName(*this, *reactor), "EQUILIBRIUM CONSTANTS");
      SetValue("EQUILIBRIUM CONSTANTS", name.c_str(), 0);
      CplSimulationOp table(UserInstance(), FnWithPath().c_str(), name.c_str(), 1);
      for (int location = 0; location < count; ++location) {
        // Slots are numbered from 1 while locations start at 0: constants 1.5, 2.5 and 3.5 at
        // locations 0 to 2 go to slots 1, 2 and 3.
        table.SetValue(std::to_string(location + 1).c_str(),
                       reactor->EquilibriumConstants().ValueAtLocation(location), nullptr, 0);
      }
    }
  } else {
    pl::simimport::WriteLiquidProductExit(*this, m_FeedStreams, m_ProductStreams);
  }
  SetValue("DUTY (SIM)", BlockOrEnergyDuty(*reactor, m_EnergyStreams), "J/s", 0);
}

void CplSimGibbsReactor::ReadData() {
  auto* reactor = dynamic_cast<VcpGibbsReactor*>(GetVcpRecord());
  if (reactor == nullptr) return;
  CplSimBlock::ReadData();

  if (SimulatorOf(*this) == PL_SIMULATOR_A) {
    const double temperature = reactor->ReactorTemperature();
    const double pressure = reactor->OperatingPressure();
    SetValue("FREE ENERGY EVAL. TEMP.", temperature, "K", 0);
    SetValue("OPERATING PRESS.", pressure, "Pa", 0);
    SetValue("OPERATING TEMP.", temperature, "K", 0);
    SetValue("SPECIFIED PRESSURE", pressure, "Pa", 0);
    SetValue("SPECIFIED TEMPERATURE", temperature, "K", 0);
    // Only the phase at location 0 gets a table, however many there are; with no phases neither
    // the slot nor the table is made.
    if (EntryCount(reactor->ProductPhases().Length()) > 0) {
      VcpPhase phase = reactor->ProductPhases().ValueAtLocation(0);
      VString key = reactor->ProductPhases().IDAtLocation(0);
      const char* phase_type = key.CValue();
      const std::string name =
          SideObjectName(pl::simimport::QualifiedBlockName(*this, *reactor), "PHASE-MOLE FRACTIONS");
      // The slot is spelled without the hyphen that the table's name has, so the table is found by
      // the slot's text, not by the slot's name.
      SetValue("PHASE MOLE FRACTIONS", name.c_str(), 0);
      CplSimulationOp table(UserInstance(), FnWithPath().c_str(), name.c_str(), 1);
      table.SetValue("PHASE OF TYPE", phase_type != nullptr ? phase_type : "", 0);
      const int count = EntryCount(phase.MoleFractions().Length());
      for (int location = 0; location < count; ++location) {
        VcpComponent component = phase.MoleFractions().IDAtLocation(location);
        const std::string component_name = TextValue(component.Identifier()).value_or("");
        table.SetValue(component_name.c_str(), phase.MoleFractions().ValueAtLocation(location), nullptr, 0);
      }
    }
  } else {
    pl::simimport::WriteLiquidProductExit(*this, m_FeedStreams, m_ProductStreams);
  }
  SetValue("DUTY (SIM)", BlockOrEnergyDuty(*reactor, m_EnergyStreams), "J/s", 0);
  // Stands outside the branch, so the count is written under every simulator type.
  SetValue("NO. OF FLUID PHASES", static_cast<int>(reactor->FluidPhaseCount()), nullptr, 0);
}

void CplSimBatchReactor::ReadData() {
  auto* reactor = dynamic_cast<VcpBatchReactor*>(GetVcpRecord());
  if (reactor == nullptr) return;
  CplSimBlock::ReadData();
  pl::simimport::WriteRows(*this, *reactor, pl::simimport::BatchReactorRows());
  const int duties = EntryCount(reactor->BatchDuties().Length());
  // The last duty is the one kept: of 1, 2, 3, 4 and 5, location 5 - 1 = 4 holds 5 J/s. The check
  // keeps an empty collection from being asked for location -1.
  if (duties > 0) SetValue("DUTY (sim)", reactor->BatchDuties().ValueAtLocation(duties - 1), "J/s", 0);
}

void CplSimCSTReactor::ReadData() {
  // The pointer has to be of the record class the rows are built on, because WriteRows deduces one
  // type from both arguments. A record of any class derived from VcpReactor is accepted.
  auto* reactor = dynamic_cast<VcpReactor*>(GetVcpRecord());
  if (reactor == nullptr) return;
  CplSimBlock::ReadData();
  pl::simimport::WriteRows(*this, *reactor, pl::simimport::StirredTankReactorRows());
}

// Writes the extents table first and the plain rows after it. The table's name is built with
// PlainBlockName, unlike the equilibrium and Gibbs tables, which use QualifiedBlockName.
void CplSimFmStoicReactor::ReadData() {
  auto* reactor = dynamic_cast<VcpReactor*>(GetVcpRecord());
  if (reactor == nullptr) return;
  CplSimBlock::ReadData();
  const int count = EntryCount(reactor->ReactionExtents().Length());
  if (count > 0) {
    const std::string name = SideObjectName(pl::simimport::PlainBlockName(*reactor), "REACTION EXTENTS");
    SetValue("REACTION EXTENTS", name.c_str(), 0);
    CplSimulationOp table(UserInstance(), FnWithPath().c_str(), name.c_str(), 1);
    for (int location = 0; location < count; ++location) {
      table.SetValue(std::to_string(location + 1).c_str(), reactor->ReactionExtents().ValueAtLocation(location),
                     "kmol/s", 0);
    }
  }
  pl::simimport::WriteRows(*this, *reactor, pl::simimport::StoichiometricReactorRows());
}

void CplSimFmYieldReactor::ReadData() {
  auto* reactor = dynamic_cast<VcpReactor*>(GetVcpRecord());
  if (reactor == nullptr) return;
  CplSimBlock::ReadData();
  pl::simimport::WriteRows(*this, *reactor, pl::simimport::YieldReactorRows());
  VcpStream* energy = FirstOf(m_EnergyStreams);
  // Only the first energy stream is looked at: if it is of kind 3, no slot is written even when a
  // later one is of kind 2.
  if (energy != nullptr && static_cast<int>(energy->StreamKind()) == 2) {
    SetValue("INLET HEAT STREAM", TextValue(energy->StreamName()).value_or("").c_str(), 0);
  }
}
