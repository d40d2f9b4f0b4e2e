/*
 * Builds counted wide strings as single malloc blocks: an 8-byte header, the characters, then a
 * terminating zero. Callers hold a pointer to the characters, so reading the length and freeing
 * both step back from it. The other allocating functions and UniqueBstr go through
 * SysAllocStringLen, which keeps this layout in one place.
 */
#include "platform/com/bstr.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>

namespace {

// The byte length sits just before the characters; the header keeps the
// characters aligned as malloc aligns.
constexpr std::size_t kHeaderBytes = 8;

std::uint32_t* LengthField(BSTR text) {
  // The count fills the last four header bytes, offsets 4 to 7 of the block.
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(text) - sizeof(std::uint32_t));
}

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* text, unsigned int length) {
  // Leaves room for the header and terminator, so even the whole block size fits in 32 bits.
  constexpr std::size_t kMaxLength =
      (std::numeric_limits<std::uint32_t>::max() - kHeaderBytes) / sizeof(OLECHAR) - 1;
  if (length > kMaxLength) return nullptr;
  const std::size_t bytes = std::size_t{length} * sizeof(OLECHAR);
  auto* block = static_cast<char*>(std::malloc(kHeaderBytes + bytes + sizeof(OLECHAR)));
  if (block == nullptr) return nullptr;
  auto result = reinterpret_cast<BSTR>(block + kHeaderBytes);
  *LengthField(result) = static_cast<std::uint32_t>(bytes);
  if (text != nullptr) {
    std::memcpy(result, text, bytes);
  } else {
    // A null source still gives a string of the requested length, filled with zeros.
    std::memset(result, 0, bytes);
  }
  result[length] = L'\0';
  return result;
}

BSTR SysAllocString(const OLECHAR* text) {
  if (text == nullptr) return nullptr;
  return SysAllocStringLen(text, static_cast<unsigned int>(std::wcslen(text)));
}

int SysReAllocString(BSTR* target, const OLECHAR* text) {
  if (target == nullptr) return FALSE;
  // Copying before freeing lets `text` point into the old string, and leaves `*target` unchanged
  // when allocation fails. A null `text` sets it to null and succeeds.
  BSTR copy = SysAllocString(text);
  if (copy == nullptr && text != nullptr) return FALSE;
  SysFreeString(*target);
  *target = copy;
  return TRUE;
}

void SysFreeString(BSTR text) {
  if (text != nullptr) std::free(reinterpret_cast<char*>(text) - kHeaderBytes);
}

unsigned int SysStringByteLen(BSTR text) { return text ? *LengthField(text) : 0; }

unsigned int SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }

namespace pl::com {

UniqueBstr::UniqueBstr(std::wstring_view text)
    : text_(SysAllocStringLen(text.data(), static_cast<unsigned int>(text.size()))) {}

}  // namespace pl::com
