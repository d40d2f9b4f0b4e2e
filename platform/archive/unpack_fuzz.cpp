// libFuzzer target: scenario archives unpacked into an empty directory. The
// first byte picks the form:
//  - even: the remaining bytes are the archive itself;
//  - odd: the remaining bytes are entries of an archive made here (each: a
//    length byte and the entry's name, a length byte and its content, a
//    byte choosing stored or compressed), so that hostile names and sizes
//    reach the checks rather than only the zip reader's.
// Whatever the archive holds, nothing may be written outside the target
// directory; it is emptied after each input.
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/archive/zip_engine.h"
#include "platform/fs/temp.h"

namespace {

const std::filesystem::path& WorkDirectory() {
  static const std::filesystem::path directory = [] {
    auto made = pl::fs::TempDirectory::Create("unpack_fuzz");
    if (!made.ok()) std::abort();
    static pl::fs::TempDirectory kept = std::move(*made);
    return kept.path();
  }();
  return directory;
}

std::string_view Take(std::string_view& bytes, std::size_t count) {
  count = std::min(count, bytes.size());
  const std::string_view taken = bytes.substr(0, count);
  bytes.remove_prefix(count);
  return taken;
}

std::uint8_t TakeByte(std::string_view& bytes) {
  const std::string_view byte = Take(bytes, 1);
  return byte.empty() ? 0 : static_cast<std::uint8_t>(byte.front());
}

void MakeArchive(const std::filesystem::path& file, std::string_view entries) {
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) std::abort();
  for (int count = 0; !entries.empty() && count < 16; ++count) {
    const std::string name(Take(entries, TakeByte(entries)));
    const std::string_view content = Take(entries, TakeByte(entries));
    const bool stored = TakeByte(entries) % 2 == 0;
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    if (source == nullptr) std::abort();
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE);
    if (index < 0) {
      zip_source_free(source);
      continue;  // a name libzip itself refuses
    }
    if (stored) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  if (zip_close(archive) != 0) zip_discard(archive);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::filesystem::path& work = WorkDirectory();
  const std::filesystem::path archive = work / "input.pzp";
  const std::filesystem::path target = work / "scenario";
  std::error_code ignored;
  std::filesystem::remove(archive, ignored);
  if (data[0] % 2 == 0) {
    std::ofstream out(archive, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) std::abort();
  } else {
    MakeArchive(archive, bytes);
  }
  std::filesystem::create_directory(target);
  pl::IgnoreFailure(pl::archive::UnpackArchive(archive.string(), target.string()), "most inputs are no archive");

  // The work directory holds the archive and the target, nothing else.
  for (const auto& entry : std::filesystem::directory_iterator(work)) {
    if (entry.path() != archive && entry.path() != target) std::abort();
  }
  std::filesystem::remove_all(target, ignored);
  return 0;
}
