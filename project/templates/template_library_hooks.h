// What a template asks of the cost libraries, which stand above the
// templates: the unit system and cost basis of a library, the unit system of
// a unit-cost entry or entry set (by the library item it belongs to), and
// the names and entries of an entry set. The libraries set these functions
// when they are linked in; until then each answers 0 (or null), and a
// template treats the object as one whose library is not known.
#pragma once

#include <string>

class CStrList;
class CplValueObject;

namespace pl::templates {

struct TemplateLibraryHooks {
  // The unit system of a library (9000, 9500): `ip` 1 inch-pound, 0 metric.
  int (*library_ip)(CplValueObject& library, int& ip) = nullptr;
  // The library's cost-basis currency.
  int (*library_cost_basis)(CplValueObject& library, std::string& basis) = nullptr;
  // The unit system of a unit-cost entry (9003) or entry set (9002): that of
  // its library item, found through its project and area; 0 when any of
  // the three does not open.
  int (*entry_ip)(CplValueObject& entry, int& ip) = nullptr;
  // The project and scenario of an entry set (9002); null for another object.
  const char* (*entry_set_project)(CplValueObject& set) = nullptr;
  const char* (*entry_set_scenario)(CplValueObject& set) = nullptr;
  // The entry names of an entry set (9002), in entry order.
  int (*entry_set_entries)(CplValueObject& set, CStrList& entries) = nullptr;
};

// Takes the libraries' functions; a null function leaves its question
// unanswered.
void SetTemplateLibraryHooks(const TemplateLibraryHooks& hooks);

// The hooked questions: their answer, or 0 (null) when no function is set.
int LibraryUnitFlag(CplValueObject& library, int& ip);
int LibraryCostBasis(CplValueObject& library, std::string& basis);
int LibraryEntryUnitFlag(CplValueObject& entry, int& ip);
const char* EntrySetProjectName(CplValueObject& set);
const char* EntrySetScenarioName(CplValueObject& set);
int EntrySetEntries(CplValueObject& set, CStrList& entries);

}  // namespace pl::templates
