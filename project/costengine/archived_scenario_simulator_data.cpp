// CplArchivedScenario: loading a simulator's results into the open scenario,
// whole (first load or reload) or block by block. The reading of the data
// share is the simulation case's; the steps after it (units, utilities,
// fluid classes, raw-material and product streams, areas) are the
// cost-engine tasks', which is why these members live with them.
//
// The simulator and the data share are checked before anything is touched,
// and a load holds the scenario's write guard. A whole load, and a reload
// of chosen blocks, make every file they change ("proc", its relation files,
// the stream file, project information, areas) in a copy of the scenario and
// put them in place at once at their end, under the guard: refused, failing,
// killed or out of disk, a load leaves the scenario as it was.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/base/generic_object.h"
#include "platform/fs/path_text.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/loader.h"
#include "platform/proplib/proplib.h"
#include "platform/relations/process_streams.h"
#include "platform/relations/simulation_items.h"
#include "platform/ui/message_box.h"
#include "project/api/pl_api.h"
#include "project/config/streams_config.h"
#include "project/core/class_ids.h"
#include "project/core/project_dirs.h"
#include "project/core/relation_types.h"
#include "project/core/scenario_write_guard.h"
#include "project/core/simulator_type.h"
#include "project/core/sizer_options.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/vds_qxr_files.h"
#include "project/objecttree/connector.h"
#include "project/objecttree/connector_info_node.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/sim_case.h"
#include "project/session/cpl_archived_scenario.h"
#include "project/session/staged_scenario.h"
#include "project/upgrade/equipment_connectivity.h"
#include "simimport/case/CplSimulationCase.h"
#include "simimport/case/data_share_path.h"

namespace {

using pl::classes::kProcessBlockClass;
using pl::classes::kProcessClass;
using pl::relation_types::kChildrenRelation;
using pl::relation_types::kParentRelation;

constexpr unsigned long kUtilityStreamsClass = 2005;
constexpr unsigned long kRawMaterialsClass = 1805;
constexpr unsigned long kProductsClass = 1905;
constexpr unsigned long kSimulatorInputClass = 2806;
constexpr unsigned long kSimulatorSourceClass = 2705;
constexpr unsigned long kStreamClass = 705;
constexpr unsigned long kSimulatorStreamClass = 3005;
constexpr const char* kSizerOptions = "PELORIN sizer options";
constexpr const char* kNoSimulator = "No Simulator";
constexpr std::size_t kTextSize = 512;

// The simulator's name for the types a load takes; null for the others.
const char* SimulatorName(PL_SIMULATOR_TYPE simulator) {
  switch (simulator) {
    case PL_SIMULATOR_A:
      return "Flowmar";
    case PL_SIMULATOR_B:
      return "Velora TRELIX";
    default:
      return nullptr;
  }
}

std::string FileOf(const CplProject& project, const char* name) { return pl::fs::Join(project.Path(), name); }

std::string BufferedSlotText(CplValueObject& object, const char* slot) {
  char text[kTextSize] = {};
  return object.GetValue(slot, text, sizeof text) != 0 ? text : "";
}

// Drops the utilities the simulator brought in the last load; the user's own stay.
void DropSimulatorUtilities(CplProject& project) {
  CplProjectStreamsConfig utilities(project, kUtilityStreamsClass, 0);
  if (utilities.IsValid() == 0) return;
  CStrList simulated;
  utilities.GetEntries(simulated, "Simulator Source");
  for (const std::string& name : simulated.Texts()) utilities.DeleteEntry(name.c_str());
}

// "source type" of the sizer options, where it still says no simulator.
void NameSimulatorInSizerOptions(const std::string& file, PL_SIMULATOR_TYPE type) {
  CplGenericObject options(0, file.c_str(), kSizerOptions, 0, nullptr, 1);
  char current[kTextSize] = {};
  if (options.IsValid() == 0 || options.GetValueWithInheritance("source type", current, nullptr) == 0 ||
      std::string(current) != kNoSimulator) {
    return;
  }
  char name[kTextSize] = {};
  if (pl::facade::GetSimSourceType(type, name) != 0) options.SetValue("source type", name, 0);
}

// The stream object a port of a block of the case is connected to; empty
// when it is not connected.
std::string ConnectedStream(CplConnectorInfoNode& port, CplSimCase& sim_case) {
  std::unique_ptr<CplConnector> connector(port.InstantiateConnector(sim_case, 0));
  CplConnectorInfoNode other;
  if (!connector || connector->GetConnectedInfo(other) == 0 || other.ObjectName() == nullptr) return {};
  return other.ObjectName();
}

// Gives the object `name` of `file` (made when missing) its class.
void SetClassId(const std::string& file, const std::string& name, unsigned long class_id) {
  CplGenericObject object(0, file.c_str(), name.c_str(), 1, nullptr, 1);
  if (object.IsValid() != 0) object.SetValue(pl::classes::kClassIdSlot, static_cast<double>(class_id), "", 0);
}

// The scenario's write guard for one load; nothing, after telling why, when
// another process changes the scenario or it cannot be held.
std::optional<pl::core::ScenarioWriteGuard> GuardScenarioForLoad(const CplArchivedScenario& scenario,
                                                                 const std::string& named) {
  auto guard = pl::core::ScenarioWriteGuard::TryAcquire(scenario.ProjectName(), scenario.ScenarioName());
  if (guard.ok()) return std::move(*guard);
  const std::string refusal = "A simulation cannot be loaded into " + named + " now: " + guard.status().message();
  MessageBoxA(nullptr, refusal.c_str(), "STATUS", MB_OK);
  return std::nullopt;
}

// Names the data share the user's file stands for: the case's own path is
// simulator B's case file once the share did not open, which was only the
// second try.
void RefuseUnreadableShare(CplSimulationCase& simulation_case, const std::string& simulation) {
  const char* tried = simulation_case.DataShareFile();
  const std::string named = pl::simimport::DataSharePathOf(simulation).value_or(simulation);
  std::string text;
  if (CplSimulationCase::GetVdbTop() != nullptr) {
    text = "The data share " + std::string(tried != nullptr ? tried : named.c_str()) + " holds no main flowsheet.";
  } else if (tried != nullptr && pl::fs::EqualsIgnoreCase(pl::fs::Extension(tried), ".tlx") &&
             !pl::fs::EqualsIgnoreCase(pl::fs::Extension(named), ".tlx")) {
    text = "The data share " + named + " cannot be opened, nor the case file " + tried + ".";
  } else {
    text = "The data share " + named + " cannot be opened.";
  }
  MessageBoxA(nullptr, text.c_str(), "STATUS", MB_OK);
}

void TellNotSaved(const std::string& named, const pl::Status& why) {
  const std::string text = "The scenario " + named + " could not be saved: " + why.message();
  MessageBoxA(nullptr, text.c_str(), "STATUS", MB_OK);
}

// The load's steps on the scenario (staged by the caller): whether it was a
// reload; nothing when the simulation could not be read.
std::optional<bool> LoadIntoScenario(const CplArchivedScenario& scenario, CplSimulationCase& simulation_case,
                                     const std::string& simulation, PL_SIMULATOR_TYPE type,
                                     const char* simulator_name) {
  const char* project_name = scenario.ProjectName();
  const char* scenario_name = scenario.ScenarioName();
  CplProject project(0, project_name, scenario_name, 0, nullptr, nullptr, 0);
  const bool reload = IsReloadWrap(&project, "proc") != 0;
  const std::string proc = FileOf(project, "proc");
  _pl_ld_26(proc.c_str());

  if (reload) {
    DropSimulatorUtilities(project);
    CplGenericObject map_update(0, FileOf(project, "projmap").c_str(), "MAP_UPDATE");
    if (map_update.IsValid() == 0) pl::upgrade::RemoveEquipmentConnectivity(&project);
  } else {
    plSetProjectConfig(project_name, scenario_name, simulation.c_str(), kSimulatorInputClass, nullptr);
    plSetProjectConfig(project_name, scenario_name, simulator_name, kSimulatorSourceClass, nullptr);
    pl::facade::SaveSimSourceType(proc.c_str(), type);
  }

  simulation_case.SetHandle(scenario.GetSimulatorWnd());
  if (!simulation_case.Read()) {
    const std::string text = "The simulation " + simulation + " could not be read into the scenario.";
    MessageBoxA(nullptr, text.c_str(), "STATUS", MB_OK);
    return std::nullopt;
  }
  const std::string streams = FileOf(project, "ovrproj");
  NameSimulatorInSizerOptions(proc, type);
  NameSimulatorInSizerOptions(streams, type);

  CplAppTasks::ClearOldProcessData_Api();
  pl::facade::AddSizerOptions(proc.c_str(), type, project_name);
  pl::facade::AddSizerOptions(streams.c_str(), type, project_name);
  {
    CplSimCase sim_case(0, "", project_name, scenario_name, 0, PL_SIMULATOR_B);
    CStrList unit_ops;
    sim_case.GetUnitOps(unit_ops);
    pl::costengine::ProcessVdsAndQXRFiles(unit_ops);
  }

  CplAppTasks::sim_unit_verify(0, project_name, scenario_name);
  CplAppTasks::zyr_util_velora_sim_utilities_Api(0, project_name, scenario_name);
  CplAppTasks::zyr_util_fluid_classifier_Api(0, project_name, scenario_name);
  CplAppTasks::zyr_rw_blocks_init_Api(0, project_name, scenario_name, nullptr);

  if (reload) {
    RePreMapWrap(&project);
    PostReloadWrap(&project);
  } else {
    const CplGenericObject sized(0, project.FnWithPath().c_str(), "Sized Equipments", 1);
  }

  CplAppTasks::CreateRawAndProductStreams(0, project_name);
  for (const unsigned long class_id : {kRawMaterialsClass, kProductsClass, kUtilityStreamsClass}) {
    CplAppTasks::DevelopUpdate_Api(class_id, 0, project_name, scenario_name);
  }
  char project_file[] = "proj";
  CplAppTasks::zyr_save_cost_Api(0, project_name, scenario_name, project_file, simulation.c_str(), type);
  return reload;
}

// Reloads the listed blocks of the scenario's case (staged by the caller):
// each block and its streams go, and come back under its flowsheet.
void ReloadBlocks(const CplArchivedScenario& scenario, CStrList& blocks) {
  const char* project_name = scenario.ProjectName();
  const char* scenario_name = scenario.ScenarioName();
  const CplProject project(0, project_name, scenario_name, 0, nullptr, nullptr, 0);
  CplSimCase sim_case(0, "", project_name, scenario_name, 0, PL_SIMULATOR_B);
  CStrList unit_ops;
  sim_case.GetUnitOps(unit_ops);

  // First pass: each listed block with its streams and ports goes, its
  // parent flowsheet remembered.
  CStrList parents;  // "block" entries; the parent's name in `parent_names` at the same position
  CStrList parent_names;
  for (const std::string& name : unit_ops.Texts()) {
    if (blocks.IsMember(name.c_str()) == 0) continue;
    CplSimCaseObject block(name.c_str(), kProcessBlockClass, sim_case, 0);
    if (block.IsValid() == 0) continue;
    const std::string model = BufferedSlotText(block, "ITEM MODEL");
    CplString parent;
    if (block.GetParentFlowsheet(parent) != 0) {
      parents.Append(name.c_str());
      parent_names.Append(parent.Text());
    }
    if (pl::facade::IsTower(model.c_str()) != 0) {
      CStrList slots;
      block.GetSlots(slots);
      for (const std::string& slot : slots.Texts()) {
        if (ovr_proc_is_stream(slot.c_str(), 0) == 0) continue;
        CplSlot value;
        if (block.GetValue(slot.c_str(), value) == 0) continue;
        for (const std::string& stream_name : value.List().Texts()) {
          CplSimCaseObject stream(stream_name.c_str(), kStreamClass, sim_case, 0);
          if (stream.IsValid() != 0) stream.Delete();
        }
      }
    } else {
      std::unique_ptr<TList<CplConnectorInfoNode>> ports(block.GetConnectors(PL_DIRECTION_EITHER, 1, nullptr));
      for (unsigned long i = 0; ports && i < ports->GetLength(); ++i) {
        CplConnectorInfoNode* port = ports->ItemAt(i);
        const std::string stream_name = ConnectedStream(*port, sim_case);
        if (!stream_name.empty()) {
          CplSimCaseObject stream(stream_name.c_str(), kStreamClass, sim_case, 0);
          if (stream.IsValid() != 0) stream.Delete();
        }
        std::unique_ptr<CplConnector> connector(port->InstantiateConnector(sim_case, 0));
        if (connector) connector->Delete();
      }
    }
    block.Delete();
  }

  pl::costengine::ProcessVdsAndQXRFiles(blocks);
  const std::string proc = FileOf(project, "proc");
  CStrList flowsheets;
  sim_case.GetFlowsheetAreas(flowsheets);

  // Second pass: each listed block back under its flowsheet, with its
  // relations, ports and streams.
  CStrList streams;
  for (const std::string& name : blocks.Texts()) {
    const long at = parents.GetIndex(name.c_str());
    if (at < 0) {
      std::string area;
      for (const std::string& flowsheet : flowsheets.Texts()) {
        CplSimCaseObject candidate(flowsheet.c_str(), kProcessClass, sim_case, 0);
        CStrList slots;
        if (candidate.IsValid() != 0) candidate.GetSlots(slots);
        area = flowsheet;
        if (slots.IsMember(name.c_str()) != 0) break;
      }
      if (area.empty()) continue;
      CplSimCaseObject parent(area.c_str(), kProcessClass, sim_case, 0);
      const CplSimCaseObject made(name.c_str(), kProcessBlockClass, parent, 1);
      continue;
    }
    const char* parent_name = parent_names.GetTextAt(static_cast<unsigned long>(at));
    CplSimCaseObject parent(parent_name, kProcessClass, sim_case, 0);
    SetClassId(proc, name, kProcessBlockClass);
    CplSimCaseObject block(name.c_str(), kProcessBlockClass, parent, 0);
    block.SetRelative(kParentRelation, parent, 0);
    parent.SetRelative(kChildrenRelation, block, 0);
    char connection_file[kTextSize] = {};
    block.GetCF(connection_file);
    ovr_proc_add_connector_component(proc.c_str(), name.c_str(), connection_file);
    std::unique_ptr<TList<CplConnectorInfoNode>> ports(block.GetConnectors(PL_DIRECTION_EITHER, 1, nullptr));
    for (unsigned long i = 0; ports && i < ports->GetLength(); ++i) {
      const std::string stream_name = ConnectedStream(*ports->ItemAt(i), sim_case);
      if (stream_name.empty()) continue;
      SetClassId(proc, stream_name, kStreamClass);
      CplSimCaseObject stream(stream_name.c_str(), kStreamClass, sim_case, 0);
      stream.SetRelative(kParentRelation, sim_case, 0);
      sim_case.SetRelative(kChildrenRelation, stream, 0);
      ovr_add_stream_data(proc.c_str(), "__SIMDAT_STREAM__", "sim_list", stream_name.c_str(), kSimulatorStreamClass);
      streams.Append(stream_name.c_str());
    }
  }

  CplAppTasks::sim_unit_verify(0, project_name, scenario_name);
  CplAppTasks::zyr_util_velora_sim_utilities_Api(0, project_name, scenario_name);
  CplAppTasks::ClassifySimulationStreams(0, project_name, scenario_name, streams);
  CplAppTasks::zyr_rw_blocks_init_Api(0, project_name, scenario_name, &blocks);
}

}  // namespace

int CplArchivedScenario::Load_SimulatorData(const char* file) {
  const std::string simulation = file != nullptr ? file : "";
  pl::facade::SetReloadParam(0);
  const char* simulator_name = SimulatorName(m_simulator);
  if (simulator_name == nullptr) {
    MessageBoxA(nullptr, "Select Appropriate Simulation File", "STATUS", MB_OK);
    return 0;
  }
  const std::string named = std::string(ProjectName()) + " - " + ScenarioName();
  // Held until the new files are in place, so that no other process writes
  // the scenario this one replaces, nor starts another load from it.
  std::optional<pl::core::ScenarioWriteGuard> guard = GuardScenarioForLoad(*this, named);
  if (!guard) return 0;

  // The share is opened and checked before anything it replaces is dropped.
  // A first load and a reload alike import as the simulator the caller names.
  const PL_SIMULATOR_TYPE type = pl::facade::GetSimulatorType(simulator_name);
  CplSimulationCase simulation_case(0, ProjectName(), ScenarioName(), simulation.c_str(), type);
  if (!simulation_case.HasMainFlowsheet()) {
    RefuseUnreadableShare(simulation_case, simulation);
    return 0;
  }
  // Every file the load changes is made anew beside the old ones, and all
  // of them are put in place at once at the end.
  auto staged = pl::session::StagedScenario::Begin(ProjectName(), ScenarioName(), *guard);
  if (!staged.ok()) {
    TellNotSaved(named, staged.status());
    return 0;
  }
  const std::optional<bool> reloaded = LoadIntoScenario(*this, simulation_case, simulation, type, simulator_name);
  if (!reloaded) return 0;
  if (const pl::Status put = (*staged)->PutInPlace(); !put.ok()) {
    TellNotSaved(named, put);
    return 0;
  }
  if (*reloaded) pl::facade::SetReloadParam(1);
  return 1;
}

int CplArchivedScenario::LoadBlock(const char* file, CStrList& blocks) {
  {
    CplProject project(0, ProjectName(), ScenarioName(), 0, nullptr, nullptr, 0);
    if (IsReloadWrap(&project, "proc") == 0) return Load_SimulatorData(file);
  }
  const std::string named = std::string(ProjectName()) + " - " + ScenarioName();
  std::optional<pl::core::ScenarioWriteGuard> guard = GuardScenarioForLoad(*this, named);
  if (!guard) return 0;
  // The blocks' objects and streams go and come back in a copy of the
  // scenario, put in place whole at the end.
  auto staged = pl::session::StagedScenario::Begin(ProjectName(), ScenarioName(), *guard);
  if (!staged.ok()) {
    TellNotSaved(named, staged.status());
    return 0;
  }
  ReloadBlocks(*this, blocks);
  if (const pl::Status put = (*staged)->PutInPlace(); !put.ok()) {
    TellNotSaved(named, put);
    return 0;
  }
  return 1;
}
