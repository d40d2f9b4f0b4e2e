// CStrList: a CDLList of texts, each with a 64-bit number. The list owns a
// copy of every text put in; copies of a list copy every text and keep every
// number. Texts compare byte for byte. Positions count from 0.
//
// The joined text form (GetTextList / AddTextList) round-trips any entries:
// an entry holding the separator is escaped, plain entries are written as
// they are, and a final empty entry is marked by a closing separator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/dl_list.h"

class PL_EXPORT CStrList : public CDLList {
 public:
  CStrList() = default;
  CStrList(const CStrList& other);
  CStrList& operator=(const CStrList& other);
  ~CStrList() override;

  // Items of the untyped interface are `std::string*`.
  void DeleteItem(void* item) override;
  void* CopyItem(void* item) override;
  int CompareItem(void* a, void* b) const override;
  void Insert(CListNode* at, void* item, std::uint64_t data) override;

  // The untyped forms stay available beside the text forms below.
  using CDLList::AddSorted;
  using CDLList::Append;
  using CDLList::IsMember;

  // Appends a copy of `text` with `data`; 0 (nothing appended) for a null text.
  int Append(const char* text, std::uint64_t data = 0);
  int IsMember(const char* text) const;
  // Position of the first entry equal to `text`; -1 when none.
  long GetIndex(const char* text) const;
  using CDLList::GetIndex;
  // The text at `index` (valid until that entry changes) and, when `data` is
  // given, its number; null past the end, `data` then untouched.
  const char* GetTextAt(unsigned long index, std::uint64_t* data = nullptr) const;
  // Replaces the text at `index`, keeping its number; 1/0.
  int SetAt(unsigned long index, const char* text);
  // Adds `text` to the end of the text at `index` in place, keeping its
  // number: a text grown a piece at a time costs the pieces, not a copy of
  // the whole text each time. 1/0.
  int AppendToTextAt(unsigned long index, std::string_view text);
  using CDLList::SetAt;
  // Removes the first entry equal to `text`; 1 when one was removed.
  int Delete(const char* text);

  // Appends the entries of `text` cut at `separator`. An empty text adds
  // nothing; a separator at the very end ends the last entry rather than
  // starting an empty one. 0 for a null text.
  int AddTextList(const char* text, char separator = '\n');
  // All entries joined by `separator` into `out`; 1.
  int GetTextList(CplString& out, char separator = '\n') const;
  std::string GetTextList(char separator = '\n') const;

  // Inserts in text order (after equal texts); the position taken, or -1.
  long AddSorted(const char* text, std::uint64_t data = 0);
  // Inserts in the order of the texts read as numbers (after equal ones; a
  // text that is no number counts as 0); the position taken, or -1.
  long AddSortedAsNumber(const char* text, std::uint64_t data = 0);

  // The entries as plain strings, in order.
  std::vector<std::string> Texts() const;

  // Shows the entries, one a line, under `title` on the user interface's
  // text output. Defined with the user interface (pl_ui), which a caller
  // of it links.
  void DisplayList(const char* title) const;
};
