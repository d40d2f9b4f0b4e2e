/*
 * Offers the writers that create old flat files in a directory, and the file name check that the
 * library writer shares. The "flat-file" writer checks its arguments, has OldFlatFileText build
 * the whole content in memory and only then writes it, so an unknown kind leaves the directory
 * untouched.
 */
#include <cstdlib>

#include "platform/fs/atomic_file.h"
#include "project/testing/old_flat_files.h"
#include "tools/make_old_scenario/writers.h"

namespace pl::tools::old_scenario {
namespace {

namespace old = pl::project::testing::old_scenario;

// The text of an old flat file of `kind` at `build`; `items` counts the
// steel items.
Result<std::string> OldFlatFileText(const std::string& kind, old::Build build, int items) {
  if (kind == "pipe-spec") return old::OldPipeSpecFile(build);
  if (kind == "indirects") return old::OldIndirectsFile(build);
  if (kind == "civil") return old::OldCivilFile(build);
  if (kind == "steel") return old::OldSteelFile(build, items);
  return Status::InvalidArgument("not a flat-file kind (pipe-spec, indirects, civil, steel): " + kind);
}

}  // namespace

// Callers join the name to their directory, so a separator or ".." would put the file somewhere
// else: "A.DAT" passes, "old/A.DAT" and ".." are refused. Both kinds of slash are refused on every
// platform.
Status CheckPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos) {
    return Status::InvalidArgument("not a plain file name: " + name);
  }
  return Status::Ok();
}

std::vector<Writer> FlatFileWriters() {
  return {
      {"flat-file", "pipe-spec|indirects|civil|steel FILE BUILD|none [STEEL_ITEMS]",
       [](const std::filesystem::path& directory, const std::vector<std::string>& args) -> Status {
         if (args.size() < 3) return Status::InvalidArgument("expected 3 argument(s)");
         if (Status plain = CheckPlainName(args[1]); !plain.ok()) return plain;
         auto build = ParseBuild(args[2]);
         if (!build.ok()) return build.status();
         // The count is optional, 14 without it, and only the "steel" kind uses it.
         const int items = args.size() > 3 ? std::atoi(args[3].c_str()) : 14;
         auto text = OldFlatFileText(args[0], *build, items);
         return text.ok() ? pl::fs::AtomicWriteFile((directory / args[1]).string(), *text) : text.status();
       }},
      {"combined-insulation", "UNIT_OPTION LABEL",
       [](const std::filesystem::path& directory, const std::vector<std::string>& args) -> Status {
         // Just the count is checked here, as the file name is fixed and needs no CheckPlainName.
         if (args.size() < 2) return Status::InvalidArgument("expected 2 argument(s)");
         return pl::fs::AtomicWriteFile((directory / "INSSPC.DAT").string(),
                                        old::OldCombinedInsulationFile(args[0], args[1]));
       }},
  };
}

}  // namespace pl::tools::old_scenario
