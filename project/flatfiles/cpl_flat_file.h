// CplFlatFile: one specification flat file of a scenario (pipe specifications,
// indirects, currency, civil, steel, insulation, indexing, external streams,
// volumetric models) held as in-memory configuration objects.
//
// A configuration object of a text-file class builds one from its identity,
// calls Load, lets the editors read and change the parts (GetFlatFileData,
// SaveFlatFileData, or the parts themselves) and calls Commit, which commits
// the parts and writes the file back from the cards they generate. Load and
// UnLoad dispatch on the class identifier to the kind's loader and writer.
//
// File shape (every kind): a version line "#VERSION_NUM<n>", remark lines,
// the units card "LM...", currency-conversion cards "|C..." (civil, steel),
// then the kind's card lines, one entry "Item 1", "Item 2", ... per line.
//
// Ownership: every part belongs to the flat file. The entry set and
// the units object of a pipe-specification file are shared with the
// process-wide pipe-spec cache (the shared mark is set while the cache holds
// the same content); they stay alive as long as any holder does, so neither
// replacing nor clearing the cache pulls them from under a live flat file.
//
// A load that could not read an existing file, or could not find the kind's
// template or layout, is remembered: Commit of such a flat file writes
// nothing and answers 0, so that a failed load never empties the file. Files
// are written to a temporary file beside them and moved over the old one, so
// a failed write leaves the old file whole.
//
// Single-threaded: a flat file and the pipe-spec cache are used from the
// host's thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/base.h"
#include "platform/export.h"
#include "platform/fs/file_version.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/lists/tlist.h"

class CplInMemoryCache;
namespace pl::decks {
struct RefusedNumberField;
}  // namespace pl::decks
namespace pl::flatfiles {
struct EntryCardsMemo;
struct KindLines;
class PendingEntries;
}
class CplInstallationBulkInMemory;
class CplInstallationBulkSetInMemory;
class CplObjectInfoNode;
class CplProject;
class CplProjectConfig;
class CplProjectConfigInMemory;
class CplProjectConfigItemSetInMemory;
class CplProjectObject;
class CplSlot;
class CplValueObject;

class PL_EXPORT CplFlatFile : public CplBaseObject {
 public:
  // (user instance, class identifier, file name with path, project,
  // scenario; the names may be null). Validated without creating anything:
  // valid when the class is a text-file class and the file exists.
  CplFlatFile(unsigned long user_instance, unsigned long class_id, const char* file, const char* project,
              const char* scenario);
  ~CplFlatFile() override;
  CplFlatFile& operator=(const CplFlatFile&) = delete;

  // Nothing is created or deleted through a flat file: 0.
  int Create() override { return 0; }
  int Delete() override { return 0; }
  // 1 when the class is a text-file class and the file exists.
  int Exists() override;
  int SetDescription(const char* /*description*/) { return 0; }

  // The stored names; null when none.
  virtual const char* ProjectName() const;
  virtual int SetProjectName(const char* name);
  virtual const char* ScenarioName() const;
  virtual int SetScenarioName(const char* name);

  // Replaces the content by the file's, through the kind's loader; the
  // loader's answer, 0 for a class without one. A file that is no flat file
  // of its kind is refused: bytes no text holds, a version too large, a
  // numeric field that holds no number its field keeps (text, "inf", "nan",
  // "1e999", "1.5" in a field of whole numbers), lines of another kind and
  // not one entry of its own. The text output says which file and line, the
  // flat file holds no content, the answer is 0 and Commit leaves the file
  // alone.
  int Load();
  // Whether the last Load refused the file, and why ("line 3: ...").
  bool LoadRefused() const { return m_loadRefusal.has_value(); }
  const std::string& LoadRefusal() const;
  // The lines that are not blank and that the last Load passed over, each
  // as "line 3 begins with a blank, ..."; the load says them in the text
  // output. The writer would drop them, so Commit refuses such a file.
  const std::vector<std::string>& SkippedLines() const { return m_skippedLines; }
  // Writes the file through the kind's writer; 1 when it wrote anything, 0
  // for a class without a writer.
  int UnLoad();
  // Commits the parts (currency conversion, units, specifications, the
  // installation-bulk parts, the index sets), stamps a file without a
  // version with the program's build and writes the file when any part was
  // committed; an editable class with nothing to write gets an empty file.
  // After a load that could not read the file (or its template), or that
  // passed over lines (SkippedLines), 0 and the file is left alone. Refreshes the pipe-spec cache for pipe
  // specifications.
  virtual int Commit();

  // 1 when the part exists and is valid.
  int HasSpecs();
  int HasUOM();
  int HasCurConv();
  // 1 when an indexing file names a code-of-accounts file.
  int HasCOAFile();

  // The version ("CpVersion" of the entry set); SetVersion(0)
  // removes it, so that the next commit stamps the program's build.
  int HasVersion();
  int GetVersion(unsigned long& version);
  int SetVersion(unsigned long version);
  // The remark lines ("CpRemarks", lines joined by new lines).
  int HasRemarks();
  int GetRemarks(CStrList& remarks);
  int SaveRemarks(CStrList remarks);

  // The entry names: for class 22001 of the currency-conversion set, else of
  // the entry set; 0 when that set is absent.
  int GetEntries(CStrList& names);

  // The editors' exchange of one part, chosen by the current class
  // identifier (22001 currency conversion, 22002/22019 units, the bulk and
  // index classes, else the entry set); `count` is the number of
  // entries.
  int GetFlatFileData(unsigned long& count, CStrList& names, CStrList& values, CStrList& facets,
                      CStrList* optional = nullptr);
  int SaveFlatFileData(unsigned long count, CStrList& names, CStrList& values, CStrList& facets,
                       CStrList* entry_names = nullptr);

  // The in-memory cache of a pipe-specification file (null for other kinds).
  CplInMemoryCache* ItemsCache();

  // The unit system of the units line: `metric` 1 for "Metric" (any case),
  // 0 otherwise; 1 when the file has a units object.
  int GetUnits(int& metric);
  // Sets one slot of the units object, making it when absent; the object's
  // answer.
  int SetUOMValue(const char* slot, const char* value);
  int SetUOMValue(const char* slot, CplSlot& value);

  // The pipe-spec cache: at most one pipe-specification file's content,
  // keyed by the file's identity (resolved path, device, inode, size and
  // modification time). Set stores `file`'s content (true when stored), Get
  // gives `file` the cached content when its file is the cached one and
  // unchanged, Clear empties the cache (module termination).
  static bool SetPipeSpecCache(CplFlatFile& file);
  static bool GetPipeSpecCache(CplFlatFile& file);
  static void ClearPipeSpecCache();

  // Installation bulks of a volumetric-model file.
  int HasBulkSpecs(unsigned long class_id);
  int ClearNBCostFields();
  int CopyBulksFromComp(CplProjectObject* component, CplProject* project);
  int CopyBulksToComp(CplProjectObject* component, CplProject* project);

  // Index sets of an indexing file (24031 man-hour, 24032 material, 24033
  // location): made empty on request when `create` is not 0, else null when
  // there is none.
  CplProjectConfigItemSetInMemory* GetIndexSetPtr(unsigned long type, int create);
  int HasIndexSpecs(unsigned long type);
  int LoadManIndexFromData(CplValueObject* data);
  int LoadMHrIndexFromData(CplValueObject* data);
  int LoadLocIndexFromData(CplValueObject* data);
  // 1 when every index set present fits the code of accounts.
  int IsIndexCompatible(CplProjectConfig* code_of_accounts);

  // Replaces the entry set by the project's streams (the list stays
  // the caller's).
  int LoadStreamFromData(CplProject* project, TList<CplObjectInfoNode>* streams);

  // The parts, for the project layer's direct reads and changes; owned by
  // the flat file (or shared with the pipe-spec cache). Null when absent.
  // The entry set comes with every entry's cards made.
  CplProjectConfigItemSetInMemory* GetSpecsSet() const;
  CplProjectConfigInMemory* GetUOMObject() const { return m_uom.get(); }
  CplProjectConfigItemSetInMemory* GetCurConvSet() const { return m_curConv.get(); }
  // The code-of-accounts configuration an indexing file names.
  CplProjectConfig* GetConfig() const { return m_fileSpec.get(); }
  // 1 while the entry set and units object are shared with the
  // pipe-spec cache.
  int IsShared() const { return m_shared; }

 protected:
  // The other's identity and names, no content and no validation.
  CplFlatFile(const CplFlatFile& other);
  void Init();

 private:
  // The whole content released (or, when shared, let go of).
  void ReleaseContent();
  // Commits the entries a load left waiting for their cards, so that the
  // entry set reads as if each entry had been committed as it was read.
  void CommitPendingEntries() const;
  // The entry set, units object and currency-conversion set, as Load
  // drops them before reading.
  void DropLoadedParts();
  // The installation-bulk part of a bulk class (7105 ... 7335); null when
  // absent or not a part's class. MakeBulkPart makes it empty first.
  CplInstallationBulkInMemory* BulkPart(unsigned long bulk_class);
  CplInstallationBulkInMemory* MakeBulkPart(unsigned long bulk_class);
  void ReleaseBulkPart(unsigned long bulk_class);
  std::unique_ptr<CplInstallationBulkInMemory>* BulkMember(unsigned long bulk_class);
  std::unique_ptr<CplInstallationBulkSetInMemory>* BulkSetMember(unsigned long bulk_class);
  // Commit's writing step (UnLoad, or an empty file for an editable class).
  int WriteAfterCommit(int committed);
  // Says that the file is not written for `too_wide` (a value its card
  // cannot hold, where); 0.
  int RefuseUnfitValue(const std::string& too_wide);

  // Remarks and version of a file (comment lines in file order).
  // Makes the entry set of a card-line kind from its card lines and keeps
  // its comment lines as remarks; 0, with the content unchanged, without the
  // set or its template.
  int LoadCardEntries(const pl::flatfiles::KindLines& lines);
  int LoadRemarks(CStrList& comments);
  int UnLoadRemarks(CStrList& remarks);

  // Custom pipe specifications (22011).
  int LoadPipeSpecs(CplInMemoryCache& cache);
  int UnLoadPipeSpecs();

  // Indirects (22004), currency (22010), civil (22005; the writer also
  // serves steel).
  int LoadIndirects();
  int LoadCurrency();
  int LoadCivil();
  int UnLoadIndirects();
  int UnLoadCurrency();
  int UnLoadCivil();

  // Units line and currency-conversion lines.
  int LoadUOM(CStrList& lines);
  int LoadCurConv(CStrList& lines);

  // External streams (22016) and volumetric models (24000).
  int LoadStreams();
  int UnLoadStreams();
  int LoadVolMod();
  int UnLoadVolMod();
  int NBsToObjects(CplString cards);
  int CreateBulkObjFromNB(CplString cards, int type, int unused);

  // Steel (22018).
  int LoadSteel();
  int LoadUOMSteel(CStrList& lines);
  int UnLoadSteel();
  int ConvertSteelData(int metric);
  // What a conversion to `metric` would keep as zero though it is not
  // ("Item 3: ExSteelItemWeight 0.004 would be kept as 0 ..."); none when
  // every value stays.
  std::optional<std::string> SteelValueKeptAsZero(int metric);

  // Indexing (24026).
  int LoadIndices();
  int UnLoadIndices();
  int LoadX2(CStrList& lines);
  int LoadX3(CStrList& lines);
  int LoadX4(CStrList& lines);
  int LoadFileSpec(CStrList& lines);
  int LoadCalibrationLevel(CStrList& lines);

  // Insulation (22021 hot, 22023 cold).
  int LoadInsulSpecs();
  int UnLoadInsulSpecs();

  // The file read whole; nullopt when it cannot be opened (an existing file
  // that cannot be read marks the load incomplete) or is refused as damaged.
  std::optional<std::string> ReadAll();
  // Marks the load refused and says why (`damage`: "line 3: ...") with the
  // file's name.
  void RefuseLoad(const std::string& damage);
  // RefuseLoad for a numeric field a card reader noted, with its line.
  void RefuseNumberField(const pl::decks::RefusedNumberField& field);

  // The process-wide pipe-spec cache's object (null when empty).
  static std::unique_ptr<CplFlatFile> st_ffPipeSpecCache;

  // 1: the entries of the kind; 2: the units line (22002, steel 22019);
  // both shared with the pipe-spec cache while m_shared is set.
  std::shared_ptr<CplProjectConfigItemSetInMemory> m_specs;
  std::shared_ptr<CplProjectConfigInMemory> m_uom;
  // 3: currency-conversion lines (22001) of civil and steel files.
  std::unique_ptr<CplProjectConfigItemSetInMemory> m_curConv;
  // 4-14: the eleven parts of a volumetric-model file.
  std::unique_ptr<CplInstallationBulkInMemory> m_bulk7105;
  std::unique_ptr<CplInstallationBulkSetInMemory> m_bulkSet7305;
  std::unique_ptr<CplInstallationBulkInMemory> m_bulk7125;
  std::unique_ptr<CplInstallationBulkSetInMemory> m_bulkSet7315;
  std::unique_ptr<CplInstallationBulkSetInMemory> m_bulkSet7325;
  std::unique_ptr<CplInstallationBulkInMemory> m_bulk7155;
  std::unique_ptr<CplInstallationBulkInMemory> m_bulk7165;
  std::unique_ptr<CplInstallationBulkSetInMemory> m_bulkSet7335;
  std::unique_ptr<CplInstallationBulkInMemory> m_bulk7185;
  std::unique_ptr<CplInstallationBulkInMemory> m_bulk7195;
  std::unique_ptr<CplInstallationBulkInMemory> m_bulk7205;
  // 15-17: an indexing file's code-of-accounts file name, calibration level
  // and the code-of-accounts configuration (2220) it names.
  CplString m_coaFile;
  CplString m_calibrationLevel;
  std::unique_ptr<CplProjectConfig> m_fileSpec;
  // 18-20: index sets (24032 material, 24031 man-hour, 24033 location).
  std::unique_ptr<CplProjectConfigItemSetInMemory> m_matIndex;
  std::unique_ptr<CplProjectConfigItemSetInMemory> m_mhrIndex;
  std::unique_ptr<CplProjectConfigItemSetInMemory> m_locIndex;
  // 21-22: the names (absent or a text).
  std::optional<std::string> m_projectName;
  std::optional<std::string> m_scenarioName;
  // 23: 1 while members 1 and 2 are shared with the pipe-spec cache.
  std::int32_t m_shared = 0;
  // 24: in the cache's own object, the file's identity when it was stored.
  std::string m_cachedPath;
  std::optional<pl::fs::FileVersion> m_cachedVersion;
  // 25: the in-memory cache of a pipe-specification file.
  std::unique_ptr<CplInMemoryCache> m_itemsCache;
  // Set when a load of an existing file could not read it, or found no
  // template or layout: Commit then leaves the file alone.
  bool m_loadIncomplete = false;
  // Why the load refused the file as damaged; it is then incomplete too.
  std::optional<std::string> m_loadRefusal;
  // The lines that are not blank and the load passed over.
  std::vector<std::string> m_skippedLines;
  // An indexing file's comment lines as it holds them, in file order: the
  // kind has no entry set to keep them as remarks, and they are written
  // back where remarks go.
  std::vector<std::string> m_indexComments;
  // Entries of the entry set read by a load whose cards are made the first
  // time the set is handed out, exchanged or written: a file read only for
  // its entry names, remarks or version never pays for its cards. Made
  // while the set is read through a const accessor, hence mutable.
  mutable std::unique_ptr<pl::flatfiles::PendingEntries> m_pendingEntries;
  // A pipe-specification file's entries as its last commit made them.
  std::unique_ptr<pl::flatfiles::EntryCardsMemo> m_madeCards;
};
