#include "platform/objstore/repair.h"

#include <string>
#include <system_error>
#include <utility>

#include "platform/fs/rename.h"
#include "platform/fs/sync.h"
#include "platform/fs/temp.h"
#include "platform/objstore/object_file.h"

namespace pl::objstore {
namespace {

namespace stdfs = std::filesystem;

// Removes the file at the path when the scope ends, unless kept.
class RemoveUnlessKept {
 public:
  explicit RemoveUnlessKept(stdfs::path path) : path_(std::move(path)) {}
  ~RemoveUnlessKept() {
    if (path_.empty()) return;
    std::error_code ignored;
    stdfs::remove(path_, ignored);
    RemoveFilesBeside(path_);
  }
  RemoveUnlessKept(const RemoveUnlessKept&) = delete;
  RemoveUnlessKept& operator=(const RemoveUnlessKept&) = delete;
  void Keep() { path_.clear(); }

 private:
  stdfs::path path_;
};

// Copies what can be read of one object; the object itself is always made.
Status CopyObject(ObjectFile& from, ObjectFile& to, const std::string& object) {
  auto parents = from.Parents(object);
  if (Status made = to.CreateObject(object, parents.ok() ? *parents : std::string()); !made.ok()) return made;
  if (auto slots = from.Slots(object); slots.ok()) {
    for (const NamedSlot& slot : *slots) {
      if (Status put = to.PutSlot(object, slot.name, slot.value); !put.ok()) return put;
    }
  }
  auto with_facets = from.SlotsWithFacets(object);
  if (!with_facets.ok()) return Status::Ok();
  for (const std::string& slot : *with_facets) {
    auto facets = from.Facets(object, slot);
    if (!facets.ok()) continue;
    for (const Facet& facet : *facets) {
      if (Status put = to.PutFacet(object, slot, facet); !put.ok()) return put;
    }
  }
  return Status::Ok();
}

// Builds at `rebuilt` (a name not in use) a new file holding what can be
// read of `damaged`, complete on disk when this returns ok.
Status Rebuild(ObjectFile& damaged, const stdfs::path& rebuilt) {
  auto objects = damaged.ObjectNames();
  if (!objects.ok()) return objects.status();
  if (Status created = ObjectFile::CreateEmpty(rebuilt); !created.ok()) return created;
  auto fresh = ObjectFile::Open(rebuilt);
  if (!fresh.ok()) return fresh.status();
  for (const std::string& object : *objects) {
    if (Status copied = CopyObject(damaged, **fresh, object); !copied.ok()) return copied;
  }
  return (*fresh)->Close();
}

}  // namespace

Status RepairObjectFile(const stdfs::path& path) {
  auto damaged = ObjectFile::Open(path, ObjectFile::OpenCheck::kHeader);
  if (!damaged.ok()) return damaged.status();
  auto intact = (*damaged)->IsIntact();
  if (!intact.ok() || *intact) {
    (*damaged)->Discard();
    return intact.status();
  }

  const stdfs::path dir = path.has_parent_path() ? path.parent_path() : stdfs::path(".");
  auto reserved = fs::MakeTempFile(".pl_repair_", dir.string());
  if (!reserved.ok()) return reserved.status();
  // CreateEmpty makes the file under a name that is free: the reserved name
  // is given up for it.
  std::error_code ignored;
  stdfs::remove(*reserved, ignored);
  RemoveUnlessKept rebuilt(*reserved);
  const Status built = Rebuild(**damaged, *reserved);
  (*damaged)->Discard();
  if (!built.ok()) return built;

  // What the damaged file kept beside it has been read into the new file.
  RemoveFilesBeside(path);
  if (Status renamed = fs::RenamePath(*reserved, path); !renamed.ok()) return renamed;
  rebuilt.Keep();
  // Best effort: the new file is complete either way; this makes its name last.
  static_cast<void>(fs::SyncDirectory(dir));
  return Status::Ok();
}

}  // namespace pl::objstore
