/*
 * Settles which object file a cache works on when it is set up. A file given by the caller wins;
 * otherwise the name is built from the project's cache directory, and each step that cannot
 * succeed falls back to the bare standard-basis name.
 */
#include "project/config/cache_names.h"

#include <string>

#include "project/core/project_dirs.h"
#include "project/objecttree/object_files.h"

namespace pl::config {
namespace {

constexpr const char* kStandardBasis = "STD";
// The caches name their file in a buffer of 260 bytes.
constexpr std::size_t kLongestFileName = 259;

// A directory that already ends in a slash or backslash gets the name appended directly; any other
// goes through JoinPath.
std::string StandardBasisOf(const char* project, const char* scenario) {
  if (pl::objecttree::IsEmpty(project)) return kStandardBasis;
  const auto dir = pl::facade::ProjectDirectory(project, scenario, pl::facade::ProjectBase::kCache);
  if (!dir.ok()) return kStandardBasis;
  const bool ends_in_separator = !dir->empty() && (dir->back() == '\\' || dir->back() == '/');
  std::string file = ends_in_separator ? *dir + kStandardBasis : pl::facade::JoinPath(*dir, kStandardBasis);
  // 259 characters and the closing null fill the 260-byte buffer exactly. A longer path is not
  // cut, which would name another file, but replaced by the bare name.
  return file.size() <= kLongestFileName ? file : kStandardBasis;
}

}  // namespace

CacheNames::CacheNames(unsigned long user_instance_in, const char* file_in, const char* project_in,
                       const char* scenario_in)
    : user_instance(user_instance_in), project(project_in), scenario(scenario_in) {
  // The built name is a temporary that lives until the end of this statement, so its text is still
  // there while Set reads it.
  file.Set(!pl::objecttree::IsEmpty(file_in) ? file_in : StandardBasisOf(project_in, scenario_in).c_str());
}

}  // namespace pl::config
