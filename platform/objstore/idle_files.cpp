/*
 * Pools object files that were closed by name, in a queue ordered by when each was kept, and finds
 * them by scanning for their key. Keep adds at the back and pushes out the front, while Take and
 * TakeUnder move a file out to the caller, so a file has one owner at a time. Giving up on a file
 * discards its uncommitted writes; the commit and close calls work on the files in place.
 */
#include "platform/objstore/idle_files.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/fs/file_stamp.h"

namespace pl::objstore {

namespace {

// Releases a file whose name no longer leads to it: what it held
// uncommitted belongs to a file that is gone.
void Release(std::unique_ptr<ObjectFile> file) {
  if (file) file->Discard();
}

}  // namespace

IdleFiles::~IdleFiles() { IgnoreFailure(CloseAll(), "the process is ending; no one is left to report to"); }

std::unique_ptr<ObjectFile> IdleFiles::Keep(const std::string& key, std::unique_ptr<ObjectFile> file) {
  // Dropping first leaves at most one entry per key, so Take and Commit can stop at the first
  // match. It also frees a place: keeping a key again in a full pool pushes nothing out.
  Drop(key);
  std::unique_ptr<ObjectFile> pushed_out;
  if (kept_.size() == kLimit) {
    pushed_out = std::move(kept_.front().file);
    kept_.pop_front();
  }
  // The identity noted here is what Take later compares with the path. `file` must not be null.
  const dev_t device = file->device();
  const ino_t inode = file->inode();
  kept_.push_back(Kept{key, device, inode, std::move(file)});
  return pushed_out;
}

std::unique_ptr<ObjectFile> IdleFiles::Take(const std::string& key) {
  auto found = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& kept) { return kept.key == key; });
  if (found == kept_.end()) return nullptr;
  std::unique_ptr<ObjectFile> file = std::move(found->file);
  // Looked up afresh, as the path may name another file by now; no stamp counts as a mismatch. The
  // comparison must precede the erase, which ends the entry `found` points to.
  const std::optional<fs::FileStamp> stamp = fs::StampOf(key);
  const bool same_file = stamp && stamp->device == found->device && stamp->inode == found->inode;
  kept_.erase(found);
  if (same_file) return file;
  Release(std::move(file));
  return nullptr;
}

void IdleFiles::Drop(const std::string& key) {
  for (auto it = kept_.begin(); it != kept_.end();) {
    if (it->key == key) {
      Release(std::move(it->file));
      it = kept_.erase(it);
    } else {
      ++it;
    }
  }
}

Status IdleFiles::Commit(const std::string& key) {
  for (Kept& kept : kept_) {
    if (kept.key == key) return kept.file->Commit();
  }
  return Status::Ok();
}

bool IsAtOrUnder(const std::string& key, const std::string& path) {
  if (!key.starts_with(path)) return false;
  // With path "/a/copy", the key "/a/copy/x" matches, while "/a/copyless" has 'l' where the
  // separator should be and does not.
  return key.size() == path.size() || key[path.size()] == '/' || path.ends_with('/');
}

bool IdleFiles::Holds(const std::string& key) const {
  return std::any_of(kept_.begin(), kept_.end(), [&](const Kept& kept) { return kept.key == key; });
}

Status IdleFiles::MakeWholeUnder(const std::string& path) {
  Status first = Status::Ok();
  for (Kept& kept : kept_) {
    if (!IsAtOrUnder(kept.key, path)) continue;
    Status whole = kept.file->MakeWhole();
    if (!whole.ok() && first.ok()) first = whole;
  }
  return first;
}

std::vector<std::unique_ptr<ObjectFile>> IdleFiles::TakeUnder(const std::string& path) {
  std::vector<std::unique_ptr<ObjectFile>> taken;
  for (auto it = kept_.begin(); it != kept_.end();) {
    if (IsAtOrUnder(it->key, path)) {
      taken.push_back(std::move(it->file));
      it = kept_.erase(it);
    } else {
      ++it;
    }
  }
  return taken;
}

Status IdleFiles::CommitAll() {
  Status first = Status::Ok();
  for (auto it = kept_.begin(); it != kept_.end();) {
    Status committed = it->file->Commit();
    if (committed.ok()) {
      ++it;
      continue;
    }
    // What cannot be committed now never will be (the file is gone or
    // unwritable): it is dropped once, rather than failing every commit point.
    if (first.ok()) first = committed;
    Release(std::move(it->file));
    it = kept_.erase(it);
  }
  return first;
}

Status IdleFiles::CloseAll() {
  Status first = Status::Ok();
  for (Kept& kept : kept_) {
    Status closed = kept.file->Close();
    if (!closed.ok() && first.ok()) first = closed;
  }
  // Files whose close failed go too, so a second call, as from the destructor, finds nothing to
  // do.
  kept_.clear();
  return first;
}

}  // namespace pl::objstore
