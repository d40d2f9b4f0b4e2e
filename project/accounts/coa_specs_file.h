// CplCOASpecsFile: a code-of-accounts deck ("COA.DAT" of a scenario, the
// system's "PELORIN.COA"), a text file of estimating cards in three groups:
// account definitions ("A1"), allocations ("A2") and reporting accounts
// ("A3"), each read and written through the card layout of its template
// ("Account Definition", "Account Allocation", "Account Reporting"). A line
// belongs to a group by exactly its first two characters; any other line is
// ignored on reading and not written back (one in small letters, "a1",
// among them). A line that is a card with its code behind blanks or stray
// bytes is no such line: the deck is refused (Load).
//
// The deck object keeps the three groups as code-of-accounts entries,
// definitions and reporting accounts by account number, allocations in deck
// order (each gets the slot "Position", its ordinal among the "A2" cards).
//
// Writing refuses to lose cards: a deck whose load stopped part-way (a
// group's line count disagreed, or a group with cards had no template or
// card layout) is not written, and neither is one whose groups cannot all be
// turned into cards. The deck is replaced as a whole through a temporary
// file, so a failed write leaves the old one.
//
// REQUIRES: Load once, right after construction. Single-threaded; the file
// is not locked.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "platform/lists/str_list.h"
#include "project/config/coa_data_list.h"

class PL_EXPORT CplCOASpecsFile {
 public:
  // Keeps a copy of `file` (null for none) and `class_id`; reads nothing.
  CplCOASpecsFile(const char* file, unsigned long class_id);
  virtual ~CplCOASpecsFile();
  CplCOASpecsFile(const CplCOASpecsFile&) = delete;
  CplCOASpecsFile& operator=(const CplCOASpecsFile&) = delete;

  // Reads the three groups in turn; 0 without a path or when a group's cards
  // and its line count disagree (the later groups then stay empty). A line
  // ends at a line feed, a carriage return and a line feed, or a carriage
  // return alone. A deck is refused when it holds bytes no text holds, a
  // card whose code stands behind blanks or stray bytes, more than 200,000
  // cards, lines but not one card, or a card with a numeric
  // field that holds no number its field keeps or an account number no
  // account can have: the text output names the file and line, the groups
  // stay empty, the answer is 0 and the deck is not written back.
  int Load();
  // Why the last Load refused the deck ("line 3: ..."); empty when it did
  // not.
  const std::string& LoadRefusal() const { return m_refusal; }
  // Writes the three groups; 1, or 0 with the deck untouched when it may not
  // or could not be written.
  int UnLoad();
  virtual int Commit();

  // A group's lines as they stand in the file, each with its newline, as a
  // new text the caller releases with CplStringLib::Free; null without a
  // path or when the file cannot be read.
  char* GetDefinitionCards() const;
  char* GetAllocationCards() const;
  char* GetReportingCards() const;
  // The number of the file's lines of a group (counted apart from the texts
  // above); 0 when the file cannot be read, -1 without a path.
  int GetNumDefs() const;
  int GetNumAllocs() const;
  int GetNumRpts() const;
  // The number of entries held.
  unsigned long GetNumDefsInt() const;
  unsigned long GetNumAllocsInt() const;
  unsigned long GetNumRptsInt() const;

  // Replaces `list` by a copy of the group; 0 with `list` unchanged when the
  // group is empty.
  int GetCOADefList(CplCOADataList& list) const;
  int GetCOAAllocList(CplCOADataList& list) const;
  int GetCOARptsList(CplCOADataList& list) const;

  // The editors' exchange of one group as the multi-entry lists of
  // CplGUILib (one entry per account, no units), with the progress window.
  // `count` is the number of entries; `unused` is not read. 1.
  int GetDefData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units,
                 CStrList* unused = nullptr) const;
  int GetAllocData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units,
                   CStrList* unused = nullptr) const;
  int GetRptData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units,
                 CStrList* unused = nullptr) const;
  // Replaces the group by the editors' `count` entries: definitions sorted by
  // account number, allocations and reporting accounts in the editors'
  // order. 1.
  int SaveDefData(unsigned long count, CStrList& names, CStrList& values, CStrList& units,
                  CStrList* unused = nullptr);
  int SaveAllocData(unsigned long count, CStrList& names, CStrList& values, CStrList& units,
                    CStrList* unused = nullptr);
  int SaveRptData(unsigned long count, CStrList& names, CStrList& values, CStrList& units,
                  CStrList* unused = nullptr);

  // 1 once a loaded definition or reporting account has an account group.
  int IsTypesDefined() const { return m_typesDefined; }
  // The deck's path, or null.
  const char* FileName() const { return m_hasFileName ? m_fileName.c_str() : nullptr; }
  unsigned long ClassId() const { return m_classId; }
  void SetClassId(unsigned long class_id) { m_classId = class_id; }

 protected:
  void Init();
  // Keeps a copy of `file`; null clears the path.
  void SetFileName(const char* file);
  // Parse one group's card lines into its list; 0, loading nothing, without
  // the group's template or card layout.
  int LoadDefCards(CStrList& cards);
  int LoadAllocCards(CStrList& cards);
  int LoadRptCards(CStrList& cards);
  // One card per entry of the group into `cards` (emptied first); 0 with
  // `cards` empty without the group's template.
  int UnLoadDefCards(CStrList& cards) const;
  int UnLoadAllocCards(CStrList& cards) const;
  int UnLoadRptCards(CStrList& cards) const;

 private:
  struct Group;
  static const Group& Definitions();
  static const Group& Allocations();
  static const Group& Reports();

  CplCOADataList& ListOf(const Group& group);
  const CplCOADataList& ListOf(const Group& group) const;
  // A card of a group that cannot be read as it stands: its index and why.
  struct UnreadCard {
    std::size_t index;
    std::string why;
  };
  // With `unread`, a card with a numeric field that holds no number its
  // field keeps, or giving an account number no account can have, stops
  // the load (0) with its index and why there.
  int LoadCards(const Group& group, const std::vector<std::string_view>& cards,
                std::optional<UnreadCard>* unread = nullptr);
  // Says which line of the deck is damaged and why, empties the groups and
  // keeps the deck from being written; 0.
  int Refuse(const std::string& damage);
  int UnLoadCards(const Group& group, CStrList& cards) const;
  char* GroupCards(const Group& group) const;
  int CountCards(const Group& group) const;
  int GetData(const Group& group, unsigned long& count, CStrList& names, CStrList& values, CStrList& units) const;
  int SaveData(const Group& group, unsigned long count, CStrList& names, CStrList& values, CStrList& units);

  std::string m_fileName;
  bool m_hasFileName = false;
  CplCOADataList m_definitions;
  CplCOADataList m_allocations;
  CplCOADataList m_reporting;
  int m_typesDefined = 0;
  unsigned long m_classId = 0;
  // Set when a load stopped part-way or a group's cards could not be read:
  // writing would drop those cards from the deck.
  bool m_incompleteLoad = false;
  std::string m_refusal;
};
