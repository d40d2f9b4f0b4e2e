// The configuration's side of what a template reads of the object it
// describes: a configuration object's names and unit system, the entries of
// item sets, and the supply frequency of a standard basis.
#include <memory>
#include <optional>
#include <string>

#include "platform/lists/str_list.h"
#include "project/config/config_in_memory.h"
#include "project/config/config_item_set.h"
#include "project/config/config_object.h"
#include "project/templates/template_subjects.h"

namespace {

constexpr unsigned long kSubjectElectricalSpecsClass = 2216;

std::optional<pl::templates::SubjectNames> SubjectConfigNames(CplValueObject& object) {
  auto* config = dynamic_cast<CplProjectConfig*>(&object);
  if (config == nullptr) return std::nullopt;
  return pl::templates::SubjectNames{config->ProjectName(), config->ScenarioName()};
}

std::optional<int> SubjectConfigMetric(CplValueObject& object) {
  auto* config = dynamic_cast<CplProjectConfig*>(&object);
  if (config == nullptr) return std::nullopt;
  int metric = 0;
  config->GetUnits(metric);
  return metric;
}

template <typename Set>
std::optional<int> SubjectEntriesOf(CplValueObject& object) {
  auto* set = dynamic_cast<Set*>(&object);
  if (set == nullptr || set->IsValid() == 0) return std::nullopt;
  CStrList entries;
  set->GetEntries(entries);
  return static_cast<int>(entries.GetLength());
}

int SubjectEntriesInFile(unsigned long user_instance, unsigned long class_id, const std::string& file) {
  const auto set = std::make_unique<CplProjectConfigItemSet>(user_instance, class_id, file.c_str(), nullptr, nullptr,
                                                             nullptr, nullptr, 0, nullptr);
  CStrList entries;
  if (set->IsValid() == 0 || set->GetEntries(entries) == 0) return 0;
  return static_cast<int>(entries.GetLength());
}

std::optional<double> SubjectSupplyFrequency(unsigned long user_instance, const std::string& file,
                                             const char* project) {
  CplProjectConfig electrical(user_instance, kSubjectElectricalSpecsClass, file.c_str(), nullptr, project, nullptr, 0,
                              nullptr);
  double number = 0;
  char unit[64] = "";
  if (electrical.IsValid() == 0 || electrical.GetValue("GpPowerSupplyFrequency", number, unit) == 0) {
    return std::nullopt;
  }
  return number;
}

const bool kTemplateSubjectsSet = [] {
  pl::templates::SetConfigSubjects({
      .config_names = &SubjectConfigNames,
      .config_metric = &SubjectConfigMetric,
      .item_set_entries = &SubjectEntriesOf<CplProjectConfigItemSet>,
      .memory_item_set_entries = &SubjectEntriesOf<CplProjectConfigItemSetInMemory>,
      .entries_in_file = &SubjectEntriesInFile,
      .supply_frequency = &SubjectSupplyFrequency,
  });
  return true;
}();

}  // namespace

// Named by pl_config's link option, so that every program linking the
// configuration links this file and sets the functions.
extern "C" const bool* const plConfigTemplateSubjectsSet = &kTemplateSubjectsSet;
