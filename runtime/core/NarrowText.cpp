/*
 * Converts UTF-8 text to BSTRs and back, and cuts text to fit fixed-size fields. ASCII text is
 * widened byte by byte, other text goes through a std::wstring. The overloads for char pointers
 * turn null into empty text and hand on to the string_view ones.
 */
#include "runtime/core/NarrowText.h"

#include <cstring>

#include "platform/com/com_error.h"
#include "platform/com/text.h"

namespace pl::runtime {
namespace {

bool IsAscii(std::string_view text) {
  for (char c : text) {
    // Where char is signed, the byte 0xC3 would be negative without the cast and pass for ASCII.
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

pl::com::UniqueBstr Allocate(const wchar_t* text, std::size_t length) {
  BSTR allocated = SysAllocStringLen(text, static_cast<unsigned int>(length));
  if (allocated == nullptr) _com_issue_error(E_OUTOFMEMORY);
  return pl::com::UniqueBstr::Adopt(allocated);
}

}  // namespace

pl::com::UniqueBstr NarrowToBstr(std::string_view text) {
  // GUID texts are ASCII; widening them in place saves the intermediate string.
  if (IsAscii(text)) {
    // With a null source SysAllocStringLen leaves the characters unfilled, so the loop below has
    // to set every one.
    pl::com::UniqueBstr wide = Allocate(nullptr, text.size());
    BSTR characters = wide.Get();
    for (std::size_t i = 0; i < text.size(); ++i) characters[i] = static_cast<unsigned char>(text[i]);
    return wide;
  }
  const std::wstring wide = pl::com::NarrowToWide(text);
  return Allocate(wide.data(), wide.size());
}

pl::com::UniqueBstr NarrowToBstr(const char* text) {
  return NarrowToBstr(text != nullptr ? std::string_view(text) : std::string_view());
}

std::string BstrToNarrow(BSTR text) { return pl::com::WideToNarrow(pl::com::BstrView(text)); }

void CopyBounded(char* field, std::size_t size, std::string_view text) {
  if (size == 0) return;
  // One byte is kept back for the terminator: a 64-byte field takes at most 63 bytes of text.
  const std::string_view kept = pl::com::Utf8Prefix(text, size - 1);
  kept.copy(field, kept.size());
  field[kept.size()] = '\0';
}

void CopyBounded(char* field, std::size_t size, const char* text) {
  // Reading one byte past the field is enough to find where to cut.
  const std::size_t length = text != nullptr ? strnlen(text, size) : 0;
  CopyBounded(field, size, std::string_view(text != nullptr ? text : "", length));
}

}  // namespace pl::runtime
