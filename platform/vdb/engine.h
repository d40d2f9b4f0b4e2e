// The object database engine as the rest of the module sees it: registering
// its manager class so that CoCreateInstance(CLSID_VdbManager()) makes it,
// setting a record's type text, and a small round trip for the host.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "platform/export.h"
#include "platform/vdb/VdbComInterfaces.h"

namespace pl::vdb {

// Registers the manager class and the runtime's record classes; calling it
// again changes nothing.
PL_EXPORT void RegisterEngine();
// Removes the manager class; data shares already open stay usable.
PL_EXPORT void UnregisterEngine();

// Sets the text a record's ObjectType answers, apart from its class (the
// simulator model name, as a simulator writes it); nullopt gives the class
// name back. Fails for an object that is not a live record of the engine.
PL_EXPORT HRESULT SetRecordType(IVdbRecord* record, std::optional<std::wstring> type_text);

// Closes the data share of `top` whoever still holds it: saves it when it
// changed, detaches every record (their proxies read nothing from then on) and
// makes every later call on the top fail with a description. The caller's
// reference stays the caller's to release. Answers the save's failure (the
// share is closed all the same), or E_INVALIDARG for a top of another engine.
PL_EXPORT HRESULT CloseShare(IVdbTop* top);

// Gives the data share of `top` the file `path` (either separator, any letter
// case): the share is written there from its next save. E_INVALIDARG for a
// top of another engine or a path that cannot be written.
PL_EXPORT HRESULT SetShareFile(IVdbTop* top, std::wstring_view path);

// Creates a small data share in `path` (replacing a file there that holds
// none of the user's data, as platform/fs/output_file.h tells them), saves
// it, opens it again and prints what it holds to `out`. Answers 0 when
// every step succeeded, else 1 after printing what failed.
PL_EXPORT int DemoRoundTrip(std::string_view path, std::ostream& out);

}  // namespace pl::vdb
