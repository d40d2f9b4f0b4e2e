// The error-count file and the message report of a run.
#include <string>

#include "project/costengine/app_tasks.h"
#include "project/costengine/message_report.h"
#include "project/costengine/number_text.h"
#include "project/costengine/work_files.h"

namespace {

constexpr const char* kEcho = "INPUTF.U000";
constexpr int kOpenAttempts = 2;

}  // namespace

int CplAppTasks::GenerateErrorNumbers(const char* path, int* first, int* second, int* third) {
  if (path == nullptr || *path == '\0') return 0;
  auto lines = pl::costengine::ReadLines(path);
  for (int attempt = 1; attempt < kOpenAttempts && !lines.ok(); ++attempt) lines = pl::costengine::ReadLines(path);
  if (!lines.ok()) return 0;
  int* const counts[] = {first, second, third};
  // A file of fewer than three lines was cut short (a killed engine leaves
  // an empty one): it is no success, and its counts are none.
  const bool whole = lines->size() >= 3;
  for (int i = 0; i < 3; ++i) {
    if (counts[i] == nullptr) continue;
    const long count = whole ? pl::costengine::LeadingInteger((*lines)[i]) : 0;
    *counts[i] = count > 0x7fffffff || count < -0x7fffffff ? 0 : static_cast<int>(count);
  }
  return whole ? 1 : 0;
}

int CplAppTasks::GenerateErrorMessageFile(const char* work_name) {
  if (work_name == nullptr || *work_name == '\0') return 0;
  const std::string base = pl::costengine::BaseNameOf(work_name);
  const std::string report = base + ".MG1";
  const std::string messages = base + ".MSG";
  const std::string fatal = base + ".FATAL";
  const int built = write_error_message_report(report.c_str(), kEcho, messages.c_str(), fatal.c_str());
  if (built <= 0) return 0;
  // Only a regular file goes: a link or a directory at the caller's path is
  // never followed or removed.
  if (built == 1) pl::costengine::RemoveRegularFile(work_name);
  return 1;
}
