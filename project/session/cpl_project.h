// CplCase and CplProject: a short-lived accessor of one project scenario,
// a value object over the scenario's project object "__PROJECT_OBJECT"
// (class 101) in "proj". Its slots hold the project's counters
// ("NextNew...") and import settings. Owned and deleted by its caller;
// objects opened through it live on after it.
//
// CplProject is an object with relations (CplObject): its relation file is
// "PROJNAZ" beside "proj", its connection file "PROJNCN"; it has no link file.
//
// NOTE: a declaration-level stand-in until project sessions are built: it
// opens (validate 0) or makes (validate 1) the project object of the cache
// scenario, lists its areas and keeps the merge lists; it does not copy from
// the archive, does not change the current directory, and lists no streams yet.
#pragma once

#include <string>

#include "platform/export.h"
#include "platform/lists/str_list.h"
#include "platform/lists/tlist.h"
#include "project/objecttree/cpl_object.h"

class CplObjectInfoNode;

class PL_EXPORT CplCase : public CplObject {
 public:
  // The object `object` of class `class_id` in `file` (a path may lead it).
  CplCase(unsigned long user_instance, const char* file, const char* object, unsigned long class_id = 0);

  // The case's object in its file (base value object).
  int Create() override { return CplValueObject::Create(); }
  int Exists() override { return CplValueObject::Exists(); }
  int Delete() override { return CplValueObject::Delete(); }

  const char* ProjectName() const { return m_projectName.c_str(); }
  const char* ScenarioName() const { return m_scenarioName.c_str(); }

 protected:
  // A case keeps no relations or links of its own unless it says so.
  int GetRF(char* file) override;
  int GetLF(char* file) override;

  std::string m_projectName;
  std::string m_scenarioName;
};

class PL_EXPORT CplProject : public CplCase {
 public:
  // (user instance, project, scenario, validate flag, template project,
  // template scenario, cache flag). An empty or null scenario means the
  // current one, else "BaseCase".
  CplProject(unsigned long user_instance, const char* project, const char* scenario, int validate,
             const char* template_project, const char* template_scenario, int cache);

  // The object infos of the project's areas, then its pipeline areas
  // (children of classes 155 and 165); 0 when none or when not valid.
  int GetAreas(TList<CplObjectInfoNode>* list, int sorted);

  // "PROJNAZ" with the project's path; 0 without a file.
  int GetRF(char* file) override;
  // "PROJNCN"; 0 without a file.
  int GetCF(char* file);
  // A project has no link file: an empty text, 0.
  int GetLF(char* file) override;
  // With 0, a new list (the caller's) of the project's streams; null when invalid.
  TList<CplObjectInfoNode>* GetStreams(unsigned long stream_class);

  static int GetMergeParameter();
  static void SetMergeParameter(int merge);

  // During a merge: the target project's component object names, internal
  // area names and area display names.
  static CStrList m_nEquipments;
  static CStrList m_nAreaList;
  static CStrList m_nAreaDispNames;

 private:
  static int m_bIsMerge;
};
