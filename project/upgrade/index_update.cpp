/*
 * Moves the material, man-hour and location index sets of a basis into one external INDEXING.DAT.
 * DoIndexUpdate runs an IndexUpdate once: it looks for an existing index file, takes the kinds in
 * table order, renaming old position slots and loading each set into the file, and then saves. The
 * open file and the created and moved flags carry the state between steps and decide the ending:
 * record the name in the project, copy the file into the library, or remove a file that stayed
 * empty. Outside a project an earlier file waits under a temporary name and returns if nothing
 * moved.
 */
#include "project/upgrade/index_update.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/value_object.h"
#include "platform/base/value_slot.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "platform/fs/rename.h"
#include "platform/fs/resolve.h"
#include "platform/fs/temp.h"
#include "platform/settings/registry.h"
#include "platform/ui/progress.h"
#include "project/config/project_config.h"
#include "project/core/build_stamps.h"
#include "project/core/slot_move.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/upgrade/basis_objects.h"

namespace pl::upgrade {
namespace {

constexpr unsigned long kIndexingFileClass = 24026;
constexpr const char* kIndexingFile = "INDEXING.DAT";
constexpr const char* kIndexingFileSlot = "Indexing File";
// Compared with the program's own build, not the one passed in for the basis. Below it only the
// position slots are renamed and the sets stay in the basis.
constexpr int kFirstBuildWithIndexFile = 2100;

struct IndexKind {
  unsigned long set_class;
  int percent;
  const char* updating;
  const char* creating;
  const char* moving;
  const char* from_old;
  const char* from;
  const char* to_old;
  const char* to;
  // Answers 0 when the set could not be loaded, and the set then stays in the basis. The similar
  // names LoadManIndexFromData and LoadMHrIndexFromData serve material and man-hours, in that
  // order.
  int (CplFlatFile::*load)(CplValueObject*);
};
const IndexKind kIndexKinds[] = {
    {2301, 87, "Updating Material indicies", "Creating external index file for Material indicies",
     "Moving Material indicies to external file", "IxMaterialFromCodeOfAccountOldPos", "IxMaterialFromCodeOfAccount",
     "IxMaterialToCodeOfAccountOldPos", "IxMaterialToCodeOfAccount", &CplFlatFile::LoadManIndexFromData},
    {2300, 88, "Updating Man-hour indicies", "Creating external index file for Man-hour indicies",
     "Moving Man-hour indicies to external file", "IxLaborFromCodeOfAccountOldPos", "IxLaborFromCodeOfAccount",
     "IxLaborToCodeOfAccountOldPos", "IxLaborToCodeOfAccount", &CplFlatFile::LoadMHrIndexFromData},
    {2355, 89, "Updating Location indicies", "Creating external index file for Location indicies",
     "Moving Location indicies to external file", "IxLocationFromCodeOfAccountOldPos", "IxLocationFromCodeOfAccount",
     "IxLocationToCodeOfAccountOldPos", "IxLocationToCodeOfAccount", &CplFlatFile::LoadLocIndexFromData},
};

// Where "INDEXING.DAT" lies: inside a project beside a basis file named
// "STD" (else in the scenario directory, the current one), outside a
// project beside the basis file. Empty for the current directory.
std::string IndexDirectory(const std::string& basis_file, bool in_project) {
  if (in_project) {
    const std::string name = pl::fs::FileName(basis_file);
    // Only the last three characters count, in either case, so "mystd" qualifies too. The size
    // test must come first, since size() - 3 would wrap around for a shorter name.
    const bool named_std = name.size() >= 3 && pl::fs::EqualsIgnoreCase(name.substr(name.size() - 3), "STD");
    if (!named_std) return {};
  }
  return pl::fs::ParentPath(basis_file);
}

// An "INDEXING.DAT" the basis rebuilds, moved aside meanwhile; put back
// unless discarded (the rebuilt file then stands).
class SetAside {
 public:
  explicit SetAside(const std::string& path) {
    auto existing = pl::fs::ResolveExisting(path);
    if (!existing.ok() || pl::fs::IsDirectory(existing->string())) return;
    // The temporary file reserves a free name in the same directory, which keeps the rename within
    // one file system.
    auto aside = pl::fs::MakeTempFile(".INDEXING.DAT.", existing->parent_path().string());
    if (!aside.ok()) return;
    if (!pl::fs::RenamePath(*existing, *aside).ok()) {
      pl::IgnoreFailure(pl::fs::RemoveFile(aside->string()), "an empty file of ours");
      return;
    }
    // Set only once the rename has succeeded; until then both paths stay empty and the destructor
    // and Discard do nothing.
    original_ = *existing;
    aside_ = *aside;
  }
  ~SetAside() {
    if (!aside_.empty()) pl::IgnoreFailure(pl::fs::RenamePath(aside_, original_), "nothing else can be done");
  }
  SetAside(const SetAside&) = delete;
  SetAside& operator=(const SetAside&) = delete;

  void Discard() {
    if (aside_.empty()) return;
    pl::IgnoreFailure(pl::fs::RemoveFile(aside_.string()), "a leftover beside the basis harms nothing");
    // Clearing the path disarms the destructor, which would otherwise try to restore a removed
    // file.
    aside_.clear();
  }

 private:
  std::filesystem::path original_;
  std::filesystem::path aside_;
};

// "Indexing File" of the scenario's project information; with
// `only_when_unset` a value already there stays.
void RecordIndexFile(bool only_when_unset) {
  CplValueObject info(0, "projinfo", "Project Information");
  if (info.Exists() == 0 || info.OpenFile(1) == 0) return;
  char current[512] = {};
  // A missing slot and an empty text both count as unset.
  const bool unset = info.GetValue(kIndexingFileSlot, current, sizeof current) == 0 || current[0] == '\0';
  if (unset || !only_when_unset) {
    info.SetValue(kIndexingFileSlot, kIndexingFile, 0);
    info.Commit();
  }
  info.CloseFile(1);
}

// Copies `source` into `dir` as the first of NAME.DAT, NAME1.DAT, ... that
// does not exist; a name taken meanwhile is never replaced (the copy is
// linked under its name, which fails for an existing one).
void CopyAsNewFile(const std::string& source, const std::filesystem::path& dir, const std::string& name) {
  auto bytes = pl::fs::ReadFile(source);
  if (!bytes.ok()) return;
  // Made in the target directory because a hard link cannot cross file systems.
  auto copy = pl::fs::MakeTempFile(".INDEXING.DAT.", dir.string());
  if (!copy.ok()) return;
  if (pl::fs::AtomicWriteFile(copy->string(), *bytes).ok()) {
    for (unsigned long n = 0;; ++n) {
      const std::string candidate = name + (n == 0 ? std::string() : std::to_string(n)) + ".DAT";
      if (!pl::fs::IsValidName(candidate)) break;
      const std::filesystem::path target = dir / candidate;
      if (pl::fs::Exists(target.string())) continue;
      // Ends on success, and also when linking fails although the name is still free, as another
      // number would not help. A name taken since the check above makes the link fail with the
      // target present, and the next number is tried.
      if (pl::fs::LinkFile(*copy, target).ok() || !pl::fs::Exists(target.string())) break;
    }
  }
  pl::IgnoreFailure(pl::fs::RemoveFile(copy->string()), "the library keeps its own name for the copy");
}

void CopyIntoLibrary(const std::string& index_file, const std::string& basis_file) {
  char library[512] = {};
  if (PlRegGetInstallDir("IndexDir", library, sizeof library) == 0 || library[0] == '\0') return;
  status_write(89, 3, "Moving external index file to library");
  // The basis's own file name names the copy; one that is no plain name
  // (a path ending in a separator or "..") gets no copy.
  const std::string name = pl::fs::FileName(basis_file);
  if (!pl::fs::IsValidName(name)) return;
  auto dir = pl::fs::ResolveExisting(library);
  if (!dir.ok()) return;
  CopyAsNewFile(index_file, *dir, name);
}

void MovePositions(CplProjectConfigItemSet& set, const IndexKind& kind) {
  ForEachEntry(set, BlankNames::kSkip, [&kind](CplProjectConfigItem& entry) {
    // The values live in the entry's slot holder, facets and all.
    if (CplGenericSlot* values = entry.SlotObject(); values != nullptr) {
      pl::core::MoveSlot(*values, kind.from_old, kind.from);
      pl::core::MoveSlot(*values, kind.to_old, kind.to);
    }
    entry.Commit();
  });
  set.Commit();
}

class IndexUpdate {
 public:
  IndexUpdate(const BasisFile& basis, std::uint32_t build)
      : basis_(basis),
        build_(build),
        in_project_(!IsBlankText(basis.project)),
        basis_file_(basis.file != nullptr ? basis.file : ""),
        index_dir_(IndexDirectory(basis_file_, in_project_)) {}

  void Run() {
    const bool with_index_file = pl::core::GetProgramBuild().number >= kFirstBuildWithIndexFile;
    // Outlives the release of index_ below, so an old file is put back at the end of Run when the
    // index configuration is already gone.
    std::optional<SetAside> aside;
    if (with_index_file) OpenExisting(aside);
    for (const IndexKind& kind : kIndexKinds) UpdateKind(kind, with_index_file);
    if (index_ != nullptr) Finish();
    index_.reset();
    if (aside.has_value() && moved_) aside->Discard();
  }

 private:
  std::unique_ptr<CplProjectConfig> Bind(int create) const {
    return std::make_unique<CplProjectConfig>(basis_.user_instance, kIndexingFileClass, kIndexingFile, nullptr,
                                              in_project_ ? basis_.project : nullptr, basis_.scenario, create,
                                              index_dir_.empty() ? nullptr : index_dir_.c_str());
  }
  bool IndexValid() const { return index_ != nullptr && index_->IsValid() != 0; }

  void OpenExisting(std::optional<SetAside>& aside) {
    // Moved away before the binding below, so outside a project the file is built anew instead of
    // extended. Inside a project a valid existing one is reused.
    if (!in_project_) aside.emplace(index_dir_.empty() ? kIndexingFile : pl::fs::Join(index_dir_, kIndexingFile));
    status_write(87, 3, "Checking for existing Index external file");
    index_ = Bind(0);
    if (index_->IsValid() == 0) {
      index_.reset();
    } else if (in_project_ && build_ > 2100 && build_ < 2300) {
      // Reached for builds 2101 to 2299; an unstamped 4294967295 fails the upper bound. A name
      // already recorded stays.
      RecordIndexFile(true);
    }
  }

  void UpdateKind(const IndexKind& kind, bool with_index_file) {
    status_write(kind.percent, 3, kind.updating);
    const std::unique_ptr<CplProjectConfigItemSet> set = BindSet(basis_, kind.set_class);
    // Returning here, before the creation below, is what keeps a basis without index sets from
    // getting an empty file.
    if (set->IsValid() == 0) return;
    MovePositions(*set, kind);
    // The first kind with a set creates the file and later kinds reuse it through index_. If
    // creation fails, the next kind tries again.
    if (with_index_file && !IndexValid()) {
      index_.reset();
      status_write(kind.percent, 3, kind.creating);
      index_ = Bind(1);
      created_ = true;
    }
    if (!IndexValid()) return;
    status_write(kind.percent, 3, kind.moving);
    CplFlatFile* flat_file = index_->GetFFSpecsObj();
    if (flat_file == nullptr || flat_file->IsValid() == 0 || (flat_file->*kind.load)(set.get()) == 0) return;
    // The set is emptied and deleted only after a successful load; a failed load returns above
    // with the entries still in the basis.
    set->DeleteAllEntries();
    set->Commit();
    set->Delete();
    moved_ = true;
  }

  void Finish() {
    // Taken now because the removal below needs the path after index_ is gone.
    const std::string index_file = index_->FnWithPath();
    if (moved_) {
      status_write(89, 3, "Saving changes made in external index file");
      // Has to precede the library copy, which reads the file from disk.
      index_->Commit();
      if (in_project_) {
        RecordIndexFile(false);
      } else {
        CopyIntoLibrary(index_file, basis_file_);
      }
    } else if (created_) {
      // The file was created in this run but no set was loaded, so it is released and then
      // removed. A file that was already there does not reach this branch, because created_ stays
      // false.
      index_.reset();
      pl::IgnoreFailure(pl::fs::RemoveFile(index_file), "an empty file left beside the basis harms nothing");
    }
  }

  const BasisFile basis_;
  const std::uint32_t build_;
  const bool in_project_;
  const std::string basis_file_;
  // Computed in the constructor from in_project_ and basis_file_, so those members must stay
  // declared before it.
  const std::string index_dir_;
  std::unique_ptr<CplProjectConfig> index_;
  bool created_ = false;
  bool moved_ = false;
};

}  // namespace

// Answers 1 whatever happened, also for a basis without index sets. The build is cut to 32 bits,
// so an all-ones value of a 64-bit unsigned long becomes 4294967295.
int DoIndexUpdate(unsigned long build, unsigned long user_instance, const char* file, const char* project,
                  const char* scenario) {
  IndexUpdate(BasisFile{user_instance, file, project, scenario}, static_cast<std::uint32_t>(build)).Run();
  return 1;
}

}  // namespace pl::upgrade
