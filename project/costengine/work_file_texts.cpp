#include "project/costengine/work_file_texts.h"

#include <cstdlib>

#include "platform/fs/path_text.h"
#include "project/session/lock_files.h"

namespace pl::costengine {
namespace {

constexpr std::string_view kTotalMark = "Project Total:";
constexpr std::string_view kLockFileName = "PROJECT.LCK";
// Lines and fields are taken up to this many characters.
constexpr std::size_t kLineSize = 511;

}  // namespace

double ElectricityTotal(std::string_view summary) {
  while (!summary.empty()) {
    const auto end = summary.find('\n');
    const std::string_view line = summary.substr(0, end);
    if (line.find(kTotalMark) != std::string_view::npos) {
      std::string_view field = line.substr(line.find(':') + 1);
      field = field.substr(0, field.find(':')).substr(0, kLineSize);
      return std::strtod(std::string(field).c_str(), nullptr);
    }
    if (end == std::string_view::npos) break;
    summary.remove_prefix(end + 1);
  }
  return 0;
}

std::optional<std::string> RecordedLockPath(std::string_view session_text) {
  const std::string_view record = session_text.substr(0, session_text.find_first_of("\r\n"));
  const std::string_view path = pl::session::LockRecordPath(record);
  if (path.empty()) return std::nullopt;
  const std::string directory = fs::ParentPath(fs::NormalizeSeparators(path));
  if (directory.empty()) return std::nullopt;
  return fs::Join(directory, kLockFileName);
}

}  // namespace pl::costengine
