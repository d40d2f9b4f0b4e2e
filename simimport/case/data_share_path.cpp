/*
 * Swaps a path's extension when it matches the expected one, and gives nothing on a mismatch or an
 * overlong result.
 */
#include "simimport/case/data_share_path.h"

#include "platform/fs/path_text.h"

namespace pl::simimport {
namespace {

std::optional<std::string> Rewritten(std::string_view file, std::string_view from, std::string_view to) {
  if (!pl::fs::EqualsIgnoreCase(pl::fs::Extension(file), from)) return std::nullopt;
  std::string path = pl::fs::ReplaceExtension(file, to);
  if (path.size() > kMaxDataSharePath) return std::nullopt;
  return path;
}

}  // namespace

std::optional<std::string> DataSharePathOf(std::string_view file) {
  // The length limit applies to rewritten paths alone; a path that needs no rewriting comes back
  // at full length.
  if (!pl::fs::EqualsIgnoreCase(pl::fs::Extension(file), ".xml")) return std::string(file);
  return Rewritten(file, ".xml", ".vds");
}

std::optional<std::string> CaseFilePathOf(std::string_view file) { return Rewritten(file, ".vds", ".tlx"); }

}  // namespace pl::simimport
