/*
 * Chooses one of the offered files without a window: a policy answers, the answer is checked
 * against the offer, and a sink is told the outcome. Both handlers are process-wide and guarded by
 * one mutex.
 */
#include "platform/ui/file_choice_dialog.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace pl::ui {
namespace {

std::mutex& FileChoiceHandlerMutex() {
  static std::mutex mutex;
  return mutex;
}

void PrintFileChoiceToStderr(const FileChoiceRecord& record) {
  std::fprintf(stderr, "[choose a .%s file in %s] %zu offered: %s%s\n", record.extension.c_str(),
               record.directory.c_str(), record.offered.size(), record.chosen.empty() ? "cancelled" : "chose ",
               record.chosen.c_str());
}

FileChoiceSink& CurrentFileChoiceSink() {
  static FileChoiceSink sink = PrintFileChoiceToStderr;
  return sink;
}

FileChoicePolicy& CurrentFileChoicePolicy() {
  static FileChoicePolicy policy;
  return policy;
}

}  // namespace

FileChoicePolicy SetFileChoicePolicy(FileChoicePolicy policy) {
  std::lock_guard<std::mutex> guard(FileChoiceHandlerMutex());
  return std::exchange(CurrentFileChoicePolicy(), std::move(policy));
}

// A null sink brings back printing to standard error, whereas a null policy stays null and makes
// each request end as cancelled.
FileChoiceSink SetFileChoiceSink(FileChoiceSink sink) {
  std::lock_guard<std::mutex> guard(FileChoiceHandlerMutex());
  return std::exchange(CurrentFileChoiceSink(), sink ? std::move(sink) : FileChoiceSink(PrintFileChoiceToStderr));
}

std::string ChooseFile(const std::string& directory, const std::string& extension,
                       const std::vector<std::string>& offered) {
  FileChoiceSink sink;
  FileChoicePolicy policy;
  {
    // Only the copying is locked, so a handler may itself replace handlers or choose a file
    // without deadlock.
    std::lock_guard<std::mutex> guard(FileChoiceHandlerMutex());
    sink = CurrentFileChoiceSink();
    policy = CurrentFileChoicePolicy();
  }
  FileChoiceRecord record{directory, extension, offered, {}};
  if (policy) {
    const std::optional<std::string> answer = policy(record);
    // An answer must match an offered entry exactly; anything else counts as cancelled and leaves
    // chosen empty, which is also what the caller gets.
    if (answer && std::find(offered.begin(), offered.end(), *answer) != offered.end()) record.chosen = *answer;
  }
  if (sink) sink(record);
  return record.chosen;
}

}  // namespace pl::ui
