// TopObject: one open data share as its callers see it (IVdbTop, and
// IVdbNotifyRequest through QueryInterface). It owns the data share: when the
// last reference goes, a changed data share is saved and then closed. Close
// does the same at once, whoever still holds the top: its records are
// detached and every later call on the top fails with kVdbShareClosed.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/vdb/VdbComInterfaces.h"
#include "platform/vdb/data_share.h"

namespace pl::vdb {

class TopObject final : public pl::com::ComObject<pl::com::DispatchWithoutTypeInfo<IVdbTop>,
                                                  pl::com::DispatchWithoutTypeInfo<IVdbNotifyRequest>> {
 public:
  explicit TopObject(std::unique_ptr<DataShare> share) : file_(share->file()), share_(std::move(share)) {}

  // IVdbTop
  HRESULT Lookup(BSTR guid, IVdbRecord** record) override;
  HRESULT GetTopRecord(IVdbRecord** record) override;
  HRESULT Save() override;

  // IVdbNotifyRequest
  HRESULT Hold() override;
  HRESULT ReleaseHold() override;
  HRESULT Register(std::intptr_t callback, BSTR* registration) override;
  HRESULT Unregister(BSTR registration) override;
  HRESULT AddWatch(BSTR registration, IVdbRecord* record, VARIANT tag, VARIANT_BOOL* added) override;

  // Saves a changed data share and closes it; the save's failure is answered,
  // the share is closed all the same. Closing again changes nothing.
  HRESULT Close();
  // Writes the share to `file` from now on (its next save).
  HRESULT SetFile(std::filesystem::path file);
  bool closed() const { return share_ == nullptr; }

  // REQUIRES: !closed().
  const DataShare& share() const { return *share_; }
  // The engine's top behind an interface pointer; null for any other object.
  static TopObject* FromInterface(IVdbTop* top) { return dynamic_cast<TopObject*>(top); }

 private:
  ~TopObject() override;
  // The failure of a call on a closed top.
  HRESULT ClosedFailure() const;

  std::filesystem::path file_;
  std::unique_ptr<DataShare> share_;
};

// Opens the data share in `path` (either separator, any letter case); with
// VdbOpenCreate a missing file is created holding an empty data share with a
// top record. Answers the top with one reference for the caller. A ".tlx"
// path (simulator B's own case file) fails with kVdbCaseFileUnsupported.
HRESULT OpenDataShare(std::wstring_view path, SHORT flags, IVdbTop** top);

}  // namespace pl::vdb
