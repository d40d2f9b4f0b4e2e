#include "project/libraries/internal/library_target.h"

#include "platform/fs/files.h"
#include "platform/fs/output_file.h"
#include "platform/objstore/open_files.h"
#include "platform/ui/text_output.h"
#include "project/core/object_file_slots.h"
#include "project/libraries/library_file_name.h"

namespace pl::libraries {
namespace {

constexpr const char* kLibraryObjects[] = {"EML Library", "UCL Library"};

// Whether the object file `name` holds a library object of either kind.
bool HoldsLibrary(const std::string& name) {
  bool opened_here = false;
  if (!pl::core::IsFileOpen(name)) {
    if (!pl::core::OpenFileForReading(name).ok()) return false;
    opened_here = true;
  }
  bool holds = false;
  for (const char* object : kLibraryObjects) holds = holds || pl::core::ObjectExists(name, object);
  if (opened_here) IgnoreFailure(pl::core::CloseFile(name), "the file was only read");
  return holds;
}

}  // namespace

Status CheckLibraryTarget(const std::string& file) {
  const std::string name = LibraryStoreName(file);
  const std::string path = name + std::string(pl::objstore::kObjectFileExtension);
  if (Status where = pl::fs::CheckObjectFileOutput(path); !where.ok()) return where;
  if (!pl::fs::Exists(path) || HoldsLibrary(name)) return Status::Ok();
  return Status::InvalidArgument("'" + path + "' is not written: it is an object file that holds no library");
}

Status CheckConfigurationTarget(const std::string& file, bool object_file) {
  if (!object_file) {
    if (Status where = pl::fs::CheckObjectFileOutput(file); !where.ok()) return where;
    return pl::fs::CheckOutputTarget(file);
  }
  const std::string name = LibraryStoreName(file);
  const std::string path = name + std::string(pl::objstore::kObjectFileExtension);
  if (Status where = pl::fs::CheckObjectFileOutput(path); !where.ok()) return where;
  if (pl::fs::Exists(path) && HoldsLibrary(name)) {
    return Status::InvalidArgument("'" + path + "' is not written: it is a user's cost library");
  }
  return Status::Ok();
}

bool MayWriteLibrary(const std::string& file) {
  const Status target = CheckLibraryTarget(file);
  if (!target.ok()) pl::ui::WriteText(target.message() + "\n");
  return target.ok();
}

}  // namespace pl::libraries
