// The archive engine's open dialog, in which the user picks one of the
// files of a directory, without a window: every request is turned into a
// FileChoiceRecord, answered by the policy the host sets and handed, with
// its answer, to the sink the host sets (by default printed to standard
// error). Without a policy, when the policy gives nothing, or a name that
// is not one of the files offered, the dialog is cancelled: an answer never
// names a file outside the directory.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/export.h"

namespace pl::ui {

struct FileChoiceRecord {
  std::string directory;
  std::string extension;
  std::vector<std::string> offered;  // the names of the files to choose from
  std::string chosen;                // one of them; empty when cancelled
};

using FileChoicePolicy = std::function<std::optional<std::string>(const FileChoiceRecord&)>;
using FileChoiceSink = std::function<void(const FileChoiceRecord&)>;

// Each returns the one it replaces; a null sink restores the default.
PL_EXPORT FileChoicePolicy SetFileChoicePolicy(FileChoicePolicy policy);
PL_EXPORT FileChoiceSink SetFileChoiceSink(FileChoiceSink sink);

// Asks for one of `offered` (names of files in `directory` with the
// extension); the name chosen, or empty when the dialog was cancelled.
PL_EXPORT std::string ChooseFile(const std::string& directory, const std::string& extension,
                                 const std::vector<std::string>& offered);

// For tests of any layer: records every request while it lives and answers
// each with `answer` (nullopt cancels). Puts the previous sink and policy
// back.
class ScopedFileChoiceRecorder {
 public:
  explicit ScopedFileChoiceRecorder(std::optional<std::string> answer)
      : previous_sink_(SetFileChoiceSink([this](const FileChoiceRecord& record) { records_.push_back(record); })),
        previous_policy_(
            SetFileChoicePolicy([answer = std::move(answer)](const FileChoiceRecord&) { return answer; })) {}
  ~ScopedFileChoiceRecorder() {
    SetFileChoiceSink(previous_sink_);
    SetFileChoicePolicy(previous_policy_);
  }
  ScopedFileChoiceRecorder(const ScopedFileChoiceRecorder&) = delete;
  ScopedFileChoiceRecorder& operator=(const ScopedFileChoiceRecorder&) = delete;

  const std::vector<FileChoiceRecord>& records() const { return records_; }

 private:
  std::vector<FileChoiceRecord> records_;
  FileChoiceSink previous_sink_;
  FileChoicePolicy previous_policy_;
};

}  // namespace pl::ui
