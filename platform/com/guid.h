// GUIDs and their text forms. The module passes identifiers as 36-character
// text without braces ("8-4-4-4-12"); parsing accepts either case and an
// optional pair of braces; equality is by value, so case never matters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/com/hresult.h"
#include "platform/export.h"

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];

  friend bool operator==(const GUID&, const GUID&) = default;
};
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

inline bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
inline bool IsEqualIID(REFIID a, REFIID b) { return a == b; }
inline bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return a == b; }

namespace pl::com {

// Parses "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", with or without braces.
PL_EXPORT std::optional<GUID> ParseGuid(std::string_view text);
PL_EXPORT std::optional<GUID> ParseGuid(std::wstring_view text);

// 36 characters without braces, lower case unless `upper_case`.
PL_EXPORT std::string FormatGuid(REFGUID guid, bool upper_case = false);
PL_EXPORT std::wstring FormatGuidWide(REFGUID guid, bool upper_case = false);

// A GUID written in the source as text; aborts at start-up on a typo.
PL_EXPORT GUID GuidFromLiteral(std::string_view text);

}  // namespace pl::com

// The OLE forms: braced, upper case; the string belongs to the caller
// (CoTaskMemFree).
PL_EXTERN_C PL_EXPORT HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text);
PL_EXTERN_C PL_EXPORT HRESULT StringFromIID(REFIID iid, LPOLESTR* text);
PL_EXTERN_C PL_EXPORT int StringFromGUID2(REFGUID guid, LPOLESTR text, int capacity);
PL_EXTERN_C PL_EXPORT HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid);
PL_EXTERN_C PL_EXPORT HRESULT IIDFromString(LPCOLESTR text, IID* iid);
