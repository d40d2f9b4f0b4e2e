/*
 * Offers the writers for the project stamp, areas, components, the design, the schedule and the
 * project information, and defines ParseBuild and ParseSlots, which the other writer tables use
 * too. Each writer goes the same way: check the count where an argument is required, parse, then
 * call the function that writes. A failed step returns its status at once, so nothing is written
 * from arguments that were only partly understood.
 */
#include <cstdlib>

#include "project/core/build_stamps.h"
#include "tools/make_old_scenario/writers.h"

namespace pl::tools::old_scenario {
namespace {

namespace old = pl::project::testing::old_scenario;

// The count is a minimum, and further arguments are not refused. Writers call this before they
// read args by index.
Status NeedArguments(const std::vector<std::string>& args, std::size_t count) {
  if (args.size() >= count) return Status::Ok();
  return Status::InvalidArgument("expected " + std::to_string(count) + " argument(s)");
}

}  // namespace

Result<old::Build> ParseBuild(const std::string& text) {
  if (text == "none") return old::Build(old::kUnstamped);
  char* end = nullptr;
  const long build = std::strtol(text.c_str(), &end, 10);
  // strtol stops at the first character that is not part of the number, so `end` must have reached
  // the end of the text: "12x" is refused. Empty text would pass that test, so it is tested apart.
  if (text.empty() || *end != '\0') return Status::InvalidArgument("not a build number or \"none\": " + text);
  return old::Build(static_cast<int>(build));
}

// `first` is the count of fixed arguments before the pairs. When no argument follows them the list
// is empty, which is a success. Repeated names are kept, in the order given.
Result<old::OldSlots> ParseSlots(const std::vector<std::string>& args, std::size_t first) {
  old::OldSlots slots;
  for (std::size_t i = first; i < args.size(); ++i) {
    const std::size_t equals = args[i].find('=');
    // The first "=" splits, so a value may hold more of them. The name must not be empty, but the
    // value may be.
    if (equals == std::string::npos || equals == 0) return Status::InvalidArgument("not NAME=VALUE: " + args[i]);
    old::OldSlot slot{args[i].substr(0, equals), args[i].substr(equals + 1), ""};
    // Units follow the first "@": "LENGTH=12@FEET" gives text "12" and units "FEET". They are
    // copied out before the text is cut, since the cut removes them.
    if (const std::size_t at = slot.text.find('@'); at != std::string::npos) {
      slot.units = slot.text.substr(at + 1);
      slot.text.resize(at);
    }
    slots.push_back(std::move(slot));
  }
  return slots;
}

std::vector<Writer> ScenarioFileWriters() {
  return {
      {"stamp-project", "BUILD|none",
       [](const std::filesystem::path& scenario, const std::vector<std::string>& args) -> Status {
         if (Status enough = NeedArguments(args, 1); !enough.ok()) return enough;
         auto build = ParseBuild(args[0]);
         return build.ok() ? old::StampProject(scenario, *build) : build.status();
       }},
      {"area", "OBJECT NAME=VALUE...",
       [](const std::filesystem::path& scenario, const std::vector<std::string>& args) -> Status {
         if (Status enough = NeedArguments(args, 1); !enough.ok()) return enough;
         auto slots = ParseSlots(args, 1);
         return slots.ok() ? old::WriteArea(scenario, {args[0], *slots, {}, {}}) : slots.status();
       }},
      {"component", "OBJECT NAME=VALUE...",
       [](const std::filesystem::path& scenario, const std::vector<std::string>& args) -> Status {
         if (Status enough = NeedArguments(args, 1); !enough.ok()) return enough;
         auto slots = ParseSlots(args, 1);
         return slots.ok() ? old::WriteComponent(scenario, args[0], *slots) : slots.status();
       }},
      {"design-older-layout", "BUILD|none NAME=VALUE...",
       [](const std::filesystem::path& scenario, const std::vector<std::string>& args) -> Status {
         if (Status enough = NeedArguments(args, 1); !enough.ok()) return enough;
         auto build = ParseBuild(args[0]);
         // The build is checked before the pairs are parsed, so when both are wrong the failure
         // tells of the build.
         if (!build.ok()) return build.status();
         auto slots = ParseSlots(args, 1);
         return slots.ok() ? old::WriteOlderLayoutDesign((scenario / "DESIGN").string(), *slots, *build)
                           : slots.status();
       }},
      {"schedule", "BUILD|none",
       [](const std::filesystem::path& scenario, const std::vector<std::string>& args) -> Status {
         if (Status enough = NeedArguments(args, 1); !enough.ok()) return enough;
         auto build = ParseBuild(args[0]);
         return build.ok() ? old::WriteSchedule((scenario / "SCHD").string(), *build) : build.status();
       }},
      {"project-info", "NAME=VALUE...",
       [](const std::filesystem::path& scenario, const std::vector<std::string>& args) -> Status {
         // No argument is required here: without pairs the writing function is still called, with
         // an empty list.
         auto slots = ParseSlots(args, 0);
         return slots.ok() ? old::WriteProjectInformation(scenario, *slots) : slots.status();
       }},
  };
}

}  // namespace pl::tools::old_scenario
