// Inside the upgrade: what the steps that rebuild or remove the links inside
// a standard basis share: the file and names the items are bound with, the
// numbered items (contractors, workforces, contractor sets), the walk over
// a set's entries and the result, which every item a link needed but could
// not have turns to 0 while the work goes on.
#pragma once

#include <functional>
#include <memory>

#include "project/config/project_config.h"

namespace pl::upgrade {

using BasisItem = std::unique_ptr<CplProjectConfigItem>;

class BasisLinks {
 public:
  // Sets and items are bound in `file` with the project name and, where a
  // step asks for it, the scenario name.
  BasisLinks(unsigned long user_instance, const char* file, const char* project, const char* scenario);

  unsigned long user_instance() const { return user_instance_; }
  const char* file() const { return file_; }
  const char* project() const { return project_; }
  const char* scenario() const { return scenario_; }
  int result() const { return result_; }
  void Fail() { result_ = 0; }

  // The set of a class (create flag `create`, basis path `basis_path`).
  std::unique_ptr<CplProjectConfigItemSet> Set(unsigned long class_id, bool with_scenario, int create = 0,
                                               const char* basis_path = nullptr) const;
  // The numbered item (classes 2370 to 2373) of `number`; null below 1. An
  // item that is not valid fails the result and is null too.
  BasisItem Numbered(unsigned long class_id, long number, bool with_scenario);

  // Calls `visit` for every entry with a non-empty name, in list order; an
  // entry that cannot be instantiated or is not valid fails the result and
  // is passed over.
  void ForEachEntry(CplProjectConfigItemSet& set, const std::function<void(CplProjectConfigItem& entry)>& visit);

  // When the entry names a contractor set ("CsContractorSetNumber" from 1)
  // that can be had, links it to the entry with `type` and reports
  // "Setting conset link" at `percent`, before the link or after it.
  enum class Report { kBeforeLink, kAfterLink };
  void LinkContractorSet(CplProjectConfigItem& entry, unsigned long type, int percent, Report report,
                         bool with_scenario);

 private:
  unsigned long user_instance_;
  const char* file_;
  const char* project_;
  const char* scenario_;
  int result_ = 1;
};

}  // namespace pl::upgrade
