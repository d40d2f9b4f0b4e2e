// CplProject: the short-lived accessor of one project scenario, built for one
// operation and destroyed after it; the value object over the scenario's
// project object "__PROJECT_OBJECT" (class 101) in "proj". Building it can
// copy the scenario from its archive into the local cache (cache flag), makes
// the scenario's cache directory the process's current directory when that
// directory exists (callers rely on it), and makes sure the project object
// exists. A caller checks IsValid before use.
//
// The accessor itself names every file by its absolute path (Path() is the
// cache directory, made absolute when built), so accessors alive at once do
// not redirect each other through the current directory.
//
// CplProject is an object with relations (CplObject): its relation file is
// "PROJNAZ" beside "proj", its connection file "PROJNCN"; it has no link file.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/lists/str_list.h"
#include "platform/lists/str_list_pair.h"
#include "platform/lists/tlist.h"
#include "project/api/pl_api.h"
#include "project/core/pl_types.h"
#include "project/objecttree/cpl_case.h"

class CplCardFile;
class CplODB;
class CplObjectInfoNode;
class CplProjectObject;
class CplResult;
class CplTemplateInfo;

class PL_EXPORT CplProject : public CplCase {
 public:
  // (user instance, project, scenario, validate flag, template project,
  // template scenario, cache flag). A null or empty scenario means the
  // current one, else "BaseCase"; the directory follows the scenario as
  // given (null: the current scenario's, else the project's; "": the
  // project's with a trailing separator). The template scenario defaults to
  // "BaseCase". With validate 1 a scenario that does not exist is created
  // from the template project.
  CplProject(unsigned long user_instance, const char* project, const char* scenario, int validate,
             const char* template_project, const char* template_scenario, int cache);
  // Deletes the held results, and the process-wide object list when this
  // accessor owns it.
  ~CplProject() override;
  // The same scenario, object, names, templates, name pairs and callback. A
  // copy holds no results and has loaded no units (only the accessor that
  // loaded them unloads them); assignment keeps the accessor's own results.
  CplProject(const CplProject& other);
  CplProject& operator=(const CplProject& other);

  // 1 when the scenario is in the cache, or in the archive (then copied into
  // the cache, whatever the copy gives); gives the project object class 101
  // and the "proc" object class 115 when they lack one, and sets up the
  // installation-bulk files. 0 when the project file is there but the store
  // refuses to open it (damaged, not an object file, or newer): the loader's
  // last error (pl::objstore::LastErrorMessage) names the file.
  int Exists() override;
  // Copies the template scenario into the cache as this scenario, saves it
  // to the archive as a tree and sets it up; 0 when it exists in the cache,
  // a template is not set or a step fails. The project sessions do the
  // work (CreateFromTemplate), through the hook they set.
  int Create() override;
  // Create's work, done by the project sessions.
  int CreateFromTemplate();
  // Commits and closes the scenario's object files, packs it when archives
  // are compressed and saves it into the archive as `scenario` (null or
  // empty: its own name); a tree copy with `tree_copy`.
  int Save(const char* scenario, int tree_copy);
  // Releases the scenario's lock.
  int Close();
  // Removes the scenario from the archive, and the project when no scenario
  // is left; 0 when nothing was deleted.
  int DeleteArchive();
  // Nothing: always 0.
  int DeleteCache(const char* unused);

  // Stream classes: 3005 process, 3105 added utility, 3205 added pre-mapped,
  // 3305 user-added process; 0 all four in the order 3005, 3205, 3105, 3305.
  // A new list (the caller's) of the streams' object infos; null for another
  // class or an accessor that is not valid.
  TList<CplObjectInfoNode>* GetStreams(unsigned long stream_class);
  // Appends the stream names to `names`; 0 for another class or an accessor
  // that is not valid.
  int GetStreams(unsigned long stream_class, CStrList& names);
  // One stream class (not 0) into the caller's list.
  int getStreams(unsigned long stream_class, TList<CplObjectInfoNode>& list);
  int getStreams(unsigned long stream_class, CStrList& names);

  // The object infos of the project's areas, then its pipeline areas
  // (children of classes 155 and 165); 0 when none or when not valid.
  int GetAreas(TList<CplObjectInfoNode>* list, int sorted);
  // Appends the areas' object names, with `sorted` by their reference
  // numbers ("__pl__REFERENCE_NUMBER"); 0 when none or when not valid.
  int GetAreas(CStrList& names, int sorted);
  // Appends the object names of the components of the area `area` (its
  // object or display name), or of every area when `area` is null or empty,
  // with `sorted` by their reference numbers; 0 when not valid or the area
  // does not exist.
  int GetEquipment(CStrList& names, const char* area, int sorted);
  // The renumbering of the areas and the reordering of the components'
  // order numbers: numbers are kept as they are for now; each answers 1.
  int RenumberAreas();
  int ReorderAll();
  // Writes `cards` into a temporary scrambled card file in the current
  // directory and has the cost engine evaluate it as items
  // (CplAppTasks::EvaluateItem); the file is removed after the run. The
  // run's answer; 0 when not valid or the file cannot be written. Defined
  // with the cost-engine tasks, which it runs.
  int EvaluateItems(const char* cards, const char* work_name, PL_SPECS_TYPE type, int* first, int* second, int* third);

  // "PROJNAZ" with the project's path; 0 without a file (512 bytes).
  int GetRF(char* file) override;
  // "PROJNCN"; 0 without a file.
  int GetCF(char* file);
  // A project has no link file: an empty text, 0.
  int GetLF(char* file) override;
  // The object file "proj"; the object's path.
  virtual void SetBaseFn();
  virtual void SetBasePath(const char* path);

  // The position (from 1) of the first entry of the scenario's currency list
  // (class 22010, "CURRENCY.DAT") whose base and user currency symbols are
  // these, without regard to case; -1 when none is or the list cannot be read.
  int FindItemFromCurrencyDat(const char* base, const char* currency);

  // Project-level cards grouped into the open standard-basis file: deletes
  // the standard-basis objects that the groups recreate, in one write (1
  // when every one present was deleted; 0 for a null or invalid file), then
  // walks "Card Summary", hands each group object to its group's handler,
  // runs the set commit of each family met once (CS, CD, EN, PC, PD, W, PB)
  // and deletes the summary (1; 0 for a null or invalid file). The groups
  // "U Cards" and "GP Cards" have no handler: their objects stay.
  static int CleanGroupedCards(CplODB* file);
  static int ProcessGroupedCards(CplODB* file, const char* directory, PL_SPECS_TYPE type, const char* project,
                                 const char* scenario);

  // Handlers of the project-level card groups of an open standard-basis
  // file, each given one group object's name ("<group> [k]"): the units
  // groups write the input or output units object and its nine unit items;
  // the I, X and G groups write each record into the indirects, escalation,
  // index sets or specification objects. Each deletes its group object and
  // answers 1; 0 for an empty name, a null or invalid file or an unreadable
  // group object (the object stays). The "A Cards" handler reads nothing and
  // answers 0. The specs type is not used.
  static int ProcessInputUnitsGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                                    const char* project, const char* scenario);
  static int ProcessOutputUnitsGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                                     const char* project, const char* scenario);
  static int ProcessIGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                           const char* project, const char* scenario);
  static int ProcessAGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                           const char* project, const char* scenario);
  static int ProcessXGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                           const char* project, const char* scenario);
  static int ProcessGGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                           const char* project, const char* scenario);

  // A text specs deck into the project: with `with_project_cards` its
  // project-level cards first, then its areas and components, created
  // (`update_mode` 0) or updated (1). Non-zero on success.
  //
  // No card is imported: 1 when the deck can be read, else 0.
  int ImportSpecs(const char* deck, PL_SPECS_TYPE type, int update_mode, int with_project_cards);
  // Rebuilds the standard-basis objects of the scenario's "STD" file from
  // project-level cards (one a line): groups them, cleans and processes the
  // groups, stamps "Explosion Build Number" of "Standard Basis File
  // Information" and rebuilds the project's and the basis's links. The
  // grouping's answer; 0 for a text without lines or an "STD" that cannot
  // be opened.
  int ExplodeCards(const char* cards);
  // Explodes the cards of every area and component into their slots unless
  // "Explosion Build Number" of "Project File Information" equals the
  // program's build number (then 1 at once). With the product "OVR",
  // "Sorvane" or "Tradix" the parent and children relations recorded with a
  // stale class are recorded again. 1 when an area with components was
  // processed, and then the stamp is written; else 0.
  int ExplodeProject();
  // Writes the project's stream information beside its cards; nothing is
  // written yet: 0.
  int CreateStreamsInfo();

  // Refreshes the property library's report workbooks from the
  // installation's report reference file; 0 when the accessor is not valid
  // or there is no such file. The argument is not used.
  int ExportSpreadsheets(int unused);
  // After an evaluation: refreshes the workbooks as an evaluation's and
  // writes this scenario's project name, scenario name and archive directory
  // into the summary file "YPROJID" in the scenario's directory, through a
  // copy "YPROJID.tmp" removed afterwards. 0 when the accessor is not valid,
  // there is no reference file or no summary file.
  int ExportSumSpreadsheet();

  // Takes the plain (`copy` 0) or already scrambled (`copy` 1) standard text
  // file at `path` as the scenario's "STD.STD", marks its header for the
  // results database and saves its project card values into the project.
  // The specification kind is not read. 0 for an empty path or an accessor
  // that is not valid.
  int impSF(const char* path, PL_SPECS_TYPE type, int copy);

  // The scenario's results, held for the accessor, or null (also when the
  // accessor is not valid). A held result is deleted with the accessor.
  CplResult* GetResult();
  // Holds `result` (null: none) in place of the held one, which is deleted
  // when `delete_old` is set and otherwise left to whoever else holds it.
  void SetResult(CplResult* result, int delete_old);

  // The host's function told of every item merged or imported through this
  // accessor (null: none).
  void SetCallback(PlAPICallback callback);

  // The process-wide list of the in-memory templates of an area's
  // configuration items, or null. SetMemObjList takes a new list over,
  // deleting the one held; null is ignored.
  static std::vector<CplTemplateInfo>* GetMemObjList();
  static void SetMemObjList(std::vector<CplTemplateInfo>* list);

  // The merge flag, which the host sets around a merge.
  static int GetMergeParameter();
  static void SetMergeParameter(int merge);

  // The process-wide object list, or null. The list has one owner: the
  // accessor that installed it with SetOwnedObjList (deleted with that
  // accessor) or, after SetObjList, the process (deleted when replaced). A
  // pointer from GetObjList is valid until then; destroying another
  // accessor does not touch it.
  static TList<CplObjectInfoNode>* GetObjList();
  // Replaces the list, taking it over; null is ignored.
  static void SetObjList(TList<CplObjectInfoNode>* list);
  // Replaces the list, taking it over for this accessor; null is ignored.
  void SetOwnedObjList(TList<CplObjectInfoNode>* list);

  // Rebuilds the process-wide object list from the project's areas and
  // their components (the areas first, then each area's components) and
  // the look-up of components by reference number ("__pl__REFERENCE_NUMBER");
  // 1, or 0 when the accessor is not valid.
  int InitObjectList();
  // A new component (the caller's) whose reference number is `reference`,
  // from the look-up of the last InitObjectList; null when there is none.
  CplProjectObject* FindObjectByRefID(long reference);
  // Writes the reference cross file "ZPROJID" into the current directory:
  // a line per component "ref | code | code+ref| object name | description",
  // then a line per area "0 | | AR0key| object name | display name"; 1/0.
  int GenerateNumbersRef();
  // The project's own currency in the scenario's currency list
  // ("CURRENCY.DAT"): answers 1 and leaves the list as it is.
  int AppendProjCurrencyToCurrencyDat();

  // Merging areas of another open project (`source`) into this one, each
  // with its components, under names and report groups that do not collide
  // with this project's; every item made is told to the host's function.
  // A merge past 300 areas or 90 report groups is refused with a message
  // and leaves the process-wide merge lists empty. Defined with the project
  // sessions.
  //
  // Every area of the source, in ascending order of report group number; 1,
  // or 0 when refused or the source is missing, not valid or has no areas.
  int MergeProject(CplProject* source);
  // The named areas of the source (areas, else pipeline areas), in the
  // order given.
  void MergeAreas(CStrList& areas, CplProject* source);
  // One area and its components; the two lists are not used (the merge
  // lists are). A negative `progress` writes no component lines. 1/0.
  int MergeArea(CplProjectObject* area, CplProject* source, CStrList& unused_areas, CStrList& unused_components,
                int progress);
  // One component of `source_area` into `area`; `components` holds the
  // names its display name is tested against. 1/0.
  int MergeEquipment(const char* component, CplProjectObject* area, CplProjectObject* source_area,
                     CplProject* source, CStrList& components);
  // Installs the templates of the area's configuration items as the
  // in-memory template list (GetMemObjList); 1.
  int SetAreaTemplateData(CplValueObject* area);

  // Process-wide text lists, empty from load: during a merge the target
  // project's component object names, internal area names and area display
  // names; the reference numbers of areas and items of the object lists; the
  // models of a version upgrade.
  static CStrList m_nEquipments;
  static CStrList m_nAreaList;
  static CStrList m_nAreaDispNames;
  static CStrList m_lAreaRefIDs;
  static CStrList m_lRefIDs;
  static CStrList m_nUpdateVSModelsList;

 protected:
  // No templates, results or callback.
  void Init();
  // Tells the host's function, when there is one, of the item `name`.
  void NotifyHost(const char* name, enumPlAPICallbackReason reason) const;

  // The project-level deck at the start of a card file: with specs type 7
  // the scheduler deck (wSpanC), else the 80-column header card and the
  // stored cards of the configuration objects in their fixed order, written
  // with one Write (1). Stores the program's build as "GpBuildNumber" of
  // "Standard Basis Input File" and commits "Project Remarks" first.
  int wC(CplCardFile& file, PL_SPECS_TYPE type);
  // The scheduler deck: its header card and the schedule objects' cards; 1,
  // or 0 without writing for a specs type other than 7.
  int wSpanC(CplCardFile& file, PL_SPECS_TYPE type);

  const char* TemplateProject() const;
  const char* TemplateScenario() const;
  void SetTemplateProject(const char* project);
  void SetTemplateScenario(const char* scenario);

 private:
  // The file `name` beside "proj" (under the path; bare without one).
  std::string ScenarioFile(const char* name) const;
  // Takes the scenario's "STD.STD" in as the standard basis of a new project
  // file, through a temporary copy ("STDT*.TMP") removed afterwards.
  void ImportStandardBasis();
  // impSF for a given path, whether or not the accessor is valid yet.
  int TakeStandardTextFile(const char* path, int copy);

  // Handlers of the set-filling card groups: each appends one entry per
  // record of the group object to the item set of its kind, commits each
  // entry, deletes the group object and answers 1; 0 for an empty name, a
  // null or invalid file or an unreadable group object. With a non-zero
  // `commit` the family's sets are committed at the end of the call until
  // one commit succeeds; the walk passes 0 and runs the family's set commit
  // (Do..SetCommit) once after all groups. Specs type 4 adds fixed
  // identifiers to power-distribution and process-control entries.
  static int ProcessCDGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                            const char* project, const char* scenario, int commit);
  static int ProcessCSGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                            const char* project, const char* scenario, int commit);
  static int ProcessENGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                            const char* project, const char* scenario, int commit);
  static int ProcessWGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                           const char* project, const char* scenario, int commit);
  static int ProcessPDGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                            const char* project, const char* scenario, int commit);
  static int ProcessPCGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                            const char* project, const char* scenario, int commit);
  static int ProcessPBGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                            const char* project, const char* scenario, int commit);
  // Rental, drawing and barchart sets are committed by their handler; the
  // schedule, title and remark objects are written as single objects.
  static int ProcessERGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                            const char* project, const char* scenario);
  static int ProcessDWGGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                             const char* project, const char* scenario);
  static int ProcessPSGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                            const char* project, const char* scenario);
  static int ProcessTGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                           const char* project, const char* scenario);
  static int ProcessRGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                           const char* project, const char* scenario);
  // Set commits of the families: the family's existing sets are committed in
  // order until one commit succeeds (one successful commit writes the cards
  // of the whole family); 1 whatever the commits gave, 0 for a null or
  // invalid file.
  static int DoCDSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario);
  static int DoCSSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario);
  static int DoENSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario);
  static int DoWSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario);
  static int DoPDSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario);
  static int DoPCSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario);
  static int DoPBSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario);
  // The tests of the group handlers reach the private handlers through it.
  friend class GroupHandlersTestAccess;
  // An item's card-file export begins with the project's cards (wC).
  friend class CplProjectObject;

  // Old and new names of the items an import from another project took over.
  CplStrListPair m_namePairs;
  std::optional<std::string> m_templateProject;
  std::optional<std::string> m_templateScenario;
  CplResult* m_result = nullptr;
  PlAPICallback m_callback = nullptr;

  static int m_bIsMerge;
  static std::unique_ptr<TList<CplObjectInfoNode>> m_picObjList;
  static const CplProject* m_objListOwner;
  // The project's areas as the object lists keep them, and whether the lists
  // are up to date.
  static std::unique_ptr<TList<CplObjectInfoNode>> m_picAreaObjList;
  static int m_bIsListValid;
  // Position in the object list of each component reference number.
  static std::map<long, unsigned long> m_refPositions;
  static std::unique_ptr<std::vector<CplTemplateInfo>> m_picMemObjList;
};
