#include "platform/lists/str_list_index.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>

namespace pl::lists {
namespace {

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct Index {
  const CStrList* list = nullptr;
  std::uint64_t stamp = 0;
  std::uint64_t last_asked = 0;
  std::unordered_set<std::string, TextHash, std::equal_to<>> texts;
};

// A few lists at once: a loop may ask of two or three lists in turn.
constexpr std::size_t kIndexedLists = 4;

struct Indexes {
  std::array<Index, kIndexedLists> held;
  std::uint64_t questions = 0;
};

Indexes& TheIndexes() {
  static Indexes indexes;
  return indexes;
}

// The index of `list` as it is now: the one held for it, made anew when the
// list changed since, else made in place of the one asked about longest ago.
Index& IndexOf(const CStrList& list) {
  Indexes& indexes = TheIndexes();
  Index* index = &indexes.held.front();
  for (Index& held : indexes.held) {
    if (held.list == &list) {
      index = &held;
      break;
    }
    if (held.last_asked < index->last_asked) index = &held;
  }
  index->last_asked = ++indexes.questions;
  if (index->list == &list && index->stamp == list.Stamp()) return *index;
  index->list = &list;
  index->stamp = list.Stamp();
  index->texts.clear();
  for (unsigned long i = 0; i < list.GetLength(); ++i) index->texts.emplace(list.GetTextAt(i));
  return *index;
}

}  // namespace

bool IsMemberIndexed(const CStrList& list, std::string_view text) { return IndexOf(list).texts.contains(text); }

void AppendIndexed(CStrList& list, const char* text) {
  if (text == nullptr) return;
  Index& index = IndexOf(list);
  if (list.Append(text) == 0) return;
  index.texts.emplace(text);
  index.stamp = list.Stamp();
}

}  // namespace pl::lists
