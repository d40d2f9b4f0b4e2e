/*
 * Turns build texts into numbers and reads and writes them as stamps in object files. The
 * program's own build is read leniently and clamped, whereas a file's stamp is parsed strictly, so
 * that a text without a usable number becomes an error.
 */
#include "project/core/build_stamps.h"

#include <charconv>
#include <limits>
#include <system_error>
#include <sstream>

#include "platform/lists/sorted_integer_str_list.h"
#include "platform/services/version_info.h"
#include "project/core/object_file_use.h"

namespace pl::core {

ProgramBuild GetProgramBuild() {
  OVR_VERSION_INFO version{};
  // Without version information the text stays empty, which is what makes WriteBuildStamp refuse.
  if (ovr_dlgs_GetVersionInfo(&version) == 0) return {};
  return {version.szBuildNumber, BuildNumberOf(version.szBuildNumber)};
}

int BuildNumberOf(std::string_view text) {
  const std::int64_t number = pl::lists::LeadingInteger(text);
  // Clamped rather than cut: 3000000000 becomes 2147483647.
  if (number > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (number < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(number);
}

std::optional<int> ParseBuildNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // from_chars accepts neither leading blanks nor a plus sign, so both are removed first. It stops
  // at the first character that is no digit: " +40x" gives 40.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int number = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc()) return std::nullopt;
  return number;
}

Result<int> ReadBuildStamp(CText file, CText info_object) {
  const pl::facade::ObjectFileUse use(file.c_str(), pl::facade::ObjectFileUse::Mode::kRead);
  if (!use.ok()) return -1;
  auto stamp = ReadText(file, info_object, kBuildStampSlot);
  if (!stamp.ok()) return -1;
  const std::optional<int> build = ParseBuildNumber(*stamp);
  if (!build) {
    return Status::InvalidArgument("The build stamp \"" + *stamp + "\" of " + std::string(file.c_str()) +
                                   " is no build number");
  }
  return *build;
}

Status WriteBuildStamp(CText file, CText info_object) {
  const ProgramBuild build = GetProgramBuild();
  if (build.text.empty()) return Status::NotFound("the program's build number cannot be had");
  // The object must exist before its slot is written.
  if (Status made = EnsureObject(file, info_object); !made.ok()) return made;
  return PutText(file, info_object, kBuildStampSlot, build.text);
}

std::string CostBasisYearOf(std::string_view version_text) {
  std::istringstream words{std::string(version_text)};
  std::string word;
  for (int i = 0; i < 3; ++i) {
    if (!(words >> word)) return {};
  }
  // "2024" gives "24". The length test also keeps size() - 2 from wrapping around for a
  // one-character word.
  return word.size() > 2 ? word.substr(word.size() - 2) : word;
}

std::string CostBasisYear() {
  OVR_VERSION_INFO version{};
  if (ovr_dlgs_GetVersionInfo(&version) == 0) return {};
  return CostBasisYearOf(version.szVersion);
}

}  // namespace pl::core
