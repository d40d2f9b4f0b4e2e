/*
 * Gives the link steps one place to bind standard-basis sets and items and to gather their
 * outcome. The file and names given at construction go into each binding, with the scenario left
 * out where a step asks for that. The result starts at 1 and any failed item turns it to 0 for
 * good, while the walk or the step carries on, so callers read it at the end.
 */
#include "project/upgrade/basis_links.h"

#include <string>

#include "platform/lists/str_list.h"
#include "platform/ui/progress.h"
#include "project/core/class_ids.h"
#include "project/config/area_raw_links.h"

namespace pl::upgrade {

// The texts are kept as pointers, not copied, so they must outlive this object.
BasisLinks::BasisLinks(unsigned long user_instance, const char* file, const char* project, const char* scenario)
    : user_instance_(user_instance), file_(file), project_(project), scenario_(scenario) {}

std::unique_ptr<CplProjectConfigItemSet> BasisLinks::Set(unsigned long class_id, bool with_scenario, int create,
                                                         const char* basis_path) const {
  return std::make_unique<CplProjectConfigItemSet>(user_instance_, class_id, file_, nullptr, nullptr, project_,
                                                   with_scenario ? scenario_ : nullptr, create, basis_path);
}

BasisItem BasisLinks::Numbered(unsigned long class_id, long number, bool with_scenario) {
  // No number is not a failure: 0 or -1 returns null and leaves the result alone, while 7 without
  // an item 7 also turns it to 0.
  if (number < 1) return nullptr;
  const std::string name = std::to_string(number);
  auto item = std::make_unique<CplProjectConfigItem>(user_instance_, class_id, file_, nullptr, name.c_str(), project_,
                                                     with_scenario ? scenario_ : nullptr, 0, nullptr);
  if (item->IsValid() != 0) return item;
  Fail();
  return nullptr;
}

void BasisLinks::ForEachEntry(CplProjectConfigItemSet& set,
                              const std::function<void(CplProjectConfigItem& entry)>& visit) {
  CStrList names;
  set.GetEntries(names);
  for (const std::string& name : names.Texts()) {
    if (name.empty()) continue;
    // The entry is destroyed after its visit, so a visitor must not keep the reference.
    const BasisItem entry(set.InstantiateEntry(name.c_str()));
    if (!entry || entry->IsValid() == 0) {
      Fail();
      continue;
    }
    visit(*entry);
  }
}

void BasisLinks::LinkContractorSet(CplProjectConfigItem& entry, unsigned long type, int percent, Report report,
                                   bool with_scenario) {
  // A missing number becomes -1, which Numbered treats as no link wanted.
  const long number = pl::objecttree::StoredNumber(entry, "CsContractorSetNumber").value_or(-1);
  const BasisItem contractor_set = Numbered(pl::classes::kContractorSetClass, number, with_scenario);
  if (!contractor_set) return;
  if (report == Report::kBeforeLink) status_write(percent, 4, "Setting conset link");
  contractor_set->SetLink(type, entry, 1, 1, 0);
  if (report == Report::kAfterLink) status_write(percent, 4, "Setting conset link");
}

}  // namespace pl::upgrade
