// Configuration held only in memory, for the data of flat text files that
// the editors change with the tools of object-file configuration:
//
// CplProjectConfigInMemory: a configuration object whose values live in its
// own pairs (the in-memory mode of the value object); nothing is opened.
//
// CplProjectConfigItemInMemory: one entry of an in-memory set. It reads its
// values once, when made, from the set's slot of its entry (a text blob of
// value name and text form, facets under their facet-slot names); its changes
// reach the set only through Commit, which stores its values blob and cards.
//
// CplProjectConfigItemSetInMemory: the set, keeping everything as texts in
// its own pairs (its store):
//   "__$$__CFG_ENTRIES_SLOTS_"                the entry list: a blob of entry
//                                             slot to entry name, in order
//   "__$$__CFG_ENTRY_<n>" (n = 1..99999)      the entry's values blob
//   "__$$__CFG_ENTRY_<n>__$$__CFG_CARDS_"     the entry's cards
//   "__$$__CFG_ENTRIES_SLOTS___$$__CFG_CARDS_" the set's cards (Commit)
// Entry names are found without regard to case; blobs are written through
// the list library's escaping, so any name or value reads back as written.
// QuickEntry numbers entries by a counter and appends to the entry list in
// place, for bulk loads into an emptied set. The set keeps its entry list
// parsed between calls (see ParsedEntryList), and the identity its entries'
// items take worked out once, so that neither costs each entry again.
//
// Items made by InstantiateEntry and QuickEntry are the caller's (or an item
// cache's) and must not outlive their set. Single-threaded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/config/config_object.h"
#include "project/config/parsed_entry_list.h"
#include "project/decks/field_width_watch.h"
#include "project/objecttree/owned_text.h"

class CplFlatFile;
class CplInMemoryCache;
class CplSlot;

namespace pl::config {

// The entries the in-memory sets have passed over while looking entries up
// by name, in this process: tests count a file's work by it.
PL_EXPORT std::uint64_t EntriesSearchedByName();

}  // namespace pl::config

class PL_EXPORT CplProjectConfigInMemory : public CplProjectConfig {
 public:
  CplProjectConfigInMemory();
  // Named by `file` (also its object name), valid at once.
  CplProjectConfigInMemory(unsigned long class_id, const char* file, const char* project, const char* scenario);

  // Nothing to make: 0. Always there: 1.
  int Create() override { return 0; }
  int Exists() override { return 1; }
  // 1 for a valid object, else 0; the values stay.
  int Delete() override;

  // Mode 1 writes the slots of the lists into the values; other modes 0.
  int SaveData(unsigned long mode, CStrList& names, CStrList& values, CStrList& units, CStrList* optional) override;
  // All values into the lists; `loaded` 1.
  int GetData(unsigned long& loaded, CStrList& names, CStrList& values, CStrList& units, CStrList* optional) override;
  int Edit(HWND) override { return 0; }

 protected:
  void Init() {}
};

class CplProjectConfigItemSetInMemory;

class PL_EXPORT CplProjectConfigItemInMemory : public CplProjectConfigInMemory {
 public:
  // The entry `slot_name` of `set` (the class's default slot when empty),
  // with the set's entry class, its values read from the set. Without a set
  // an empty item of no class.
  CplProjectConfigItemInMemory(CplProjectConfigItemSetInMemory* set, const char* slot_name);
  // An item of its own (no set) named by `file`.
  CplProjectConfigItemInMemory(unsigned long class_id, const char* file, const char* slot_name, const char* project,
                               const char* scenario);
  ~CplProjectConfigItemInMemory() override;

  // Removes the item's values slot and card slot from its set; the result of
  // the second removal, 0 without a set or when invalid.
  int Delete() override;
  // Writes the cards, then stores the values blob in the set; the store's
  // result, 0 without a set.
  int Commit() override;
  // Never saved through the editors' lists: 0.
  int SaveData(unsigned long mode, CStrList& names, CStrList& values, CStrList& units, CStrList* optional) override;
  // The values into the lists; `loaded` 1 when there were any.
  int GetData(unsigned long& loaded, CStrList& names, CStrList& values, CStrList& units, CStrList* optional) override;

  // A number into a slot: 0 for null units or units, a name or (with
  // units) a value beginning with a line feed; stored as given (the classes
  // converted on write are project components, never held in memory).
  int SetValueWithConversion(const char* slot, CplSlot& value) override;
  int SetValueWithConversion(const char* slot, double number, const char* units) override;

  virtual const char* SlotName() const { return m_slotName.Get(); }
  // The cards of the item (of a set: those its Commit gathered); 1 when
  // neither empty nor blank.
  int GetCards(CplString& out);
  // The same cards in place, as GetCards copies them (up to a null
  // character); empty when there are none. Valid until the store changes.
  std::string_view CardsText();
  // The slot of the cards: for set classes the card slot name, for other
  // classes the installation-bulk card slot; 1.
  int GetCardSlot(CplString& out);
  CplProjectConfigItemSetInMemory* Set() const { return m_set; }

 protected:
  // For the set's constructors: an item of no set.
  CplProjectConfigItemInMemory(unsigned long class_id, const char* file, const char* project, const char* scenario);

  // 2213 "Custom Pipe Specs Info"; 0 for other classes and a null buffer.
  virtual int getDefaultSlotName(char* name);
  virtual void SetSlotName(const char* name) { m_slotName.Set(name); }
  // The slot name followed by "__$$__CFG_CARDS_"; 1.
  int GetCardSlotName(CplString& out);
  // The cards of the item by the set's template into the set; 0 without a
  // set, a template or cards.
  int writeC();

 private:
  void Init() { m_set = nullptr; }
  void ReadValuesFromSet();

  pl::objecttree::OwnedText m_slotName;
  CplProjectConfigItemSetInMemory* m_set = nullptr;
};

class PL_EXPORT CplProjectConfigItemSetInMemory : public CplProjectConfigItemInMemory {
 public:
  static constexpr const char* kEntriesSlot = "__$$__CFG_ENTRIES_SLOTS_";
  static constexpr const char* kEntryPrefix = "__$$__CFG_ENTRY_";
  static constexpr const char* kCardsSuffix = "__$$__CFG_CARDS_";
  // Entry slot numbers run from 1 to this.
  static constexpr unsigned long kMaxEntries = 99999;

  // `name` has no lasting effect: the set's slot is its class's entry list.
  CplProjectConfigItemSetInMemory(unsigned long class_id, const char* file, const char* name);
  CplProjectConfigItemSetInMemory(unsigned long class_id, const char* file, const char* name, const char* project,
                                  const char* scenario);

  // The entry names in order (of a flat-file class with a valid flat file,
  // the flat file's entries); the read's result.
  int GetEntries(CStrList& names);
  int IsEntry(const char* name);
  // Adds an empty entry under the lowest free number, at the end of the
  // list; 0 for an empty or existing name or when every number is taken.
  int AddEntry(const char* name);
  // Removes the entry, its values and cards; 0 when there is none.
  int DeleteEntry(const char* name);
  // A new item over the entry (the caller's), or null.
  CplProjectConfigItemInMemory* InstantiateEntry(const char* name);
  // The entries' slots in entry order, for walking every entry without
  // looking each up by name (an item over a slot: the item constructor).
  int GetEntrySlots(CStrList& slots) { return getEntrySlots(slots); }
  // The entry list parsed (entry slot to entry name, in entry order); null
  // when the set holds none. The pairs stay as they are while the entry
  // list is not changed, so a walk that writes only entries' values and
  // cards may read them throughout, copying nothing.
  const CplStrListPair* Entries();
  // Adds an entry numbered by the quick-entry counter without any test; the
  // first since construction or DeleteAllEntries replaces the entry list.
  // A new item over it (the caller's).
  CplProjectConfigItemInMemory* QuickEntry(const char* name);
  // The same without the item: the new entry's slot.
  std::string AddQuickEntry(const char* name);
  // Gathers the entries' cards, in entry order, into the set's card slot.
  int Commit() override;
  // Removes everything from the store; 1.
  int Delete() override;
  // Removes the set's cards and every entry's values slot, leaves an empty
  // entry list and restarts the quick-entry counter; 0 when the entries
  // cannot be listed (the set's cards are gone all the same).
  int DeleteAllEntries();

  // The editors' lists, one column per entry: SaveData replaces every entry
  // (named by `entry_names`, else "Item 1", "Item 2", ...), GetData reads
  // them. With a cache the items made stay in the cache's item cache of the
  // class, and bulk loads go through QuickEntry.
  int SaveData(unsigned long count, CStrList& names, CStrList& values, CStrList& units, CStrList* entry_names) override;
  int GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units, CStrList* unused) override;
  virtual int SaveData(unsigned long count, CStrList& names, CStrList& values, CStrList& units, CplInMemoryCache* cache,
                       CStrList* entry_names);
  virtual int GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units, CplInMemoryCache* cache,
                      CStrList* unused);

  // The index data of an index file: loaded once (0 when already loaded or
  // the flat file is missing or invalid), unloaded (0), committed.
  int LoadExtIndexData(CplFlatFile* flat_file);
  int UnLoadExtIndexData();
  int SaveExtIndexData();

  // Class 2381: the comment header of an indirects and pro-ratables file;
  // any other class an empty text and 0.
  int GetHeaderText(CplString& out);

  // The first entry, in entry order, whose cards hold a number its field
  // could not ("entry \"Item 3\", CpX 1e+99 does not fit its 4 columns");
  // none when every entry's cards hold their values. The entries' commits
  // note what they made, so nothing is made again here.
  std::optional<std::string> UnfitEntry();

 protected:
  // The entry slot names in order.
  int getEntrySlots(CStrList& slots);
  // The lowest free entry slot into `out` (512 bytes); 0 for a null buffer
  // or when every number is taken.
  int getNewEntrySlot(char* out);
  // The entry slot of the first entry named `name` (any case) into `out`
  // (512 bytes).
  int getEntrySlot(const char* name, char* out);

 private:
  friend class CplProjectConfigItemInMemory;

  // What an item of an entry takes from its set, worked out from the set's
  // identity (user instance, file and path, object name, class).
  struct EntryIdentity {
    unsigned long user_instance = 0;
    std::string path;
    std::string fn;
    std::string object;
    unsigned long set_class = 0;
    // The entries' class with the set's file and object name.
    CplBaseObject identity;
  };

  CplProjectConfigItemInMemory* NewItem(const std::string& slot);
  // The identity of the entries' items, worked out again only when the
  // set's own identity changed.
  const CplBaseObject& EntryItemIdentity();

  unsigned long m_nextQuickEntry = 1;
  pl::config::ParsedEntryList m_entryList;
  EntryIdentity m_entryIdentity;
  // By entry slot.
  pl::decks::UnfitCards m_unfitCards;
};
