// CplLibrary: a user cost library file, the common base of the equipment
// model library (9500) and the unit cost library (9000). The library is one
// object in an object file: header slots whose names begin with "_" ("__Unit
// Type__", "__Lib Id__", "__Lib Date__", "__Lib Cost Basis__", "__Lib Build
// Number__") and one slot per entry, named by its reference identifier and
// holding the entry's name and value pairs.
//
// The value slot's slot name is the current entry: loadSlot reads its pairs
// into memory, the value operations (GetValue, SetValue, LoadAllSlots,
// UnLoadAllSlots) work on them, unloadSlot and Commit write them back and
// EmptySlot forgets them. Headers, the list of entries and entry creation
// and deletion go straight to the library object's own slots.
//
// Reference identifiers are valid for a limit n when not empty, an upper
// case letter first and at most n + 1 characters; both libraries use n = 5.
// A library accessor is short-lived: built for one operation and deleted.
// Answers are 1/0 unless said otherwise.
#pragma once

#include "platform/base/value_slot.h"
#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"

class PL_EXPORT CplLibrary : public CplValueSlot {
 public:
  // The identifier limit of both libraries.
  static constexpr int kRefIdLimit = 5;

  CplLibrary(unsigned long user_instance, const char* object, unsigned long class_id);
  // The first int is not used; `validate` goes to the value slot.
  CplLibrary(unsigned long user_instance, const char* object, unsigned long class_id, int unused, int validate);
  ~CplLibrary() override;

  // Makes the library object in its file (and the file when missing): the
  // current entry's empty slot and "__Unit Type__" (1 inch-pound, 0
  // metric). 0, with nothing of the object left behind, when a step fails
  // or there is no file or object name.
  int Create() override;
  // 1 when the library object exists in its file.
  int Exists() override;

  int IsIP() const { return m_bIsIP; }

  // Header values. A getter leaves the text alone and answers 0 when the
  // slot cannot be read; values are read up to 127 characters.
  int GetLibDate(CplString& date);
  int SetLibDate(CplString date);
  int GetLibID(CplString& id);
  int SetLibID(CplString id);
  int GetLibCostBasis(CplString& basis);
  int SetLibCostBasis(CplString basis);
  int GetLibBuildNum(CplString& build);
  int SetLibBuildNum(CplString build);

  // A new entry holding the single pair "Reference ID" = `ref_id`.
  int CreateObjectSlot(const char* ref_id);
  // Deletes the slots named in `names` (one a line) with their pairs.
  int DeleteObjectSlot(const char* names);
  // Appends the names of the library object's slots (headers and entries).
  int GetObjectSlots(CStrList& names);
  // Forgets the current entry's in-memory pairs; 1.
  int EmptySlot();
  // Deletes every in-memory pair of the current entry; 0 when none is held.
  int Clean();

  // The pairs of one entry into the three lists (names, values, facet
  // texts); 0 for a null or empty name or an entry that does not load. The
  // count is left as it is.
  virtual int GetEntryValues(const char* entry, int& count, CStrList& names, CStrList& values, CStrList& facets);
  virtual int GetEntryValues(const char* entry, CStrList& names, CStrList& values, CStrList& facets);
  // The value of one pair of one entry, without a leading type marker
  // ("_$T$_" and its letter); the entry becomes current. The buffer form
  // writes at most 6144 bytes.
  int GetSlotAttribute(const char* entry, const char* attribute, CplString& value);
  int GetSlotAttribute(const char* entry, const char* attribute, char* value);
  // The names and raw values of the library object's slots (an entry's
  // value is the blob of its pairs); `slot_type` not 0 takes only slots of
  // that PL_SLOT_TYPE_.
  int LoadAllSlotData(CStrList* names, CStrList* values, int flag, int slot_type);
  // Copies entry `from` under the identifier `to`: every value that begins
  // with `from` becomes `to`. 0, writing nothing, for an invalid identifier,
  // a source without pairs or a target that has pairs already.
  int Copy_Database_Entry(CplString from, CplString to);
  // 1 when every entry passes RequiredItemsPresent (also with no entries).
  int RequiredItemsPresentForWholeProject();

  // Kind 1 writes the lists into the current entry's pairs; other kinds 0.
  using CplValueObject::GetData;
  using CplValueObject::SaveData;
  virtual int SaveData(unsigned long kind, CStrList& names, CStrList& values, CStrList& facets, CStrList* unused);
  // The current entry's pairs into the lists; kind 0 when there were none.
  virtual int GetData(unsigned long& kind, CStrList& names, CStrList& values, CStrList& facets, CStrList* unused);

  // Sets the library date and scales every entry's costs by `percent` (and
  // `second_percent` where the kind has a second cost).
  virtual int Escalate(CplString date, double percent, double second_percent) = 0;
  // 1 when an entry's parallel name and value lists hold every required pair.
  virtual int RequiredItemsPresent(CStrList* names, CStrList* values) = 0;
  // Appends one line per entry to the parallel lists (the kind says which:
  // the equipment model library fills four, the unit cost library five) and
  // sets `class_id` to the library's class.
  virtual int GetDatabaseEntries(int& class_id, CStrList* ids, CStrList* first, CStrList* second, CStrList* third,
                                 CStrList* fourth = nullptr) = 0;
  virtual unsigned long getClassID() = 0;

  // ---- Fixed-column fields of library text files ----
  // Columns first..last of `source` to the start of `destination`, not
  // terminated; 0 for a null pointer or a size below `last`.
  static int CopyIntoMyString(char* destination, const char* source, int first, int last, int size);
  // 1 when both texts have at least `count` characters and these are equal.
  static int match_strings(const char* a, const char* b, int count);
  // 1 when `a` begins with the whole of `b`.
  static int match_strings(const char* a, const char* b);
  // 1 when one of the first `count` characters is not a blank or the end.
  static int match_vs_blanks_and_eos(const char* text, int count);

 protected:
  // Names the library's file: the directory and name of `file` (a ".aee" at
  // its end is the store's own, see library_file_name.h), or, when it
  // has no directory, the "Ip" or "Met" directory under the installation's
  // directory setting `directory_key` ("EMLDir", "UCLDir"). Also sets the
  // unit system (1 inch-pound, 0 metric).
  void PlaceFile(const char* file, int is_ip, const char* directory_key);
  // Unit system: 1 inch-pound, 0 metric.
  int SetbIsIP(int is_ip);
  int GetbIsIP() const { return m_bIsIP; }

  // Columns first..last of `line` into `field` (size bytes, cleared first)
  // without trailing blanks; 1 when the field holds a non-blank.
  static int GetDataField(char* field, const char* line, int size, int first, int last);
  static void CleanTemp(char* buffer, int count);
  static int VerifyValidityOfrefID(CplString* id, int limit);
  static int VerifyValidityOfrefID(CplString id, int limit);
  // 1 when the library holds no pairs under `id`; `id` stays the current
  // entry, its pairs forgotten.
  int CheckifRefIDisUnique(CplString* id);
  int CheckifRefIDisUnique(CplString id);
  static int GoodStringValue(CplString* text, int first, int last);
  static int GoodStringValue(CplString* text, int limit);
  static int GoodStringValue(CplString* text);
  static int ConvertToUpper(CplString* text);
  static int FormatNumberData(double value, char* buffer, int kind, int width);
  static int TrimZerosFromTheRight(char* buffer, int length);
  static int FitDoubleDataIntoTheSlot(double value, char* buffer, int length, int first, int last);

  // The library object's slot names (the flag is passed through).
  using CplValueSlot::gS;
  int gS(CStrList* names, int flag);
  // The work of LoadAllSlotData.
  int lAD(CStrList* names, CStrList* values, int flag, int slot_type);
  // Clears the file name and the path.
  void Init();

  // The current entry made `entry` and loaded; 0 when it does not load.
  int LoadEntry(const char* entry);
  // The current entry made `entry`, its pairs read and written in the file
  // one at a time (nothing held): what a pass over many entries uses.
  void SelectEntry(const char* entry);
  // The current entry's pairs' names and values (held or in the file); 0
  // when it has none to read.
  int ReadPairs(CStrList& names, CStrList& values);
  // Writes the held pairs of a new entry (one the file does not hold yet)
  // into its slot, pair by pair, and forgets them; 0 when nothing is held
  // or a write fails.
  int WriteNewEntry();
  // Stores `text` as the value of pair `name` of the current entry.
  int StorePair(const char* name, const char* text);
  // The value of pair `name` of the current entry as text ("" when absent);
  // `unreadable`, when given, is set when the file could not be read.
  CplString PairText(const char* name, bool* unreadable = nullptr);
  // Whether a header or system slot (a name beginning with "_") or none.
  static bool IsEntryName(const char* name);

 private:
  int GetHeader(const char* slot, CplString& value);
  int SetHeader(const char* slot, const CplString& value);

  int m_bIsIP = 1;
};
