/*
 * Compares texts by their bytes, with or without ASCII case, reads texts as decimal numbers, and
 * works out a sorted order that mixes both. OrderOfValues relies on ParseNumber to decide which
 * pairs of values compare as numbers. The functions keep no state and do not consult the locale.
 */
#include "platform/lists/text_compare.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pl::lists {
namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// string_view::compare promises only the sign of its result, so it is brought down to -1, 0 or 1
// here.
int Sign(int difference) { return difference < 0 ? -1 : (difference > 0 ? 1 : 0); }

}  // namespace

bool IsBlankChar(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// An empty text counts as blank.
bool IsBlankText(std::string_view text) {
  for (const char c : text) {
    if (!IsBlankChar(c)) return false;
  }
  return true;
}

int CompareBytes(std::string_view a, std::string_view b) { return Sign(a.compare(b)); }

int CompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Unsigned bytes put everything from 0x80 up after ASCII, whether or not char is signed.
    // Folding to upper case places "_" (0x5F) after the letters.
    const auto ca = static_cast<unsigned char>(Upper(a[i]));
    const auto cb = static_cast<unsigned char>(Upper(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // When one text begins the other, the shorter comes first: "ab" against "abc" gives 0 - 1 = -1.
  return Sign(static_cast<int>(a.size() > b.size()) - static_cast<int>(a.size() < b.size()));
}

std::optional<double> ParseNumber(std::string_view text) {
  while (!text.empty() && IsBlankChar(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankChar(text.back())) text.remove_suffix(1);
  // from_chars does not accept a leading "+", so the sign is taken off by hand. A second sign, as
  // in "+-5", then fails the check on the first character.
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // from_chars would also take "inf", "nan" and hex; a stored number is none of those.
  if (text.empty() || !(text.front() == '.' || (text.front() >= '0' && text.front() <= '9'))) return std::nullopt;
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number has to use up the whole text, so "12abc" is refused, as is a value out of range
  // such as "1e999".
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

std::vector<std::size_t> OrderOfValues(std::span<const std::string_view> values) {
  std::vector<std::optional<double>> numbers;
  numbers.reserve(values.size());
  for (const std::string_view value : values) numbers.push_back(ParseNumber(value));
  // A number and a text compare as text, so "10" comes before "1a".
  const auto before = [&](std::size_t a, std::size_t b) {
    if (numbers[a] && numbers[b]) return *numbers[a] < *numbers[b];
    return values[a] < values[b];
  };
  std::vector<std::size_t> order(values.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Bottom-up merge sort: stable, and defined for any comparison, which
  // std::stable_sort is not when numbers and texts are mixed.
  std::vector<std::size_t> merged(order.size());
  // Runs of `width` positions are already in order and get merged in twos. For "12", "9", "2.5",
  // "9" the order 0 1 2 3 becomes 1 0 2 3, then 2 1 3 0.
  for (std::size_t width = 1; width < order.size(); width *= 2) {
    for (std::size_t low = 0; low < order.size(); low += 2 * width) {
      // The limits cut the last runs short; a left run without a partner is copied over unchanged,
      // so `merged` is complete before the swap.
      const std::size_t middle = std::min(low + width, order.size());
      const std::size_t high = std::min(low + 2 * width, order.size());
      std::size_t left = low;
      std::size_t right = middle;
      std::size_t out = low;
      while (left < middle && right < high) {
        // The right one goes first only when strictly smaller, which keeps equal values in their
        // original order.
        merged[out++] = before(order[right], order[left]) ? order[right++] : order[left++];
      }
      while (left < middle) merged[out++] = order[left++];
      while (right < high) merged[out++] = order[right++];
    }
    order.swap(merged);
  }
  return order;
}

}  // namespace pl::lists
