/*
 * Keeps one table from CLSID to factory and ProgID, shared by all callers and guarded by its
 * mutex. RegisterClass fills it, CoCreateInstance looks up a factory and calls it, and
 * CLSIDFromProgID searches it by name.
 */
#include "platform/com/class_registry.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <cwctype>

namespace {

// Orders GUIDs by their bytes in memory, which need not match the order of their text. The fields
// fill all 16 bytes without padding, so equal GUIDs compare as equivalent.
struct GuidLess {
  bool operator()(const GUID& a, const GUID& b) const {
    return std::lexicographical_compare(reinterpret_cast<const unsigned char*>(&a),
                                        reinterpret_cast<const unsigned char*>(&a) + sizeof(GUID),
                                        reinterpret_cast<const unsigned char*>(&b),
                                        reinterpret_cast<const unsigned char*>(&b) + sizeof(GUID));
  }
};

struct ClassEntry {
  std::wstring prog_id;
  PlClassFactory factory;
};

struct Registry {
  std::mutex mutex;
  std::map<GUID, ClassEntry, GuidLess> classes;
};

Registry& TheRegistry() {
  // Built on first use, so a static initialiser in another source file can already register
  // classes.
  static Registry registry;
  return registry;
}

// ProgIDs are compared as the registry compares keys: without regard to case.
bool SameProgId(std::wstring_view a, std::wstring_view b) {
  // Passing both ends makes lengths count: a ProgID does not match a mere prefix of another.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](wchar_t x, wchar_t y) {
    return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
  });
}

}  // namespace

HRESULT CoInitialize(void*) { return S_OK; }
HRESULT CoInitializeEx(void*, DWORD) { return S_OK; }
void CoUninitialize() {}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD, REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  // The factory is copied out so that it runs after the lock is released. It may then create or
  // register classes itself; under the non-recursive mutex that would deadlock.
  PlClassFactory factory = nullptr;
  {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.classes.find(clsid);
    if (found == registry.classes.end()) return REGDB_E_CLASSNOTREG;
    factory = found->second.factory;
  }
  return factory(iid, object);
}

HRESULT CLSIDFromProgID(LPCOLESTR prog_id, CLSID* clsid) {
  if (prog_id == nullptr || clsid == nullptr) return E_INVALIDARG;
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  for (const auto& [id, entry] : registry.classes) {
    // Classes registered without a ProgID are skipped, so an empty name finds nothing.
    if (!entry.prog_id.empty() && SameProgId(entry.prog_id, prog_id)) {
      *clsid = id;
      return S_OK;
    }
  }
  *clsid = GUID_NULL;
  return CO_E_CLASSSTRING;
}

HRESULT OleRun(IUnknown* object) { return object != nullptr ? S_OK : E_INVALIDARG; }

namespace pl::com {

void RegisterClass(REFCLSID clsid, std::wstring_view prog_id, PlClassFactory factory) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  // Replaces the whole entry, so the ProgID of an earlier registration goes too.
  registry.classes[clsid] = ClassEntry{std::wstring(prog_id), factory};
}

void UnregisterClass(REFCLSID clsid) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  registry.classes.erase(clsid);
}

}  // namespace pl::com
