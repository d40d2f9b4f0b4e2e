// The compressor reader: a compressor heading a chain of linked compressors
// takes its outlet from the last compressor of the chain.
#include <cstdio>
#include <set>
#include <string>

#include "platform/lists/str_list.h"
#include "records/process/VcpCompressor.h"
#include "records/process/VcpConnection.h"
#include "simimport/blocks/block_values.h"
#include "simimport/blocks/compressor_values.h"
#include "simimport/blocks/reader_rows.h"
#include "simimport/flowsheet/rotating_blocks.h"
#include "simimport/flowsheet/subflowsheet_name.h"
#include "simimport/open/CplFlowsheet.h"

using pl::simimport::EntryCount;
using pl::simimport::FirstOf;
using pl::simimport::Present;
using pl::simimport::TextValue;
using pl::simimport::WriteConditions;

namespace {


// The last compressor of the chain that `next` continues. Next references
// that come back to a compressor already walked end the walk at the one
// before the repeat.
VcpCompressor LastOfChain(VcpCompressor& head, VcpCompressor next) {
  // Both the head and its successor count as walked before the loop, so a reference back to either
  // one ends the walk instead of running forever.
  std::set<std::string> walked = {head.Guid()};
  VcpCompressor last = next;
  walked.insert(last.Guid());
  for (;;) {
    VcpCompressor following = last.NextCompressor();
    if (following.Record() == nullptr) break;
    // The insert does the test and the bookkeeping in one step: its second result is false when
    // the Guid was already there. For a chain A, B, C whose C refers back to B, the set holds A, B
    // and C when B turns up again, so C is returned.
    if (!walked.insert(following.Guid()).second) {
      std::fprintf(stderr, "compressor chain of %s comes back to %s; it ends at %s\n", head.Guid(),
                   following.Guid(), last.Guid());
      break;
    }
    last = following;
  }
  return last;
}

}  // namespace

// Feed connections are read first because the capacity fallback and the inlet values further down
// take the first entry of m_FeedStreams. The outlet and energy values likewise need the product
// side read before them.
void CplSimCompressor::ReadData() {
  auto* compressor = dynamic_cast<VcpCompressor*>(GetVcpRecord());
  if (compressor == nullptr) return;
  ReadFeedConnections();

  // The compressor's own capacity wins; the total mass flow of the first feed stands in only when
  // it is missing.
  double capacity = compressor->MassCapacity();
  if (!Present(capacity)) {
    if (VcpStream* feed = FirstOf(m_FeedStreams)) capacity = feed->TotalMassFlow();
  }
  SetValue("MASS CAPACITY", capacity, "kg/s", 0);
  pl::simimport::WriteHeads(*this, *compressor);

  pl::simimport::WriteEfficiency(*this, "ISENTROPIC EFF. (SIM)", compressor->IsentropicEfficiency(), nullptr);
  pl::simimport::WriteEfficiency(*this, "ADIABATIC EFFICIENCY (SIM)", compressor->AdiabaticEfficiency(), "%");
  pl::simimport::WriteEfficiency(*this, "POLYTROPIC EFFICIENCY (SIM)", compressor->PolytropicEfficiency(), "%");

  const double indicated = compressor->IndicatedPower();
  const double brake = compressor->BrakePower();
  if (Present(indicated) && Present(brake)) {
    // The ratio is turned over when it exceeds 1, so it does not matter which of the two powers is
    // larger: 80 over 100 gives 0.8, and 100 over 80 gives 1.25, then 0.8, both written as 80 %.
    double ratio = indicated / brake;
    if (ratio > 1) ratio = 1 / ratio;
    SetComputed("MECHANICAL EFF. (SIM)", 100 * ratio, "%");
  }
  pl::simimport::WriteRows(*this, *compressor, pl::simimport::CompressorPowerRows());

  VcpCompressor previous = compressor->PreviousCompressor();
  VcpCompressor next = compressor->NextCompressor();
  if (previous.Record() != nullptr) SetValue("HIDE DURING MAP", "Yes", 0);
  // Only a head, with a successor but no predecessor, takes its outlet from the end of the chain.
  // A compressor standing alone or further down the chain reads its own product connections.
  if (previous.Record() != nullptr || next.Record() == nullptr) {
    ReadProductConnections();
  } else {
    VcpCompressor last = LastOfChain(*compressor, next);
    ReadOutlet(&last);
  }

  const double outlet_factor = compressor->OutletCompressibility();
  const double inlet_factor = compressor->InletCompressibility();
  SetValue("OUTLET COMPRESSIBILITY FACTOR (SIM)", outlet_factor, nullptr, 0);
  SetValue("OUTLET VAPOR FRAC", static_cast<double>(compressor->OutletVapourFraction()), nullptr, 0);

  if (VcpStream* product = FirstOf(m_ProductStreams)) {
    WriteConditions(*this, *product, "EXIT TEMPERATURE", "EXIT PRESSURE");
    // The stream's vapour phase fills a differently named slot, and only when the compressor
    // record has no outlet factor itself. The inlet side below follows the same rule.
    if (!Present(outlet_factor)) pl::simimport::WriteVapourCompressibility(*this, "OUTLET COMPR. FACTOR", *product);
  }
  if (VcpStream* feed = FirstOf(m_FeedStreams)) {
    WriteConditions(*this, *feed, "INLET TEMPERATURE", "INLET PRESSURE");
    SetValue("SPECIFIC HEAT RATIO WALAS_RIGOROUS", static_cast<double>(feed->RigorousHeatRatio()), nullptr,
             0);
    pl::simimport::WriteHeatCapacityRatio(*this, *feed);
    SetValue("MOLECULAR WEIGHT", static_cast<double>(feed->MolecularWeight()), nullptr, 0);
    if (!Present(inlet_factor)) pl::simimport::WriteVapourCompressibility(*this, "INLET COMPR. FACTOR", *feed);
  }

  // Power comes from the first energy stream if that stream is named, and from the record's driver
  // power if the stream is unnamed, absent or carries none.
  double power = VcpReal::missing;
  if (VcpStream* energy = pl::simimport::NamedEnergyStream(m_EnergyStreams)) {
    power = pl::simimport::CarriedPower(*energy);
    SetValue("INLET HEAT STREAM", energy->Guid(), 0);
  }
  if (!Present(power)) power = compressor->DriverPower();
  SetValue("DRIVER POWER (SIM)", power, "J/s", 0);
}

// Does for the given block, here the last of a chain, what is needed to treat its outlets as this
// compressor's own: streams are sorted into m_EnergyStreams and m_ProductStreams, which ReadData
// consults afterwards.
void CplSimCompressor::ReadOutlet(VcpBlock* block) {
  CStrList exits;
  CplFlowsheet* flowsheet = ParentFS();
  const char* parent = flowsheet != nullptr ? flowsheet->ParentBlock() : nullptr;
  const int count = EntryCount(block->OutletConnections().Length());
  for (int location = 0; location < count; ++location) {
    VcpStream stream = block->OutletConnections().ValueAtLocation(location).CarriedStream();
    if (stream.Record() == nullptr) continue;
    std::string name = TextValue(stream.StreamName()).value_or("");
    // Inside a sub-flowsheet the name is rewritten in place using the holding block and the
    // simulator. Only the energy slot uses this name; exit streams are listed by Guid.
    if (parent != nullptr) MakeSubflowsheetName(name, parent, pl::simimport::SimulatorOf(*this));
    const int kind = stream.StreamKind();
    if (kind == 2 || kind == 3) {
      SetValue("ENERGY STREAM", name.c_str(), 0);
      m_EnergyStreams.push_back(std::make_unique<VcpStream>(stream));
      const std::string utility = TextValue(stream.UtilityId()).value_or("");
      if (!utility.empty()) SetValue("UTILITY ID", utility.c_str(), 0);
    } else {
      exits.Append(stream.Guid(), 0);
      m_ProductStreams.push_back(std::make_unique<VcpStream>(stream));
    }
  }
  SetValue("EXIT STREAM", exits, 0);
}
