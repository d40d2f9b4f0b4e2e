/*
 * Edits and searches lists held as text in the caller's own buffer, keeping nothing between calls.
 * A pop decodes the first entry and shifts the rest to the front, an append encodes an entry and
 * writes it over the old terminator, and the search compares decoded entries.
 */
#include "platform/lists/text_list.h"

#include <cstring>
#include <string>
#include <string_view>

#include "platform/com/text.h"
#include "platform/lists/text_codec.h"

namespace {

constexpr std::string_view kSeparator = "\n";

void CopyCut(std::string_view text, char* out, std::size_t out_size) {
  // Needs an out_size of at least 1, which the caller checks, since 0 - 1 would wrap to a huge
  // limit.
  const std::string_view fitting = pl::com::Utf8Prefix(text, out_size - 1);
  fitting.copy(out, fitting.size());
  out[fitting.size()] = '\0';
}

}  // namespace

int list_pop_first_n(char* list, char* entry, std::size_t entry_size) {
  if (entry && entry_size > 0) entry[0] = '\0';
  if (!list || !*list) return 0;
  const std::string_view text(list);
  const std::size_t end = text.find(kSeparator);
  const std::string_view first = text.substr(0, end);
  // Must come before the shift below, which overwrites the bytes that first views.
  if (entry && entry_size > 0) CopyCut(pl::lists::UnescapeEntry(first), entry, entry_size);
  const std::size_t rest = end == std::string_view::npos ? text.size() : end + kSeparator.size();
  // The ranges may overlap, hence memmove. For "ab\ncd", rest is 3 and 5 - 3 + 1 = 3 bytes move,
  // the terminator included.
  std::memmove(list, list + rest, text.size() - rest + 1);
  return 1;
}

int list_pop_first(char* list, char* entry) { return list_pop_first_n(list, entry, kListEntrySize); }

int list_pop_first_s(char* list, char* entry) { return list_pop_first_n(list, entry, kListEntrySizeLong); }

int list_is_one_sublist(const char* list, const char* name, int length) {
  if (!list || !name || length < 0) return 0;
  // A length beyond the end of name stops at its terminator.
  const std::string_view wanted(name, strnlen(name, static_cast<std::size_t>(length)));
  for (const std::string_view piece : pl::lists::SplitEncoded(list, kSeparator)) {
    if (pl::lists::UnescapeEntry(piece) == wanted) return 1;
  }
  return 0;
}

int list_append_n(char* buffer, std::size_t buffer_size, const char* text) {
  if (!buffer || !text || buffer_size == 0) return 0;
  if (text[0] == '\0') return 1;  // a text list in a buffer has no place for an empty entry
  const std::size_t used = strnlen(buffer, buffer_size);
  if (used == buffer_size) return 0;  // not a terminated text: touch nothing
  std::string addition = used > 0 ? std::string(kSeparator) : std::string();
  pl::lists::AppendEscapedEntry(addition, text, {&kSeparator, 1});
  // Checked before any write, so a refusal leaves the buffer as it was; equality is refused
  // because the terminator needs a byte.
  if (used + addition.size() >= buffer_size) return 0;
  std::memcpy(buffer + used, addition.c_str(), addition.size() + 1);
  return 1;
}

int list_append(char* buffer, const char* text) { return list_append_n(buffer, kListAppendBufferSize, text); }
