/*
 * Packs the files of a scenario directory into a zip archive and unpacks such archives, using
 * libzip. Packing gathers a sorted list of files, writes them to a temporary archive and renames
 * that over the target once it is complete. Unpacking makes two passes: the first checks the
 * entries and plans the work, the second writes to disk, so an entry refused by the first pass
 * stops everything before a file is touched. Lock files are left out in both directions. Failures
 * come back as a Status.
 */
#include "project/session/zip_engine.h"

#include <fnmatch.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"
#include "platform/fs/temp.h"

namespace pl::session {
namespace {

namespace stdfs = std::filesystem;

// An archive with no entries: only the end-of-central-directory record.
constexpr char kEmptyZip[22] = {'P', 'K', 5, 6};

// Discarding drops the changes not yet written, so an early return during packing leaves no
// half-made archive behind. A successful zip_close frees the archive itself, and the handle must
// then be released rather than run this.
struct ZipCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipFileHandle = std::unique_ptr<zip_file_t, ZipFileCloser>;

bool IsLockFile(std::string_view name) { return pl::fs::EqualsIgnoreCase(pl::fs::Extension(name), ".lck"); }

struct Entry {
  std::string name;  // relative, '/' separated
  stdfs::path source;
};

// The depth divides the files between the two kinds of archive without overlap: "areas.dat" at the
// top goes only into the project archive, "sim/case.dat" only into the other kind.
std::vector<Entry> FilesToPack(const stdfs::path& directory, const std::vector<std::string>& masks,
                               ArchiveKind kind) {
  std::vector<Entry> entries;
  std::error_code error;
  for (auto it = stdfs::recursive_directory_iterator(directory, error); !error && it != stdfs::end(it);
       it.increment(error)) {
    // The link test is needed besides the file test, because is_regular_file follows a link and
    // would accept one that points to a file.
    if (it->is_symlink(error) || !it->is_regular_file(error)) continue;
    const bool top_level = it.depth() == 0;
    if (top_level != (kind == ArchiveKind::kProject)) continue;
    const std::string file_name = it->path().filename().string();
    if (IsLockFile(file_name) || !MatchesMask(file_name, masks)) continue;
    entries.push_back({stdfs::relative(it->path(), directory, error).generic_string(), it->path()});
  }
  // Directory iteration has no set order; sorting gives the same files the same entry order each
  // time.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

// The entry's name as a relative path of plain names; empty when it would
// leave the directory it is unpacked into. A trailing '/' marks a directory.
std::string SafeEntryName(std::string name) {
  // Backslashes are turned first, so that "..\x.dat" is checked as "../x.dat" and not as one odd
  // file name.
  std::replace(name.begin(), name.end(), '\\', '/');
  if (name.empty() || name.front() == '/' || pl::fs::HasDrivePrefix(name)) return {};
  std::string_view rest(name);
  if (rest.back() == '/') rest.remove_suffix(1);
  while (!rest.empty()) {
    // The parts are checked one by one and nothing is folded away: "sim/case.dat" is checked as
    // "sim" and then "case.dat", and a single refused part refuses the whole name.
    const std::size_t slash = rest.find('/');
    if (!pl::fs::IsValidName(rest.substr(0, slash))) return {};
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  return name;
}

bool IsLinkEntry(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  // Attributes that cannot be read count as a link, so the entry is refused rather than let
  // through.
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return true;
  // Unix archives keep the file mode in the upper 16 bits: a mode of 0120777 masked with S_IFMT
  // leaves 0120000, which is S_IFLNK.
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Compares whole path parts, so "/a/bc" is not inside "/a/b" although the text starts the same.
// `root` must already be canonical, since only `path` is resolved here; the root itself counts as
// inside.
bool IsInside(const stdfs::path& path, const stdfs::path& root) {
  std::error_code error;
  const stdfs::path canonical = stdfs::weakly_canonical(path, error);
  if (error) return false;
  auto mismatch = std::mismatch(root.begin(), root.end(), canonical.begin(), canonical.end());
  return mismatch.first == root.end();
}

Status Extract(zip_t* archive, zip_uint64_t index, zip_uint64_t size, const std::string& target) {
  auto writer = pl::fs::AtomicFileWriter::Open(target);
  if (!writer.ok()) return writer.status();
  ZipFileHandle file(zip_fopen_index(archive, index, 0));
  if (!file) return Status::IoError("cannot read " + target + " from the archive");
  char buffer[1 << 16];
  zip_uint64_t total = 0;
  for (;;) {
    const zip_int64_t got = zip_fread(file.get(), buffer, sizeof buffer);
    if (got < 0) return Status::IoError("cannot read " + target + " from the archive");
    if (got == 0) break;
    total += static_cast<zip_uint64_t>(got);
    // The limit on the whole archive is checked against declared sizes, so an entry has to be held
    // to its own. The test comes before the write, so no more than `size` bytes are written.
    if (total > size) return Status::InvalidArgument("an archive entry is longer than it says: " + target);
    if (Status written = writer->Write(std::string_view(buffer, static_cast<std::size_t>(got))); !written.ok()) {
      return written;
    }
  }
  return writer->Commit();
}

}  // namespace

// A leading dot has to be matched by the mask itself, so "*.dat" does not match ".dat". Case is
// ignored, and an empty mask list matches nothing.
bool MatchesMask(const std::string& name, const std::vector<std::string>& masks) {
  return std::any_of(masks.begin(), masks.end(), [&](const std::string& mask) {
    return ::fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0;
  });
}

Status PackArchive(const std::string& archive_path, const std::string& directory,
                   const std::vector<std::string>& masks, ArchiveKind kind, const ArchiveProgress& progress) {
  const auto source = pl::fs::ResolveExisting(directory);
  if (!source.ok() || !stdfs::is_directory(*source)) return Status::NotFound("no scenario directory " + directory);
  const auto target = pl::fs::ResolveForWrite(archive_path);
  if (!target.ok()) return target.status();
  const std::vector<Entry> entries = FilesToPack(*source, masks, kind);
  // libzip by default removes the file instead of writing an archive without entries, so the empty
  // archive is written by hand.
  if (entries.empty()) return pl::fs::AtomicWriteFile(target->string(), std::string_view(kEmptyZip, sizeof kEmptyZip));

  // libzip writes beside the file it was opened on and renames at close;
  // opening a fresh temporary and renaming it in turn keeps the old archive
  // whole until the new one is.
  auto temporary = pl::fs::MakeTempFile("archive", target->parent_path().string());
  if (!temporary.ok()) return temporary.status();
  // Removes the temporary on each return until the path is cleared after the rename. It is
  // declared before the archive handle and so is destroyed after it, when libzip has let go of the
  // file.
  struct Cleanup {
    stdfs::path path;
    ~Cleanup() {
      std::error_code ignored;
      if (!path.empty()) stdfs::remove(path, ignored);
    }
  } cleanup{*temporary};

  int error = 0;
  ZipHandle archive(zip_open(temporary->c_str(), ZIP_TRUNCATE, &error));
  if (!archive) return Status::IoError("cannot write the archive " + archive_path);
  for (const Entry& entry : entries) {
    // Start 0 and length -1 take the whole file. The content is read at zip_close, so the files
    // must stay in place until then.
    zip_source_t* file = zip_source_file(archive.get(), entry.source.c_str(), 0, -1);
    if (file == nullptr) return Status::IoError("cannot read " + entry.source.string());
    if (zip_file_add(archive.get(), entry.name.c_str(), file, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
      // The archive takes over the source only when the add succeeds; after a failure it is still
      // ours to free.
      zip_source_free(file);
      return Status::IoError("cannot add " + entry.name + " to the archive " + archive_path);
    }
  }
  if (progress) {
    struct State {
      const ArchiveProgress* progress;
      std::size_t total;
    };
    // libzip keeps a pointer to the state and calls back during zip_close, after this block has
    // ended. A plain local of the block would be gone by then.
    static thread_local State state;
    state = {&progress, entries.size()};
    zip_register_progress_callback_with_state(
        archive.get(), 0.01,
        [](zip_t*, double done, void* data) {
          // `done` is a fraction from 0 to 1, turned into a number of files: 0.5 of 40 files
          // reports 20.
          const auto* current = static_cast<State*>(data);
          (*current->progress)(static_cast<std::size_t>(done * static_cast<double>(current->total)),
                               current->total);
        },
        nullptr, &state);
  }
  // The reading, compressing and writing happen here. On failure the archive is still open and its
  // handle discards it; on success it is already freed, hence the release.
  if (zip_close(archive.get()) != 0) return Status::IoError("cannot write the archive " + archive_path);
  archive.release();
  std::error_code renamed;
  stdfs::rename(*temporary, *target, renamed);
  if (renamed) return Status::IoError("cannot replace the archive " + archive_path);
  cleanup.path.clear();
  return Status::Ok();
}

Status UnpackArchive(const std::string& archive_path, const std::string& directory,
                     const ArchiveProgress& progress) {
  const auto source = pl::fs::ResolveExisting(archive_path);
  if (!source.ok()) return source.status();
  const auto target = pl::fs::ResolveExisting(directory);
  if (!target.ok() || !stdfs::is_directory(*target)) return Status::NotFound("no directory " + directory);
  std::error_code error;
  // IsInside compares against this path, so it has to be free of links.
  const stdfs::path root = stdfs::canonical(*target, error);
  if (error) return Status::IoError("cannot resolve " + directory);

  int open_error = 0;
  ZipHandle archive(zip_open(source->c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &open_error));
  if (!archive) return Status::InvalidArgument("not a readable archive: " + archive_path);
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  if (count < 0 || static_cast<std::uint64_t>(count) > kMaxArchiveEntries) {
    return Status::InvalidArgument("too many entries in the archive " + archive_path);
  }

  struct Planned {
    zip_uint64_t index;
    std::string name;
    zip_uint64_t size;
  };
  std::vector<Planned> plan;
  std::uint64_t total_size = 0;
  // This pass only reads the archive. Lock entries are skipped after the checks, so one with a bad
  // name still refuses the archive and its size still counts.
  for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), index, 0, &stat) != 0 || stat.name == nullptr) {
      return Status::InvalidArgument("an unreadable entry in the archive " + archive_path);
    }
    const std::string name = SafeEntryName(stat.name);
    if (name.empty() || IsLinkEntry(archive.get(), index)) {
      return Status::InvalidArgument("the archive " + archive_path + " holds an entry that leaves its directory: " +
                                     stat.name);
    }
    total_size += stat.size;
    if (total_size > kMaxUnpackedBytes) return Status::InvalidArgument("the archive " + archive_path + " is too large");
    if (IsLockFile(name)) continue;
    plan.push_back({index, name, stat.size});
  }

  std::size_t done = 0;
  for (const Planned& entry : plan) {
    const bool is_directory = entry.name.back() == '/';
    const std::string path = pl::fs::Join(root.string(), entry.name);
    // For a directory entry the directory itself is made; for "sim/case.dat" only "sim" is.
    const std::string parent = is_directory ? path : pl::fs::ParentPath(path);
    if (Status made = pl::fs::MakeDirectories(parent); !made.ok()) return made;
    // A link already in the directory must not carry an entry elsewhere.
    const auto resolved_parent = pl::fs::ResolveExisting(parent);
    if (!resolved_parent.ok() || !IsInside(*resolved_parent, root)) {
      return Status::InvalidArgument("an archive entry leads out of " + directory + ": " + entry.name);
    }
    if (!is_directory) {
      const auto file = pl::fs::ResolveForWrite(path);
      if (!file.ok()) return file.status();
      // A failure here ends the unpacking, but entries extracted before it stay on disk.
      if (Status extracted = Extract(archive.get(), entry.index, entry.size, file->string()); !extracted.ok()) {
        return extracted;
      }
    }
    // The count covers directories as well as files, but not the skipped lock entries.
    if (progress) progress(++done, plan.size());
  }
  return Status::Ok();
}

}  // namespace pl::session
