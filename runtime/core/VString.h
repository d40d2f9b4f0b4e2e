// VString: the string of the object model. It keeps its text as a BSTR that
// copies share, and builds a narrow (UTF-8) copy of its own on demand.
// The null string (no BSTR) differs from the empty string (a BSTR of length 0):
// `WValue` and `CValue` give null pointers for the null string only.
#pragma once

#include <optional>
#include <string>

#include "platform/com/variant.h"
#include "platform/export.h"
#include "runtime/core/SharedBstr.h"

class PL_EXPORT VString {
 public:
  // The null string.
  VString() = default;
  // `text` converted from the narrow code page; a null `text` gives the null string.
  VString(const char* text);  // NOLINT(google-explicit-constructor)
  // A copy of the VARIANT's text. Anything but a VT_BSTR value, and a null
  // pointer, gives the null string; the VARIANT is not changed.
  explicit VString(const VARIANT* value);
  // Shares the text; the narrow copy, if built, is copied.
  VString(const VString& other);
  ~VString() = default;

  // Takes the source's text; returns the source, not this string.
  const VString& operator=(const VString& other);
  // Takes a copy of the VARIANT's text (the null string for anything but
  // VT_BSTR, or for a null pointer); returns the pointer given.
  const VARIANT* operator=(const VARIANT* value);

  // Makes this the null string.
  void Init();
  // Makes raw storage that holds no string yet into the null string,
  // releasing nothing it might seem to hold.
  void InitBeforeConstruction();

  // The narrow copy, built on the first call after construction or
  // assignment; null for the null string. It stays valid until this string
  // is assigned, reset or destroyed.
  char* CValue();
  // The BSTR itself (not a copy), or null for the null string.
  wchar_t* WValue() const { return wide_.Get(); }
  operator char*() { return CValue(); }  // NOLINT(google-explicit-constructor)

 private:
  void TakeVariant(const VARIANT* value);

  pl::runtime::SharedBstr wide_;
  std::optional<std::string> narrow_;
};
