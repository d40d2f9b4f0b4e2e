// The sizing sections of a tray section: one object per section of its
// selected tray sizing, or per acid-gas section when the sizings give none.
#include <memory>
#include <string>

#include "records/process/VcpAcidGasSection.h"
#include "records/process/VcpSection.h"
#include "records/process/VcpTraySection.h"
#include "records/process/VcpTraySizing.h"
#include "runtime/core/VString.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/flowsheet/CplSimTraySection.h"
#include "simimport/open/CplFlowsheet.h"
#include "simimport/open/CplSimulationDB.h"
#include "simimport/open/array_entries.h"

namespace {

constexpr int kPackedType = 2;

// Unknown codes are not an error: 7, for example, comes out as "Sieve".
const char* InternalTypeText(int code) {
  switch (code) {
    case 1:
      return "Valve";
    case kPackedType:
      return "Packed";
    case 3:
      return "Bubble Cap";
    default:
      return "Sieve";
  }
}

// Only the first "&amp;" is turned back into "&".
std::string FirstAmpersandUnescaped(std::string text) {
  if (const auto at = text.find("&amp;"); at != std::string::npos) text.replace(at, 5, "&");
  return text;
}

}  // namespace

// Sections come from the selected sizings. The acid-gas sections are used only when no sizing that
// was read has a section entry and both conditions hold.
void CplSimTraySection::ReadSizings() {
  auto* section = dynamic_cast<VcpTraySection*>(GetVcpRecord());
  if (section == nullptr) return;
  const int count = pl::simimport::EntriesOf(section->TraySizings());
  bool section_found = false;
  for (int location = 0; location < count; ++location) {
    VcpTraySizing sizing = section->TraySizings().ValueAtLocation(location);
    if (sizing.Record() == nullptr) continue;
    // A lone sizing is read whether selected or not; the flag counts only from two sizings up.
    if (!static_cast<bool>(sizing.Selected()) && count > 1) continue;
    ReadSizingUtility(sizing);
    // Counts entries, not objects made: a sizing whose sections all cover one stage still rules
    // out the fallback.
    if (pl::simimport::EntriesOf(sizing.Sections()) > 0) section_found = true;
  }
  if (!section_found && section->AcidGasFirstCondition() && section->AcidGasSecondCondition()) {
    ReadAcidGasSection();
  }
}

void CplSimTraySection::ReadSizingUtility(VcpTraySizing sizing) {
  if (sizing.Record() == nullptr || ParentFS() == nullptr) return;
  const int count = pl::simimport::EntriesOf(sizing.Sections());
  for (int location = 0; location < count; ++location) {
    VcpSection section = sizing.Sections().ValueAtLocation(location);
    // Start equal to end, such as 5 to 5, makes no object here; ReadAcidGasSection has no such
    // test.
    if (static_cast<int>(section.StartStage()) == static_cast<int>(section.EndStage())) continue;
    MakeSizingSection(section);
  }
}

void CplSimTraySection::ReadAcidGasSection() {
  auto* record = dynamic_cast<VcpTraySection*>(GetVcpRecord());
  if (record == nullptr || ParentFS() == nullptr) return;
  const int count = pl::simimport::EntriesOf(record->AcidGasSections());
  for (int location = 0; location < count; ++location) {
    VcpAcidGasSection section = record->AcidGasSections().ValueAtLocation(location);
    MakeSizingSection(section);
  }
}

// Stages 1 to 2 under display name "X" give "X SIZING - SECTION - 1 - 2". Callers check ParentFS()
// first, since it is dereferenced here.
void CplSimTraySection::MakeSizingSection(VcpSection& section) {
  const std::string name = m_strDisplayName + " SIZING - SECTION - " +
                           std::to_string(static_cast<int>(section.StartStage())) + " - " +
                           std::to_string(static_cast<int>(section.EndStage()));
  auto object = std::make_unique<CplSimulationOp>(UserInstance(), FnWithPath().c_str(), name.c_str(), 1);
  object->SetParentFS(ParentFS());
  {
    // A plain VcpSection over the same record, so both section kinds are read alike; the inner
    // block ends it before the object is handed over.
    VcpSection proxy(section.Record(), true);
    SetSizingData(object.get(), &proxy);
  }
  CplSimulationCase* owner = ParentFS()->OwnerCase();
  CplSimulationDB* database = owner != nullptr ? owner->DBObject() : nullptr;
  if (database != nullptr && database->m_pBlockMap != nullptr) {
    // The database takes the object over, and the map files Adopt's result under the section's
    // GUID. Without a database or map the object ends with this function.
    database->m_pBlockMap->emplace(section.Guid(), database->Adopt(std::move(object)));
  }
  // Passes 1 where the other slots pass 0: each section's name becomes a further line of this
  // slot.
  SetValue("sizing sections", name.c_str(), 1);
}

void CplSimTraySection::SetSizingData(CplSimulationOp* object, VcpSection* section) {
  if (object == nullptr || section == nullptr) return;
  // The name of the tray section, not of the sizing object being filled.
  object->SetValue("SECTION NAME", ObjectName(), 0);
  object->SetValue("START STAGE", static_cast<int>(section->StartStage()), nullptr, 0);
  object->SetValue("END STAGE", static_cast<int>(section->EndStage()), nullptr, 0);
  object->SetValue("TOWER DIAMETER", static_cast<double>(section->TowerDiameter()), "m", 0);
  const int type = section->InternalType();
  object->SetValue("INTERNAL TYPE", InternalTypeText(type), 0);
  // Tray types get a spacing and no HETP; packed sections the reverse.
  if (type != kPackedType) {
    object->SetValue("TRAY SPACING", static_cast<double>(section->TraySpacing()), "m", 0);
    return;
  }
  VString packing = section->PackingType();
  if (packing.CValue() != nullptr && packing.CValue()[0] != '\0') {
    object->SetValue("PACKING TYPE", FirstAmpersandUnescaped(packing.CValue()).c_str(), 0);
  }
  object->SetValue("HETP", static_cast<double>(section->Hetp()), "m", 0);
}
