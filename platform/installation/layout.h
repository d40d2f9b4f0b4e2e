// The default installation, laid out under a home. The build makes the
// installation from its readable source (tools/installation) into the build
// tree; the host lays it out under the home it chose, where the settings
// store then finds the settings file "settings.txt" and, in it, the
// installation directories by key ("TemplatesDir", "ProjectsDir", ...),
// each relative to the home.
#pragma once

#include <string_view>

#include "platform/export.h"
#include "platform/status.h"

namespace pl::installation {

// Copies the installation at `source` under `home`. The home must be new or
// empty, and every directory key of the source's settings relative to the
// home and inside it, and the source no tree pl::fs::CheckTreeSource refuses
// (the home or a directory that holds it among them); otherwise nothing is
// written (InvalidArgument). When a
// copy fails midway, what was copied is removed again.
PL_EXPORT Status LayOut(std::string_view source, std::string_view home);

}  // namespace pl::installation
