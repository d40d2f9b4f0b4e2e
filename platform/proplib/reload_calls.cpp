// The property library's calls around a simulator reload: whether the
// scenario's simulation case is being reloaded, and the steps that follow a
// reload or a new project from the default template (recorded, answered as
// scripted).
#include <string>

#include "platform/base/base.h"
#include "platform/base/generic_object.h"
#include "platform/fs/path_text.h"
#include "platform/proplib/proplib.h"
#include "platform/proplib/scripted_calls.h"

namespace {

using pl::proplib::Answered;

// A simulator case lists its flowsheet areas in this object once a
// simulation has been read into it.
constexpr const char* kFlowsheetList = "_parent_object_";

std::string Beside(const CplBaseObject& project, const char* file) { return pl::fs::Join(project.Path(), file); }

std::string NameOf(const CplBaseObject* project) { return project != nullptr ? project->FnWithPath() : ""; }

}  // namespace

int IsReloadWrap(CplBaseObject* project, const char* file) {
  if (project == nullptr || file == nullptr || *file == '\0') return 0;
  Answered("IsReloadWrap", {NameOf(project), file});
  CplGenericObject information(0, Beside(*project, "projinfo").c_str(), "Project Information");
  char input[pl::proplib::kInputFileSize] = {};
  if (information.IsValid() == 0 || information.GetValue("Input File", input, sizeof input) == 0 ||
      input[0] == '\0') {
    return 0;
  }
  const CplGenericObject flowsheets(0, Beside(*project, file).c_str(), kFlowsheetList);
  return flowsheets.IsValid() != 0 ? 1 : 0;
}

int RePreMapWrap(CplBaseObject* project) { return Answered("RePreMapWrap", {NameOf(project)}); }

int PostReloadWrap(CplBaseObject* project) { return Answered("PostReloadWrap", {NameOf(project)}); }

int PleCallWrap(const char* file, int unit_flag, unsigned long user) {
  return Answered("PleCallWrap", {file != nullptr ? file : "", std::to_string(unit_flag), std::to_string(user)});
}
