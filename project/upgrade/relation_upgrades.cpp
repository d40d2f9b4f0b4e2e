// Bringing the relation files of a scenario up to the current layout: every
// row of a relation object ("##@@!!" in its name) gets the class identifier
// of the object it points to, read afresh. Connection files have nothing to
// upgrade.
#include "project/upgrade/relation_upgrades.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/base/odb.h"
#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "platform/lists/str_list.h"
#include "platform/util/whole_number.h"
#include "project/core/buffers.h"
#include "project/core/project_dirs.h"

namespace {

bool Given(const char* text) { return text != nullptr && *text != '\0'; }

constexpr const char* kRelationMark = "##@@!!";

// A file a row names, as seen from `dir`; a full path stands for itself.
std::string InDirectory(const std::string& dir, const char* name) {
  const bool full = pl::fs::IsSeparator(name[0]) || pl::fs::HasDrivePrefix(name);
  return full ? std::string(name) : pl::fs::Join(dir, name);
}

}  // namespace

int pl::upgrade::UpgradeRelationFile(const char* project, const char* scenario, const char* file) {
  // The scenario's directory as the facade gives it: a path that would not
  // fit its caller buffer is refused.
  const auto dir = pl::facade::ProjectDirectory(project, scenario, pl::facade::ProjectBase::kCache);
  if (!dir.ok() || dir->size() >= pl::facade::kPathBufferSize) return 0;
  if (!Given(file) || !pl::fs::IsValidName(file)) return 0;
  CplODB relations(0, pl::facade::JoinPath(*dir, file).c_str());
  if (!relations.IsValid()) return 0;
  relations.Open(0);
  CStrList objects;
  relations.GetObjects(objects);
  int result = 0;
  for (const std::string& object : objects.Texts()) {
    if (object.find(kRelationMark) != std::string::npos) result = pl::upgrade::UpgradeRelationObject(relations, object.c_str());
  }
  relations.Close(1);
  return result;
}

int pl::upgrade::UpgradeConnectionFile(const char* /*project*/, const char* /*scenario*/, const char* /*file*/) {
  return 0;
}

int pl::upgrade::UpgradeAllRelationFiles(const char* project, const char* scenario) {
  if (!Given(project)) return 0;
  for (const char* file : {"PROJNAZ", "PROCAZ", "OVRPROJAZ"}) pl::upgrade::UpgradeRelationFile(project, scenario, file);
  return 1;
}

int pl::upgrade::UpgradeAllConnectionsFiles(const char* project, const char* scenario) {
  if (!Given(project)) return 0;
  for (const char* file : {"PROJNCN", "PROCCN", "OVRPROJCN"}) pl::upgrade::UpgradeConnectionFile(project, scenario, file);
  return 1;
}

// A row is "file\nobject\nfield\nclass", its file named as in the relation
// file's own directory. A row with fewer than four lines is left out of the
// rewritten object; one whose object or class cannot be read, or whose class
// is a number no identifier holds (NaN, 1e300, 3e9), is kept as it was,
// since what it relates is not known to be gone.
int pl::upgrade::UpgradeRelationObject(CplODB& file, const char* object) {
  if (!file.IsValid() || !Given(object)) return 0;
  const std::string dir = pl::fs::ParentPath(file.DB());
  CStrList names;
  CStrList values;
  file.LoadAllSlots(object, names, values);
  CStrList new_names;
  CStrList new_rows;
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    const char* name = names.GetTextAt(i);
    const char* value = values.GetTextAt(i);
    if (!Given(name) || !Given(value)) continue;
    CStrList lines;
    lines.AddTextList(value, '\n');
    if (lines.GetLength() < 4) continue;
    const std::string related_file = InDirectory(dir, lines.GetTextAt(0));
    CplGenericObject related(file.UserInstance(), related_file.c_str(), lines.GetTextAt(1), 0, nullptr, 0);
    CplSlot class_id;
    new_names.Append(name);
    const std::optional<int> class_number =
        related.IsValid() && related.GetValue("__CLASS_ID__", class_id) != 0 && class_id.IsNumber()
            ? pl::util::WholePart<int>(class_id.Number())
            : std::nullopt;
    if (!class_number) {
      new_rows.Append(value);
      continue;
    }
    const std::string row = std::string(lines.GetTextAt(0)) + "\n" + lines.GetTextAt(1) + "\n" + lines.GetTextAt(2) +
                            "\n" + std::to_string(*class_number);
    new_rows.Append(row.c_str());
  }
  return file.UnLoadAllSlots(object, new_names, new_rows, 1);
}
