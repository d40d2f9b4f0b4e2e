/*
 * Holds named values in a vector, with an index from each name to its position so that lookups
 * need no scan. A change that moves pairs has to rebuild that index before the next lookup, while
 * adding at the end only extends it. Text blobs are read by cutting at two delimiters and feeding
 * the pieces to SetValue, and written by escaping both delimiters in names and values. A blob has
 * to be read with the delimiters it was written with.
 */
#include "platform/lists/str_list_pair.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/lists/text_codec.h"
#include "platform/lists/text_compare.h"

namespace {

constexpr char kNameValueDelimiter[] = "#@!@#";
constexpr char kPairDelimiter[] = "#$!$#";

}  // namespace

CplStrListPair::CplStrListPair() : name_value_delimiter_(kNameValueDelimiter), pair_delimiter_(kPairDelimiter) {}

// Pairs the lists by position. A repeated name keeps its first position and takes the later value:
// names A, B, A with values 1, 2, 3 give A=3, B=2. Where the values list is too short, the value
// is empty.
CplStrListPair::CplStrListPair(const CStrList& names, const CStrList& values) : CplStrListPair() {
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    std::uint64_t data = 0;
    const char* name = names.GetTextAt(i, &data);
    const char* value = values.GetTextAt(i);
    SetValue(name, value ? value : "", data);
  }
}

int CplStrListPair::SetDelimiters(const char* name_value, const char* pair) {
  // Both delimiters are checked before either is stored, so a refused call leaves the old ones in
  // force. Equal ones could not be told apart when cutting.
  if (!name_value || !pair || !*name_value || !*pair || std::string_view(name_value) == pair) return 0;
  name_value_delimiter_ = name_value;
  pair_delimiter_ = pair;
  return 1;
}

int CplStrListPair::AddTextBlob(const char* blob) {
  if (!blob) return 0;
  const std::vector<std::string_view> delimiters{name_value_delimiter_, pair_delimiter_};
  std::string name;
  std::string value;
  // With the default delimiters, A#@!@#1#@!@#2#$!$#B#$!$# gives A the value 1#@!@#2 and B an empty
  // one.
  bool in_value = false;
  // name, first delimiter, value, second delimiter, name, ... A name without
  // a first delimiter gets an empty value (an empty one is no pair at all);
  // a stray first delimiter inside a value stays part of the value.
  for (const pl::lists::Piece& piece : pl::lists::CutAtDelimiters(blob, delimiters)) {
    if (!in_value) {
      name = pl::lists::UnescapeEntry(piece.text);
      value.clear();
      if (piece.delimiter == 0) {
        in_value = true;
      } else if (!name.empty()) {
        SetValue(name.c_str(), "");
      }
      continue;
    }
    value += pl::lists::UnescapeEntry(piece.text);
    if (piece.delimiter == 0) {
      value += name_value_delimiter_;
      continue;
    }
    SetValue(name.c_str(), value.c_str());
    in_value = false;
  }
  return 1;
}

int CplStrListPair::GetTextBlob(CplString& blob) const {
  blob = GetTextBlob().c_str();
  return 1;
}

std::string CplStrListPair::GetTextBlob() const {
  std::string blob;
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    if (i > 0) blob += pair_delimiter_;
    AppendEscapedPair(blob, pairs_[i].name, pairs_[i].value);
  }
  return blob;
}

void CplStrListPair::AppendPairToBlob(std::string& blob, std::string_view name, std::string_view value) const {
  // Even a pair of empty texts writes the delimiter between them, so the blob is no longer empty
  // once a pair is in it.
  if (!blob.empty()) blob += pair_delimiter_;
  AppendEscapedPair(blob, name, value);
}

void CplStrListPair::AppendEscapedPair(std::string& blob, std::string_view name, std::string_view value) const {
  const std::string_view delimiters[] = {name_value_delimiter_, pair_delimiter_};
  pl::lists::AppendEscapedEntry(blob, name, delimiters);
  blob += name_value_delimiter_;
  pl::lists::AppendEscapedEntry(blob, value, delimiters);
}

int CplStrListPair::SetValue(const char* name, const char* value, std::uint64_t data) {
  if (!name || !value) return 0;
  const long index = FindPos(name);
  if (index >= 0) {
    pairs_[static_cast<std::size_t>(index)].value = value;
    pairs_[static_cast<std::size_t>(index)].data = data;
  } else {
    // Done before push_back, while the size is still the position the new pair will get.
    index_.emplace(name, pairs_.size());
    pairs_.push_back({name, value, data});
  }
  return 1;
}

int CplStrListPair::ReplaceValue(const char* name, const char* value) {
  const long index = FindPos(name);
  if (index < 0 || !value) return 0;
  // The data word stays as it was, whereas SetValue overwrites it.
  pairs_[static_cast<std::size_t>(index)].value = value;
  return 1;
}

int CplStrListPair::GetValue(const char* name, CplString& value, std::uint64_t* data) const {
  const long index = FindPos(name);
  if (index < 0) return 0;
  const Pair& pair = pairs_[static_cast<std::size_t>(index)];
  value = pair.value.c_str();
  if (data) *data = pair.data;
  return 1;
}

int CplStrListPair::Delete(const char* name) {
  const long index = FindPos(name);
  if (index < 0) return 0;
  pairs_.erase(pairs_.begin() + index);
  // Erasing moves each later pair down by one, so the indexed positions are stale until this runs.
  Reindex();
  return 1;
}

int CplStrListPair::Delete(const CStrList& names) {
  // A miss does not stop the loop. A name listed twice counts as missing the second time, and an
  // empty list gives 1.
  int all_found = 1;
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    if (!Delete(names.GetTextAt(i))) all_found = 0;
  }
  return all_found;
}

long CplStrListPair::FindPos(const char* name) const {
  if (!name) return -1;
  const auto found = index_.find(name);
  return found == index_.end() ? -1 : static_cast<long>(found->second);
}

int CplStrListPair::SortAsNumber() {
  std::vector<std::pair<double, Pair>> keyed;
  keyed.reserve(pairs_.size());
  // The name is parsed before the pair is moved: std::move only casts, and the move itself happens
  // inside emplace_back.
  for (Pair& pair : pairs_) keyed.emplace_back(pl::lists::ParseNumber(pair.name).value_or(0.0), std::move(pair));
  // A stable sort keeps equal numbers in their order. Names 10, x, 9 become x, 9, 10, because x
  // counts as 0.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) pairs_[i] = std::move(keyed[i].second);
  Reindex();
  return 1;
}

int CplStrListPair::SortByValue() {
  std::vector<std::string_view> values;
  values.reserve(pairs_.size());
  for (const Pair& pair : pairs_) values.emplace_back(pair.value);
  // The views point into the pairs' own strings, so the order has to be worked out before any pair
  // is moved.
  const std::vector<std::size_t> order = pl::lists::OrderOfValues(values);
  std::vector<Pair> sorted;
  sorted.reserve(pairs_.size());
  for (const std::size_t at : order) sorted.push_back(std::move(pairs_[at]));
  pairs_.swap(sorted);
  Reindex();
  return 1;
}

void CplStrListPair::Reindex() {
  index_.clear();
  for (std::size_t i = 0; i < pairs_.size(); ++i) index_.emplace(pairs_[i].name, i);
}

const char* CplStrListPair::GetNameAt(unsigned long index) const {
  return index < pairs_.size() ? pairs_[index].name.c_str() : nullptr;
}

const char* CplStrListPair::GetValueAt(unsigned long index) const {
  return index < pairs_.size() ? pairs_[index].value.c_str() : nullptr;
}

int CplStrListPair::GetSlots(CStrList& names) const {
  // Appends without emptying the list first. GetValues goes in the same order, so two empty lists
  // filled by the two methods match position by position.
  for (const Pair& pair : pairs_) names.Append(pair.name.c_str(), pair.data);
  return 1;
}

int CplStrListPair::GetValues(CStrList& values) const {
  for (const Pair& pair : pairs_) values.Append(pair.value.c_str(), pair.data);
  return 1;
}
