/*
 * Stands between a file name given by a caller and the atomic writers: the target is resolved and
 * checked, and only then opened, written or copied to. CheckTarget holds the rules for both kinds
 * of output and consults two registered tests, one for the installation's files and one for the
 * kept folders; an OwnOutputScope switches off the second for its thread. The stream form gathers
 * its bytes in memory and hands them to the atomic writer in Commit.
 */
#include "platform/fs/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/fs/files.h"
#include "platform/fs/resolve.h"
#include "platform/fs/unique_fd.h"

namespace pl::fs {

namespace stdfs = std::filesystem;

namespace {

constinit KeptFileTest g_kept_file_test = nullptr;
constinit KeptFileTest g_installation_file_test = nullptr;
// A count and not a flag, so that scopes can nest: the end of an inner one leaves the outer in
// force. Being per thread, it lifts nothing for outputs written on other threads.
constinit thread_local int t_own_output_scopes = 0;

// The length is given because the sixteenth byte is a NUL, at which a view built from the bare
// literal would stop.
constexpr std::string_view kDatabaseMagic{"SQLite format 3\0", 16};
constexpr std::string_view kArchiveMagic = "PK\x03\x04";
constexpr std::string_view kEmptyArchiveMagic = "PK\x05\x06";

bool HasExtension(const stdfs::path& path, std::string_view extension) {
  std::string name = path.extension().string();
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name == extension;
}

// What the existing regular file at `path` holds that is the user's data,
// by its first bytes; empty when it is none of them.
std::string DataKindOf(const stdfs::path& path) {
  if (HasExtension(path, ".aee")) return "an object file";
  if (HasExtension(path, ".vds")) return "a data share";
  // O_NONBLOCK keeps the open from waiting if a FIFO stands at the name by now, and O_NOFOLLOW
  // makes it fail on a link.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) return {};
  std::array<char, 16> head{};
  const ssize_t got = ::pread(fd.get(), head.data(), head.size(), 0);
  // A failed read counts as no bytes, and a short one gives a short view, so a file under 16 bytes
  // cannot equal the database magic but can still start with an archive's.
  const std::string_view bytes(head.data(), got > 0 ? static_cast<std::size_t>(got) : 0);
  if (bytes == kDatabaseMagic) return "an object file or a data share";
  if (bytes.starts_with(kArchiveMagic) || bytes.starts_with(kEmptyArchiveMagic)) return "an archive";
  return {};
}

// The path with every link resolved.
stdfs::path RealPath(const stdfs::path& path) {
  std::error_code error;
  // weakly_canonical accepts a path whose last parts do not exist, so the name of a new file can
  // be tested too; if it fails, the path is used as it came.
  stdfs::path real = stdfs::weakly_canonical(path, error);
  return error ? path : real;
}

Status Refused(const stdfs::path& path, const std::string& reason) {
  return Status::InvalidArgument("'" + path.string() + "' is not written: it is " + reason);
}

// CheckOutputTarget (`caller_output`), and CheckObjectFileOutput.
Status CheckTarget(std::string_view target, bool caller_output) {
  auto resolved = ResolveForWrite(target);
  if (!resolved.ok()) return resolved.status();
  // Asked before the target is known to exist, so that it covers new files as well, and outside
  // the reach of OwnOutputScope.
  if (g_installation_file_test != nullptr) {
    if (std::string whose = g_installation_file_test(RealPath(*resolved)); !whose.empty()) {
      return Refused(*resolved, whose);
    }
  }
  struct stat existing {};
  // lstat does not follow links, so a link still standing at the resolved name is refused as not
  // being a regular file.
  if (::lstat(resolved->c_str(), &existing) == 0) {
    if (!S_ISREG(existing.st_mode)) {
      return Status::InvalidArgument("'" + resolved->string() + "' is not a regular file");
    }
    if (std::string kind = caller_output ? DataKindOf(*resolved) : ""; !kind.empty()) return Refused(*resolved, kind);
  } else if (caller_output) {
    return Status::Ok();  // a new file takes nothing of anyone's
  }
  // Existing files of both kinds of output get here, but new ones only for CheckObjectFileOutput,
  // as a caller's new file was let through above.
  if (g_kept_file_test != nullptr && t_own_output_scopes == 0) {
    if (std::string keeper = g_kept_file_test(RealPath(*resolved)); !keeper.empty()) {
      return Refused(*resolved, "a file of " + keeper);
    }
  }
  return Status::Ok();
}

}  // namespace

void SetKeptFileTest(KeptFileTest test) { g_kept_file_test = test; }
void SetInstallationFileTest(KeptFileTest test) { g_installation_file_test = test; }

OwnOutputScope::OwnOutputScope() { ++t_own_output_scopes; }
OwnOutputScope::~OwnOutputScope() { --t_own_output_scopes; }

Status CheckOutputTarget(std::string_view target) { return CheckTarget(target, true); }

Status CheckObjectFileOutput(std::string_view target) { return CheckTarget(target, false); }

Result<AtomicFileWriter> OpenOutputFile(std::string_view target) {
  if (Status checked = CheckOutputTarget(target); !checked.ok()) return checked;
  return AtomicFileWriter::Open(target);
}

Status WriteOutputFile(std::string_view target, std::string_view bytes) {
  auto writer = OpenOutputFile(target);
  if (!writer.ok()) return writer.status();
  if (Status written = writer->Write(bytes); !written.ok()) return written;
  return writer->Commit();
}

// open_memstream keeps the addresses of these two fields and writes to them later, so they live in
// an allocation of their own, which stays put when the OutputStream is moved.
struct OutputStream::Buffer {
  char* bytes = nullptr;
  std::size_t size = 0;
};

void OutputStream::BufferFree::operator()(Buffer* buffer) const {
  // The bytes were allocated by open_memstream, hence free and not delete. The stream must be
  // closed before this runs, which the order of the members sees to: stream_ is declared last and
  // destroyed first.
  std::free(buffer->bytes);
  delete buffer;
}

OutputStream::OutputStream(AtomicFileWriter writer, std::unique_ptr<Buffer, BufferFree> buffer, StdioFile stream)
    : writer_(std::move(writer)), buffer_(std::move(buffer)), stream_(std::move(stream)) {}

Status OutputStream::Commit() {
  // The flush brings buffer_->bytes and buffer_->size up to date; read before it, they might not
  // cover all that was written to the stream.
  if (std::fflush(stream_.get()) != 0) {
    return Status::IoError("'" + writer_.target().string() + "' is not written: no room for its content");
  }
  if (Status written = writer_.Write({buffer_->bytes, buffer_->size}); !written.ok()) return written;
  return writer_.Commit();
}

Result<OutputStream> OpenOutputStream(std::string_view target) {
  auto writer = OpenOutputFile(target);
  if (!writer.ok()) return writer.status();
  // The bytes gather in memory and go to the writer's temporary at Commit.
  std::unique_ptr<OutputStream::Buffer, OutputStream::BufferFree> buffer(new OutputStream::Buffer);
  StdioFile stream(::open_memstream(&buffer->bytes, &buffer->size));
  if (!stream) return Status::IoError("'" + writer->target().string() + "' is not written: no room for its content");
  return OutputStream(std::move(*writer), std::move(buffer), std::move(stream));
}

Status CopyToOutputFile(std::string_view source, std::string_view target) {
  if (Status checked = CheckOutputTarget(target); !checked.ok()) return checked;
  return CopyFile(source, target);
}

}  // namespace pl::fs
