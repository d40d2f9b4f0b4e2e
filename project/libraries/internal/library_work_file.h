// A new library is built beside its file, in a work file of its own, and
// takes the library's name only once it is whole: a run killed on the way
// leaves nothing under that name, only its work file, which the next import
// of the library removes. A work file is named ".~<library>.XXXXXX.aee" and
// its writer holds a lock on it (flock) for as long as it lives, so that
// only the work files of writers that are gone are removed.
#pragma once

#include <filesystem>
#include <string>

#include "platform/fs/unique_fd.h"
#include "platform/status.h"

namespace pl::libraries {

// Removes the work files beside the library file `file` (as a library names
// its file, library_file_name.h) whose writers are gone, with the files the
// store keeps beside them.
Status RemoveLeftWorkFiles(const std::string& file);

class LibraryWorkFile {
 public:
  // Makes a new, empty work file beside the library file `file`, held by
  // this object. The library's own file is not looked at.
  static Result<LibraryWorkFile> Create(const std::string& file);

  LibraryWorkFile(LibraryWorkFile&& other) noexcept;
  LibraryWorkFile& operator=(LibraryWorkFile&&) = delete;
  // Removes the work file unless it was published.
  ~LibraryWorkFile();

  // The name the work file is opened under (the store adds ".aee").
  const std::string& name() const { return name_; }

  // Commits and closes the work file and gives it the library's name, which
  // nothing may have taken meanwhile; the work file's own name goes.
  Status Publish();

 private:
  LibraryWorkFile(std::filesystem::path target, std::filesystem::path path, std::string name, pl::fs::UniqueFd lock)
      : target_(std::move(target)), path_(std::move(path)), name_(std::move(name)), lock_(std::move(lock)) {}

  std::filesystem::path target_;  // the library's file, resolved
  std::filesystem::path path_;    // the work file
  std::string name_;
  pl::fs::UniqueFd lock_;  // closing it ends the hold, after the store let go of the file
  bool done_ = false;
};

}  // namespace pl::libraries
