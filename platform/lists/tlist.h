// TList<T>: a CDLList that owns private copies of the values put in. Every
// way in (Append, Insert, InsertAt, AddSorted, AppendList) stores a copy made
// by T's copy constructor; the copies are deleted with their nodes and with
// the list, never what the caller passed. Items order by T's operator<.
// A function that returns a TList* hands a new list to the caller, who
// deletes it.
#pragma once

#include <cstdint>
#include <new>

#include "platform/lists/dl_list.h"

template <typename T>
class TList : public CDLList {
 public:
  TList() = default;
  TList(const TList& other) : CDLList() { AppendCopies(other); }
  TList& operator=(const TList& other) {
    if (this != &other) {
      RemoveAll();
      AppendCopies(other);
    }
    return *this;
  }
  ~TList() override { RemoveAll(); }

  // A copy of `*item` after the last item; nothing for a null item.
  void Append(T* item, std::uint64_t data = 0) { Insert(GetLast(), item, data); }
  void Append(const T& item, std::uint64_t data = 0) { Append(const_cast<T*>(&item), data); }

  // Copies the item at `index` into `out` (and its data word into `data`
  // when given); 1, or 0 with nothing written past the end.
  int GetItemAt(int index, T& out, std::uint64_t* data = nullptr) const {
    if (index < 0) return 0;
    const CListNode* node = GetAt(static_cast<unsigned long>(index));
    if (!node) return 0;
    out = *static_cast<const T*>(node->GetItem());
    if (data) *data = node->GetData();
    return 1;
  }

  // The stored copy at `index`, or null; it stays the list's.
  T* ItemAt(unsigned long index) const {
    const CListNode* node = GetAt(index);
    return node ? static_cast<T*>(node->GetItem()) : nullptr;
  }

  void* CopyItem(void* item) override {
    return item ? new (std::nothrow) T(*static_cast<const T*>(item)) : nullptr;
  }
  void DeleteItem(void* item) override { delete static_cast<T*>(item); }
  int CompareItem(void* a, void* b) const override {
    if (!a || !b) return a ? 1 : (b ? -1 : 0);
    const T& x = *static_cast<const T*>(a);
    const T& y = *static_cast<const T*>(b);
    if (x < y) return -1;
    if (y < x) return 1;
    return 0;
  }
  void Insert(CListNode* at, void* item, std::uint64_t data) override {
    void* copy = CopyItem(item);
    if (copy) InsertNode(at, copy, data);
  }

 private:
  // Items go in through the typed Append only.
  using CDLList::Append;

  void AppendCopies(const TList& other) {
    for (unsigned long i = 0; i < other.GetLength(); ++i) {
      const CListNode* node = other.GetAt(i);
      Insert(GetLast(), node->GetItem(), node->GetData());
    }
  }
};
