/*
 * Converts GUIDs to and from text. Narrow and wide input share one template parser, and all
 * formatting goes through FormatGuid. The OLE functions at the end add braces and upper case, and
 * translate parse failures into HRESULTs.
 */
#include "platform/com/guid.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "platform/com/memory.h"

namespace pl::com {
namespace {

constexpr std::size_t kGuidTextLength = 36;
constexpr std::size_t kDashPositions[] = {8, 13, 18, 23};

// Takes the full character value, so a wide character outside ASCII is rejected and not cut down
// to a digit.
int HexValue(std::uint32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

template <typename Char>
std::optional<GUID> ParseGuidText(std::basic_string_view<Char> text) {
  // Braces are removed only as a pair around exactly 36 characters; a lone brace fails the length
  // check below.
  if (text.size() == kGuidTextLength + 2 && text.front() == Char('{') && text.back() == Char('}')) {
    text = text.substr(1, kGuidTextLength);
  }
  if (text.size() != kGuidTextLength) return std::nullopt;

  std::uint8_t bytes[16];
  std::size_t byte_count = 0;
  // Holds the high digit of a byte until its low digit arrives; -1 means none is waiting.
  int pending = -1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<std::uint32_t>(text[i]);
    bool dash_here = false;
    for (std::size_t position : kDashPositions) dash_here |= (i == position);
    // Four fixed dashes leave 32 digits, which fill `bytes` exactly and leave no digit pending.
    if (dash_here) {
      if (c != '-') return std::nullopt;
      continue;
    }
    const int value = HexValue(c);
    if (value < 0) return std::nullopt;
    if (pending < 0) {
      pending = value;
    } else {
      // For "68" the pending 6 becomes 0x60, and the 8 makes it 0x68.
      bytes[byte_count++] = static_cast<std::uint8_t>(pending << 4 | value);
      pending = -1;
    }
  }

  GUID guid{};
  // Shifting makes the result independent of the host's byte order: 68 64 48 3F gives 0x6864483F.
  guid.Data1 = std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
               std::uint32_t{bytes[2]} << 8 | bytes[3];
  guid.Data2 = static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]);
  guid.Data3 = static_cast<std::uint16_t>(bytes[6] << 8 | bytes[7]);
  for (int i = 0; i < 8; ++i) guid.Data4[i] = bytes[8 + i];
  return guid;
}

}  // namespace

std::optional<GUID> ParseGuid(std::string_view text) { return ParseGuidText(text); }
std::optional<GUID> ParseGuid(std::wstring_view text) { return ParseGuidText(text); }

std::string FormatGuid(REFGUID guid, bool upper_case) {
  // 32 digits, 4 dashes and the terminator fill the 37 characters exactly.
  char text[kGuidTextLength + 1];
  const char* format = upper_case
                           ? "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X"
                           : "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x";
  std::snprintf(text, sizeof text, format, guid.Data1, guid.Data2, guid.Data3, guid.Data4[0],
                guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                guid.Data4[6], guid.Data4[7]);
  return std::string(text, kGuidTextLength);
}

std::wstring FormatGuidWide(REFGUID guid, bool upper_case) {
  const std::string narrow = FormatGuid(guid, upper_case);
  // Widening one character at a time is enough, as the text holds only ASCII digits, letters and
  // dashes.
  return std::wstring(narrow.begin(), narrow.end());
}

GUID GuidFromLiteral(std::string_view text) {
  const std::optional<GUID> guid = ParseGuid(text);
  if (!guid) {
    // The precision bounds the output, because a string_view need not end in a zero.
    std::fprintf(stderr, "malformed GUID literal: %.*s\n", static_cast<int>(text.size()),
                 text.data());
    std::abort();
  }
  return *guid;
}

}  // namespace pl::com

HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text) {
  if (text == nullptr) return E_INVALIDARG;
  const std::wstring braced = L"{" + pl::com::FormatGuidWide(clsid, true) + L"}";
  auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc((braced.size() + 1) * sizeof(OLECHAR)));
  if (copy == nullptr) {
    *text = nullptr;
    return E_OUTOFMEMORY;
  }
  std::wmemcpy(copy, braced.c_str(), braced.size() + 1);
  *text = copy;
  return S_OK;
}

HRESULT StringFromIID(REFIID iid, LPOLESTR* text) { return StringFromCLSID(iid, text); }

int StringFromGUID2(REFGUID guid, LPOLESTR text, int capacity) {
  const std::wstring braced = L"{" + pl::com::FormatGuidWide(guid, true) + L"}";
  // 36 characters, two braces and the terminator make 39, which is also the value returned on
  // success.
  const int needed = static_cast<int>(braced.size()) + 1;
  // Answers 0 and writes nothing when the buffer is too small; the text is not truncated.
  if (text == nullptr || capacity < needed) return 0;
  std::wmemcpy(text, braced.c_str(), braced.size() + 1);
  return needed;
}

HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid) {
  if (text == nullptr || clsid == nullptr) return E_INVALIDARG;
  const std::optional<GUID> parsed = pl::com::ParseGuid(std::wstring_view(text));
  if (!parsed) {
    *clsid = GUID_NULL;
    return CO_E_CLASSSTRING;
  }
  *clsid = *parsed;
  return S_OK;
}

HRESULT IIDFromString(LPCOLESTR text, IID* iid) {
  const HRESULT hr = CLSIDFromString(text, iid);
  // Malformed text is reported here as E_INVALIDARG, although `*iid` is still set to GUID_NULL.
  return hr == CO_E_CLASSSTRING ? E_INVALIDARG : hr;
}
