// CplArchivedScenario: the host's handle on one scenario of one project as it
// lives in the archive (the current project location). Through it the host
// opens a scenario (locked, copied into the local cache and unpacked there),
// creates one from a template, and saves the open one under a new location
// and name. Cheap and copyable; the host builds one per scenario it works on.
//
// Names from outside are plain names (platform/fs/name_check.h) before they
// reach a path, and deletions stay inside the directory they belong to. Lock
// files found on the way are removed only when no process holds them and
// they name this user on this computer.
#pragma once

#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/core/pl_types.h"
#include "project/core/simulator_type.h"

class PL_EXPORT CplArchivedScenario {
 public:
  CplArchivedScenario(const char* project, const char* scenario);
  ~CplArchivedScenario();
  CplArchivedScenario(const CplArchivedScenario&) = default;
  CplArchivedScenario& operator=(const CplArchivedScenario&) = default;

  const char* ProjectName() const { return m_projectName.Text(); }
  const char* ScenarioName() const { return m_scenarioName.Text(); }
  void SetProjectName(const char* project);
  void SetScenarioName(const char* scenario);

  // The scenario's archive directory under the current project location;
  // 0 without both names, without a location or for a name that is not plain.
  int GetPath(CplString& path);
  int Exists();
  // Deletes the scenario's archive directory; 0 when it is locked by another
  // process (a lock this process holds is released first).
  int Delete();
  // Locking goes through the scenario lock functions; these change nothing.
  int Lock(int mode);
  int UnLock();
  int IsLocked();
  int IsReadLocked();

  // Appends the simulator template scenarios (inch-pound, then metric); 1.
  int Get_Templates(CStrList* templates);

  // Makes `location` the current project location, locks the scenario,
  // copies it into the cache and unpacks it there; 1 when it is ready to
  // open. A scenario of the current project is refused ("Project is locked").
  // Without a project the user chooses one in the project dialog.
  int Open_Project(const char* location, const char* project, const char* scenario);
  // Creates the scenario at `location` from a template archive (a ".pzt"
  // path, or the name of a user template), else from the default template
  // project of the unit system (0 inch-pound, 1 metric), and opens it. An
  // existing scenario is refused, or with `overwrite` replaced: only that
  // scenario, and only once the new one opened. The fifth and seventh
  // arguments are not used.
  int New_Project(const char* location, const char* project, const char* scenario, int unit_system, int unused,
                  const char* template_name, const char* unused_text, int overwrite);
  // Saves the open scenario (closing its object files first) under
  // location/project/scenario, moving its lock and its cache copy there and
  // making them current; the result of the archive save. The location
  // becomes current for this process only; the installation's settings keep
  // their archive directory.
  int SaveAs_Api(unsigned long user_instance, const char* location, const char* project, const char* scenario);

  // Remembers the status window's flag, then sets `flag`.
  void SetStatusFlag(int flag);
  int GetStatusFlag() const { return m_previousStatusFlag; }
  void SetSimulatorWnd(int window) { m_hostWindow = window; }
  int GetSimulatorWnd() const { return m_hostWindow; }
  void SetSimulator(PL_SIMULATOR_TYPE simulator) { m_simulator = simulator; }
  static PL_SIMULATOR_TYPE Simulator() { return m_simulator; }
  void SetReloadParam(int reload) { pl::facade::SetReloadParam(reload); }
  static int GetReloadParam() { return pl::facade::ReloadParam(); }

  // Brings a scenario just opened or created to the current program version
  // (new_project: also gives it its main area and standard-basis links and
  // saves it); when the program's version moved on or the scenario is new,
  // refreshes its report files and derived configuration data. The
  // upgrade's result; 0 for a project that is not valid ("Invalid Project.").
  int RunUpdater(int new_project, int unit_flag);
  // The investment and engineering-start values of the host's dialog, into
  // the current scenario: numbers above 0 only; the engineering start only
  // with a day, a month and a year (the year's last two digits, the month in
  // upper case).
  void SetInvestmentSpecs(double operating_hours, double economic_life, double startup_years, int start_day,
                          const char* start_month, int start_year, CplString& title);

  // ---- Simulator data and the data share ----
  // Imports the simulation file (simulator 1 or 4, SetSimulator) into the
  // scenario, first or again; 0 (with "Select Appropriate Simulation File")
  // for another simulator, the scenario's simulator case left as it was.
  int Load_SimulatorData(const char* file);
  // Reloads only the named blocks of a simulation the scenario holds (a
  // whole load when it holds none); 1.
  int LoadBlock(const char* file, CStrList& blocks);
  // Empties the scenario's standard-basis file choice and rebuilds the
  // project's area links; 1.
  int SelectStdBasis(int& unit_flag);
  // The open data share: connected (opened from the scenario's input file
  // when none is open), updated, or given the file of `file` (a ".xml"
  // simulation file stands for the ".vds" file of its name), which is also
  // recorded as the scenario's input file.
  void ConnectToVeloraDataShare();
  void UpdateVeloraDataShare();
  void SetDatashareFile(const char* file);
  // Appends the data-share identifier of each named block that has one.
  void FindIds(CStrList& blocks, CStrList& ids);

 protected:
  int NamesSpecified() const;
  int CreateFromDefault(const char* location, const char* project, const char* scenario, int unit_system);

 private:
  int OpenNamed(const char* project, const char* scenario);
  int OpenChosen();
  void SweepLockFiles();

  CplString m_projectName;
  CplString m_scenarioName;
  int m_createdFromTemplate = 1;
  int m_hostWindow = 0;
  int m_previousStatusFlag = 0;

  static PL_SIMULATOR_TYPE m_simulator;
};
