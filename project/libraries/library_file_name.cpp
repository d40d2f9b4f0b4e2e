/*
 * Cuts one trailing object file extension from a library name, so that both spellings lead to the
 * same store name.
 */
#include "project/libraries/library_file_name.h"

#include "platform/fs/path_text.h"
#include "platform/objstore/open_files.h"

namespace pl::libraries {

std::string LibraryStoreName(std::string_view given) {
  constexpr std::string_view kExtension = pl::objstore::kObjectFileExtension;
  // The strict comparison leaves a name that is nothing but the extension whole, instead of making
  // it empty.
  if (given.size() > kExtension.size() &&
      pl::fs::EqualsIgnoreCase(given.substr(given.size() - kExtension.size()), kExtension)) {
    given.remove_suffix(kExtension.size());
  }
  return std::string(given);
}

}  // namespace pl::libraries
