// The object file a writer of old scenario files writes into: opened for
// writing (made when missing) for the writer's life, then closed keeping
// what was written.
#pragma once

#include <string>
#include <utility>

#include "platform/status.h"
#include "project/core/object_file_slots.h"

namespace pl::project::testing::old_scenario {

class WritableFile {
 public:
  explicit WritableFile(std::string file) : file_(std::move(file)) {
    status_ = pl::core::OpenFileForWriting(file_);
    if (!status_.ok()) status_ = pl::core::CreateObjectFile(file_);
  }
  ~WritableFile() {
    if (status_.ok()) pl::IgnoreFailure(pl::core::SaveAndCloseFile(file_), "a fixture's file; a test reads it back");
  }
  WritableFile(const WritableFile&) = delete;
  WritableFile& operator=(const WritableFile&) = delete;
  const Status& status() const { return status_; }
  const std::string& name() const { return file_; }

 private:
  std::string file_;
  Status status_;
};

}  // namespace pl::project::testing::old_scenario
