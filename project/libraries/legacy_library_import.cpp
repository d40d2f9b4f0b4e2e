/*
 * Imports external specification and library files, taking a route by class id. A standard basis
 * passes through deck converters in a temporary directory, other configuration files are copied as
 * object files or plain files, and the two library kinds are read from text into a library object.
 * Destinations are checked before anything is written to them: CheckDestination covers
 * configuration files, ImportLibrary covers libraries once it knows their file. A refusal by those
 * checks comes back as text in the outcome, with result 0.
 */
#include "project/libraries/legacy_library_import.h"

#include <memory>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"
#include "platform/fs/temp.h"
#include "platform/objstore/open_files.h"
#include "platform/ui/text_output.h"
#include "platform/util/dir_copy.h"
#include "platform/util/file_functions.h"
#include "project/api/pl_api.h"
#include "project/config/design_criteria.h"
#include "project/config/project_card_values.h"
#include "project/config/std_import.h"
#include "project/core/class_ids.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/decks/legacy_converter_run.h"
#include "project/decks/legacy_deck_scans.h"
#include "project/libraries/eml_library.h"
#include "project/libraries/internal/library_target.h"
#include "project/libraries/internal/library_work_file.h"
#include "project/libraries/library_upgrade.h"
#include "project/libraries/ucl_library.h"

namespace pl::libraries {
namespace {

using pl::classes::kUnitCostLibraryClass;

namespace stdfs = std::filesystem;
using pl::decks::DeckUnits;
using pl::decks::LegacyConverters;

constexpr unsigned long kStandardBasisClass = 2205;
constexpr unsigned long kDesignCriteriaClass = 2105;
constexpr unsigned long kInvestmentClass = 2405;
constexpr unsigned long kFlatFileClass = 2213;
constexpr unsigned long kAccountsClass = 2220;
constexpr unsigned long kModelLibraryClass = 9500;

// CheckDestination and the import both ask here, so a class added to this list is checked as well
// as copied.
bool IsObjectFileCopyClass(unsigned long class_id) {
  for (unsigned long copied : {1805UL, 1905UL, 2005UL, 2305UL, 2505UL, 2605UL, kDesignCriteriaClass, kInvestmentClass}) {
    if (class_id == copied) return true;
  }
  return false;
}

// Why the configuration file that `class_id` writes at `destination` may
// not be written there, or Ok; the libraries (9000, 9500) are checked as
// they open (ImportLibrary), and other classes write nothing.
Status CheckDestination(const std::string& destination, int specs_type, unsigned long class_id) {
  if (class_id == kStandardBasisClass) {
    // A basis writes its object file for every specs type, and types 4 and 5 put a card file
    // beside it, so both names have to pass.
    if (Status basis = CheckConfigurationTarget(destination, true); !basis.ok()) return basis;
    if (specs_type == 4 || specs_type == 5) return CheckConfigurationTarget(destination + ".STD", false);
    return Status::Ok();
  }
  if (IsObjectFileCopyClass(class_id)) return CheckConfigurationTarget(destination, true);
  // The extensions here must match those ImportExternalLibrariesFile appends, or the name checked
  // would not be the name written.
  if (class_id == kFlatFileClass) return CheckConfigurationTarget(destination + ".DAT", false);
  if (class_id == kAccountsClass) return CheckConfigurationTarget(destination + ".COA", false);
  return Status::Ok();
}

// A converter run with the working directory current, so that its side
// files stay there.
void ConvertIn(const stdfs::path& dir, const pl::decks::DeckConverter& converter, const std::string& input,
               const std::string& output, const std::string& units) {
  // Nothing is reported from here: a converter that is not set, or a directory that cannot be
  // entered, shows only as an output file that is not there.
  if (!converter) return;
  const pl::fs::CurrentDirectoryGuard back;
  if (pl::fs::SetCurrentDirectory(dir.string()).ok()) converter(input, output, units);
}

// Imports the converted deck as the standard basis in `destination`.
int ImportConvertedBasis(const std::string& deck, int specs_type, const std::string& destination) {
  // This is where a conversion that did not run is noticed, since ConvertIn returns nothing.
  if (ffile_exists(deck.c_str()) == 0) return 0;
  if (const auto refused = pl::config::StandardBasisDeckRefusal(deck.c_str())) {
    pl::ui::WriteText(*refused);
    return 0;
  }
  pl::config::ImportSTDSpecs(deck.c_str(), static_cast<PL_SPECS_TYPE>(specs_type), destination.c_str(), nullptr,
                             nullptr);
  return 1;
}

// Types 1 to 3 convert a copy of the source deck: type 1 with upgrade_specs, 2 and 3 with
// zp_to_specs. Types 4 and 5 first copy the object file and card file to the destination, then
// convert the card file, so a later failure returns 0 with those copies already in place.
int ImportStandardBasis(const char* source, const std::string& destination, int specs_type,
                        const LegacyConverters& converters, const stdfs::path& work) {
  const std::string converted = (work / "specs2.tmp").string();
  if (specs_type >= 1 && specs_type <= 3) {
    const std::string copy = (work / "specs.tmp").string();
    if (dir_copy_file(source, copy.c_str()) == 0) return 0;
    const bool pl2000 = specs_type == 1;
    const DeckUnits found = pl2000 ? pl::decks::ScanPl2000DeckUnits(copy) : pl::decks::ScanZpDeckUnits(copy);
    // Missing units differ from both texts and are refused too, which is what makes dereferencing
    // `found.units` valid below.
    if (!found.opened || (found.units != "I-P" && found.units != "METRIC")) return 0;
    ConvertIn(work, pl2000 ? converters.upgrade_specs : converters.zp_to_specs, copy, converted, *found.units);
    return ImportConvertedBasis(converted, specs_type, destination);
  }
  if (specs_type != 4 && specs_type != 5) return 0;
  // The extension is dropped so that the object file and the card file are both found from one
  // base: "basis.STD" gives "basis", then "basis.STD" again for the cards.
  const std::string source_base = pl::fs::ReplaceExtension(source, "");
  const std::string card_file = destination + ".STD";
  // Without an object file beside the card file, the import makes a new one.
  ffile_obj_file_copy(source_base.c_str(), destination.c_str());
  if (dir_copy_file((source_base + ".STD").c_str(), card_file.c_str()) == 0) return 0;
  const std::string plain = (work / "std.tmp").string();
  if (!pl::decks::RunDeckConverter(card_file, plain).ok()) return 0;
  const DeckUnits found = pl::decks::ScanPl2000DeckUnits(plain);
  // With a format digit of 0 no converter runs, so specs2.tmp is not made and ImportConvertedBasis
  // answers 0.
  if (found.format_digit != 0) ConvertIn(work, converters.upgrade_specs, plain, converted, found.units.value_or(""));
  if (ImportConvertedBasis(converted, specs_type, destination) == 0) return 0;
  std::string file = destination;
  pl::config::StdFileUpdateAfterImport(file.data(), 1);
  return 1;
}

// Imports the text into a new library built in a work file beside `file`
// (library_work_file.h), which takes the library's name when the import
// stored something or answered 1.
template <typename Library, typename Import>
int ImportIntoNewLibrary(std::string& text_path, const std::string& file, int is_ip, std::string& refused,
                         Import import) {
  // The work file belongs to `work`: each return before a successful Publish removes it through
  // the destructor, so a failed import leaves nothing under the library's name.
  auto work = LibraryWorkFile::Create(file);
  if (!work.ok()) {
    refused = work.status().message();
    return 0;
  }
  int result = 0;
  bool stored_any = false;
  {
    // The library lives only in this block, because it must be gone before Publish closes and
    // renames its file. The two results are declared outside for that reason.
    Library library(1, work->name().c_str(), is_ip, 1);
    if (library.IsValid() == 0) return 0;
    result = import(library, text_path.data(), stored_any);
  }
  // A result of 0 does not discard entries that were stored: with 3 entries taken and a result of
  // 0 the library is still published, and 0 is returned.
  if (result == 0 && !stored_any) return 0;
  // Publishing fails when something took the library's name meanwhile; the import's own result is
  // then dropped for 0.
  if (Status published = work->Publish(); !published.ok()) {
    refused = published.message();
    return 0;
  }
  return result;
}

// Imports a library text into the library `destination`. The text is read
// where it is, and only when it is a regular file: a device or a pipe would
// be read forever. A new library file is made whole or not at all; a
// library this call made in a file that held another and that is left
// without entries is removed again; one that existed before is never
// touched.
template <typename Library, typename Import>
int ImportLibrary(const char* source, const std::string& destination, int is_ip, std::string& refused, Import import) {
  auto text = pl::fs::ResolveExistingEntry(source);
  if (!text.ok() || text->type != stdfs::file_type::regular) return 0;
  std::string text_path = text->path.string();
  std::string file;
  std::string library_object;
  bool existed = false;
  {
    // Only looked at: nothing is brought up to date before the file is
    // known to be one a library may be written to.
    const LibraryReadingOnly reading_only;
    // The file and object names are taken even when the library is not valid, since the checks
    // below also need them for a library still to be made.
    const Library existing(1, destination.c_str(), is_ip, 0);
    existed = existing.IsValid() != 0;
    file = existing.FnWithPath();
    library_object = existing.ObjectName();
  }
  if (Status target = CheckLibraryTarget(file, library_object); !target.ok()) {
    refused = target.message();
    return 0;
  }
  // This follows the target check, so that nothing is removed beside a file the import may not
  // write to.
  if (Status left = RemoveLeftWorkFiles(file); !left.ok()) {
    refused = left.message();
    return 0;
  }
  // This asks about the file, while `existed` is about the library in it. A file that is there
  // without this library is opened in place below, not built as a work file.
  if (!pl::objstore::OpenFiles::LocateExisting(file).ok()) {
    return ImportIntoNewLibrary<Library>(text_path, file, is_ip, refused, import);
  }
  Library library(1, destination.c_str(), is_ip, 1);
  if (library.IsValid() == 0) return 0;
  bool stored_any = false;
  const int result = import(library, text_path.data(), stored_any);
  // All three conditions matter: `existed` protects a library that was there before, even an empty
  // one, and `stored_any` keeps entries stored by an import that ended with 0.
  if (result == 0 && !existed && !stored_any) {
    const pl::facade::ObjectFileUse use(library.FnWithPath(), pl::facade::ObjectFileUse::Mode::kWrite);
    IgnoreFailure(pl::core::DeleteObject(library.FnWithPath(), library.ObjectName()),
                  "an empty library is only clutter");
  }
  return result;
}

}  // namespace

LibraryImport ImportExternalLibrariesFile(const char* source, const char* destination, int specs_type,
                                          unsigned long class_id, const LegacyConverters& converters) {
  // The null test only guards the path lookup; the other overload returns at once for a null
  // destination, whatever the unit type.
  return ImportExternalLibrariesFile(source, destination, specs_type, class_id, converters,
                                     destination != nullptr ? GetUnitTypeFromPath(destination) : 0);
}

LibraryImport ImportExternalLibrariesFile(const char* source, const char* destination, int specs_type,
                                          unsigned long class_id, const LegacyConverters& converters,
                                          int unit_type) {
  // A null destination becomes an empty one, so a single test below turns both away with result 0.
  LibraryImport outcome{0, destination != nullptr ? destination : "", {}, {}};
  if (source == nullptr || outcome.destination.empty()) return outcome;
  if (Status target = CheckDestination(outcome.destination, specs_type, class_id); !target.ok()) {
    outcome.refused = target.message();
    return outcome;
  }
  if (class_id == kStandardBasisClass) {
    // The directory has to outlive ImportStandardBasis, which keeps its intermediate decks there.
    // When it cannot be made, the result is 0 without a refusal text.
    auto work = pl::fs::TempDirectory::Create("library");
    if (!work.ok()) return outcome;
    outcome.result = ImportStandardBasis(source, outcome.destination, specs_type, converters, work->path());
    return outcome;
  }
  // Only unit type 2 gives 0; every other value, the 0 of an unknown path included, counts as I-P.
  const int is_ip = unit_type == 2 ? 0 : 1;
  const std::string source_base = pl::fs::ReplaceExtension(source, "");
  // The branches below overwrite this on failure; a class id that none of them handles keeps the
  // 1, with nothing written.
  outcome.result = 1;
  if (IsObjectFileCopyClass(class_id)) {
    if (ffile_obj_file_copy(source_base.c_str(), outcome.destination.c_str()) == 0) {
      outcome.result = 0;
      return outcome;
    }
    std::string file = outcome.destination;
    // The flag is turned round for this call: unit type 2 gives `is_ip` 0 and passes 1. The
    // results of these updates do not change the outcome.
    if (class_id == kDesignCriteriaClass) pl::config::DesCritFileUpdateAfterImport(file.data(), is_ip == 0 ? 1 : 0, 1);
    if (class_id == kInvestmentClass) pl::config::InvestAnalFileUpdateAfterImport(file.data(), 1);
  } else if (class_id == kFlatFileClass || class_id == kAccountsClass) {
    // The extended name stays in the outcome, from which plImportExternalLibrariesFileN copies it
    // back to its caller.
    outcome.destination += class_id == kFlatFileClass ? ".DAT" : ".COA";
    outcome.result = dir_copy_file(source, outcome.destination.c_str());
  } else if (class_id == kUnitCostLibraryClass) {
    outcome.result = ImportLibrary<CplUCLLibrary>(
        source, outcome.destination, is_ip, outcome.refused,
        [&summary = outcome.summary](CplUCLLibrary& library, char* text, bool& stored_any) {
          const int result = library.Import_LIB_file(text, summary);
          // The count of entries taken is separate from the result, so a partly failed import can
          // still report that something was stored. The summary is filled in the outcome itself
          // and reaches the caller.
          stored_any = summary.taken > 0;
          return result;
        });
  } else if (class_id == kModelLibraryClass) {
    outcome.result = ImportLibrary<CplEMLLibrary>(
        source, outcome.destination, is_ip, outcome.refused, [](CplEMLLibrary& library, char* text, bool& stored_any) {
          const int result = library.Import_LIB_file(text);
          // This import gives no count, so a result of 0 is treated as nothing stored and a new
          // library is then discarded.
          stored_any = result != 0;
          return result;
        });
  }
  return outcome;
}

}  // namespace pl::libraries
