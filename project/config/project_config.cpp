#include "project/config/project_config.h"

#include <string>

#include "platform/fs/files.h"
#include "project/accounts/index_data.h"
#include "project/config/config_classes.h"
#include "project/config/config_naming.h"
#include "project/core/buffers.h"
#include "project/core/class_tests.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_files.h"

namespace {

using pl::config::NameByClass;
using pl::objecttree::IsEmpty;

bool AllNull(std::initializer_list<const char*> texts) {
  for (const char* text : texts) {
    if (text != nullptr) return false;
  }
  return true;
}

// The configuration file of a class: its configured name, else "STD".
std::string ConfigFileOf(unsigned long class_id) {
  char file[pl::facade::kShortTextBufferSize] = {};
  char title[pl::facade::kShortTextBufferSize] = {};
  if (pl::config::GetConfigAttribs(class_id, file, title) == 0 || file[0] == '\0') return "STD";
  return file;
}

const char* PathOf(CplProject& project) { return *project.Path() != '\0' ? project.Path() : nullptr; }

// The object name of a class that shares the standard basis input file's
// default name; empty for the others.
std::string SharedDefaultName(unsigned long class_id) {
  for (const unsigned long shared : {2219UL, 2230UL, 2326UL, 2419UL}) {
    if (class_id == shared) return pl::config::DefaultObjectName(2205);
  }
  return {};
}

}  // namespace

CplProjectConfig::CplProjectConfig(unsigned long user_instance, unsigned long class_id, const char* file,
                                   const char* object, const char* project, const char* scenario, int flag,
                                   const char* path)
    : CplProjectConfig(user_instance, class_id, project, scenario) {
  if (!IsEmpty(object)) SetObjectName(object);
  SetBasisPath(path);
  if (AllNull({file, object, project, scenario, path}) && flag == 0) return;
  const std::string named = pl::config::FileOf(class_id, file, path, project, scenario);
  if (named.empty()) return;
  CplBaseObject::operator=(CplBaseObject(user_instance, named.c_str(), ObjectName(), class_id));
  Validate(flag);
}

CplProjectConfig::CplProjectConfig(unsigned long user_instance, unsigned long class_id, const char* project,
                                   const char* scenario)
    : CplConfig(user_instance, nullptr, class_id, 0), m_projectName(project), m_scenarioName(scenario) {
  NameByClass(*this, class_id);
}

CplProjectConfig::CplProjectConfig(CplProject& project, unsigned long class_id, const char* name, int flag)
    : CplProjectConfig(project.UserInstance(), class_id, ConfigFileOf(class_id).c_str(),
                       IsEmpty(name) ? SharedDefaultName(class_id).c_str() : name, project.ProjectName(),
                       project.ScenarioName(), flag, PathOf(project)) {}

CplProjectConfig::~CplProjectConfig() = default;

int CplProjectConfig::Create() {
  if (pl::classes::IsTextFileClass(ClassId()) != 0) return 0;
  return CplValueObject::Create();
}

int CplProjectConfig::Exists() {
  if (pl::classes::IsTextFileClass(ClassId()) != 0) return *Fn() != '\0' && pl::fs::Exists(FnWithPath()) ? 1 : 0;
  return pl::config::ObjectWithSlotExists(*this, nullptr);
}

int CplProjectConfig::Delete() {
  if (*Fn() == '\0' || *ObjectName() == '\0') return 0;
  const std::string file = FnWithPath();
  pl::facade::ObjectFileUse session(file, pl::facade::ObjectFileUse::Mode::kWrite);
  if (!session.ok()) return 0;
  if (!pl::core::DeleteObject(file, ObjectName()).ok()) return 0;
  SetValid(0);
  return 1;
}

std::string CplProjectConfig::getDefaultObjectName(unsigned long class_id) {
  return pl::config::DefaultObjectName(class_id);
}

std::string CplProjectConfig::getConfigFileName(unsigned long class_id) { return pl::config::ConfigFileName(class_id); }

int CplProjectConfig::GetCardSlotName(CplString& out) {
  out = (std::string(ObjectName()) + CplProjectConfigItemSet::kCardsSuffix).c_str();
  return 1;
}

CplFlatFile* CplProjectConfig::GetFFSpecsObj() {
  if (!m_flatFileLoaded && IsValid() && pl::classes::IsTextFileClass(ClassId()) != 0) {
    m_flatFileLoaded = true;
    m_flatFile =
        std::make_unique<CplFlatFile>(UserInstance(), ClassId(), FnWithPath().c_str(), ProjectName(), ScenarioName());
    m_flatFile->Load();
  }
  return m_flatFile.get();
}

CplProjectConfigItemSetInMemory::CplProjectConfigItemSetInMemory(unsigned long class_id, const char* /*file*/,
                                                                 const char* /*object*/, const char* /*project*/,
                                                                 const char* /*scenario*/)
    : CplValueObject(0, nullptr, nullptr, class_id) {
  NameByClass(*this, class_id);
  // Held in memory, the set has nothing that could be missing.
  SetValid(1);
}

int CplProjectConfigItemSetInMemory::AddEntry(const char* name) {
  if (IsEmpty(name) || FindEntry(name) != nullptr) return 0;
  m_entries.push_back({name, CplGenericObjectInMemory(UserInstance(), Fn())});
  return 1;
}

int CplProjectConfigItemSetInMemory::GetEntries(CStrList& names) {
  for (const Entry& entry : m_entries) names.Append(entry.name.c_str());
  return 1;
}

CplProjectConfigItemInMemory* CplProjectConfigItemSetInMemory::InstantiateEntry(const char* name) {
  Entry* entry = FindEntry(name);
  if (entry == nullptr) return nullptr;
  return new CplProjectConfigItemInMemory(*this, name, entry->values);
}

CplProjectConfigItemSetInMemory::Entry* CplProjectConfigItemSetInMemory::FindEntry(const char* name) {
  if (IsEmpty(name)) return nullptr;
  for (Entry& entry : m_entries) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

CplProjectConfigItemInMemory::CplProjectConfigItemInMemory(CplProjectConfigItemSetInMemory& set, const char* entry,
                                                           const CplValueObject& values)
    : CplValueObject(values), m_set(&set), m_entry(entry) {
  SetValid(1);
}

int CplProjectConfigItemInMemory::Commit() {
  CplProjectConfigItemSetInMemory::Entry* entry = m_set->FindEntry(m_entry.c_str());
  if (entry == nullptr) return 0;
  static_cast<CplValueObject&>(entry->values) = *this;
  return 1;
}
