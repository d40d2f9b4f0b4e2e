// Object files closed by name but kept connected, so that the next open of
// the same file skips opening the database, checking its header and
// preparing statements again: callers open and close a file around every
// small operation. A kept file keeps its open transaction: what was written
// since the last commit point stays in it, and the next open goes on in the
// same transaction, so a session writes each file in one transaction between
// two commit points (CommitAll, CloseAll) rather than one per close. Until
// then other processes see the file as last committed, and a killed process
// leaves it so.
//
// A kept file is handed back only while the path still names the file it
// was opened on (device and inode): one replaced under the name, by a copy
// or an unpacked archive, is dropped with what it held uncommitted and
// opened afresh. At most kLimit files are kept; the one kept longest goes
// first, handed back to the caller to commit.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/objstore/object_file.h"

namespace pl::objstore {

// Whether the path `key` is `path` or lies under it (both canonical).
bool IsAtOrUnder(const std::string& key, const std::string& path);

class IdleFiles {
 public:
  static constexpr std::size_t kLimit = 32;

  IdleFiles() = default;
  IdleFiles(const IdleFiles&) = delete;
  IdleFiles& operator=(const IdleFiles&) = delete;
  // Commits what the kept files hold (best effort) and releases them.
  ~IdleFiles();

  // Keeps a file under its key (its canonical path), uncommitted writes and
  // all, without looking on disk (Take checks the path). Answers the file
  // this pushed out of the pool, if any: the caller commits and closes it.
  [[nodiscard]] std::unique_ptr<ObjectFile> Keep(const std::string& key, std::unique_ptr<ObjectFile> file);
  // The file kept under `key` when the path still names it, else nullptr
  // (a stale one is released without committing).
  std::unique_ptr<ObjectFile> Take(const std::string& key);
  // Releases the file kept under `key`, if any, dropping what it did not
  // commit (before the file is removed or replaced).
  void Drop(const std::string& key);
  // Commits the file kept under `key`, if any (before its bytes are copied).
  Status Commit(const std::string& key);
  // Whether a file is kept under `key`.
  bool Holds(const std::string& key) const;
  // Makes whole (see ObjectFile::MakeWhole) the kept files whose keys are
  // `path` or lie under it; the first failure is reported, all are tried.
  Status MakeWholeUnder(const std::string& path);
  // Hands over every kept file whose key is `path` or lies under it, for the
  // caller to close or discard.
  std::vector<std::unique_ptr<ObjectFile>> TakeUnder(const std::string& path);
  // Commits every kept file; the first failure is reported, all are tried,
  // and a file that fails is dropped with what it held uncommitted.
  Status CommitAll();
  // Commits and releases every kept file; the first failure is reported.
  Status CloseAll();

 private:
  struct Kept {
    std::string key;
    dev_t device;
    ino_t inode;
    std::unique_ptr<ObjectFile> file;
  };
  std::deque<Kept> kept_;  // oldest first
};

}  // namespace pl::objstore
