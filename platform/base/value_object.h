// CplValueObject: the named slots of one object in an object file, with the
// facets of those slots. Reads and writes go to the file; an operation that
// finds the file closed opens it (for reading or writing as it needs) and
// closes it again before it returns, which keeps what was written; a file
// found open stays open. LoadObject (or CplGenericObjectInMemory) holds the
// object in memory instead, until UnLoadObject writes it back.
//
// Facets travel as a "facet slot" too: GetSlotFacetName names, for a slot,
// a slot whose text is the facet blob (pairs of facet name and typed value,
// delimiters "#@!@#" and "#$!$#"); reading, writing and deleting that name
// reads, replaces and removes the slot's facets.
//
// Answers are 1/0; the loader's last error (_pl_ld_55) tells why a read
// failed (3: no such slot).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/base.h"
#include "platform/base/facet.h"
#include "platform/base/file_use.h"
#include "platform/base/slot.h"
#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/load_error.h"
#include "platform/objstore/value.h"

class PL_EXPORT CplValueObject : public CplBaseObject {
 public:
  CplValueObject() = default;
  CplValueObject(unsigned long user_instance, const char* file, const char* object, unsigned long class_id = 0);
  // Copies the identity and an in-memory object's slots; a file opened by
  // `other` stays its to close.
  CplValueObject(const CplValueObject& other);
  CplValueObject& operator=(const CplValueObject& other);
  // Closes, keeping what was written, a file that OpenFile opened.
  ~CplValueObject() override;

  // The object in its file: Exists tests it, Create makes it (and the file
  // when there is none), Delete removes it with its slots.
  int Create() override;
  int Exists() override;
  int Delete() override;

  // Commits the object's file when open (writes an in-memory object back).
  virtual int Commit();
  virtual int Lock();
  virtual int UnLock();
  int IsLocked() const { return m_locks > 0 ? 1 : 0; }
  // Opens the object file for the object's lifetime or until CloseFile.
  virtual int OpenFile(int write = 1);
  // Closes a file this object opened (0 while locked). `save` 0 still keeps
  // what was written: writes are never thrown away by a close.
  virtual int CloseFile(int save = 1, int force = 0);
  int IsOpen() const;
  int WasOpened() const { return m_opened ? 1 : 0; }

  // Reads; 0 when the slot (or facet) is absent. The text form of a number
  // is its number and units (a text list).
  virtual int GetValue(const char* slot, const char* facet, CplFacet& value);
  virtual int GetValue(const char* slot, CplSlot& value);
  // Writes at most kSlotTextBufferSize bytes; callers with smaller buffers
  // use the sized form below.
  virtual int GetValue(const char* slot, char* text);
  // `units` gets at most kUnitsBufferSize bytes.
  virtual int GetValue(const char* slot, double& number, char* units);
  int GetValue(const char* slot, char* text, std::size_t size);

  // Writes; 1 when stored. The flags are passed through by callers, but for
  // the text form: with `flag` 1 the text is added to the slot's value as a
  // further line ("0.159" then "M3" reads "0.159" LF "M3", the number 0.159
  // in M3), a missing slot taking the text alone.
  virtual int SetValue(const char* slot, const char* facet, CplFacet& value, int flag);
  virtual int SetValue(const char* slot, CStrList& list, int flag);
  virtual int SetValue(const char* slot, CplSlot& value, int flag);
  virtual int SetValue(const char* slot, const char* text, int flag);
  virtual int SetValue(const char* slot, double number, const char* units, int flag);
  // A reader's write of a text that holds no null character.
  struct TextWrite {
    const char* slot;
    std::string_view text;
  };
  // What SetValue(slot, text, 0) does for each write in turn, done in place
  // for an object held in memory whose class writes as this class does
  // (CplValueObject, CplGenericObject, CplGenericObjectInMemory): each text
  // is copied once and the outcome recorded once. 0, with nothing written,
  // for any other object: the caller then writes with SetValue.
  int SetTextsInPlace(std::span<const TextWrite> writes);
  // Room for `slots` slots in all in an object held in memory, for a writer
  // that knows how many it may add; nothing for another object.
  void ReserveInMemory(std::size_t slots);
  // Writes a number in the units the slot already holds, converting it.
  virtual int SetValueWithConversion(const char* slot, CplSlot& value);
  virtual int SetValueWithConversion(const char* slot, double number, const char* units);

  // The object's own value (no inheritance is kept); `inherited` becomes 0.
  virtual int GetValueWithInheritance(const char* slot, CplSlot& value, int* inherited);
  virtual int GetValueWithInheritance(const char* slot, char* text, int* inherited);
  virtual int GetValueWithInheritance(const char* slot, double& number, char* units, int* inherited);

  // Adds an empty text slot for each name of `names` the object lacks; a
  // slot already there keeps its value, an empty name is passed over. 1
  // when every write succeeded.
  int AddSlots(CStrList& names);

  virtual int DeleteAttribute(const char* slot);
  virtual int DeleteAttribute(CStrList& slots);
  int DeleteSlots(const char* slot) { return DeleteAttribute(slot); }
  int DeleteSlots(CStrList& slots) { return DeleteAttribute(slots); }
  // Appends the slot names in write order; with `with_facet_slots` not 0,
  // also the facet slot names of the slots that carry facets.
  int GetSlots(CStrList& names, int flag = 0, int with_facet_slots = 0);
  // The slot names in write order, as GetSlots lists them without facet
  // slots, for callers that only walk them (no list entry made for each).
  pl::Result<std::vector<std::string>> SlotNames();

  // All slots as parallel lists of names and text forms (and facet blobs).
  // `slot_type` 0 takes every slot, else only those of that PL_SLOT_TYPE_.
  int LoadAllSlots(CStrList& names, CStrList& values, int flag, int slot_type);
  int LoadAllSlots(CStrList& names, CStrList& values, CStrList& facets, int flag, int slot_type);
  // Writes the pairs (a value that is the text form of a number becomes that
  // number again). With `replace` 1 the lists are the whole object: slots
  // not named are removed, with their facets.
  int UnLoadAllSlots(CStrList& names, CStrList& values, int replace);
  int UnLoadAllSlots(CStrList& names, CStrList& values, CStrList& facets, int replace, int slot_type);
  // Every slot as LoadAllSlots lists it with `slot_type` 0, without the
  // lists: its name, text form and facet blob (empty for none), in order.
  // A name or text is cut at its first null character, as in the lists.
  // REQUIRES: `visit` adds no slot to this object (slots held in memory are
  // visited where they are held).
  int VisitAllSlots(
      const std::function<void(const std::string& name, const std::string& text, const std::string& facets)>& visit);
  // The same as LoadAllSlots into lists and `target.UnLoadAllSlots` of them
  // with `replace` 0, without the lists: the answer of the write.
  int CopyAllSlotsTo(CplValueObject& target);

  // Reads the whole object into memory; reads and writes stay there until
  // UnLoadObject writes it back as the object's whole content.
  int LoadObject();
  int UnLoadObject();
  bool InMemory() const { return m_memory != nullptr; }
  // Holds this object in memory with a copy of the slots and facets that
  // `other` holds in memory; 0, and nothing changed, when `other` is not
  // held in memory.
  int CopyInMemoryPairs(const CplValueObject& other);
  // The in-memory mode: 1 holds the object in memory (empty when it was not
  // held yet), 0 goes back to its file and drops the pairs unwritten.
  void SetInMemory(int flag);
  int IsInMemory() const { return InMemory() ? 1 : 0; }
  // Set by every change of an object held in memory; its owner clears it.
  void SetChanged(int flag) { m_changed = flag != 0; }
  int IsChanged() const { return m_changed ? 1 : 0; }

  // The store: direct access to the pairs of an object held in memory, for
  // owners that keep long texts there (the entry lists of in-memory sets).
  // No facet slots, no conversion of number texts; reads and writes are
  // those of GetValue and SetValue on a text. Every call answers 0 (null)
  // for an object not held in memory. The store takes any name, the empty
  // one included.
  // The text of `slot`; null when there is none or it is no text.
  const std::string* StoredText(std::string_view slot) const;
  int StoreText(std::string_view slot, std::string text);
  // Appends `tail` to the text of `slot` in place; a missing slot is added
  // holding `tail`. 0 as well when the slot holds no text.
  int AppendStoredText(std::string_view slot, std::string_view tail);
  // 1 when the slot was there.
  int RemoveStored(std::string_view slot);
  // Removes every slot and facet; 1.
  int ClearStore();
  // The mark of an object's store as it is now: two marks are equal only
  // when no write to the store came between them, so an owner that keeps
  // what it made of the store can tell that it still holds. Every store
  // made, also by copying, is marked apart from every other. Empty for an
  // object not held in memory.
  struct StoreMark {
    std::uint64_t store = 0;
    std::uint64_t writes = 0;
    bool operator==(const StoreMark&) const = default;
  };
  StoreMark MarkOfStore() const;
  // Whether the owner of an object held in memory writes it back to its
  // file (UnLoadObject) when done with it; off until set.
  void SetWriteBack(int flag) { m_writeBack = flag != 0; }
  int WritesBack() const { return m_writeBack ? 1 : 0; }

  // The loaded flag: set by a caller that loaded the object (LoadObject) for
  // the time of its work, so that one who finds it set neither loads nor
  // unloads it again.
  int IsLoaded() const { return m_loaded ? 1 : 0; }
  void SetLoaded(int loaded) { m_loaded = loaded != 0; }
  // Whether the object is the values of one slot of another (a CplValueSlot),
  // whose changes reach that slot through CplValueSlot::Process.
  int IsBoundValueSlot() const { return m_boundValueSlot ? 1 : 0; }

  int GetSlotFacetName(const char* slot, CplString& name) const;
  int GetSlotNameFromFacetName(const char* facet_slot, CplString& slot) const;
  int IsFacetSlot(const char* name) const;
  int GetFacet(const char* slot, const char* facet, CplFacet& value) { return GetValue(slot, facet, value); }
  int SetFacet(const char* slot, const char* facet, CplFacet& value, int flag) {
    return SetValue(slot, facet, value, flag);
  }
  int DeleteFacet(const char* slot, const char* facet);
  // 1 when the slot carries facets.
  int HasFacets(const char* slot);

  // Hooks of dialogs and editors; nothing here (0).
  virtual int SaveData() { return 0; }
  virtual int GetData() { return 0; }
  virtual int Edit() { return 0; }

 protected:
  // The store primitives every operation above goes through; an object held
  // in memory answers from memory. CplValueSlot keeps its values elsewhere.
  virtual pl::Result<pl::objstore::SlotValue> ReadSlot(std::string_view slot);
  // `value` is taken over (callers move it in), so that a store held in
  // memory keeps it without a copy.
  virtual pl::Status WriteSlot(std::string_view slot, pl::objstore::SlotValue value);
  virtual pl::Status RemoveSlot(std::string_view slot);
  virtual pl::Result<std::vector<pl::objstore::NamedSlot>> ReadSlots();
  // The names of the slots ReadSlots lists, in its order, without copying
  // their values. A class that overrides ReadSlots overrides this alike (or
  // answers NamesOfReadSlots).
  virtual pl::Result<std::vector<std::string>> ReadSlotNames();
  pl::Result<std::vector<std::string>> NamesOfReadSlots();
  // Whether ReadSlots lists the slots held in memory as they are held, so
  // that they can be read where they are. A class that overrides ReadSlots
  // overrides this alike.
  virtual bool ReadsHeldSlots() const { return InMemory(); }
  virtual pl::Result<std::vector<pl::objstore::Facet>> ReadFacets(std::string_view slot);
  virtual pl::Status WriteFacet(std::string_view slot, const pl::objstore::Facet& facet);
  // An empty `facet` removes all facets of the slot.
  virtual pl::Status RemoveFacet(std::string_view slot, std::string_view facet);
  virtual pl::Result<std::vector<std::string>> ReadSlotsWithFacets();

  // Makes this object one held in memory only, empty.
  void HoldInMemory();
  void SetBoundValueSlot() { m_boundValueSlot = true; }
  // Whether the values carry facets of their own; an object whose values do
  // not (the values of a slot) takes no facet list in UnLoadAllSlots.
  virtual bool CarriesFacets() const { return true; }

 private:
  struct Memory;
  // Keeps the object's file open across the steps of one operation.
  std::unique_ptr<pl::base::FileUse> Session(pl::base::FileUse::Mode mode) const;
  int Answer(const pl::Status& outcome) const;
  // Notes a change of the object held in memory: the changed flag and the
  // store's mark.
  void Changed();
  pl::Status WriteFacetBlob(std::string_view slot, std::string_view blob);
  pl::Result<std::string> ReadFacetBlob(std::string_view slot);
  int Unload(CStrList& names, CStrList& values, CStrList* facets, int replace);
  // One pair of Unload: the slot `name` (a facet slot takes the value as its
  // facet blob) and, with a `facets` blob, the slot's facets.
  pl::Status UnloadPair(const char* name, std::string_view value, const char* facets);

  std::unique_ptr<Memory> m_memory;
  bool m_opened = false;
  bool m_writeBack = false;
  bool m_loaded = false;
  bool m_boundValueSlot = false;
  bool m_changed = false;
  int m_locks = 0;
};
