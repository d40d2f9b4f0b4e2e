/*
 * Offers the writers for bulk items in a scenario and for library files in a directory. Both check
 * the count of arguments before reading one by its index, then parse the fixed arguments and the
 * NAME=VALUE pairs after them, and call the writing function last, so a refused argument leaves
 * the disk as it was.
 */
#include <cstdlib>

#include "project/testing/old_scenario_bulks.h"
#include "project/testing/old_scenario_libraries.h"
#include "tools/make_old_scenario/writers.h"

namespace pl::tools::old_scenario {
namespace {

namespace old = pl::project::testing::old_scenario;

Result<old::LibraryKind> ParseLibraryKind(const std::string& text) {
  if (text == "eml") return old::LibraryKind::kEquipmentModel;
  if (text == "ucl") return old::LibraryKind::kUnitCost;
  return Status::InvalidArgument("not a library kind (eml, ucl): " + text);
}

// The result is true for inch-pound and false for metric. "met" is thus a success holding false,
// and callers must test ok() and the value separately.
Result<bool> ParseInchPound(const std::string& text) {
  if (text == "ip" || text == "met") return text == "ip";
  return Status::InvalidArgument("not a unit system (ip, met): " + text);
}

}  // namespace

std::vector<Writer> ItemWriters() {
  return {
      {"bulk", "7105|7185 COMPONENT CARDS NAME=VALUE...",
       [](const std::filesystem::path& scenario, const std::vector<std::string>& args) -> Status {
         if (args.size() < 3) return Status::InvalidArgument("expected 3 argument(s)");
         // Text that does not begin with a number gives 0, which the class test below refuses.
         const unsigned long bulk_class = std::strtoul(args[0].c_str(), nullptr, 10);
         if (bulk_class != 7105 && bulk_class != 7185) {
           return Status::InvalidArgument("not an old bulk class (7105, 7185): " + args[0]);
         }
         // The pairs start after the three fixed arguments; with exactly three there are none, and
         // the bulk is written with an empty list.
         auto values = ParseSlots(args, 3);
         if (!values.ok()) return values.status();
         return old::WriteBulk(scenario, args[1], {bulk_class, *values, args[2]});
       }},
      {"library", "eml|ucl ip|met FILE REF_ID NAME=VALUE...",
       [](const std::filesystem::path& directory, const std::vector<std::string>& args) -> Status {
         if (args.size() < 4) return Status::InvalidArgument("expected 4 argument(s)");
         auto kind = ParseLibraryKind(args[0]);
         if (!kind.ok()) return kind.status();
         auto inch_pound = ParseInchPound(args[1]);
         if (!inch_pound.ok()) return inch_pound.status();
         // Must come before the name is joined to the directory below.
         if (Status plain = CheckPlainName(args[2]); !plain.ok()) return plain;
         auto values = ParseSlots(args, 4);
         if (!values.ok()) return values.status();
         return old::WriteOldLibrary((directory / args[2]).string(), *kind, *inch_pound, {{args[3], *values}});
       }},
  };
}

}  // namespace pl::tools::old_scenario
