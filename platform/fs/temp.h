// Files and directories of unique, unpredictable names (mkstemp/mkdtemp),
// created in a given directory or, when none is given, in the system's
// temporary directory ($TMPDIR, else /tmp); never a guessable name in the
// current directory. `prefix` starts the name and must be a valid name
// (see name_check.h); six random characters follow it.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/status.h"

namespace pl::fs {

// Creates an empty file (mode 0600) and returns its path; the caller removes it.
Result<std::filesystem::path> MakeTempFile(std::string_view prefix, std::string_view dir = {});

// Creates an empty directory (mode 0700) and returns its path; the caller
// removes it.
Result<std::filesystem::path> MakeTempDirectory(std::string_view prefix, std::string_view dir = {});

// A temporary directory that is removed, with everything in it, when the
// object is destroyed. Symbolic links inside are removed, not followed.
//   auto home = pl::fs::TempDirectory::Create("home");
//   ASSERT_TRUE(home.ok()) << home.status().message();
//   ... home->path() ...
class TempDirectory {
 public:
  static Result<TempDirectory> Create(std::string_view prefix = "pl", std::string_view dir = {});

  TempDirectory(TempDirectory&& other) noexcept;
  TempDirectory& operator=(TempDirectory&& other) noexcept;
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;
  ~TempDirectory();

  const std::filesystem::path& path() const { return path_; }

 private:
  explicit TempDirectory(std::filesystem::path path) : path_(std::move(path)) {}
  void Remove();

  std::filesystem::path path_;  // empty once moved from
};

}  // namespace pl::fs
