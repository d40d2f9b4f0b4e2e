/*
 * Keeps an ordered list of item pointers, each with a 64-bit data value, in nodes owned by the
 * vector nodes_. Additions end in InsertNode and removals in Remove, while CopyItem, DeleteItem
 * and CompareItem settle how items are copied, released and matched. A change to the order or the
 * items takes a fresh stamp_. Node pointers survive changes to other nodes, but their indexes
 * shift.
 */
#include "platform/lists/dl_list.h"

#include <algorithm>
#include <atomic>
#include <functional>

std::uint64_t CDLList::NextStamp() {
  static std::atomic<std::uint64_t> stamps{0};
  // The counter is shared by all lists, so two lists do not draw the same stamp; the first is 1.
  // Relaxed order is enough because only uniqueness matters.
  return stamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

CDLList::CDLList() = default;

CDLList::CDLList(const CDLList& other) {
  // The new nodes hold the same item pointers, without CopyItem. GetLast is null for the first
  // node, which goes in at the front, and the rest follow in order.
  for (const auto& node : other.nodes_) InsertNode(GetLast(), node->item_, node->data_);
}

CDLList& CDLList::operator=(const CDLList& other) {
  // RemoveAll would otherwise empty the source before it is read.
  if (this == &other) return *this;
  RemoveAll();
  for (const auto& node : other.nodes_) Append(node->item_, node->data_);
  return *this;
}

CDLList::~CDLList() = default;

void CDLList::DeleteItem(void*) {}

void* CDLList::CopyItem(void* item) { return item; }

int CDLList::CompareItem(void* a, void* b) const {
  // std::less orders unrelated pointers, which plain < does not guarantee.
  const std::less<void*> less;
  return less(a, b) ? -1 : (less(b, a) ? 1 : 0);
}

void CDLList::Remove(CListNode* node) {
  const long index = GetIndex(node);
  if (index < 0) return;
  // Unlink first: DeleteItem may look at the list.
  std::unique_ptr<CListNode> owned = std::move(nodes_[static_cast<std::size_t>(index)]);
  nodes_.erase(nodes_.begin() + index);
  stamp_ = NextStamp();
  // The local owned keeps the node alive until this call returns.
  DeleteItem(owned->item_);
}

void CDLList::Insert(CListNode* at, void* item, std::uint64_t data) { InsertNode(at, item, data); }

void CDLList::Append(void* item, std::uint64_t data) { Insert(GetLast(), item, data); }

void CDLList::Reverse() {
  std::reverse(nodes_.begin(), nodes_.end());
  stamp_ = NextStamp();
}

void CDLList::AppendList(CDLList& other, int unique_only) {
  // Snapshot the other list first: appending a list to itself must terminate.
  std::vector<std::pair<void*, std::uint64_t>> entries;
  for (const auto& node : other.nodes_) entries.emplace_back(node->item_, node->data_);
  for (const auto& [item, data] : entries) {
    // IsMember also sees entries appended by this loop, so an item listed twice in other is added
    // once.
    if (unique_only && IsMember(item)) continue;
    Append(item, data);
  }
}

void CDLList::AppendSortList(CDLList& other) {
  std::vector<std::pair<void*, std::uint64_t>> entries;
  for (const auto& node : other.nodes_) entries.emplace_back(node->item_, node->data_);
  for (const auto& [item, data] : entries) AddSorted(item, data);
}

long CDLList::AddSorted(void* item, std::uint64_t data) {
  // Expects a list already in order. Walking from the back puts an equal item after those present:
  // adding 20 to 10, 20, 20, 30 passes only 30 and lands at index 3.
  std::size_t position = nodes_.size();
  while (position > 0 && CompareItem(item, nodes_[position - 1]->item_) < 0) --position;
  const std::size_t before = nodes_.size();
  Insert(position == 0 ? nullptr : nodes_[position - 1].get(), item, data);
  // The count tells whether Insert added a node; -1 reports that it did not.
  return nodes_.size() > before ? static_cast<long>(position) : -1;
}

CListNode* CDLList::GetAt(unsigned long index) const {
  return index < nodes_.size() ? nodes_[index].get() : nullptr;
}

int CDLList::IsMember(void* item) const { return FindPos(item) >= 0 ? 1 : 0; }

CListNode* CDLList::GetFirst() const { return nodes_.empty() ? nullptr : nodes_.front().get(); }

CListNode* CDLList::GetLast() const { return nodes_.empty() ? nullptr : nodes_.back().get(); }

int CDLList::SetAt(unsigned long index, void* item) {
  if (index >= nodes_.size()) return 0;
  void* copy = CopyItem(item);
  // A null copy of a non-null item means failure, and the old item stays in place.
  if (!copy && item) return 0;
  CListNode& node = *nodes_[index];
  stamp_ = NextStamp();
  void* old = node.item_;
  node.item_ = copy;
  DeleteItem(old);
  return 1;
}

int CDLList::SetData(unsigned long index, std::uint64_t data) {
  if (index >= nodes_.size()) return 0;
  nodes_[index]->data_ = data;
  return 1;
}

int CDLList::InsertAt(unsigned long index, void* item, std::uint64_t data) {
  if (index > nodes_.size()) return 0;
  Insert(index == 0 ? nullptr : nodes_[index - 1].get(), item, data);
  return 1;
}

void CDLList::Prepend(void* item, std::uint64_t data) { Insert(nullptr, item, data); }

long CDLList::FindPos(void* item) const {
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    if (CompareItem(item, nodes_[i]->item_) == 0) return static_cast<long>(i);
  }
  return -1;
}

long CDLList::GetIndex(const CListNode* node) const {
  if (!node) return -1;
  // From the back: appending and emptying work at the last node.
  for (std::size_t i = nodes_.size(); i > 0; --i) {
    if (nodes_[i - 1].get() == node) return static_cast<long>(i - 1);
  }
  return -1;
}

int CDLList::RemoveAt(unsigned long index) {
  CListNode* node = GetAt(index);
  if (!node) return 0;
  Remove(node);
  return 1;
}

// At the back, Remove finds the node on its first step and erasing shifts no others.
void CDLList::RemoveAll() {
  while (!nodes_.empty()) Remove(nodes_.back().get());
}

void CDLList::InsertNode(CListNode* at, void* item, std::uint64_t data) {
  std::unique_ptr<CListNode> node(new CListNode(item, data));
  stamp_ = NextStamp();
  // A null at means the front; otherwise the node goes right after at, so following index 1 it
  // lands at 2.
  if (!at) {
    nodes_.insert(nodes_.begin(), std::move(node));
    return;
  }
  const long index = GetIndex(at);
  // A node of another list is no place to insert at; such an item goes last.
  const auto position = index < 0 ? nodes_.end() : nodes_.begin() + index + 1;
  nodes_.insert(position, std::move(node));
}
