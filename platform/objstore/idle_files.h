// Object files closed by name but kept connected, so that the next open of
// the same file skips opening the database, checking its header and
// preparing statements again: callers open and close a file around every
// small operation. A file is kept only once committed, so keeping it changes
// nothing on disk; it holds no lock, and other processes see and change the
// file as if it were closed (SQLite notices their commits by itself).
//
// A kept file is handed back only while the path still names the same file
// (device and inode): one replaced under the name, by a copy or an unpacked
// archive, is dropped and opened afresh. At most kLimit files are kept; the
// one kept longest goes first.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "platform/objstore/object_file.h"

namespace pl::objstore {

class IdleFiles {
 public:
  static constexpr std::size_t kLimit = 32;

  IdleFiles() = default;
  IdleFiles(const IdleFiles&) = delete;
  IdleFiles& operator=(const IdleFiles&) = delete;

  // Keeps a committed file under its key (its canonical path).
  // REQUIRES: !file->has_uncommitted_writes().
  void Keep(const std::string& key, std::unique_ptr<ObjectFile> file);
  // The file kept under `key` when the path still names it, else nullptr
  // (a stale one is released).
  std::unique_ptr<ObjectFile> Take(const std::string& key);
  // Releases the file kept under `key`, if any (before it is removed or
  // replaced).
  void Drop(const std::string& key);
  // Releases every kept file.
  void Clear();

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
