/*
 * Returns the build stamp read from a file, or writes the read's error message followed by the
 * caller's refusal text and returns nothing.
 */
#include "project/upgrade/file_stamps.h"

#include "platform/status.h"
#include "platform/ui/text_output.h"
#include "project/core/build_stamps.h"

namespace pl::upgrade {

std::optional<int> StampedBuild(const std::string& file, const char* info_object, const char* refused) {
  const Result<int> stamp = pl::core::ReadBuildStamp(file, info_object);
  if (stamp.ok()) return *stamp;
  pl::ui::WriteText(stamp.status().message() + "; " + refused + ".\n");
  return std::nullopt;
}

}  // namespace pl::upgrade
