#include "project/objecttree/project_file_check.h"

#include <string>

#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"
#include "platform/objstore/load_error.h"
#include "platform/objstore/open_files.h"
#include "project/core/object_file_slots.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_files.h"

namespace pl::objecttree {
namespace {

constexpr const char* kAreaItems = "List of area items";

// Opens the file for reading unless it is open: whether this call opened it,
// or why it cannot be read, naming it; a missing file included.
Result<bool> OpenReadable(const std::string& file) {
  if (core::IsFileOpen(file)) return false;
  const Status opened = core::OpenFileForReading(file);
  if (opened.ok()) return true;
  if (objstore::ErrorOf(opened) != objstore::LoadError::kNoFile) return opened;
  const std::string disk_name = file + std::string(objstore::kObjectFileExtension);
  const auto at = fs::ResolveForWrite(disk_name);
  const std::string shown = at.ok() ? at->string() : fs::NormalizeSeparators(disk_name);
  return objstore::Failure(objstore::LoadError::kNoFile, "the object file " + shown + " is missing");
}

Status CheckReadable(const std::string& file) {
  const Result<bool> opened_here = OpenReadable(file);
  if (!opened_here.ok()) return opened_here.status();
  return *opened_here ? core::CloseFile(file) : Status::Ok();
}

}  // namespace

bool IsRefusedObjectFile(const std::string& file) {
  if (core::IsFileOpen(file)) return false;
  const Status opened = core::OpenFileForReading(file);
  if (opened.ok()) {
    IgnoreFailure(core::CloseFile(file), "the file opened, which is all this asks");
    return false;
  }
  return objstore::ErrorOf(opened) == objstore::LoadError::kStorage;
}

Status CheckProjectFilesReadable(CplProject& project) {
  const std::string project_file = project.FnWithPath();
  const Result<bool> opened_here = OpenReadable(project_file);
  if (!opened_here.ok()) return opened_here.status();
  const auto areas = core::SlotNamesWithPrefix(project_file, kAreaItems, "");
  if (*opened_here) IgnoreFailure(core::CloseFile(project_file), "the file was only read");
  if (!areas.ok() || areas->empty()) return Status::Ok();
  const auto relation_file = NamedFile([&](char* out) { return project.GetRF(out); });
  return relation_file ? CheckReadable(*relation_file) : Status::Ok();
}

}  // namespace pl::objecttree
