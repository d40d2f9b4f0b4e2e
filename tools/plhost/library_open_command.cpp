/*
 * Opens a library file and prints its build stamp before and after. The order matters: StoredStamp
 * reads the stamp through a plain generic object, because constructing the library object may
 * already bring the file up to date. That first read also finds the kind of library, and so which
 * class Open constructs.
 */
#include "tools/plhost/library_open_command.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/generic_object.h"
#include "project/libraries/eml_library.h"
#include "project/libraries/library_file_name.h"
#include "project/libraries/ucl_library.h"
#include "tools/plhost/command_line.h"
#include "tools/plhost/module_session.h"

namespace plhost {
namespace {

constexpr const char* kLibraryOpenCommand = "library open";
// The slot of the stored library object that holds its build stamp.
constexpr const char* kLibraryStampSlot = "__Lib Build Number__";

struct LibraryOpenOptions {
  std::string library;
  bool metric = false;
};

// The stamp of the library object of that name as stored, read without
// opening the library (which would bring it up to date); nothing when the
// file holds no such object.
std::optional<std::string> StoredStamp(const std::string& file, const char* library_object) {
  CplGenericObject library(0, pl::libraries::LibraryStoreName(file).c_str(), library_object);
  if (library.IsValid() == 0) return std::nullopt;
  char stamp[128] = {};
  // An object without a stamp gives "none", while nullopt means that the file has no object of
  // this name. Open relies on the difference to tell the two kinds apart.
  return library.GetValue(kLibraryStampSlot, stamp, sizeof stamp) != 0 ? std::string(stamp) : std::string("none");
}

std::string StampOf(CplLibrary& library) {
  CplString stamp;
  return library.GetLibBuildNum(stamp) != 0 ? stamp.str() : "none";
}

int Open(const LibraryOpenOptions& options) {
  Session session(kLibraryOpenCommand);
  if (!session.ready()) return 1;
  const int is_ip = options.metric ? 0 : 1;
  std::unique_ptr<CplLibrary> library;
  // Read before either library class is constructed, or the old stamp would be lost. The equipment
  // model object is looked for first, and the unit cost object only when that is absent.
  std::optional<std::string> before = StoredStamp(options.library, "EML Library");
  const char* kind = "equipment model library";
  if (before) {
    library = std::make_unique<CplEMLLibrary>(0, options.library.c_str(), is_ip, 0);
  } else if ((before = StoredStamp(options.library, "UCL Library"))) {
    kind = "unit cost library";
    library = std::make_unique<CplUCLLibrary>(0, options.library.c_str(), is_ip, 0);
  }
  // The pointer is null when neither object was found; otherwise the library may still have failed
  // to open.
  if (!library || library->IsValid() == 0) {
    return Fail(kLibraryOpenCommand, StoreRefusalOr("no library in " + options.library));
  }
  // `before` holds a value here, because a library is only constructed after a stamp was found.
  std::printf("%s %s\nstamp before: %s\nstamp after: %s\n", kind, Shown(library->FnWithPath()).c_str(),
              before->c_str(), StampOf(*library).c_str());
  return 0;
}

}  // namespace

void AddLibraryOpenCommand(CLI::App& library_group, Action& chosen) {
  const auto options = std::make_shared<LibraryOpenOptions>();
  CLI::App& command = AddCommand(library_group, "open", "open a library, bringing it up to this build", chosen,
                                 [options] { return Open(*options); });
  command.add_flag("--metric", options->metric, "a metric library (default: inch-pound)");
  command.add_option("FILE", options->library, "the library's object file, with its path")
      ->transform(CallersPath())
      ->required();
}

}  // namespace plhost
