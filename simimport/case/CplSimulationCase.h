// CplSimulationCase: the simulation case of a project scenario, the entry of
// the simulator results import and the keeper of the open data share.
//
// Constructing a case closes the data share the previous case left open
// (pl::vdb::CloseShare: saved when changed, every record detached, later calls
// fail) and opens its own file; the top of the open share stays in the
// process-wide m_VdbTop, holding one reference, after the case is gone, until
// the next case is constructed. A case constructed while another case's Read
// runs opens nothing and leaves that share alone.
//
// Read fills the scenario's process object file "proc" from the share: it
// works on a counted working copy of the case that owns the simulation
// database from InitDB to CloseDB, and both are released on every path.
//
// The class-wide maps: the economic class registry (creator of each economic
// item class by its exact 14-character key), the model maps (block kind and
// economic model of a simulator model name, filled once per process) and the
// unit map (data-share unit code to unit text, filled again at each opening,
// five texts by the simulator type). Look names up through KindOf and
// EconModelOf (model_maps.h), which never add entries.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/com/com_ptr.h"
#include "platform/export.h"
#include "platform/vdb/VdbComInterfaces.h"
#include "project/core/pl_types.h"
#include "simimport/case/data_model.h"

class CplSimulationDB;
class VcpBlock;
class VcpProjectEquipment;
class VcpStream;
class VcpTopRecord;

class PL_EXPORT CplSimulationCase {
 public:
  // Makes, on the heap, an object of one economic item class in the top: on a new
  // record of the class for a null or empty text, else on the record the top gives
  // for the text. The caller owns the object and deletes it.
  using EconCreator = VcpProjectEquipment* (*)(IVdbTop* top, char* guid);
  using EconClassMap = std::map<std::string, EconCreator>;

  // Opens the data share of `file` (a simulation file named ".xml" stands for
  // the ".vds" file beside it). The case starts with no reference counted: its
  // maker owns it and does not call Release.
  CplSimulationCase(unsigned long user_instance, const char* project, const char* scenario, const char* file,
                    PL_SIMULATOR_TYPE type);
  // The working copy: the source's texts, type, handle, flag and user instance,
  // its own wrapper on the source's top record, no manager and no database, and
  // one counted reference. REQUIRES: the source holds a top record.
  CplSimulationCase(const CplSimulationCase& other);
  CplSimulationCase& operator=(const CplSimulationCase&) = delete;
  // Leaves m_VdbTop open; frees the case's own wrapper and manager.
  virtual ~CplSimulationCase();

  int AddRef();
  // Deletes the case when the count reaches 0; answers the count left.
  int Release();

  void SetProjectName(const char* name);
  void SetScenarioName(const char* name);
  void SetFlowsheetName(const char* name);
  // Keeps the path; one whose extension is ".xml" (any case) becomes the
  // ".vds" path of the same name. A path too long for the store is refused
  // and leaves no path.
  void SetDataShareFile(const char* file);

  char* ProjectName();
  char* ScenarioName();
  char* FlowsheetName();
  char* DataShareFile();
  unsigned long UserInstance() const { return m_ulUserInstance; }
  PL_SIMULATOR_TYPE SimulatorType() const { return m_eSimulatorType; }
  void SetHandle(int handle) { m_nHandle = handle; }

  // The simulation database: set on the working copy during Read only.
  CplSimulationDB* DBObject() const { return m_pDB.get(); }
  // The simulation database's file, or null without one.
  const char* DBPath() const;
  // Writes the database's list objects, closes it saving, deletes its import
  // objects and the database. Nothing without a database.
  void CloseDB();

  // The top of the open data share, null when none is open.
  static IVdbTop* GetVdbTop() { return m_VdbTop; }

  // Whether the open share has what Read imports: a top record naming a main
  // flowsheet record. A caller checks it before it drops anything the import
  // replaces.
  bool HasMainFlowsheet() const;
  // Imports the share's main flowsheet into "proc"; false when no share is
  // open, the share has no main flowsheet (then "proc" is left untouched) or
  // "proc" cannot be opened as the simulation database.
  virtual bool Read();
  // 1 once a valid simulation database and a top record were seen.
  virtual int IsValid();
  virtual void ReadStream(VcpStream* stream);
  virtual void ReadBlock(VcpBlock* block);

  static EconClassMap m_VdbUXQObjectcreatormap;
  static IVdbTop* m_VdbTop;
  static std::map<std::string, DataModelEnum, std::less<>> m_Simmodelmap;
  static std::map<std::string, std::string, std::less<>> m_Econmodelmap;
  static std::map<int, std::string> m_siunitmap;

 private:
  // Fills the model maps when they are empty.
  static void Init();
  // Opens "proc" as the simulation database, keeping only its objects of
  // class 705; no database when it is not valid.
  void InitDB();
  void OpenVeloraDataShare();
  bool OpenCreateTopRecord(const char* path);
  void ConstructSIUnitMap();
  void ConstructVdbEconclassmap();
  // Drops the open share's top: closed, then the reference m_VdbTop holds released.
  static void CloseOpenShare();

  unsigned long m_ulUserInstance = 0;
  std::optional<std::string> m_pszFlowsheetName;
  std::optional<std::string> m_pszDataShareFile;
  std::optional<std::string> m_pszProjectName;
  std::optional<std::string> m_pszScenarioName;
  int m_nHandle = 0;
  PL_SIMULATOR_TYPE m_eSimulatorType = PL_SIMULATOR_NONE;
  pl::com::ComPtr<IVdbManager> m_pManager;
  std::unique_ptr<VcpTopRecord> m_pTopRecord;
  std::unique_ptr<CplSimulationDB> m_pDB;
  int m_bValid = 0;
  int m_nRefCount = 0;
};
