/*
 * Builds a project configuration object from plain values or from an open project, and gives
 * access to the data behind it. Both ways start from the class's default name, settle the file and
 * the basis path, validate, and then load the text specs. Classes kept in text files end up with
 * either a code-of-accounts deck or a flat file, which the object holds. Conset data is separate:
 * it is loaded on request and held until it is unloaded.
 */
#include "project/config/project_config.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "project/config/accounts_hooks.h"
#include "project/config/base_data.h"
#include "project/config/config_class_names.h"
#include "project/config/config_naming.h"
#include "project/config/flat_file_hooks.h"
#include "project/core/buffers.h"
#include "project/core/class_tests.h"
#include "project/core/config_classes.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/core/project_dirs.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_files.h"

namespace {

using pl::config::NameByClass;
using pl::objecttree::IsEmpty;

// Object and file names are handed out in buffers of this size.
constexpr std::size_t kNameBufferSize = 512;

// Only null counts as not given; an empty string makes the answer false.
bool AllNull(std::initializer_list<const char*> texts) {
  for (const char* text : texts) {
    if (text != nullptr) return false;
  }
  return true;
}

// These classes are read through m_coaDeck; the other text-file classes go through m_flatFile.
bool IsCodeOfAccountsClass(unsigned long class_id) {
  return class_id == 2220 || class_id == 2221 || class_id == 2222 || class_id == 2287;
}

// The file of a class when its caller names none: the default text file of a
// text-file class, else the class's object file; empty for none.
std::string ClassFile(unsigned long class_id) {
  if (pl::classes::IsTextFileClass(class_id) != 0) {
    char name[kNameBufferSize] = {};
    return pl::config::GetDefaultTextFileNameByClass(class_id, name) != 0 ? name : "";
  }
  const char* file = pl::config::ConfigFileNameOf(class_id);
  return file != nullptr ? file : "";
}

// The directory of a configuration object made from plain values: the basis
// path, else the project scenario's directory; empty for neither.
std::string DirectoryOf(const char* basis_path, const char* project, const char* scenario) {
  if (!IsEmpty(basis_path)) return basis_path;
  if (IsEmpty(project)) return {};
  const auto dir = pl::facade::ProjectDirectory(project, scenario, pl::facade::ProjectBase::kCache);
  // A directory that cannot be worked out gives the same empty text as no project at all, so the
  // caller has one case to test.
  return dir.ok() ? *dir : std::string();
}

}  // namespace

// Loads once: while data is held, a further call answers 0 and keeps it. The data stays held
// whatever LoadInfo answers.
int CplProjectConfig::LoadConsetData(const char* name) {
  if (m_data) return 0;
  auto data = pl::config::MakeConsetData(name, this);
  if (data == nullptr) return 0;
  // The reference is taken before the move, which leaves the local pointer empty; the object
  // itself stays where it is.
  CplBaseData& conset = *data;
  m_data = std::move(data);
  return conset.LoadInfo(nullptr);
}

// Drops the data and answers 0 in every case, so the result does not tell whether there was any.
// With save set, the engineering part is handed on first, since the reset ends the data.
int CplProjectConfig::UnLoadConsetData(int save) {
  if (!m_data) return 0;
  if (save != 0) {
    pl::config::KeepConsetEngineering(*m_data);
  }
  m_data.reset();
  return 0;
}

int CplProjectConfig::SaveConsetData() { return m_data ? m_data->Commit() : 0; }

// Null clears the path. Otherwise one separator at the end is dropped, and then any blanks before
// it: "C:\work \" becomes "C:\work". Blanks at the end without a separator after them stay.
void CplConfig::SetBasisPath(const char* path) {
  if (path == nullptr) {
    m_basisPath.Clear();
    return;
  }
  std::string text = path;
  if (!text.empty() && pl::fs::IsSeparator(text.back())) {
    text.pop_back();
    while (!text.empty() && text.back() == ' ') text.pop_back();
  }
  m_basisPath.Set(text.c_str());
}

// The file comes from the caller or, failing that, from the class. A named file is used as given
// when no directory is known, but a class file needs one; without it the object keeps no file.
CplProjectConfig::CplProjectConfig(unsigned long user_instance, unsigned long class_id, const char* file,
                                   const char* object, const char* project, const char* scenario, int flag,
                                   const char* path)
    : CplProjectConfig(user_instance, class_id, project, scenario) {
  // Set before the base part is rebuilt, because ObjectName() is passed on there.
  if (!IsEmpty(object)) SetObjectName(object);
  // With nothing but a class given, the object stops here: it has its default name but no file,
  // and it is not validated.
  if (AllNull({file, object, project, scenario, path}) && flag == 0) return;
  SetBasisPath(path);
  const std::string dir = DirectoryOf(BasisPath(), project, scenario);
  if (!IsEmpty(file)) {
    // Only the base part is assigned, so the basis path and the project and scenario names set
    // earlier survive.
    CplBaseObject::operator=(CplBaseObject(
        user_instance, dir.empty() ? file : pl::objecttree::BesideThis(dir, file).c_str(), ObjectName(), class_id));
  } else if (const std::string named = ClassFile(class_id); !named.empty() && !dir.empty()) {
    CplBaseObject::operator=(
        CplBaseObject(user_instance, pl::facade::JoinPath(dir, named).c_str(), ObjectName(), class_id));
  }
  if (BasisPath() == nullptr && HasPath() != 0) SetBasisPath(Path());
  // Validation comes first because LoadTextSpecs gives up on an object that is not valid.
  Validate(flag);
  LoadTextSpecs();
}

// The common start of the other two constructors: it records the names and takes the object name
// from the class, but neither sets a file nor validates.
CplProjectConfig::CplProjectConfig(unsigned long user_instance, unsigned long class_id, const char* project,
                                   const char* scenario)
    : CplConfig(user_instance, nullptr, class_id, 0), m_projectName(project), m_scenarioName(scenario) {
  NameByClass(*this, class_id);
}

// An invalid project gives an object with user instance 0 and an empty name, which is left without
// path or validation. Otherwise the path comes from the project, the file from the class, and a
// given name replaces the default one.
CplProjectConfig::CplProjectConfig(CplProject& project, unsigned long class_id, const char* name, int flag)
    : CplProjectConfig(project.IsValid() != 0 ? project.UserInstance() : 0, class_id, nullptr, nullptr) {
  if (project.IsValid() == 0) {
    SetObjectName("");
    return;
  }
  SetPath(project.Path());
  if (const std::string file = ClassFile(class_id); !file.empty()) SetFn(file.c_str());
  SetProjectName(project.ProjectName());
  SetScenarioName(project.ScenarioName());
  if (!IsEmpty(name)) SetObjectName(name);
  if (HasPath() != 0 && BasisPath() == nullptr) SetBasisPath(Path());
  Validate(flag);
  LoadTextSpecs();
}

CplProjectConfig::~CplProjectConfig() = default;

// The caller's buffer must hold kNameBufferSize characters, as no size is passed. A class without
// a file name answers 0.
int CplProjectConfig::getConfigFileName(char* file) {
  if (file == nullptr) return 0;
  const char* name = pl::config::ConfigFileNameOf(ClassId());
  return name != nullptr && pl::facade::CopyOut(name, file, kNameBufferSize) ? 1 : 0;
}

int CplProjectConfig::getDefaultObjectName(char* name) {
  if (name == nullptr) return 0;
  const char* found = pl::config::DefaultObjectNameOf(ClassId());
  return found != nullptr && pl::facade::CopyOut(found, name, kNameBufferSize) ? 1 : 0;
}

// Answers 0 for an invalid object and for classes not kept in text files, so the constructors can
// call it for any class.
int CplProjectConfig::LoadTextSpecs() {
  if (IsValid() == 0 || pl::classes::IsTextFileClass(ClassId()) == 0) return 0;
  if (!IsCodeOfAccountsClass(ClassId())) return LoadFlatFile();
  m_coaDeck = pl::config::OpenCodeOfAccountsDeck(FnWithPath().c_str(), ClassId());
  return m_coaDeck != nullptr ? m_coaDeck->Load() : 0;
}

// Replaces any flat file held before. When none can be made for the class, the member stays empty
// and the answer is 0.
int CplProjectConfig::LoadFlatFile() {
  m_flatFile =
      pl::config::flat_file::Make(UserInstance(), ClassId(), FnWithPath().c_str(), ProjectName(), ScenarioName());
  return m_flatFile ? pl::config::flat_file::Load(*m_flatFile) : 0;
}

int CplProjectConfig::SetIsEditable(int editable) {
  m_editable = editable;
  return 1;
}

int CplProjectConfig::GetCardSlotName(CplString& out) {
  out = (std::string(ObjectName()) + CplProjectConfigItemSet::kCardsSuffix).c_str();
  return 1;
}

// The pointer is lent: the object keeps ownership, and a later LoadFlatFile replaces what it
// points to. It is null when no flat file was made, as for the code-of-accounts classes.
CplFlatFile* CplProjectConfig::GetFFSpecsObj() { return m_flatFile.get(); }
