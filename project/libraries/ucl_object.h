// CplUCLObject: a unit-cost library item (class 9001, model "LIB ") under an
// area: its own cards (a "Q" card and the "LIB" card, by the "LIB"
// template) and its entries (ucl_entry_set.h), each adding three "K" cards.
//
// The item's deck in "cards" is rebuilt at each Commit: its own cards, a
// line feed, then the entries' cards as of the last commit of the entry set
// ("__$$__ALL_LIB_ITEM_CARDS_"). updViaC reads such a deck back.
//
// Short-lived, like every project object. Answers are 1/0; nothing is shown
// but the conversion dialog of GetDataFromLib.
#pragma once

#include <string>

#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/core/pl_types.h"
#include "project/libraries/library_object.h"

class CplCardFile;
class CplUCLLibrary;

class PL_EXPORT CplUCLObject : public CplLibraryObject {
 public:
  // The item of that name beside `parent` (normally its area), whose object
  // name becomes the item's area name.
  CplUCLObject(const char* name, CplProjectObject& parent, int create);
  // The same, the object named by `model` padded to 14 characters and
  // `name`.
  CplUCLObject(const char* name, const char* model, CplProjectObject& parent, int create);
  ~CplUCLObject() override;

  // Commits the entry set, writes the item's own cards and stores them with
  // the entries' cards as the deck; 0 for an invalid item or when the item
  // has no cards of its own.
  int Commit() override;
  // Rebuilds the item from a deck: the lines up to the last "LIB" line (a
  // "Q" line must come before it) are the item's own cards; each following
  // group of three lines becomes an entry "Item-<i>" (a last group of one
  // or two lines is left out and reported). A deck without entry lines
  // leaves the entries alone. 0 and nothing changed for a deck without a
  // "Q" line before its last "LIB" line.
  int updViaC(const char* cards);
  // updViaC on the item's stored deck.
  int ExplodeCards() override;
  // Adds an entry "Item <k>" copied from the library entry `ref_id` (less
  // "__CLASS_ID__", with "Cost Conversion" when the project's currency
  // differs from the library's cost basis and the user gave a factor); 1
  // once the library entry was read.
  int GetDataFromLib(CplUCLLibrary* library, CplString ref_id);
  // Adds one entry "Item <k>" (k from the number of entries plus one, the
  // first free, below 999) holding the pairs, adapted and committed; 1 when
  // the pairs were written. The set is committed at the item's next Commit.
  int AddEntry(CStrList names, CStrList values, CStrList facets);
  // Adds the `count` columns of the multi-entry lists, one entry each;
  // stops at the first failure and answers the last add (1 when none ran).
  virtual int AddEntry(int count, CStrList names, CStrList values, CStrList facets);

  // The deck laid out for a card file (remark cards, the "Q" card padded to
  // 80 columns with the reference number in columns 2-4 and the order number
  // in 70-74, the rest), a new copy freed with CplStringLib::Free; null for
  // another class or an item without a deck.
  char* gFC(int ref_num, PL_SPECS_TYPE type) override;
  // Writes that deck into the card file (not when it holds a "?" unless
  // forced) and lists the item's names; 1 when written.
  int wC(CplCardFile& file, PL_SPECS_TYPE type, int default_ref_num, int& unused_ref, int unused,
         CStrList* object_names = nullptr, CStrList* display_names = nullptr, int force = 0) override;
  int wC(CplCardFile& file, PL_SPECS_TYPE type, int default_ref_num, CStrList* object_names = nullptr,
         CStrList* display_names = nullptr, int force = 0) override;
  // Writes the item's own cards into "cards"; 0 without a template or cards.
  int writeEC();

  int SaveData(unsigned long count, CStrList& names, CStrList& values, CStrList& facets, CStrList* titles) override;
  int GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& facets, CStrList* titles) override;
  // "LIB "; 1.
  int GetCategoryCode(char* code) override;
  // The model from its fifth character, at most 10 characters; 1.
  int GetItemTypeCode(char* code) override;

  virtual const char* AreaName() { return m_areaName.c_str(); }
  virtual void SetAreaName(const char* name) { m_areaName = name != nullptr ? name : ""; }

 private:
  void TakeParent(CplProjectObject& parent);

  std::string m_areaName;
};
