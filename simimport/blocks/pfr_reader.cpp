// The plug-flow reactor reader: conditions, duty, geometry and the profile
// along the reactor, one side object per profile column.
#include <cmath>
#include <memory>
#include <string>

#include "records/process/VcpPFRProfile.h"
#include "records/process/VcpPFRProfilePoint.h"
#include "records/simb/VcpPFReactor.h"
#include "simimport/blocks/block_values.h"
#include "simimport/flowsheet/reactor_blocks.h"

using pl::simimport::EntryCount;
using pl::simimport::FirstOf;
using pl::simimport::Present;
using pl::simimport::SideObjectName;
using pl::simimport::WriteConditions;

namespace {

// The diameter of a cylinder of volume v and length l, with pi taken as
// 3.14 as the estimate has always done.
double CylinderDiameter(double volume, double length) { return 2 * std::pow(volume / (3.14 * length), 0.5); }

}  // namespace

// Gathers the reactor's values from several places, with fallbacks, and writes the profile as side
// objects. The profile is read before the final diameter slots because it can supply a diameter
// the reactor itself lacks.
void CplSimPFR::ReadData() {
  auto* reactor = dynamic_cast<VcpPFReactor*>(GetVcpRecord());
  if (reactor == nullptr) return;
  CplSimBlock::ReadData();

  if (VcpStream* product = FirstOf(m_ProductStreams)) {
    WriteConditions(*this, *product, "EXIT TEMPERATURE", "EXIT PRESSURE");
    SetValue("MOL WGT OVERHD PROD", static_cast<double>(product->MolecularWeight()), nullptr, 0);
  }
  if (VcpStream* feed = FirstOf(m_FeedStreams)) WriteConditions(*this, *feed, "INLET TEMPERATURE", "INLET PRESSURE");

  // The duty comes from the first source that holds one: the reactor's duty, its second duty
  // property, then the energy streams.
  double duty = reactor->Duty();
  if (!Present(duty)) duty = reactor->ReactorDuty();
  if (!Present(duty)) duty = pl::simimport::EnergyStreamDuty(m_EnergyStreams);
  SetValue("DUTY (SIM)", duty, "J/s", 0);

  const double length = reactor->ReactorLength();
  const double volume = reactor->TubeVolume();
  SetValue("REACTOR LENGTH", length, "m", 0);
  // A zero length or a negative volume has no diameter.
  if (Present(volume) && Present(length) && length > 0 && volume >= 0) {
    // Solves the cylinder volume for the diameter: 12.56 m3 over 4 m gives 2 * sqrt(12.56 / (3.14
    // * 4)) = 2 m. The checks above keep a division by zero and the root of a negative number out.
    SetComputed("REACTOR DIAMETER", CylinderDiameter(volume, length), "m");
  }
  if (std::optional<std::string> catalyst = pl::simimport::TextValue(reactor->Catalyst())) {
    SetValue("CATALYST PRESENT", catalyst->c_str(), 0);
  }
  const int tubes = reactor->TubeCount();
  SetValue("NUMBER OF TUBES/SHELL", tubes, nullptr, 0);
  SetValue("RESIDENCE TIME (SIM)", static_cast<double>(reactor->ResidenceTime()), "s", 0);

  double diameter = reactor->ReactorDiameter();
  // Only the first profile is used. Without one, a wrapper around a null record stands in, and the
  // next step tests that record before asking for points.
  VcpPFRProfile profile = EntryCount(reactor->Profiles().Length()) > 0 ? reactor->Profiles().ValueAtLocation(0)
                                                                       : VcpPFRProfile(nullptr, false);
  const int points = profile.Record() != nullptr ? EntryCount(profile.ProfilePoints().Length()) : 0;
  if (points > 0) {
    const std::string block_name = pl::simimport::QualifiedBlockName(*this, *reactor);
    // Kept as a flag because diameter may be replaced after the loop, while the slot, the point
    // entries and that replacement must all follow the same answer.
    const bool diameter_missing = !Present(diameter);
    // The profile's objects, made in this order and named after their slots.
    const char* const kLabels[] = {"PROFILE UNITS", "PRESSURE PROFILE", "DIAMETER PROFILE",
                                   "RESIDENCE TIME PROFILE", "TEMPERATURE PROFILE", "VAPOR FRAC PROFILE"};
    // The code below addresses these objects by number, so the order of the labels is fixed: 0
    // units, 1 pressure, 2 diameter, 3 residence time, 4 temperature, 5 vapour fraction.
    std::unique_ptr<CplSimulationOp> objects[std::size(kLabels)];
    for (std::size_t i = 0; i < std::size(kLabels); ++i) {
      const std::string name = SideObjectName(block_name, kLabels[i]);
      const bool is_diameter = i == 2;
      // A reactor with its own diameter gets no DIAMETER PROFILE slot. The object is still made,
      // which keeps the numbering intact, but no point is written to it.
      if (!is_diameter || diameter_missing) SetValue(kLabels[i], name.c_str(), 0);
      objects[i] = std::make_unique<CplSimulationOp>(UserInstance(), FnWithPath().c_str(), name.c_str(), 1);
    }
    CplSimulationOp& units = *objects[0];
    units.SetValue("ITEM MODEL", "TORVAK", 0);
    units.SetValue("LENGTH UNITS", "m", 0);
    units.SetValue("PRESSURE UNITS", "Pa", 0);
    units.SetValue("RESIDENCE TIME UNITS", "s", 0);

    double largest = 0;
    for (int location = 0; location < points; ++location) {
      VcpPFRProfilePoint point = profile.ProfilePoints().ValueAtLocation(location);
      // Points are stored from location 0 and written from slot 1, so the third point goes to slot
      // "3" in each object.
      const std::string slot = std::to_string(location + 1);
      const double point_diameter = point.PointDiameter();
      if (diameter_missing && Present(point_diameter)) {
        objects[2]->SetValue(slot.c_str(), point_diameter, "m", 0);
        // Points may differ in diameter, and the widest one stands for the whole reactor: 0.8, 1.2
        // and 1.0 give 1.2 m.
        if (point_diameter > largest) largest = point_diameter;
      }
      objects[4]->SetValue(slot.c_str(), static_cast<double>(point.PointTemperature()), "K", 0);
      objects[1]->SetValue(slot.c_str(), static_cast<double>(point.PointPressure()), "Pa", 0);
      objects[3]->SetValue(slot.c_str(), static_cast<double>(point.PointResidenceTime()), "s", 0);
      objects[5]->SetValue(slot.c_str(), static_cast<double>(point.PointVapourFraction()), nullptr, 0);
    }
    if (diameter_missing) diameter = largest;
  }

  // A missing tube count is ruled out by name before the comparison, so its marker cannot pass as
  // a large number of tubes. Bundles use the tube slots; one tube or an unknown count uses the
  // reactor slots.
  if (tubes != VcpInteger::missing && tubes > 1) {
    SetValue("tube outside diam. (sim)", diameter, "m", 0);
    SetValue("extended tube length (sim)", length, "m", 0);
  } else {
    SetValue("REACTOR DIAMETER (SIM)", diameter, "m", 0);
    SetValue("REACTOR LENGTH (SIM)", length, "m", 0);
  }
}
