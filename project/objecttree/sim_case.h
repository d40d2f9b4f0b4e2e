// CplSimCase: the simulator case of a project scenario, the object named by
// the case name ("proc" when empty) in the scenario's process file "proc".
// It knows the simulator type stored in that file, lists the flowsheet areas
// and unit operations "proc" holds, creates and builds the case's files, and
// lists the blocks of the open data share with their display names.
// Constructing a case makes the scenario's cache directory current; its files
// are named by their full paths all the same.
//
// CplSimCaseObject: an object of a simulator case (flowsheet area 205, unit
// operation 405, process object 406, mapping object 505, stream 705,
// pre-mapped stream 905), with the relation file "procAZ", the connection
// file "procCN" and the mapping file "projmap" beside it. Streams keep a
// mirror in the project's stream file "ovrproj". A unit operation names its
// record in the open data share by its GUID slots; the flag operations work
// on that record, and a data share that fails counts as no record.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/export.h"
#include "platform/lists/str_list.h"
#include "platform/lists/tlist.h"
#include "project/core/pl_types.h"
#include "project/objecttree/cpl_case.h"
#include "project/objecttree/item_object.h"
#include "project/objecttree/owned_text.h"

class VcpBaseRecord;
class CplObjectInfoNode;

class PL_EXPORT CplSimCase : public CplCase {
 public:
  // (user instance, case name, project, scenario, validate flag, simulator
  // type). With the validate flag the type is stored in the case file, and a
  // missing case is created when it can be.
  CplSimCase(unsigned long user_instance, const char* case_name, const char* project, const char* scenario,
             int validate, PL_SIMULATOR_TYPE type);
  ~CplSimCase() override;

  // 1 when the scenario is a simulation project whose connection file is
  // built or can be built now; stores the stored simulator type again.
  int Exists() override;
  // Creates "proc" for a simulator-B case and builds its connection files.
  int Create() override;

  const char* ProjectName() const override { return m_pszProjectName.Get(); }
  const char* ScenarioName() const override { return m_pszScenarioName.Get(); }
  virtual void SetProjectName(const char* name) { m_pszProjectName.Set(name); }
  void SetScenarioName(const char* name) override { m_pszScenarioName.Set(name); }
  virtual void SetBaseFn();

  // The simulator type stored in the case file, read afresh; 0 when the
  // file cannot be read.
  PL_SIMULATOR_TYPE SimType() const;

  // Empties `areas` and lists the case's flowsheet areas (class 205); 0 for
  // a case that is not valid (the list untouched) or without areas.
  int GetFlowsheetAreas(CStrList& areas);
  // Empties `unit_ops` and lists the unit operations of every flowsheet
  // area; 0 for a case that is not valid (the list untouched).
  int GetUnitOps(CStrList& unit_ops);

  using BlockNameMap = std::map<std::string, std::string>;
  // The blocks of the open data share, by record GUID text, with their
  // display names: built on the first call from the data share open then,
  // owned by the case (a BlockNameMap*).
  void* GetVdsRecordMap();
  // Fills the block-name map from the open data share.
  void GetVdsSimulationBlocks();

 protected:
  void Init();
  void SetSimType(PL_SIMULATOR_TYPE type);
  // Enters the blocks of the "Simulation" sub-flowsheet of a container block
  // under names qualified by the sub-flowsheet's (and `parent`'s); 1 when
  // the block is such a container, 0 for a column or a block without blocks
  // beneath it.
  int ReadVdsSubflowsheetData(VcpBaseRecord* block, PL_SIMULATOR_TYPE type, const char* parent);
  int GetRF(char* file) override;
  virtual int GetCF(char* file);
  int GetLF(char* file) override;

 private:
  struct SubflowsheetWalk;
  int WalkSubflowsheet(VcpBaseRecord* block, PL_SIMULATOR_TYPE type, const char* parent, SubflowsheetWalk& walk);

  pl::objecttree::OwnedText m_pszProjectName;
  pl::objecttree::OwnedText m_pszScenarioName;
  std::unique_ptr<BlockNameMap> m_pBlockNameMap;
};

class PL_EXPORT CplSimCaseObject : public CplItemObject {
 public:
  CplSimCaseObject(const char* name, unsigned long class_id, CplSimCase& parent, int validate);
  CplSimCaseObject(const char* name, unsigned long class_id, CplSimCaseObject& parent, int validate);
  ~CplSimCaseObject() override;

  int Create() override;
  // A unit operation: 1 when its "ITEM MODEL" reads; a stream: the fluid
  // classification of it; 0 for any other object. Writes nothing itself.
  int Commit() override;

  // The simulator type taken from the parent at construction.
  PL_SIMULATOR_TYPE SimType() const { return m_eSimType; }

  // A flowsheet area's unit operations appended to `unit_ops` (data word
  // 0); 0 for another object or an area without any.
  int GetUnitOps(TList<CplObjectInfoNode>* unit_ops, int flag);
  // The same by name, each with its class as the data word; the list is not
  // emptied first.
  int GetUnitOps(CStrList& unit_ops, int flag);
  // The flowsheet area (class 205) a unit operation (405) lies in: the last
  // of its parents of that class. 0 (and `flowsheet` untouched) for another
  // object or one without such a parent.
  int GetParentFlowsheet(CplString& flowsheet);
  // A unit operation's project components, as the mapping file lists them
  // under its name, appended to `targets`; 0 for another object.
  int GetMappedTargets(CStrList& targets);

  // The data-share flags of the object's unit-operation record. Without an
  // open data share or a record they change nothing (the getter answers 0).
  void SetVdsMappingFlag(int flag);
  void ClearDatashareMapFlag();
  int GetDatashareMapflag();
  void SetDatashareMapflag(int flag);
  // Takes the block's economic data out of the data share: `names` holds
  // project component names one a line, or "_DO_NOT_MAP".
  void RemoveSubflowsheetFromDataShare(char* names);

  using CplObject::GetData;
  using CplObject::SaveData;
  // The object's slots for the user interface, Hidden ones left out, with
  // the units of numbers and an edit button on slots that name sub-objects.
  int GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& facets, CStrList* titles) override;
  int SaveData(unsigned long count, CStrList& names, CStrList& values, CStrList& facets, CStrList* titles) override;

  int GetCF(char* file) override;

 protected:
  int GetRF(char* file) override;
  int GetLF(char* file) override;
  virtual int GetMF(char* file);
  int AddToParent() override;
  int DeleteFromParent() override;
  int AddToObject() override { return 1; }
  int PostCreate() override;
  int PostDelete() override;
  void Init() { m_eSimType = PL_SIMULATOR_NONE; }
  void SetSimType(PL_SIMULATOR_TYPE type) { m_eSimType = type; }

 private:
  // What both constructors take from the parent: its simulator type, the
  // object's file, and (from a valid parent) its project and scenario names;
  // false for a parent that is not valid.
  bool AdoptParent(PL_SIMULATOR_TYPE type, int parent_valid, const char* project, const char* scenario);
  // The list object of this object's class in its file and the slot of it
  // that names this object; false for a class that is listed nowhere.
  bool ParentListSlot(std::string& list_object);

  PL_SIMULATOR_TYPE m_eSimType = PL_SIMULATOR_NONE;
};
