/*
 * Offers the writers for project counters, internal numbers and scenario files as table entries: a
 * name, the usage text of the arguments and a function. Where arguments are pairs, the function
 * parses them all before it calls the scenario driver, so one malformed pair means that nothing is
 * written.
 */
#include "project/testing/old_scenario_driver.h"
#include "tools/make_old_scenario/writers.h"

namespace pl::tools::old_scenario {
namespace {

namespace old = pl::project::testing::old_scenario;

// "COMPONENT=NUMBER", "COMPONENT=" (no number) or "COMPONENT=NUMBER+pid".
Result<std::vector<old::OldInternalNumber>> ParseInternalNumbers(const std::vector<std::string>& args) {
  std::vector<old::OldInternalNumber> numbers;
  for (const std::string& arg : args) {
    // The last "=" splits, so a component name may hold one itself: "A=B=12" is component "A=B"
    // with number "12".
    const std::size_t equals = arg.rfind('=');
    if (equals == std::string::npos || equals == 0) return Status::InvalidArgument("not COMPONENT=NUMBER: " + arg);
    old::OldInternalNumber entry{arg.substr(0, equals), arg.substr(equals + 1), false};
    if (entry.number->ends_with("+pid")) {
      // The suffix comes off before the test for an empty number. "P=7+pid" gives 7 with the mark
      // set, and "P=+pid" gives no number with the mark set.
      entry.pid_attached = true;
      entry.number->resize(entry.number->size() - 4);
    }
    // An absent number is an empty optional, not an empty text.
    if (entry.number->empty()) entry.number.reset();
    numbers.push_back(std::move(entry));
  }
  return numbers;
}

}  // namespace

std::vector<Writer> DriverWriters() {
  return {
      {"no-project-counters", "",
       [](const std::filesystem::path& scenario, const std::vector<std::string>&) -> Status {
         return old::RemoveProjectCounters(scenario);
       }},
      {"file-info-counters", "NAME=VALUE...",
       [](const std::filesystem::path& scenario, const std::vector<std::string>& args) -> Status {
         auto slots = ParseSlots(args, 0);
         return slots.ok() ? old::WriteFileInformationCounters(scenario, *slots) : slots.status();
       }},
      {"internal-numbers", "COMPONENT=NUMBER[+pid]|COMPONENT=...",
       [](const std::filesystem::path& scenario, const std::vector<std::string>& args) -> Status {
         auto numbers = ParseInternalNumbers(args);
         return numbers.ok() ? old::WriteInternalNumbers(scenario, *numbers) : numbers.status();
       }},
      {"scenario-files", "NAME...",
       [](const std::filesystem::path& scenario, const std::vector<std::string>& args) -> Status {
         return old::WriteScenarioFiles(scenario, args);
       }},
  };
}

}  // namespace pl::tools::old_scenario
