// CplArchivedScenario: the scenario's tie to the open data share. The share
// is process-wide (the simulation case keeps its top); these operations open
// it from the scenario's input file, save it, give it its file and look its
// blocks up. The share lives in this process: once open it is connected.
#include <cstring>
#include <optional>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/com/text.h"
#include "platform/fs/path_text.h"
#include "platform/vdb/engine.h"
#include "project/core/class_ids.h"
#include "project/core/config_classes.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/data_share_access.h"
#include "project/session/archived_scenario_support.h"
#include "project/session/cpl_archived_scenario.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/case/data_share_path.h"

namespace {

constexpr std::size_t kTextSize = 512;
// Block names are looked up with at most this many characters.
constexpr std::size_t kBlockNameLength = 511;

// The slot that holds the scenario's simulation file ("Input File").
std::optional<std::string> InputFileSlot() {
  char file[kTextSize] = {};
  char slot[kTextSize] = {};
  if (pl::config::GetConfigAttribs(pl::classes::kSimulatorInputClass, file, slot) == 0 || slot[0] == '\0') {
    return std::nullopt;
  }
  return std::string(slot);
}

}  // namespace

void CplArchivedScenario::UpdateVeloraDataShare() {
  if (IVdbTop* top = CplSimulationCase::GetVdbTop()) top->Save();
}

void CplArchivedScenario::ConnectToVeloraDataShare() {
  if (CplSimulationCase::GetVdbTop() != nullptr) return;
  const std::optional<std::string> slot = InputFileSlot();
  if (!slot) return;
  std::string input;
  {
    CplProject project(0, ProjectName(), ScenarioName(), 0, nullptr, nullptr, 0);
    CplGenericObject information(0, pl::fs::Join(project.Path(), "projinfo").c_str(), pl::session::kProjectInformation);
    char text[kTextSize] = {};
    if (information.IsValid() != 0 && information.GetValue(slot->c_str(), text, sizeof text) != 0) input = text;
  }
  // The case opens the share and leaves it open, current, when it goes.
  if (!input.empty()) CplSimulationCase opened(0, ProjectName(), ScenarioName(), input.c_str(), m_simulator);
}

void CplArchivedScenario::SetDatashareFile(const char* file) {
  if (file == nullptr || *file == '\0') return;
  const std::optional<std::string> slot = InputFileSlot();
  if (!slot) return;
  {
    CplProject project(0, ProjectName(), ScenarioName(), 0, nullptr, nullptr, 0);
    CplGenericObject information(0, pl::fs::Join(project.Path(), "projinfo").c_str(), pl::session::kProjectInformation,
                                 0, nullptr, 1);
    if (information.IsValid() != 0) information.SetValue(slot->c_str(), file, 0);
  }
  const std::optional<std::string> share = pl::simimport::DataSharePathOf(file);
  if (IVdbTop* top = CplSimulationCase::GetVdbTop(); top != nullptr && share) {
    pl::vdb::SetShareFile(top, pl::com::NarrowToWide(*share));
  }
}

void CplArchivedScenario::FindIds(CStrList& blocks, CStrList& ids) {
  std::optional<VcpTopRecord> top = pl::objecttree::datashare::TopRecord(CplSimulationCase::GetVdbTop());
  if (!top) return;
  for (const std::string& name : blocks.Texts()) {
    const std::string block = name.substr(0, kBlockNameLength);
    const std::string guid = pl::objecttree::datashare::Narrow(top->GetBlockGuid(VString(block.c_str())));
    if (!guid.empty()) ids.Append(guid.c_str());
  }
}
