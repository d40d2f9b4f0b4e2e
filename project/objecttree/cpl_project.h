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

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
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
class CplSlot;
class CplString;
class CplTemplate;
class CplStream;
class CplTemplateInfo;
class CplValueObject;

namespace pl::costengine {
class ProjectCostWork;
}  // namespace pl::costengine
namespace pl::session {
class ImportWork;
class ScenarioFileWork;
}  // namespace pl::session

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

  // Lists of the project's areas and items (children of the project object:
  // areas of class 155, pipeline areas of class 165, and their items). The
  // lists given are appended to, never emptied; 0 when the accessor is not
  // valid. Sorted, areas follow their report group and reference number,
  // items their order number, else their reference number.
  //
  // The areas' object names, each with the number 0; or copies of their
  // object infos. 0 when the project's children cannot be read.
  int GetAreas(CStrList& names, int sorted);
  int GetAreas(TList<CplObjectInfoNode>* list, int sorted);
  // The items of the area `area` (area, else pipeline area in a pipeline
  // project), or of the whole project when `area` is null or empty: object
  // names (every area and pipeline area), or copies of object infos (areas
  // of class 155 only; with `by_reference` ordered by reference number).
  int GetEquipment(CStrList& names, const char* area, int sorted);
  int GetEquipment(TList<CplObjectInfoNode>* list, const char* area, int sorted, int by_reference);
  // Each component's object name and the name it shows (its "Display Name"
  // less the first 14 characters when longer than that), lists in step; 1.
  int GetEquipmentWithDisplayName(CStrList& names, CStrList& display_names);

  // Renumbering in the present order. Areas (class 155, then pipeline areas
  // 165): report groups 1, 2, ... (group 91, the pipeline areas', is kept
  // and never counted), "ArAreaReferenceNumber" 1, 2, ... within a group and
  // "__pl__REFERENCE_NUMBER" 1, 2, ... over all; sets
  // "NextNewReportGroupNumber" and "NextNewAreaInternalNumber". Items of
  // all areas: "__pl__REFERENCE_NUMBER" 1, 2, ... in order-number order (a
  // missing order number is first taken from the reference number); sets
  // "NextNewComponentNumber". Each answers 0 when an area or item could not
  // be written, and then leaves the counters as they were.
  int RenumberAreas();
  int RenumberEquipment();
  // Both, the items whatever the areas gave; 1 only when both gave 1.
  int RenumberAll();
  // Items of the areas of class 155 only: "__pl__ORDER_NUMBER" 1, 2, ... in
  // order-number order, an order number whose integer part is already its
  // position kept; sets "NextNewOrderNumber".
  int ReorderEquipment();
  int ReorderAll();
  // Evaluation, scan and schedule by the external engines. Each writes the
  // project's deck into the scenario directory, runs the engine task on it
  // with the run name as its work name (the three counts are the run's error
  // counts) and removes its temporary decks; every file is named in the
  // scenario directory, which is current while an engine runs. 0 for an
  // accessor that is not valid, a missing run name or card text, or a specs
  // type other than 1 or 4 (ScanPIDSize: 6).
  // The whole project, around the results database's change states "E" and
  // "Y", with the reference numbers ("ZPROJID"), the post-cost updates and
  // the user attributes ("UPROJID"); the engine's answer.
  int Evaluate(const char* work_name, PL_SPECS_TYPE type, int* first, int* second, int* third);
  // The project cards followed by `cards`, costed as items; the reference
  // numbers of the whole project are written first.
  int EvaluateItems(const char* cards, const char* work_name, PL_SPECS_TYPE type, int* first, int* second, int* third);
  int Scan(const char* work_name, PL_SPECS_TYPE type, int* first, int* second, int* third);
  // Into "SIZING.INP" of the scenario directory, which is kept.
  int ScanPIDSize(const char* work_name, PL_SPECS_TYPE type, int* first, int* second, int* third);
  // The scheduler deck "SPANIN" and its output "SPANRAW", both kept.
  int Schedule(const char* work_name);
  // Commit "Operating Unit Costs" (2305) or "Investment Analysis Parameters"
  // (2405), whose processing runs; the commit's answer.
  int EvaluateOperatingCosts();
  int EvaluateInvestmentAnalysis();
  // Nothing: always 0.
  int RelocateProject();
  // Copies the investment figures of the executive summary "EXECSUM.TXT"
  // into the open data share's top record; nothing without a data share.
  void UpdateInvestmentMetricsToDataShare();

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
  // The position of the project's own currency (the standard basis's "Base
  // Currency" and "Currency Symbol", class 2230) in the list; -1 as above.
  int FindProjectCurrencyFromCurrencyDat();
  // Appends the entry "Item <count + 1>" and writes the list; 1 when the
  // entry and the list were committed.
  int AppendItemToCurrencyDat(const char* base, const char* currency, const char* description, const char* name,
                              const char* rate);
  // Deletes the entry at `position` (from 1; -1 the last) and writes the
  // list; 0 for a position outside the list or a failed deletion.
  int RemoveItemFromCurrencyDat(int position);
  // Removes every entry of the project's own currency, stopping at the first
  // removal that fails; 0 when the standard basis's currency cannot be read.
  int RemoveProjectCurrencyFromCurrencyDat();
  // Makes the project's own currency the list's last entry, held once (rate
  // "1.0" when the basis has none); 0 when the basis's currency cannot be
  // read, whatever the append gives otherwise.
  int AppendProjCurrencyToCurrencyDat();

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

  // ---- Specification decks in and out ----
  // A text specs deck into the project under the progress window: with
  // `with_project_cards` 1 its project-level cards first (the standard text
  // file and the specs objects), then every area with its
  // components and library items, each given its deck's order number and
  // the user attributes its user template names from "USER.DAT" beside
  // "proj". `update_mode` 0 gives areas and items free names ("#1#name",
  // ...); 1 meets the items an area holds by their display names; any other
  // value neither. From a pipeline area ("G" card) on, every area is a
  // pipeline area. Stamps "Explosion Build Number" of "Project File
  // Information" one below the program's build. 1 when an area was read,
  // else the project-card import's answer when it ran, else 0.
  int ImportSpecs(const char* deck, PL_SPECS_TYPE type, int update_mode, int with_project_cards);
  // impSF when the accessor is valid, else 0.
  int ImportStdFile(const char* path, PL_SPECS_TYPE type, int copy);
  // The standard text file "STD.STD" to `path`: decoded into plain text
  // (`copy` 0) or copied as it is (then nothing is done when `path` is the
  // file itself). The specification kind is not read. 0 for an empty path
  // or an accessor that is not valid.
  int ExportStdFile(const char* path, PL_SPECS_TYPE type, int copy);
  // The project as a plain deck of the older generation at `path`; unless
  // `deck_only`, first the scenario's ".DAT" files are copied beside it
  // (asking before any is overwritten; No copies none and still writes the
  // deck). 1 when the deck was written; 0 when it could not be, for an
  // empty path or an accessor that is not valid.
  int ExportToPL2000(const char* path, int deck_only);
  // Writes the user attributes of the components of the project's areas
  // (class 155), the slots their user templates name that hold a value, to
  // "USER.DAT" beside "proj" (emptied first); 1.
  int CreateUserData();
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
  // ---- Import from another project (this accessor is the target) ----
  // Option bits: 0x02 overwrite an area of the same name, 0x08 keep the
  // component's connections and import its streams, 0x10 reconnect them,
  // 0x20 copy its installation bulks, 0x40 ask for a taken name, 0x80 the
  // description from the source component. Every item imported is told to
  // the callback (1 component, 2 area, 3 stream).
  //
  // Imports `item` (an area, pipeline area or component; null at project
  // level: every area) of `source_project`/`source_scenario`: at report-group
  // level with a title, else into `target_area`, else at project level (not
  // when `further_target` is given). The currency of the two projects is
  // settled first; a factor of 0 or below counts as a cancelled dialog. 0
  // for a null `location` or one that begins with a line feed. The two
  // integers are not read.
  int ImportComponent(const char* location, const char* item, const char* target_area, const char* group_title,
                      const char* group_number, const char* further_target, const char* source_project,
                      const char* source_scenario, unsigned int flags, int, int);
  int ImportAtProjectLevel(const char* location, CplProject* source, const char* item, const char* source_project,
                           unsigned int flags);
  int ImportAtAreaLevel(const char* location, CplProject* source, const char* item, const char* target_area,
                        const char* source_project, unsigned int flags);
  int ImportAtReportGroupLevel(const char* location, CplProject* source, const char* item, const char* target_area,
                               const char* group_title, const char* group_number, const char* source_project,
                               unsigned int flags);
  // An area and its components under a free name (or, with 0x02, into the
  // area of that name, emptied once the source area opened); 1 when the area
  // copy or one component import succeeded.
  int ImpArea(const char* location, CplProject* source, const char* area, const char* source_project,
              unsigned int flags, const char* group_title, const char* group_number);
  // A pipeline area's components into the target's pipeline area of that
  // name, which must exist (else 0).
  int ImpPipeline(const char* location, CplProject* source, const char* area, const char* source_project,
                  unsigned int flags, const char* group_title);
  // Every area of the source; the answer of the last one.
  int ImpProj(const char* location, CplProject* source, const char* source_project, unsigned int flags);
  // 0 for equipment ('D', 'E' categories) into a pipeline area (165) and for
  // the P category into any other area; 0 for no name.
  int IsOKToAddCompToArea(const char* name, unsigned long area_class);
  // One component of `source_area` into `target_area`, under a free name,
  // with its streams; 1 when its values were copied.
  int ImpCmp(const char* location, CplProject* source, CplProjectObject* target_area, CplProjectObject* source_area,
             const char* component, const char* source_project, unsigned int flags);
  // One stream as a user stream (3305) under a free line name; recorded in
  // the imported-stream map. 1 when copied.
  int ImpStream(const char* location, CplProject* source, CplStream* stream, const char* source_project,
                unsigned int flags);

  // Refreshes the streams file "STREAM.DAT" (class 22016) from every stream
  // of the project, committing it when filled. 0 in every case.
  int CreateStreamsInfo();
  // Writes "StreamConnectivity.txt" into the scenario's directory: a header,
  // with `per_area` each area's components with their inlet and outlet
  // streams, then the streams connected to nothing. With `case_lists` the
  // simulator case's "_other_object_" and "_parent_object_" slot names are
  // shown on the user interface. 1 when a component had connections; 0
  // otherwise, and when the file cannot be written.
  int GenerateStreamConnectivityReport(int case_lists, int per_area);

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
  // accessor is not valid). The accessor does not own what it holds: only
  // CloseResults and SetResult with `delete_old` delete it; its end forgets it.
  CplResult* GetResult();
  // Holds `result` (null: none) in place of the held one, which is deleted
  // when `delete_old` is set and otherwise left to whoever else holds it.
  void SetResult(CplResult* result, int delete_old);
  // A new results object over the scenario's "CST_RSLT.IDB", held in place
  // of the one held before (which is forgotten, not deleted: it is the
  // caller's, who was handed it) and handed out through `result` (may be
  // null). LoadResults also reads them and fails for a file without
  // results; 1/0, and nothing changes on 0.
  int LoadResults(CplResult** result);
  int OpenResults(CplResult** result);
  // Deletes and forgets the held results; 0 when none is held.
  int CloseResults();
  // Project results of the held object (0 without one) or of `result`, with
  // the results library's answer; 0 for an invalid object or an empty name.
  int GetResultValue(const char* name, char* value, char* units, char* description);
  int GetResultValue(CplResult& result, const char* name, char* value, char* units, char* description);
  int GetResultValueOnCashflow(const char* name, int period, char* value, char* units);
  int GetResultValueOnCashflow(CplResult& result, const char* name, int period, char* value, char* units);
  int GetResultValueOnIndirects(int account, const char* name, char* value, char* units);
  int GetResultValueOnIndirects(CplResult& result, int account, const char* name, char* value, char* units);
  int GetResultValueFromSpreadsheetCell(const char* sheet, int page, const char* cell, char* value);
  int GetResultValueFromSpreadsheetCell(CplResult& result, const char* sheet, int page, const char* cell,
                                        char* value);

  // The host's function told of every item merged or imported through this
  // accessor (null: none).
  void SetCallback(PlAPICallback callback);

  // The process-wide list of the in-memory templates of an area's
  // configuration items, or null. SetMemObjList takes a new list over,
  // deleting the one held; null is ignored.
  static std::vector<CplTemplateInfo>* GetMemObjList();
  static void SetMemObjList(std::vector<CplTemplateInfo>* list);
  // Deletes the list: its templates belong to the template list, which the
  // module's termination deletes.
  static void ReleaseMemObjList();

  // The merge flag, which the host sets around a merge.
  static int GetMergeParameter();
  static void SetMergeParameter(int merge);

  // The process-wide item list of the look-up lists, or null. The list has
  // one owner: the accessor that installed it with SetOwnedObjList (as
  // InitObjectList does; deleted with that accessor) or, after SetObjList,
  // the process (deleted when replaced). A pointer from GetObjList is valid
  // until then; destroying another accessor does not touch it.
  static TList<CplObjectInfoNode>* GetObjList();
  // Replaces the list, taking it over; null is ignored.
  static void SetObjList(TList<CplObjectInfoNode>* list);
  // Replaces the list, taking it over for this accessor; null is ignored.
  void SetOwnedObjList(TList<CplObjectInfoNode>* list);

  // Rebuilds the process-wide look-up lists: the areas sorted, every area's
  // items in its sorted order (the item list, owned by this accessor), and
  // the keys of both (m_lAreaRefIDs: report group x 1000 + area reference
  // number; m_lRefIDs: "__pl__REFERENCE_NUMBER" written "%f"). 1, also for a
  // project without areas.
  int InitObjectList();
  // A new item (the caller's) whose reference number is `reference`, from
  // the look-up lists; null before InitObjectList, once its builder is gone,
  // or when no item has that number.
  CplProjectObject* FindObjectByRefID(unsigned int reference);
  // A new area (the caller's) of that report group and area reference
  // number, from the look-up lists; null when there is none.
  CplProjectObject* FindAreaObjByRefID(unsigned int report_group, unsigned int area_reference);
  // Deletes the look-up lists' areas and items; their keys stay until the
  // next InitObjectList.
  static void DeleteObjectList();

  // Merging areas of another open project (`source`) into this one, each
  // with its components, under names and report groups that do not collide
  // with this project's; every item made is told to the host's function.
  // A merge past 300 areas or 90 report groups is refused with a message
  // and leaves the process-wide merge lists empty. The project sessions do
  // the work (project_import_hooks.h).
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

  // The file `name` beside "proj" (under the path; bare without one).
  std::string ScenarioFile(const char* name) const;

 protected:
  // No templates, results or callback.
  void Init();
  // Tells the host's function, when there is one, of the item `name`.
  void NotifyHost(const char* name, enumPlAPICallbackReason reason) const;

  // The forms of GetAreas and GetEquipment (whole project) without the
  // validity test.
  int getAreas(CStrList& names, int sorted);
  int getAreas(TList<CplObjectInfoNode>* list, int sorted);
  int getEquipment(CStrList& names, int sorted);
  int getEquipment(TList<CplObjectInfoNode>* list, int sorted, int by_reference);

  // The project-level deck at the start of a card file: with specs type 7
  // the scheduler deck (wSpanC), else the 80-column header card and the
  // stored cards of the configuration objects in their fixed order, written
  // with one Write (1). Stores the program's build as "GpBuildNumber" of
  // "Standard Basis Input File" and commits "Project Remarks" first.
  int wC(CplCardFile& file, PL_SPECS_TYPE type);
  // The scheduler deck: its header card and the schedule objects' cards; 1,
  // or 0 without writing for a specs type other than 7.
  int wSpanC(CplCardFile& file, PL_SPECS_TYPE type);

  // The whole project's deck (project cards, then each area in sorted order
  // with its items, and the streams file with `with_streams`) converted into
  // `path` for `type`, scrambled with `scramble`; the written components are
  // listed in `names` and `display_names`. 1; 0 for an empty path.
  int eTS(const char* path, PL_SPECS_TYPE type, int scramble, int allow_incomplete, int with_streams,
          CStrList* names, CStrList* display_names);
  // The same with the project cards followed by `cards` in place of the areas.
  int eTS(const char* cards, const char* path, PL_SPECS_TYPE type, int scramble, int allow_incomplete,
          int with_streams);
  // The project-level deck of `type` into the plain file `path`.
  int eSP(const char* path, PL_SPECS_TYPE type);
  // Puts the templates' empty "CST_RSLT.IDB" in place of the scenario's.
  void clearCostFiles();

  // The reference-number file `name` of the scenario directory, a line per
  // listed item and per area, and with `file_only` false the same rows in
  // the results table "dbo.Z". 1; 0 for an empty name, a file that cannot
  // be made or no connection to the results database (said in a box).
  int GenerateNumbersRef(const char* name, CStrList& names, CStrList& display_names, bool file_only);
  // The user-attribute file `name` and table "dbo.U": each area's
  // components, then the area, then the project. Always 0. When the file
  // cannot be made the table is not touched.
  int GenerateUserAttribRef(const char* name);
  // The user attributes of the project's, an area's or a component's
  // objects; 1 when a line was written.
  int WriteProjUsrAttribs(FILE* file, bool to_database);
  int WriteAreaUsrAttribs(FILE* file, int area_number, CplProjectObject* area, bool to_database);
  int WriteEquipUsrAttribs(FILE* file, int area_number, CplProjectObject* component, bool to_database);

  // After a successful evaluation: the report work files into the
  // workbooks and the capital summary (the full form; the short one of the
  // products "Norquill" and "QJX").
  int doPostCostUpdates(const char* work_name);
  int doPostCostUpdatesQJX();
  // The project's utility names and their usage, replacing both lists; the
  // property library's answer, 0 when "UTILITY" cannot be opened.
  int calculateUtilitiesUsage(CStrList& names, CStrList& values);
  // The components' utility costs into, and the reset of, their data-share
  // records; nothing without an open data share.
  void AddUtilitiesToVeloraDataShare();
  void InitDataInVeloraDataShare();

  // The import history: in the project's file, one object per source
  // scenario and location ("__<project>_<scenario>_at_<location>_Import_History__")
  // with one record per source component (object and display name) and
  // target area, holding the imported item's object name, display name and
  // area object name. Names and outputs hold at most 127 characters; a name
  // that does not fit finds and records nothing.
  void GetImportHistoryObjName(const char* location, const char* source_project, CplProject* source, char* name);
  // 1 and the three outputs when the record is there; 0 (outputs emptied)
  // when it is not.
  int ChkImportHistory(const char* location, const char* source_project, CplProject* source,
                       CplProjectObject* component, const char* area, char* new_name, char* new_display_name,
                       char* area_name);
  // Records `item` as imported from `component` into `area`; 1 when the
  // history object could be opened or created.
  int AddItemToImpHistory(const char* location, const char* source_project, CplProject* source, CplProjectObject* item,
                          CplProjectObject* component, CplProjectObject* area);
  // 1 when the record was there and is deleted.
  int RemoveItemFromImpHistory(const char* location, const char* source_project, CplProject* source,
                               CplProjectObject* component, const char* area);

  // The bits 0x02, 0x08, 0x10, 0x20, 0x40 and 0x80 of import options, each 1 or 0.
  void GetImportOptionFlags(unsigned int flags, int& overwrite, int& connections, int& reconnect, int& bulks,
                            int& rename, int& description);
  // The class of a source item: the project's without a name, 155 or 165 for
  // an area, a component's own class, else 0.
  unsigned long GetSourceCompClassID(CplProject* source, const char* item);

  const char* TemplateProject() const;
  const char* TemplateScenario() const;
  void SetTemplateProject(const char* project);
  void SetTemplateScenario(const char* scenario);

 private:
  // Takes the scenario's "STD.STD" in as the standard basis of a new project
  // file, through a temporary copy ("STDT*.TMP") removed afterwards.
  void ImportStandardBasis();
  // impSF for a given path, whether or not the accessor is valid yet.
  int TakeStandardTextFile(const char* path, int copy);
  // One user-attribute line of `slot` (and its row with `to_database`); 1
  // when written, 0 without a file or a valid user template.
  int writeLineToUsrAttribDB(FILE* file, CplString slot_name, CplSlot& slot, CplTemplate* user_template, int kind,
                             int owner_number, CplString tag, CplString reference, bool to_database);
  // The lines of every user-template slot of `object` that has a value; 1
  // when one was written.
  int WriteObjectUsrAttribs(FILE* file, CplValueObject& object, int kind, int owner_number, const char* tag,
                            const char* reference, bool to_database);
  // LoadResults and OpenResults.
  int HoldResults(CplResult** out, bool load);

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
  // The sessions' work of the members that import, merge and take in the
  // standard text file (they reach the name pairs, the host callback and the
  // scenario's files).
  friend class pl::session::ImportWork;
  // The sessions' work of the members that create, save, close and delete
  // the scenario and write its files reaches the private members through it.
  friend class pl::session::ScenarioFileWork;
  // The test that names every member of the accessor.
  friend class CplProjectLedger;
  // An item's card-file export begins with the project's cards (wC).
  friend class CplProjectObject;
  // The cost-engine tasks' work of the evaluation, post-cost and data-share
  // members (handed over through objecttree/project_cost_hooks.h).
  friend class pl::costengine::ProjectCostWork;

  // Old and new names of the items an import from another project took over.
  CplStrListPair m_namePairs;
  std::optional<std::string> m_templateProject;
  std::optional<std::string> m_templateScenario;
  CplResult* m_result = nullptr;
  PlAPICallback m_callback = nullptr;

  static int m_bIsMerge;
  static std::unique_ptr<TList<CplObjectInfoNode>> m_picObjList;
  static const CplProject* m_objListOwner;
  // The look-up lists' areas, and whether the lists were built and not
  // deleted since.
  static std::unique_ptr<TList<CplObjectInfoNode>> m_picAreaObjList;
  static int m_bIsListValid;
  // The position in m_lRefIDs of the first entry of each key, built with it,
  // so that a look-up does not walk the list.
  static std::unordered_map<std::string, unsigned long> m_refKeyPositions;
  static std::unique_ptr<std::vector<CplTemplateInfo>> m_picMemObjList;
};
