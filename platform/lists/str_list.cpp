/*
 * Implements a list of owned strings on top of the untyped list. Methods that store a text wrap it
 * in a local string and hand its address to the base, relying on the overrides here for copying,
 * comparing and deleting. Searches walk the nodes in order, and the joined form is left to the
 * text codec. Lookups by text or position also add to a process-wide count of entries read, which
 * StrListReads reports.
 */
#include "platform/lists/str_list.h"

#include <atomic>
#include <new>
#include <string_view>

#include "platform/lists/str_list_reads.h"
#include "platform/lists/text_codec.h"
#include "platform/lists/text_compare.h"

namespace {

std::atomic<std::uint64_t> str_list_reads{0};

void CountReads(std::uint64_t entries) { str_list_reads.fetch_add(entries, std::memory_order_relaxed); }

// Expects a node whose item is not null; Insert keeps to this by linking nothing when the copy is
// null.
const std::string& TextOf(const CListNode* node) { return *static_cast<const std::string*>(node->GetItem()); }

double NumberOf(std::string_view text) { return pl::lists::ParseNumber(text).value_or(0.0); }

}  // namespace

std::uint64_t pl::lists::StrListReads() { return str_list_reads.load(std::memory_order_relaxed); }

// Starts from an empty base, since the base copy would share the item pointers and both lists
// would then delete the same strings.
CStrList::CStrList(const CStrList& other) : CDLList() {
  for (unsigned long i = 0; i < other.GetLength(); ++i) {
    const CListNode* node = other.GetAt(i);
    CDLList::Append(node->GetItem(), node->GetData());
  }
}

CStrList& CStrList::operator=(const CStrList& other) {
  // Without this check RemoveAll would empty the source before it is copied.
  if (this == &other) return *this;
  RemoveAll();
  for (unsigned long i = 0; i < other.GetLength(); ++i) {
    const CListNode* node = other.GetAt(i);
    CDLList::Append(node->GetItem(), node->GetData());
  }
  return *this;
}

// Has to happen here: in the base destructor the virtual DeleteItem no longer reaches this class's
// version, and the strings would stay allocated.
CStrList::~CStrList() { RemoveAll(); }

void CStrList::DeleteItem(void* item) { delete static_cast<std::string*>(item); }

void* CStrList::CopyItem(void* item) {
  if (!item) return nullptr;
  // Only a failed allocation of the string object gives null; copying its characters can still
  // throw.
  return new (std::nothrow) std::string(*static_cast<const std::string*>(item));
}

int CStrList::CompareItem(void* a, void* b) const {
  if (!a || !b) return a ? 1 : (b ? -1 : 0);
  return pl::lists::CompareBytes(*static_cast<const std::string*>(a), *static_cast<const std::string*>(b));
}

void CStrList::Insert(CListNode* at, void* item, std::uint64_t data) {
  void* copy = CopyItem(item);
  if (copy) InsertNode(at, copy, data);
}

int CStrList::Append(const char* text, std::uint64_t data) {
  if (!text) return 0;
  std::string value(text);
  CDLList::Append(&value, data);
  return 1;
}

int CStrList::IsMember(const char* text) const { return GetIndex(text) >= 0 ? 1 : 0; }

long CStrList::GetIndex(const char* text) const {
  if (!text) return -1;
  const std::string_view wanted(text);
  for (unsigned long i = 0; i < GetLength(); ++i) {
    if (TextOf(GetAt(i)) == wanted) {
      // A match at position 2 has read three entries, while a miss reads the whole list.
      CountReads(i + 1);
      return static_cast<long>(i);
    }
  }
  CountReads(GetLength());
  return -1;
}

const char* CStrList::GetTextAt(unsigned long index, std::uint64_t* data) const {
  const CListNode* node = GetAt(index);
  if (!node) return nullptr;
  CountReads(1);
  if (data) *data = node->GetData();
  return TextOf(node).c_str();
}

int CStrList::SetAt(unsigned long index, const char* text) {
  if (!text) return 0;
  std::string value(text);
  return CDLList::SetAt(index, &value);
}

int CStrList::AppendToTextAt(unsigned long index, std::string_view text) {
  CListNode* node = GetAt(index);
  if (node == nullptr || node->GetItem() == nullptr) return 0;
  static_cast<std::string*>(node->GetItem())->append(text);
  // The base does not see a change made inside an item, so without a new stamp an index kept for
  // this list would go on answering from the old text.
  Restamp();
  return 1;
}

int CStrList::Delete(const char* text) {
  const long index = GetIndex(text);
  return index < 0 ? 0 : RemoveAt(static_cast<unsigned long>(index));
}

int CStrList::AddTextList(const char* text, char separator) {
  if (!text) return 0;
  for (const std::string& entry : pl::lists::SplitEntries(text, std::string_view(&separator, 1))) {
    Append(entry.c_str(), 0);
  }
  return 1;
}

int CStrList::GetTextList(CplString& out, char separator) const {
  out = GetTextList(separator).c_str();
  return 1;
}

std::string CStrList::GetTextList(char separator) const {
  std::vector<std::string_view> entries;
  entries.reserve(GetLength());
  for (unsigned long i = 0; i < GetLength(); ++i) entries.emplace_back(TextOf(GetAt(i)));
  return pl::lists::JoinEntries(entries, std::string_view(&separator, 1));
}

long CStrList::AddSorted(const char* text, std::uint64_t data) {
  if (!text) return -1;
  std::string value(text);
  return CDLList::AddSorted(&value, data);
}

long CStrList::AddSortedAsNumber(const char* text, std::uint64_t data) {
  if (!text) return -1;
  const double number = NumberOf(text);
  // The search runs from the end and stops at the first entry that is not greater, so 9 added to
  // 2, 9, 10 lands at position 2.
  unsigned long position = GetLength();
  while (position > 0 && number < NumberOf(TextOf(GetAt(position - 1)))) --position;
  std::string value(text);
  const unsigned long before = GetLength();
  InsertAt(position, &value, data);
  // Insert adds nothing when the copy is null, and that shows only in the length.
  return GetLength() > before ? static_cast<long>(position) : -1;
}

std::vector<std::string> CStrList::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(GetLength());
  for (unsigned long i = 0; i < GetLength(); ++i) texts.push_back(TextOf(GetAt(i)));
  return texts;
}
