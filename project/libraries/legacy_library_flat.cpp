// The flat entries of the library-file import.
#include <cstring>
#include <string>

#include "project/api/pl_api.h"
#include "project/libraries/legacy_library_import.h"

namespace {

// These classes get an extension appended to their destination during the import, so the name
// handed back is longer than the one given.
bool TakesExtension(unsigned long class_id) { return class_id == 2213 || class_id == 2220; }
constexpr std::size_t kExtensionLength = 4;  // ".DAT", ".COA"

}  // namespace

// `size` counts the terminator: an 8-character name that grows by 4 needs 13 bytes, so a size of
// 12 is refused.
int plImportExternalLibrariesFileN(const char* source, char* destination, unsigned int size, int specs_type,
                                   unsigned long class_id) {
  if (destination == nullptr) return 0;
  const std::string given = destination;
  // A name the caller's buffer cannot take back is refused before anything is copied.
  if (TakesExtension(class_id) && given.size() + kExtensionLength >= size) return 0;
  const pl::libraries::LibraryImport outcome = pl::libraries::ImportExternalLibrariesFile(
      source, given.c_str(), specs_type, class_id, pl::decks::DefaultLegacyConverters());
  // A name that does not fit leaves the caller's buffer as it was, while the result is still
  // returned.
  if (outcome.destination.size() < size) {
    std::memcpy(destination, outcome.destination.c_str(), outcome.destination.size() + 1);
  }
  return outcome.result;
}

// Without a buffer size the extended name cannot be handed back, so `destination` keeps the name
// as given.
int plImportExternalLibrariesFile(const char* source, char* destination, int specs_type, unsigned long class_id) {
  if (destination == nullptr) return 0;
  return pl::libraries::ImportExternalLibrariesFile(source, destination, specs_type, class_id,
                                                    pl::decks::DefaultLegacyConverters())
      .result;
}
