/*
 * Packs the files of a directory into a zip archive and unpacks such an archive into an existing
 * directory, with failures returned as a Status. Packing lists the matching files, lets libzip
 * write them into an ArchiveOutput, and commits that to the target name only after libzip has
 * closed the archive without error. Unpacking goes over the entries twice: the first pass checks
 * every name, kind and claimed size and makes a plan, the second extracts the plan into pending
 * files, which are committed after the last one is complete. Both passes finish their checks
 * before the step that depends on them.
 */
#include "platform/archive/zip_engine.h"

#include <fnmatch.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/archive/zip_engine_input.h"
#include "platform/archive/zip_engine_output.h"
#include "platform/archive/zip_engine_pending.h"
#include "platform/fs/fd_io.h"
#include "platform/fs/files.h"
#include "platform/fs/held_files.h"
#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"
#include "platform/fs/tree.h"
#include "platform/fs/unique_fd.h"

namespace pl::archive {
namespace {

namespace stdfs = std::filesystem;

// The deflate level of packed entries. libzip's own default is the best and
// slowest; at 5 a scenario packs as fast as the common zip tools do at their
// default of 6 (bench/archive_bench), for archives some 6% larger.
constexpr zip_uint32_t kDeflateLevel = 5;

// An archive with no entries: only the end-of-central-directory record.
constexpr char kEmptyZip[22] = {'P', 'K', 5, 6};

// zip_discard drops the archive without writing it, so every early return in PackArchive abandons
// what was added. Only the success path there calls zip_close and then releases the handle.
struct ZipCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipFileHandle = std::unique_ptr<zip_file_t, ZipFileCloser>;

// Lock files are left out both when packing and when unpacking, whatever the case of the
// extension.
bool IsLockFile(std::string_view name) { return pl::fs::EqualsIgnoreCase(pl::fs::Extension(name), ".lck"); }

struct Entry {
  std::string name;  // relative, '/' separated
  stdfs::path source;
};

// A project archive takes only the files directly in the directory, any other kind only those in
// its subdirectories: "b.dat" goes into the first, "a/b.dat" into the second. The masks are held
// against the file name alone, not the path.
std::vector<Entry> FilesToPack(const stdfs::path& directory, const std::vector<std::string>& masks,
                               ArchiveKind kind) {
  std::vector<Entry> entries;
  std::error_code error;
  for (auto it = stdfs::recursive_directory_iterator(directory, error); !error && it != stdfs::end(it);
       it.increment(error)) {
    // The link test comes first because is_regular_file follows links and would accept a link to a
    // file elsewhere.
    if (it->is_symlink(error) || !it->is_regular_file(error)) continue;
    const bool top_level = it.depth() == 0;
    if (top_level != (kind == ArchiveKind::kProject)) continue;
    const std::string file_name = it->path().filename().string();
    if (IsLockFile(file_name) || !MatchesMask(file_name, masks)) continue;
    entries.push_back({stdfs::relative(it->path(), directory, error).generic_string(), it->path()});
  }
  // Directory order is unspecified; sorting gives the same tree the same order of entries each
  // time.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

// The entry's name as a relative path of plain names; empty when it would
// leave the directory it is unpacked into. A trailing '/' marks a directory.
std::string SafeEntryName(std::string name) {
  // Backslashes are turned first, so that "a\..\b" is split and checked as "a/../b" and not taken
  // for one odd name.
  std::replace(name.begin(), name.end(), '\\', '/');
  if (name.empty() || name.front() == '/' || pl::fs::HasDrivePrefix(name)) return {};
  std::string_view rest(name);
  // Only the view loses the slash. The name returned keeps it, and UnpackArchive tells a directory
  // by it.
  if (rest.back() == '/') rest.remove_suffix(1);
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    if (!pl::fs::IsValidName(rest.substr(0, slash))) return {};
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  return name;
}

// Unix archivers keep the file mode in the upper 16 bits of the attributes: 0xA1FF0000 gives mode
// 0xA1FF, whose type bits 0xA000 mean a symbolic link. When the attributes cannot be read the
// entry counts as a link, and the archive is refused.
bool IsLinkEntry(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return true;
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Compares whole path components after links are resolved, so "/data/ab" is not inside "/data/a"
// although the text begins the same. The root must already be canonical, as UnpackArchive makes
// it; the root itself counts as inside, and a path that cannot be resolved does not.
bool IsInside(const stdfs::path& path, const stdfs::path& root) {
  std::error_code error;
  const stdfs::path canonical = stdfs::weakly_canonical(path, error);
  if (error) return false;
  auto mismatch = std::mismatch(root.begin(), root.end(), canonical.begin(), canonical.end());
  return mismatch.first == root.end();
}

// The names in the directories an archive is unpacked into, each directory
// listed once, so that an entry finds the file or directory it stands for
// without regard to case (as platform/fs resolves names) without listing its
// directory again for every entry.
class DirectoryNames {
 public:
  // The name in `dir` that `name` stands for: the same name, else the first
  // in byte order that matches without regard to case, else `name` itself.
  std::string Match(const stdfs::path& dir, const std::string& name) {
    const Listing& listing = ListingOf(dir);
    if (listing.exact.count(name) != 0) return name;
    const auto folded = listing.folded.find(pl::fs::FoldCase(name));
    return folded != listing.folded.end() ? folded->second : name;
  }
  // Must be called for everything made after a directory was listed, since the listing is not read
  // again. After "a.dat" is added, an entry "A.dat" is matched to "a.dat" and goes to the same
  // file. An earlier name with the same folded form stays.
  void Add(const stdfs::path& dir, const std::string& name) {
    Listing& listing = ListingOf(dir);
    listing.exact.insert(name);
    listing.folded.emplace(pl::fs::FoldCase(name), name);
  }

 private:
  struct Listing {
    std::set<std::string> exact;
    std::map<std::string, std::string> folded;
  };
  // Reads the directory only when its path is new to the map. The key is the path's text, so
  // callers must spell a directory the same way each time. References stay valid as listings are
  // added, because a std::map does not move its elements.
  Listing& ListingOf(const stdfs::path& dir) {
    const auto [it, added] = listings_.try_emplace(dir.string());
    if (added) {
      std::error_code error;
      for (auto entry = stdfs::directory_iterator(dir, error); !error && entry != stdfs::end(entry);
           entry.increment(error)) {
        it->second.exact.insert(entry->path().filename().string());
      }
      // The set is in byte order, so the first of several matches is kept.
      for (const std::string& name : it->second.exact) it->second.folded.emplace(pl::fs::FoldCase(name), name);
    }
    return it->second;
  }
  std::map<std::string, Listing> listings_;
};

// Holds the entry to the size it claims, because the check of free space in UnpackArchive was made
// with that claim.
Status Extract(zip_t* archive, zip_uint64_t index, zip_uint64_t size, int fd, const std::string& name) {
  ZipFileHandle file(zip_fopen_index(archive, index, 0));
  if (!file) return Status::IoError("cannot read " + name + " from the archive");
  std::vector<char> buffer(1 << 16);
  zip_uint64_t total = 0;
  for (;;) {
    const zip_int64_t got = zip_fread(file.get(), buffer.data(), buffer.size());
    if (got < 0) return Status::IoError("cannot read " + name + " from the archive");
    if (got == 0) break;
    total += static_cast<zip_uint64_t>(got);
    // Tested before the write: an entry that claims 100 bytes and yields 150 in the first read is
    // refused with nothing written.
    if (total > size) return Status::InvalidArgument("an archive entry is longer than it says: " + name);
    if (!pl::fs::WriteAll(fd, std::string_view(buffer.data(), static_cast<std::size_t>(got)))) {
      return Status::IoError("cannot write " + name);
    }
  }
  return Status::Ok();
}

// The directory of an entry's path components below `root`, each matched
// to what is there and made when missing. A link met on the way must lead to
// a directory inside `root`: it is followed only then, so that nothing is
// made outside, not even on the way to refusing the archive.
Result<stdfs::path> EntryDirectory(const stdfs::path& root, std::string_view components, DirectoryNames& names) {
  stdfs::path dir = root;
  while (!components.empty()) {
    const std::size_t slash = components.find('/');
    const std::string component(components.substr(0, slash));
    components = slash == std::string_view::npos ? std::string_view() : components.substr(slash + 1);
    const std::string actual = names.Match(dir, component);
    const stdfs::path next = dir / actual;
    std::error_code error;
    // symlink_status does not follow the last link, so a link to nowhere is seen as a link and not
    // as a missing name to be created.
    const stdfs::file_status status = stdfs::symlink_status(next, error);
    if (status.type() == stdfs::file_type::not_found) {
      // create_directory also returns false when the directory has appeared since the status was
      // read; the second test accepts that case.
      if (!stdfs::create_directory(next, error) && !stdfs::is_directory(next)) {
        return Status::IoError("cannot create " + next.string());
      }
      names.Add(dir, actual);
    } else if (stdfs::is_symlink(status) && !IsInside(next, root)) {
      return Status::InvalidArgument("an archive entry leads out of " + root.string() + " through " + next.string());
    } else if (!stdfs::is_directory(next, error)) {
      return Status::IoError("not a directory: " + next.string());
    }
    dir = next;
  }
  return dir;
}

}  // namespace

// An empty list of masks matches nothing. Case is ignored, so "*.DAT" takes "a.dat", and a leading
// dot must be written out in the mask: "*" does not take ".hidden".
bool MatchesMask(const std::string& name, const std::vector<std::string>& masks) {
  return std::any_of(masks.begin(), masks.end(), [&](const std::string& mask) {
    return ::fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0;
  });
}

Status PackArchive(const std::string& archive_path, const std::string& directory,
                   const std::vector<std::string>& masks, ArchiveKind kind, const ArchiveProgress& progress) {
  const auto source = pl::fs::ResolveExisting(directory);
  if (!source.ok() || !stdfs::is_directory(*source)) return Status::NotFound("no scenario directory " + directory);
  if (Status checked = pl::fs::CheckTreeSource(source->string()); !checked.ok()) return checked;
  // Object files held open there are made whole, so that the archive holds
  // every commit and no log.
  pl::fs::MakeHeldFilesWhole(*source);
  const auto target = pl::fs::ResolveForWrite(archive_path);
  if (!target.ok()) return target.status();
  const stdfs::path archive_dir = target->has_parent_path() ? target->parent_path() : stdfs::path(".");
  // Done before this call creates its own output in the same directory.
  RemoveAbandonedArchiveOutputs(archive_dir);
  const std::vector<Entry> entries = FilesToPack(*source, masks, kind);
  auto output = ArchiveOutput::Create(archive_dir);
  if (!output.ok()) return Status::IoError("cannot write the archive " + archive_path);
  // libzip does not leave an archive file behind when there are no entries, so the empty archive
  // is written by hand: the 4 signature bytes and 18 zeros.
  if (entries.empty()) {
    if (!output->Append(std::string_view(kEmptyZip, sizeof kEmptyZip)).ok() || !output->Commit(*target).ok()) {
      return Status::IoError("cannot write the archive " + archive_path);
    }
    return Status::Ok();
  }

  zip_source_t* file_sink = output->NewZipSource(nullptr);
  if (file_sink == nullptr) return Status::IoError("cannot write the archive " + archive_path);
  ZipHandle archive(zip_open_from_source(file_sink, ZIP_TRUNCATE, nullptr));
  if (!archive) {
    // libzip owns a source only once the call that takes it has succeeded; after a failure it is
    // still ours to free. The same holds for zip_file_add below.
    zip_source_free(file_sink);
    return Status::IoError("cannot write the archive " + archive_path);
  }
  for (const Entry& entry : entries) {
    // Adding only registers the source; libzip reads and compresses the data in zip_close, so a
    // file may still fail to be read there.
    zip_source_t* file = NewPackedFileSource(archive.get(), entry.source);
    if (file == nullptr) return Status::IoError("cannot read " + entry.source.string());
    const zip_int64_t index =
        zip_file_add(archive.get(), entry.name.c_str(), file, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      zip_source_free(file);
      return Status::IoError("cannot add " + entry.name + " to the archive " + archive_path);
    }
    zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kDeflateLevel);
  }
  if (progress) {
    struct State {
      const ArchiveProgress* progress;
      std::size_t total;
    };
    // The callback runs inside zip_close, after this block has ended, so the state must outlive
    // the block. Being thread_local, it is not shared with an archive packed on another thread at
    // the same time.
    static thread_local State state;
    state = {&progress, entries.size()};
    zip_register_progress_callback_with_state(
        archive.get(), 0.01,
        [](zip_t*, double done, void* data) {
          // libzip reports a fraction of the work, not files finished: 0.5 of 40 entries is passed
          // on as 20 of 40.
          const auto* current = static_cast<State*>(data);
          (*current->progress)(static_cast<std::size_t>(done * static_cast<double>(current->total)),
                               current->total);
        },
        nullptr, &state);
  }
  // After a failure the archive still exists and the handle discards it. After success libzip has
  // freed it, so the handle must let go without discarding it a second time.
  if (zip_close(archive.get()) != 0) return Status::IoError("cannot write the archive " + archive_path);
  archive.release();
  if (!output->Commit(*target).ok()) return Status::IoError("cannot replace the archive " + archive_path);
  return Status::Ok();
}

Status UnpackArchive(const std::string& archive_path, const std::string& directory,
                     const ArchiveProgress& progress) {
  const auto source = pl::fs::ResolveExisting(archive_path);
  if (!source.ok()) return source.status();
  const auto target = pl::fs::ResolveExisting(directory);
  if (!target.ok() || !stdfs::is_directory(*target)) return Status::NotFound("no directory " + directory);
  std::error_code error;
  // IsInside compares resolved paths with this one, so the links in it must be resolved as well.
  const stdfs::path root = stdfs::canonical(*target, error);
  if (error) return Status::IoError("cannot resolve " + directory);
  RemoveAbandonedUnpackFiles(root);

  int open_error = 0;
  ZipHandle archive(zip_open(source->c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &open_error));
  if (!archive) return Status::InvalidArgument("not a readable archive: " + archive_path);
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  if (count < 0 || static_cast<std::uint64_t>(count) > kMaxArchiveEntries) {
    return Status::InvalidArgument("too many entries in the archive " + archive_path);
  }

  // What the first pass keeps of an accepted entry: its number in the archive, its checked name
  // and its claimed size, which Extract enforces.
  struct Planned {
    zip_uint64_t index;
    std::string name;
    zip_uint64_t size;
  };
  std::vector<Planned> plan;
  std::uint64_t total_size = 0;
  for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), index, 0, &stat) != 0 || stat.name == nullptr) {
      return Status::InvalidArgument("an unreadable entry in the archive " + archive_path);
    }
    const std::string name = SafeEntryName(stat.name);
    // One such entry refuses the whole archive, before anything has been extracted.
    if (name.empty() || IsLinkEntry(archive.get(), index)) {
      return Status::InvalidArgument("the archive " + archive_path + " holds an entry that leaves its directory: " +
                                     stat.name);
    }
    // Saturating, so that claims of 2^63 and more cannot wrap the sum round.
    total_size = stat.size > UINT64_MAX - total_size ? UINT64_MAX : total_size + stat.size;
    // Skipped only after the checks, so a lock file with a bad name still refuses the archive, and
    // its size still counts towards the total.
    if (IsLockFile(name)) continue;
    plan.push_back({index, name, stat.size});
  }
  // All is written before anything is moved into place, so the archive must
  // fit in the free space as a whole.
  const stdfs::space_info space = stdfs::space(root, error);
  if (error) return Status::IoError("cannot tell the free space in " + directory);
  // The smaller of the fixed limit and the free space decides. A total that was saturated above
  // exceeds any ordinary limit and is refused here.
  if (total_size > std::min(kMaxUnpackedBytes, static_cast<std::uint64_t>(space.available))) {
    return Status::InvalidArgument("the archive " + archive_path + " unpacks to " + std::to_string(total_size) +
                                   " bytes, more than there is room for in " + directory);
  }
  auto pending = PendingFiles::Start(root);
  if (!pending.ok()) return pending.status();
  DirectoryNames names;
  std::size_t done = 0;
  for (const Planned& entry : plan) {
    const bool is_directory = entry.name.back() == '/';
    const std::string_view name(entry.name);
    // "a/b/c.dat" splits at 3 into directory "a/b" and file "c.dat"; "a/b/" splits at its final
    // slash and gives only "a/b"; "c.dat" has no slash and goes into the root itself.
    const std::size_t last_slash = is_directory ? name.size() - 1 : name.rfind('/');
    const std::string_view dir_part =
        last_slash == std::string_view::npos ? std::string_view() : name.substr(0, last_slash);
    // Directories are made at once, unlike files, which wait for the commit.
    const auto dir = EntryDirectory(root, dir_part, names);
    if (!dir.ok()) return dir.status();
    if (!is_directory) {
      const std::string file_name(last_slash == std::string_view::npos ? name : name.substr(last_slash + 1));
      // An existing file whose name differs only in case is the one replaced, so no second
      // spelling appears beside it.
      const std::string actual = names.Match(*dir, file_name);
      pl::fs::UniqueFd fd = pending->Open(*dir, *dir / actual);
      if (!fd.valid()) return Status::IoError("cannot write into " + dir->string());
      Status extracted = Extract(archive.get(), entry.index, entry.size, fd.get(), entry.name);
      // Closing can report a write error that came late, so its result counts too, but it does not
      // hide an earlier error from Extract.
      if (fd.Close() != 0 && extracted.ok()) extracted = Status::IoError("cannot write " + entry.name);
      if (!extracted.ok()) return extracted;
      // The file is still pending, so the listing has to be told of the name for later entries to
      // match it.
      names.Add(*dir, actual);
    }
    // Directory entries count as well, and skipped lock files do not, so the last call reports the
    // full plan size.
    if (progress) progress(++done, plan.size());
  }
  // Reached only when every planned entry was extracted; each earlier return leaves the pending
  // files uncommitted.
  if (Status committed = pending->Commit(); !committed.ok()) return committed;
  return Status::Ok();
}

}  // namespace pl::archive
