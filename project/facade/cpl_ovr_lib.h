// CplOVRLib: the static facade of the project layer over a project's object
// files: class identifiers and class tests, directories and files of a
// scenario, names and counters, configuration and installation-bulk classes.
//
// Every member is static. Answers are 1 for success and 0 for failure unless
// a member says otherwise; nothing is thrown and no message is shown. Texts go
// into caller buffers; a buffer passed without its size is written no further
// than the largest size its callers give (see buffers.h: 512 bytes for paths
// and names), and a text that would not fit fails rather than being cut.
// Project and scenario names are checked before they reach a path.
#pragma once

#include <cstddef>

#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/ui/window.h"
#include "project/core/pl_types.h"

class CplEMLObject;
class CplGenericObjectInMemory;
class CplLibrary;
class CplObject;
class CplODB;
class CplProject;
class CplProjectConfig;
class CplProjectConfigItem;
class CplProjectConfigItemSet;
class CplProjectObject;
class CplSimCase;
class CplSlot;
class CplTemplate;
class CplValueObject;

class PL_EXPORT CplOVRLib {
 public:
  CplOVRLib() = delete;

  // ---- Class identifiers and class tests -----------------------------------
  static int IsStreamClass(unsigned long id);
  static int IsProjectClassId(unsigned long id);
  static int IsProjectComponentClass(unsigned long id);
  static int IsProcessClassId(unsigned long id);
  static int IsOVRProcessClassId(unsigned long id);
  static int IsLibraryClass(unsigned long id);
  static int IsLibraryItemClass(unsigned long id);
  static int IsLineClass(unsigned long id);
  static int IsLineSegmentClass(unsigned long id);
  static int IsProjectConfigClass(unsigned long id);
  static int IsProjectStreamConfigClass(unsigned long id);
  static int IsProjectConfigItemClass(unsigned long id);
  static int IsProjectConfigItemSetClass(unsigned long id);
  static int IsProjectConfigSetEntryClass(unsigned long id);
  static int IsInSTDFile(unsigned long id);
  static int IsInSCHDFile(unsigned long id);
  static int IsAreaConfigClass(unsigned long id);
  static int IsAreaConfigItemSetClass(unsigned long id);
  static int IsAreaConfigSetEntryClass(unsigned long id);
  static int IsProcessControlClass(unsigned long id);
  static int IsPowerDistClass(unsigned long id);
  static int IsPanelBoardClass(unsigned long id);
  static int IsScheduleClass(unsigned long id);
  static int IsScheduleItemClass(unsigned long id);
  static int IsScheduleItemSetClass(unsigned long id);
  static int IsUnitsType(unsigned long id);
  static int IsInputUnitsType(unsigned long id);
  static int IsOutputUnitsType(unsigned long id);
  static int IsDesignCriteriaClass(unsigned long id);
  static int IsSetGroupInfoClass(unsigned long id);
  static int IsTextFileClass(unsigned long id);
  static int IsTextFileEditableClass(unsigned long id);
  static int IsTextFileSetClass(unsigned long id);
  static int IsTextFileItemClass(unsigned long id);
  static int IsMultipleComponentUIClass(unsigned long id);
  static int IsMultipleComponentUIAreaClass(unsigned long id);
  static int IsMultipleComponentUICompClass(unsigned long id);
  static int IsMultipleComponentUIVesselClass(unsigned long id);
  static int IsMultipleComponentUITowerClass(unsigned long id);
  static int IsMultipleComponentUIHeatExchClass(unsigned long id);
  static int IsMultipleComponentUIPumpClass(unsigned long id);
  static int IsMultipleComponentUICompressClass(unsigned long id);

  // The "__CLASS_ID__" of an object of an object file; 0 when unknown.
  static unsigned long GetClassId(const char* file, char* object);
  // The object file, relation file and connection file of a class.
  static int GetClassFile(unsigned long id, CplString& file);
  static int GetProcessRF(char* file);
  static int GetProcessCF(char* file);
  static int GetProjectRF(char* file);
  static int GetProjectCF(char* file);
  static int GetClassIdCF(unsigned long id, char* file);
  static int GetClassIdRF(unsigned long id, char* file);

  // Streams and lines of a class.
  static int GetStreamsListObject(unsigned long id, char* object);
  static int GetStreamTypeFromClass(unsigned long id, char* type);
  static unsigned long GetStreamClassFromType(const char* type);
  static int GetStreamPrefix(unsigned long id, char* prefix);
  static int GetLinePrefix(unsigned long id, char* prefix);
  static int GetLineSegmentPrefix(unsigned long id, char* prefix);
  static int GetLineBaseF(unsigned long id, char* file);
  static int GetLineSegmentBaseF(unsigned long id, char* file);

  // ---- Design-criteria pressure and temperature ranges -------------------
  // Fix-ups of files imported from older decks: the range tables of a
  // design-criteria file, and the interest rate of an investment-analysis file.
  static int DesCritFileUpdateAfterImport(char* file, int metric, unsigned long user_instance);
  static int CalcDesCritData_Pres(char* file, CStrList& lower, CStrList& upper, CStrList& param_a,
                                  CStrList& param_b, int* count, int metric, unsigned long user_instance);
  static int CalcDesCritData_Temp(char* file, CStrList& lower, CStrList& upper, CStrList& param_a,
                                  CStrList& param_b, int* count, int metric, unsigned long user_instance);
  static int SaveData_Pres(char* file, CStrList& lower, CStrList& upper, CStrList& param_a, CStrList& param_b,
                           int* count, int metric, unsigned long user_instance);
  static int SaveData_Temp(char* file, CStrList& lower, CStrList& upper, CStrList& param_a, CStrList& param_b,
                           int* count, int metric, unsigned long user_instance);
  static int InvestAnalFileUpdateAfterImport(char* file, unsigned long user_instance);

  // ---- Project directories, project files and project information ---------
  // The directory of a scenario: the cache (no flag), the template projects
  // (`templ`) or the archive (`archive`); at most 512 bytes into `dir`.
  static int GetProjectDir(const char* project, char* dir, int templ, char* scenario, int archive);
  static int ProjectExists(const char* project, int templ, const char* scenario, int archive);
  static int ToProjectDir(const char* project, const char* scenario, int archive, int templ);
  static int CopyProject(const char* from_project, const char* to_project, int templ, char* from_scenario,
                         char* to_scenario, int archive);
  static int IsOVRInstalled();
  static int GetSimSubDir(PL_SIMULATOR_TYPE type, char* dir);

  // Tests of a cache scenario (a null scenario means the current one).
  static int IsSimProject(const char* project, const char* scenario);
  static int IsSimCaseExploded(const char* project, const char* scenario);
  static int IsProjectExploded(const char* project, const char* scenario);
  static int ExplodeProject(const char* project, const char* scenario);
  static int IsPipelineProject(const char* project, const char* scenario);
  static int IsBulksSuppressed(const char* project, const char* scenario);
  static int IsNoBulksOption(const char* project, const char* scenario);
  static int ExplodeSimCase(const char* project, const char* scenario);

  // The first object files of a project and of a simulation case.
  static int ConfirmObject(const char* file, const char* object);
  static int CreateProjFile(const char* path);
  static int CreateSimCase(const char* project, const char* scenario, PL_SIMULATOR_TYPE type);

  // New accessors, owned by the caller; null when they cannot be opened.
  static CplProject* InstantiateProject(unsigned long user_instance, const char* project, const char* scenario);
  static CplSimCase* InstantiateSimCase(unsigned long user_instance, const char* project, const char* scenario,
                                        const char* case_name);

  // Project information of a cache (`cache`) or archived scenario.
  static int GetProjInfoValue(char* project, char* scenario, char* slot, char* value, int length, int cache);
  static int GetProjInfoValue(const char* slot, char* value, int length, const char* dir, const char* scenario);
  static int GetProjFileUnits(const char* file, int& metric);
  static int GetProjectUnits(const char* project, const char* scenario, int& metric);
  static int GetProjectWireUnits(CplProject* project, int& metric);
  static int GetCustomType(char* type);

  // The process-wide current project, scenario and archive location.
  static int SetCurrentProjectScenario(const char* project, const char* scenario);
  static int SetCurrentProjectScenario(const char* lock_list_file);
  static int GetCurrentProjectScenario(char* project, char* scenario);
  static int SetCurrentProjectLocation(const char* path);
  static int GetCurrentProjectLocation(char* path);

  // ---- Model keys, display names and drawing-reference names ---------------
  static int GetPELORINModel(const char* code, char* key);
  static int ExtractEquipModelAndName(const char* text, char* key, char* name);
  static int ExtractModelCodes(const char* key, char* category, char* type);
  static int ExtractCodesAndName(const char* text, char* category, char* type, char* name);
  static int GetAreaDisplayName(const char* internal, char* display);
  static int GetAreaInternalName(const char* display, char* internal, const char* project_file);
  static int GetStreamInternalName(const char* display, unsigned long stream_class, char* internal);
  static int GetStreamDisplayName(const char* internal, unsigned long stream_class, char* display);
  static int GetDwgSlot(PL_DWG_TYPE kind, const char* suffix, char* slot);
  static int GetDwgRefClassName(PL_REF_CLASS_TYPE type, char* name);
  static int GetDwgRefClassType(const char* name, PL_REF_CLASS_TYPE& type);

  // ---- Configuration classes: sets, files, directories, default names ------
  static int GetConfigObjectName(unsigned long id, char* object);
  static int GetStreamConfigObjectName(unsigned long id, char* object);
  static int GetProjConfItemSlot(unsigned long id, CplString& slot);
  static int GetAreaConfItemSlot(unsigned long id, CplString& slot);
  static int GetProjConfSetEntryClass(unsigned long set, unsigned long& entry);
  static int GetProjConfSetClassFromEntryClass(unsigned long entry, unsigned long& set);
  static int GetAreaConfSetEntryClass(unsigned long set, unsigned long& entry);
  static int GetAreaConfSetClassFromEntryClass(unsigned long entry, unsigned long& set);
  static int GetAreaConfClassFromMultiClass(unsigned long multi, unsigned long& area_class);
  static int GetFlatFileSetClassFromFileClass(unsigned long file_class, unsigned long& set);
  static int GetConfigAttribs(unsigned long id, char* file, char* title);
  static int GetConfigBaseDir(unsigned long id, char* dir, unsigned long length);
  static int GetConfigLibDir(unsigned long id, int metric, const char* subfolder, char* dir);
  static int GetDefaultObjectNameByClass(unsigned long id, char* name);
  static int GetDefaultTextFileNameByClass(unsigned long id, char* name);
  static int GetDefaultMultiCompNameByClass(unsigned long id, CplString& title);
  static int GetAllMultipleComponentAreaClassIds(CStrList& titles);

  // ---- Names and numbering counters -----------------------------------------
  // The next number of a counter slot of the project object (1 for a missing
  // counter); with `increment` the counter moves on. 0 when the scenario does
  // not exist or the counter cannot be read or written.
  static int GetNextSlotBasedNumber(unsigned long user_instance, const char* project, const char* scenario,
                                    const char* slot, int increment);
  static int ResetNextSlotBasedNumber(unsigned long user_instance, const char* project, const char* scenario,
                                      const char* slot);
  static int GetNextComponentNumber(unsigned long user_instance, const char* project, const char* scenario,
                                    int increment);
  static int GetNextReportGroupNumber(unsigned long user_instance, const char* project, const char* scenario,
                                      int increment);
  static int GetNextAreaInternalNumber(unsigned long user_instance, const char* project, const char* scenario,
                                       int increment);
  static int GetNextComponentInternalNumber(unsigned long user_instance, const char* project, const char* scenario,
                                            int increment);
  static int GetNextComponentOrderNumber(unsigned long user_instance, const char* project, const char* scenario,
                                         int increment);
  static int GetNextAreaOrderNumber(unsigned long user_instance, const char* project, const char* scenario,
                                    int increment);
  static int ResetNextComponentNumber(unsigned long user_instance, const char* project, const char* scenario);
  static int ResetNextReportGroupNumber(unsigned long user_instance, const char* project, const char* scenario);
  static int ResetNextAreaInternalNumber(unsigned long user_instance, const char* project, const char* scenario);
  static int ResetNextComponentOrderNumber(unsigned long user_instance, const char* project, const char* scenario);
  static int ResetNextAreaOrderNumber(unsigned long user_instance, const char* project, const char* scenario);

  // Unique names (in and out, 512 bytes); 0, with the name unchanged, when
  // the name and all its variants are taken.
  static int NamesGenerateNewCompName(const char* file, const char* area, char* name, int display,
                                      CplProject* project);
  static int GetComponentNameLists(const char* file, const char* area, CStrList& names, CStrList& display_names,
                                   CplProject* project);
  static int NamesGenerateNewAreaName(char* name, CplProject* project, int display);
  static int NamesGenerateNewStreamName(char* name, CplProject* project);

  // What is attached to an item and the files that follow from it.
  static int IsPIDAttached(CplProjectObject* item);
  static int IsVolModAttached(CplProjectObject* item);
  static int GetAttachedPID(CplProjectObject* item, CplString& file);
  static int GetAttachedPIDWithPath(CplProjectObject* item, CplString& path);
  static int IsSizedwithQXR(CplProjectObject* item, CplString& tool, CplString& temporary_file,
                            CplString& design_file);

  // Pre-mapped configurations of simulator items (names of 256 bytes).
  static int ips_map_is_premap_item(char* item, char* config);
  static int ips_map_get_config_name(char* item, char* text, char* config);
  static void ips_map2_get_last_suffix(char* text, char* suffix);
  static int GetUCLMaxEntries(int& count);

  // ---- Project texts, bulk edit status and cost slots ---------------------
  static int SetProjectTitle(const char* project, const char* scenario, const char* text);
  static int SetProjectDescription(const char* project, const char* scenario, const char* text);
  static int SetProjRemarks(const char* project, const char* scenario, const char* text);
  // The remarks of the scenario `scenario` of the project directory `dir`.
  static int GetProjRemarks(const char* dir, const char* scenario, char* buffer, int length);
  // The description of a project in the archive's project index (512 bytes).
  static int GetProjDescFromObi(char* project, char* description);
  static int SetProjDescInObi(char* project, char* description);

  static int GetBulkEditStatus(unsigned long bulk_class, CplProjectObject* item);
  static int GetBulkEditStatus(unsigned long bulk_class, const char* item, const char* dir);
  static int OpenBulkFiles(CplString dir);
  static int CloseBulkFiles(CplString dir);

  static int GetCostSlot(CplValueObject* object, CplString unit_slot, CplString& cost_slot);
  static int GetProcUnitSlot(CplValueObject* object, CplString cost_slot, CplString& unit_slot);
  static int SetProcCurrFacetInfo(CplValueObject* object, const char* unit_slot, const char* cost_slot,
                                  CplTemplate* slot_template);
  static int GetSummationCosts(unsigned long user_instance, char* file, char* slot, double* value, char* units);
  static int GetOldInsTable(char letter, CplString& table);

  // Interactive sizing by equipment category and type (template names of 256 bytes).
  static int IsExpertAvailable2(char* category, char* type, char* item_type);
  static void GetInteractiveSizerTemplateCode(char* category, char* type, char* template_name);

  // Items of the current scenario's simulator case (results of 256 bytes).
  static void ProcessVdsAndQXRFiles(CStrList& names);
  static int GetSimulatorDisplayName(char* name, char* display);
  static int GetUnitopID(char* name, char* id);
  static void GetDataFromDisplayMapper(char* name, char* data);
  static void StripLeadingAndTrailingSpaces(char* text);

  // ---- Equipment model tests and link classes -------------------------------
  // Each takes a 14-character model key; null counts as an empty key.
  static int IsVerticalVesselModel(const char* key);
  static int IsHorizontalVesselModel(const char* key);
  static int IsSingleTowerModel(const char* key);
  static int IsDoubleTowerModel(const char* key);
  static int IsMultiDiameterTowerModel(const char* key);
  static int IsHeatExchHeatExchModel(const char* key);
  static int IsRebiolerHeatExchModel(const char* key);
  static int IsFiredHeatExchModel(const char* key);
  static int IsCentrifPumpModel(const char* key);
  static int IsGearPumpModel(const char* key);
  static int IsPosDisplPumpModel(const char* key);
  static int IsGasCompModel(const char* key);
  static int IsAirCompModel(const char* key);
  static int IsQuotedItemModel(const char* key);
  static int IsPressureVesselModel(const char* key);
  static int IsStorageVesselModel(const char* key);
  static int IsTileChestVesselModel(const char* key);
  static int IsTEMAHeatExchModel(const char* key);
  static int IsSanitaryHeatExchModel(const char* key);
  static int IsAirCoolerHeatExchModel(const char* key);
  static int IsProcessPumpModel(const char* key);
  static int IsVerticalSumpPumpModel(const char* key);
  static int IsSanitaryStockPumpModel(const char* key);
  static int IsCentrifCompModel(const char* key);
  static int IsRecipCompModel(const char* key);
  static int IsVesselModel(const char* key);
  static int IsTowerModel(const char* key);
  static int IsHeatExchModel(const char* key);
  static int IsMiscHeatExchModel(const char* key);
  static int IsPumpModel(const char* key);
  static int IsCompModel(const char* key);
  static int IsValidLinkType(unsigned long type);
  static int IsValidLinkClassId(unsigned long id);

  // ---- Installation-bulk classes and files ----------------------------------
  static int IsSingleInstallBulkClass(unsigned long id);
  static int IsMultipleInstallBulkClass(unsigned long id);
  static int IsInstallBulkClass(unsigned long id);
  static int IsInstallBulkSetClass(unsigned long id);
  static int IsSingleInstallBulkFlatFileClass(unsigned long id);
  static int IsMultipleInstallBulkFlatFileClass(unsigned long id);
  static int IsInstallBulkFlatFileClass(unsigned long id);
  static int IsInstallBulkSetFlatFileClass(unsigned long id);
  static int IsIndexFlatFileClass(unsigned long id);
  static int IsIndexSetFlatFileClass(unsigned long id);
  static int GetInstallBulkFile(unsigned long id, CplString& file);
  static int GetInstallBulkSlot(unsigned long id, CplString& slot);
  static int GetInstallBulkCardSlot(unsigned long id, CplString& slot);
  static int GetInstallBulkType(unsigned long id, int& type);
  static int GetInstallBulkEntryClass(unsigned long id, unsigned long& entry);
  static int GetInstallBulkSetEntryClass(unsigned long id, unsigned long& multiple);
  static int GetInstallBulkMaxEntries(unsigned long id, int& count);

  // The bulk files of a scenario and a component's bulks.
  static int IsProjectNBInitialized(const char* project, const char* scenario);
  static int ProjectNBInitialize(const char* project, const char* scenario);
  static int CreateNBFile(const char* project, const char* scenario, unsigned long bulk_class);
  static int DeleteCompNBCards(unsigned long user_instance, const char* project, const char* scenario,
                               const char* component);

  // ---- Simulator source type and sizer options ------------------------------
  static int GetSimSourceType(PL_SIMULATOR_TYPE type, char* name);
  static int AddSizerOptions(const char* file, PL_SIMULATOR_TYPE type, const char* project);

  // ---- Object cards -----------------------------------------------------------
  // A new copy of the card deck kept in a slot (freed with CplStringLib::Free),
  // or null; decks of 6000 characters or more are kept in numbered pieces.
  static char* GetObjectCardsForSlot(const char* file, const char* object, const char* slot);
  static int DeleteObjectCardsForSlot(const char* file, const char* object, const char* slot);
  static int DeleteObjectNBCards(const char* file, const char* object);
  // Stores a deck without removing an earlier value or pieces first; an
  // empty deck deletes. The Set... forms below delete, then store.
  static int SetObjectCardsForSlot(const char* file, const char* object, const char* deck, const char* slot);
  static char* GetObjectCards(const char* file, const char* object);
  static char* GetObjectNBCards(const char* file, const char* object);
  static char* GetObjectKCards(const char* file, const char* object);
  static int SetObjectCards(const char* file, const char* object, const char* deck);
  static int SetObjectNBCards(const char* file, const char* object, const char* deck);
  static int SetObjectKCards(const char* file, const char* object, const char* deck);
  static int DeleteObjectCards(const char* file, const char* object);
  static int DeleteObjectKCards(const char* file, const char* object);
  // The cards of a component followed by its derived and bulk cards.
  static char* GetObjectandNBCards(const char* file, const char* object);
  // Text work on decks: remark cards dropped (a new copy); no "?" left;
  // the item name and code of the first card other than "R" and "Q" cards
  // (256-byte buffers; `code` may be null); the cards in front of the first
  // bulk ("NB" but not "NB0") or "JL" card, and the rest (each buffer holds
  // the whole deck).
  static char* GetNonRemarksCards(const char* deck);
  static int IsComponentCardComplete(const char* deck, bool non_remarks_only);
  static int GetCardName(char* deck, char* name, char* code);
  static int SplitNBCards(char* deck, char* head, char* tail);

  // ---- Card files -------------------------------------------------------------
  // The cards of a scenario's project card file joined by line breaks (a new
  // copy), or null.
  static char* GetProjectCards(const char* project, const char* scenario);
  // A scrambled card file converted by the export library into `output`
  // (scrambled with `scramble`); 1 when converted. A failed export leaves
  // the output as it was.
  static int ExportSpecsFormat(const char* input, const char* output, PL_SPECS_TYPE type, int scramble);

  // ---- Area cards and card code menu -------------------------------------------
  // The ten default area cards (a new copy); `fifteen` puts 15 in place of 50
  // on "U10".
  static char* GetNewAreaCards(int fifteen);
  // The three values (-1 for a blank field) and the six-character type
  // (7 bytes) of the deck's "U10" card; 0 when there is none.
  static int GetAreaCardValues(char* deck, int& first, int& second, int& third, char* type);
  // Rewrites the "U10" fields in place, within that card: values above 0
  // replace, a null or empty type keeps the card's.
  static int UpdateAreaCards(char* deck, int first, int second, int third, char* type);
  // The card code menu: a code's four levels (each buffer as long as its
  // name), and the code of four levels.
  static int ConvertCodeToClass(char* code, char* first, char* second, char* third, char* fourth);
  static int ConvertClassToCode(char* unused, char* first, char* second, char* third, char* fourth, int unused_flag,
                                char* code);

  // ---- Relation-file upgrades and slot-list filters ---------------------------
  // Every row of the relation objects of a scenario's relation file gets the
  // class identifier of its object, read afresh; the result of the last
  // object rewritten (0 when none). Connection files have nothing to upgrade.
  static int UpgradeRelationFile(const char* project, const char* scenario, const char* file);
  static int UpgradeConnectionFile(const char* project, const char* scenario, const char* file);
  static int UpgradeAllRelationFiles(const char* project, const char* scenario);
  static int UpgradeAllConnectionsFiles(const char* project, const char* scenario);
  static int UpgradeRelationObject(CplODB& file, const char* object);

  // ---- Links and contract data of a standard basis rebuilt ------------------
  // The links of the project's areas, and those inside the standard basis
  // `file`, rebuilt from their stored numbers; the contractor and
  // contract-scope data of `file` brought to `build`.
  static int CreateProjectLinksFromRaw(CplProject* project);
  static int CreateSTDLinksFromRaw(unsigned long user_instance, const char* file, const char* project,
                                   const char* scenario);
  // The removal alone: of the areas' links (`basis_file` not used; closes a
  // progress window left open) and of the links inside `file`.
  static int DeleteAllProjectLinks(unsigned long user_instance, const char* basis_file, const char* project,
                                   const char* scenario);
  static int DeleteAllSTDLinks(unsigned long user_instance, const char* file, const char* project,
                               const char* scenario);
  // Removes the stored records of the area links (type 2000200) of the
  // contractor sets, unit substations, control centres and panelboards of
  // `basis_file`.
  static int CleanAreaLinkInfo(unsigned long user_instance, const char* basis_file, const char* project,
                               const char* scenario);
  static int DoCDCSUpdate(unsigned long build, unsigned long user_instance, const char* file, const char* project,
                          const char* scenario);

  // ---- Standard basis upgraded to the program's build -------------------------
  // UpdateSTDToCurVer: warns outside a project of a basis from a newer build,
  // makes the schedule file of a basis stamped 1600 or below, runs
  // DoSTDUpdate and rebuilds the basis's links when the basis is older than
  // the program, and answers whether the program's stamp was written (0 when
  // the file cannot be bound). DoSTDUpdate changes the data of a basis of
  // `build` (unsigned: an unstamped basis takes no build-bound change), its
  // index sets moving into "INDEXING.DAT" (DoIndexUpdate); both answer 1.
  static int UpdateSTDToCurVer(unsigned long user_instance, const char* file, const char* project,
                               const char* scenario);
  static int DoSTDUpdate(unsigned long build, unsigned long user_instance, const char* file, const char* project,
                         const char* scenario);
  static int DoIndexUpdate(unsigned long build, unsigned long user_instance, const char* file, const char* project,
                           const char* scenario);
  // Parallel CStrLists of slot names and values (passed untyped).
  static int IsReservedEntry(const char* name);
  static int IsBlankValue(const char* value);
  static int ClearReservedEntries(void* names, void* values);
  static int ClearBlankEntries(void* names, void* values);
  static int GetBlankSlots(void* names, void* values, CStrList* blank);
  // Writes every pair as a text slot; answers 0 in every case.
  static int AddSlots(const char* file, const char* object, void* names, void* values);

  // ---- Simulator source type, templates and sizing ----------------------------
  // The simulator type of a stored name (compared without regard to case).
  static PL_SIMULATOR_TYPE GetSimulatorType(const char* name);
  // The type kept in "source type" of the sizer options of an object file.
  static PL_SIMULATOR_TYPE LoadSimSourceType(const char* file, char* unused);
  static int SaveSimSourceType(const char* file, PL_SIMULATOR_TYPE type);
  // 1 for the block models of a column (compared without regard to case).
  static int IsTower(const char* model);
  // 1 unless a unit of the scenario's simulation is missing from its unit file.
  static int CheckSimUnitsSpecs(const char* project, const char* scenario);
  // Copies `new_file` over the current directory's "map", keeping the
  // user's mappings of the models both hold; the copy's result.
  static int ProcessCustomMappings(unsigned long user_instance, const char* new_file);
  // A new template (the caller's) of a configuration object, or null.
  static CplTemplate* GetTemplateFile(CplValueObject* object, int flag, const char* international_file);
  // The sizing library's answer, or 0 when the project cannot be opened.
  static int SizeComponent(const char* sizing_file, const char* project, const char* scenario,
                           unsigned long user_instance, const char* unused, HWND window, int mode);

  // ---- Units of measure -------------------------------------------------------
  // One value into the slot's base units, or from them into the project's
  // units, in place, by the slot's template attributes (with the units of
  // the project loaded at the time). 1 also when there is nothing to
  // convert; 0 for a currency that cannot be converted. `converted` tells
  // whether a currency conversion (or import rate) was applied.
  static int GetValueInBaseUOM(CplTemplate* slot_template, CplProject* project, CplString slot, CplSlot& value,
                               int& converted);
  static int GetValueInUOM(CplTemplate* slot_template, CplProject* project, CplString slot, CplSlot& value,
                           int& converted);
  // The named slots of an object into base units in an in-memory object, and
  // back into an object in project units (the result of the last write).
  static int GetValuesInBaseUOM(CplValueObject* object, CplProject* project, CStrList slots,
                                CplGenericObjectInMemory* target);
  static int GetValuesInBaseUOMWithInheritance(CplValueObject* object, CplProject* project, CStrList slots,
                                               CplGenericObjectInMemory* target);
  static int SetValuesInUOM(CplValueObject* object, CplProject* project, CStrList slots,
                            CplGenericObjectInMemory* source);
  static int GetAreaValuesInBaseUOM(CplValueObject* area, CplProject* project, CStrList slots,
                                    CplGenericObjectInMemory* target);
  static int SetAreaValuesInUOM(CplValueObject* area, CplProject* project, CStrList slots,
                                CplGenericObjectInMemory* source);

  // ---- Project currency and wage crafts ---------------------------------------
  // An amount converted in place into `target` (the base currency or the
  // project's currency symbol); 0, with the amount unchanged, when it cannot
  // be. `converted` becomes 1 once the amount is in the base currency.
  static int ConvertToProjectCurrency(CplProject* project, CplSlot& amount, CplString target, int& converted);
  // The standard wage crafts with the project's own, as parallel lists.
  static int GetWageCraftList(CStrList* codes, CStrList* names, CplProjectConfigItemSet* config);

  // ---- Standard basis import --------------------------------------------------
  // The project-level cards of a text specification deck grouped into the
  // standard-basis object file `file` (null: "STD") and processed into its
  // configuration objects; a processed file is stamped with the build number
  // less one. The processing's result; 0 when the deck has no project cards
  // or the file cannot be had.
  static int ImportSTDSpecs(const char* deck, PL_SPECS_TYPE type, const char* file, const char* project,
                            const char* scenario);

  // ---- Project card values ----------------------------------------------------
  // Values at the positions that the standard reference file lists (a card
  // prefix, first and last column) taken from a scenario's project cards
  // into its standard-basis configuration.
  static int LoadProjectSpecsData(unsigned long user_instance, const char* project, const char* scenario);
  static int GetImportedProjectSpecsCardPositions(unsigned long user_instance, CStrList& names, CStrList& positions);
  static int GetProjectCardValues(const char* cards, CStrList& names, CStrList& positions, CStrList& values);
  // Columns `first` to `last` of the first card that starts with `prefix`
  // (without regard to case) into `value` (256 bytes).
  static int SearchCardValue(const char* cards, const char* prefix, int first, int last, char* value);
  static int SaveProjectCardValues(unsigned long user_instance, const char* project, const char* scenario,
                                   CStrList& names, CStrList& values);
  // The start years of an imported standard-basis file in two-digit form.
  static int StdFileUpdateAfterImport(char* file, unsigned long user_instance);
  // A year text in place ("2005" becomes "05"); at least three characters of room.
  static int ConvertYearTo2DigitFormat(char* year);

  // ---- Version upgrade of the design criteria ---------------------------------
  static int UpdatedDesCritToCurVer(unsigned long user_instance, const char* design_file, const char* project,
                                    const char* scenario);

  // ---- Version upgrade: areas, companion files, cost basis, simulator files ----
  // Build parameters compare as unsigned 32-bit numbers (an unstamped
  // file's -1 as 4294967295). See the headers of project/upgrade/.
  static int DoDesCritUpdate(CplODB* file, unsigned long build, unsigned long user_instance, const char* design_file,
                             const char* project, const char* scenario);
  static int UpdateSCHDToCurVer(unsigned long user_instance, const char* schedule_file, const char* project,
                                const char* scenario);
  static int DoSCHDUpdate(unsigned long build, unsigned long user_instance, const char* schedule_file,
                          const char* project, const char* scenario);
  // A new accessor of the schedule file, made when missing (the caller's), or null.
  static CplODB* CreateSCHDFile(unsigned long user_instance, const char* schedule_file);
  static int UpdateProjInfoFileToCurVer(unsigned long user_instance, const char* dir, const char* project,
                                        const char* scenario, int program_build);
  static int DoAreaUpdate(CplProjectObject* area, unsigned long build, CplODB* update_info);
  static int UpdateCostBasisDate(CplProject& project, int fill_missing);
  static int DeleteDatabaseFiles(const char* dir, const char* extension);
  static int UpdateSimulatorUnitsFile(unsigned long build, CplProject* project);
  static int UpdateMappingsFile(unsigned long build, CplProject* project);
  static int RemoveEquipmentConnectivity(CplProject* project);

  // ---- Version upgrade of a project and of its standard basis -----------------
  // The opened scenario brought to the program's build and stamped; the
  // stamp's result, 0 for a null or invalid project or without "UpdateInfo".
  static int UpdateProjectToCurVer(CplProject* project);

  // ---- Version upgrade of a user cost library ---------------------------------
  static int UpdateLibraryToCurVer(CplLibrary* library);
  // The library's rename rules of "UpdateInfo" for builds from `build` on,
  // applied to one entry (a library object pointed at it); 0 for a null or
  // invalid update-information file.
  static int DoLibUpdate(CplLibrary* entry, unsigned long build, CplODB* update_info);

  // ---- Version upgrade of components, external files and insulation -----------
  // A component of a project stamped `build` (unsigned: unstamped is
  // 4294967295) brought to the current layout; 0, with nothing done, for a
  // null or invalid update-information file.
  static int DoEquipUpdate(CplProjectObject* component, unsigned long build, CplODB* update_info);
  // The combined tray/packing counts of a tower component split into tray
  // or packing slots by the section materials; not committed.
  static int SplitDDTFields(CplProjectObject* component);
  // The primary sizing parameter slots of an equipment-model library item
  // renamed (value before name), and the item committed.
  static int FixEMLUpdate(CplEMLObject* item);
  static int UpdateExtFilesToCurVer(unsigned long user_instance, const char* dir, const char* project,
                                    const char* scenario, unsigned long program_build, unsigned long project_build);
  static int DoFlatFileUpdate(CplProjectConfig* config, unsigned long unused);
  static int DoUpdateInsulationFiles(CplProjectConfig* config, unsigned long class_id);
  // The combined insulation file split into one flat file per schedule in
  // the current directory, recorded and mapped; always 1.
  static int ReadSplitInsulFiles(const char* path);
  // The insulation map of a class (22021, 22023, 22018) rebuilt from the
  // recorded lists and the split files present.
  static int SetInternalMapForInsulation(unsigned long class_id, unsigned long user_instance, const char* project,
                                         const char* scenario, const char* scenario_dir);

  // ---- Area links from stored numbers -----------------------------------------
  // Standard-basis items by number (`file` null: the file of each class); a
  // found item is new and the caller's. The unit substation of `id` and
  // `subordinate`, else the first one (none for id < 1 and subordinate < 0).
  static CplProjectConfigItem* FindPDItem(int id, int subordinate, unsigned long user_instance, const char* file,
                                          const char* project, const char* scenario);
  // The process control centre of that number in the centre, PLC and special
  // centre sets, else the first centre; none for id < 1.
  static CplProjectConfigItem* FindPCItem(int id, unsigned long user_instance, const char* file, const char* project,
                                          const char* scenario);
  // The panelboard of that number in the scenario's standard basis; none else.
  static CplProjectConfigItem* FindPBItem(int id, unsigned long user_instance, const char* file, const char* project,
                                          const char* scenario);
  // Link type 2000200: links (or unlinks) an area from the side of the items
  // its reference slots name; a contractor set number that names no set is
  // reset to "1". 1 whatever the single links gave (other types: 1, nothing
  // done); 0 for type 0 or an object that is not a valid area.
  static int SetLinkFromRawInfo(unsigned long type, CplObject* area, const char* file, const char* project,
                                const char* scenario);
  static int DeleteLinkFromRawInfo(unsigned long type, CplObject* area, const char* file, const char* project,
                                   const char* scenario);
};
