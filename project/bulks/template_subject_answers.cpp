// The installation bulks' side of what a template reads of the object it
// describes: a bulk's names and the number of entries of a bulk set.
#include <optional>

#include "platform/lists/str_list.h"
#include "project/bulks/installation_bulk.h"
#include "project/bulks/installation_bulk_set.h"
#include "project/templates/template_subjects.h"

namespace {

std::optional<pl::templates::SubjectNames> SubjectBulkNames(CplValueObject& object) {
  auto* bulk = dynamic_cast<CplInstallationBulk*>(&object);
  if (bulk == nullptr) return std::nullopt;
  return pl::templates::SubjectNames{bulk->ProjectName(), bulk->ScenarioName()};
}

std::optional<int> SubjectBulkSetEntries(CplValueObject& object) {
  auto* set = dynamic_cast<CplInstallationBulkSet*>(&object);
  if (set == nullptr || set->IsValid() == 0) return std::nullopt;
  CStrList entries;
  set->GetEntries(entries);
  return static_cast<int>(entries.GetLength());
}

const bool kTemplateSubjectsSet = [] {
  pl::templates::SetBulkSubjects({.bulk_names = &SubjectBulkNames, .bulk_set_entries = &SubjectBulkSetEntries});
  return true;
}();

}  // namespace

// Named by pl_bulks' link option, so that every program linking the bulks
// links this file and sets the functions.
extern "C" const bool* const plBulkTemplateSubjectsSet = &kTemplateSubjectsSet;
