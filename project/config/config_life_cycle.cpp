// The life cycle of a configuration object in its file: Exists makes a
// missing object, Create makes the object from its basis file, Delete
// removes it.
#include <string>

#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "project/config/config_object.h"
#include "project/core/class_tests.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"

namespace {

using pl::facade::ObjectFileUse;

// Whether `basis` names an object file that may be copied over `target`: a
// directory (the basis path of an object made from a project directory) or
// the target itself would only destroy the target.
bool CopyableBasis(const std::string& basis, const std::string& target) {
  if (basis.empty() || pl::fs::IsDirectory(basis)) return false;
  return !pl::fs::EqualsIgnoreCase(pl::fs::NormalizeSeparators(basis), pl::fs::NormalizeSeparators(target));
}

// Copies the basis object file over the object's file through the store,
// which replaces the target whole or not at all. A basis that cannot be
// copied leaves the file as it is.
void CopyBasisOver(const char* basis, const std::string& target) {
  if (basis == nullptr || !CopyableBasis(basis, target)) return;
  pl::IgnoreFailure(pl::core::CopyObjectFile(basis, target), "a basis that cannot be copied leaves the object's file");
}

}  // namespace

int CplProjectConfig::Exists() {
  if (pl::classes::IsTextFileClass(ClassId()) != 0) return *Fn() != '\0' && pl::fs::Exists(FnWithPath()) ? 1 : 0;
  if (*Fn() == '\0' || *ObjectName() == '\0') return 0;
  const std::string file = FnWithPath();
  ObjectFileUse use(file, ObjectFileUse::Mode::kWrite);
  if (!use.ok()) return 0;
  // A missing object is made, not reported.
  return pl::core::EnsureObject(file, ObjectName()).ok() ? 1 : 0;
}

int CplProjectConfig::Create() {
  const unsigned long class_id = ClassId();
  if (*Fn() == '\0') return 0;
  const std::string file = FnWithPath();
  if (pl::classes::IsTextFileClass(class_id) != 0) {
    if (!pl::fs::Exists(file) && !pl::fs::AtomicWriteFile(file, "").ok()) return 0;
    return Exists();
  }
  if (pl::classes::IsInSTDFile(class_id) != 0 || pl::classes::IsInSCHDFile(class_id) != 0) {
    {
      const ObjectFileUse use(file, ObjectFileUse::Mode::kRead);
      if (!use.ok()) return 0;
    }
    CopyBasisOver(BasisPath(), file);
    return Exists();
  }
  if (IsProject() != 0 || BasisPath() == nullptr) return 0;
  {
    const ObjectFileUse basis(BasisPath(), ObjectFileUse::Mode::kRead);
    if (!basis.ok()) return 0;
  }
  CopyBasisOver(BasisPath(), file);
  return Exists();
}

int CplProjectConfig::Delete() {
  if (*Fn() == '\0' || *ObjectName() == '\0') return 0;
  const std::string file = FnWithPath();
  // A file found open is used as it is and stays open for its holder.
  ObjectFileUse use(file, ObjectFileUse::Mode::kWrite);
  if (!use.ok()) return 0;
  if (!pl::core::DeleteObject(file, ObjectName()).ok()) return 0;
  SetValid(0);
  return 1;
}
