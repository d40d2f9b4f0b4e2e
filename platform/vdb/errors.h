// The failure codes of the object database engine, and the helper that
// leaves a description with a failure at the interface boundary. Every
// failure a caller sees is one of these or a standard code (E_INVALIDARG,
// DISP_E_TYPEMISMATCH, DISP_E_BADINDEX, DISP_E_MEMBERNOTFOUND, E_OUTOFMEMORY),
// always with a description naming the file, record or value concerned.
#pragma once

#include <new>
#include <string>

#include "platform/com/hresult.h"

namespace pl::vdb {

// The data-share file does not exist (and was not to be created).
inline constexpr HRESULT kVdbFileNotFound = MakeHresult(0x80070002u);
// The file is not a data share, or is damaged or cut short.
inline constexpr HRESULT kVdbFileCorrupt = MakeHresult(0x80070570u);
// The file could not be read or written; the file on disk is unchanged.
inline constexpr HRESULT kVdbFileAccess = MakeHresult(0x8007001Du);
// The record was deleted, or its data share has been closed.
inline constexpr HRESULT kVdbRecordGone = MakeHresult(0x80040201u);
// The data share was closed (CloseShare) while its top was still held.
inline constexpr HRESULT kVdbShareClosed = MakeHresult(0x80040202u);
// The file is a simulator's own case file (".tlx"), which this engine cannot read.
inline constexpr HRESULT kVdbCaseFileUnsupported = MakeHresult(0x80040203u);

// Leaves `description` for the caller (pl::com::SetErrorDescription) and
// answers `code`.
HRESULT Fail(HRESULT code, std::wstring description);

// The outcome of an engine step that can fail: ok, or a code and a description.
class VdbStatus {
 public:
  VdbStatus() = default;
  static VdbStatus Ok() { return VdbStatus(); }
  static VdbStatus Error(HRESULT code, std::wstring description) {
    VdbStatus status;
    status.code_ = code;
    status.description_ = std::move(description);
    return status;
  }

  bool ok() const { return SUCCEEDED(code_); }
  HRESULT code() const { return code_; }
  const std::wstring& description() const { return description_; }

  // The COM answer: S_OK, or the code with its description left behind.
  HRESULT Report() const { return ok() ? S_OK : Fail(code_, description_); }

 private:
  HRESULT code_ = S_OK;
  std::wstring description_;
};

}  // namespace pl::vdb

namespace pl::vdb {

// Runs the body of an interface method; nothing thrown inside leaves it.
template <typename Body>
HRESULT Guarded(Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return Fail(E_OUTOFMEMORY, L"the object database ran out of memory");
  } catch (...) {
    return Fail(E_UNEXPECTED, L"the object database met an unexpected error");
  }
}

}  // namespace pl::vdb
