// BSTR: a counted wide string with a terminating zero. A null BSTR stands for
// the empty string wherever one is read.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/com/types.h"
#include "platform/export.h"

PL_EXTERN_C PL_EXPORT BSTR SysAllocString(const OLECHAR* text);
PL_EXTERN_C PL_EXPORT BSTR SysAllocStringLen(const OLECHAR* text, unsigned int length);
PL_EXTERN_C PL_EXPORT int SysReAllocString(BSTR* target, const OLECHAR* text);
PL_EXTERN_C PL_EXPORT void SysFreeString(BSTR text);
PL_EXTERN_C PL_EXPORT unsigned int SysStringLen(BSTR text);
PL_EXTERN_C PL_EXPORT unsigned int SysStringByteLen(BSTR text);

namespace pl::com {

// Owns one BSTR.
class UniqueBstr {
 public:
  UniqueBstr() = default;
  explicit UniqueBstr(std::wstring_view text);
  UniqueBstr(const UniqueBstr&) = delete;
  UniqueBstr& operator=(const UniqueBstr&) = delete;
  // Leaves `other` null, so its destructor frees nothing.
  UniqueBstr(UniqueBstr&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
  UniqueBstr& operator=(UniqueBstr&& other) noexcept {
    // Release empties `other` before Reset frees the string held here, so one owner remains.
    if (this != &other) Reset(other.Release());
    return *this;
  }
  ~UniqueBstr() { Reset(); }

  // Takes over a string the caller already owns, without copying it; the caller must not free it
  // afterwards.
  static UniqueBstr Adopt(BSTR text) {
    UniqueBstr holder;
    holder.text_ = text;
    return holder;
  }

  // The new pointer is stored before the old string is freed. Do not pass the string already held:
  // it would be freed and still kept.
  void Reset(BSTR text = nullptr) { SysFreeString(std::exchange(text_, text)); }
  [[nodiscard]] BSTR Release() { return std::exchange(text_, nullptr); }
  // Frees the held string first, since a callee that just writes the slot would leak it.
  BSTR* Receive() {
    Reset();
    return &text_;
  }

  BSTR Get() const { return text_; }
  // Uses the stored count, so embedded zeros stay in the view.
  std::wstring_view View() const { return text_ ? std::wstring_view(text_, SysStringLen(text_)) : std::wstring_view(); }

 private:
  BSTR text_ = nullptr;
};

inline std::wstring_view BstrView(BSTR text) {
  return text ? std::wstring_view(text, SysStringLen(text)) : std::wstring_view();
}

}  // namespace pl::com
