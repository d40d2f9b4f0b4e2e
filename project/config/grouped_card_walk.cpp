// The walk over the card groups of a standard-basis file, and the clean-up
// before it.
#include "project/config/grouped_card_walk.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/odb.h"
#include "platform/lists/str_list.h"
#include "platform/ui/progress.h"
#include "project/config/committed_entries.h"
#include "project/config/entry_index.h"

namespace pl::config {
namespace {

// The standard-basis objects that processing the groups makes anew. The
// last is "Panel Board", not the panel-board set "Panel Board Info": the
// panel boards of an earlier import stay, and the handler adds to them.
constexpr const char* kGroupedObjects[] = {
    "Equipment Specs", "Pipe Specs", "Civil Specs", "Steel Specs", "Instrument Specs", "Electrical Specs",
    "Inslulation Specs", "Paint Specs", "Special Specs", "Piping Material Specs", "Piping Custom Specs",
    "Escalation Specs", "Standard Basis Input Units Specifications", "Standard Basis Output Units Specifications",
    "Standard Basis Units Definitions", "Standard Basis Units Substituted", "Man Hour Index Info",
    "Material Index Info", "Location Index Info", "Contract Description Info", "Contract Scope Engineering Info",
    "Contract Scope Erection Info", "Contract Scope Procurement Info", "Contract Scope Exceptions Info",
    "Wage General Info", "Wage Mixture Info", "Wage Rate Info", "Wage Name Info", "Engineering Phase Info",
    "Engineering Disipline Info", "Piping Material Info", "Equipment Rental Info", "Schedule Adjustments",
    "Schedule Equipment Classes", "Schedule Equipment Items", "Schedule Bar Items Info", "Power Line Info",
    "Power Main Info", "Power Unit Info", "Process Operation Centers Info", "Process PLC Centers Info",
    "Process Centers Info", "Process Special Centers Info", "Indirects", "Drawing Count Info", "Drawing Type Info",
    "Project Remarks", "Panel Board"};
static_assert(std::size(kGroupedObjects) == 48);

constexpr const char* kCardSummary = "Card Summary";

// The summary's count read as a whole number; anything else counts 0.
long GroupCount(const char* text) {
  if (text == nullptr) return 0;
  char* end = nullptr;
  const long count = std::strtol(text, &end, 10);
  return end != text && count > 0 ? count : 0;
}

const GroupedCardRoutes::Route* RouteOf(const GroupedCardRoutes& routes, std::string_view group) {
  for (const GroupedCardRoutes::Route& route : routes.routes) {
    if (route.group == group) return &route;
  }
  return nullptr;
}

}  // namespace

int WalkGroupedCards(CplODB& file, const char* directory, PL_SPECS_TYPE type, const char* project,
                     const char* scenario, const GroupedCardRoutes& routes) {
  if (file.IsValid() == 0) return 0;
  // The handlers open the same sets group after group; their entries are
  // read once for the whole walk.
  const EntryIndexScope entries_read_once;
  // The family commits after the groups take the entries' numbers and cards
  // from the handlers that committed them.
  const CommittedEntryScope entries_remembered;
  CStrList groups;
  CStrList counts;
  // A summary that cannot be read leaves no group to walk.
  file.LoadAllSlots(kCardSummary, groups, counts);
  const unsigned long total = groups.GetLength();
  std::vector<std::string_view> met;
  for (unsigned long i = 0; i < total; ++i) {
    const std::string group = groups.GetTextAt(i) != nullptr ? groups.GetTextAt(i) : "";
    char text[600];
    std::snprintf(text, sizeof text, "Processing Group %lu - %.512s", i, group.c_str());
    status_write(static_cast<int>(3 + 8 * i / total), 4, text);
    const GroupedCardRoutes::Route* route = RouteOf(routes, group);
    const long count = GroupCount(counts.GetTextAt(i));
    if (route == nullptr || count == 0) continue;
    for (long k = 1; k <= count; ++k) {
      const std::string object = group + " [" + std::to_string(k) + "]";
      route->handler(object.c_str(), &file, directory, type, project, scenario);
    }
    met.push_back(route->group);
  }
  for (const GroupedCardRoutes::Commit& commit : routes.commits) {
    for (std::string_view group : met) {
      if (group != commit.group) continue;
      commit.commit(&file, directory, project, scenario);
      break;
    }
  }
  CStrList summary;
  summary.Append(kCardSummary);
  // The next grouping writes the summary anew; a summary left behind is
  // only walked again.
  static_cast<void>(file.DeleteObjects(summary));
  return 1;
}

int CleanGroupedObjects(CplODB& file) {
  if (file.IsValid() == 0) return 0;
  CStrList objects;
  for (const char* object : kGroupedObjects) objects.Append(object);
  return file.DeleteObjects(objects);
}

}  // namespace pl::config
