// CplInstallationBulkInMemory: an installation bulk held in memory for the
// flat-file layer. No object file is touched: the bulk's values are its held
// pairs, and its own store (the base value object's in-memory store) keeps
// its values' facet blobs (under their facet slot names) and its cards
// (under its slot name followed by "__$$__CFG_CARDS_").
//
// An entry of an in-memory set (installation_bulk_set_in_memory.h) reads its
// values from the set's store (a text blob under its entry slot) and its
// facets likewise, and on Commit hands values, facets and cards back there.
// The set is not owned and must outlive the entry.
#pragma once

#include <optional>
#include <string>

#include "platform/export.h"
#include "project/bulks/installation_bulk.h"
#include "project/decks/field_width_watch.h"

class CplInstallationBulkSetInMemory;

class PL_EXPORT CplInstallationBulkInMemory : public CplInstallationBulk {
 public:
  // An entry of `parent` over `entry_slot` (null or empty: the class's
  // slot); a null parent gives an invalid bulk.
  CplInstallationBulkInMemory(CplInstallationBulkSetInMemory* parent, const char* entry_slot);
  // A bulk of its own: `file` is its file and object name.
  CplInstallationBulkInMemory(unsigned long class_id, const char* file, const char* slot, const char* project,
                              const char* scenario);
  ~CplInstallationBulkInMemory() override;

  // Removes the entry's values and cards from its set's store; 0 for an
  // invalid bulk or one without a set.
  int Delete() override;
  // Fills a missing description, writes the cards into the store (and the
  // set's), then hands values and facets to the set; without a set, the
  // card writing's result.
  int Commit() override;
  // A value as given, or, for a component class, converted into the units
  // of its current value or its template's "Units". 0 for a name or units
  // beginning with a line feed.
  int SetValueWithConversion(const char* name, CplSlot& value) override;
  int SetValueWithConversion(const char* name, double number, const char* units) override;
  // Count 1 writes the lists into the bulk; any other count answers 0.
  int SaveData(int count, CStrList& names, CStrList& values, CStrList& facets, CStrList* entry_names) override;
  // The values (count 0 and answer 1 when there are none), the entry's name
  // when asked and it has a set, and the dynamic marks.
  int GetData(int& count, CStrList& names, CStrList& values, CStrList& facets, CStrList* entry_names) override;
  // Configuration item-set and flat-file set classes: the slot followed by
  // "__$$__CFG_CARDS_"; bulk classes: the class's card slot (empty for a
  // multiple class). 1.
  int GetCardSlot(CplString& slot) override;
  // The cards in the bulk's own store; 1 when there are any.
  int GetCards(CplString& cards);
  // The first number those cards (of a set: its entries' cards, in entry
  // order) hold that its field could not ("CpX 1e+99 does not fit its 6
  // columns", of a set with "entry \"Item-2\", " before it); none when
  // every value is held. Each commit notes what its cards made.
  virtual std::optional<std::string> UnfitCards();

 protected:
  friend class CplInstallationBulkSetInMemory;

  // Slot name and parent set cleared.
  void Init();
  int writeC();
  // The slot name followed by "__$$__CFG_CARDS_"; 1.
  int GetCardSlotName(CplString& slot);

 private:
  void HoldInMemoryStore();
  // Copies the blobs of the held values' facets into the bulk's own store.
  void StoreValueFacets(CStrList& names, CStrList& facets);

  CplInstallationBulkSetInMemory* m_parentSet = nullptr;
  // By card slot: the bulk's own cards, or a set's entries' cards.
  pl::decks::UnfitCards m_unfitCards;
};
