/*
 * Supplies the typed side of a node list whose base works on untyped pointers: the overrides here
 * copy, delete and compare entries for it. Entries come in as copies through Append and Insert, or
 * as handed-over objects through AppendOwned, and the list then owns them. Copying a list goes
 * node by node, so entry and data word stay paired.
 */
#include "project/config/coa_data_list.h"

#include <new>

namespace {

CplCOADataItem* EntryOf(void* item) { return static_cast<CplCOADataItem*>(item); }

// Compares instead of subtracting, as the difference of two distant ints can overflow.
int Order(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

// The base starts empty rather than being copied, so the two lists share no nodes.
CplCOADataList::CplCOADataList(const CplCOADataList& other) : CDLList() {
  for (unsigned long i = 0; i < other.GetLength(); ++i) {
    const CListNode* node = other.GetAt(i);
    Append(EntryOf(node->GetItem()), node->GetData());
  }
}

CplCOADataList& CplCOADataList::operator=(const CplCOADataList& other) {
  // Self-assignment must stop here, since RemoveAll would delete the entries about to be copied.
  if (GetFirst() == other.GetFirst()) return *this;
  RemoveAll();
  for (unsigned long i = 0; i < other.GetLength(); ++i) {
    const CListNode* node = other.GetAt(i);
    Append(EntryOf(node->GetItem()), node->GetData());
  }
  return *this;
}

// Emptying belongs here: once the base destructor runs, virtual calls no longer reach this class's
// DeleteItem.
CplCOADataList::~CplCOADataList() { RemoveAll(); }

void CplCOADataList::DeleteItem(void* item) { delete EntryOf(item); }

void* CplCOADataList::CopyItem(void* item) {
  if (item == nullptr) return nullptr;
  return new (std::nothrow) CplCOADataItem(*EntryOf(item));
}

int CplCOADataList::CompareItem(void* a, void* b) const {
  if (a == nullptr || b == nullptr) return a != nullptr ? 1 : (b != nullptr ? -1 : 0);
  const CplCOADataItem& first = *EntryOf(a);
  const CplCOADataItem& second = *EntryOf(b);
  // Positions 5 and 2 with accounts 100 and 200 give 1; if either position is missing, the
  // accounts decide and give -1.
  if (first.HasPos() != 0 && second.HasPos() != 0) return Order(first.GetPos(), second.GetPos());
  return Order(static_cast<int>(first.GetCOANumber()), static_cast<int>(second.GetCOANumber()));
}

void CplCOADataList::Insert(CListNode* at, void* item, std::uint64_t data) {
  // A null item or a failed allocation leaves the list unchanged, with no report to the caller.
  void* copy = CopyItem(item);
  if (copy != nullptr) InsertNode(at, copy, data);
}

CplCOADataItem* CplCOADataList::GetCOAAt(int index, std::uint64_t* data) const {
  if (index < 0) return nullptr;
  const CListNode* node = GetAt(static_cast<unsigned long>(index));
  if (node == nullptr) return nullptr;
  if (data != nullptr) *data = node->GetData();
  return EntryOf(node->GetItem());
}

void CplCOADataList::Append(CplCOADataItem* item, std::uint64_t data) { CDLList::Append(item, data); }

void CplCOADataList::AppendOwned(std::unique_ptr<CplCOADataItem> item, std::uint64_t data) {
  if (item != nullptr) InsertNode(GetLast(), item.release(), data);
}

int CplCOADataList::IsMember(CplCOADataItem* item) const { return CDLList::IsMember(item); }

CplCOADataList* CplCOADataList::Copy() const { return new (std::nothrow) CplCOADataList(*this); }

int CplCOADataList::FindPosByCOA(std::uint32_t number) const {
  // The probe has no position, so CompareItem judges it by account number even against entries
  // that have one.
  CplCOADataItem probe;
  probe.SetCOANumber(number);
  return static_cast<int>(FindPos(&probe));
}

int CplCOADataList::Delete(CplCOADataItem* item) {
  if (item == nullptr) return 0;
  for (unsigned long i = 0; i < GetLength(); ++i) {
    CListNode* node = GetAt(i);
    // Matches by address: an equal copy is not removed.
    if (node->GetItem() == item) {
      Remove(node);
      return 1;
    }
  }
  return 0;
}

void CplCOADataList::DisplayList(const char* /*title*/) const {}

int CplCOADataList::operator==(const CplCOADataList& other) const {
  if (GetLength() != other.GetLength()) return 0;
  if (GetLength() == 0) return 1;
  for (unsigned long i = 0; i < GetLength(); ++i) {
    CplCOADataItem* entry = EntryOf(GetAt(i)->GetItem());
    const long at = other.FindPos(entry);
    if (at < 0 || other.GetAt(static_cast<unsigned long>(at))->GetItem() != entry) return 0;
  }
  return 1;
}
