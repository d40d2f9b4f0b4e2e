// CplLibrary: the library object in its file, its header values and the
// creation and listing of its entry slots.
#include "project/libraries/cpl_library.h"

#include <string>
#include <string_view>

#include "platform/fs/path_text.h"
#include "platform/settings/registry.h"
#include "project/core/object_file_slots.h"
#include "project/libraries/library_file_name.h"

namespace {

// The leading underscore keeps these slots apart from entries: IsEntryName turns down any name
// that starts with it.
constexpr const char* kUnitTypeSlot = "__Unit Type__";
constexpr const char* kLibIdSlot = "__Lib Id__";
constexpr const char* kLibDateSlot = "__Lib Date__";
constexpr const char* kLibCostBasisSlot = "__Lib Cost Basis__";
constexpr const char* kLibBuildNumberSlot = "__Lib Build Number__";
// Header values are read as far as this many characters.
constexpr std::size_t kHeaderTextLimit = 127;

}  // namespace

// The value slot gets neither a file nor a current entry here. Create and Exists answer 0 until a
// file name is set, as PlaceFile does.
CplLibrary::CplLibrary(unsigned long user_instance, const char* object, unsigned long class_id)
    : CplValueSlot(user_instance, nullptr, object, nullptr, 0) {
  SetClassId(class_id);
  Init();
}

CplLibrary::CplLibrary(unsigned long user_instance, const char* object, unsigned long class_id, int /*unused*/,
                       int validate)
    : CplValueSlot(user_instance, nullptr, object, nullptr, validate) {
  SetClassId(class_id);
  Init();
}

CplLibrary::~CplLibrary() = default;

void CplLibrary::Init() {
  SetFn("");
  SetPath("");
}

int CplLibrary::SetbIsIP(int is_ip) {
  // Kept as given, not reduced to 1 or 0; Create tests it against 0 when it writes the unit type.
  m_bIsIP = is_ip;
  return 1;
}

int CplLibrary::Create() {
  if (m_fn.empty() || m_objectName.empty()) return 0;
  const std::string file = FnWithPath();
  bool opened_here = false;
  // A file that is already open is used as it is and stays open afterwards; opened_here records
  // whether the closing belongs to this call.
  if (!pl::core::IsFileOpen(file)) {
    if (!pl::core::OpenFileForWriting(file).ok()) {
      // Reached when the file cannot be opened for writing, which includes a missing file. A newly
      // created one is saved and closed first, so both routes go on from the same kind of open.
      if (pl::core::CreateObjectFile(file).ok()) {
        pl::IgnoreFailure(pl::core::SaveAndCloseFile(file), "the new file is opened again just below");
      }
      if (!pl::core::OpenFileForWriting(file).ok()) return 0;
    }
    opened_here = true;
  }
  // Must be asked before CreateObject, after which the object would be there either way. The
  // answer decides whether a failure may delete it: an object that was there before is kept, along
  // with any slot already written.
  const bool existed = pl::core::ObjectExists(file, m_objectName);
  pl::Status made = pl::core::CreateObject(file, m_objectName);
  // The current entry's slot only when there is one: an unnamed slot cannot be made.
  if (made.ok() && SlotName()[0] != '\0') made = pl::core::PutText(file, m_objectName, SlotName(), "");
  if (made.ok()) made = pl::core::PutText(file, m_objectName, kUnitTypeSlot, "");
  if (made.ok()) made = pl::core::PutNumber(file, m_objectName, kUnitTypeSlot, m_bIsIP != 0 ? 1.0 : 0.0);
  if (!made.ok() && !existed) {
    pl::IgnoreFailure(pl::core::DeleteObject(file, m_objectName), "a half-made library object is removed if it can be");
  }
  if (opened_here) pl::IgnoreFailure(pl::core::CloseFile(file), "the library object was written or removed");
  return made.ok() ? 1 : 0;
}

int CplLibrary::Exists() {
  if (m_fn.empty() || m_objectName.empty()) return 0;
  const std::string file = FnWithPath();
  bool opened_here = false;
  if (!pl::core::IsFileOpen(file)) {
    if (!pl::core::OpenFileForReading(file).ok()) return 0;
    opened_here = true;
  }
  const bool exists = pl::core::ObjectExists(file, m_objectName);
  if (opened_here) pl::IgnoreFailure(pl::core::CloseFile(file), "the file was only read");
  return exists ? 1 : 0;
}

// ---- header values ---------------------------------------------------------------

int CplLibrary::GetHeader(const char* slot, CplString& value) {
  // Read into a local first, so a failed read leaves the caller's text alone. A text of 200
  // characters comes back as its first 127, still with the answer 1.
  CplString read;
  if (gSV(slot, read) == 0) return 0;
  value = CplString(read.str().substr(0, kHeaderTextLimit));
  return 1;
}

// The text is passed on uncut; the 127-character limit applies only on reading.
int CplLibrary::SetHeader(const char* slot, const CplString& value) { return sSV(slot, value.Text(), 0); }

int CplLibrary::GetLibDate(CplString& date) { return GetHeader(kLibDateSlot, date); }
int CplLibrary::SetLibDate(CplString date) { return SetHeader(kLibDateSlot, date); }
int CplLibrary::GetLibID(CplString& id) { return GetHeader(kLibIdSlot, id); }
int CplLibrary::SetLibID(CplString id) { return SetHeader(kLibIdSlot, id); }
int CplLibrary::GetLibCostBasis(CplString& basis) { return GetHeader(kLibCostBasisSlot, basis); }
int CplLibrary::SetLibCostBasis(CplString basis) { return SetHeader(kLibCostBasisSlot, basis); }
int CplLibrary::GetLibBuildNum(CplString& build) { return GetHeader(kLibBuildNumberSlot, build); }
int CplLibrary::SetLibBuildNum(CplString build) { return SetHeader(kLibBuildNumberSlot, build); }

// ---- entry slots ------------------------------------------------------------------

int CplLibrary::CreateObjectSlot(const char* ref_id) {
  if (ref_id == nullptr || *ref_id == '\0') return 0;
  // The new entry's pairs are written through a value slot of its own, so
  // the current entry and its held pairs stay as they are.
  CplValueSlot entry(UserInstance(), FnWithPath().c_str(), ObjectName(), ref_id);
  entry.emptySlot();
  if (entry.SetValue("Reference ID", ref_id, 0) == 0) return 0;
  return entry.unloadSlot();
}

int CplLibrary::DeleteObjectSlot(const char* names) {
  if (names == nullptr) return 0;
  CStrList slots;
  // The names are not checked with IsEntryName, so a header slot named here is passed on for
  // deletion too.
  slots.AddTextList(names);
  return dS(slots);
}

int CplLibrary::GetObjectSlots(CStrList& names) { return gS(names); }

int CplLibrary::gS(CStrList* names, int /*flag*/) { return names != nullptr ? gS(*names) : 0; }

int CplLibrary::EmptySlot() {
  // The qualified name matters: this class has its own Init, which would clear the file name and
  // path instead of the held pairs.
  CplValueSlot::Init();
  return 1;
}

int CplLibrary::Clean() {
  if (IsSlotLoaded() == 0) return 0;
  // The names are collected before anything is deleted, so the deletion works from a finished
  // list. The values are fetched only because LoadAllSlots delivers both.
  CStrList names;
  CStrList values;
  if (LoadAllSlots(names, values, 0, 0) == 0) return 0;
  return DeleteAttribute(names);
}

bool CplLibrary::IsEntryName(const char* name) {
  // The null test has to come first, since name[0] is read next. An empty name passes the
  // underscore test and is caught as blank.
  if (name == nullptr || name[0] == '_' || CplString(name).IsBlank() != 0) return false;
  // The facet slots of pair values are the value slot's own, not entries.
  std::string facet_mark = FacetSlotPrefix("");
  // Dropping the last character needs a prefix that is not empty. The comparison below then uses
  // the shortened mark, and a name shorter than the mark is simply unequal, as substr stops at its
  // end.
  facet_mark.pop_back();
  return std::string_view(name).substr(0, facet_mark.size()) != facet_mark;
}

// A directory given with the file wins, and the installation setting is then not read. A bare name
// with is_ip 0 goes to "Met" under the installation's directory, any other is_ip to "Ip".
void CplLibrary::PlaceFile(const char* file, int is_ip, const char* directory_key) {
  SetbIsIP(is_ip);
  const std::string given = pl::libraries::LibraryStoreName(file != nullptr ? file : "");
  SetFn(pl::fs::FileName(given).c_str());
  SetPath(pl::fs::ParentPath(given).c_str());
  if (CplString(Path()).IsBlank() == 0) return;
  constexpr int kDirectorySize = 512;
  char directory[kDirectorySize] = {};
  // The path is set only when the lookup succeeds with a non-empty directory; otherwise it stays
  // blank and only the file name is set.
  if (OVRRegGetInstallDir(directory_key, directory, kDirectorySize) != 0 && directory[0] != '\0') {
    SetPath(pl::fs::Join(directory, is_ip != 0 ? "Ip" : "Met").c_str());
  }
}
