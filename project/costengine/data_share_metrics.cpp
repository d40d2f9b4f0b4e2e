// CplProject: the evaluation's results carried into the open data share of
// the simulation case: the components' records reset before a run, their
// utility costs, and three investment figures of the executive summary in
// the top record. Without an open data share each does nothing.
#include <algorithm>
#include <cmath>
#include <cstdio>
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
#include "platform/status.h"
#include "platform/ui/message_box.h"
#include "platform/util/number_field.h"
#include "platform/util/text_lines.h"
#include "project/core/class_ids.h"
#include "project/core/object_file_use.h"
#include "project/core/project_dirs.h"
#include "project/decks/flat_file_lines.h"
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

bool LineHolds(std::string_view line, const char* text) { return line.find(text) != std::string_view::npos; }

// The figures the executive summary gives the top record; none for a figure
// it does not give.
struct InvestmentFigures {
  std::optional<std::string> rate_of_return;
  std::optional<std::string> payout_period;
  std::optional<std::string> sales_less_operating_cost;
};

// `value` as "%f" writes it, however many digits that takes.
std::string FixedPoint(double value) {
  const int size = std::snprintf(nullptr, 0, "%f", value);
  std::string text(static_cast<std::size_t>(std::max(size, 0)), '\0');
  std::snprintf(text.data(), text.size() + 1, "%f", value);
  return text;
}

// The figures of the summary `text` read from `path`: the lines from the
// one holding "INVESTMENT:" on, up to the payout period. A summary that is
// no text, a sales or operating cost that is no finite number, or a
// difference of the two too large to be one, is refused with the file, the
// line and the value.
pl::Result<InvestmentFigures> ReadInvestmentFigures(const std::string& path, std::string_view text) {
  if (const auto damage = pl::flatfiles::NoTextIn(text)) return pl::Status::InvalidArgument(path + ": " + *damage);
  InvestmentFigures figures;
  double sales = 0;
  double operating_cost = 0;
  bool investment = false;
  bool done = false;
  std::size_t number = 0;
  pl::Status refused = pl::Status::Ok();
  pl::util::ForEachTextLine(text, [&](std::string_view line) {
    ++number;
    if (done || !refused.ok()) return;
    if (!investment && !LineHolds(line, "INVESTMENT:")) return;
    investment = true;
    const std::optional<std::string> value = SecondField(std::string(line));
    if (!value) return;
    const auto read_number = [&](double& into) {
      const pl::Result<double> read = pl::util::ReadNumberField(*value);
      if (read.ok()) {
        into = *read;
      } else {
        refused = pl::Status::InvalidArgument(path + " line " + std::to_string(number) + ": " +
                                              read.status().message());
      }
    };
    if (LineHolds(line, "Desired Rate of Return")) {
      figures.rate_of_return = *value;
    } else if (LineHolds(line, "P.O. Period")) {
      figures.payout_period = *value;
      done = true;
    } else if (LineHolds(line, "Total Operating Cost")) {
      read_number(operating_cost);
    } else if (LineHolds(line, "Total Product Sales")) {
      read_number(sales);
    }
  });
  if (!refused.ok()) return refused;
  if (sales != 0 && operating_cost != 0) {
    const double difference = sales - operating_cost;
    if (!std::isfinite(difference)) {
      return pl::Status::InvalidArgument(path + ": the sales of " + FixedPoint(sales) + " less the operating cost of " +
                                         FixedPoint(operating_cost) + " is no number that can be shown");
    }
    figures.sales_less_operating_cost = FixedPoint(difference);
  }
  return figures;
}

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
  const std::string path = pl::fs::Join(*directory, kExecutiveSummaryFile);
  const auto text = pl::fs::ReadRegularFile(path);
  if (!text.ok()) return;
  const Result<InvestmentFigures> figures = ReadInvestmentFigures(path, *text);
  if (!figures.ok()) {
    const std::string message = "The investment figures were not updated: " + figures.status().message();
    MessageBoxA(nullptr, message.c_str(), "ERROR", MB_OK);
    return;
  }
  ds::Guarded([&] {
    std::optional<VcpTopRecord> top = ds::TopRecord(CplSimulationCase::m_VdbTop);
    if (!top || top->Record() == nullptr) return;
    if (figures->rate_of_return) top->DesiredRateOfReturn() = figures->rate_of_return->c_str();
    if (figures->payout_period) top->PayoutPeriod() = figures->payout_period->c_str();
    if (figures->sales_less_operating_cost) {
      top->SalesLessOperatingCost() = figures->sales_less_operating_cost->c_str();
    }
  });
}

}  // namespace pl::costengine
