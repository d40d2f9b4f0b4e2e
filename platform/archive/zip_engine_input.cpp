/*
 * Feeds one regular file to libzip through a callback source. NewPackedFileSource examines the
 * path and gives libzip a heap-allocated state; libzip then drives PackedFileCallback, which opens
 * the file only on ZIP_SOURCE_OPEN, reads it in sequence and drops the descriptor on
 * ZIP_SOURCE_CLOSE. Failures are kept in that state until libzip fetches them with
 * ZIP_SOURCE_ERROR.
 */
#include "platform/archive/zip_engine_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/fs/unique_fd.h"

namespace pl::archive {
namespace {

using pl::fs::UniqueFd;

// What one source keeps between libzip's calls; freed by ZIP_SOURCE_FREE.
struct PackedFile {
  std::filesystem::path path;
  struct stat info {};
  UniqueFd fd;
  zip_error_t error{};
};

// Takes errno as it stands, so it must run straight after the failing call.
zip_int64_t Failed(PackedFile& file, int code) {
  zip_error_set(&file.error, code, errno);
  return -1;
}

zip_int64_t PackedFileCallback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto* file = static_cast<PackedFile*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN: {
      // The path may name something else than when lstat saw it: O_NOFOLLOW refuses a link as its
      // last component, and O_NONBLOCK keeps the open of a FIFO from waiting for a writer. fstat
      // then judges what was really opened.
      file->fd = UniqueFd(::open(file->path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
      struct stat opened {};
      if (!file->fd.valid() || ::fstat(file->fd.get(), &opened) != 0) return Failed(*file, ZIP_ER_OPEN);
      if (!S_ISREG(opened.st_mode)) {
        file->fd = UniqueFd();
        zip_error_set(&file->error, ZIP_ER_OPEN, 0);
        return -1;
      }
      return 0;
    }
    case ZIP_SOURCE_READ: {
      ssize_t got = -1;
      do {
        got = ::read(file->fd.get(), data, length);
      } while (got < 0 && errno == EINTR);
      return got < 0 ? Failed(*file, ZIP_ER_READ) : static_cast<zip_int64_t>(got);
    }
    case ZIP_SOURCE_CLOSE:
      file->fd = UniqueFd();
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &file->error);
      if (stat == nullptr) return -1;
      zip_stat_init(stat);
      stat->size = static_cast<zip_uint64_t>(file->info.st_size);
      // The bytes are handed over as they are, so both sizes agree; this describes the source, not
      // how its entry ends up packed.
      stat->comp_size = stat->size;
      stat->comp_method = ZIP_CM_STORE;
      stat->encryption_method = ZIP_EM_NONE;
      stat->mtime = file->info.st_mtime;
      stat->valid |=
          ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_MTIME;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&file->error, data, length);
    case ZIP_SOURCE_FREE:
      zip_error_fini(&file->error);
      delete file;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      zip_error_set(&file->error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

}  // namespace

zip_source_t* NewPackedFileSource(zip_t* archive, const std::filesystem::path& path) {
  auto file = std::make_unique<PackedFile>();
  file->path = path;
  if (::lstat(path.c_str(), &file->info) != 0 || !S_ISREG(file->info.st_mode)) return nullptr;
  zip_error_init(&file->error);
  zip_source_t* source = zip_source_function(archive, &PackedFileCallback, file.get());
  // With no source made, no ZIP_SOURCE_FREE will come: the error is released here and the state by
  // the unique_ptr.
  if (source == nullptr) {
    zip_error_fini(&file->error);
    return nullptr;
  }
  static_cast<void>(file.release());  // libzip frees it with the source
  return source;
}

}  // namespace pl::archive
