// The object tree's side of what a template reads of the object it
// describes: the names of items and spreadsheets, a component's model and
// unit system.
#include <optional>

#include "project/objecttree/item_object.h"
#include "project/objecttree/multiple_component.h"
#include "project/objecttree/project_object.h"
#include "project/templates/template_subjects.h"

namespace {

using pl::templates::SubjectNames;

template <typename Named>
std::optional<SubjectNames> SubjectNamesOf(CplValueObject& object) {
  auto* named = dynamic_cast<Named*>(&object);
  if (named == nullptr) return std::nullopt;
  return SubjectNames{named->ProjectName(), named->ScenarioName()};
}

std::optional<const char*> SubjectComponentModel(CplValueObject& object) {
  auto* component = dynamic_cast<CplProjectObject*>(&object);
  if (component == nullptr) return std::nullopt;
  return component->Model();
}

template <typename Sized>
std::optional<int> SubjectMetricOf(CplValueObject& object) {
  auto* sized = dynamic_cast<Sized*>(&object);
  if (sized == nullptr) return std::nullopt;
  return sized->IsUnitMetric();
}

const bool kTemplateSubjectsSet = [] {
  pl::templates::SetObjectTreeSubjects({
      .item_names = &SubjectNamesOf<CplItemObject>,
      .spreadsheet_names = &SubjectNamesOf<CplMultipleComponent>,
      .component_model = &SubjectComponentModel,
      .project_object_metric = &SubjectMetricOf<CplProjectObject>,
      .spreadsheet_metric = &SubjectMetricOf<CplMultipleComponent>,
  });
  return true;
}();

}  // namespace

// Named by pl_objecttree's link option, so that every program linking the
// object tree links this file and sets the functions.
extern "C" const bool* const plObjectTreeTemplateSubjectsSet = &kTemplateSubjectsSet;
