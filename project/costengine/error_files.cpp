// The error-count file and the message report of a run.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/fs/path_text.h"
#include "platform/ui/message_box.h"
#include "platform/util/number_field.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/error_files.h"
#include "project/costengine/message_report.h"
#include "project/costengine/work_files.h"

namespace {

constexpr const char* kEcho = "INPUTF.U000";
constexpr int kOpenAttempts = 2;

// A line's count is a decimal integer alone on its line, blanks around it
// aside. Anything else (text, a fraction, a negative count, one beyond an
// int) is no count an engine writes: the file is damaged.
constexpr std::int64_t kHighestCount = std::numeric_limits<int>::max();

void ShowUnreadableCounts(const char* path, const std::string& reason) {
  const std::string text = std::string("The error counts of the run cannot be read: ") + path + ", " + reason;
  MessageBoxA(nullptr, text.c_str(), "ERROR", MB_OK);
}

}  // namespace

int CplAppTasks::GenerateErrorNumbers(const char* path, int* first, int* second, int* third) {
  if (path == nullptr || *path == '\0') return 0;
  auto lines = pl::costengine::ReadLines(path);
  for (int attempt = 1; attempt < kOpenAttempts && !lines.ok(); ++attempt) lines = pl::costengine::ReadLines(path);
  if (!lines.ok()) return 0;
  // A file of fewer than three lines was cut short (a killed engine leaves
  // an empty one), and one with a line that holds no count is damaged:
  // neither is a success, and their counts are none.
  int read[3] = {0, 0, 0};
  bool whole = lines->size() >= 3;
  if (!whole) ShowUnreadableCounts(path, "it holds " + std::to_string(lines->size()) + " of its 3 lines");
  for (int i = 0; whole && i < 3; ++i) {
    const pl::Result<std::int64_t> count = pl::util::ReadWholeNumberField((*lines)[i], 0, kHighestCount);
    whole = count.ok();
    if (!whole) ShowUnreadableCounts(path, "line " + std::to_string(i + 1) + ": " + count.status().message());
    read[i] = count.ok() ? static_cast<int>(*count) : 0;
  }
  int* const counts[] = {first, second, third};
  for (int i = 0; i < 3; ++i) {
    if (counts[i] != nullptr) *counts[i] = whole ? read[i] : 0;
  }
  return whole ? 1 : 0;
}

int CplAppTasks::GenerateErrorMessageFile(const char* work_name) {
  return pl::costengine::GenerateErrorMessageFileIn({}, work_name);
}

int pl::costengine::GenerateErrorMessageFileIn(const std::string& directory, const char* work_name) {
  if (work_name == nullptr || *work_name == '\0') return 0;
  const std::string base = pl::fs::Join(directory, BaseNameOf(work_name));
  const std::string report = base + ".MG1";
  const std::string messages = base + ".MSG";
  const std::string fatal = base + ".FATAL";
  const std::string echo = pl::fs::Join(directory, kEcho);
  const int built = write_error_message_report(report.c_str(), echo.c_str(), messages.c_str(), fatal.c_str());
  if (built <= 0) return 0;
  // Only a regular file goes: a link or a directory at the caller's path is
  // never followed or removed.
  if (built == 1) RemoveRegularFile(InDirectory(directory, work_name));
  return 1;
}
