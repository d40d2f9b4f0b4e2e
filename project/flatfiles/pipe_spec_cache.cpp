// The process-wide pipe-spec cache: the content of the pipe-specification
// file loaded or committed last, so that every further configuration object
// loading the same unchanged file shares it instead of parsing the file.
//
// The file is known by its resolved path (so that names differing only in
// case are different files, as they are here) and the version it held (see
// FileVersion: its stamp, and while the stamp is too young to stand for the
// content, the content itself).
#include <memory>
#include <optional>
#include <string>

#include "platform/fs/file_version.h"
#include "platform/fs/resolve.h"
#include "project/config/in_memory_caches.h"
#include "project/core/class_ids.h"
#include "project/flatfiles/cpl_flat_file.h"

std::unique_ptr<CplFlatFile> CplFlatFile::st_ffPipeSpecCache;

namespace {

struct Identity {
  std::string path;
  pl::fs::FileVersion version;
};

std::optional<Identity> IdentityOf(const std::string& file) {
  auto resolved = pl::fs::ResolveExisting(file);
  if (!resolved.ok()) return std::nullopt;
  std::string path = resolved->string();
  auto version = pl::fs::FileVersion::Of(path);
  if (!version) return std::nullopt;
  return Identity{std::move(path), std::move(*version)};
}

}  // namespace

bool CplFlatFile::SetPipeSpecCache(CplFlatFile& file) {
  if (file.ClassId() != pl::classes::kPipeSpecsClass) return false;
  st_ffPipeSpecCache.reset();
  auto identity = IdentityOf(file.FnWithPath());
  if (!identity) {
    file.m_shared = 0;
    return false;
  }
  std::unique_ptr<CplFlatFile> cached(new CplFlatFile(file));
  cached->m_specs = file.m_specs;
  cached->m_uom = file.m_uom;
  if (file.m_itemsCache != nullptr) cached->m_itemsCache = std::make_unique<CplInMemoryCache>(*file.m_itemsCache);
  cached->m_skippedLines = file.m_skippedLines;
  cached->m_cachedPath = identity->path;
  cached->m_cachedVersion = std::move(identity->version);
  st_ffPipeSpecCache = std::move(cached);
  file.m_shared = 1;
  return true;
}

bool CplFlatFile::GetPipeSpecCache(CplFlatFile& file) {
  CplFlatFile* cached = st_ffPipeSpecCache.get();
  if (cached == nullptr || file.ClassId() != pl::classes::kPipeSpecsClass || !cached->m_cachedVersion) return false;
  auto resolved = pl::fs::ResolveExisting(file.FnWithPath());
  if (!resolved.ok() || resolved->string() != cached->m_cachedPath ||
      !cached->m_cachedVersion->IsCurrent(cached->m_cachedPath)) {
    return false;
  }
  file.m_specs = cached->m_specs;
  file.m_uom = cached->m_uom;
  file.m_shared = 1;
  file.m_skippedLines = cached->m_skippedLines;
  if (cached->m_itemsCache != nullptr) file.m_itemsCache = std::make_unique<CplInMemoryCache>(*cached->m_itemsCache);
  return true;
}

void CplFlatFile::ClearPipeSpecCache() { st_ffPipeSpecCache.reset(); }
