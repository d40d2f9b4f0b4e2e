/*
 * Brings a cost library from an older program build up to the running one by renaming slots after
 * the rules in the update info file. UpdateLibraryToCurVer compares the build numbers, loads each
 * listed entry through a library object of its own, lets DoLibUpdate rename its slots, and finally
 * stamps the library with the program's build. A process-wide flag keeps the libraries opened on
 * the way from starting updates themselves. Files that were closed are opened by scope objects,
 * which close them again on every way out.
 */
#include "project/libraries/library_upgrade.h"

#include <memory>
#include <string>

#include "platform/base/odb.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/lists/text_compare.h"
#include "project/core/build_stamps.h"
#include "project/core/class_ids.h"
#include "project/core/slot_move.h"
#include "project/core/update_info.h"
#include "project/libraries/eml_library.h"
#include "project/libraries/internal/library_target.h"
#include "project/libraries/ucl_library.h"

namespace pl::libraries {
namespace {

using pl::classes::kUnitCostLibraryClass;

// Set while an update runs, and while libraries are read only: either way
// no library opened is updated.
bool update_running = false;

// Sets the process-wide guard for its life.
class UpdateGuard {
 public:
  UpdateGuard() { update_running = true; }
  // Clearing the flag outright is correct only because the guard is taken after the flag was found
  // false.
  ~UpdateGuard() { update_running = false; }
  UpdateGuard(const UpdateGuard&) = delete;
  UpdateGuard& operator=(const UpdateGuard&) = delete;
};

// Opens a closed file for its life; one already open stays open.
class OpenForCall {
 public:
  // True only when the file was closed and the opening succeeded, so the destructor closes neither
  // a file that someone else opened nor one that failed to open.
  OpenForCall(CplODB& file) : file_(file), opened_(file.IsOpen() == 0 && file.Open(1) != 0) {}
  ~OpenForCall() {
    if (opened_) file_.Close(0);
  }
  OpenForCall(const OpenForCall&) = delete;
  OpenForCall& operator=(const OpenForCall&) = delete;

 private:
  CplODB& file_;
  bool opened_;
};

// The library's own file, opened for the update when it was closed.
class LibraryFileOpen {
 public:
  explicit LibraryFileOpen(CplLibrary& library)
      : library_(library), opened_(library.IsOpen() == 0 && library.OpenFile() != 0) {}
  ~LibraryFileOpen() {
    if (opened_) library_.CloseFile(0, 0);
  }
  LibraryFileOpen(const LibraryFileOpen&) = delete;
  LibraryFileOpen& operator=(const LibraryFileOpen&) = delete;

 private:
  CplLibrary& library_;
  bool opened_;
};

bool IsUnitCost(CplLibrary& library) { return library.ClassId() == kUnitCostLibraryClass; }

std::unique_ptr<CplLibrary> EntryLibrary(CplLibrary& library) {
  const std::string file = library.FnWithPath();
  if (IsUnitCost(library)) {
    return std::make_unique<CplUCLLibrary>(library.UserInstance(), file.c_str(), library.IsIP(), 0);
  }
  return std::make_unique<CplEMLLibrary>(library.UserInstance(), file.c_str(), library.IsIP(), 0);
}

}  // namespace

// Keeps the earlier value so that these objects can be nested: the inner one puts back true, and
// only the outer one puts back false. They must therefore end in the reverse order of their
// making.
LibraryReadingOnly::LibraryReadingOnly() : previous_(update_running) { update_running = true; }

LibraryReadingOnly::~LibraryReadingOnly() { update_running = previous_; }

int DoLibUpdate(CplLibrary* entry, unsigned long build, CplODB* update_info) {
  // Unusable update info is the only case answered with 0; having nothing to rename still counts
  // as success.
  if (update_info == nullptr || update_info->IsValid() == 0) return 0;
  // Does nothing when the caller already holds the file open, as UpdateLibraryToCurVer does.
  const OpenForCall open(*update_info);
  if (entry == nullptr) return 1;
  using pl::core::UpdateObjectList;
  // A failed fill ends the work only when the list is empty as well; numbers already there are
  // still used.
  if (pl::core::FillUpdateObjectNumbers(UpdateObjectList::kLibraries, *update_info) == 0 &&
      pl::core::UpdateObjectNumbers(UpdateObjectList::kLibraries).GetLength() == 0) {
    return 1;
  }
  const char* rules = IsUnitCost(*entry) ? pl::core::kUclLibraryRules : pl::core::kEmlLibraryRules;
  bool changed = false;
  // The rules run in turn on the same entry, so renames can chain: with A to B in one update
  // object and B to C in a later one, a slot named A ends as C.
  for (const std::string& update_object :
       pl::core::UpdateObjectsFrom(UpdateObjectList::kLibraries, static_cast<std::uint32_t>(build))) {
    if (!pl::core::HoldsRuleSlot(*update_info, update_object.c_str(), rules)) continue;
    for (const pl::core::RenameRule& rule : pl::core::LoadRenameRules(*update_info, update_object.c_str(), rules)) {
      if (pl::core::MoveSlot(*entry, rule.old_name.c_str(), rule.new_name.c_str()).Changed()) changed = true;
    }
    if (changed) entry->Commit();
  }
  return 1;
}

int UpdateLibraryToCurVer(CplLibrary* library) {
  if (library == nullptr || library->IsValid() == 0 || update_running) return 0;
  // Taken before any file is opened and released after the library file is closed again, because
  // locals are destroyed in reverse order.
  const UpdateGuard guard;
  const LibraryFileOpen library_file(*library);

  const pl::core::ProgramBuild program = pl::core::GetProgramBuild();
  CplString stamp;
  // A library without a build number counts as build 0, so it is older than any program build
  // above that.
  const int library_build = library->GetLibBuildNum(stamp) != 0 ? pl::core::BuildNumberOf(stamp.str()) : 0;
  if (library_build >= program.number) return 0;
  // A library where it may not be written (a copy in a scenario's folder)
  // is read as it stands.
  if (!CheckLibraryTarget(library->FnWithPath(), library->ObjectName()).ok()) return 0;

  const std::string update_info_path = pl::core::UpdateInfoPath();
  if (update_info_path.empty()) return 0;
  CplODB update_info(library->UserInstance(), update_info_path.c_str(), 0);
  if (update_info.IsValid() == 0) return 0;
  {
    // One opening serves all entries, and the enclosing braces close the file before the library
    // is stamped.
    const OpenForCall open(update_info);
    int class_id = 0;
    CStrList ids;
    CStrList first;
    CStrList second;
    CStrList third;
    CStrList fourth;
    // Only the ids are used below; the other lists are there because the call fills them too.
    library->GetDatabaseEntries(class_id, &ids, &first, &second, &third, &fourth);
    for (const std::string& id : ids.Texts()) {
      if (pl::lists::IsBlankText(id)) continue;
      // A fresh object for each id, so that nothing loaded for one entry carries over to the next
      // and `library` keeps its own slot.
      const std::unique_ptr<CplLibrary> entry = EntryLibrary(*library);
      if (entry->IsValid() == 0) continue;
      // The slot is emptied and named before loading, since loadSlot takes no name itself; an
      // entry that does not load is passed over.
      entry->EmptySlot();
      entry->SetSlotName(id.c_str());
      if (entry->loadSlot() != 0) {
        DoLibUpdate(entry.get(), static_cast<unsigned long>(library_build), &update_info);
      }
    }
  }
  // Stamped last: a run that breaks off earlier leaves the old build number, so the next opening
  // tries the update again.
  return library->SetLibBuildNum(CplString(program.text.c_str()));
}

}  // namespace pl::libraries
