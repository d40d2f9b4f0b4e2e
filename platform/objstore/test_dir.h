// Test helper of the object-file store: a fresh temporary directory made the
// current directory for the test, and every object file closed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/fs/files.h"
#include "platform/fs/temp.h"
#include "platform/objstore/open_files.h"

namespace pl::objstore::testing {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto made = fs::TempDirectory::Create("pl_objstore_test");
    ASSERT_TRUE(made.ok()) << made.status().message();
    temp_.emplace(std::move(*made));
    dir_ = temp_->path();
    cwd_.emplace();
    ASSERT_TRUE(fs::SetCurrentDirectory(dir_.string()).ok());
  }
  void TearDown() override {
    IgnoreFailure(OpenFiles::Instance().CloseAll(), "only clears the table for the next test");
    cwd_.reset();
  }

  std::optional<fs::TempDirectory> temp_;
  std::optional<fs::CurrentDirectoryGuard> cwd_;
  std::filesystem::path dir_;
};

}  // namespace pl::objstore::testing
