// For fuzz targets that need the default installation: a temporary home laid
// out once per run from the installation the build made (the target defines
// PL_INSTALLATION_BUILD_DIR), with the module started. The home is removed
// at exit.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/base/project_path.h"
#include "platform/fs/temp.h"
#include "platform/installation/layout.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "project/api/pl_api.h"

namespace pl::testing {

// The temporary directory that holds the home ("home") and whatever else
// the target keeps beside it; laid out and started on the first call.
inline const std::filesystem::path& FuzzHome(std::string_view prefix) {
  static const std::filesystem::path directory = [prefix] {
    auto made = pl::fs::TempDirectory::Create(prefix);
    if (!made.ok()) std::abort();
    static pl::fs::TempDirectory home = std::move(*made);
    const std::string root = (home.path() / "home").string();
    if (!pl::installation::LayOut(PL_INSTALLATION_BUILD_DIR, root).ok()) std::abort();
    if (!pl::settings::SetHome(root).ok()) std::abort();
    if (plInit("Velora Pelorin") != 1) std::abort();
    return home.path();
  }();
  return directory;
}

// The sample scenario "P1/BaseCase" of the home's project archive.
inline const std::filesystem::path& FuzzSampleScenario(std::string_view prefix) {
  static const std::filesystem::path scenario = [prefix] {
    FuzzHome(prefix);
    char archive[512] = {};
    if (PlRegGetInstallDir(PlRegGetProjectArchiveDir(), archive, sizeof archive) != 1) std::abort();
    CplProjectPath::SetArchiveLocation(archive);
    return std::filesystem::path(archive) / "P1" / "BaseCase";
  }();
  return scenario;
}

}  // namespace pl::testing
