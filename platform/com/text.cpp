/*
 * Converts between UTF-8 and wide strings that hold one code point per wchar_t, and cuts UTF-8 to
 * a byte limit. Both conversions work one character at a time and put U+FFFD in place of an
 * invalid one. DecodeOne moves the position by at least one byte on each call, which is what ends
 * the loop in NarrowToWide.
 */
#include "platform/com/text.h"

namespace pl::com {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Length of the UTF-8 sequence that starts with `lead`, or 0 if `lead` cannot start one.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 could only start overlong forms, and F5 and above would exceed U+10FFFF, so none of
  // them may lead.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Decodes one character at `pos`; advances `pos` past it (one byte on error).
char32_t DecodeOne(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  const std::size_t length = SequenceLength(lead);
  if (length == 0 || pos + length > text.size()) {
    ++pos;
    return kReplacement;
  }
  if (length == 1) {
    ++pos;
    return lead;
  }
  // Keeps the payload bits of the lead byte. For length 3 the mask is 0x0F, so E2 82 AC builds up
  // 0x2, 0x82 and then 0x20AC.
  char32_t c = lead & (0xFF >> (length + 1));
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so the byte that broke the sequence is looked at again and
      // may start a character.
      ++pos;
      return kReplacement;
    }
    c = c << 6 | (next & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // The sequence is complete here, so all of it is consumed even if its value is refused. E0 80 80
  // decodes to 0, below the three-byte minimum of 0x800, and yields a single U+FFFD.
  pos += length;
  if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  return c;
}

}  // namespace

std::string WideToNarrow(std::wstring_view wide) {
  std::string out;
  out.reserve(wide.size());
  for (wchar_t c : wide) AppendUtf8(out, static_cast<char32_t>(c));
  return out;
}

std::wstring NarrowToWide(std::string_view narrow) {
  std::wstring out;
  out.reserve(narrow.size());
  std::size_t pos = 0;
  while (pos < narrow.size()) out.push_back(static_cast<wchar_t>(DecodeOne(narrow, pos)));
  return out;
}

std::string_view Utf8Prefix(std::string_view narrow, std::size_t max_bytes) {
  if (narrow.size() <= max_bytes) return narrow;
  // Backs up while the first byte left out is a continuation byte. For 61 E2 82 AC and a limit of
  // 3, `end` goes from 3 to 1 and only 61 is kept.
  std::size_t end = max_bytes;
  while (end > 0 && (static_cast<unsigned char>(narrow[end]) & 0xC0) == 0x80) --end;
  return narrow.substr(0, end);
}

}  // namespace pl::com
