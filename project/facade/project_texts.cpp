// The texts that describe a project: title, brief description and remarks
// in the scenario's files, and the description kept in the archive's
// project index "PROJECTS.OBI".
#include <cstring>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/fs/name_check.h"
#include "platform/util/text_object_file.h"
#include "project/core/buffers.h"
#include "project/core/text_tests.h"
#include "project/core/project_dirs.h"
#include "project/core/project_index.h"
#include "project/facade/cpl_ovr_lib.h"

namespace {

using pl::facade::JoinPath;

// The title and the remarks share this file, and the remarks are read from it too, so writer and
// reader stay together.
constexpr const char* kStandardBasisFile = "STD";
// Remarks are read up to this many characters.
constexpr std::size_t kRemarksSize = 6144;

using pl::core::IsEmptyText;

// Writes a text slot of an object in a file of the scenario directory.
int SetProjectText(const char* project, const char* scenario, const char* file, const char* object,
                   const char* slot, const char* text) {
  // An empty text is a value and is written; only a null one is refused. The scenario is not
  // tested here but goes to ProjectDirectory as it is.
  if (IsEmptyText(project) || text == nullptr) return 0;
  const auto dir = pl::facade::ProjectDirectory(project, scenario, pl::facade::ProjectBase::kCache);
  if (!dir.ok()) return 0;
  CplGenericObject target(0, JoinPath(*dir, file).c_str(), object, 0, nullptr, 1);
  if (!target.IsValid()) return 0;
  return target.SetValue(slot, text, 0);
}

}  // namespace

int CplOVRLib::SetProjectTitle(const char* project, const char* scenario, const char* text) {
  return SetProjectText(project, scenario, kStandardBasisFile, "Standard Basis Input File", "Project Title", text);
}

int CplOVRLib::SetProjectDescription(const char* project, const char* scenario, const char* text) {
  return SetProjectText(project, scenario, "projinfo", "Project Information", "Brief Project Description", text);
}

int CplOVRLib::SetProjRemarks(const char* project, const char* scenario, const char* text) {
  return SetProjectText(project, scenario, kStandardBasisFile, "Project Remarks", "Remarks", text);
}

// Expects the project's directory, where SetProjRemarks takes the project's name.
int CplOVRLib::GetProjRemarks(const char* dir, const char* scenario, char* buffer, int length) {
  if (IsEmptyText(dir) || IsEmptyText(scenario) || buffer == nullptr || length < 1) return 0;
  const std::size_t size = static_cast<std::size_t>(length);
  // Comes before the name test and the read, so a failure from here on leaves an empty text.
  std::memset(buffer, 0, size);
  if (!pl::fs::IsValidName(scenario)) return 0;
  CplGenericObject remarks(0, JoinPath(JoinPath(dir, scenario), kStandardBasisFile).c_str(), "Project Remarks");
  if (!remarks.IsValid()) return 0;
  CplSlot value;
  CplString text;
  if (remarks.GetValue("Remarks", value) == 0 || value.GetValue(text) == 0) return 0;
  // Two limits apply: 6143 characters here, then the buffer's size less one in the copy. A text of
  // 7000 characters is cut to 6143 in a buffer of 8000 bytes, and to 99 in one of 100. The final
  // zero is left over from the memset.
  const std::size_t length_read = text.str().size() < kRemarksSize ? text.str().size() : kRemarksSize - 1;
  std::memcpy(buffer, text.Text(), length_read < size ? length_read : size - 1);
  return 1;
}

int CplOVRLib::GetProjDescFromObi(char* project, char* description) {
  if (description == nullptr) return 0;
  // Emptied first, so a project without an entry does not leave an old description behind.
  description[0] = '\0';
  if (IsEmptyText(project)) return 0;
  const auto text = pl::facade::ProjectDescriptionFromIndex(project);
  if (!text.ok()) return 0;
  // No length is passed in, so description must have room for kNameBufferSize bytes.
  return pl::facade::CopyOut(*text, description, pl::facade::kNameBufferSize) ? 1 : 0;
}

int CplOVRLib::SetProjDescInObi(char* project, char* description) {
  const auto index = pl::facade::ProjectIndexPath();
  if (!index.ok() || IsEmptyText(project) || description == nullptr) return 0;
  // The project's name is the slot name within the one index object, so a second call for a
  // project replaces its description.
  return pl::util::UpdateTextObjectSlot(*index, pl::facade::kProjectIndexObject, project, description).ok() ? 1 : 0;
}
