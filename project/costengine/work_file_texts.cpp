/*
 * Extracts two facts from texts already in memory: the electricity total of a summary and the lock
 * file path that a session text points to. Neither function opens a file itself.
 */
#include "project/costengine/work_file_texts.h"

#include <string>

#include "platform/fs/path_text.h"
#include "platform/util/number_field.h"
#include "platform/util/text_lines.h"
#include "project/session/lock_files.h"

namespace pl::costengine {
namespace {

constexpr std::string_view kTotalMark = "Project Total:";
constexpr std::string_view kLockFileName = "PROJECT.LCK";
// Lines and fields are taken up to this many characters.
constexpr std::size_t kLineSize = 511;

}  // namespace

Result<double> ElectricityTotal(std::string_view summary) {
  std::optional<Result<double>> total;
  std::size_t line_number = 0;
  util::ForEachTextLine(summary, [&](std::string_view line) {
    ++line_number;
    // The first line with the mark decides, even when its number is faulty; later ones are
    // ignored.
    if (total || line.find(kTotalMark) == std::string_view::npos) return;
    std::string_view field = line.substr(line.find(':') + 1);
    // The field ends at the next colon: "Project Total: 12.5 KW: x" leaves " 12.5 KW", of which
    // "12.5" is read.
    field = field.substr(0, field.find(':')).substr(0, kLineSize);
    // The number is the field's first word; a unit may follow it.
    const std::size_t first = field.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
      total = 0.0;
      return;
    }
    field = field.substr(first);
    const Result<double> number = util::ReadNumberField(field.substr(0, field.find_first_of(" \t")));
    total = number.ok() ? number
                        : Result<double>(Status::InvalidArgument("line " + std::to_string(line_number) + ": " +
                                                                 number.status().message()));
  });
  // A summary without a total line gives 0, just like a blank field.
  return total.value_or(0.0);
}

std::optional<std::string> RecordedLockPath(std::string_view session_text) {
  const std::string_view record = session_text.substr(0, session_text.find_first_of("\r\n"));
  const std::string_view path = pl::session::LockRecordPath(record);
  if (path.empty()) return std::nullopt;
  const std::string directory = fs::ParentPath(fs::NormalizeSeparators(path));
  if (directory.empty()) return std::nullopt;
  // Only the directory of the recorded path is kept; its file name is replaced by the fixed one.
  return fs::Join(directory, kLockFileName);
}

}  // namespace pl::costengine
