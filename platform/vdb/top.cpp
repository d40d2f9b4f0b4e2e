/*
 * Implements the COM face of an open data share and the way one is opened. OpenDataShare loads an
 * existing file, or creates and saves a new share, and hands it to a TopObject that owns it from
 * then on. The methods run inside Guarded, refuse a closed top, and pass the work on to the share
 * or its notifications. A null share_ is the one sign of being closed, and Close sets it; the
 * destructor saves only what an earlier save or Close has not.
 */
#include "platform/vdb/top.h"

#include <cstdio>
#include <new>

#include "platform/com/text.h"
#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"
#include "platform/vdb/errors.h"
#include "platform/vdb/runtime_classes.h"
#include "platform/vdb/schema.h"
#include "platform/vdb/vds_file.h"

namespace pl::vdb {
namespace {

// Gives the caller its own reference. A null record is no failure: S_OK is answered and *out keeps
// the null the caller put there.
HRESULT HandOut(RecordObject* record, IVdbRecord** out) {
  if (record != nullptr) {
    record->AddRef();
    *out = record->AsInterface();
  }
  return S_OK;
}

// The class of the top record of a new data share: the generated top record
// class once it is registered, else the base of all records.
Key128 TopRecordClass() {
  const RecordClass* top = Schema::FindByName(L"VcpTopRecord");
  return top != nullptr ? top->id : RuntimeClasses().base;
}

}  // namespace

// Runs when the last reference goes. After Close share_ is null and nothing is left to save.
TopObject::~TopObject() {
  // The exception has to be caught here, since one that leaves a destructor ends the process.
  if (share_ == nullptr || !share_->changed()) return;
  // Nobody is left to tell but the log: the file on disk still holds the last save.
  try {
    const VdbStatus saved = share_->Save();
    if (!saved.ok()) std::fprintf(stderr, "%s\n", pl::com::WideToNarrow(saved.description()).c_str());
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "cannot save the data share %s: out of memory\n", share_->file().c_str());
  }
}

// The status is kept in a local, so the share can be destroyed before the result is reported; a
// save that answers a failure still closes the share. An unchanged share is not written.
HRESULT TopObject::Close() {
  return Guarded([&] {
    if (share_ == nullptr) return S_OK;
    VdbStatus saved;
    if (share_->changed()) saved = share_->Save();
    share_.reset();
    return saved.Report();
  });
}

HRESULT TopObject::SetFile(std::filesystem::path file) {
  return Guarded([&] {
    if (share_ == nullptr) return ClosedFailure();
    // Copied before the move below empties the argument. The top keeps its own copy of the path
    // because ClosedFailure names the file when the share no longer exists.
    file_ = file;
    share_->set_file(std::move(file));
    return S_OK;
  });
}

HRESULT TopObject::ClosedFailure() const {
  return Fail(kVdbShareClosed, L"the data share " + pl::com::NarrowToWide(file_.string()) + L" has been closed");
}

// Takes the GUID of a record or of a class. A record in the share is answered first; failing that,
// a registered class GUID creates a new record of that class, so a lookup can change the share. A
// malformed or unknown GUID gives S_OK with a null record, so callers must test the pointer as
// well as the HRESULT.
HRESULT TopObject::Lookup(BSTR guid, IVdbRecord** record) {
  return Guarded([&] {
    if (record == nullptr) return Fail(E_POINTER, L"Lookup: no place for the record");
    *record = nullptr;
    if (share_ == nullptr) return ClosedFailure();
    const std::optional<Key128> key = ParseKey(pl::com::BstrView(guid));
    if (!key) return S_OK;
    if (RecordObject* found = share_->Find(*key)) return HandOut(found, record);
    if (Schema::Find(*key) != nullptr) return HandOut(share_->Create(*key), record);
    return S_OK;
  });
}

// Answers S_OK with null when the share has no top record.
HRESULT TopObject::GetTopRecord(IVdbRecord** record) {
  return Guarded([&] {
    if (record == nullptr) return Fail(E_POINTER, L"GetTopRecord: no place for the record");
    *record = nullptr;
    if (share_ == nullptr) return ClosedFailure();
    return HandOut(share_->top_record(), record);
  });
}

HRESULT TopObject::Save() {
  // Saves whether or not the share has changed, unlike Close and the destructor.
  return Guarded([&] { return share_ == nullptr ? ClosedFailure() : share_->Save().Report(); });
}

HRESULT TopObject::Hold() {
  return Guarded([&] {
    if (share_ == nullptr) return ClosedFailure();
    share_->notifications().Hold();
    return S_OK;
  });
}

HRESULT TopObject::ReleaseHold() {
  return Guarded([&] { return share_ == nullptr ? ClosedFailure() : share_->notifications().ReleaseHold(); });
}

// The callback travels as an integer and must be the address of a VdbNotifyCallback function in
// this process. On success the caller owns the registration text and frees it with SysFreeString.
HRESULT TopObject::Register(std::intptr_t callback, BSTR* registration) {
  return Guarded([&] {
    if (registration == nullptr) return Fail(E_POINTER, L"Register: no place for the registration");
    *registration = nullptr;
    if (share_ == nullptr) return ClosedFailure();
    std::wstring id;
    const HRESULT hr = share_->notifications().Register(reinterpret_cast<VdbNotifyCallback>(callback), &id);
    if (FAILED(hr)) return hr;
    *registration = SysAllocStringLen(id.data(), static_cast<unsigned int>(id.size()));
    return *registration == nullptr ? Fail(E_OUTOFMEMORY, L"Register: out of memory") : S_OK;
  });
}

HRESULT TopObject::Unregister(BSTR registration) {
  return Guarded([&] {
    return share_ == nullptr ? ClosedFailure() : share_->notifications().Unregister(pl::com::BstrView(registration));
  });
}

HRESULT TopObject::AddWatch(BSTR registration, IVdbRecord* record, VARIANT tag, VARIANT_BOOL* added) {
  return Guarded([&] {
    // Set before the first check, so each failure below leaves it false; callers who do not need
    // the answer may pass null.
    if (added != nullptr) *added = VARIANT_FALSE;
    if (share_ == nullptr) return ClosedFailure();
    RecordObject* watched = RecordObject::FromInterface(record);
    if (watched == nullptr) return Fail(E_INVALIDARG, L"AddWatch: not a record of the object database");
    // Checked before the share is compared, so a record that is no longer live gets its own
    // failure and not the one about another share.
    HRESULT hr = watched->CheckLive();
    if (FAILED(hr)) return hr;
    if (watched->share() != share_.get()) return Fail(E_INVALIDARG, L"AddWatch: the record belongs to another data share");
    bool was_added = false;
    hr = share_->notifications().AddWatch(pl::com::BstrView(registration), *watched, tag, &was_added);
    if (SUCCEEDED(hr) && added != nullptr) *added = was_added ? VARIANT_TRUE : VARIANT_FALSE;
    return hr;
  });
}

HRESULT OpenDataShare(std::wstring_view path, SHORT flags, IVdbTop** top) {
  if (top == nullptr) return Fail(E_POINTER, L"Open: no place for the top");
  *top = nullptr;
  if (path.empty()) return Fail(E_INVALIDARG, L"Open: no data-share file named");
  const std::string narrow = pl::com::WideToNarrow(path);
  const std::wstring quoted = L"\"" + std::wstring(path) + L"\"";
  // Decided by the extension alone, in any letter case and before the file system is asked, so
  // such a path gets this failure even when no file exists.
  if (pl::fs::EqualsIgnoreCase(pl::fs::Extension(narrow), ".tlx")) {
    return Fail(kVdbCaseFileUnsupported, L"cannot open " + quoted +
                                             L": it is a simulator's own case file, not a data share, and cannot be read here");
  }

  std::unique_ptr<DataShare> share;
  // Three outcomes follow: a file that exists is loaded, whatever the flags say; a path that is
  // merely missing may be created; any other failure is reported. VdbOpenCreate therefore never
  // empties an existing share.
  Result<std::filesystem::path> existing = pl::fs::ResolveExisting(narrow);
  if (existing.ok()) {
    share = std::make_unique<DataShare>(*existing);
    // A failed load returns with *top still null, and the half-filled share is destroyed with its
    // unique_ptr.
    if (VdbStatus loaded = ReadVdsFile(*existing, *share); !loaded.ok()) return loaded.Report();
  } else if (existing.status().code() != StatusCode::kNotFound) {
    // Kept apart from a missing file, so that a path that cannot be resolved does not lead to
    // creating one.
    return Fail(E_INVALIDARG, L"cannot open the data share " + quoted + L": " +
                                  pl::com::NarrowToWide(existing.status().message()));
  } else if ((flags & VdbOpenCreate) == 0) {
    return Fail(kVdbFileNotFound, L"the data-share file " + quoted + L" does not exist");
  } else {
    Result<std::filesystem::path> target = pl::fs::ResolveForWrite(narrow);
    if (!target.ok()) {
      return Fail(E_INVALIDARG, L"cannot create the data share " + quoted + L": " +
                                    pl::com::NarrowToWide(target.status().message()));
    }
    share = std::make_unique<DataShare>(*target);
    // The share refers to its top record by id, so the record has to be created first.
    share->set_top_record(share->Create(TopRecordClass())->id());
    // Written at once, so that a place where no file can be made fails here.
    if (VdbStatus saved = share->Save(); !saved.ok()) return saved.Report();
  }
  *top = new TopObject(std::move(share));
  return S_OK;
}

}  // namespace pl::vdb
