#include "tools/plhost/module_session.h"

#include <algorithm>
#include <cstdio>

#include "platform/settings/registry.h"
#include "project/api/pl_api.h"
#include "project/facade/cpl_ovr_lib.h"

namespace plhost {
namespace {

constexpr const char* kProduct = "Velora Pelorin";

}  // namespace

int Fail(const char* command, const std::string& why) {
  std::fprintf(stderr, "%s: error: %s\n", command, why.c_str());
  return 1;
}

std::string Shown(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string ScenarioDirectory(const std::string& project, const std::string& scenario, int archive) {
  char dir[kPathSize] = {};
  std::string name = scenario;
  if (CplOVRLib::GetProjectDir(project.c_str(), dir, 0, name.data(), archive) != 1) return {};
  return dir;
}

Session::Session(const char* command) : command_(command) {
  if (plInit(kProduct) != 1) {
    Fail(command_, "the module could not be initialised (is the installation laid out?)");
    return;
  }
  started_ = true;
  char archive[kPathSize] = {};
  if (plLogin(nullptr, nullptr) != 1) {
    Fail(command_, "the login was refused");
  } else if (PlRegGetInstallDir(PlRegGetProjectArchiveDir(), archive, sizeof archive) != 1 ||
             CplOVRLib::SetCurrentProjectLocation(archive) != 1) {
    Fail(command_, "the installation names no project archive");
  } else {
    ready_ = true;
  }
}

Session::~Session() {
  if (started_) plTerminate();
}

}  // namespace plhost
