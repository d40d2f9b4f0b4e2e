/*
 * Turns the names callers use into object files on disk and keeps the table of those this process
 * has connected. A name is tried against by_name_, which leads to an open file, then against
 * keys_by_name_, which remembers the canonical path it led to, and only then resolved on disk.
 * files_ owns the open files by canonical path; Close normally moves a file from there to the idle
 * pool, and Open looks in that pool before opening anew. by_name_ holds plain pointers into
 * files_, so code that takes a file out of files_ must drop its names too.
 */
#include "platform/objstore/open_files.h"

#include <algorithm>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/fs/file_stamp.h"
#include "platform/fs/files.h"
#include "platform/fs/held_files.h"
#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"
#include "platform/objstore/object_file_entry.h"
#include "platform/objstore/quoted_name.h"
#include "platform/objstore/repair.h"
#include "platform/objstore/storage_failures.h"

namespace pl::objstore {

namespace stdfs = std::filesystem;

namespace {

// The extension is added whatever the name holds: "a" gives "a.aee", and "a.aee" gives
// "a.aee.aee".
std::string DiskName(std::string_view name) { return std::string(name) + std::string(kObjectFileExtension); }

// The absolute text of a name as given (not resolved): the key of the
// look-up cache. Empty when the current directory cannot be read.
std::string AbsoluteText(std::string_view name) {
  std::string normal = fs::NormalizeSeparators(name);
  if (!normal.empty() && normal.front() == '/') return normal;
  auto cwd = fs::CurrentDirectory();
  if (!cwd.ok()) return {};
  // With the current directory /work, "sub/a" becomes "/work/sub/a". Links are not followed, so
  // several texts can lead to one canonical key.
  return fs::Join(cwd->string(), normal);
}

// The key of an existing file: its canonical path.
Result<std::string> CanonicalKey(const stdfs::path& path) {
  std::error_code error;
  // canonical fails for a path that does not exist, so a key can only be had while the file is on
  // disk.
  stdfs::path canonical = stdfs::canonical(path, error);
  if (error) return Failure(LoadError::kNoFile, "cannot find " + QuotedName(path.string()) + ": " + error.message());
  return canonical.string();
}

constexpr std::string_view kLogSuffix = "-wal";

bool IsLogOfObjectFile(const std::string& name) {
  // "a.aee-wal" passes and "a.db-wal" does not. The first test must come first: it keeps the
  // subtraction from wrapping round for names shorter than the suffix.
  return name.ends_with(kLogSuffix) &&
         std::string_view(name).substr(0, name.size() - kLogSuffix.size()).ends_with(kObjectFileExtension);
}

// The object files at `path`, or under it for a directory, that have a log
// beside them.
std::vector<stdfs::path> LoggedFilesAt(const stdfs::path& path) {
  std::vector<stdfs::path> logged;
  std::error_code error;
  // A path that is missing or cannot be examined also takes this branch, and gives an empty list
  // unless a log lies beside it.
  if (!stdfs::is_directory(path, error)) {
    const std::string log = path.string() + std::string(kLogSuffix);
    if (IsLogOfObjectFile(log) && stdfs::exists(log, error)) logged.push_back(path);
    return logged;
  }
  // The error code replaces exceptions: a directory that cannot be read ends the walk, and the
  // files found so far are returned.
  for (stdfs::recursive_directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().string();
    if (IsLogOfObjectFile(name) && it->is_regular_file(error)) {
      // Cutting the suffix off the log gives its object file: "/d/a.aee-wal" yields "/d/a.aee".
      logged.emplace_back(name.substr(0, name.size() - kLogSuffix.size()));
    }
  }
  return logged;
}

// Called by platform/fs before it copies, moves or removes `path`.
void MakeObjectFilesWhole(const stdfs::path& path) {
  IgnoreFailure(OpenFiles::Instance().MakeWholeUnder(path), "the copy holds the files as last made whole");
}

}  // namespace

Status CheckObjectFileName(std::string_view name) {
  // The empty name must be refused first, since name.back() below needs at least one character.
  if (name.empty()) return Failure(LoadError::kBadName, "empty object file name");
  const std::string last = fs::FileName(name);
  Status checked = fs::IsSeparator(name.back()) ? Status::InvalidArgument("it ends with a separator")
                                                 : fs::CheckName(last);
  // Both forms are checked because each can fail alone: ".." would pass unnoticed as "...aee", and
  // a component that just fits can be too long once the extension is added.
  if (checked.ok()) checked = fs::CheckName(DiskName(last));
  if (!checked.ok()) {
    return Failure(LoadError::kBadName, "refused object file name " + QuotedName(name) + ": " + checked.message());
  }
  return Status::Ok();
}

OpenFiles& OpenFiles::Instance() {
  static OpenFiles table;
  return table;
}

// The function is registered when the table is first asked for, since Instance builds it on its
// first call.
OpenFiles::OpenFiles() { fs::SetMakeWholeFunction(&MakeObjectFilesWhole); }

OpenFiles::~OpenFiles() {
  // Unregistered before the files are closed, so that platform/fs cannot call back into a table
  // that is being destroyed.
  fs::SetMakeWholeFunction(nullptr);
  IgnoreFailure(CloseAll(), "the process is ending; no one is left to report to");
}

Result<stdfs::path> OpenFiles::LocateExisting(std::string_view name) {
  if (auto checked = CheckObjectFileName(name); !checked.ok()) return checked;
  auto resolved = fs::ResolveExisting(DiskName(name));
  if (!resolved.ok()) {
    // A link whose target is gone is no missing file, to be read as empty:
    // it is refused as any link is.
    const Status missing = Failure(LoadError::kNoFile, "no object file " + QuotedName(name));
    // Resolving as for a write gives the place where the entry would be, so that the entry itself
    // can be examined even though the name leads to no file.
    auto at = fs::ResolveForWrite(DiskName(name));
    if (!at.ok()) return missing;
    struct stat entry_info {};
    Status entry = CheckObjectFileEntry(*at, entry_info);
    if (entry.ok() || ErrorOf(entry) == LoadError::kNoFile) return missing;
    return NoteStorageFailure(std::move(entry));
  }
  // Keys and SQLite follow links: an entry that is not the file itself is
  // refused before either sees it.
  struct stat entry_info {};
  if (Status entry = CheckObjectFileEntry(*resolved, entry_info); !entry.ok()) {
    // A file that vanished between the resolving and this look is plain kNoFile; only other
    // refusals are noted as storage failures.
    return ErrorOf(entry) == LoadError::kNoFile ? entry : NoteStorageFailure(std::move(entry));
  }
  return std::move(*resolved);
}

Result<stdfs::path> OpenFiles::LocateForCreate(std::string_view name) {
  if (auto checked = CheckObjectFileName(name); !checked.ok()) return checked;
  auto resolved = fs::ResolveForWrite(DiskName(name));
  if (!resolved.ok()) return Failure(LoadError::kBadName, resolved.status().message());
  return std::move(*resolved);
}

Result<ObjectFile*> OpenFiles::Find(std::string_view name) { return Find(name, nullptr); }

// Goes from the cheapest look-up to the dearest: the name as given, its absolute text, the
// remembered key with one look on disk, then full resolution. `no_file` is set only in that last
// step, which tells Open whether the disk was really searched.
Result<ObjectFile*> OpenFiles::Find(std::string_view name, Status* no_file) {
  // Every name of the table is absolute and normalised already: a name given
  // as one of them stands for itself, and is found without normalising it
  // again (the path an open file's users pass for every slot they touch).
  if (auto hit = by_name_.find(name); hit != by_name_.end()) return hit->second;
  const std::string text = AbsoluteText(name);
  if (auto hit = by_name_.find(text); hit != by_name_.end()) return hit->second;
  const Status not_open = Failure(LoadError::kFileNotOpen, "object file " + QuotedName(name) + " is not open");
  if (files_.empty()) return not_open;
  // A name resolved before leads to its file, confirmed with one look on
  // disk, or to none open.
  if (auto known = keys_by_name_.find(text); known != keys_by_name_.end()) {
    auto found = files_.find(known->second);
    // The answer needs no disk, and `no_file` stays untouched, so Open goes on to look among the
    // idle files.
    if (found == files_.end()) return not_open;
    // When the remembered path no longer names a file, the name may lead elsewhere by now, so it
    // falls through to be resolved again.
    if (fs::StampOf(known->second)) {
      by_name_.emplace(text, found->second.get());
      return found->second.get();
    }
  }
  auto path = LocateExisting(name);
  if (!path.ok()) {
    if (ErrorOf(path.status()) == LoadError::kBadName) return path.status();
    if (no_file != nullptr) *no_file = path.status();
    return not_open;
  }
  auto key = CanonicalKey(*path);
  if (!key.ok()) return not_open;
  // Remembered even when the file turns out not to be open, so the next question about this name
  // skips the resolution. An empty text is not stored, as unrelated names would share it.
  if (!text.empty()) keys_by_name_[text] = *key;
  auto found = files_.find(*key);
  if (found == files_.end()) return not_open;
  if (!text.empty()) by_name_.emplace(text, found->second.get());
  return found->second.get();
}

bool OpenFiles::IsConnected(const stdfs::path& path) {
  const auto key = CanonicalKey(path);
  return key.ok() && (files_.contains(*key) || idle_.Holds(*key));
}

Result<ObjectFile*> OpenFiles::Open(std::string_view name, bool for_write) {
  ObjectFile* file = nullptr;
  Status no_file = Status::Ok();
  if (auto open = Find(name, &no_file); open.ok()) {
    file = *open;
  } else if (!no_file.ok()) {
    return no_file;  // looked for on disk just now
  } else if (auto kept = TakeIdle(name)) {
    file = kept;
  } else {
    auto key = KeyOf(name);
    if (!key.ok()) return key.status();
    // Looked up again because Find may have answered from a remembered key that has since gone
    // stale: KeyOf then resolves the name afresh, perhaps to a file already open under another
    // name.
    if (auto found = files_.find(*key); found != files_.end()) {
      file = found->second.get();
    } else if (std::unique_ptr<ObjectFile> kept = idle_.Take(*key)) {
      // The pointer is read before ownership moves into files_, which leaves `kept` null.
      file = kept.get();
      files_.emplace(*key, std::move(kept));
    } else {
      // Opened by its canonical key, not by the caller's name, because Held compares the file's
      // own path with canonical directories.
      auto opened = ObjectFile::Open(*key);
      if (!opened.ok()) return opened.status();
      file = opened->get();
      files_.emplace(*key, std::move(*opened));
    }
    if (std::string text = AbsoluteText(name); !text.empty()) by_name_[text] = file;
    // From open to close the file's reads share one lock.
    IgnoreFailure(file->BeginRead(), "each read then takes the lock by itself");
  }
  // Applies to a file that was open already as well; a refusal leaves the file in the table.
  if (for_write && file->read_only()) {
    return Failure(LoadError::kStorage, "object file " + QuotedName(name) + " cannot be written");
  }
  return file;
}

ObjectFile* OpenFiles::TakeIdle(std::string_view name) {
  const std::string text = AbsoluteText(name);
  auto known = keys_by_name_.find(text);
  // Only names with a remembered key can be found here; Close records one for each name of the
  // file it sends to the pool.
  if (known == keys_by_name_.end()) return nullptr;
  std::unique_ptr<ObjectFile> kept = idle_.Take(known->second);
  if (!kept) return nullptr;
  ObjectFile* file = kept.get();
  files_.emplace(known->second, std::move(kept));
  by_name_[text] = file;
  IgnoreFailure(file->BeginRead(), "each read then takes the lock by itself");
  return file;
}

Result<std::string> OpenFiles::KeyOf(std::string_view name) {
  const std::string text = AbsoluteText(name);
  if (auto known = keys_by_name_.find(text); known != keys_by_name_.end() && fs::StampOf(known->second)) {
    return known->second;
  }
  auto path = LocateExisting(name);
  if (!path.ok()) return path.status();
  auto key = CanonicalKey(*path);
  if (!key.ok()) return key.status();
  if (!text.empty()) keys_by_name_[text] = *key;
  return key;
}

Status OpenFiles::Close(std::string_view name) {
  auto open = Find(name);
  if (!open.ok()) return open.status();
  if (Held(*open)) {
    // Only the name is noted; the destructor of the last CloseHold does the closing, and this
    // caller has its Ok already.
    held_closes_.emplace(name);
    return Status::Ok();
  }
  // Collected before Release, which erases these names. They are then stored with the file's key,
  // so that TakeIdle finds it again under each name it was used by.
  std::vector<std::string> names;
  for (const auto& [text, named] : by_name_) {
    if (named == *open) names.push_back(text);
  }
  const Status read_ended = (*open)->EndRead();
  auto [key, owned] = Release(*open);
  for (std::string& text : names) keys_by_name_[std::move(text)] = key;
  if (!read_ended.ok()) {
    // A file whose shared read could not be ended is not pooled: its uncommitted writes are
    // dropped and it is destroyed on return.
    owned->Discard();
    return read_ended;
  }
  std::unique_ptr<ObjectFile> pushed_out = idle_.Keep(key, std::move(owned));
  if (pushed_out) return pushed_out->Close();
  return Status::Ok();
}

bool OpenFiles::Held(const ObjectFile* file) const {
  if (close_holds_ == 0) return false;
  // Each directory hold adds one entry to the multiset, while close_holds_ counts both kinds.
  // Three holds with two directories therefore mean that one hold covers every file.
  if (held_directories_.size() < static_cast<std::size_t>(close_holds_)) return true;  // a hold of every file
  const std::string path = file->path().string();  // its canonical key
  return std::any_of(held_directories_.begin(), held_directories_.end(),
                     [&](const std::string& directory) { return IsAtOrUnder(path, directory); });
}

OpenFiles::CloseHold::CloseHold() { ++Instance().close_holds_; }

OpenFiles::CloseHold::CloseHold(const std::filesystem::path& directory) {
  const stdfs::path given = fs::NormalizeSeparators(directory.string());
  std::error_code error;
  const stdfs::path canonical = stdfs::weakly_canonical(given, error);
  // Made canonical so that it compares with the keys of open files; weakly_canonical also accepts
  // a path whose last parts do not exist yet.
  under_ = (error ? given : canonical).string();
  OpenFiles& table = Instance();
  table.held_directories_.insert(*under_);
  ++table.close_holds_;
}

OpenFiles::CloseHold::~CloseHold() {
  OpenFiles& table = Instance();
  // Erasing through an iterator removes a single entry; erasing by value would also end nested
  // holds on the same directory.
  if (under_) table.held_directories_.erase(table.held_directories_.find(*under_));
  if (--table.close_holds_ > 0) return;
  for (const std::string& name : std::exchange(table.held_closes_, {})) {
    // Two noted names may stand for one file; the second then finds it closed and is skipped.
    if (table.IsOpen(name)) IgnoreFailure(table.Close(name), "the closes held were answered already");
  }
}

Result<ObjectFile*> OpenFiles::Create(std::string_view name) {
  auto path = LocateForCreate(name);
  if (!path.ok()) return path.status();
  if (auto created = ObjectFile::CreateEmpty(*path); !created.ok()) return created;
  return Open(name, /*for_write=*/true);
}

Status OpenFiles::Remove(std::string_view name) {
  auto path = LocateExisting(name);
  if (!path.ok()) return path.status();
  if (auto open = Find(name); open.ok()) {
    (*open)->Discard();
    Forget(*open);
  }
  // The key must be taken while the file still exists, so this comes before the removal.
  if (auto key = CanonicalKey(*path); key.ok()) idle_.Drop(*key);
  if (Status removed = fs::RemoveFile(path->string()); !removed.ok()) {
    return Failure(LoadError::kStorage, removed.message());
  }
  // Done last, so a failed removal leaves the files beside it in place.
  RemoveFilesBeside(*path);
  return Status::Ok();
}

Status OpenFiles::Copy(std::string_view source, std::string_view target) {
  auto from = LocateExisting(source);
  if (!from.ok()) return from.status();
  if (auto open = Find(source); open.ok()) {
    // The copy below reads the file on disk, so what was written to the source must be committed
    // first, whether it is open or idle.
    if (auto committed = (*open)->Commit(); !committed.ok()) return committed;
  } else if (auto key = CanonicalKey(*from); key.ok()) {
    if (auto committed = idle_.Commit(*key); !committed.ok()) return committed;
  }
  if (auto checked = CheckObjectFileName(target); !checked.ok()) return checked;
  if (auto open = Find(target); open.ok()) {
    if (auto closed = Close(target); !closed.ok()) return closed;
  }
  auto to = LocateForCreate(target);
  if (!to.ok()) return to.status();
  // What the target held uncommitted is replaced with the rest of it.
  if (auto key = CanonicalKey(*to); key.ok()) idle_.Drop(*key);
  // Cleared before the new content arrives, so that a log of the old target is not read as
  // belonging to it.
  RemoveFilesBeside(*to);
  if (Status copied = fs::CopyFile(from->string(), to->string()); !copied.ok()) {
    return Failure(LoadError::kStorage, copied.message());
  }
  return Status::Ok();
}

Status OpenFiles::Repair(std::string_view name) {
  auto path = LocateExisting(name);
  if (!path.ok()) return path.status();
  if (IsOpen(name)) {
    return Failure(LoadError::kStorage, "object file " + QuotedName(name) + " is in use and cannot be repaired");
  }
  auto key = CanonicalKey(*path);
  if (!key.ok()) return key.status();
  // Taken out of the pool and closed so that no connection of this process remains during the
  // repair; if the close fails, the repair does not start.
  if (std::unique_ptr<ObjectFile> kept = idle_.Take(*key)) {
    if (Status closed = kept->Close(); !closed.ok()) return closed;
  }
  return RepairObjectFile(*key);
}

Status OpenFiles::MakeWholeUnder(const stdfs::path& path) {
  std::error_code error;
  const stdfs::path canonical = stdfs::weakly_canonical(path, error);
  if (error) return Status::Ok();  // nothing there to make whole
  const std::string under = canonical.string();
  Status first = Status::Ok();
  for (auto& [key, file] : files_) {
    if (!IsAtOrUnder(key, under)) continue;
    Status whole = file->MakeWhole();
    if (!whole.ok() && first.ok()) first = whole;
  }
  if (Status whole = idle_.MakeWholeUnder(under); !whole.ok() && first.ok()) first = whole;
  // A log left by a process that ended without closing its file: folded in
  // by opening and closing the file.
  for (const stdfs::path& logged : LoggedFilesAt(canonical)) {
    const std::string key = logged.string();
    // Files connected here were handled above and must not be opened a second time.
    if (files_.contains(key) || idle_.Holds(key)) continue;
    auto opened = ObjectFile::Open(logged);
    Status whole = opened.ok() ? (*opened)->Close() : opened.status();
    if (!whole.ok() && first.ok()) first = whole;
  }
  return first;
}

Status OpenFiles::CloseUnder(const stdfs::path& path, Ending ending) {
  std::error_code error;
  const stdfs::path canonical = stdfs::weakly_canonical(path, error);
  if (error) return Status::Ok();  // nothing there to close
  const std::string under = canonical.string();
  std::vector<std::unique_ptr<ObjectFile>> closing = idle_.TakeUnder(under);
  for (auto it = files_.begin(); it != files_.end();) {
    if (!IsAtOrUnder(it->first, under)) {
      ++it;
      continue;
    }
    // Must precede the move below: afterwards it->second is null and would match none of the
    // names.
    std::erase_if(by_name_, [&](const auto& named) { return named.second == it->second.get(); });
    closing.push_back(std::move(it->second));
    it = files_.erase(it);
  }
  // The paths are about to lead elsewhere or nowhere, so the remembered keys under them go too.
  std::erase_if(keys_by_name_, [&](const auto& named) { return IsAtOrUnder(named.second, under); });
  Status first = Status::Ok();
  for (std::unique_ptr<ObjectFile>& file : closing) {
    if (ending == Ending::kDiscard) {
      file->Discard();
      continue;
    }
    Status closed = file->Close();
    if (!closed.ok() && first.ok()) first = closed;
  }
  return first;
}

Status OpenFiles::CommitAll() {
  Status first = Status::Ok();
  for (auto& [key, file] : files_) {
    Status committed = file->Commit();
    if (!committed.ok() && first.ok()) first = committed;
  }
  Status kept = idle_.CommitAll();
  // The idle files are tried even after a failure above, but a failure of an open file is the one
  // reported.
  return first.ok() ? kept : first;
}

Status OpenFiles::CloseAll() {
  Status first = Status::Ok();
  for (auto& [key, file] : files_) {
    Status closed = file->Close();
    if (!closed.ok() && first.ok()) first = closed;
  }
  // Destroys the files, also those whose close failed; the pointers in by_name_ dangle until the
  // next line clears them.
  files_.clear();
  by_name_.clear();
  keys_by_name_.clear();
  Status kept = idle_.CloseAll();
  return first.ok() ? kept : first;
}

// The pair handed back is dropped at once, which destroys the file: the caller's pointer is dead
// afterwards.
void OpenFiles::Forget(const ObjectFile* file) { Release(file); }

std::pair<std::string, std::unique_ptr<ObjectFile>> OpenFiles::Release(const ObjectFile* file) {
  for (auto it = by_name_.begin(); it != by_name_.end();) {
    it = it->second == file ? by_name_.erase(it) : std::next(it);
  }
  for (auto it = files_.begin(); it != files_.end(); ++it) {
    if (it->second.get() == file) {
      // The key is copied and the file moved out before the erase destroys the map entry holding
      // them.
      std::pair<std::string, std::unique_ptr<ObjectFile>> released{it->first, std::move(it->second)};
      files_.erase(it);
      return released;
    }
  }
  // A file not in the table gives an empty key and a null pointer.
  return {};
}

}  // namespace pl::objstore
