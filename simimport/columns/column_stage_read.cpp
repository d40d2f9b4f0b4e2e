/*
 * Copies one column stage's results into the tray section that owns the stage. Temperature,
 * pressure and flows go into the section's profiles under the stage number, and the duty goes into
 * a profile made on demand. The stage's inlets, outlets and draws are then added to the section as
 * connections, each with the stage's name and its type. Streams are first followed through a
 * connection, so the section gets the stream as the other side holds it.
 */
#include <string>

#include "records/process/VcpColumnStage.h"
#include "records/process/VcpConnection.h"
#include "records/process/VcpStream.h"
#include "runtime/core/VcpNoId.h"
#include "simimport/flowsheet/CplSimTraySection.h"
#include "simimport/open/array_entries.h"

namespace {

using Connections = VcpArray<VcpNoId, VcpConnection>;
using Streams = VcpArray<VcpNoId, VcpStream>;

// The stream of a stage connection, seen from the stream's other end: for an
// inlet the connection where it leaves its producer, for an outlet the one
// where it enters its receiver.
VcpStream FarStream(VcpConnection connection, bool inlet) {
  VcpStream stream = connection.CarriedStream();
  VcpConnection far = inlet ? stream.FromConnection() : stream.ToConnection();
  return far.CarriedStream();
}

// Draws are lists of streams rather than connections, so there is one step less than in FarStream,
// and the direction is always towards the receiver.
VcpStream ReceivedStream(VcpStream stream) {
  VcpConnection far = stream.ToConnection();
  return far.CarriedStream();
}

}  // namespace

void CplSimColumnStage::ReadData() {
  auto* record = dynamic_cast<VcpColumnStage*>(GetVcpRecord());
  CplSimTraySection* section = ParentTS();
  // Needs both the stage record and a parent section; without either, nothing is written.
  if (record == nullptr || section == nullptr) return;
  // The stage number as text is the key in each profile, so stage 5 fills entry "5" and entries do
  // not depend on the order in which stages are read.
  const std::string slot = std::to_string(static_cast<int>(record->StageNumber()));

  section->GetTemperatureProfile()->SetValue(slot.c_str(), static_cast<double>(record->StageTemperature()), nullptr, 0);
  section->GetPressureProfile()->SetValue(slot.c_str(), static_cast<double>(record->StagePressure()), nullptr, 0);
  section->GetVapourProfile()->SetValue(slot.c_str(), static_cast<double>(record->StageVapourFlow()), nullptr, 0);
  section->GetLiquidProfile()->SetValue(slot.c_str(), static_cast<double>(record->StageLiquidFlow()), nullptr, 0);
  const double duty = record->Duty();
  if (duty != VcpReal::missing) {
    // The first stage with a duty creates the profile. A stage whose duty is missing adds no entry
    // and creates nothing.
    if (section->GetDutyProfile() == nullptr) section->CreateDutyProfile();
    section->GetDutyProfile()->SetValue(slot.c_str(), duty, nullptr, 0);
  }

  const char* name = Name();
  for (const bool inlet : {true, false}) {
    Connections connections = inlet ? record->InletConnections() : record->OutletConnections();
    const int count = pl::simimport::EntriesOf(connections);
    for (int location = 0; location < count; ++location) {
      section->AddConnection(FarStream(connections.ValueAtLocation(location), inlet), name,
                             inlet ? CplSimTraySection::kInlet : CplSimTraySection::kOutlet);
    }
  }
  const struct {
    Streams streams;
    CplSimTraySection::DrawType kind;
  } draws[] = {
      {record->DrawStreams(), CplSimTraySection::kDraw},
      {record->SideDrawStreams(), CplSimTraySection::kSideDraw},
      {record->WaterDrawStreams(), CplSimTraySection::kWaterDraw},
  };
  // Taken by value because `draws` is const; the copy gives a stream array that non-const methods
  // can be called on.
  for (auto draw : draws) {
    const int count = pl::simimport::EntriesOf(draw.streams);
    for (int location = 0; location < count; ++location) {
      section->AddConnection(ReceivedStream(draw.streams.ValueAtLocation(location)), name, draw.kind);
    }
  }
}
