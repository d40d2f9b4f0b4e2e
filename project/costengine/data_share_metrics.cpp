// CplProject: the evaluation's results carried into the open data share of
// the simulation case: the components' records reset before a run, their
// utility costs, and three investment figures of the executive summary in
// the top record. Without an open data share each does nothing.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/generic_object.h"
#include "platform/fs/path_text.h"
#include "platform/fs/regular_file.h"
#include "platform/lists/list2.h"
#include "platform/lists/str_list.h"
#include "platform/lists/tlist.h"
#include "platform/objstore/loader.h"
#include "project/core/class_ids.h"
#include "project/core/object_file_use.h"
#include "project/core/project_dirs.h"
#include "project/costengine/project_cost_work.h"
#include "project/costengine/task_support.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/data_share_access.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_object.h"

namespace {

namespace ds = pl::objecttree::datashare;

using pl::costengine::OwnedStrList;

constexpr const char* kUtilityResultsFile = "UTILRES0";
constexpr const char* kUtilityUsageList = "UTIL_USAGE_LIST_OF_OBJECTS";
// A utility object is named by this prefix and the component's object name.
constexpr std::string_view kUtilityObjectPrefix = "$$UTILITYOBJECT##";
constexpr const char* kExecutiveSummaryFile = "EXECSUM.TXT";
constexpr int kSummaryLineSize = 256;
constexpr std::size_t kUtilityTextSize = 512;

std::string TrimmedOfSpace(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// The second "|" field of a trimmed line; nothing when it has none.
std::optional<std::string> SecondField(const std::string& line) {
  CStrList fields;
  fields.AddTextList(TrimmedOfSpace(line).c_str(), '|');
  if (fields.GetLength() < 2) return std::nullopt;
  return TrimmedOfSpace(fields.GetTextAt(1));
}

bool LineHolds(const std::string& line, const char* text) { return line.find(text) != std::string::npos; }

}  // namespace

namespace pl::costengine {

void ProjectCostWork::AddUtilitiesToVeloraDataShare(CplProject& project) {
  if (ds::Top() == nullptr) return;
  const std::string file = pl::fs::Join(project.Path(), kUtilityResultsFile);
  const pl::facade::ObjectFileUse use(file, pl::facade::ObjectFileUse::Mode::kRead);
  if (!use.ok()) return;
  const OwnedStrList objects(lo_load_list2(file.c_str(), kUtilityUsageList));
  for (unsigned long i = 0; objects && i < objects->GetLength(); ++i) {
    const std::string_view name = objects->GetTextAt(i);
    // A name too short to hold the prefix names no component.
    if (name.size() <= kUtilityObjectPrefix.size()) continue;
    CplGenericObject utility(project.UserInstance(), file.c_str(), std::string(name).c_str());
    if (utility.IsValid() == 0 || utility.Exists() == 0) continue;
    char utility_name[kUtilityTextSize] = {};
    utility.GetValue("UTILITY NAME", utility_name, sizeof utility_name);
    double cost = 0;
    char units[kUtilityTextSize] = {};
    utility.GetValue("COST PER HOUR", cost, units);
    if (cost == 0 || utility_name[0] == '\0') continue;
    const std::string component_name(name.substr(kUtilityObjectPrefix.size()));
    CplProjectObject component(component_name.c_str(), pl::classes::kComponentClass, project, 0);
    if (component.IsValid() != 0) component.AddUtilityDataToVeloraDataShare(utility_name, cost);
  }
}

void ProjectCostWork::InitDataInVeloraDataShare(CplProject& project) {
  if (ds::Top() == nullptr) return;
  project.InitObjectList();
  TList<CplObjectInfoNode>* list = project.GetObjList();
  for (unsigned long i = 0; list != nullptr && i < list->GetLength(); ++i) {
    const std::unique_ptr<CplProjectObject> item(list->ItemAt(i)->Instantiate(project, 0));
    if (item && item->IsValid() != 0 && item->ClassId() == pl::classes::kComponentClass) item->InitDataInDataShare();
  }
}

void ProjectCostWork::UpdateInvestmentMetricsToDataShare(CplProject& project) {
  if (CplSimulationCase::m_VdbTop == nullptr) return;
  const auto directory =
      pl::facade::ProjectDirectory(project.CaseName(), project.ScenarioName(), pl::facade::ProjectBase::kCache);
  if (!directory.ok()) return;
  const auto summary = pl::fs::OpenRegularStream(pl::fs::Join(*directory, kExecutiveSummaryFile), "r");
  if (!summary.ok()) return;
  ds::Guarded([&] {
    std::optional<VcpTopRecord> top = ds::TopRecord(CplSimulationCase::m_VdbTop);
    if (!top || top->Record() == nullptr) return;
    double sales = 0;
    double operating_cost = 0;
    bool investment = false;
    char buffer[kSummaryLineSize];
    while (std::fgets(buffer, sizeof buffer, summary->get()) != nullptr) {
      const std::string line = buffer;
      if (!investment && !LineHolds(line, "INVESTMENT:")) continue;
      investment = true;
      const std::optional<std::string> value = SecondField(line);
      if (!value) continue;
      if (LineHolds(line, "Desired Rate of Return")) {
        top->DesiredRateOfReturn() = value->c_str();
      } else if (LineHolds(line, "P.O. Period")) {
        top->PayoutPeriod() = value->c_str();
        break;
      } else if (LineHolds(line, "Total Operating Cost")) {
        operating_cost = std::strtod(value->c_str(), nullptr);
      } else if (LineHolds(line, "Total Product Sales")) {
        sales = std::strtod(value->c_str(), nullptr);
      }
    }
    if (sales != 0 && operating_cost != 0) {
      char difference[64];
      std::snprintf(difference, sizeof difference, "%f", sales - operating_cost);
      top->SalesLessOperatingCost() = difference;
    }
  });
}

}  // namespace pl::costengine
