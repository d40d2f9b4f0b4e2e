// CplProjectObject: an item of a project scenario's object tree: an area
// (155), a pipeline area (165), a component (1705), a library item (9001,
// 9501) and a few related item classes. Built short-lived by name, class and
// the project or a parent project object; with the create flag a missing
// item is made with its identity numbers, its parent-list slot and both
// relation directions.
//
// Areas are stored under an internal name ("__AREA__", the display name and
// a blank, made unique with "#" and a number) and listed in the project
// file's "Area display names" and "List of area items"; they keep links to
// standard-basis items in a link file of their own, mirrored in reference
// slots. A component's model code is the first 14 characters of its name.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/export.h"
#include "platform/lists/str_list.h"
#include "platform/lists/tlist.h"
#include "project/objecttree/item_object.h"
#include "project/objecttree/owned_text.h"

class CplCardFile;
class CplConnector;
class CplODB;
class CplInstallationBulkSet;
class CplPFDPIDCrossMap;
class CplRefComponent;
class CplResult;
class CplProject;

class PL_EXPORT CplProjectObject : public CplItemObject {
 public:
  // The item of that name and class in the project's file; an area's name is
  // its display name (or its internal name). With `create` not 0 a missing
  // item is made; an area made so always gets a new internal name.
  CplProjectObject(const char* name, unsigned long class_id, CplProject& project, int create);
  // The item in the parent project object's file, under that parent.
  CplProjectObject(const char* name, unsigned long class_id, CplProjectObject& parent, int create);
  // As above; a component's object name is the model key of `model`
  // followed by `name`.
  CplProjectObject(const char* name, unsigned long class_id, const char* model, CplProjectObject& parent,
                   int create);
  ~CplProjectObject() override;

  // Removes the item with what belongs to it (links to an area, attached
  // files, connections, children, relations, bulks); the object is then not valid.
  int Delete() override;
  // Completes and stores the item by class (an area's report group, the
  // cards of its template); 0 for an invalid object.
  int Commit() override;
  int GetCF(char* file) override;
  virtual int GetMF(char* file);

  // The model code (the object's; may be null).
  virtual char* Model() const;
  virtual int GetCategoryCode(char* code);
  virtual int GetItemTypeCode(char* code);

  // Text values; the slots "cards" and "__$$__ALL_NB_CARDS_" (without regard
  // to case) are the object's card deck and installation-bulk cards. A deck
  // read answers 0 when it begins with a line break. A deck longer than a
  // caller's text buffer holds (kSlotTextBufferSize bytes with its end) is
  // refused both ways with a message: 0, the buffer emptied or the stored
  // deck kept.
  using CplValueObject::GetValue;
  using CplValueObject::SetValue;
  int GetValue(const char* slot, char* text) override;
  int SetValue(const char* slot, const char* text, int flag) override;
  // A component's number is converted into the units of the slot it has,
  // else into the template's "Units" of the slot; one that cannot be
  // converted is not written (0). Other items and values write as given. 0
  // for a null slot name or units, or one that begins with a line break.
  int SetValueWithConversion(const char* slot, CplSlot& value) override;
  int SetValueWithConversion(const char* slot, double number, const char* units) override;

  using CplObject::GetData;
  using CplObject::SaveData;
  int SaveData(unsigned long count, CStrList& names, CStrList& values, CStrList& facets, CStrList* titles) override;
  int GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& facets, CStrList* titles) override;
  // Adds "MuObjectName", "MuReportGroup" or "MuParentArea" and "MuCompModel"
  // to value lists (each once); RemoveContextData takes them out again. 1.
  virtual int GetContextData(unsigned long& count, CStrList& names, CStrList& values, CStrList& facets,
                             CStrList* titles);
  virtual int RemoveContextData(unsigned long count, CStrList& names, CStrList& values, CStrList& facets,
                                CStrList* titles);

  // Areas and their links.
  int SetDefaultAreaSlots();
  int SetDefaultAreaLinks();

  // ---- Navigation: an area's items, a component's area and unit operations ----
  // The items of an area or pipeline area: its components (1705), then its
  // items of classes 2000000, 9001 and 9501, each class in stored order; 0
  // for an invalid object, another class, or an area without children.
  // Sorted, the names are those of the components with an order number
  // ("__pl__ORDER_NUMBER"), ascending; each name's number is its class.
  // Sorted, the object infos are ordered by order number when every item has
  // one, else by "__pl__REFERENCE_NUMBER"; items without the number used are
  // left out, and when no item has a reference number all stay in stored order.
  int GetEquipment(TList<CplObjectInfoNode>* list, int sorted);
  int GetEquipment(CStrList& names, int sorted);
  // 1 for an area (155) whose "ArAreaType" is the text "MODULE" (any case).
  int IsAreaModule();
  // The flowsheet area of each unit operation the component is mapped to
  // (the mapping object "Mapped Names (Source-PELORIN)" of "projmap"), once
  // per unit operation; the list is emptied first. 0 when there is no
  // mapping, no mapped unit operation or no simulator case.
  int GetFlowsheetArea(CStrList& flowsheets);
  // The unit operations the component is mapped to (the list is emptied
  // first); 0 when there is no mapping object.
  int GetUnitOps(CStrList& unit_ops);
  // 1 when the object's project file is metric; 0 for inch-pound or unread.
  int IsUnitMetric();
  // The parent area of a component (class 155, else pipeline area 165),
  // opened in the component's own project; the caller deletes it. 0 with
  // `area` untouched when there is none.
  int GetParentAreaObject(CplProjectObject** area);
  // The parent area's display name (512 bytes).
  int GetParentAreaName(char* name);
  // The parent area's object name (512 bytes), without opening it.
  int GetParentAreaObjectName(char* name);
  // The name an area or component shows: its "Display Name", else its
  // object name less the "__AREA__" prefix or the 14-character model key
  // (the whole name when it is no longer). At most 512 bytes into `name`; 1
  // when the name is not empty, else 0 (a "Display Name" that is empty
  // included); 0 for other classes, `name` untouched.
  int GetDisplayName(char* name);

  // ---- Evaluation and sizing of one component ----
  // Costs a component (with its area's cards) or an area (with its items)
  // alone: exported into a temporary card file of the scenario's directory
  // (removed on every path), the old cost slots deleted, the engine run
  // (CplAppTasks::EvaluateItem) between the results database's change
  // states "E" and "Y". The engine's answer; 0 for a specs type other than
  // 4, a failed export or a results database that is not ready.
  int Evaluate(const char* engine, PL_SPECS_TYPE type, int* first, int* second, int* third);
  // The P&ID sizing scan of the older engine on the component exported to
  // "SIZING.INP" of its scenario's directory (left there); the scan's answer,
  // 0 for a specs type other than 6 or a class other than a component's.
  int ScanPIDSize(const char* engine, PL_SPECS_TYPE type, int* first, int* second, int* third);
  // 1 for the categories that carry nozzles (first three letters "DAT",
  // "DVT", "DHT", "DTW" or "DDD", letter case as written).
  int CanHaveNozzles();
  // 1 for a "D" or "E" category in a module area ("ArAreaType" "MODULE")
  // of module type "VCB4", "VCB3" or "CYLN".
  int CanHaveLoading();
  // Sizing of a component (class 1705) by the property library, on the work
  // object "ovrcomp" of "ZYR10000" in the component's scenario directory:
  // the input prepared (PreSizer, or for a re-sizing PreSizer_for_Resize,
  // which first drops the slots the installation's sizer filter "m_filter"
  // names), the sizing run with `mode`, the results written back
  // (PostSizer). 0 for another class, an invalid object or a failed step.
  virtual int Size(int mode);
  virtual int ReSize(int mode);
  int PreSizer();
  int PreSizer_for_Resize();
  int PostSizer();
  // 1 when the component's full card text (gFC) holds no "?"; with
  // `remarks_ignored` its remark cards are not looked at. 0 without a text.
  int IsStatusOK(bool remarks_ignored);
  // P&ID bookkeeping around connecting and disconnecting a component.
  // ---- Ports, stream connection records, P&ID lines, drawings ----
  // A component's ports are those of its PFD reference component, which its
  // model gives through the installation's drawing references. Port names
  // and functions travel in buffers of 512 bytes.
  //
  // The first port of that function and direction, in the reference's port
  // order, that is not connected.
  int SelectFreePort(const char* function, char* port, PL_DIRECTION_TYPE direction);
  int GetPortFunction(const char* port, char* function);
  // Appends the connection records of the inlets, then of the outlets
  // ("_in_<k>_" / "_ex_<k>_" with "stream\ntype\nfunction", and the lists
  // "__STREAMS__IN" / "__STREAMS__EX"); the answer of the outlets.
  int GetConnectedPortsAllInfo(CplProject& project, CStrList& names, CStrList& values);
  // Connects each recorded stream to the first free port of its function
  // (connection number 100000000); the answer of the last direction read.
  int ProcessAllConnections();
  // The stream-to-line mapping of the component's connected streams into
  // its pipe-details bulks (set 7315), and its removal; with `force` 0 only
  // when the setting is on. 1 when the mapping ran.
  int DoConnectedPIDProcessing(int force);
  int DoDisconnectedPIDProcessing(CplConnector* stream_side);
  int DoDisconnectedPIDProcessingAll();
  // Points of the object on a drawing kind, kept as text "x,y,z"; a missing
  // slot answers 0 and leaves the coordinates alone (`z` may be null).
  int GetDwgClearance(PL_DWG_TYPE kind, int* x, int* y, int* z);
  int GetDwgExtent(PL_DWG_TYPE kind, int* x, int* y, int* z);
  int GetDwgInsertionPoint(PL_DWG_TYPE kind, int* x, int* y, int* z);
  int GetDwgClearance(PL_DWG_TYPE kind, int& x, int& y);
  int GetDwgExtent(PL_DWG_TYPE kind, int& x, int& y);
  int GetDwgInsertionPoint(PL_DWG_TYPE kind, int& x, int& y);
  int SetDwgClearance(PL_DWG_TYPE kind, int x, int y, int z);
  int SetDwgExtent(PL_DWG_TYPE kind, int x, int y, int z);
  int SetDwgInsertionPoint(PL_DWG_TYPE kind, int x, int y, int z);
  // The stored reference; with a name buffer (256 bytes) a reference the
  // model now names otherwise is handed out and stored instead (no commit).
  int GetDwgReferenceObject(PL_DWG_TYPE kind, PL_REF_CLASS_TYPE& ref_class, char* reference) override;
  // The reference the component's model gives on that drawing kind (a
  // plate-fin exchanger of model "C" by the key "C   PLATE FIN"), cut to
  // `length` - 1 characters.
  int GetRefObject(PL_DWG_TYPE kind, char* name, int length);
  // ---- Attributes of the template's slots, copies from another project ----
  // One entry per template slot (but "Title") in each list; a missing
  // attribute reads "<Null>". The two numbers are not used.
  int GetAttributeInfo(int, int, CStrList& names, CStrList& defaults, CStrList& mins, CStrList& maxs,
                       CStrList& units, CStrList& long_descs, CStrList& lengths, CStrList& req_inds,
                       CStrList& slot_types, CStrList& row_nums, CStrList& scroll_values, CStrList& scroll_descs);
  // Copies a component's values through base units, leaving out its
  // identity and results, its connections and drawing data unless kept, and
  // every "Loc" facet; the destination project's units stay loaded.
  int CopyComponentInfo(CplValueObject* source, CplProject* source_project, CplProject* project,
                        int keep_connections, int keep_drawings);
  // Copies an area's values but its numbers, report group and power links;
  // the destination project's units are left as they were found.
  int CopyAreaInfo(CplProjectObject* source, CplProject* source_project, CplProject* project);
  // Takes out of `names` the slots an area copy must not take over; 1.
  int RemoveAreaSlots(CStrList& names);
  // Copies a component's installation bulks through base units (an object
  // of another class brings its bulk cards only) and its attached P&ID and
  // exchanger-design files.
  int CopyComponentBulkInfo(CplValueObject* source, CplProject* source_project, CplProject* project);
  // The same for a merge: the bulk types named by the other component's
  // bulk cards, copied as stored.
  int GetBulkInfoforMerge(CplProjectObject* other, CplProject* other_project, CplProject* project);
  // Builds the component's installation-bulk objects, kind by kind, from
  // bulk cards; 0 for an empty text, else 1. Cards of a kind kept as a set
  // that outnumber the set's maximum of entries build no set of that kind:
  // 0, with a message naming the item; the other kinds are built.
  int NBsToObjects(CplString cards);
  // Stores `cards` as the item's deck (null keeps the stored one; for a
  // component any text first removes its bulks and bulk cards) and derives
  // the item's slots from it. 1; 0 for an invalid object or a class other
  // than component, area and pipeline area.
  int updViaC(const char* cards);
  // Splits the stored deck at its first bulk card: the bulk cards are kept
  // apart and built into bulk objects, the rest stays the deck. The answer
  // is NBsToObjects' (1 when there are no bulk cards); the bulk cards are
  // kept whole even where a set of their kind is not built.
  int explodeNBs();
  // Derives the item's slots again from its stored deck: a component's
  // through updViaC and explodeNBs, an area's through its card groups (1
  // whatever they give). 0 for other classes; the library items explode
  // their own decks.
  virtual int ExplodeCards();

  // ---- The component's economic item record in the open data share ----
  // The component knows its record only by its slot "EQUIPMENT GUID"; the
  // record hangs in the sub-flowsheet "Economics" of the simulator block the
  // component was mapped from. Without an open data share each does nothing
  // (or answers 0); a failure of the data share counts as no record.
  //
  // Makes or finds the record under the block (the GUID given, else the
  // process block's "__UNITOP_GUID", else its "__PARENT_UNITOP_GUID").
  void AddRecordToVeloraDataShare(char* block_guid);
  // Adds a utility cost per hour to the record, its block and the totals.
  void AddUtilityDataToVeloraDataShare(char* utility, double amount);
  // Clears the record's results and the block's utilities before an evaluation.
  void InitDataInDataShare();
  // Takes the record out of its flowsheet and withdraws its utilities; the
  // record stays in the data share and "EQUIPMENT GUID" stays as it was.
  void DeleteRecord();
  // 1 when "EQUIPMENT GUID" names a record of the data share.
  int HasDataShareRecord();
  // Drops the component's stream connections made before the data share.
  void RemoveOldConnectivity(CplProject* project);
  // Disconnects the streams at the component's connected ports of a
  // direction; 1 when it had such ports.
  int DisconnectStreamsofType(CplProject& project, PL_DIRECTION_TYPE direction);
  // Deletes the streams of a class connected at the component's inlets, then
  // at its outlets; the answer of the outlets' pass (0 when a stream could
  // not be deleted).
  int DeleteConnectedStreamsofClass(CplProject& project, unsigned long stream_class);
  // The record's variables into the component's slots of the same names.
  void ReadFromDataShareRecord();
  // The component's slots into the record's variables, and the status text.
  void SetValuesToDataShareRecord();
  // Only "CpUserTag" is written through to the record.
  void SetValueToDatashareRecord(const char* slot, const char* value);
  // Makes the record again under its block, keeping the block's flags.
  void UpdateDatasharerecords();
  void SetDatashareSizeflag(int flag);
  void SetDatashareEvalflag(int flag);
  int IsActive();
  int HasTopologyChanged();
  // The block's name (or GUID) and GUID; the buffer is left alone when there
  // is none.
  void GetParentUnitOpName(char* name);
  void GetParentUnitOpId(char* id);
  void SetDataShareFlowsheetType(const char* type);

  // ---- The cost results of the item's scenario ("CST_RSLT.IDB") ----
  // The object holds one result without owning it: only CloseResults and
  // SetResult with `release` set delete the held one. Loading or opening
  // again, SetResult with 0 and the object's end only forget it; whoever was
  // handed it (through the out pointer, which receives the held pointer)
  // deletes it then. Each answers 0 (null) for an invalid object.
  //
  // Loads the results (0 when the scenario has none) and holds them.
  int LoadResults(CplResult** result);
  // Opens the results file without loading and holds it.
  int OpenResults(CplResult** result);
  // Deletes and forgets the held results; 0 when none is held.
  int CloseResults();
  // The component's value, units and description of a result slot (256
  // bytes each); 0 for an invalid result or an empty slot name.
  int GetResultValue(CplResult& result, const char* slot, char* value, char* units, char* description);
  // The component's result slots; 0 for an invalid result or none.
  int GetResultSlots(CplResult& result, std::vector<std::string>& slots);
  void SetResult(CplResult* result, int release);
  CplResult* GetResult();

  const char* UnitOp() const { return m_unitOp.Get(); }
  void SetUnitOp(const char* unit_op) { m_unitOp.Set(unit_op); }

 protected:
  int GetRF(char* file) override;
  int GetLF(char* file) override;
  int AddToParent() override;
  int DeleteFromParent() override;
  int AddToObject() override;
  int NumbersLeft() override;
  int PostDelete() override;
  virtual void OnInstantiate();
  void Init();
  void SetModel(const char* model);

  // ---- Card decks, card files and specification export ----
  // The deck builders of Commit: a component's cards by its template.
  int saveEC();
  // The item's deck read from `path`, a text specification deck the user
  // edited (the first component, or an area's header cards), then the
  // editor's work files removed and the connections processed again.
  void PostEdit(const char* path);
  // Moves the index cards of the X group object `group` of the open `file`
  // into the area's material (2363) and man-hour (2362) index sets, which
  // are emptied first; 0 for an empty name, an invalid file or no slots.
  int ProcessXGroup(const char* group, CplODB* file);
  // The full card text with its first card completed: a component's (the
  // two numbers are not used), an area's (gFAC) or a pipeline area's
  // (gFPC). A new text freed with CplStringLib::Free, or null.
  virtual char* gFC(int number, PL_SPECS_TYPE type);
  char* gFAC(int number, PL_SPECS_TYPE type);
  char* gFPC(int number, PL_SPECS_TYPE type);
  // Writes the item's card text into the open card file as item
  // `default_number` (or its own reference number above 0), recording a
  // component in `names` and `display_names`; a component holding "?" only
  // with `allow_incomplete`. With `children` an area's items follow (wAPC).
  virtual int wC(CplCardFile& file, PL_SPECS_TYPE type, int default_number, int& counter, int children,
                 CStrList* names, CStrList* display_names, int allow_incomplete);
  virtual int wC(CplCardFile& file, PL_SPECS_TYPE type, int default_number, CStrList* names, CStrList* display_names,
                 int allow_incomplete);
  // Writes an area's items in order-number order, each numbered by
  // `counter`, which counts the items written; 1 for an area or pipeline area.
  int wAPC(CplCardFile& file, PL_SPECS_TYPE type, int& counter, int allow_incomplete, CStrList* names,
           CStrList* display_names);
  // Exports a component with its area (eTS), or an area with its items
  // (aTS), behind the project's cards, converted into `path` in the format
  // of `type` (4 or 6); the conversion's answer, or 0.
  int eTS(const char* path, PL_SPECS_TYPE type, int encode, CStrList* names, CStrList* display_names, int unused);
  int aTS(const char* path, PL_SPECS_TYPE type, int encode, CStrList* names, CStrList* display_names,
          int allow_incomplete);
  // Builds the bulk object (or set of entries) of one bulk kind (1 to 12)
  // from that kind's cards.
  void CreateBulkObjFromNB(CplString cards, int kind, int unused);

  // The navigation members without their validity and class tests.
  int getEquipment(CStrList& names, int sorted);
  int getEquipment(TList<CplObjectInfoNode>* list, int sorted);
  int getParentAreaName(char* name);
  int getParentAreaObject(CplProjectObject** area);
  int getFlowsheetArea(CStrList& flowsheets);
  int getUnitOps(CStrList& unit_ops);

  // ---- Ports and stream connection records ----
  // Appends the record slot names that "__STREAMS__IN" and "__STREAMS__EX"
  // list, then those two; 1.
  int GetConnectInfoSlots(CStrList& names);
  // The same names with their stored texts ("" when missing); 1.
  int GetConnectInfo(CStrList& names, CStrList& values);
  int ProcessNewConnections(CStrList records, PL_DIRECTION_TYPE direction);
  int GetConnectedPortsInfo(CplProject& project, PL_DIRECTION_TYPE direction, CStrList& names, CStrList& values);
  // For each connected port of the direction: the target's name (a
  // stream's line name), its class and the port; 0 when the component has
  // no port recorded.
  int getConnectedTargetPorts(CplProject& project, PL_DIRECTION_TYPE direction, CStrList& targets,
                              TList<unsigned long>& classes, CStrList& ports);
  int DeleteConnectedStreamsofTypeandClass(CplProject& project, PL_DIRECTION_TYPE direction,
                                           unsigned long stream_class);
  // Keeps the ports of the stored PFD reference that have the function and
  // direction; a component without a usable reference keeps every port.
  int FilterPortsList(CStrList& ports, CStrList& out, const char* filter, PL_DIRECTION_TYPE direction) override;
  // The mapping into one pipe-details entry, matched by line number; 1 when
  // an entry was written (or cleared) and committed, or removed.
  int doPipeDetailsConnectionHandling(CplInstallationBulkSet* set, CplString line_number,
                                      CplString line_description, CplString stream_name);
  int doPipeDetailsDisconnectHandling(CplInstallationBulkSet* set, CplString line_number, CplString stream_name);


  int SetLinkObjectInfo(unsigned long type, CplObject& item, int commit, int extra);
  int DeleteLinkObjectInfo(unsigned long type, CplObject& item);

 private:
  int sL(unsigned long type, CplObject& item, int replace, int commit, int extra) override;
  int dL(unsigned long type, const char* name, unsigned long class_id, const char* file, const char* slot,
         int with_info) override;

  int SetConsetLinkObjectInfo(CplObject& item, int commit, int extra);
  int SetPowerLinkObjectInfo(CplObject& item, int commit, int extra);
  int SetControlLinkObjectInfo(CplObject& item, int commit, int extra);
  int SetPanelLinkObjectInfo(CplObject& item, int commit, int extra);
  int DeleteConsetLinkObjectInfo(CplObject& item);
  int DeletePowerLinkObjectInfo(CplObject& item);
  int DeleteControlLinkObjectInfo(CplObject& item);
  int DeletePanelLinkObjectInfo(CplObject& item);

  // Deck builders of Commit: area, pipeline area.
  int saveAC();
  int savePC();
  int writeEC();
  int writeAC();
  int writePC();
  // Parses the stored deck of a component into its slots, keeping its
  // reference number; runs only when both lists are given.
  int loadEC(CStrList* first, CStrList* second);
  // loadEC's parse of a component deck known to be the stored one.
  int ParseStoredDeck(const std::string& deck);
  // updViaC's work for a component given a deck: its bulks removed, the deck
  // stored and parsed. True when the deck was stored whole in its slot, so
  // that the stored deck is `deck`.
  bool ReplaceComponentDeck(const std::string& deck);
  // explodeNBs' work on a deck known to be the stored one.
  int ExplodeStoredBulkCards(const std::string& deck);
  int explodeAC();
  int explodePC();
  // The area or pipeline-area deck sorted into card groups; the slots of
  // the group `group_object` written into the item, the X groups with
  // `x_groups`. 1 when that group could be read.
  int ExplodeGroupedCards(const char* group_object, bool x_groups);
  // The index sets one explosion has emptied so far: a set is emptied
  // before the first X group that fills it, so exploding again does not
  // add the same entries twice.
  struct EmptiedIndexSets {
    bool material = false;
    bool manhour = false;
  };
  int MoveXGroupCards(const char* group, CplODB* file, EmptiedIndexSets& emptied);
  // 1 and the model code into `code` (15 bytes) when the item has one.
  int getEquipmentCode(char* code);

  // Merges the component's slots (names and values as CStrList lists) into
  // the caller's two lists, setting the value of each name; 1 when they were read.
  int updateListValues(void* names, void* values);
  // Holds new results in place of the held ones, which are only forgotten,
  // and hands them out through `out` (may be null).
  void HoldResult(std::unique_ptr<CplResult> result, CplResult** out);
  // The tests reach the private members through it.
  friend class ProjectObjectResultsTestAccess;
  // The project's deck writes each area with its items (wC).
  friend class CplProject;

  // The reference component of the model's PFD reference; null when none
  // opens.
  std::unique_ptr<CplRefComponent> ModelRefComponent();
  // The cross map of the component's model, when its PFD reference
  // component opens; null otherwise.
  std::unique_ptr<CplPFDPIDCrossMap> OpenCrossMap();
  // A slot's lines: the entries of a list, or a text split at line feeds.
  std::optional<std::vector<std::string>> SlotLines(const char* slot);
  int GetDwgPoint(PL_DWG_TYPE kind, const char* word, int* x, int* y, int* z);
  int SetDwgPoint(PL_DWG_TYPE kind, const char* word, int x, int y, int z);

  // The attached P&ID and exchanger-design files of a copied component.
  void CopyAttachedFiles(CplProjectObject& source);

  // Construction steps shared by the constructors.
  void Instantiate(CplObject& parent, int create);
  void NameArea(CplProject& project, int create);
  bool IsArea() const;
  // The slot's text through this object's own reads; nothing when absent.
  std::optional<std::string> ReadText(const char* slot);
  // The slot's text as a leading decimal number (0 when it has none); -1
  // when absent.
  long ReadNumber(const char* slot);
  void RemoveAreaLinks();
  // A multi-diameter tower's stored "Number of Trayed Sections" and "Number
  // of Packed Sections" against the sections of its simulated column (found
  // through its economic record in the open data share): 1 when they differ.
  int IsConfigChanged();
  // Deletes the tower internals ("Tower Internals") from the component.
  void RemoveInternalData();

  // Model() rewrites the held model as it answers it.
  mutable std::optional<std::string> m_model;
  pl::objecttree::OwnedText m_unitOp;
  // Not owned; see LoadResults.
  CplResult* m_result = nullptr;
};
