#include "project/upgrade/project_counters_upgrade.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "platform/base/generic_object.h"
#include "project/core/build_stamps.h"
#include "project/objecttree/cpl_project.h"

namespace pl::upgrade {
namespace {

constexpr std::size_t kCounterSize = 256;

std::optional<std::string> Counter(CplProject& project, const char* slot) {
  char text[kCounterSize] = {};
  if (project.GetValue(slot, text, sizeof text) == 0) return std::nullopt;
  return std::string(text);
}

// `slot` set from the project's `source` counter, else to `fallback`, when
// the project lacks it.
void FillCounter(CplProject& project, const char* slot, const char* source, int fallback) {
  if (Counter(project, slot)) return;
  const std::optional<std::string> from = source != nullptr ? Counter(project, source) : std::nullopt;
  const std::string value = from ? *from : std::to_string(fallback);
  project.SetValue(slot, value.c_str(), 0);
}

// Removes the old copies of counters from "Project File Information".
void DropOldCopies(CplProject& project, std::initializer_list<const char*> slots) {
  const std::string file = project.FnWithPath();
  CplGenericObject information(project.UserInstance(), file.c_str(), pl::core::kProjectFileInformation);
  if (information.IsValid() == 0) return;
  for (const char* slot : slots) {
    char text[kCounterSize] = {};
    if (information.GetValue(slot, text, sizeof text) != 0) information.DeleteAttribute(slot);
  }
}

}  // namespace

void RenewAreaInternalCounter(CplProject& project, int areas) {
  FillCounter(project, "NextNewAreaInternalNumber", nullptr, areas + 1);
  DropOldCopies(project, {"NextNewAreaInternalNumber"});
}

void ResetReportGroupCounter(CplProject& project) { project.SetValue("NextNewReportGroupNumber", "1", 0); }

void RenewComponentAndOrderCounters(CplProject& project, int areas, int components) {
  FillCounter(project, "NextNewInternalComponentNumber", "NextNewComponentNumber", components + 1);
  DropOldCopies(project, {"NextNewInternalComponentNumber", "NextNewComponentNumber"});
  FillCounter(project, "NextNewOrderNumber", "NextNewComponentNumber", components + 1);
  DropOldCopies(project, {"NextNewOrderNumber"});
  FillCounter(project, "NextNewAreaOrderNumber", "NextNewAreaInternalNumber", areas + 1);
  DropOldCopies(project, {"NextNewAreaOrderNumber"});
}

}  // namespace pl::upgrade
