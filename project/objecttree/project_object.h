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

#include "platform/export.h"
#include "platform/lists/str_list.h"
#include "platform/lists/tlist.h"
#include "project/objecttree/item_object.h"
#include "project/objecttree/owned_text.h"

class CplConnector;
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
  // 1 for an area (155) whose "ArAreaType" is "MODULE" (any case); reads only.
  int IsAreaModule();

  // Text values; the slots "cards" and "__$$__ALL_NB_CARDS_" (without regard
  // to case) are the object's card deck and installation-bulk cards. A deck
  // read answers 0 when it begins with a line break (or does not fit).
  using CplValueObject::GetValue;
  using CplValueObject::SetValue;
  int GetValue(const char* slot, char* text) override;
  int SetValue(const char* slot, const char* text, int flag) override;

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

  // The items of an area or pipeline area (classes 1705, 2000000, 9001,
  // 9501), by "__pl__ORDER_NUMBER" when `sorted`; 0 for another object.
  int GetEquipment(TList<CplObjectInfoNode>* list, int sorted);
  int GetEquipment(CStrList& names, int sorted);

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
  // 1 when the component's card deck ("cards") holds no "?" placeholder.
  // The flag is not used.
  int IsStatusOK(bool full);
  // The parent area (or pipeline area) of a component, the caller's.
  int GetParentAreaObject(CplProjectObject** area);
  int GetParentAreaName(char* name);
  // The name an area (155, 165) shows: its "Display Name", else its object
  // name less the "__AREA__" prefix; at most 512 bytes into `name`. 1 when
  // the name is not empty; 0 (and "") for other classes.
  int GetDisplayName(char* name);
  // P&ID bookkeeping around connecting and disconnecting a component.
  int DoConnectedPIDProcessing(int force);
  int DoDisconnectedPIDProcessing(CplConnector* stream_side);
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
  // Builds the component's installation-bulk objects from bulk cards.
  int NBsToObjects(CplString cards);
  // Updates the item from its card text, kept as its "cards" deck; 1.
  int updViaC(const char* cards);
  // Makes the item's installation bulks from its cards; 1.
  int explodeNBs();
  // Derives the area's or component's slots again from its stored cards.
  // For now only the object's name is recorded (ExplodedCardObjects); 1.
  int ExplodeCards();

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
  // The component's stored connection records appended to the lists; 1
  // when it has any.
  int GetConnectedPortsAllInfo(CplProject& project, CStrList& names, CStrList& values);
  // Rebuilds the component's connections from its records.
  int ProcessAllConnections();
  // Disconnects the streams at the component's connected ports of a
  // direction; 1 when it had such ports.
  int DisconnectStreamsofType(CplProject& project, PL_DIRECTION_TYPE direction);
  // Deletes the streams of a class connected at the component's inlets, then
  // at its outlets; the answer of the outlets' pass.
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

  // The cost results opened for the item. The object does not own them: the
  // held results are deleted only by SetResult with `release` set, never by
  // the destructor. GetResult gives none for an invalid object.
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
  int PostDelete() override;
  virtual void OnInstantiate();
  void Init();
  void SetModel(const char* model);

  // The component deck builder of Commit: the cards the template gives.
  int saveEC();

  // The object's card file for the engine (a component with its area's
  // cards, or an area with its items) behind the project's cards,
  // converted into `path` in the format of `type` (4 or 6); the
  // conversion's answer, or 0.
  int eTS(const char* path, PL_SPECS_TYPE type, int encode, CStrList* names, CStrList* display_names, int unused);
  int aTS(const char* path, PL_SPECS_TYPE type, int encode, CStrList* names, CStrList* display_names,
          int allow_incomplete);
  // The names of the stored connection records, then "__STREAMS__IN" and
  // "__STREAMS__EX"; 1.
  int GetConnectInfoSlots(CStrList& names);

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
  CplResult* m_result = nullptr;
};
