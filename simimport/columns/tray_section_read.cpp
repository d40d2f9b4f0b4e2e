/*
 * Reads a tray section from its simulator record into slots, per-stage objects and named profile
 * objects. ReadData drives it: Init drops what an earlier read left and makes the maps and
 * profiles, the stages are read next, and the later steps work on the state this leaves. The
 * connection maps are shared: AddConnection sorts streams into them and SetAllConnections writes
 * them out as paired lists, so streams must be filed after Init and before that write.
 */
#include <cstdio>
#include <memory>
#include <string>

#include "platform/lists/str_list.h"
#include "records/process/VcpColumnStage.h"
#include "records/process/VcpTraySection.h"
#include "simimport/columns/slot_text.h"
#include "simimport/flowsheet/CplSimTraySection.h"
#include "simimport/flowsheet/heater_blocks.h"
#include "simimport/flowsheet/stream_kinds.h"
#include "simimport/open/array_entries.h"

namespace {

using pl::simimport::kHeatStream;

struct StandingProfile {
  std::unique_ptr<CplSimTSProfile> CplSimTraySection::*member;
  const char* suffix;
  const char* name_slot;
  const char* units_slot;  // null: none
  const char* units;
};

}  // namespace

// The cast comes before Init, so a missing or different record leaves the object as it was.
void CplSimTraySection::ReadData() {
  auto* section = dynamic_cast<VcpTraySection*>(GetVcpRecord());
  if (section == nullptr) return;
  Init();
  ReadStageData();
  SetAllConnections();
  SetValue("NUMBER OF STAGES", static_cast<int>(section->NumberOfStages()), nullptr, 0);
  SetValue("MURPHREE STAGE EFFICIENCY (SIM)", static_cast<double>(section->MurphreeEfficiency()), nullptr, 0);
  ReadFeedConnections();
  ReadProductConnections();
  // Init cleared both pointers, so either one being set here comes from the steps since.
  if (m_pCondenser) ReadCondenserData();
  if (m_pReboiler) ReadReboilerData();
  ReadSizings();
}

void CplSimTraySection::Init() {
  m_StageMap.clear();
  m_pTemperatureProfile.reset();
  m_pPressureProfile.reset();
  m_pVapourProfile.reset();
  m_pLiquidProfile.reset();
  m_pDutyProfile.reset();
  m_pCondenser.reset();
  m_pReboiler.reset();
  m_pInletConnections = std::make_unique<ConnectionMap>();
  m_pExitConnections = std::make_unique<ConnectionMap>();
  m_pWaterDrawConnections = std::make_unique<ConnectionMap>();
  m_pEnergyConnections = std::make_unique<ConnectionMap>();
  // Set before the profiles, because their object names are built from it.
  m_strDisplayName = pl::simimport::ReadSlotText(*this, "Display Name").value_or(ObjectName());

  static constexpr StandingProfile kProfiles[] = {
      {&CplSimTraySection::m_pTemperatureProfile, " - STAGE TEMPERATURES", "STAGE TEMPERATURE",
       "STAGE TEMPERATURE UNITS", "K"},
      {&CplSimTraySection::m_pPressureProfile, " - STAGE PRESSURES", "STAGE PRESSURE", "STAGE PRESSURE UNITS", "Pa"},
      {&CplSimTraySection::m_pVapourProfile, " - STAGE VAPOR FLOW RATES", "STAGE VAPOR FLOW RATES", nullptr, nullptr},
      {&CplSimTraySection::m_pLiquidProfile, " - STAGE LIQUID FLOW RATES", "STAGE LIQUID FLOW RATES", nullptr,
       nullptr},
  };
  const std::string file = FnWithPath();
  for (const StandingProfile& profile : kProfiles) {
    const std::string name = m_strDisplayName + profile.suffix;
    // The member pointer lets one loop fill different fields; display name "Column Y" gives an
    // object named "Column Y - STAGE TEMPERATURES".
    this->*profile.member = std::make_unique<CplSimTSProfile>(UserInstance(), file.c_str(), name.c_str(), 1);
    SetValue(profile.name_slot, (this->*profile.member)->ObjectName(), 0);
    if (profile.units_slot != nullptr) SetValue(profile.units_slot, profile.units, 0);
  }
  // Both flow profiles share this one slot, hence their null units in the table.
  SetValue("STAGE FLOW RATE UNITS", "kgmole/s", 0);
}

// Needs the display name, so Init must have run. Init only clears this profile, so a section has
// one only after this call.
void CplSimTraySection::CreateDutyProfile() {
  const std::string name = m_strDisplayName + " - TRAY DUTY";
  m_pDutyProfile = std::make_unique<CplSimTSProfile>(UserInstance(), FnWithPath().c_str(), name.c_str(), 1);
  SetValue("TRAY DUTY", m_pDutyProfile->ObjectName(), 0);
  SetValue("STAGE DUTY UNITS", "J/s", 0);
}

void CplSimTraySection::ReadStageData() {
  auto* section = dynamic_cast<VcpTraySection*>(GetVcpRecord());
  if (section == nullptr) return;
  const int count = pl::simimport::EntriesOf(section->Stages());
  for (int location = 0; location < count; ++location) {
    VcpColumnStage record = section->Stages().ValueAtLocation(location);
    if (record.Record() == nullptr) continue;
    const std::string id = record.Guid();
    auto found = m_StageMap.find(id);
    // Stages are keyed by GUID: a repeated entry reads the same object again instead of making a
    // second.
    if (found == m_StageMap.end()) {
      auto stage = std::make_unique<CplSimColumnStage>();
      stage->SetParentTS(this);
      stage->SetName(std::to_string(static_cast<int>(record.StageNumber())).c_str());
      stage->SetVcpRecord(new VcpColumnStage(record));
      found = m_StageMap.emplace(id, std::move(stage)).first;
    }
    found->second->ReadData();
  }
}

void CplSimTraySection::AddConnection(VcpStream stream, const char* stage, DrawType kind) {
  if (stream.Record() == nullptr || stage == nullptr) return;
  ConnectionMap* map = nullptr;
  // The stream's own kind outranks the caller's: a heat stream filed as kInlet still goes to the
  // energy map.
  if (static_cast<int>(stream.StreamKind()) == kHeatStream) {
    map = m_pEnergyConnections.get();
  } else {
    switch (kind) {
      case kInlet:
        map = m_pInletConnections.get();
        break;
      case kOutlet:
      case kDraw:
      case kSideDraw:
        map = m_pExitConnections.get();
        break;
      case kWaterDraw:
        map = m_pWaterDrawConnections.get();
        break;
    }
  }
  // emplace keeps the first entry, so a stream filed for stage 2 and then 3 stays with 2.
  if (map != nullptr) map->emplace(stream.Guid(), stage);
}

// The two lists run in step: entry n of the stages belongs to entry n of the streams. A null map
// still writes both slots, as empty lists.
void CplSimTraySection::SetAllConnections() {
  const auto write = [this](const char* streams_slot, const char* stages_slot, const ConnectionMap* map) {
    CStrList streams;
    CStrList stages;
    if (map != nullptr) {
      for (const auto& [stream, stage] : *map) {
        streams.Append(stream.c_str());
        stages.Append(stage.c_str());
      }
    }
    SetValue(streams_slot, streams, 0);
    SetValue(stages_slot, stages, 0);
  };
  write("INLET STREAM", "INLET STREAM STAGE", m_pInletConnections.get());
  write("ENERGY STREAM", "ENERGY STREAM STAGE", m_pEnergyConnections.get());
  write("EXIT STREAM", "EXIT STREAM STAGE", m_pExitConnections.get());
  // Unlike the other lists, these slots are left unwritten when there is nothing to list.
  if (m_pWaterDrawConnections && !m_pWaterDrawConnections->empty()) {
    write("WATER DRAWS STREAM", "WATER DRAW STAGES", m_pWaterDrawConnections.get());
  }
}
