#include "platform/services/stream_names.h"

#include <charconv>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/com/text.h"
#include "platform/fs/path_text.h"
#include "platform/settings/c_buffer.h"

namespace {

// The names given so far. Names are only ever added, so a numbered name
// found taken stays taken: each wanted name remembers where its numbering
// goes on, and many streams of one name are named in linear time.
struct NameBook {
  // Display name folded to lower case -> the object that holds it.
  std::unordered_map<std::string, std::string> holders;
  // Object -> the folded names it holds (nearly always one).
  std::unordered_map<std::string, std::vector<std::string>> held;
  // Wanted name folded, and the buffer size -> a number such that every
  // numbered name below it is held.
  std::unordered_map<std::string, int> next_number;
};

std::mutex& NamesMutex() {
  static std::mutex mutex;
  return mutex;
}

NameBook& Names() {
  static NameBook book;
  return book;
}

// The wanted name with "_<number>", cut so that both fit a buffer of `size`
// bytes; none when the suffix alone leaves no room.
std::optional<std::string> Numbered(const std::string& wanted, int number, int size) {
  const std::string suffix = "_" + std::to_string(number);
  if (suffix.size() + 1 >= static_cast<std::size_t>(size)) return std::nullopt;
  const std::size_t room = static_cast<std::size_t>(size) - 1 - suffix.size();
  return std::string(pl::com::Utf8Prefix(wanted, room)) + suffix;
}

// The number of a folded name that ends in "_<number>"; 0 for any other.
int NumberOf(std::string_view name) {
  const std::size_t mark = name.rfind('_');
  if (mark == std::string_view::npos) return 0;
  int number = 0;
  const char* end = name.data() + name.size();
  const auto [stop, error] = std::from_chars(name.data() + mark + 1, end, number);
  return error == std::errc() && stop == end ? number : 0;
}

// The smallest number below `below` whose numbered name `object` holds.
std::optional<int> OwnNumberBelow(const NameBook& book, const std::string& object, const std::string& wanted,
                                  int below, int size) {
  const auto found = book.held.find(object);
  if (found == book.held.end()) return std::nullopt;
  std::optional<int> smallest;
  for (const std::string& name : found->second) {
    const int number = NumberOf(name);
    if (number < 2 || number >= below || (smallest && number >= *smallest)) continue;
    const std::optional<std::string> numbered = Numbered(wanted, number, size);
    if (numbered && pl::fs::FoldCase(*numbered) == name) smallest = number;
  }
  return smallest;
}

}  // namespace

int NameProcessDuplicates(char* display_name, const char* object_name, int size) {
  if (display_name == nullptr || object_name == nullptr || size < 2) return 0;
  const std::string wanted(display_name, strnlen(display_name, static_cast<std::size_t>(size)));
  if (wanted.empty()) return 0;
  std::lock_guard<std::mutex> guard(NamesMutex());
  NameBook& book = Names();
  const std::string folded = pl::fs::FoldCase(wanted);
  const auto [holder, added] = book.holders.try_emplace(folded, object_name);
  if (added) book.held[object_name].push_back(folded);
  if (added || holder->second == object_name) return 1;

  // The first numbered name that is free or this object's own, as a walk
  // from "_2" upwards would find it.
  int& next = book.next_number.try_emplace(folded + '\0' + std::to_string(size), 2).first->second;
  std::optional<int> number = OwnNumberBelow(book, object_name, wanted, next, size);
  std::optional<std::string> candidate;
  while (!number) {
    candidate = Numbered(wanted, next, size);
    if (!candidate) return 0;  // no room for any name
    const std::string folded_candidate = pl::fs::FoldCase(*candidate);
    const auto [taken, free] = book.holders.try_emplace(folded_candidate, object_name);
    if (free) book.held[object_name].push_back(folded_candidate);
    if (free || taken->second == object_name) number = next;
    ++next;
  }
  if (!candidate) candidate = Numbered(wanted, *number, size);
  pl::settings::CopyToBuffer(*candidate, display_name, size);
  return 1;
}

namespace pl::services {

void ForgetStreamNames() {
  std::lock_guard<std::mutex> guard(NamesMutex());
  Names() = NameBook{};
}

}  // namespace pl::services
