// Test helpers of platform/fs: a fresh temporary directory per test and a
// one-line way to lay files into it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fs/files.h"
#include "platform/fs/temp.h"

namespace pl::fs::testing {

// Writes `content` to `path`, creating the directories above it.
inline void PutFile(const std::filesystem::path& path, std::string_view content = "x") {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

inline std::string GetFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh temporary directory per test, removed afterwards. The working
// directory found on construction is restored before the directory is
// removed, so a test may change into it (or below it) freely.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto made = TempDirectory::Create("pl_fs_test");
    ASSERT_TRUE(made.ok()) << made.status().message();
    temp_ = std::move(*made);
    dir_ = temp_->path();
  }

  // `relative` under the test's directory, as text.
  std::string At(std::string_view relative) const { return (dir_ / relative).string(); }

  std::optional<TempDirectory> temp_;
  std::filesystem::path dir_;

 private:
  // Declared after temp_, so destroyed (and the directory restored) first.
  CurrentDirectoryGuard cwd_guard_;
};

}  // namespace pl::fs::testing
