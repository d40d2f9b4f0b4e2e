#include "platform/lists/str_list_index.h"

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
  std::unordered_set<std::string, TextHash, std::equal_to<>> texts;
};

Index& TheIndex() {
  static Index index;
  return index;
}

// The index of `list` as it is now.
Index& IndexOf(const CStrList& list) {
  Index& index = TheIndex();
  if (index.list == &list && index.stamp == list.Stamp()) return index;
  index.list = &list;
  index.stamp = list.Stamp();
  index.texts.clear();
  for (unsigned long i = 0; i < list.GetLength(); ++i) index.texts.emplace(list.GetTextAt(i));
  return index;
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
