// CDLList: an ordered list of items, each an untyped item pointer with a
// 64-bit data word that belongs to the caller (a position, a key, a pointer).
// The base list neither copies nor deletes its items; a derived list that
// owns them overrides CopyItem, DeleteItem, CompareItem and Insert, and
// empties itself in its own destructor. Nodes keep their address while they
// are in the list; positions count from 0. (The original list-memory
// allocator has no counterpart here: lists use the ordinary allocator.)
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/export.h"

class CDLList;

// One entry of a CDLList: its item pointer and its data word.
class PL_EXPORT CListNode {
 public:
  void* GetItem() const { return item_; }
  std::uint64_t GetData() const { return data_; }
  void SetData(std::uint64_t data) { data_ = data; }

 private:
  friend class CDLList;
  CListNode(void* item, std::uint64_t data) : item_(item), data_(data) {}

  void* item_;
  std::uint64_t data_;
};

class PL_EXPORT CDLList {
 public:
  CDLList();
  // A copy of the base list shares the item pointers (it owns none).
  CDLList(const CDLList& other);
  CDLList& operator=(const CDLList& other);
  virtual ~CDLList();

  // Item handling, overridden by lists that own their items.
  virtual void DeleteItem(void* item);
  virtual void* CopyItem(void* item);
  // -1 when a comes before b, 1 when after, 0 when they are equal.
  virtual int CompareItem(void* a, void* b) const;

  // Removes the node and deletes its item (DeleteItem). Does nothing for a
  // node that is not in this list.
  virtual void Remove(CListNode* node);
  // Inserts after `at`, or at the front when `at` is null.
  virtual void Insert(CListNode* at, void* item, std::uint64_t data);
  virtual void Append(void* item, std::uint64_t data);
  virtual void Reverse();
  // Appends every item of `other` (copies, in an owning list). With
  // `unique_only` set, items already in this list are skipped.
  virtual void AppendList(CDLList& other, int unique_only);
  // Adds every item of `other` in sorted position.
  virtual void AppendSortList(CDLList& other);
  // Inserts after the last item that does not compare greater; answers the
  // position the item took.
  virtual long AddSorted(void* item, std::uint64_t data);
  // The node at `index`, or null past the end.
  virtual CListNode* GetAt(unsigned long index) const;
  virtual int IsMember(void* item) const;

  // A number that changes with every change made through the list to its
  // items or their order (not to the data words; not to an item changed in
  // place through its pointer), drawn from one process-wide count: no
  // two lists, nor two states of one list, share it. Readers that work
  // something out from a list keep it to know the list is still the same.
  std::uint64_t Stamp() const { return stamp_; }

  unsigned long GetLength() const { return static_cast<unsigned long>(nodes_.size()); }
  int IsEmpty() const { return nodes_.empty() ? 1 : 0; }
  CListNode* GetFirst() const;
  CListNode* GetLast() const;

  // Replaces the item at `index` by a copy of `item`, keeping the data word; 1/0.
  int SetAt(unsigned long index, void* item);
  // Sets the data word of the node at `index`; 1/0.
  int SetData(unsigned long index, std::uint64_t data);
  // Inserts before position `index` (at the end when `index` is the length); 1/0.
  int InsertAt(unsigned long index, void* item, std::uint64_t data);
  void Prepend(void* item, std::uint64_t data);
  // Position of the first item that compares equal to `item`; -1 when none.
  long FindPos(void* item) const;
  // Position of `node` in this list; -1 when it is not in it.
  long GetIndex(const CListNode* node) const;
  // Removes the node at `index`; 1/0.
  int RemoveAt(unsigned long index);
  // Removes every node, deleting the items.
  void RemoveAll();

 protected:
  // Links a node holding `item` as it is (no copy) after `at`, or at the front.
  void InsertNode(CListNode* at, void* item, std::uint64_t data);
  // A new stamp, for a derived list that changes one of its items in place.
  void Restamp() { stamp_ = NextStamp(); }

 private:
  static std::uint64_t NextStamp();

  std::vector<std::unique_ptr<CListNode>> nodes_;
  std::uint64_t stamp_ = NextStamp();
};
