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
// found taken stays taken. A numbered name is the wanted name, cut to leave
// room for its suffix, with "_<number>": all numbers of one count of digits
// share one cut. So each cut (folded) with its count of digits remembers
// where its numbering goes on, and many streams of one name, or of long names
// that are alike once cut, are named in linear time.
struct NameBook {
  // Display name folded to lower case -> the object that holds it.
  std::unordered_map<std::string, std::string> holders;
  // Object -> the folded names it holds (nearly always one).
  std::unordered_map<std::string, std::vector<std::string>> held;
  // Cut name folded, and the count of digits -> a number such that every
  // numbered name of that cut below it is held.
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

// The numbers of `digits` digits: from 10^(digits-1) (2 for one digit) to
// 10^digits - 1; none past nine digits.
struct DigitClass {
  int first;
  int last;
};

std::optional<DigitClass> NumbersOfDigits(int digits) {
  if (digits < 1 || digits > 9) return std::nullopt;
  int first = 1;
  for (int i = 1; i < digits; ++i) first *= 10;
  return DigitClass{digits == 1 ? 2 : first, first * 10 - 1};
}

// The wanted name cut so that it and a suffix "_" with `digits` digits fit a
// buffer of `size` bytes; none when the suffix alone leaves no room.
std::optional<std::string> CutFor(const std::string& wanted, int digits, int size) {
  const std::size_t suffix = 1 + static_cast<std::size_t>(digits);
  if (suffix + 1 >= static_cast<std::size_t>(size)) return std::nullopt;
  return std::string(pl::com::Utf8Prefix(wanted, static_cast<std::size_t>(size) - 1 - suffix));
}

// The wanted name with "_<number>", cut so that both fit a buffer of `size`
// bytes; none when the suffix alone leaves no room.
std::optional<std::string> Numbered(const std::string& wanted, int number, int size) {
  const std::string digits = std::to_string(number);
  const std::optional<std::string> cut = CutFor(wanted, static_cast<int>(digits.size()), size);
  if (!cut) return std::nullopt;
  return *cut + "_" + digits;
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

// The smallest number whose numbered name of `wanted` `object` holds.
std::optional<int> OwnNumber(const NameBook& book, const std::string& object, const std::string& wanted, int size) {
  const auto found = book.held.find(object);
  if (found == book.held.end()) return std::nullopt;
  std::optional<int> smallest;
  for (const std::string& name : found->second) {
    const int number = NumberOf(name);
    if (number < 2 || (smallest && number >= *smallest)) continue;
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
  // from "_2" upwards would find it: every number a cut's count has passed is
  // held, by this object or another.
  const std::optional<int> own = OwnNumber(book, object_name, wanted, size);
  for (int digits = 1;; ++digits) {
    const std::optional<DigitClass> numbers = NumbersOfDigits(digits);
    const std::optional<std::string> cut = numbers ? CutFor(wanted, digits, size) : std::nullopt;
    if (!cut) return 0;  // no room for any name
    const std::string folded_cut = pl::fs::FoldCase(*cut);
    int& next = book.next_number.try_emplace(folded_cut + '\0' + std::to_string(digits), numbers->first).first->second;
    const auto give_number = [&](int number) {
      pl::settings::CopyToBuffer(*cut + "_" + std::to_string(number), display_name, size);
      return 1;
    };
    if (own && *own < next) return give_number(*own);
    for (; next <= numbers->last; ++next) {
      const std::string folded_candidate = folded_cut + "_" + std::to_string(next);
      const auto [taken, free] = book.holders.try_emplace(folded_candidate, object_name);
      if (free) book.held[object_name].push_back(folded_candidate);
      if (free || taken->second == object_name) return give_number(next++);
    }
  }
}

namespace pl::services {

void ForgetStreamNames() {
  std::lock_guard<std::mutex> guard(NamesMutex());
  Names() = NameBook{};
}

}  // namespace pl::services
