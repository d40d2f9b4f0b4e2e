/*
 * Places each text by the integer at its front, parsing it once and storing it in the entry's data
 * word, so that later insertions compare stored numbers without reading the texts again.
 */
#include "platform/lists/sorted_integer_str_list.h"

#include <cctype>
#include <limits>

std::int64_t pl::lists::LeadingInteger(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  // Accumulated as a negative number, whose range holds the most negative value.
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  std::int64_t value = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0; ++at) {
    const int digit = text[at] - '0';
    // Division toward zero makes this test exact. At -922337203685477580 a digit 8 still fits and
    // gives the minimum, while a 9 would pass it and is held there.
    if (value < (kMin + digit) / 10) {
      value = kMin;
      break;
    }
    value = value * 10 - digit;
  }
  if (negative) return value;
  // The minimum has no positive counterpart, so negating it would overflow.
  return value == kMin ? std::numeric_limits<std::int64_t>::max() : -value;
}

long CSortedIntegerStrList::AddSortedByNumber(const char* text) {
  if (text == nullptr) return -1;
  const std::int64_t number = pl::lists::LeadingInteger(text);
  unsigned long position = GetLength();
  while (position > 0 && number < NumberAt(position - 1)) --position;
  std::string value(text);
  const unsigned long before = GetLength();
  InsertAt(position, &value, static_cast<std::uint64_t>(number));
  return GetLength() > before ? static_cast<long>(position) : -1;
}

std::int64_t CSortedIntegerStrList::NumberAt(unsigned long index) const {
  const CListNode* node = GetAt(index);
  // A number of -1 is stored as the largest unsigned word, and the cast brings it back.
  return node != nullptr ? static_cast<std::int64_t>(node->GetData()) : 0;
}
