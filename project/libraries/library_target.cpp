/*
 * Decides whether a path may be written as a cost library or a configuration, judging by what an
 * object file already there holds. The location is checked first, and then an existing file is
 * searched for the two kinds of library object. A library may replace a file that holds its own
 * kind, while a configuration may not replace either kind. MayWriteLibrary reduces the library
 * check to yes or no and shows the reason for a refusal.
 */
#include "project/libraries/internal/library_target.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/output_file.h"
#include "platform/objstore/open_files.h"
#include "platform/ui/text_output.h"
#include "project/core/object_file_slots.h"
#include "project/libraries/library_file_name.h"

namespace pl::libraries {
namespace {

// The library objects of the two kinds, and how a person is told each.
struct LibraryKind {
  std::string_view object;
  const char* said;
};
constexpr LibraryKind kLibraryKinds[] = {{"EML Library", "an equipment-model library"},
                                         {"UCL Library", "a unit-cost library"}};

// The library objects of the kinds the object file `name` holds; nothing
// when it cannot be read.
std::vector<const LibraryKind*> LibrariesIn(const std::string& name) {
  // Remembers who opened the file: one that was already open is still in use elsewhere and must
  // stay open on return.
  bool opened_here = false;
  if (!pl::core::IsFileOpen(name)) {
    if (!pl::core::OpenFileForReading(name).ok()) return {};
    opened_here = true;
  }
  std::vector<const LibraryKind*> held;
  for (const LibraryKind& kind : kLibraryKinds) {
    if (pl::core::ObjectExists(name, std::string(kind.object))) held.push_back(&kind);
  }
  if (opened_here) IgnoreFailure(pl::core::CloseFile(name), "the file was only read");
  return held;
}

const char* SaidOf(std::string_view object) {
  for (const LibraryKind& kind : kLibraryKinds) {
    if (kind.object == object) return kind.said;
  }
  return "a library";
}

}  // namespace

Status CheckLibraryTarget(const std::string& file, std::string_view library_object) {
  // The store calls take the name without extension and the file system calls need the full path,
  // so both are kept: "costs.AEE" gives "costs" and "costs.aee".
  const std::string name = LibraryStoreName(file);
  const std::string path = name + std::string(pl::objstore::kObjectFileExtension);
  if (Status where = pl::fs::CheckObjectFileOutput(path); !where.ok()) return where;
  if (!pl::fs::Exists(path)) return Status::Ok();
  const std::vector<const LibraryKind*> held = LibrariesIn(name);
  const auto holds = [&held](std::string_view object) {
    return std::any_of(held.begin(), held.end(), [object](const LibraryKind* kind) { return kind->object == object; });
  };
  // Any match is enough, so a file holding both kinds is accepted for either. Past this line,
  // whatever is in `held` is of the other kind, which is why the message can name its first
  // element.
  if (holds(library_object)) return Status::Ok();
  const std::string refused = "'" + path + "' is not written as " + SaidOf(library_object) + ": ";
  if (held.empty()) return Status::InvalidArgument(refused + "it is an object file that holds no library");
  return Status::InvalidArgument(refused + "it is " + held.front()->said);
}

Status CheckConfigurationTarget(const std::string& file, bool object_file) {
  // A configuration that is not an object file is checked under the name as given, with no
  // extension added and no search for libraries.
  if (!object_file) {
    if (Status where = pl::fs::CheckObjectFileOutput(file); !where.ok()) return where;
    return pl::fs::CheckOutputTarget(file);
  }
  const std::string name = LibraryStoreName(file);
  const std::string path = name + std::string(pl::objstore::kObjectFileExtension);
  if (Status where = pl::fs::CheckObjectFileOutput(path); !where.ok()) return where;
  if (pl::fs::Exists(path) && !LibrariesIn(name).empty()) {
    return Status::InvalidArgument("'" + path + "' is not written: it is a user's cost library");
  }
  return Status::Ok();
}

bool MayWriteLibrary(const std::string& file, std::string_view library_object) {
  const Status target = CheckLibraryTarget(file, library_object);
  if (!target.ok()) pl::ui::WriteText(target.message() + "\n");
  return target.ok();
}

}  // namespace pl::libraries
