// The build a file's stamp names, as each upgrade step reads it before it
// changes the file: a stamp that is no build number stops the step, said on
// the text output, as the project's own stamp stops the project upgrade.
#pragma once

#include <optional>
#include <string>

namespace pl::upgrade {

// The stamp of `info_object` in `file`, -1 without one; nothing for a stamp
// that is no build number, said with `refused` ("the project is not
// upgraded") after the stamp and the file.
std::optional<int> StampedBuild(const std::string& file, const char* info_object, const char* refused);

}  // namespace pl::upgrade
