// A scenario directory packed into its two archives and unpacked from them,
// with the masks of the files that go in (see platform/archive/zip_engine.h for which file
// goes into which archive).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/archive/zip_engine.h"

namespace pl::session {

// The masks of a "CoreZipFileTypes" text: blanks at both ends and trailing
// ';' removed, split at ';'; the seven defaults when nothing is left.
std::vector<std::string> ParseZipFileMasks(std::string_view setting);

// The masks of the current user's setting.
std::vector<std::string> CoreZipFileMasks();

// Packs base/project/scenario: flag 1 "<scenario>.pzp", flag 2
// "<scenario>.szp". When the second fails after the first was written, the
// first is removed again. 1 on success, else 0.
int PackScenario(const char* base_directory, const char* project, const char* scenario, int flags,
                 const pl::archive::ArchiveProgress& progress = {});

// Unpacks the scenario's archives found in `directory` (a misnamed single
// archive is offered for renaming in `rename_directory` and unpacked); 1
// whenever a directory is given and no archive found was refused. A refused
// archive is named, with the reason, in a message box, and answers 0.
int UnpackScenario(const char* directory, const char* scenario, const char* rename_directory,
                   const pl::archive::ArchiveProgress& progress = {});

}  // namespace pl::session
