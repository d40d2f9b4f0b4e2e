/*
 * Decides whether one line of the session file is a whole lock record, and says what is wrong when
 * it is not. Stray bytes are looked for first, then the lock number, the two names and last the
 * path. The first failed check gives the answer, so each later one can build on what the earlier
 * ones established.
 */
#include "project/session/session_record_check.h"

#include <string>

#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "project/session/lock_files.h"

namespace pl::session {
namespace {

bool IsUpperHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Blanks, then at least one upper-case hexadecimal digit, in exactly
// kLockNumberWidth characters.
bool IsLockNumber(std::string_view field) {
  if (field.size() != kLockNumberWidth) return false;
  const std::size_t digits = field.find_first_not_of(' ');
  if (digits == std::string_view::npos) return false;
  // Everything after the leading blanks must be a digit, so "      1F" passes at a width of 8 and
  // "    1F  " does not.
  for (const char c : field.substr(digits)) {
    if (!IsUpperHexDigit(c)) return false;
  }
  return true;
}

// <...>/<project>/<scenario>/PROJECT.LCK, separators either way.
bool IsLockFilePath(std::string_view path) {
  // Works from the end upwards: "x/P1/BaseCase/PROJECT.LCK" gives the file name, then BaseCase as
  // the scenario and P1 as the project.
  const std::string normal = pl::fs::NormalizeSeparators(path);
  const std::string scenario_dir = pl::fs::ParentPath(normal);
  const std::string project_dir = pl::fs::ParentPath(scenario_dir);
  return pl::fs::EqualsIgnoreCase(pl::fs::FileName(normal), kLockFileName) &&
         pl::fs::IsValidName(pl::fs::FileName(scenario_dir)) && pl::fs::IsValidName(pl::fs::FileName(project_dir));
}

}  // namespace

Status CheckSessionRecord(std::string_view line) {
  if (!line.empty() && line.back() == '\r') return Status::InvalidArgument("ends in a carriage return (CR LF)");
  // The length 2 is needed: without it the literal would end at its NUL and that byte would not be
  // searched for.
  if (line.find_first_of(std::string_view("\r\0", 2)) != std::string_view::npos) {
    return Status::InvalidArgument("holds a carriage return or a NUL byte");
  }
  // A start beyond the end of a short line simply finds nothing, so this may run before the length
  // check below.
  const std::size_t user_end = line.find('|', kLockNumberWidth + 1);
  const std::size_t computer_end = user_end == std::string_view::npos ? user_end : line.find('|', user_end + 1);
  // The length is tested first, so that the index after it exists.
  if (line.size() <= kLockNumberWidth || line[kLockNumberWidth] != '|' ||
      !IsLockNumber(line.substr(0, kLockNumberWidth))) {
    return Status::InvalidArgument("does not begin with a lock number");
  }
  // A bar found right where a field starts means the field is empty. A missing first bar also
  // leaves computer_end at npos, so one test covers both.
  if (user_end == kLockNumberWidth + 1 || computer_end == std::string_view::npos || computer_end == user_end + 1) {
    return Status::InvalidArgument("names no user or no computer");
  }
  if (!IsLockFilePath(LockRecordPath(line))) return Status::InvalidArgument("names no scenario lock file");
  return Status::Ok();
}

}  // namespace pl::session
