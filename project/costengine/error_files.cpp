// The error-count file and the message report of a run.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/fs/path_text.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/error_files.h"
#include "project/costengine/message_report.h"
#include "project/costengine/number_text.h"
#include "project/costengine/work_files.h"

namespace {

constexpr const char* kEcho = "INPUTF.U000";
constexpr int kOpenAttempts = 2;

// One line's count: a decimal integer after blanks, with an optional sign,
// reading stopping at the first other character; 0 for a line without
// digits. A count below 0 or beyond an int is no count an engine writes, so
// the file is damaged: none.
std::optional<int> ErrorCount(std::string_view line) {
  const auto first = line.find_first_not_of(" \t");
  line = first == std::string_view::npos ? std::string_view() : line.substr(first);
  const bool negative = !line.empty() && line.front() == '-';
  if (!line.empty() && (line.front() == '+' || negative)) line.remove_prefix(1);
  int count = 0;
  const auto read = std::from_chars(line.data(), line.data() + line.size(), count);
  if (read.ptr == line.data()) return 0;
  if (read.ec != std::errc() || (negative && count != 0)) return std::nullopt;
  return count;
}

}  // namespace

int CplAppTasks::GenerateErrorNumbers(const char* path, int* first, int* second, int* third) {
  if (path == nullptr || *path == '\0') return 0;
  auto lines = pl::costengine::ReadLines(path);
  for (int attempt = 1; attempt < kOpenAttempts && !lines.ok(); ++attempt) lines = pl::costengine::ReadLines(path);
  if (!lines.ok()) return 0;
  // A file of fewer than three lines was cut short (a killed engine leaves
  // an empty one), and one with a count out of range is damaged: neither is
  // a success, and their counts are none.
  int read[3] = {0, 0, 0};
  bool whole = lines->size() >= 3;
  for (int i = 0; whole && i < 3; ++i) {
    const std::optional<int> count = ErrorCount((*lines)[i]);
    whole = count.has_value();
    read[i] = count.value_or(0);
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
