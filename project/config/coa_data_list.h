// CplCOADataList: an ordered list of code-of-accounts entries, each with a
// 64-bit data word. The list owns its entries and always holds copies:
// whatever is appended or inserted is copied first, and removing a node or
// emptying the list deletes its entry.
//
// Order (CompareItem): by position when both entries have one, otherwise by
// account number, each compared as a signed 32-bit number.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/export.h"
#include "platform/lists/dl_list.h"
#include "project/config/coa_data_item.h"

class PL_EXPORT CplCOADataList : public CDLList {
 public:
  CplCOADataList() = default;
  // Copies of every entry of `other`, with their data words.
  CplCOADataList(const CplCOADataList& other);
  // Unless both lists begin with the same node, empties this list and appends
  // copies of the entries of `other` with their data words.
  CplCOADataList& operator=(const CplCOADataList& other);
  ~CplCOADataList() override;

  // Items of the untyped interface are CplCOADataItem pointers.
  void DeleteItem(void* item) override;
  // A new copy of the entry, or null for null or when memory runs out.
  void* CopyItem(void* item) override;
  int CompareItem(void* a, void* b) const override;
  // Inserts a copy of the entry after `at` (at the front for null).
  void Insert(CListNode* at, void* item, std::uint64_t data) override;

  using CDLList::Append;
  using CDLList::IsMember;

  // The entry at the 0-based `index` and, when `data` is given, its data
  // word; null when there is no such node.
  CplCOADataItem* GetCOAAt(int index, std::uint64_t* data = nullptr) const;
  // Appends a copy of `item` with `data`.
  virtual void Append(CplCOADataItem* item, std::uint64_t data);
  // Appends `item` itself, which the list then owns (no copy is made).
  void AppendOwned(std::unique_ptr<CplCOADataItem> item, std::uint64_t data);
  virtual int IsMember(CplCOADataItem* item) const;
  // A new list of copies of this list's entries, owned by the caller; null
  // when memory runs out.
  virtual CplCOADataList* Copy() const;
  // The position of the first entry with that account number; -1 when none.
  int FindPosByCOA(std::uint32_t number) const;
  // Removes the node that holds this very entry and deletes the entry; 1, or
  // 0 when `item` is null or not held here.
  int Delete(CplCOADataItem* item);
  // Nothing to display; kept for the callers that ask.
  void DisplayList(const char* title) const;

  // 1 when both are empty, or when the lists have the same length and every
  // entry of this list is, as an object, an entry of `other`.
  int operator==(const CplCOADataList& other) const;
};
