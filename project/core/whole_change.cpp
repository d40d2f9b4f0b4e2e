/*
 * Brackets the writes to one object file in a part that is either kept or dropped. The constructor
 * opens the file and begins the part; Keep or the destructor ends it through End.
 */
#include "project/core/whole_change.h"

#include <utility>

#include "platform/objstore/open_files.h"
#include "project/core/deferred_commits.h"

namespace pl::core {

using pl::facade::ObjectFileUse;
using pl::objstore::OpenFiles;

WholeChange::WholeChange(std::string file)
    : use_(file, ObjectFileUse::Mode::kWrite), file_(std::move(file)) {
  if (!use_.ok()) return;
  auto open = OpenFiles::Instance().Find(file_);
  begun_ = open.ok() && (*open)->BeginPart().ok();
}

WholeChange::~WholeChange() {
  if (begun_) pl::IgnoreFailure(End(false), "a change dropped leaves the file as it was, or as last committed");
}

Status WholeChange::Keep() {
  if (!begun_) return Status::IoError("the change of " + file_ + " did not begin");
  return End(true);
}

Status WholeChange::End(bool keep) {
  // Cleared before anything can fail, so the destructor does not end the part a second time after
  // Keep.
  begun_ = false;
  auto open = OpenFiles::Instance().Find(file_);
  if (!open.ok()) return open.status();
  if (Status ended = (*open)->EndPart(keep); !ended.ok()) return ended;
  // A change within a change whose commits are deferred leaves the commit
  // to its owner.
  return keep && !CommitsDeferred(file_) ? (*open)->Commit() : Status::Ok();
}

}  // namespace pl::core
