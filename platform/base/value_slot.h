// CplValueSlot: the values kept inside one slot of an object (the "value
// slot"): an ordered list of name/value pairs, stored as the facets of that
// slot, and beside them, for a value that has facets of its own, the blob of
// those facets in a slot of the same object (the value's facet slot, gSFN).
// CplGenericSlot is a value slot opened by name.
//
// Two ways of use:
//   - Unloaded (as constructed): reads and writes of values go to the file
//     at once, one pair at a time; values carry no facets.
//   - Loaded (after loadSlot): the pairs and their facets are held in the
//     object; reads and writes stay there until unloadSlot (or Commit)
//     writes them back as the slot's whole content, in order. emptySlot
//     drops the held pairs without touching the file.
// The object-level operations gSV, sSV, dS and gS reach the other slots of
// the same object (cards, entry slots) whichever way the values are used.
//
// Answers are 1/0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/value_object.h"
#include "platform/export.h"
#include "platform/objstore/value.h"

namespace pl::objstore {
class ObjectFile;
}

class PL_EXPORT CplValueSlot : public CplValueObject {
 public:
  // The slot `slot` of `object` in `file`; with `validate` not 0 a missing
  // object or slot is made.
  CplValueSlot(unsigned long user_instance, const char* file, const char* object, const char* slot,
               int validate = 0);
  // Over the slot `slot` of `object` in `file`, made, with the object, when
  // missing: by one write rather than the look Validate(1) takes first, for
  // a holder that goes on to write values into it. Valid when the slot is
  // there afterwards.
  struct MadeWhenMissing {};
  CplValueSlot(unsigned long user_instance, const char* file, const char* object, const char* slot, MadeWhenMissing);
  // The slot of a caller that has just written it and knows it is there:
  // valid without asking the file again.
  struct KnownToExist {};
  CplValueSlot(KnownToExist, unsigned long user_instance, const char* file, const char* object, const char* slot);

  const char* SlotName() const { return m_slotName.c_str(); }
  // Names another slot of the same object; pairs held stay held (a caller
  // switching slots empties or loads them itself).
  void SetSlotName(const char* slot) { m_slotName = slot != nullptr ? slot : ""; }
  // Lets the slot see changed values: held pairs are written through to it
  // and stay held; unloaded values are there already. 1, or 0 when the
  // write fails.
  int Process();

  int Create() override;
  int Exists() override;
  // Writes held pairs back (unloadSlot), then commits the file when open.
  int Commit() override;
  // Removes the slot and its values' facet slots from the object; the held
  // pairs are dropped.
  int Delete() override;

  // Reads the slot's pairs (and their facets) into the object; 0, holding
  // nothing, when the slot cannot be read.
  int loadSlot();
  // Writes the held pairs as the slot's whole content (making the object
  // and slot when missing), their facets into their facet slots, and
  // removes the facet slots of values that no longer have facets. 0 when
  // nothing is held or the file cannot be written.
  int unloadSlot();
  // Holds an empty list of pairs (loaded, nothing written); 1.
  int emptySlot();
  int IsSlotLoaded() const { return m_loaded.has_value() ? 1 : 0; }

  // While one lives, the unloaded slot answers reads of its values from one
  // listing of them, taken again after any change to an object file of the
  // process and kept only while its file holds the write transaction (no
  // other process can change the file then); a value the listing lacks is
  // asked of the file. For writers that read many values of one slot one
  // at a time.
  class ListedReads {
   public:
    explicit ListedReads(CplValueSlot& slot) : slot_(slot) { ++slot_.m_listed.holds; }
    ListedReads(const ListedReads&) = delete;
    ListedReads& operator=(const ListedReads&) = delete;
    ~ListedReads() {
      if (--slot_.m_listed.holds == 0) slot_.m_listed.listing.reset();
    }

   private:
    CplValueSlot& slot_;
  };

  // The values of every slot of `object` in `file`, in the order the slots
  // were written, each as an unloaded value slot over it reads them: one
  // reading of the file for a walker of all of an object's value slots,
  // rather than a look and a listing for each. Fails (recorded as the
  // loader's last error) when the object cannot be read.
  static pl::Result<std::vector<pl::objstore::SlotFacets>> ReadEverySlot(unsigned long user_instance, const char* file,
                                                                         const char* object);

  // The prefix of the facet slot names of a value slot's values: every
  // facet slot of `slot` begins with it, and no facet slot of another value
  // slot does (not even one whose name begins with `slot`).
  static std::string FacetSlotPrefix(std::string_view slot);

 protected:
  // Drops the held pairs: values are read and written in the file again.
  void Init() { m_loaded.reset(); }

  // Object-level slots beside the value slot.
  // The text form of the object's slot `slot`; 0 when it cannot be read.
  int gSV(const char* slot, CplString& value);
  // Writes `value` as the text of the object's slot `slot` (making the
  // object when missing). The flag is passed through by callers.
  int sSV(const char* slot, const char* value, int flag);
  // Deletes the object's slot(s) with their facets (a value slot's pairs);
  // 1 when every named slot was removed.
  int dS(const char* slot);
  int dS(CStrList& slots);
  // Appends the names of all slots of the object in order.
  int gS(CStrList& names);
  // The facet slot name of the value `name` of this value slot.
  int gSFN(const char* name, CplString& facet_slot) const;

  pl::Result<pl::objstore::SlotValue> ReadSlot(std::string_view slot) override;
  pl::Status WriteSlot(std::string_view slot, pl::objstore::SlotValue value) override;
  pl::Status RemoveSlot(std::string_view slot) override;
  pl::Result<std::vector<std::string>> ReadSlotNames() override;
  pl::Result<std::vector<pl::objstore::NamedSlot>> ReadSlots() override;
  bool ReadsHeldSlots() const override { return !m_loaded.has_value() && CplValueObject::ReadsHeldSlots(); }
  // Unloaded, the values of a slot carry no facets of their own.
  pl::Result<std::vector<pl::objstore::Facet>> ReadFacets(std::string_view slot) override;
  pl::Status WriteFacet(std::string_view slot, const pl::objstore::Facet& facet) override;
  pl::Status RemoveFacet(std::string_view slot, std::string_view facet) override;
  pl::Result<std::vector<std::string>> ReadSlotsWithFacets() override;
  // Values carry facets only while held (or in memory); the editors' third
  // list is not written into an unloaded slot.
  bool CarriesFacets() const override { return InMemory() || m_loaded.has_value(); }

 private:
  using ValueFacets = std::pair<std::string, std::vector<pl::objstore::Facet>>;
  struct Pairs {
    std::vector<pl::objstore::NamedSlot> values;
    std::vector<ValueFacets> facets;  // only values that have facets
  };
  std::vector<pl::objstore::Facet>* HeldFacets(std::string_view value);
  struct Listing {
    std::uint64_t changes = 0;  // ObjectFile::ChangesInProcess when read
    std::vector<pl::objstore::NamedSlot> values;
  };
  // Not copied: a copy has no ListedReads of its own, and one assigned
  // another slot's names lists them anew.
  struct ListedState {
    int holds = 0;
    std::optional<Listing> listing;

    ListedState() = default;
    ListedState(const ListedState&) {}
    ListedState& operator=(const ListedState&) {
      listing.reset();
      return *this;
    }
  };
  // The listing reads may be answered from, read when missing or out of
  // date; null when no ListedReads lives or it cannot be kept.
  const std::vector<pl::objstore::NamedSlot>* Listed(pl::objstore::ObjectFile& file);

  std::string m_slotName;
  std::optional<Pairs> m_loaded;
  ListedState m_listed;
};

class PL_EXPORT CplGenericSlot : public CplValueSlot {
 public:
  CplGenericSlot(unsigned long user_instance, const char* file, const char* object, const char* slot,
                 int validate = 0, int /*flag*/ = 0)
      : CplValueSlot(user_instance, file, object, slot, validate) {}
  CplGenericSlot(KnownToExist known, unsigned long user_instance, const char* file, const char* object,
                 const char* slot)
      : CplValueSlot(known, user_instance, file, object, slot) {}
};
