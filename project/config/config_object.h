// The configuration objects of a project: CplConfig (a value object with
// relations and links that remembers its basis path) and CplProjectConfig
// (the object of a configuration class in a scenario file, with its project
// and scenario, its groups and its reference data).
//
// A configuration object names its file and object (a missing file of a
// standard-basis or schedule class is the scenario's "STD" or "SCHD", a
// missing object name the class's default) and is valid when the object
// exists; with the validate flag 1 a missing object is made. Built with
// every text null and the flag 0, it is held in memory and carries the
// default object name of its class (ObjectName).
//
// Groups: "_Group_List" lists the group numbers (decimal, one a line); the
// slot named by a group number holds, under the class id in decimal, the
// names of that group's entries of the class, one a line.
//
// A configuration of a flat-file class (pl::classes::IsTextFileClass, e.g. the
// currency list 22010, "CURRENCY.DAT") is backed by its flat file in the
// scenario directory: valid when that file exists, its entries read through
// GetFFSpecsObj.
#pragma once

#include <memory>
#include <string>

#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/objecttree/cpl_object.h"
#include "project/objecttree/owned_text.h"
#include "project/core/class_tests.h"

class CplBaseData;
class CplFlatFile;
class CplProject;

class PL_EXPORT CplConfig : public CplObject {
 public:
  using CplObject::CplObject;

  // The directory of the project's basis (null when not given).
  const char* BasisPath() const { return m_basisPath.Get(); }
  void SetBasisPath(const char* path) { m_basisPath.Set(path); }

 private:
  pl::objecttree::OwnedText m_basisPath;
};

class PL_EXPORT CplProjectConfig : public CplConfig {
 public:
  // The object `object` (the class's default when empty) of `file` (the
  // class's configuration file when null) under `path`; `path` is also the
  // basis path. Validated with `flag`.
  CplProjectConfig(unsigned long user_instance, unsigned long class_id, const char* file, const char* object,
                   const char* project, const char* scenario, int flag, const char* path);
  // The configuration object of a class among the project's scenario files:
  // the class's configuration file ("STD" when it names none) beside the
  // project's "proj"; `name` null takes the class's default object name.
  CplProjectConfig(CplProject& project, unsigned long class_id, const char* name, int flag);
  ~CplProjectConfig() override;
  CplProjectConfig(const CplProjectConfig&) = delete;
  CplProjectConfig& operator=(const CplProjectConfig&) = delete;

  // Makes the object in its file (and the file when there is none).
  int Create() override;
  int Exists() override;
  // Deletes the object from its file and marks this invalid; 0 when the file
  // or object name is missing or the file cannot be opened.
  int Delete() override;

  virtual const char* ProjectName() const { return m_projectName.Get(); }
  virtual const char* ScenarioName() const { return m_scenarioName.Get(); }
  void SetProjectName(const char* project) { m_projectName.Set(project); }
  void SetScenarioName(const char* scenario) { m_scenarioName.Set(scenario); }

  // The default object name of a class; empty when it has none.
  static std::string getDefaultObjectName(unsigned long class_id);
  // The object file a class is kept in ("STD", "SCHD"); empty for none.
  static std::string getConfigFileName(unsigned long class_id);

  // `out` = the object name followed by "__$$__CFG_CARDS_"; 1.
  int GetCardSlotName(CplString& out);

  // Deletes "_Group_List" and every group slot it names; the result of
  // deleting the group slots, 0 when there is no group list.
  int DeleteGroupInfo();
  // Adds `entry` under `class_id` in group `group` (and the group to the
  // group list when new); 0 for an empty name.
  int SetGroupEntry(unsigned int group, unsigned long class_id, const char* entry);
  // The class ids (decimal) and entry-name texts of group `group`; both
  // lists are emptied first. 0 when the group list lacks the group.
  int GetGroupEntry(unsigned int group, CStrList& class_ids, CStrList& names);

  // 1 when the configuration holds reference data.
  int IsDataLoaded() const { return m_data != nullptr ? 1 : 0; }

  // The flat file that holds a flat-file configuration's data (owned by
  // this object), loaded when first asked for; null for other classes.
  CplFlatFile* GetFFSpecsObj();

 protected:
  // A configuration object not yet named: the subclasses name and validate it.
  CplProjectConfig(unsigned long user_instance, unsigned long class_id, const char* project, const char* scenario);

  // The relation and link files: for a class of the standard basis or the
  // schedule the object's own file with its path, else that name followed
  // by "AZ" respectively "LK"; 0 without a file name.
  int GetRF(char* file) override;
  int GetLF(char* file) override;

  // The reference data of the configuration (null when none is loaded).
  std::unique_ptr<CplBaseData> m_data;

 private:
  pl::objecttree::OwnedText m_projectName;
  pl::objecttree::OwnedText m_scenarioName;
  std::unique_ptr<CplFlatFile> m_flatFile;
  bool m_flatFileLoaded = false;
};
