/*
 * Converts a directory's old P&ID database through COM and then clears the old files away.
 * ConvertPidDatabase resolves both paths, asks CompactWithEngine first and turns to
 * ConvertWithServer only when the engine gives no answer. In both helpers an empty optional means
 * that the converter could not be had, while an HRESULT, even a failing one, is its final answer.
 * The old files are touched only after that answer has been checked against the new file on disk.
 */
#include "project/upgrade/pid_database_upgrade.h"

#include <optional>

#include "platform/com/bstr.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/com/text.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"
#include "platform/ui/text_output.h"

namespace pl::upgrade {
namespace {

using pl::com::ComPtr;

constexpr std::uint16_t kDispatchMethod = 1;
constexpr LCID kUserDefaultLocale = 0x0400;
// The newer database format, as the engine's compaction names it.
constexpr LONG kNewerDatabaseLocale = 128;

// COM on this thread for the conversion's duration.
class ApartmentScope {
 public:
  // CoInitializeEx also succeeds, with S_FALSE, when the thread is already initialised, and that
  // call needs its CoUninitialize too. If the thread has another threading model the call fails
  // and must not be balanced, hence the flag.
  ApartmentScope() { initialised_ = SUCCEEDED(CoInitializeEx(nullptr, 0x2 /* single-threaded */)); }
  ~ApartmentScope() {
    if (initialised_) CoUninitialize();
  }
  ApartmentScope(const ApartmentScope&) = delete;
  ApartmentScope& operator=(const ApartmentScope&) = delete;

 private:
  bool initialised_ = false;
};

VARIANT Omitted() {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_ERROR;
  value.scode = DISP_E_PARAMNOTFOUND;
  return value;
}

// The engine's compaction; nothing when the engine cannot be had.
std::optional<HRESULT> CompactWithEngine(const std::wstring& source, const std::wstring& target) {
  ComPtr<IUnknown> engine;
  const GUID engine_class = pl::com::GuidFromLiteral(kPidEngineClass);
  if (FAILED(CoCreateInstance(engine_class, nullptr, CLSCTX_ALL, IidOf<IUnknown>(),
                              reinterpret_cast<void**>(engine.Receive()))) ||
      FAILED(OleRun(engine.Get()))) {
    return std::nullopt;
  }
  const ComPtr<IPidDaoEngine> dao = engine.As<IPidDaoEngine>();
  // An engine without this interface counts as one that cannot be had, so the converter server
  // gets its turn.
  if (!dao) return std::nullopt;
  const pl::com::UniqueBstr from(source);
  const pl::com::UniqueBstr to(target);
  return dao->CompactDatabase(from.Get(), to.Get(), pl::com::MakeI4Variant(kNewerDatabaseLocale), Omitted(),
                              Omitted());
}

// The converter server's "Mdb2Accdb"; nothing when the server cannot be had.
std::optional<HRESULT> ConvertWithServer(const std::wstring& source, const std::wstring& target) {
  CLSID server_class{};
  if (FAILED(CLSIDFromProgID(kPidConverterProgId, &server_class))) return std::nullopt;
  ComPtr<IDispatch> server;
  if (FAILED(CoCreateInstance(server_class, nullptr, CLSCTX_LOCAL_SERVER, IidOf<IDispatch>(),
                              reinterpret_cast<void**>(server.Receive())))) {
    return std::nullopt;
  }
  // GetIDsOfNames takes pointers to non-const text, so the name is held in a writable string.
  std::wstring method = L"Mdb2Accdb";
  LPOLESTR names[] = {method.data()};
  DISPID id = 0;
  // A server that does not know the method answers with a failure, not with nothing: it was there,
  // but the conversion failed.
  if (HRESULT found = server->GetIDsOfNames(GUID_NULL, names, 1, kUserDefaultLocale, &id); FAILED(found)) {
    return found;
  }
  // Automation takes the arguments last first.
  VARIANT arguments[2] = {pl::com::MakeBstrVariant(target), pl::com::MakeBstrVariant(source)};
  // Two positional arguments and no named ones.
  DISPPARAMS params{arguments, nullptr, 2, 0};
  pl::com::ScopedVariant result;
  const HRESULT invoked =
      server->Invoke(id, GUID_NULL, kUserDefaultLocale, kDispatchMethod, &params, result.Get(), nullptr, nullptr);
  // Invoke leaves the arguments to its caller, so their strings are freed here whether or not the
  // call succeeded.
  for (VARIANT& argument : arguments) VariantClear(&argument);
  return invoked;
}

}  // namespace

void ConvertPidDatabase(const std::string& dir) {
  const auto source = pl::fs::ResolveExisting(pl::fs::Join(dir, "pid.mdb"));
  if (!source.ok()) return;
  const auto target = pl::fs::ResolveForWrite(pl::fs::Join(dir, "pid.accdb"));
  if (!target.ok()) return;
  const std::wstring source_text = pl::com::NarrowToWide(source->string());
  const std::wstring target_text = pl::com::NarrowToWide(target->string());

  bool converted = false;
  {
    // The scope outlives both helper calls, so the COM pointers they hold are released before COM
    // is shut down at the end of the block.
    const ApartmentScope apartment;
    std::optional<HRESULT> outcome = CompactWithEngine(source_text, target_text);
    // This tests for a missing answer, not a failed one: if the engine was reached and returned an
    // error, the server is not tried and both old files stay.
    if (!outcome) outcome = ConvertWithServer(source_text, target_text);
    // A converter that answers success without leaving the new database
    // behind converted nothing: the old one stays.
    converted = outcome && SUCCEEDED(*outcome) && pl::fs::Exists(target->string());
  }
  if (!converted) {
    pl::ui::WriteText("P&ID database not converted\n");
    return;
  }
  pl::IgnoreFailure(pl::fs::RemoveFile(source->string()), "the converted database is there either way");
  if (const auto backup = pl::fs::ResolveExisting(pl::fs::Join(dir, "pid_backup.mdb")); backup.ok()) {
    pl::IgnoreFailure(pl::fs::RemoveFile(backup->string()), "a backup that cannot go stays");
  }
}

}  // namespace pl::upgrade
