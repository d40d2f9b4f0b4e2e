#include "project/config/project_config.h"

#include <string>

#include "platform/base/slot.h"
#include "platform/fs/files.h"
#include "platform/objstore/loader.h"
#include "project/config/config_classes.h"
#include "project/config/standard_basis_names.h"
#include "project/core/buffers.h"
#include "project/core/class_tests.h"
#include "project/core/object_file_use.h"
#include "project/core/project_dirs.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_files.h"

namespace {

using pl::objecttree::IsEmpty;

// The default object name of a class, as far as it is known.
std::string DefaultName(unsigned long class_id) {
  char name[256] = {};
  if (pl::config::GetConfigObjectName(class_id, name) != 0) return name;
  return pl::config::StandardBasisObjectName(class_id);
}

void NameByClass(CplBaseObject& object, unsigned long class_id) {
  if (const std::string name = DefaultName(class_id); !name.empty()) object.SetObjectName(name.c_str());
}

// The file of a configuration object: as given (under `path` when given),
// else the scenario's standard basis for a class kept there; "" for none.
std::string FileOf(unsigned long class_id, const char* file, const char* path, const char* project,
                   const char* scenario) {
  if (!IsEmpty(file)) return IsEmpty(path) ? file : pl::objecttree::JoinDir(path, file);
  if (IsEmpty(project)) return {};
  if (pl::classes::IsInSTDFile(class_id) == 0 && !pl::config::KeptInStandardBasis(class_id)) return {};
  const auto dir = pl::facade::ProjectDirectory(project, scenario, pl::facade::ProjectBase::kCache);
  return dir.ok() ? pl::facade::JoinPath(*dir, "STD") : std::string();
}

bool AllNull(std::initializer_list<const char*> texts) {
  for (const char* text : texts) {
    if (text != nullptr) return false;
  }
  return true;
}

// The object exists in its file and, for an item, holds the item's slot.
int ObjectWithSlotExists(CplValueObject& object, const char* slot) {
  if (*object.Fn() == '\0' || *object.ObjectName() == '\0') return 0;
  const std::string file = object.FnWithPath();
  pl::facade::ObjectFileUse session(file, pl::facade::ObjectFileUse::Mode::kRead);
  if (!session.ok() || _pl_ld_27(file.c_str(), object.ObjectName()) == 0) return 0;
  if (slot == nullptr) return 1;
  CplSlot value;
  return object.GetValue(slot, value);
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
    if (class_id == shared) return DefaultName(2205);
  }
  return {};
}

int NoFile(char* file) {
  if (file != nullptr) file[0] = '\0';
  return 0;
}

int OwnFile(CplBaseObject& object, char* file) {
  if (file == nullptr || *object.Fn() == '\0') return NoFile(file);
  return pl::objecttree::PutFileName(object.FnWithPath(), file) ? 1 : 0;
}

}  // namespace

CplProjectConfig::CplProjectConfig(unsigned long user_instance, unsigned long class_id, const char* file,
                                   const char* object, const char* project, const char* scenario, int flag,
                                   const char* path)
    : CplObject(user_instance, object, class_id, 0), m_projectName(project), m_scenarioName(scenario) {
  if (IsEmpty(object)) NameByClass(*this, class_id);
  if (AllNull({file, object, project, scenario, path}) && flag == 0) return;
  const std::string named = FileOf(class_id, file, path, project, scenario);
  if (named.empty()) return;
  CplBaseObject::operator=(CplBaseObject(user_instance, named.c_str(), ObjectName(), class_id));
  Validate(0);
}

CplProjectConfig::CplProjectConfig(CplProject& project, unsigned long class_id, const char* name, int flag)
    : CplProjectConfig(project.UserInstance(), class_id, ConfigFileOf(class_id).c_str(),
                       IsEmpty(name) ? SharedDefaultName(class_id).c_str() : name, project.ProjectName(),
                       project.ScenarioName(), flag, PathOf(project)) {}

CplProjectConfig::~CplProjectConfig() = default;

int CplProjectConfig::Exists() {
  if (pl::classes::IsTextFileClass(ClassId()) != 0) return *Fn() != '\0' && pl::fs::Exists(FnWithPath()) ? 1 : 0;
  return ObjectWithSlotExists(*this, nullptr);
}

CplFlatFile* CplProjectConfig::GetFFSpecsObj() {
  if (!m_flatFileLoaded && IsValid() && pl::classes::IsTextFileClass(ClassId()) != 0) {
    m_flatFileLoaded = true;
    m_flatFile = std::make_unique<CplFlatFile>(UserInstance(), ClassId(), FnWithPath().c_str(), ProjectName(),
                                               ScenarioName());
    m_flatFile->Load();
  }
  return m_flatFile.get();
}

int CplProjectConfig::GetRF(char* file) { return NoFile(file); }
int CplProjectConfig::GetLF(char* file) { return OwnFile(*this, file); }

CplProjectConfigItem::CplProjectConfigItem(unsigned long user_instance, unsigned long class_id, const char* file,
                                           const char* object_name, const char* slot_name, const char* project,
                                           const char* scenario, int /*create*/, const char* /*basis_path*/)
    : CplObject(user_instance, object_name, class_id, 0),
      m_slotName(slot_name),
      m_projectName(project),
      m_scenarioName(scenario) {
  if (IsEmpty(object_name)) NameByClass(*this, class_id);
  const std::string named = FileOf(class_id, file, nullptr, project, scenario);
  if (named.empty() || m_slotName.Get() == nullptr) return;
  CplBaseObject::operator=(CplBaseObject(user_instance, named.c_str(), ObjectName(), class_id));
  Validate(0);
}

CplProjectConfigItem::CplProjectConfigItem(unsigned long class_id, CplProjectConfig* config, const char* slot_name,
                                           int /*validate*/)
    : CplObject(config != nullptr ? config->UserInstance() : 0, nullptr, class_id, 0), m_slotName(slot_name) {
  if (config == nullptr) return;
  m_projectName.Set(config->ProjectName());
  m_scenarioName.Set(config->ScenarioName());
  const std::string name = DefaultName(class_id);
  CplBaseObject::operator=(CplBaseObject(config->UserInstance(), config->FnWithPath().c_str(),
                                         name.empty() ? config->ObjectName() : name.c_str(), class_id));
  if (m_slotName.Get() != nullptr) Validate(0);
}

CplProjectConfigItem::CplProjectConfigItem(CplProjectConfigItemSet* set, const char* entry, int /*validate*/)
    : CplObject(set != nullptr ? set->UserInstance() : 0, nullptr, 0, 0), m_slotName(entry) {
  if (set == nullptr || IsEmpty(entry)) return;
  m_projectName.Set(set->ProjectName());
  m_scenarioName.Set(set->ScenarioName());
  if (const std::string slot = set->EntrySlotName(entry); !slot.empty()) m_slotName.Set(slot.c_str());
  unsigned long entry_class = 0;
  pl::config::GetProjConfSetEntryClass(set->ClassId(), entry_class);
  CplBaseObject::operator=(
      CplBaseObject(set->UserInstance(), set->FnWithPath().c_str(), set->ObjectName(), entry_class));
  Validate(0);
}

int CplProjectConfigItem::GetRF(char* file) { return NoFile(file); }
int CplProjectConfigItem::GetLF(char* file) { return OwnFile(*this, file); }

CplProjectConfigItemSet::CplProjectConfigItemSet(unsigned long user_instance, unsigned long set_class,
                                                 const char* file, const char* object_name,
                                                 const char* /*slot_name*/, const char* project,
                                                 const char* scenario, int /*validate*/,
                                                 const char* /*basis_path*/)
    : CplValueObject(user_instance, nullptr, object_name, set_class),
      m_projectName(project),
      m_scenarioName(scenario) {
  if (IsEmpty(object_name)) NameByClass(*this, set_class);
  const std::string named = FileOf(set_class, file, nullptr, project, scenario);
  if (named.empty()) return;
  CplBaseObject::operator=(CplBaseObject(user_instance, named.c_str(), ObjectName(), set_class));
  SetValid(ObjectWithSlotExists(*this, nullptr));
}

CplProjectConfigItemSet::CplProjectConfigItemSet(unsigned long set_class, CplProjectConfig* config,
                                                 const char* name, int /*validate*/)
    : CplValueObject(config != nullptr ? config->UserInstance() : 0, nullptr, name, set_class) {
  if (config == nullptr) return;
  m_projectName.Set(config->ProjectName());
  m_scenarioName.Set(config->ScenarioName());
  if (IsEmpty(name)) NameByClass(*this, set_class);
  CplBaseObject::operator=(CplBaseObject(config->UserInstance(), config->FnWithPath().c_str(), ObjectName(), set_class));
  SetValid(ObjectWithSlotExists(*this, nullptr));
}

CplProjectConfigItemSetInMemory::CplProjectConfigItemSetInMemory(unsigned long class_id, const char* /*file*/,
                                                                 const char* /*object*/)
    : CplValueObject(0, nullptr, nullptr, class_id) {
  NameByClass(*this, class_id);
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
