/*
 * Plain functions over the file-system and object-store layers for file tests, temporary files,
 * listings, slot values and the local time. They check their arguments, call the layer and reduce
 * its status to an int. The ascob_ functions answer 0 on success and 1 on failure, the others 1 on
 * success and 0 on failure, so callers must not mix the two. The forms without a size pass a fixed
 * buffer size on to the sized ones.
 */
#include "platform/util/file_functions.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <string_view>

#include "platform/fs/files.h"
#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/open_files.h"
#include "platform/util/text_object_file.h"

namespace {

constexpr int kAscobFailed = 1;

bool Given(const char* text) { return text != nullptr && *text != '\0'; }

// Whether `name` matches `mask` ('*' and '?'), without regard to ASCII case.
bool MatchesMask(std::string_view name, std::string_view mask) {
  std::size_t n = 0;
  std::size_t m = 0;
  // `star` is the place of the last '*' met in the mask, and `resume` the place in the name where
  // the text it covers ends.
  std::size_t star = std::string_view::npos;
  std::size_t resume = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || pl::fs::FoldAscii(mask[m]) == pl::fs::FoldAscii(name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      // A '*' covers nothing at first and grows only when a later character fails to match.
      star = m++;
      resume = n;
    } else if (star != std::string_view::npos) {
      // Lets the last '*' cover one more character and tries the rest of the mask again. With mask
      // "*bd" and name "abbd", the try from the first 'b' fails at the second, and the one from
      // the second succeeds.
      m = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // Mask left over means the name was too short, as for "ab" against "ab?".
  return m == mask.size();
}

}  // namespace

int ffile_exists(const char* path) {
  return Given(path) && pl::fs::Exists(path) && !pl::fs::IsDirectory(path) ? 1 : 0;
}

int ffile_obj_file_copy(const char* source, const char* target) {
  if (!Given(source) || !Given(target)) return 0;
  return pl::objstore::OpenFiles::Instance().Copy(source, target).ok() ? 1 : 0;
}

int dir_get_temp_file_prefix_ext(const char* dir, const char* prefix, const char* extension, char* out) {
  // No size comes from the caller, so `out` must have room for kTempNameBufferSize bytes.
  return dir_get_temp_file_prefix_ext_n(dir, prefix, extension, out, kTempNameBufferSize);
}

int dir_get_temp_file_prefix_ext_n(const char* dir, const char* prefix, const char* extension, char* out,
                                   std::size_t size) {
  if (!Given(dir) || prefix == nullptr || extension == nullptr || out == nullptr || size == 0) return 0;
  out[0] = '\0';
  const std::string suffix = extension;
  const std::string name = std::string(prefix) + "XXXXXX" + suffix;
  // Prefix and extension come from the caller; the check on the joined name keeps the file
  // directly inside `dir`.
  if (!pl::fs::IsValidName(name)) return 0;
  auto directory = pl::fs::ResolveExisting(dir);
  if (!directory.ok() || !pl::fs::IsDirectory(directory->string())) return 0;
  std::string pattern = pl::fs::Join(directory->string(), name);
  // The name must fit the caller's buffer before the file is made, so that
  // no file is left behind that the caller cannot know of.
  if (pattern.size() >= size) return 0;
  // Replaces the six X with a unique choice and creates the file. The suffix length tells it where
  // they end: 4 for "abXXXXXX.txt". The file stays, empty, for the caller to use or delete.
  const int fd = ::mkostemps(pattern.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
  if (fd < 0) return 0;
  ::close(fd);
  pl::objstore::CopyText(pattern, out, size);
  return 1;
}

int dir_get_filelist_basename(const char* pattern, char* out, std::size_t size) {
  if (out == nullptr || size == 0) return 0;
  out[0] = '\0';
  if (!Given(pattern)) return 0;
  const std::string mask = pl::fs::FileName(pattern);
  const std::string parent = pl::fs::ParentPath(pl::fs::NormalizeSeparators(pattern));
  // A pattern without a directory part lists the current directory.
  auto directory = pl::fs::ResolveExisting(parent.empty() ? "." : parent);
  if (mask.empty() || !directory.ok()) return 0;
  const auto names = pl::fs::ListDirectory(directory->string());
  if (!names.ok()) return 0;
  std::string listed;
  for (const std::string& name : *names) {
    // The mask is held against the full name although only the stem is listed, so two files that
    // differ only in extension can give the same entry twice.
    if (!MatchesMask(name, mask) || pl::fs::IsDirectory(pl::fs::Join(directory->string(), name))) continue;
    if (!listed.empty()) listed += '\n';
    listed += pl::fs::Stem(name);
  }
  // All or nothing: ten characters need eleven bytes with the terminator. When no file matches,
  // the answer is 1 with an empty text.
  if (listed.size() >= size) return 0;
  pl::objstore::CopyText(listed, out, size);
  return 1;
}

int ascob_get_slot_value_l(const char* path, const char* object, const char* slot, char* buffer, int length) {
  if (!Given(path) || !Given(object) || !Given(slot) || buffer == nullptr || length <= 0) return kAscobFailed;
  buffer[0] = '\0';
  const auto value = pl::util::ReadTextObjectSlot(path, object, slot);
  if (!value.ok()) return kAscobFailed;
  return pl::objstore::CopyText(*value, buffer, static_cast<std::size_t>(length)) ? 0 : kAscobFailed;
}

int ascob_update_slot_value(const char* path, const char* object, const char* slot, const char* value) {
  // Only a null value is refused; an empty one is passed on as the new value.
  if (!Given(path) || !Given(object) || !Given(slot) || value == nullptr) return kAscobFailed;
  return pl::util::UpdateTextObjectSlot(path, object, slot, value).ok() ? 0 : kAscobFailed;
}

int timefunc_get_local_time(char* out) { return timefunc_get_local_time_n(out, kLocalTimeBufferSize); }

int timefunc_get_local_time_n(char* out, std::size_t size) {
  if (out == nullptr || size == 0) return 0;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (::localtime_r(&now, &local) == nullptr) return 0;
  char text[kLocalTimeBufferSize];
  // With a four-digit year the text has 19 characters, so the caller needs 20 bytes.
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  if (length == 0) return 0;
  return pl::objstore::CopyText(std::string_view(text, length), out, size) ? 1 : 0;
}
